#ifndef DREL_RESOURCEFILE_H
#define DREL_RESOURCEFILE_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace drel {

// Where the process-wide resource name and directory come from. `name` returns the client's
// resource name; `directoryLabel` returns the text of the "ResourceDirectoryPath" label as the
// X resources set it (the widget's own name when nothing sets it). Either may be null: the
// display-free core then uses the name "Drel" and the "<name>Resource/" directory.
struct ResourceOrigin {
    const char* (*name)();
    std::string (*directoryLabel)();
};

// Short-lived reader of one file of the resource directory: created on the stack, it reads what
// its owner needs and closes the file when it goes. Texts it returns live in its line buffer and
// stay valid only until the next read.
class ResourceFile {
public:
    explicit ResourceFile(const char* fileName);
    ~ResourceFile();
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    const char* lookup(const char* key);
    const char* lookupWithDefault(const char* key, const char* defaultValue);
    // A value read like "%d": the default when the key is absent or its value does not start
    // with a number (or is out of the int range).
    int lookupInt(const char* key, int defaultValue);
    const char* nextLine();
    const char* nextKey();
    const char* readTriple(int& first, int& second, int& third);
    void rewindFile();
    void copyTo(FILE* out);

    bool failed() const { return _failed; }
    const std::string& path() const { return _path; }

    static constexpr int LineLength = 255;     // characters of one line, without its end
    static constexpr int TripleRestLength = 99;
    static constexpr int NameLength = 19;
    static constexpr int DirectoryLength = 499;
    static constexpr int PathLength = 499;

    // The front end installs the origin that asks the client and the X resources; it is used by
    // the first reader ever constructed, and never again.
    static void setOrigin(ResourceOrigin origin);
    // Resolved values (empty until the first reader is constructed).
    static const std::string& resourceName();
    static const std::string& resourceDirectory();

    // Points every later reader at a name and directory chosen without the X resources (the
    // program's runs without a display).
    static void setLocation(const char* name, const char* directory);

    // The resource directory the program's own files lie in (the source tree's resources/ for a
    // program run from its build tree, else the installed one), and a solver preset's directory
    // in it; empty when there is no preset of that name.
    static std::string ownDirectory();
    static std::string presetDirectory(const std::string& name);

    // Test seams: point every later reader at a given name and directory, or forget the
    // resolved values so that the next reader resolves them again through the origin.
    static void setLocationForTesting(const char* name, const char* directory);
    static void forgetLocationForTesting();

private:
    static void resolveLocation();
    // Reads the rest of the current line into the buffer, keeping at most `limit` characters
    // and discarding the remainder. Returns false when the end of the file came before a newline.
    bool readLineInto(int limit);
    bool readInt(int& destination);

    FILE* _file = nullptr;
    std::string _fileName;
    std::unique_ptr<char[]> _line;
    bool _failed = false;
    std::string _path;
};

// The decimal integer at the start of text (after blanks, with an optional sign), looking at no
// more than maxChars characters; defaultValue when there is none or it does not fit an int.
int leadingInt(const char* text, int defaultValue, std::size_t maxChars = static_cast<std::size_t>(-1));

}  // namespace drel

#endif

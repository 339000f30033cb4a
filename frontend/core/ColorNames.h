#ifndef DREL_COLORNAMES_H
#define DREL_COLORNAMES_H

// The rows of "rgb.txt": colour names with their red, green and blue values.
// Display-free so that the table can be read and searched without an X server.

#include <string>
#include <vector>

namespace drel {

class ResourceFile;

class ColorNames {
public:
    static constexpr int maxRows = 800;

    // Reads the colour file "rgb.txt" of the resource directory; a missing file leaves the table
    // empty.
    void readResource();
    // Reads rows from an already opened reader: count first, rewind, then store.
    void read(ResourceFile& file);
    void clear();

    // 1-based row of the first entry with exactly that name; 0 when absent or when name is null.
    int find(const char* name) const;

    int count() const { return static_cast<int>(_names.size()); }
    // 0-based accessors; -1 (or null for names) outside 0 .. count() - 1.
    const char* name(int i) const;
    int redValue(int i) const;
    int greenValue(int i) const;
    int blueValue(int i) const;

private:
    bool valid(int i) const { return i >= 0 && i < count(); }

    std::vector<std::string> _names;
    std::vector<int> _red;
    std::vector<int> _green;
    std::vector<int> _blue;
};

} // namespace drel

#endif

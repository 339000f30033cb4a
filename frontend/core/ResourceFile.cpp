/*
 * Reads text files made of "key: value" lines, "#" comment lines and rows of three integers
 * followed by text. The name and directory shared by the process are settled once, by setLocation
 * or by the first constructor through resolveLocation, and each reader then builds its path from
 * directory, name and fileName. The lookups rewind and scan with nextLine, while nextLine,
 * nextKey, readTriple and copyTo go on from the current position, so a lookup in between moves the
 * place where they continue. Returned texts share one line buffer that the next read overwrites.
 */
#include "ResourceFile.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace drel {

namespace {

// Plain data, so that an origin installed during static construction is never overwritten.
ResourceOrigin theOrigin = {nullptr, nullptr};
// Set by resolveLocation and setLocation alike, so a location chosen before the first reader keeps
// the origin from being asked.
bool locationResolved = false;

std::string& nameStore() {
    static std::string name;
    return name;
}

std::string& directoryStore() {
    static std::string directory;
    return directory;
}

const char DefaultLabel[] = "ResourceDirectoryPath";

std::string cut(std::string text, std::size_t limit) {
    if (text.size() > limit) text.resize(limit);
    return text;
}

bool isBlank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

namespace {

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string ResourceFile::ownDirectory() {
    char self[4096];
    // readlink writes no terminator, hence the byte kept free for the one added below.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        std::string dir(self);
        // The last slash stays: /b/build/prog gives /b/build/, and the directory tried is
        // /b/build/../resources/, accepted only if it holds presets.
        dir.erase(dir.find_last_of('/') + 1);
        const std::string beside = dir + "../resources/";
        if (isDirectory(beside + "presets")) return beside;
    }
    return CORVANE_RESOURCE_DIR "/";
}

std::string ResourceFile::presetDirectory(const std::string& name) {
    // A name, not a path: nothing outside presets/ is reached through it.
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') return "";
    const std::string dir = ownDirectory() + "presets/" + name + "/";
    return isDirectory(dir) ? dir : "";
}

void ResourceFile::setOrigin(ResourceOrigin origin) { theOrigin = origin; }

const std::string& ResourceFile::resourceName() { return nameStore(); }

const std::string& ResourceFile::resourceDirectory() { return directoryStore(); }

void ResourceFile::setLocationForTesting(const char* name, const char* directory) {
    setLocation(name, directory);
}

void ResourceFile::setLocation(const char* name, const char* directory) {
    nameStore() = cut(name ? name : "", NameLength);
    directoryStore() = cut(directory ? directory : "", DirectoryLength);
    locationResolved = true;
}

void ResourceFile::forgetLocationForTesting() {
    nameStore().clear();
    directoryStore().clear();
    locationResolved = false;
}

void ResourceFile::resolveLocation() {
    if (locationResolved) return;
    locationResolved = true;
    const char* name = theOrigin.name ? theOrigin.name() : nullptr;
    // The name comes first because the fallback directory is built from it: with no origin, "Drel"
    // leads to "DrelResource/".
    nameStore() = cut(name ? name : "Drel", NameLength);
    std::string label = theOrigin.directoryLabel ? theOrigin.directoryLabel() : DefaultLabel;
    // An unset label shows its own widget name.
    if (label.compare(0, sizeof DefaultLabel - 1, DefaultLabel) == 0)
        directoryStore() = nameStore() + "Resource/";
    else
        directoryStore() = cut(std::move(label), DirectoryLength);
}

ResourceFile::ResourceFile(const char* fileName)
    : _fileName(fileName ? fileName : ""), _line(new char[LineLength + 1]()) {
    resolveLocation();
    // No separator is added, so the directory must end in "/": with the default location, "Colors"
    // opens DrelResource/DrelColors.
    _path = resourceDirectory() + resourceName() + _fileName;
    // A path beyond the limit is refused rather than cut, so that a shortened name never opens
    // some other file.
    if (_path.size() <= static_cast<std::size_t>(PathLength)) _file = std::fopen(_path.c_str(), "r");
    if (!_file) {
        std::fprintf(stderr, "NO RESOURCE-FILE CALLED %s\n", _path.c_str());
        _failed = true;
    }
}

ResourceFile::~ResourceFile() {
    if (_file && std::fclose(_file) != 0)
        std::fprintf(stderr, "Can not close Source-File %s correctly\n", _fileName.c_str());
}

// Lines longer than the buffer are cut: the first characters are kept and the rest of that
// line is skipped, so that its tail is never taken for a line of its own.
bool ResourceFile::readLineInto(int limit) {
    // `limit` may be at most LineLength, since a full line puts its terminator at _line[limit].
    int length = 0;
    int c;
    while ((c = std::getc(_file)) != EOF && c != '\n')
        if (length < limit) _line[length++] = static_cast<char>(c);
    _line[length] = '\0';
    return c == '\n';
}

const char* ResourceFile::nextLine() {
    if (_failed) return nullptr;
    for (;;) {
        bool ended = readLineInto(LineLength);
        char first = _line[0];
        // Returned before `ended` is looked at, so a last line without a newline still counts. The
        // first character alone decides: an indented line is skipped just like a "#" line.
        if (first != '\0' && first != ' ' && first != '\t' && first != '#') return _line.get();
        if (!ended) return nullptr;
    }
}

const char* ResourceFile::lookup(const char* key) {
    if (_failed || !key) return nullptr;
    std::size_t keyLength = std::strlen(key);
    if (keyLength + 1 > static_cast<std::size_t>(LineLength)) return nullptr;
    rewindFile();
    while (const char* line = nextLine()) {
        // The colon must follow the key directly: "Size" matches "Size: 10" but not "SizeMax: 3".
        if (std::strncmp(line, key, keyLength) != 0 || line[keyLength] != ':') continue;
        const char* value = line + keyLength + 1;
        while (isBlank(*value)) ++value;
        // The first matching line decides, even when its value is empty; later duplicates are not
        // reached.
        return *value ? value : nullptr;
    }
    return nullptr;
}

const char* ResourceFile::lookupWithDefault(const char* key, const char* defaultValue) {
    const char* value = lookup(key);
    return value ? value : defaultValue;
}

int ResourceFile::lookupInt(const char* key, int defaultValue) {
    return leadingInt(lookup(key), defaultValue);
}

int leadingInt(const char* text, int defaultValue, std::size_t maxChars) {
    if (!text) return defaultValue;
    const char* p = text;
    const char* end = text + strnlen(text, maxChars);
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p >= end || *p < '0' || *p > '9') return defaultValue;
    long long number = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        number = number * 10 + (*p - '0');
        // One past INT_MAX is let through so that -2147483648 can be read; without a minus it is
        // turned down after the loop. Checking at each digit also keeps `number` from overflowing.
        if (number > static_cast<long long>(INT_MAX) + 1) return defaultValue;
    }
    if (negative) number = -number;
    if (number > INT_MAX || number < INT_MIN) return defaultValue;
    return static_cast<int>(number);
}

const char* ResourceFile::nextKey() {
    while (char* line = const_cast<char*>(nextLine())) {
        char* colon = std::strchr(line, ':');
        if (!colon) continue;
        *colon = '\0';
        // The colon is already a terminator here, so only the key is searched for ".ps", not the
        // value.
        if (std::strstr(line, ".ps")) continue;
        return line;
    }
    return nullptr;
}

// Reads one integer the way "%d" does (white space, including line ends, skipped first), but
// saturating instead of overflowing. False when no number stands there or the file ended.
bool ResourceFile::readInt(int& destination) {
    int c;
    do c = std::getc(_file);
    while (c != EOF && std::isspace(c));
    if (c == EOF) return false;
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = std::getc(_file);
    }
    if (c == EOF) return false;
    if (c < '0' || c > '9') {
        std::ungetc(c, _file);
        return false;
    }
    long long number = 0;
    // Digits past the limit are consumed but no longer added, so 99999999999 becomes INT_MAX and
    // nothing of it is left for the next read.
    for (; c >= '0' && c <= '9'; c = std::getc(_file))
        if (number <= INT_MAX) number = number * 10 + (c - '0');
    if (c != EOF) std::ungetc(c, _file);
    if (negative) number = -number;
    destination = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    return true;
}

// "1 2 3 red" stores 1, 2 and 3 and returns "red"; with nothing after the numbers the result is an
// empty string, not null. Null from an open file means it ended before a newline, though numbers
// already read are stored.
const char* ResourceFile::readTriple(int& first, int& second, int& third) {
    if (_failed) return nullptr;
    // A value that cannot be converted ends the conversions; the rest of the line still counts.
    if (readInt(first) && readInt(second)) readInt(third);
    int c;
    do c = std::getc(_file);
    while (isBlank(c));
    if (c == EOF) return nullptr;
    std::ungetc(c, _file);
    return readLineInto(TripleRestLength) ? _line.get() : nullptr;
}

void ResourceFile::rewindFile() {
    if (_file) std::rewind(_file);
}

// Copies from the current position, so rewindFile must come first when earlier reads have moved it
// and the whole file is wanted.
void ResourceFile::copyTo(FILE* out) {
    if (!_file || !out) return;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, _file)) > 0) std::fwrite(buffer, 1, n, out);
}

}  // namespace drel

#ifndef DREL_FONTLIST_H
#define DREL_FONTLIST_H

// The font table "Fonts.ft": font names with their X font name patterns and PostScript names.

#include <string>
#include <vector>

namespace drel {

class ResourceFile;

// What "Fonts.ft" says about one font name.
struct FontEntry {
    std::string pattern;        // X font name pattern; empty when the name has no entry
    std::string postscriptName; // value of the key name + ".ps"; empty when absent
};

// Looks the font name up in "Fonts.ft" of the resource directory; false when it has no pattern.
bool findFontEntry(const char* fontName, FontEntry& entry);
bool findFontEntry(ResourceFile& file, const char* fontName, FontEntry& entry);

// The screen font names of "Fonts.ft", in file order.
class FontList {
public:
    // Reads "Fonts.ft" of the resource directory.
    FontList();
    explicit FontList(ResourceFile& file);

    // 1-based position of the first equal name; count() + 1 when absent.
    int indexOf(const char* name) const;
    int count() const { return static_cast<int>(_names.size()); }
    // 0-based; null outside 0 .. count() - 1.
    const char* name(int i) const;

private:
    void read(ResourceFile& file);

    std::vector<std::string> _names;
};

} // namespace drel

#endif

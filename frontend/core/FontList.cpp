/*
 * Reads the font table through a ResourceFile, either one font's entry by key or the list of all
 * keys. Both ways accept an opened reader or open "Fonts.ft" themselves.
 */
#include "FontList.h"

#include <string>

#include "ResourceFile.h"

namespace drel {

bool findFontEntry(const char* fontName, FontEntry& entry) {
    ResourceFile file("Fonts.ft");
    return findFontEntry(file, fontName, entry);
}

bool findFontEntry(ResourceFile& file, const char* fontName, FontEntry& entry) {
    // Cleared first, so a failed lookup leaves no values of an earlier font.
    entry = FontEntry();
    if (!fontName) return false;
    const char* pattern = file.lookup(fontName);
    if (!pattern) return false;
    entry.pattern = pattern;
    const std::string postscriptKey = std::string(fontName) + ".ps";
    if (const char* postscriptName = file.lookup(postscriptKey.c_str()))
        entry.postscriptName = postscriptName;
    return true;
}

FontList::FontList() {
    ResourceFile file("Fonts.ft");
    read(file);
}

FontList::FontList(ResourceFile& file) { read(file); }

void FontList::read(ResourceFile& file) {
    _names.clear();
    // The reader may have been used before; nextKey must start at the top.
    file.rewindFile();
    while (const char* key = file.nextKey())
        _names.emplace_back(key);
}

int FontList::indexOf(const char* name) const {
    if (name)
        for (int i = 0; i < count(); ++i)
            if (_names[i] == name) return i + 1;
    // Absent or null gives 4 for three names, and name(4 - 1) is then null.
    return count() + 1;
}

const char* FontList::name(int i) const {
    return i >= 0 && i < count() ? _names[i].c_str() : nullptr;
}

} // namespace drel

#include "ColorNames.h"

#include <climits>
#include <cstring>

#include "ResourceFile.h"

namespace drel {

void ColorNames::readResource() {
    ResourceFile file("rgb.txt");
    read(file);
}

void ColorNames::clear() {
    _names.clear();
    _red.clear();
    _green.clear();
    _blue.clear();
}

void ColorNames::read(ResourceFile& file) {
    clear();
    file.rewindFile();
    for (;;) {
        if (count() >= maxRows) break;
        // INT_MIN marks a value the reader could not convert.
        int red = INT_MIN, green = INT_MIN, blue = INT_MIN;
        const char* name = file.readTriple(red, green, blue);
        if (!name) break;
        // A line that does not start with three integers (a comment line of another colour file)
        // is no colour: taking it would give it the previous row's values, or none at all.
        if (red == INT_MIN || green == INT_MIN || blue == INT_MIN) continue;
        _names.emplace_back(name);
        _red.push_back(red);
        _green.push_back(green);
        _blue.push_back(blue);
    }
}

int ColorNames::find(const char* name) const {
    if (!name) return 0;
    for (int i = 0; i < count(); ++i)
        if (_names[i] == name) return i + 1;
    return 0;
}

const char* ColorNames::name(int i) const { return valid(i) ? _names[i].c_str() : nullptr; }

int ColorNames::redValue(int i) const { return valid(i) ? _red[i] : -1; }

int ColorNames::greenValue(int i) const { return valid(i) ? _green[i] : -1; }

int ColorNames::blueValue(int i) const { return valid(i) ? _blue[i] : -1; }

} // namespace drel

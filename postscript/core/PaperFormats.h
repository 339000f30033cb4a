#ifndef DREL_PAPERFORMATS_H
#define DREL_PAPERFORMATS_H

#include <array>

#include "frontend/core/Rect.h"

namespace drel {

// The sheets a picture can be printed on, in points, each from (0, 0) to (width, height):
// "Din A2" to "Din A6" upright (indices 0..4), then the same five turned (5..9).
class PaperFormats {
public:
    static constexpr int count = 10;
    static constexpr int turned = 5;  // index offset of the landscape sheets

    // The one table of the process: it becomes `paperFormats` and leaves it when it goes.
    PaperFormats();
    ~PaperFormats();
    PaperFormats(const PaperFormats&) = delete;
    PaperFormats& operator=(const PaperFormats&) = delete;

    // index 0..count - 1.
    const Rect<int>& operator[](int index) const;

private:
    std::array<Rect<int>, count> _formats;
};

// Created before main by the program, by the test itself in tests.
extern const PaperFormats* paperFormats;

}  // namespace drel

#endif

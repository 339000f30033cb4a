#include "PaperFormats.h"

#include <cassert>

namespace drel {

const PaperFormats* paperFormats = nullptr;

namespace {

// Upright A2..A6 in points; A(n+1) is A(n) halved along its long side.
constexpr int sizes[PaperFormats::turned][2] = {
    {1184, 1680}, {840, 1184}, {592, 840}, {420, 592}, {296, 420}};

}  // namespace

PaperFormats::PaperFormats()
{
    for (int i = 0; i < turned; ++i) {
        _formats[i] = Rect<int>(0, 0, sizes[i][0], sizes[i][1]);
        _formats[i + turned] = Rect<int>(0, 0, sizes[i][1], sizes[i][0]);
    }
    paperFormats = this;
}

PaperFormats::~PaperFormats()
{
    if (paperFormats == this)
        paperFormats = nullptr;
}

const Rect<int>& PaperFormats::operator[](int index) const
{
    assert(index >= 0 && index < count);
    return _formats[index];
}

}  // namespace drel

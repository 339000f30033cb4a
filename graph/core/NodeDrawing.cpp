/*
 * Draws one node as a circle or square, with an optional smaller mark and its number on top, and
 * turns resource entries into node and edge looks. drawNode() sends both marks through shape(), so
 * they share one outline and fill style. The two entry readers cut the text with splitFields(),
 * take a default for a missing or "-" field, and leave the name to categoryName(). Nothing is kept
 * between calls.
 */
#include "NodeDrawing.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace drel {

namespace {

void shape(Canvas& canvas, const NodeLook& look, int contextId, double x, double y, double r)
{
    // r is half the side of the square, so a square and a circle of the same look are equally
    // wide.
    const Rect<double> box(x - r, y - r, x + r, y + r);
    if (look.circles) {
        if (look.filled)
            canvas.fillCircle(contextId, x, y, r);
        else
            canvas.drawCircle(contextId, x, y, r);
    } else {
        if (look.filled)
            canvas.fillRectangle(contextId, box);
        else
            canvas.drawRectangle(contextId, box);
    }
}

// The blank-separated fields of an entry, at most `limit` of them. The resource reader cuts
// lines to 255 characters, so no field can be longer.
std::vector<std::string> splitFields(const char* value, std::size_t limit)
{
    std::vector<std::string> fields;
    if (!value)
        return fields;
    const char* p = value;
    while (fields.size() < limit) {
        // isspace() is undefined for negative values, which a plain char above 127 can have, hence
        // the cast.
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        // Trailing blanks end the list here instead of adding an empty field.
        if (!*p)
            break;
        const char* start = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        fields.emplace_back(start, p);
    }
    return fields;
}

// A lone "-" stands for the default.
bool given(const std::vector<std::string>& fields, std::size_t index)
{
    return index < fields.size() && fields[index] != "-";
}

std::string joinFrom(const std::vector<std::string>& fields, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < fields.size(); ++i) {
        if (i > first)
            text += ' ';
        text += fields[i];
    }
    return text;
}

// The name field is written with one leading "-", or two for a category that the category
// lists leave out.
void categoryName(const std::vector<std::string>& fields, std::size_t first,
                  const char* defaultName, const std::string& key, std::string& name,
                  bool& hidden)
{
    // Splitting took the name apart at its blanks; joining puts it together again with single
    // ones.
    const std::string text = joinFrom(fields, first);
    // Whether a name is given is up to its first field alone: "- Foo" takes the default name.
    if (given(fields, first))
        name = text.substr(1);
    else
        name = defaultName ? defaultName : key;
    // For "--Foo bar" substr(1) leaves "-Foo bar", text[1] marks it hidden, and the erase below
    // gives "Foo bar". For "-Foo" the name is "Foo" at once and stays visible.
    hidden = text.size() >= 2 && text[1] == '-';
    if (!name.empty() && name[0] == '-')
        name.erase(0, 1);
}

// A flag beyond the end of the string matches nothing. `lower` must be a lower-case letter, since
// only the flag is converted.
bool flagIs(const std::string& flags, std::size_t index, char lower)
{
    return index < flags.size() && std::tolower(static_cast<unsigned char>(flags[index])) == lower;
}

}  // namespace

int decimalDigits(int n)
{
    int digits = 1;
    // For n = 1234 the limits 10, 100 and 1000 pass and the count is 4. The limit is a long long
    // because above 999999999 it has to reach 10000000000, too large for a 32-bit int.
    for (long long limit = 10; limit <= n; limit *= 10)
        ++digits;
    return digits;
}

void drawNode(Canvas& canvas, const NodeLook& look, const NodeLook* second, int number, double x,
              double y, int digits)
{
    const double r = look.radius;
    shape(canvas, look, look.contextId, x, y, r);
    // Only the context of `second` is used; shape, fill and size factor come from `look`. With
    // radius 10 and factor 0.5 the inner mark has radius 5. It is drawn after the outer one so
    // that a filled node does not cover it.
    if (second)
        shape(canvas, look, second->contextId, x, y, look.innerFactor * r);
    if (look.showNumbers) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", number);
        const Rect<double> box(x - r, y - r, x + r, y + r);
        canvas.drawString(look.fontContextId, text, look.circles ? digits - 2 : digits, box, 5, 0);
    }
}

NodeEntry nodeEntry(const char* value, const std::string& key, const char* defaultColor,
                    const char* defaultFontColor, const char* defaultFont,
                    const char* defaultName)
{
    // Eight fields leave four for the name, indices 4 to 7; further words are dropped.
    const std::vector<std::string> fields = splitFields(value, 8);
    auto pick = [&fields](std::size_t index, const char* byDefault, const char* builtIn) {
        if (given(fields, index))
            return fields[index];
        return std::string(byDefault ? byDefault : builtIn);
    };
    NodeEntry e;
    e.color = pick(0, defaultColor, "black");
    e.fontColor = pick(1, defaultFontColor, "gray50");
    e.font = pick(2, defaultFont, "TimesMedium");
    categoryName(fields, 4, defaultName, key, e.name, e.hidden);
    // The first character of the flag field only stands in front of the flags.
    const std::string flags = fields.size() >= 4 ? fields[3] : "---------";
    // The tests differ so that a missing or unclear flag gives the default: no number, not filled,
    // but a circle. "-yn" thus shows numbers on an unfilled circle.
    e.showNumbers = flagIs(flags, 1, 'y');
    e.filled = flagIs(flags, 2, 'y');
    e.circles = !flagIs(flags, 3, 'n');
    return e;
}

EdgeEntry edgeEntry(const char* value, const std::string& key, const char* defaultColor,
                    const char* defaultName)
{
    // The name starts at index 1 here, so five fields again allow it four words.
    const std::vector<std::string> fields = splitFields(value, 5);
    EdgeEntry e;
    e.color = given(fields, 0) ? fields[0] : defaultColor ? defaultColor : "blue";
    categoryName(fields, 1, defaultName, key, e.name, e.hidden);
    return e;
}

}  // namespace drel

/*
 * Finds the end of the number by hand and gives from_chars just that range, so that forms it would
 * accept itself, such as "inf", never reach it.
 */
#include "NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace drel {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* skipDigits(const char* p)
{
    // The terminating null is no digit, so the scan cannot run past it.
    while (isDigit(*p))
        ++p;
    return p;
}

} // namespace

double leadingDouble(const char* text, double defaultValue)
{
    if (!text)
        return defaultValue;
    const char* p = text;
    // isspace is undefined for negative values, hence the cast.
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    const char* mantissa = p;
    p = skipDigits(p);
    bool digits = p != mantissa;
    if (*p == '.') {
        const char* fraction = p + 1;
        const char* after = skipDigits(fraction);
        // "5." and ".5" are numbers, a lone "." is not.
        if (after != fraction || digits) {
            digits = true;
            p = after;
        }
    }
    if (!digits)
        return defaultValue;
    // An exponent counts only when digits follow it: "2e" is 2.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (isDigit(*q))
            p = skipDigits(q);
    }
    // from_chars takes no leading "+".
    if (*start == '+')
        ++start;
    double value = 0;
    const std::from_chars_result result =
        std::from_chars(start, p, value, std::chars_format::general);
    // "1e999" is well formed but out of range, so it ends here.
    if (result.ec != std::errc() || !std::isfinite(value))
        return defaultValue;
    return value;
}

} // namespace drel

/*
 * Splits appended text at line feeds into a queue of line lengths, whose oldest entries add up to
 * the number of characters to drop.
 */
#include "MessageTail.h"

#include <cstring>

namespace drel {

std::size_t MessageTail::append(const char* text, std::size_t n)
{
    const char* end = text + n;
    while (text < end) {
        const void* found = std::memchr(text, '\n', static_cast<std::size_t>(end - text));
        const char* stop = found ? static_cast<const char*>(found) + 1 : end;
        const std::size_t length = static_cast<std::size_t>(stop - text);
        if (_open)
            _lengths.back() += length;
        else
            _lengths.push_back(length);
        _open = !found;
        text = stop;
    }
    if (_lengths.size() <= _maxLines + _slack)
        return 0;
    std::size_t cut = 0;
    while (_lengths.size() > _maxLines) {
        cut += _lengths.front();
        _lengths.pop_front();
    }
    return cut;
}

}  // namespace drel

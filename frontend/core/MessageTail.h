#ifndef DREL_MESSAGETAIL_H
#define DREL_MESSAGETAIL_H

#include <cstddef>
#include <deque>

namespace drel {

// Keeps count of the lines of a text that only grows at its end, so that its holder can keep the
// last maxLines lines and drop the rest from the front. A line not ended yet counts as a line.
// slack lets the text run up to maxLines + slack lines before it is cut back to maxLines, for a
// holder to whom every cut costs a copy of the whole text.
class MessageTail {
public:
    explicit MessageTail(std::size_t maxLines, std::size_t slack = 0)
        : _maxLines(maxLines < 1 ? 1 : maxLines), _slack(slack) {}

    // Records n characters appended; returns how many characters to drop from the front.
    std::size_t append(const char* text, std::size_t n);
    void clear() { _lengths.clear(); _open = false; }
    std::size_t lines() const { return _lengths.size(); }
    std::size_t maxLines() const { return _maxLines; }

private:
    std::size_t _maxLines;
    std::size_t _slack;
    // Line lengths with their line feeds, oldest first; the last one is open while _open.
    std::deque<std::size_t> _lengths;
    bool _open = false;
};

}  // namespace drel

#endif

#include "emulation_time.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace drel {

namespace {

// Reads the file backwards from its end, chunk by chunk, and returns its last line that is not
// blank. A last line can be long (a bound written in full has over 300 digits).
bool last_nonblank_line(std::FILE* f, std::string& line) {
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    long end = std::ftell(f);
    if (end < 0) return false;
    std::string tail;  // the file's last bytes, read so far
    constexpr long chunk = 4096;
    long start = end;
    while (start > 0) {
        const long from = start > chunk ? start - chunk : 0;
        std::string piece(static_cast<std::size_t>(start - from), '\0');
        if (std::fseek(f, from, SEEK_SET) != 0 ||
            std::fread(&piece[0], 1, piece.size(), f) != piece.size())
            return false;
        tail.insert(0, piece);
        start = from;
        // The last non-blank character, and the line feed before it.
        const std::size_t last = tail.find_last_not_of(" \t\r\n");
        if (last == std::string::npos) continue;
        const std::size_t feed = tail.rfind('\n', last);
        if (feed != std::string::npos) {
            line = tail.substr(feed + 1, last - feed);
            return true;
        }
    }
    const std::size_t last = tail.find_last_not_of(" \t\r\n");
    if (last == std::string::npos) return false;
    line = tail.substr(0, last + 1);
    return true;
}

}  // namespace

bool read_last_time_stamp(const char* path, time_stamp& t) {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return false;
    std::string line;
    const bool found = last_nonblank_line(f, line);
    std::fclose(f);
    if (!found) return false;
    text_source in(line.data(), line.data() + line.size());
    return read_time_stamp(in, t);
}

time_stamp remaining_time(const time_stamp& total, const time_stamp& current, bool& negative) {
    time_stamp r;
    int borrow = 0;
    r.hundredths = total.hundredths - current.hundredths;
    if (r.hundredths < 0) {
        r.hundredths += 100;
        borrow = 1;
    }
    r.seconds = total.seconds - borrow - current.seconds;
    borrow = 0;
    if (r.seconds < 0) {
        r.seconds += 60;
        borrow = 1;
    }
    r.minutes = total.minutes - borrow - current.minutes;
    borrow = 0;
    if (r.minutes < 0) {
        r.minutes += 60;
        borrow = 1;
    }
    const int hours = total.hours - borrow;
    negative = hours < current.hours;
    r.hours = negative ? hours : hours - current.hours;
    return r;
}

double time_scale(long long remaining_ms, long long chosen_ms) {
    if (remaining_ms == chosen_ms) return 1.0;
    if (chosen_ms == 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(remaining_ms) / static_cast<double>(chosen_ms);
}

int scaled_delay(long long interval_ms, double scale) {
    if (interval_ms <= 0) return 0;
    const double d = static_cast<double>(interval_ms) / scale;
    if (!(d > 0.0)) return 0;  // also NaN
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(d);
}

}  // namespace drel

/*
 * Checks a file's content in steps through one of two readers: stamps_ when the constructor made
 * it, otherwise in_. checked_file_kind picks the reader from the header and steps it to the end.
 */
#include "file_check.h"

#include <climits>

namespace drel {

file_check::file_check(const char* path, bool time_stamped) {
    if (time_stamped)
        stamps_ = std::make_unique<last_time_stamp_reader>(path);
    else
        in_.open(path);
}

file_check::~file_check() = default;

bool file_check::step(long long bytes) {
    return stamps_ ? stamps_->step(bytes) : in_.verify_step(bytes);
}

bool file_check::failed() const { return stamps_ ? stamps_->failed() : in_.failed(); }

const char* file_check::failure_text() const {
    return stamps_ ? stamps_->failure_text() : in_.failure_text();
}

// A time-stamped file leaves in_ unopened, hence the -1.
long long file_check::content_size() { return stamps_ ? -1 : in_.size(); }

bool file_check::total_time(time_stamp& t) const { return stamps_ && stamps_->found(t); }

bool checked_file_kind(const char* path, file_kind& kind, std::string& why) {
    file_header header;
    PathKind opened = PathKind::Unopened;
    if (!read_file_header(path, header, &opened)) {
        why = opened == PathKind::Directory ? " is a directory"
              : opened == PathKind::Other   ? " is not a regular file"
                                            : ": cannot open";
        return false;
    }
    // Set before the check, so the caller has the kind even when that fails.
    kind = header.kind();
    file_check check(path, kind == file_kind::time_stamped);
    while (!check.step(LLONG_MAX)) {
    }
    if (check.failed()) {
        const std::string text = check.failure_text();
        // Keeps the reason to one line: "a\nb" gives ": a", and without a line feed npos takes the
        // whole text.
        why = ": " + text.substr(0, text.find('\n'));
        return false;
    }
    return true;
}

}  // namespace drel

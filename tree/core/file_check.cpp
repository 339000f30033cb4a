#include "file_check.h"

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

long long file_check::content_size() { return stamps_ ? -1 : in_.size(); }

bool file_check::total_time(time_stamp& t) const { return stamps_ && stamps_->found(t); }

}  // namespace drel

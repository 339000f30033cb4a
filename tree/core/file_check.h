#ifndef DREL_FILE_CHECK_H
#define DREL_FILE_CHECK_H

#include <memory>
#include <string>

#include "emulation_time.h"
#include "file_header.h"
#include "tree_stream.h"

namespace drel {

// What a loader finds out about a file before the tree is replaced, in steps so that a big file
// leaves the window answering. A compressed file's content is read through once: data that is
// corrupt, cut short or inflates beyond the limit fails the check. For a time-stamped file the
// same pass finds the total time of the run (its last time stamp).
class file_check {
public:
    file_check(const char* path, bool time_stamped);
    ~file_check();
    file_check(const file_check&) = delete;
    file_check& operator=(const file_check&) = delete;

    // Goes on for about `bytes` more of the content; true once the check is over.
    bool step(long long bytes);

    // Once over:
    bool failed() const;
    const char* failure_text() const;
    // Length of the content (of a file that is not time-stamped), -1 when it cannot be told.
    long long content_size();
    // As read_last_time_stamp, for a time-stamped file.
    bool total_time(time_stamp& t) const;

private:
    tree_stream in_;
    std::unique_ptr<last_time_stamp_reader> stamps_;
};

// For a run without a window: the kind of the file at path, told and checked as the window's
// load does, at once. False, with a one-line reason to put after the path (" is a directory",
// ": cannot open", ...), when the file does not open or its compressed data fails the check.
bool checked_file_kind(const char* path, file_kind& kind, std::string& why);

}  // namespace drel

#endif

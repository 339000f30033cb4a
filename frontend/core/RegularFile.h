#ifndef DREL_REGULARFILE_H
#define DREL_REGULARFILE_H

#include <cstdio>

namespace drel {

// What openRegularFile found at a path.
enum class PathKind { Regular, Directory, Other, Unopened };

// Opens a file the user named, for reading, and only if it is a regular file. Anything else
// could hold the program up for good: opening a named pipe waits for a writer, and a device or
// socket never ends. So the path is opened without blocking and the open descriptor itself is
// looked at, which also leaves no gap in which the path could be swapped for something else.
//
// Returns the stream (blocking again, as fopen's) for a regular file and null otherwise. A path
// that is neither a regular file, a directory nor unopenable is reported on the message panel as
// "File <path> is not a regular file.\n"; what a directory or a path that does not open means is
// left to the caller. `kind`, when given, says which of these it was.
std::FILE* openRegularFile(const char* path, PathKind* kind = nullptr);

// Opens a file the user named for writing, created or emptied, without waiting: a named pipe
// that nobody reads would otherwise hold the program up in the open for good, so it fails
// instead. Devices such as /dev/null stay writable. Null when the path cannot be opened.
std::FILE* openForWriting(const char* path);

// Whether two paths name one file: the same device and inode, so that links and other
// spellings of a path count. False when either of them does not exist.
bool sameFile(const char* a, const char* b);

} // namespace drel

#endif

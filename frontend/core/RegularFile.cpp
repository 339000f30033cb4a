#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "TextOutput.h"

namespace drel {

std::FILE* openRegularFile(const char* path, PathKind* kind)
{
    PathKind found = PathKind::Unopened;
    std::FILE* file = nullptr;
    int fd = -1;
    struct stat st;
    // A device is not even opened: opening one may already do something.
    if (path && ::stat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        found = PathKind::Other;
    } else if (path) {
        do
            fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
    }
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            found = PathKind::Regular;
            // Reads of a regular file never wait; the flag only goes so that the stream behaves
            // as any other.
            int flags = ::fcntl(fd, F_GETFL);
            if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
                file = ::fdopen(fd, "r");
        } else {
            found = S_ISDIR(st.st_mode) ? PathKind::Directory : PathKind::Other;
        }
    }
    if (!file && fd >= 0)
        ::close(fd);
    if (found == PathKind::Regular && !file)
        found = PathKind::Unopened;
    if (found == PathKind::Other)
        printf("File %s is not a regular file.\n", path);
    if (kind)
        *kind = found;
    return file;
}

std::FILE* openForWriting(const char* path)
{
    if (!path)
        return nullptr;
    int fd;
    do
        fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    // Writes wait as any stream's do; only the open had to be kept from waiting.
    int flags = ::fcntl(fd, F_GETFL);
    std::FILE* file = nullptr;
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
        file = ::fdopen(fd, "w");
    if (!file)
        ::close(fd);
    return file;
}

bool sameFile(const char* a, const char* b)
{
    struct stat sa, sb;
    return a && b && ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev
           && sa.st_ino == sb.st_ino;
}

} // namespace drel

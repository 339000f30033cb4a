#ifndef CORVANE_TESTS_NONREGULARFILES_H
#define CORVANE_TESTS_NONREGULARFILES_H
// Paths that are not regular files, for the tests of what the program refuses to read: a named
// pipe (with or without a writer) and a listening Unix socket. Header-only and free of X.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace drel_test {

// Owns a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : _fd(fd) {}
    ~Descriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

// A named pipe at path; true when it was made.
inline bool makeFifo(const std::string& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// Holds the pipe at path open for writing (read and write, so that opening cannot wait for a
// reader) and puts text into it.
inline int openFifoWriter(const std::string& path, const std::string& text)
{
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd >= 0 && !text.empty() && ::write(fd, text.data(), text.size()) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A Unix socket bound to path and listening; -1 when the path is too long or binding fails.
inline int listenOnSocket(const std::string& path)
{
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                    ::listen(fd, 1) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace drel_test

#endif

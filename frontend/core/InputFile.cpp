#include "InputFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace drel {

namespace {

constexpr std::size_t compressedBufferSize = 1 << 16;

// Reads at an offset of its own, so that several readers of one descriptor never disturb
// each other. Returns the number read, 0 at the end, -1 on error.
long readAt(int fd, unsigned char* buffer, std::size_t size, long long offset)
{
    ssize_t n;
    do
        n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
    while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

}  // namespace

// One pass of zlib over the gzip members of the file, from its beginning.
struct InputFile::Inflater {
    z_stream stream;
    bool ready = false;
    bool ended = false;
    int fd;
    long long inputOffset = 0;  // of the next compressed byte to fetch
    long long produced = 0;
    std::unique_ptr<unsigned char[]> input{new unsigned char[compressedBufferSize]};

    explicit Inflater(int descriptor) : fd(descriptor)
    {
        std::memset(&stream, 0, sizeof stream);
        // 16 + window bits: a gzip wrapper only, its check value verified at each member's end.
        ready = inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK;
    }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool restart()
    {
        ended = false;
        inputOffset = 0;
        produced = 0;
        stream.avail_in = 0;
        return ready && inflateReset(&stream) == Z_OK;
    }

    // False at the end of the compressed file (or on a read error, which counts as its end).
    bool fetch()
    {
        if (stream.avail_in > 0)
            return true;
        const long n = readAt(fd, input.get(), compressedBufferSize, inputOffset);
        if (n <= 0)
            return false;
        inputOffset += n;
        stream.next_in = input.get();
        stream.avail_in = static_cast<uInt>(n);
        return true;
    }

    // Another member follows when the next bytes are the gzip magic; anything else after a
    // member (the zeros some tools pad with) is passed over, as gzip itself does.
    bool nextMember()
    {
        if (!fetch())
            return false;
        if (stream.avail_in < 2) {
            // The magic may straddle two reads; one byte alone starts no member.
            unsigned char two[2];
            if (readAt(fd, two, 2, inputOffset - stream.avail_in) != 2)
                return false;
            if (two[0] != 0x1f || two[1] != 0x8b)
                return false;
        } else if (stream.next_in[0] != 0x1f || stream.next_in[1] != 0x8b) {
            return false;
        }
        return inflateReset(&stream) == Z_OK;
    }

    // Up to size bytes of content; 0 at the end or on failure (set then).
    std::size_t read(char* out, std::size_t size, Failure& failure)
    {
        if (!ready) {
            failure = Failure::Corrupt;
            return 0;
        }
        // One byte beyond the limit is asked for, to tell content that ends at the limit from
        // content that goes on.
        const long long room = maxContentSize + 1 - produced;
        if (static_cast<long long>(size) > room)
            size = static_cast<std::size_t>(room);
        std::size_t done = 0;
        while (done < size && !ended) {
            if (!fetch()) {
                failure = Failure::Truncated;
                return 0;
            }
            stream.next_out = reinterpret_cast<Bytef*>(out + done);
            const std::size_t want = size - done;
            stream.avail_out = static_cast<uInt>(want > (1u << 30) ? (1u << 30) : want);
            const uInt before = stream.avail_out;
            const int status = inflate(&stream, Z_NO_FLUSH);
            done += before - stream.avail_out;
            if (status == Z_STREAM_END) {
                ended = !nextMember();
            } else if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR
                       || status == Z_STREAM_ERROR) {
                failure = Failure::Corrupt;
                return 0;
            }
            // Z_BUF_ERROR: no progress with what was there; the next fetch tells whether more
            // comes.
        }
        produced += static_cast<long long>(done);
        if (produced > maxContentSize) {
            failure = Failure::TooLarge;
            return 0;
        }
        return done;
    }
};

InputFile::InputFile() = default;

InputFile::~InputFile() { close(); }

bool InputFile::open(const char* path, PathKind* kind)
{
    close();
    _file = openRegularFile(path, kind);
    if (!_file)
        return false;
    unsigned char magic[2];
    _compressed = readAt(::fileno(_file), magic, 2, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
    if (_compressed) {
        _inflater.reset(new Inflater(::fileno(_file)));
        if (!_inflater->ready)
            _failure = Failure::Corrupt;
    }
    return true;
}

void InputFile::close()
{
    _inflater.reset();
    _measure.reset();
    if (_file)
        std::fclose(_file);
    _file = nullptr;
    _compressed = false;
    _position = 0;
    _size = -1;
    _failure = Failure::NoFailure;
}

std::size_t InputFile::read(char* buffer, std::size_t size)
{
    if (!_file || _failure != Failure::NoFailure || size == 0)
        return 0;
    if (!_compressed) {
        const long n = readAt(::fileno(_file), reinterpret_cast<unsigned char*>(buffer), size, _position);
        if (n <= 0)
            return 0;
        _position += n;
        return static_cast<std::size_t>(n);
    }
    const std::size_t n = _inflater->read(buffer, size, _failure);
    _position += static_cast<long long>(n);
    // A reader that went through to the end has measured the content: size() need not.
    if (n == 0 && _inflater->ended && _failure == Failure::NoFailure)
        _size = _position;
    return n;
}

bool InputFile::seek(long long offset)
{
    if (!_file || offset < 0 || _failure != Failure::NoFailure)
        return false;
    if (!_compressed) {
        _position = offset;
        return true;
    }
    if (offset < _position) {
        if (!_inflater->restart()) {
            _failure = Failure::Corrupt;
            return false;
        }
        _position = 0;
    }
    char skipped[1 << 14];
    while (_position < offset) {
        const long long left = offset - _position;
        const std::size_t n = read(skipped, left < static_cast<long long>(sizeof skipped)
                                                ? static_cast<std::size_t>(left) : sizeof skipped);
        if (n == 0)
            break;
    }
    // As fseek, a position past the end is allowed; reading there gives the end.
    if (_failure != Failure::NoFailure)
        return false;
    _position = offset;
    return true;
}

long long InputFile::size()
{
    if (!_file)
        return -1;
    if (!_compressed) {
        struct stat st;
        return ::fstat(::fileno(_file), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    }
    while (!verifyStep(maxContentSize)) {
    }
    return _failure == Failure::NoFailure ? _size : -1;
}

bool InputFile::verifyStep(long long bytes)
{
    if (!_file || !_compressed || _size >= 0 || _failure != Failure::NoFailure) {
        _measure.reset();
        return true;
    }
    if (!_measure) {
        _measure.reset(new Inflater(::fileno(_file)));
        if (!_measure->ready) {
            _failure = Failure::Corrupt;
            _measure.reset();
            return true;
        }
    }
    constexpr std::size_t scratchSize = 1 << 16;
    std::unique_ptr<char[]> scratch(new char[scratchSize]);
    for (long long done = 0; done < bytes;) {
        const std::size_t n = _measure->read(scratch.get(), scratchSize, _failure);
        if (n == 0) {
            if (_failure == Failure::NoFailure)
                _size = _measure->produced;
            _measure.reset();
            return true;
        }
        done += static_cast<long long>(n);
    }
    return false;
}

bool InputFile::verify()
{
    return !_compressed || size() >= 0;
}

double InputFile::readShare() const
{
    if (!_file)
        return 0.0;
    struct stat st;
    if (::fstat(::fileno(_file), &st) != 0 || st.st_size <= 0)
        return 1.0;
    const long long at = _compressed ? _inflater->inputOffset - _inflater->stream.avail_in : _position;
    const double share = static_cast<double>(at) / static_cast<double>(st.st_size);
    return share < 0.0 ? 0.0 : share > 1.0 ? 1.0 : share;
}

const char* InputFile::failureText() const
{
    switch (_failure) {
    case Failure::NoFailure:
        break;
    case Failure::Corrupt:
        return "The compressed data of the file is corrupt.\n";
    case Failure::Truncated:
        return "The compressed file ends before its data does.\n";
    case Failure::TooLarge:
        return "The file decompresses to more than 1 GiB and is not read.\n";
    }
    return "";
}

}  // namespace drel

#include "file_reading.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvessa {

namespace {

FileReadResult failed(ReadFailure failure, int errorNumber = 0)
{
    FileReadResult r;
    r.failure = failure;
    r.errorNumber = errorNumber;
    return r;
}

} // namespace

FileReadResult readBounded(int fd, std::size_t maxBytes)
{
    FileReadResult r;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        if (size > maxBytes)
            return failed(ReadFailure::TooLarge);
        r.bytes.reserve(size);
    }
    char chunk[65536];
    for (;;) {
        // One byte more than the bound allows tells a file that is too large;
        // `left` + 1 is formed only when it is small, so maxBytes may be SIZE_MAX.
        const std::size_t left = maxBytes - r.bytes.size();
        const std::size_t room = left < sizeof chunk ? left + 1 : sizeof chunk;
        const ssize_t n = ::read(fd, chunk, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(ReadFailure::ReadError, errno);
        }
        if (n == 0)
            return r;
        const auto got = static_cast<std::size_t>(n);
        if (got > maxBytes - r.bytes.size())
            return failed(ReadFailure::TooLarge);
        // Grow by doubling as usual, but never past the bound: the last step
        // would otherwise take up to twice maxBytes. (std::string::reserve
        // doubles a string's capacity anyway; a fresh string takes the size
        // asked for.)
        if (r.bytes.size() + got > r.bytes.capacity()) {
            const std::size_t doubled = std::max(2 * r.bytes.capacity(), r.bytes.size() + got);
            std::string grown;
            grown.reserve(std::min(doubled, maxBytes));
            grown.append(r.bytes);
            r.bytes.swap(grown);
        }
        r.bytes.append(chunk, got);
    }
}

FileReadResult readRegularFile(const std::string& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(ReadFailure::CannotOpen, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return failed(ReadFailure::ReadError, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(ReadFailure::NotRegularFile);
    }
    // Regular files ignore O_NONBLOCK; clear it anyway for any filesystem that does not.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FileReadResult r = readBounded(fd, maxBytes);
    ::close(fd);
    return r;
}

FileReadResult readFileBounded(const std::string& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(ReadFailure::CannotOpen, errno);
    FileReadResult r = readBounded(fd, maxBytes);
    ::close(fd);
    return r;
}

} // namespace norvessa

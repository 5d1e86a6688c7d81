/*
 * Opens files through POSIX calls and passes their descriptors to readBounded, which lends read(2)
 * to the shared loop in bounded_read. Both functions that take a path close the descriptor they
 * opened, while readBounded leaves its caller's open.
 */
#include "file_reading.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bounded_read.h"

namespace norvessa {

using bounded_read::failed;

FileReadResult readBounded(int fd, std::size_t maxBytes)
{
    struct stat st {};
    std::size_t knownSize = 0;
    // The size is only a head start for storage and an early refusal; reading still goes on to the
    // real end, so a file that grows meanwhile stays bounded.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        knownSize = static_cast<std::size_t>(st.st_size);
    return bounded_read::readUpTo(maxBytes, knownSize, [fd](char* buffer, std::size_t room) {
        return static_cast<long long>(::read(fd, buffer, room));
    });
}

FileReadResult readRegularFile(const std::string& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(ReadFailure::CannotOpen, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        return failed(ReadFailure::ReadError, err);
    }
    // The type is asked of the open descriptor, not the path, so it describes the very file that
    // is read.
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

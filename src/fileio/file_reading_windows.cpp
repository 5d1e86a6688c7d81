// Bounded reading on Windows: files are opened by their UTF-16 name in
// binary mode, never inherited by child processes.
#include "file_reading.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "windows_paths.h"

namespace norvessa {

namespace {

FileReadResult failed(ReadFailure failure, int errorNumber = 0)
{
    FileReadResult r;
    r.failure = failure;
    r.errorNumber = errorNumber;
    return r;
}

int openForReading(const std::string& path)
{
    const std::wstring wide = windows::widePath(path);
    if (wide.empty()) {
        errno = path.empty() ? ENOENT : EINVAL;
        return -1;
    }
    return ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

} // namespace

FileReadResult readBounded(int fd, std::size_t maxBytes)
{
    // Standard input carries bytes: no line-end translation, no end at ^Z.
    ::_setmode(fd, _O_BINARY);
    FileReadResult r;
    struct _stat64 st {};
    if (::_fstat64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        if (size > maxBytes)
            return failed(ReadFailure::TooLarge);
        r.bytes.reserve(size);
    }
    char chunk[65536];
    for (;;) {
        // One byte more than the bound allows tells a file that is too large.
        const std::size_t left = maxBytes - r.bytes.size();
        const std::size_t room = left < sizeof chunk ? left + 1 : sizeof chunk;
        const int n = ::_read(fd, chunk, static_cast<unsigned>(room));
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
        // Grow by doubling, but never past the bound.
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
    // A folder cannot be opened as a file on Windows at all; it is refused as
    // on Linux, not reported as a failed open.
    // "\\.\..." names a device or a pipe, never a file: refused unopened,
    // so that opening it takes no pipe's connection.
    if (path.rfind("\\\\.\\", 0) == 0 || path.rfind("//./", 0) == 0)
        return failed(ReadFailure::NotRegularFile);
    const std::wstring wide = windows::widePath(path);
    const DWORD attributes =
        wide.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failed(ReadFailure::NotRegularFile);
    const int fd = openForReading(path);
    if (fd < 0)
        return failed(ReadFailure::CannotOpen, errno);
    // Devices (NUL, CON) and pipes: only a file on a disk is read.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::_close(fd);
        return failed(ReadFailure::NotRegularFile);
    }
    FileReadResult r = readBounded(fd, maxBytes);
    ::_close(fd);
    return r;
}

FileReadResult readFileBounded(const std::string& path, std::size_t maxBytes)
{
    const int fd = openForReading(path);
    if (fd < 0)
        return failed(ReadFailure::CannotOpen, errno);
    FileReadResult r = readBounded(fd, maxBytes);
    ::_close(fd);
    return r;
}

} // namespace norvessa

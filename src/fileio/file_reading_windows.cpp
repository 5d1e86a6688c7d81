// Bounded reading on Windows: files are opened by their UTF-16 name in
// binary mode, never inherited by child processes.
#include "file_reading.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "bounded_read.h"
#include "windows_paths.h"

namespace norvessa {

using bounded_read::failed;

namespace {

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
    struct _stat64 st {};
    std::size_t knownSize = 0;
    if (::_fstat64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG && st.st_size > 0)
        knownSize = static_cast<std::size_t>(st.st_size);
    return bounded_read::readUpTo(maxBytes, knownSize, [fd](char* buffer, std::size_t room) {
        return static_cast<long long>(::_read(fd, buffer, static_cast<unsigned>(room)));
    });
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

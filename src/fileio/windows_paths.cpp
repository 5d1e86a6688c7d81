/*
 * Converts paths between UTF-8 and UTF-16 and puts Win32 error codes into errno wording. Both
 * conversions call the system twice, first to measure, then to fill a string of exactly that
 * length, and give an empty string when measuring fails. errorText() builds on errnoOf(), whose 0
 * means that no errno value fits.
 */
#include "windows_paths.h"

#include <cerrno>
#include <cstring>

#include <windows.h>

namespace norvessa::windows {

std::wstring widePath(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // With an explicit length the result counts no terminating NUL.
    const int size = static_cast<int>(utf8.size());
    // The flag makes malformed UTF-8 fail with 0 instead of being converted with U+FFFD in it.
    const int n =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), n);
    return wide;
}

std::string utf8Path(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // No error flag here: an unpaired surrogate becomes U+FFFD and the call still succeeds.
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

int errnoOf(unsigned long code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    // A file that another process holds open or locked thus reads as a permission error.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    default:
        return 0;
    }
}

std::string errorText(unsigned long code)
{
    const int err = errnoOf(code);
    // 0 must not reach strerror, which would describe it as success; an unlisted code such as 1234
    // gives "Windows error 1234".
    if (err != 0)
        return std::strerror(err);
    return "Windows error " + std::to_string(code);
}

} // namespace norvessa::windows

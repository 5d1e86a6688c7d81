// Atomic writing on Windows: the table of calls that atomic_write's sequence
// runs over. The temporary is created exclusively in the target's folder by
// its UTF-16 path, written with WriteFile, flushed with FlushFileBuffers and
// closed; then MoveFileExW with MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH renames it into place, the target's attributes
// carried over.
#include "atomic_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "atomic_write.h"
#include "windows_paths.h"

namespace norvessa {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::size_t lastSeparator(const std::string& path)
{
    const std::size_t at = path.find_last_of("/\\");
    // "C:name" names a file in drive C's current folder.
    if (at == std::string::npos && path.size() >= 2 && path[1] == ':')
        return 1;
    return at;
}

std::string folderOf(const std::string& path)
{
    const std::size_t at = lastSeparator(path);
    if (at == std::string::npos)
        return ".";
    // "C:\name" and "\name" keep their root; "C:name" its drive.
    if (at == 0 || (at == 2 && path[1] == ':') || (at == 1 && path[1] == ':'))
        return path.substr(0, at + 1);
    return path.substr(0, at);
}

std::string nameOf(const std::string& path)
{
    const std::size_t at = lastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string joined(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && (isSeparator(folder.back()) || folder.back() == ':'))
        return folder + name;
    return folder + "\\" + name;
}

// A symbolic link (or junction) is followed, so the file it names is replaced
// and the link stays.
std::string resolvedTarget(const std::string& path)
{
    const std::wstring wide = windows::widePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    const HANDLE h =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return path; // a dangling link: replaced by the new file
    std::wstring buffer(32768, L'\0');
    const DWORD n = ::GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                FILE_NAME_NORMALIZED);
    ::CloseHandle(h);
    if (n == 0 || n >= buffer.size())
        return path;
    buffer.resize(n);
    return windows::utf8Path(buffer);
}

// What an existing target is: absent, refused, or a regular file to replace.
enum class TargetState { Absent, Regular, Refused };

TargetState inspect(const std::wstring& path, WriteRefusal* why)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return TargetState::Absent; // or unreachable: the write itself says why
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        *why = WriteRefusal::NotRegularFile;
        return TargetState::Refused;
    }
    // Devices (NUL, CON, COM1) and pipes answer to a name too: only a file on
    // a disk is replaced.
    const HANDLE h =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        const DWORD type = ::GetFileType(h);
        ::CloseHandle(h);
        if (type != FILE_TYPE_DISK) {
            *why = WriteRefusal::NotRegularFile;
            return TargetState::Refused;
        }
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        *why = WriteRefusal::ReadOnly;
        return TargetState::Refused;
    }
    // A file this user may not write (its security says so).
    const HANDLE w = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (w == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_ACCESS_DENIED) {
            *why = WriteRefusal::ReadOnly;
            return TargetState::Refused;
        }
    } else {
        ::CloseHandle(w);
    }
    return TargetState::Regular;
}

bool isDeviceName(const std::string& path)
{
    // "\\.\..." and "\\?\GLOBALROOT" name devices, never files.
    return path.rfind("\\\\.\\", 0) == 0 || path.rfind("//./", 0) == 0;
}

} // namespace

bool writeAllToDescriptor(int fd, std::string_view bytes)
{
    // Standard output carries bytes: no line-end translation.
    ::_setmode(fd, _O_BINARY);
    const atomic_write::Error error = atomic_write::writeAll(
        [fd](const char* data, std::size_t size, std::size_t& written) {
            const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
            const int n = ::_write(fd, data, chunk);
            if (n < 0)
                return errno;
            if (n == 0 && chunk > 0)
                return EIO;
            written = static_cast<std::size_t>(n);
            return 0;
        },
        EINTR, bytes);
    if (error != 0)
        errno = error;
    return error == 0;
}

namespace atomic_write {

const SystemCalls& systemCalls()
{
    static const SystemCalls calls = [] {
        SystemCalls c;
        c.locate = [](const std::string& requested) {
            // "\\.\..." names a device: it stays as it is, to be refused.
            return targetAt(isDeviceName(requested) ? requested : resolvedTarget(requested),
                            folderOf, nameOf);
        };
        c.look = [](const Target& target, bool) {
            Found found;
            if (isDeviceName(target.path)) {
                found.refusal = WriteRefusal::NotRegularFile;
                return found;
            }
            const std::wstring wide = windows::widePath(target.path);
            if (wide.empty()) {
                found.error = ERROR_INVALID_NAME; // not UTF-8
                return found;
            }
            found.exists = inspect(wide, &found.refusal) != TargetState::Absent;
            return found;
        };
        c.openFolder = [](Target&) { return 0; }; // the folder is named anew by each call
        c.create = [](const Target& target, const std::string& name, Handle& file) {
            const std::wstring wide = windows::widePath(joined(target.folder, name));
            const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
            file = reinterpret_cast<Handle>(h);
            if (h != INVALID_HANDLE_VALUE)
                return 0;
            const DWORD failure = ::GetLastError();
            return static_cast<Error>(failure == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS
                                                                      : failure);
        };
        c.write = [](Handle file, const char* data, std::size_t size, std::size_t& written) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
            DWORD n = 0;
            if (!::WriteFile(reinterpret_cast<HANDLE>(file), data, chunk, &n, nullptr))
                return static_cast<Error>(::GetLastError());
            // No byte taken of a non-empty buffer would be retried forever.
            if (n == 0 && chunk > 0)
                return static_cast<Error>(ERROR_WRITE_FAULT);
            written = n;
            return 0;
        };
        // The attributes are carried over just before the rename, from the
        // file that is replaced then.
        c.keepPermissions = [](Handle, const Found&) { return 0; };
        c.flush = [](Handle file) {
            return ::FlushFileBuffers(reinterpret_cast<HANDLE>(file))
                       ? 0
                       : static_cast<Error>(::GetLastError());
        };
        c.close = [](Handle file) {
            return ::CloseHandle(reinterpret_cast<HANDLE>(file))
                       ? 0
                       : static_cast<Error>(::GetLastError());
        };
        c.rename = [](const Target& target, const std::string& name) {
            const std::wstring temp = windows::widePath(joined(target.folder, name));
            const std::wstring wide = windows::widePath(target.path);
            // A replaced file keeps its attributes (hidden, archive and the
            // like), as the POSIX build keeps its permission bits.
            // ReplaceFileW would keep them too, but where it fails (the file
            // is open elsewhere) it can leave a temporary of its own in the
            // folder; the rename leaves nothing.
            const DWORD attributes = ::GetFileAttributesW(wide.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
                ::SetFileAttributesW(temp.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
            if (!::MoveFileExW(temp.c_str(), wide.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return static_cast<Error>(::GetLastError());
            return 0;
        };
        c.remove = [](const Target& target, const std::string& name) {
            ::DeleteFileW(windows::widePath(joined(target.folder, name)).c_str());
        };
        c.closeFolder = [](const Target&, bool) {};
        c.describe = [](Error error) { return windows::errorText(static_cast<DWORD>(error)); };
        c.nameTaken = static_cast<Error>(ERROR_FILE_EXISTS);
        return c;
    }();
    return calls;
}

} // namespace atomic_write

} // namespace norvessa

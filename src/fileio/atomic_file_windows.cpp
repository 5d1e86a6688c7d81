// Atomic writing on Windows: the temporary is created exclusively in the
// target's folder, written, flushed with FlushFileBuffers and closed, each
// step checked; then MoveFileExW with MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH renames it into place, the target's attributes
// carried over.
// Any failure deletes the temporary and leaves the target as it was.
#include "atomic_file.h"

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "windows_paths.h"

namespace norvessa {

namespace {

constexpr std::size_t RandomChars = 6;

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

bool setError(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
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

// A new temporary in `folder`, created exclusively.
HANDLE createTemporary(const std::string& folder, const std::string& targetName,
                       std::wstring& tempPath, DWORD& failure)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(RandomChars, 'x');
        for (char& c : suffix)
            c = Letters[pick(generator)];
        const std::wstring wide =
            windows::widePath(joined(folder, temporaryNameFor(targetName, suffix)));
        const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            tempPath = wide;
            return h;
        }
        failure = ::GetLastError();
        if (failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    failure = ERROR_FILE_EXISTS;
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE h, std::string_view bytes, DWORD& failure)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(h, bytes.data(), chunk, &written, nullptr)) {
            failure = ::GetLastError();
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

WriteRefusal writeRefusalOf(const std::string& requestedPath)
{
    if (isDeviceName(requestedPath))
        return WriteRefusal::NotRegularFile;
    const std::wstring path = windows::widePath(resolvedTarget(requestedPath));
    if (path.empty())
        return WriteRefusal::None; // not UTF-8: the write itself says why
    WriteRefusal why = WriteRefusal::None;
    inspect(path, &why);
    return why;
}

bool writeAllToDescriptor(int fd, std::string_view bytes)
{
    // Standard output carries bytes: no line-end translation.
    ::_setmode(fd, _O_BINARY);
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int n = ::_write(fd, bytes.data(), chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeFileAtomically(const std::string& requestedPath, std::string_view bytes,
                         std::string* error, WriteRefusal* refusal)
{
    if (refusal)
        *refusal = WriteRefusal::None;
    const auto refuse = [&](WriteRefusal why) {
        if (refusal)
            *refusal = why;
        return setError(error, refusalReason(why));
    };
    if (requestedPath.empty())
        return setError(error, "no file name");
    if (requestedPath.find('\0') != std::string::npos)
        return setError(error, std::strerror(EINVAL)); // the system would see another name
    if (isDeviceName(requestedPath))
        return refuse(WriteRefusal::NotRegularFile);
    const std::string path = resolvedTarget(requestedPath);
    const std::string name = nameOf(path);
    if (name.empty())
        return refuse(WriteRefusal::NotRegularFile); // "folder\": a folder
    const std::wstring target = windows::widePath(path);
    if (target.empty())
        return setError(error, std::strerror(EINVAL)); // not UTF-8
    WriteRefusal why = WriteRefusal::None;
    const TargetState state = inspect(target, &why);
    if (state == TargetState::Refused)
        return refuse(why);

    std::wstring temp;
    DWORD failure = 0;
    const HANDLE h = createTemporary(folderOf(path), name, temp, failure);
    if (h == INVALID_HANDLE_VALUE)
        return setError(error, windows::errorText(failure));
    const auto discard = [&](DWORD code) {
        ::DeleteFileW(temp.c_str());
        return setError(error, windows::errorText(code));
    };
    if (!writeAll(h, bytes, failure) || !::FlushFileBuffers(h)) {
        if (failure == 0)
            failure = ::GetLastError();
        ::CloseHandle(h);
        return discard(failure);
    }
    if (!::CloseHandle(h))
        return discard(::GetLastError());
    // The target may have changed while the bytes went to disk: look again
    // just before replacing it.
    const TargetState now = inspect(target, &why);
    if (now == TargetState::Refused) {
        ::DeleteFileW(temp.c_str());
        return refuse(why);
    }
    // A replaced file keeps its attributes (hidden, archive and the like), as
    // the POSIX build keeps its permission bits. ReplaceFileW would keep them
    // too, but where it fails (the file is open elsewhere) it can leave a
    // temporary of its own in the folder; the rename leaves nothing.
    if (now == TargetState::Regular) {
        const DWORD attributes = ::GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            ::SetFileAttributesW(temp.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    }
    if (!::MoveFileExW(temp.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return discard(::GetLastError());
    return true;
}

} // namespace norvessa

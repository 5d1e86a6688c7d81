// File identity on Windows: the volume's serial number and the file's index,
// as GetFileInformationByHandle gives them (links followed).
#include "file_identity.h"

#include <io.h>
#include <windows.h>

#include "windows_paths.h"

namespace norvessa {

namespace {

struct Identity {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
};

// The invalid-handle test covers a descriptor with no handle behind it, for which _get_osfhandle
// gives INVALID_HANDLE_VALUE.
bool identityOfHandle(HANDLE h, Identity& id)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (h == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(h, &info))
        return false;
    id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return true;
}

bool identityOfPath(const std::string& path, Identity& id)
{
    const std::wstring wide = windows::widePath(path);
    if (wide.empty())
        return false;
    // Zero access rights are enough to query a file's identity, full sharing lets it open beside
    // other users of the file, and FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a
    // folder.
    const HANDLE h =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = identityOfHandle(h, id);
    ::CloseHandle(h);
    return ok;
}

bool same(const Identity& a, const Identity& b)
{
    // A file index is unique only within its volume, so the volume takes part in the comparison.
    return a.volume == b.volume && a.high == b.high && a.low == b.low;
}

} // namespace

bool namesSameFile(const std::string& path, const std::string& other)
{
    Identity a, b;
    return identityOfPath(path, a) && identityOfPath(other, b) && same(a, b);
}

bool namesOpenFile(const std::string& path, int fd)
{
    Identity a, b;
    // The handle behind `fd` still belongs to the descriptor, so it is not closed here, unlike the
    // one identityOfPath opens.
    return identityOfPath(path, a) &&
           identityOfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), b) && same(a, b);
}

} // namespace norvessa

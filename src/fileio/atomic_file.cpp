// Atomic writing on POSIX: the table of calls that atomic_write's sequence
// runs over. The target's folder is held open (O_PATH), the temporary made
// in it with openat, the second look is fstatat and the rename renameat, all
// relative to that folder; after the rename the folder is flushed too.
#include "atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "atomic_write.h"

namespace norvessa {

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is followed, so the file it names is replaced and the link stays.
std::string resolvedTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path; // a dangling link: replaced by the new file
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// The refusal of an existing target `st` at `path` (stat, links followed).
WriteRefusal refusalOfExisting(const std::string& path, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return WriteRefusal::NotRegularFile;
    // Root may write any file, but a file without a single write bit has been
    // made read-only on purpose: it is not replaced either.
    if ((st.st_mode & 0222) == 0)
        return WriteRefusal::ReadOnly;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS))
        return WriteRefusal::ReadOnly; // not ours to write, immutable, or on a read-only mount
    return WriteRefusal::None;
}

} // namespace

namespace atomic_write {

const SystemCalls& systemCalls()
{
    static const SystemCalls calls = [] {
        SystemCalls c;
        c.locate = [](const std::string& requested) {
            return targetAt(resolvedTarget(requested), folderOf, nameOf);
        };
        c.look = [](const Target& target, bool again) {
            Found found;
            struct stat st {};
            const int looked =
                again ? ::fstatat(static_cast<int>(target.heldFolder), target.name.c_str(), &st, 0)
                      : ::stat(target.path.c_str(), &st);
            if (looked != 0)
                return found; // absent (or unreachable: the write itself says why)
            found.exists = true;
            found.permissions = st.st_mode & 07777;
            found.refusal = refusalOfExisting(target.path, st);
            return found;
        };
        c.openFolder = [](Target& target) {
            const int dir = ::open(target.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            target.heldFolder = dir;
            return dir < 0 ? errno : 0;
        };
        c.create = [](const Target& target, const std::string& name, Handle& file) {
            const int fd = ::openat(static_cast<int>(target.heldFolder), name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            file = fd;
            return fd < 0 ? errno : 0;
        };
        c.write = [](Handle file, const char* data, std::size_t size, std::size_t& written) {
            const ssize_t n = ::write(static_cast<int>(file), data, size);
            if (n < 0)
                return errno;
            // No byte taken of a non-empty buffer would be retried forever.
            if (n == 0 && size > 0)
                return EIO;
            written = static_cast<std::size_t>(n);
            return 0;
        };
        c.keepPermissions = [](Handle file, const Found& target) {
            // A replaced file keeps its permission bits; a new one gets the umask's.
            mode_t mode = target.permissions;
            if (!target.exists) {
                const mode_t mask = ::umask(0);
                ::umask(mask);
                mode = 0666 & ~mask;
            }
            return ::fchmod(static_cast<int>(file), mode) != 0 ? errno : 0;
        };
        c.flush = [](Handle file) { return ::fsync(static_cast<int>(file)) != 0 ? errno : 0; };
        c.close = [](Handle file) { return ::close(static_cast<int>(file)) != 0 ? errno : 0; };
        c.rename = [](const Target& target, const std::string& name) {
            const int dir = static_cast<int>(target.heldFolder);
            return ::renameat(dir, name.c_str(), dir, target.name.c_str()) != 0 ? errno : 0;
        };
        c.remove = [](const Target& target, const std::string& name) {
            ::unlinkat(static_cast<int>(target.heldFolder), name.c_str(), 0);
        };
        c.closeFolder = [](const Target& target, bool renamed) {
            ::close(static_cast<int>(target.heldFolder));
            if (!renamed)
                return;
            // Make the rename itself durable; the new file is complete either way.
            const int flush = ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (flush >= 0) {
                ::fsync(flush);
                ::close(flush);
            }
        };
        c.describe = [](Error error) { return std::string(std::strerror(error)); };
        c.interrupted = EINTR;
        c.nameTaken = EEXIST;
        return c;
    }();
    return calls;
}

} // namespace atomic_write

bool writeAllToDescriptor(int fd, std::string_view bytes)
{
    const atomic_write::SystemCalls& calls = atomic_write::callsInUse();
    const atomic_write::Error error = atomic_write::writeAll(
        [&](const char* data, std::size_t size, std::size_t& written) {
            return calls.write(fd, data, size, written);
        },
        calls.interrupted, bytes);
    if (error != 0)
        errno = error;
    return error == 0;
}

} // namespace norvessa

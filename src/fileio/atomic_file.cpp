#include "atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvessa {

namespace {

constexpr std::size_t RandomChars = 6;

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

bool setError(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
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

// A new temporary in the folder `dir`, created exclusively with mode 0600.
int createTemporary(int dir, const std::string& targetName, std::string& tempName)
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
        const std::string name = temporaryNameFor(targetName, suffix);
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            tempName = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

WriteRefusal writeRefusalOf(const std::string& requestedPath)
{
    const std::string path = resolvedTarget(requestedPath);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return WriteRefusal::None; // absent (or unreachable: the write itself says why)
    return refusalOfExisting(path, st);
}

bool writeAllToDescriptor(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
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
    const std::string path = resolvedTarget(requestedPath);
    const std::string name = nameOf(path);
    if (name.empty())
        return refuse(WriteRefusal::NotRegularFile); // "folder/": a folder
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists) {
        const WriteRefusal why = refusalOfExisting(path, target);
        if (why != WriteRefusal::None)
            return refuse(why);
    }
    // A replaced file keeps its permission bits; a new one gets the umask's.
    mode_t mode = target.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // The folder is held open, so the temporary, the rename and the flush
    // all act in the same folder, whatever happens to the path meanwhile.
    const int dir = ::open(folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return setError(error, std::strerror(errno));
    std::string tempName;
    const int fd = createTemporary(dir, name, tempName);
    if (fd < 0) {
        const int err = errno;
        ::close(dir);
        return setError(error, std::strerror(err));
    }

    // errno of the failed step is taken before close and unlink can change it.
    const auto drop = [&]() {
        ::unlinkat(dir, tempName.c_str(), 0);
        ::close(dir);
    };
    const auto discard = [&](int err) {
        drop();
        return setError(error, std::strerror(err));
    };
    const auto abandon = [&](int err) {
        ::close(fd);
        return discard(err);
    };
    if (!writeAllToDescriptor(fd, bytes))
        return abandon(errno);
    if (::fchmod(fd, mode) != 0)
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0)
        return discard(errno);
    // The target may have changed while the bytes went to disk: look again
    // just before replacing it.
    struct stat now {};
    if (::fstatat(dir, name.c_str(), &now, 0) == 0) {
        const WriteRefusal why = refusalOfExisting(path, now);
        if (why != WriteRefusal::None) {
            drop();
            return refuse(why);
        }
    }
    if (::renameat(dir, tempName.c_str(), dir, name.c_str()) != 0)
        return discard(errno);
    ::close(dir);
    // Make the rename itself durable; the new file is complete either way.
    const int flush = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (flush >= 0) {
        ::fsync(flush);
        ::close(flush);
    }
    return true;
}

} // namespace norvessa

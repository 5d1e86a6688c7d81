#include "atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvessa {

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool setError(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

// A new temporary beside the target; mkstemp makes it 0600.
int createTemporary(const std::string& path, std::string& tempPath)
{
    std::string pattern = path + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        tempPath = pattern;
    return fd;
}

mode_t permissionsFor(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

} // namespace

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
                         std::string* error)
{
    if (requestedPath.empty())
        return setError(error, "no file name");
    const std::string path = resolvedTarget(requestedPath);
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
        return setError(error, std::strerror(EISDIR));

    std::string tempPath;
    const int fd = createTemporary(path, tempPath);
    if (fd < 0)
        return setError(error, std::strerror(errno));

    // errno of the failed step is taken before close and unlink can change it.
    const auto discard = [&](int err) {
        ::unlink(tempPath.c_str());
        return setError(error, std::strerror(err));
    };
    const auto abandon = [&](int err) {
        ::close(fd);
        return discard(err);
    };
    if (!writeAllToDescriptor(fd, bytes))
        return abandon(errno);
    if (::fchmod(fd, permissionsFor(path)) != 0)
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0)
        return discard(errno);
    if (::rename(tempPath.c_str(), path.c_str()) != 0)
        return discard(errno);
    // Make the rename itself durable; the new file is complete either way.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace norvessa

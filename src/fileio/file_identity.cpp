/*
 * Compares the device and inode numbers that stat and fstat report; a failed call on either side
 * makes the answer false.
 */
#include "file_identity.h"

#include <sys/stat.h>

namespace norvessa {

namespace {

bool same(const struct stat& a, const struct stat& b)
{
    // Inode numbers are unique only within one device, so both fields must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool namesSameFile(const std::string& path, const std::string& other)
{
    struct stat a {};
    struct stat b {};
    return ::stat(path.c_str(), &a) == 0 && ::stat(other.c_str(), &b) == 0 && same(a, b);
}

bool namesOpenFile(const std::string& path, int fd)
{
    struct stat a {};
    struct stat b {};
    return ::stat(path.c_str(), &a) == 0 && ::fstat(fd, &b) == 0 && same(a, b);
}

} // namespace norvessa

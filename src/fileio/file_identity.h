#pragma once

// Whether two names, or a name and an open descriptor, are one file: the same
// device and inode, links followed. A file reached through a hard link, a
// symbolic link or another spelling of its path is the same file.

#include <string>

namespace norvessa {

// True when both names exist and are one file.
bool namesSameFile(const std::string& path, const std::string& other);

// True when `path` exists and is the file open on `fd`.
bool namesOpenFile(const std::string& path, int fd);

} // namespace norvessa

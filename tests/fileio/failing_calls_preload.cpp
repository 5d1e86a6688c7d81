// A library for LD_PRELOAD that makes the system calls of a whole process
// (and of the processes it starts) fail as a test asks, for the programs
// that tests run as they are: norvessa-compute and its report writer. Built
// with the tests only; the programs themselves know nothing of it.
//
// Only the calls on the files chosen by NORVESSA_FAULT_FILES are touched:
// "temporary" (the default) the atomic writer's temporaries, whose names hold
// ".norvessa-"; "stdout" descriptor 1. Every other call goes to the system
// unchanged. The environment says what to do:
//
//   NORVESSA_FAULT_CALL   write, fsync, close, rename (rename, renameat) or
//                         openat (creating a temporary)
//   NORVESSA_FAULT_AT     the use of that call that fails, from 1
//   NORVESSA_FAULT_ERROR  the errno it fails with, by name (ENOSPC, EIO, EINTR...)
//   NORVESSA_FAULT_SHORT  each write on a chosen file takes at most this many bytes
//   NORVESSA_FAULT_SWAP   fifo or folder: once a temporary is closed, its
//                         target is replaced by a FIFO or a folder
//
// A failing close closes the descriptor all the same, as the system's does.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* TemporaryMark = ".norvessa-";
constexpr int MaxDescriptors = 4096;

struct Settings {
    std::string call;
    int at = 0;
    int error = 0;
    std::size_t shortWrite = 0;
    std::string swap;
    bool standardOutput = false;
};

int errorNamed(const char* name)
{
    static const struct {
        const char* name;
        int value;
    } Known[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO},       {"EINTR", EINTR},   {"EDQUOT", EDQUOT},
                 {"EACCES", EACCES}, {"EROFS", EROFS},   {"EMFILE", EMFILE}, {"EPERM", EPERM},
                 {"EXDEV", EXDEV},   {"ENOENT", ENOENT}, {"EFBIG", EFBIG}};
    for (const auto& known : Known)
        if (std::strcmp(known.name, name) == 0)
            return known.value;
    return std::atoi(name);
}

const Settings& settings()
{
    static const Settings s = [] {
        Settings read;
        const auto text = [](const char* name) {
            const char* value = std::getenv(name);
            return std::string(value ? value : "");
        };
        read.call = text("NORVESSA_FAULT_CALL");
        read.at = std::atoi(text("NORVESSA_FAULT_AT").c_str());
        read.error = errorNamed(text("NORVESSA_FAULT_ERROR").c_str());
        read.shortWrite = static_cast<std::size_t>(std::atol(text("NORVESSA_FAULT_SHORT").c_str()));
        read.swap = text("NORVESSA_FAULT_SWAP");
        read.standardOutput = text("NORVESSA_FAULT_FILES") == "stdout";
        return read;
    }();
    return s;
}

std::atomic<bool> temporaries[MaxDescriptors];
std::atomic<int> uses{0};

template <typename F> F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool isTemporaryName(const char* path)
{
    return path && std::strstr(path, TemporaryMark) != nullptr;
}

bool chosen(int fd)
{
    if (settings().standardOutput)
        return fd == STDOUT_FILENO;
    return fd >= 0 && fd < MaxDescriptors && temporaries[fd].load();
}

// True when this use of `call` is the one that fails.
bool failsNow(const char* call)
{
    return settings().call == call && ++uses == settings().at;
}

// The target of the temporary open on `fd`: its folder and its name without
// the leading dot and the ".norvessa-XXXXXX" behind it.
std::string targetOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string temp(path, static_cast<std::size_t>(n));
    const std::size_t slash = temp.rfind('/');
    const std::size_t mark = temp.rfind(TemporaryMark);
    if (slash == std::string::npos || mark == std::string::npos || mark < slash + 2)
        return {};
    return temp.substr(0, slash + 1) + temp.substr(slash + 2, mark - slash - 2);
}

void swapTarget(const std::string& target)
{
    if (target.empty() || settings().swap.empty())
        return;
    ::unlink(target.c_str());
    if (settings().swap == "fifo")
        ::mkfifo(target.c_str(), 0644);
    else if (settings().swap == "folder")
        ::mkdir(target.c_str(), 0755);
}

} // namespace

extern "C" {

int openat(int dir, const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    const bool temporary = isTemporaryName(path);
    if (temporary && !settings().standardOutput && failsNow("openat")) {
        errno = settings().error;
        return -1;
    }
    const int fd = real<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode);
    if (fd >= 0 && fd < MaxDescriptors)
        temporaries[fd] = temporary;
    return fd;
}

ssize_t write(int fd, const void* data, size_t size)
{
    if (chosen(fd)) {
        if (failsNow("write")) {
            errno = settings().error;
            return -1;
        }
        if (settings().shortWrite > 0 && size > settings().shortWrite)
            size = settings().shortWrite;
    }
    return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

int fsync(int fd)
{
    if (chosen(fd) && failsNow("fsync")) {
        errno = settings().error;
        return -1;
    }
    return real<int (*)(int)>("fsync")(fd);
}

int close(int fd)
{
    const bool temporary = chosen(fd) && !settings().standardOutput;
    const std::string target = temporary ? targetOf(fd) : std::string();
    const bool fails = chosen(fd) && failsNow("close");
    if (fd >= 0 && fd < MaxDescriptors)
        temporaries[fd] = false;
    const int closed = real<int (*)(int)>("close")(fd);
    if (fails) {
        errno = settings().error;
        return -1;
    }
    if (closed == 0 && temporary)
        swapTarget(target);
    return closed;
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (isTemporaryName(from) && !settings().standardOutput && failsNow("rename")) {
        errno = settings().error;
        return -1;
    }
    return real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int rename(const char* from, const char* to)
{
    if (isTemporaryName(from) && !settings().standardOutput && failsNow("rename")) {
        errno = settings().error;
        return -1;
    }
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

} // extern "C"

#include "report_runner.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace norvessa::cli {
namespace {

constexpr const char* WriterName = "norvessa-report";

std::string folderOfThisProgram()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return {};
    }
    const std::string path(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The installed writer (libexec, relative to bin), else the one beside this
// program (a build tree).
std::string findWriter()
{
    const std::string folder = folderOfThisProgram();
    if (folder.empty()) {
        return {};
    }
    for (const std::string& candidate :
         {folder + "/" + NORVESSA_REPORT_DIR_FROM_BIN + "/" + WriterName,
          folder + "/" + WriterName}) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Sends `bytes` into the pipe `fd` until they are all sent, the reader has
// gone (the writer's status then tells why) or the deadline has passed
// (false): a writer that never reads must not hold this program for good.
bool sendBefore(int fd, std::string_view bytes, Clock::time_point deadline)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    while (!bytes.empty()) {
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return false;
        }
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return true;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A descriptor that becomes readable when the child `pid` ends (Linux 5.3
// and later), or -1 where the system has none.
int exitDescriptorOf(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// Waits for the child `pid` until the deadline: true with its status, false
// when it is still running then. The wait wakes when the child ends, not at
// the next turn of a timer: the writer's whole run is a few tens of
// milliseconds, and a caller waits for every one of them.
bool waitBefore(pid_t pid, int& status, Clock::time_point deadline, std::string& error)
{
    const int exited = exitDescriptorOf(pid);
    bool result = false;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result = true;
            break;
        }
        if (done < 0 && errno != EINTR) {
            error = std::string("lost the report writer: ") + std::strerror(errno);
            result = true;
            break;
        }
        const int left = millisecondsUntil(deadline);
        if (left == 0) {
            break;
        }
        if (exited >= 0) {
            pollfd p{exited, POLLIN, 0};
            ::poll(&p, 1, left); // an interruption just looks again
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (exited >= 0) {
        ::close(exited);
    }
    return result;
}

} // namespace

int runReportWriter(const ReportRequest& request, std::string& error)
{
    const std::string writer = findWriter();
    if (writer.empty()) {
        error = std::string("cannot find the report writer ") + WriterName +
                " (installed in libexec/norvessa beside bin/norvessa-compute)";
        return 2;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("cannot start the report writer: ") + std::strerror(errno);
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // A writer that ends early must not kill this program through SIGPIPE
    // (the write below then fails and the writer's status tells why); the
    // writer itself starts with the default action.
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::string arg0 = writer;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, writer.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    if (spawned != 0) {
        ::close(fds[1]);
        error = "cannot run the report writer " + writer + ": " + std::strerror(spawned);
        return 2;
    }
    const std::chrono::seconds limit = reportWriterTimeLimit(request);
    const Clock::time_point deadline = Clock::now() + limit;
    // A short send (the writer ended early) shows in the writer's status.
    const bool sent = sendBefore(fds[1], encodeReportRequest(request), deadline);
    ::close(fds[1]);

    int status = 0;
    if (!sent || !waitBefore(pid, status, deadline, error)) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        error = "the report writer did not finish within " + std::to_string(limit.count()) +
                " s and was stopped";
        return 2;
    }
    if (!error.empty()) {
        return 2;
    }
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        if (code == 0 || code == 2) {
            return code; // the writer has given its own message
        }
        error = "the report writer failed (exit status " + std::to_string(code) + ")";
        return 2;
    }
    if (WIFSIGNALED(status)) {
        error = std::string("the report writer was stopped by ") + ::strsignal(WTERMSIG(status));
        return 2;
    }
    error = "the report writer ended abnormally";
    return 2;
}

} // namespace norvessa::cli

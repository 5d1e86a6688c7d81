#pragma once

// Real device nodes without any risk to the real ones: runs a piece of the
// test in a child process with a private mount namespace whose /dev is a
// fresh tmpfs holding
//
//   /dev/null (1,3), /dev/full (1,7), /dev/zero (1,5), /dev/urandom (1,9)
//   and /dev/stdout -> /proc/self/fd/1,
//
// so that a writer that wrongly replaced /dev/null or /dev/stdout would
// replace the private copy, which vanishes with the child. Needs root (in CI)
// and a kernel that allows a new mount namespace; otherwise the run says
// why it could not be set up and the test skips.
//
//   const test::PrivateDevRun run = test::runWithPrivateDev([] { ...; return 0; });
//   if (!run.setUp) QSKIP(qPrintable(run.reason));
//   QCOMPARE(run.exitCode, 0); ... run.output ...
//
// The body runs in the forked child (no Qt there: plain C and the code under
// test); its standard output and error are collected into `output`, and
// its return value is the child's exit status.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace norvessa::test {

struct PrivateDevRun {
    bool setUp = false; // the namespace and its /dev were made, and the body ran
    QString reason;     // why not
    int exitCode = -1;
    QByteArray output;
};

namespace privatedev {

// Exit status of a child that could not make its /dev; its output says why.
constexpr int NotSetUp = 77;

inline bool makeDev()
{
    const auto fail = [](const char* step) {
        std::printf("%s: %s\n", step, std::strerror(errno));
        return false;
    };
    if (::unshare(CLONE_NEWNS) != 0)
        return fail("unshare(CLONE_NEWNS)");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return fail("making the mounts private");
    if (::mount("tmpfs", "/dev", "tmpfs", MS_NOSUID, "mode=0755,size=1m") != 0)
        return fail("mounting a tmpfs on /dev");
    const struct {
        const char* path;
        unsigned minor;
    } nodes[] = {{"/dev/null", 3}, {"/dev/zero", 5}, {"/dev/full", 7}, {"/dev/urandom", 9}};
    for (const auto& node : nodes) {
        if (::mknod(node.path, S_IFCHR | 0666, makedev(1, node.minor)) != 0 ||
            ::chmod(node.path, 0666) != 0)
            return fail(node.path);
    }
    if (::symlink("/proc/self/fd/1", "/dev/stdout") != 0)
        return fail("/dev/stdout");
    return true;
}

} // namespace privatedev

inline PrivateDevRun runWithPrivateDev(const std::function<int()>& body, int timeoutMs = 120000)
{
    PrivateDevRun run;
    if (::geteuid() != 0) {
        run.reason = QStringLiteral("device nodes in a private mount namespace need root");
        return run;
    }
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.reason = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return run;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        run.reason = QStringLiteral("cannot fork: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return run;
    }
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        if (!privatedev::makeDev())
            ::_exit(privatedev::NotSetUp);
        const int code = body();
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::close(out[1]);
    char chunk[4096];
    bool timedOut = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        run.output.append(chunk, static_cast<int>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == privatedev::NotSetUp) {
        run.reason = QStringLiteral("cannot make a private /dev: %1")
                         .arg(QString::fromLocal8Bit(run.output).trimmed());
        return run;
    }
    run.setUp = true;
    run.exitCode = timedOut ? -2 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace norvessa::test

// Whole-process benchmark of norvessa-compute, measured from outside:
//
// 1. Speed: `norvessa-compute --summary` on a 201-station survey beside the
//    minimal C++ program that reads the same file with std::from_chars,
//    computes it with the bare radius-of-curvature formulas and prints the
//    same eight lines (bench_cli_minimal); the two outputs are compared
//    first. Both are started alternately RUNS times (default 300); the
//    median wall time of each, from fork to exit, and their ratio are
//    printed. Goal: a ratio of at most 1.5.
// 2. Memory: peak resident size (ru_maxrss) of those runs, and of
//    norvessa-compute under a 1 GiB address-space limit on inputs without
//    end or far too large (/dev/zero, 100 MB of line feeds, a 2 GiB run of
//    zeros generated on the fly through a pipe), with the exit status and
//    the time each took.
//
//   bench_cli [RUNS] [--check]
//
// Exit status 0 when the speed goal is met and every limited run ended with
// an answer (exit 1, 2 or 3), 1 otherwise. --check compares the outputs,
// times a few runs and fails only when the outputs differ (the test suite
// runs it).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Outcome {
    double millis = 0;
    long maxRssKiB = 0;
    int status = 0; // as from wait4
};

// Runs `argv` with standard output on /dev/null; `feed` (if any) writes the
// child's standard input through a pipe; `limitBytes` > 0 sets RLIMIT_AS.
Outcome run(const std::vector<std::string>& argv, const std::string& stdinPath = {},
            const std::function<void(int)>& feed = {}, rlim_t limitBytes = 0)
{
    int fds[2] = {-1, -1};
    if (feed && ::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (limitBytes > 0) {
            const rlimit limit{limitBytes, limitBytes};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        if (feed) {
            ::dup2(fds[0], STDIN_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
        } else if (!stdinPath.empty()) {
            const int in = ::open(stdinPath.c_str(), O_RDONLY);
            ::dup2(in, STDIN_FILENO);
        }
        ::execv(args[0], args.data());
        _exit(127);
    }
    if (feed) {
        ::close(fds[0]);
        feed(fds[1]);
        ::close(fds[1]);
    }
    Outcome o;
    rusage usage{};
    ::wait4(pid, &o.status, 0, &usage);
    o.millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    o.maxRssKiB = usage.ru_maxrss;
    return o;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Writes `prefix`, then `count` bytes `fill` (count 0: until the reader
// stops), ignoring the reader's end.
std::function<void(int)> generator(std::string prefix, char fill, unsigned long long count)
{
    return [prefix, fill, count](int fd) {
        if (::write(fd, prefix.data(), prefix.size()) < 0) {
            return;
        }
        const std::string block(1 << 16, fill);
        unsigned long long left = count;
        while (count == 0 || left > 0) {
            const std::size_t n =
                count == 0 ? block.size()
                           : std::size_t(std::min<unsigned long long>(left, block.size()));
            const ssize_t w = ::write(fd, block.data(), n);
            if (w <= 0) {
                return; // the reader has stopped (EPIPE)
            }
            left -= static_cast<unsigned long long>(w);
        }
    };
}

std::string describe(int status)
{
    if (WIFEXITED(status)) {
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("killed by ") + ::strsignal(WTERMSIG(status));
    }
    return "?";
}

} // namespace

// Standard output of `command` (run by the shell).
std::string outputOf(const std::string& command)
{
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return out;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    ::pclose(pipe);
    return out;
}

int main(int argc, char** argv)
{
    bool check = false;
    int runs = 300;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else {
            runs = std::max(3, std::atoi(argv[i]));
        }
    }
    if (check) {
        runs = 3;
    }
    std::signal(SIGPIPE, SIG_IGN);

    char folder[] = "/tmp/norvessa-bench-cli.XXXXXX";
    if (!::mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string survey = std::string(folder) + "/survey201.txt";
    {
        std::FILE* f = std::fopen(survey.c_str(), "wb");
        for (int i = 0; i < 201; ++i) {
            std::fprintf(f, "%d.5,%.2f,%.2f\r\n", 100 + 10 * i, 0.5 + 0.07 * i, 10 + 1.3 * i);
        }
        std::fclose(f);
    }

    const std::string compute = NORVESSA_COMPUTE_PATH;
    const std::string minimal = NORVESSA_MINIMAL_PATH;
    {
        const std::string a = outputOf("'" + compute + "' --summary '" + survey + "'");
        const std::string b = outputOf("'" + minimal + "' '" + survey + "'");
        if (a.empty() || a != b) {
            std::fprintf(
                stderr,
                "bench_cli: the minimal program does not print the summary:\n%s\nbeside\n%s",
                a.c_str(), b.c_str());
            return 1;
        }
        std::printf("both print the same summary:\n%s\n", a.c_str());
    }
    std::vector<double> tCompute;
    std::vector<double> tMinimal;
    long rssCompute = 0;
    long rssMinimal = 0;
    bool ok = true;
    for (int i = 0; i < runs + 5; ++i) {
        const Outcome c = run({compute, "--summary", survey});
        const Outcome m = run({minimal, survey});
        if (!WIFEXITED(c.status) || WEXITSTATUS(c.status) != 0 || !WIFEXITED(m.status) ||
            WEXITSTATUS(m.status) != 0) {
            std::fprintf(stderr, "bench_cli: a run failed (%s, %s)\n", describe(c.status).c_str(),
                         describe(m.status).c_str());
            return 2;
        }
        if (i < 5) {
            continue; // warm-up: page cache, loader caches
        }
        tCompute.push_back(c.millis);
        tMinimal.push_back(m.millis);
        rssCompute = std::max(rssCompute, c.maxRssKiB);
        rssMinimal = std::max(rssMinimal, m.maxRssKiB);
    }
    const double mc = median(tCompute);
    const double mm = median(tMinimal);
    const double ratio = mc / mm;
    std::printf("norvessa-compute --summary,  201 stations: median %.3f ms, peak RSS %ld KiB\n", mc,
                rssCompute);
    std::printf("minimal reader and formulas, 201 stations: median %.3f ms, peak RSS %ld KiB\n", mm,
                rssMinimal);
    // The runs in five consecutive series: the ratio of each series' medians.
    std::vector<double> ratios;
    const std::size_t per = std::max<std::size_t>(1, tCompute.size() / 5);
    for (std::size_t from = 0; from + per <= tCompute.size(); from += per) {
        const auto chunk = [&](const std::vector<double>& v) {
            return median(
                std::vector<double>(v.begin() + long(from), v.begin() + long(from + per)));
        };
        ratios.push_back(chunk(tCompute) / chunk(tMinimal));
    }
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf(
        "ratio %.2f (goal <= 1.5), %d runs each; over %zu series of %zu: %.2f (%.2f-%.2f)\n", ratio,
        runs, ratios.size(), per, median(ratios), *lo, *hi);
    ok = ok && ratio <= 1.5;
    if (check) {
        std::remove(survey.c_str());
        ::rmdir(folder);
        return 0;
    }

    // Inputs without end or far too large, under a 1 GiB address-space limit.
    const rlim_t oneGiB = rlim_t(1) << 30;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string stdinPath;
        std::function<void(int)> feed;
    };
    const std::vector<Case> cases = {
        {"/dev/zero as FILE", {compute, "/dev/zero"}, {}, {}},
        {"/dev/zero on standard input", {compute}, "/dev/zero", {}},
        {"100 MB of line feeds (pipe)", {compute}, {}, generator("", '\n', 100000000ULL)},
        {"2 GiB run of zeros (pipe)", {compute}, {}, generator("1,0.", '0', 2147483700ULL)},
        {"60 MiB of line feeds (pipe, accepted)", {compute}, {}, generator("", '\n', 62914560ULL)},
        {"60 MiB of lone CR, --well (pipe)",
         {compute, "--well"},
         {},
         generator("", '\r', 62914560ULL)},
        {"station + 60 MiB of blanks (pipe)",
         {compute, "--summary"},
         {},
         generator("300,1.5,345.56", ' ', 62914560ULL)},
    };
    std::printf("\nunder ulimit -v 1048576 (1 GiB):\n");
    for (const Case& c : cases) {
        const Outcome o = run(c.args, c.stdinPath, c.feed, oneGiB);
        const bool answered =
            WIFEXITED(o.status) && WEXITSTATUS(o.status) >= 0 && WEXITSTATUS(o.status) <= 3;
        ok = ok && answered;
        std::printf("  %-40s %-8s %8.1f ms  peak RSS %7ld KiB\n", c.name,
                    describe(o.status).c_str(), o.millis, o.maxRssKiB);
    }

    std::remove(survey.c_str());
    ::rmdir(folder);
    return ok ? 0 : 1;
}

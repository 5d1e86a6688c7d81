// `norvessa-compute --at` with 10,000 depths as a whole process, beside
// bench_at_bare, the least program that reads the same survey with
// std::from_chars, computes the stations and each depth's point by the
// radius-of-curvature formulas and prints the same rows.
//
// Surveys of 1,000, 10,000 and 100,000 stations 10 m apart, typed with two
// decimals, that build and turn on every segment; the same 10,000 depths
// spread over each survey, one in ten a station's own depth, the others
// between two stations. For each size the two outputs are compared first
// (the run stops when they differ); then both are started turn about, RUNS
// times each in a series, from fork to exit; a series gives the ratio of
// the medians, and the ratio is printed as the median and range over SERIES
// series. Goal: at most 1.2. The growth from 1,000 to 100,000 stations is
// printed as the exponent k of n^k (1 is linear in the survey; the depths
// stay 10,000, so a part of the work does not grow with it).
//
//   bench_at_depths [--series S] [--runs R] [--check]
//
// --check compares the outputs at every size and runs one pair, prints no
// goal and fails only when the outputs differ or a run fails (the test suite
// runs it).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Depths = 10'000;
constexpr int DepthsPerArgument = 1'000; // one --at of 10,000 would near the kernel's 128 KiB

struct Outcome {
    double millis = -1; // negative: the run did not exit with 0
    long maxRssKiB = 0;
};

// Runs `argv` with standard output on /dev/null, or into `output` (then read
// back through a pipe).
Outcome run(const std::vector<std::string>& argv, std::string* output = nullptr)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int fds[2] = {-1, -1};
    if (output && ::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(output ? fds[1] : null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (output) {
            ::close(fds[0]);
            ::close(fds[1]);
        }
        ::execv(args[0], args.data());
        _exit(127);
    }
    if (output) {
        ::close(fds[1]);
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            output->append(buffer, static_cast<std::size_t>(n));
        ::close(fds[0]);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Outcome o;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        o.millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    o.maxRssKiB = usage.ru_maxrss;
    return o;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Station i at 100 + 10 i m; the inclination builds a quarter degree a
// station from 5 to 14.75 and starts again, the azimuth turns half a degree
// a station from 120 to 149.5 and starts again: every segment builds and
// turns, none crosses north.
bool writeSurvey(const std::string& path, int stations)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    for (int i = 0; i < stations; ++i)
        std::fprintf(f, "%.2f,%.2f,%.2f\r\n", 100.0 + 10 * i, 5 + (i % 40) * 0.25,
                     120 + (i % 60) * 0.5);
    return std::fclose(f) == 0;
}

// The depths' arguments: "--at", "MD,MD,..." in turn. Depth j lies in the
// segment that ends at station k (1 to stations - 1, spread evenly); one in
// ten is station k's own depth, the others 0.37 to 8.93 m into the segment.
std::vector<std::string> depthArguments(int stations)
{
    std::vector<std::string> out;
    std::string list;
    for (int j = 0; j < Depths; ++j) {
        const long k = 1 + static_cast<long>(j) * (stations - 1) / Depths;
        const double stationMd = 100.0 + 10.0 * static_cast<double>(k);
        const double md = j % 10 == 0 ? stationMd : stationMd - 10 + 0.37 + (j % 9) * 1.07;
        char text[32];
        std::snprintf(text, sizeof text, "%s%.2f", list.empty() ? "" : ",", md);
        list += text;
        if ((j + 1) % DepthsPerArgument == 0 || j + 1 == Depths) {
            out.push_back("--at");
            out.push_back(list);
            list.clear();
        }
    }
    return out;
}

struct Size {
    int stations = 0;
    double program = 0, reference = 0, ratio = 0, low = 0, high = 0;
    long programRss = 0, referenceRss = 0;
};

} // namespace

int main(int argc, char** argv)
{
    bool check = false;
    int series = 5;
    int runs = 11;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--series") == 0 && i + 1 < argc)
            series = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    if (check)
        series = 1, runs = 1;

    char folder[] = "/tmp/norvessa-bench-at.XXXXXX";
    if (!::mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string compute = NORVESSA_COMPUTE_PATH;
    const std::string bare = NORVESSA_BARE_AT_PATH;
    int status = 0;
    std::vector<Size> sizes;
    for (const int stations : {1'000, 10'000, 100'000}) {
        const std::string survey = std::string(folder) + "/survey" + std::to_string(stations);
        if (!writeSurvey(survey, stations)) {
            std::fprintf(stderr, "bench_at_depths: cannot write %s\n", survey.c_str());
            return 2;
        }
        std::vector<std::string> programArgs{compute};
        std::vector<std::string> referenceArgs{bare};
        for (const std::string& a : depthArguments(stations)) {
            programArgs.push_back(a);
            referenceArgs.push_back(a);
        }
        programArgs.push_back(survey);
        referenceArgs.push_back(survey);

        std::string a, b;
        if (run(programArgs, &a).millis < 0 || run(referenceArgs, &b).millis < 0 || a != b ||
            a.empty()) {
            std::size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;
            const std::size_t line = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at);
            std::fprintf(stderr,
                         "bench_at_depths: %d stations: the reference does not print the "
                         "program's rows; from byte %zu:\n%s\nbeside\n%s\n",
                         stations, line, a.substr(line, 200).c_str(), b.substr(line, 200).c_str());
            status = 1;
            std::remove(survey.c_str());
            continue;
        }
        std::printf("%d stations: both print the same %d rows\n", stations, Depths);

        Size s;
        s.stations = stations;
        std::vector<double> all[2], ratios;
        for (int n = 0; n < series; ++n) {
            std::vector<double> t[2];
            for (int r = 0; r < runs; ++r) {
                const Outcome p = run(programArgs);
                const Outcome q = run(referenceArgs);
                if (p.millis < 0 || q.millis < 0) {
                    std::fprintf(stderr, "bench_at_depths: a run failed\n");
                    return 2;
                }
                t[0].push_back(p.millis);
                t[1].push_back(q.millis);
                s.programRss = std::max(s.programRss, p.maxRssKiB);
                s.referenceRss = std::max(s.referenceRss, q.maxRssKiB);
            }
            ratios.push_back(median(t[0]) / median(t[1]));
            for (int w = 0; w < 2; ++w)
                all[w].insert(all[w].end(), t[w].begin(), t[w].end());
        }
        s.program = median(all[0]);
        s.reference = median(all[1]);
        s.ratio = median(ratios);
        s.low = *std::min_element(ratios.begin(), ratios.end());
        s.high = *std::max_element(ratios.begin(), ratios.end());
        sizes.push_back(s);
        std::remove(survey.c_str());
    }
    ::rmdir(folder);

    std::printf("\n--at with %d depths, whole processes, %d series of %d runs each\n", Depths,
                series, runs);
    std::printf("%9s %12s %12s %18s %14s %14s\n", "stations", "program ms", "bare ms",
                "ratio (range)", "program KiB", "bare KiB");
    for (const Size& s : sizes)
        std::printf("%9d %12.2f %12.2f %6.2f (%.2f-%.2f) %14ld %14ld\n", s.stations, s.program,
                    s.reference, s.ratio, s.low, s.high, s.programRss, s.referenceRss);
    if (sizes.size() == 3) {
        const Size& first = sizes.front();
        const Size& last = sizes.back();
        std::printf("growth 1,000 -> 100,000 stations: program x%.1f (n^%.2f), bare x%.1f "
                    "(n^%.2f)\n",
                    last.program / first.program,
                    std::log(last.program / first.program) / std::log(100.0),
                    last.reference / first.reference,
                    std::log(last.reference / first.reference) / std::log(100.0));
    }
    if (!check) {
        bool met = status == 0;
        for (const Size& s : sizes)
            met = met && s.ratio <= 1.2;
        std::printf("goal (each ratio at most 1.2): %s\n", met ? "met" : "not met");
    }
    return status;
}

// `norvessa-compute --report table --pdf OUT` on a 201-station survey (six
// pages) as a whole process, beside bench_plain_table_pdf, the least program
// that draws the same six pages with plain QPainter calls on a QPdfWriter.
//
// First the two PDFs are compared: the words pdftotext -bbox finds, with
// their boxes (within 0.01 pt), and every page rendered by pdftoppm at
// 72 dpi in grey, pixel by pixel. The run stops when they differ. Then both
// are started turn about, RUNS times each in a series, from fork to exit;
// a series gives the ratio of the medians, and the ratio is printed as the
// median and range over SERIES series. Goal: at most 1.2.
//
// Both write into a tmpfs folder (/dev/shm when there is one): the program
// replaces its file atomically and flushes it to the disk, the plain writer
// does not, and on a busy disk the flush alone would be the figure.
//
//   bench_report_pdf [--series S] [--runs R] [--stations N[,N...]] [--check]
//
// --stations measures each survey size in turn (default 201; for instance
// 1000,10000,100000 shows how the cost grows: the exponent k of n^k between
// the first and the last size is printed, 1 being linear). Above 1,000
// stations fewer runs make a series.
//
// --check compares the PDFs and runs one short series, prints no goal and
// fails only when the PDFs differ or a run fails (the test suite runs it);
// exit status 77 when poppler's tools are missing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Runs `argv` with its output on /dev/null; returns the wall time, ms, or
// a negative value when it did not exit with 0.
double run(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

struct Word {
    double box[4];
    std::string text;
};

std::vector<Word> words(const std::string& pdf, const std::string& html)
{
    std::vector<Word> out;
    if (std::system(("pdftotext -bbox '" + pdf + "' '" + html + "'").c_str()) != 0)
        return out;
    const std::string text = readAll(html);
    static const std::regex word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it) {
        Word w;
        for (int n = 0; n < 4; ++n)
            w.box[n] = std::atof((*it)[n + 1].str().c_str());
        w.text = (*it)[5].str();
        out.push_back(w);
    }
    return out;
}

// The grey pages `first` to `last` that pdftoppm renders, as the bytes of
// their PGM files.
std::vector<std::string> pages(const std::string& pdf, const std::string& stem, int first, int last)
{
    std::vector<std::string> out;
    const std::string range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
    if (std::system(("pdftoppm -r 72 -gray" + range + " '" + pdf + "' '" + stem + "'").c_str()) !=
        0)
        return out;
    // pdftoppm pads the page numbers to the width of the last page's.
    for (int n = first; n <= last; ++n) {
        for (const int width : {1, 2, 3, 4, 5, 6}) {
            char number[16];
            std::snprintf(number, sizeof number, "%0*d", width, n);
            const std::string page = stem + "-" + number + ".pgm";
            struct stat st {};
            if (::stat(page.c_str(), &st) == 0) {
                out.push_back(readAll(page));
                std::remove(page.c_str());
                break;
            }
        }
    }
    return out;
}

int pageCount(const std::string& pdf, const std::string& folder)
{
    const std::string info = folder + "/info.txt";
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()) != 0)
        return 0;
    static const std::regex pagesLine(R"re(Pages:\s+(\d+))re");
    std::smatch m;
    const std::string text = readAll(info);
    std::remove(info.c_str());
    return std::regex_search(text, m, pagesLine) ? std::atoi(m[1].str().c_str()) : 0;
}

// The words of every page, and the pixels of every page up to 250 pages; of
// a longer report the first and the last 100 (rendering thousands of pages
// twice would take longer than the benchmark).
bool samePdfs(const std::string& program, const std::string& plain, const std::string& folder,
              int expectedPages)
{
    const std::vector<Word> a = words(program, folder + "/program.html");
    const std::vector<Word> b = words(plain, folder + "/plain.html");
    std::printf("words: program %zu, plain %zu\n", a.size(), b.size());
    bool same = !a.empty() && a.size() == b.size();
    for (std::size_t i = 0; same && i < a.size(); ++i) {
        same = a[i].text == b[i].text;
        for (int n = 0; n < 4; ++n)
            same = same && std::abs(a[i].box[n] - b[i].box[n]) <= 0.01;
        if (!same)
            std::printf("word %zu differs: \"%s\" at %.3f,%.3f beside \"%s\" at %.3f,%.3f\n", i,
                        a[i].text.c_str(), a[i].box[0], a[i].box[1], b[i].text.c_str(), b[i].box[0],
                        b[i].box[1]);
    }
    const int count = pageCount(program, folder);
    std::printf("pages: program %d, plain %d (expected %d)\n", count, pageCount(plain, folder),
                expectedPages);
    same = same && count == expectedPages && pageCount(plain, folder) == count;
    std::vector<std::pair<int, int>> ranges;
    if (count <= 250)
        ranges.push_back({1, count});
    else
        ranges = {{1, 100}, {count - 99, count}};
    long differing = 0, compared = 0;
    for (const auto& [from, to] : ranges) {
        for (int start = from; same && start <= to; start += 50) {
            const int end = std::min(to, start + 49);
            const std::vector<std::string> pa = pages(program, folder + "/program", start, end);
            const std::vector<std::string> pb = pages(plain, folder + "/plain", start, end);
            same = pa.size() == static_cast<std::size_t>(end - start + 1) && pa.size() == pb.size();
            for (std::size_t n = 0; same && n < pa.size(); ++n) {
                long differ = 0;
                if (pa[n].size() != pb[n].size())
                    differ = -1;
                else
                    for (std::size_t i = 0; i < pa[n].size(); ++i)
                        differ += pa[n][i] != pb[n][i];
                if (differ != 0)
                    std::printf("page %zu at 72 dpi: %ld pixels differ\n", start + n, differ);
                differing += differ != 0;
                ++compared;
                same = differ == 0;
            }
        }
    }
    std::printf("pages compared at 72 dpi: %ld, differing: %ld\n", compared, differing);
    return same;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

// One survey size: the PDFs compared, then the series. Returns the exit
// status; `program` and `plain` get the medians, ms.
int measureSize(int stations, int seriesCount, int runs, bool check, const std::string& folder,
                double* programMs, double* plainMs)
{
    const std::string survey = folder + "/survey.txt";
    {
        std::FILE* f = std::fopen(survey.c_str(), "wb");
        for (int k = 0; k < stations; ++k)
            std::fprintf(f, "%d,%f,%d\r\n", 100 + 30 * k, k < 120 ? 0.7 * k : 84.0, (k * 13) % 360);
        std::fclose(f);
    }
    const std::string compute = NORVESSA_COMPUTE_PATH;
    const std::string plainWriter = NORVESSA_PLAIN_PDF_PATH;
    const std::string programPdf = folder + "/program.pdf";
    const std::string plainPdf = folder + "/plain.pdf";
    const std::vector<std::string> programRun = {compute, "--report", "table",
                                                 "--pdf", programPdf, survey};
    const std::vector<std::string> plainRun = {plainWriter, survey, plainPdf};

    std::printf("\n%d stations\n", stations);
    int status = 0;
    // Forty stations a page.
    if (run(programRun) < 0 || run(plainRun) < 0) {
        std::fprintf(stderr, "bench_report_pdf: a run failed\n");
        status = 2;
    } else if (!samePdfs(programPdf, plainPdf, folder, (stations + 39) / 40)) {
        std::fprintf(stderr,
                     "bench_report_pdf: the reference does not write the program's pages\n");
        status = 1;
    }
    std::vector<double> ratios, program, plain;
    for (int s = 0; status == 0 && s < seriesCount; ++s) {
        std::vector<double> a, b;
        for (int r = 0; r < runs && status == 0; ++r) {
            const bool programFirst = r % 2 == 0;
            const double first = run(programFirst ? programRun : plainRun);
            const double second = run(programFirst ? plainRun : programRun);
            if (first < 0 || second < 0)
                status = 2;
            a.push_back(programFirst ? first : second);
            b.push_back(programFirst ? second : first);
        }
        program.push_back(median(a));
        plain.push_back(median(b));
        ratios.push_back(program.back() / plain.back());
    }
    if (status == 0) {
        const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf(
            "%d series of %d runs, median per series; ratio: median (range) over the series\n",
            seriesCount, runs);
        std::printf("norvessa-compute --report table --pdf %10.2f ms\n", median(program));
        std::printf("plain QPainter on QPdfWriter          %10.2f ms\n", median(plain));
        std::printf("ratio %.2f (%.2f-%.2f)   %s\n", median(ratios), *lo, *hi,
                    check ? "" : "goal <= 1.2");
        *programMs = median(program);
        *plainMs = median(plain);
    }
    for (const char* name :
         {"/survey.txt", "/program.pdf", "/plain.pdf", "/program.html", "/plain.html"})
        std::remove((folder + name).c_str());
    return status;
}

int main(int argc, char** argv)
{
    int seriesCount = 7;
    int runs = 15;
    bool check = false;
    std::vector<int> sizes = {201};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--series") == 0 && i + 1 < argc)
            seriesCount = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--stations") == 0 && i + 1 < argc) {
            sizes.clear();
            std::string list = argv[++i];
            for (std::size_t from = 0; from <= list.size();) {
                const std::size_t comma = std::min(list.find(',', from), list.size());
                sizes.push_back(std::atoi(list.substr(from, comma - from).c_str()));
                from = comma + 1;
            }
        }
    }
    if (check) {
        seriesCount = 1;
        runs = 2;
    }

    // The comparison needs poppler's tools.
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0 ||
        std::system("pdftoppm -v > /dev/null 2>&1") != 0 ||
        std::system("pdfinfo -v > /dev/null 2>&1") != 0) {
        std::fprintf(stderr, "bench_report_pdf: skipped: pdftotext, pdftoppm and pdfinfo "
                             "(poppler-utils) are needed to compare the PDFs\n");
        return 77;
    }

    std::string base = "/dev/shm";
    struct stat st {};
    if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        base = "/tmp";
    std::string folder = base + "/norvessa-bench-pdf.XXXXXX";
    if (!::mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    int status = 0;
    std::vector<std::pair<int, double>> programTimes, plainTimes;
    for (const int stations : sizes) {
        if (stations < 1)
            continue;
        // Long reports take seconds a run: fewer runs, the same series.
        const int sizeRuns = stations > 10'000  ? std::min(runs, 3)
                             : stations > 1'000 ? std::min(runs, 5)
                                                : runs;
        double programMs = 0, plainMs = 0;
        status = measureSize(stations, seriesCount, sizeRuns, check, folder, &programMs, &plainMs);
        if (status != 0)
            break;
        programTimes.push_back({stations, programMs});
        plainTimes.push_back({stations, plainMs});
    }
    if (status == 0 && programTimes.size() > 1) {
        const auto& [n0, p0] = programTimes.front();
        const auto& [n1, p1] = programTimes.back();
        const double q0 = plainTimes.front().second, q1 = plainTimes.back().second;
        const double span = std::log(static_cast<double>(n1) / n0);
        std::printf("\ngrowth %d -> %d stations: program x%.1f (n^%.2f), plain x%.1f (n^%.2f)\n",
                    n0, n1, p1 / p0, std::log(p1 / p0) / span, q1 / q0, std::log(q1 / q0) / span);
    }
    ::rmdir(folder.c_str());
    return status;
}

// The reference of bench_cli: the least a program can do with a survey file,
// read it and parse every number with std::from_chars, then print one number
// (the largest depth).
#include <charconv>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        return 2;
    }
    std::string text;
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
    }
    std::fclose(f);
    double largest = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        double v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ptr == p) {
            ++p; // a separator
            continue;
        }
        if (v > largest) {
            largest = v;
        }
        p = r.ptr;
    }
    std::printf("%.2f\n", largest);
    return 0;
}

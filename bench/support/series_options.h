#pragma once

// The options every interleaved benchmark takes: --series S and --repeats R
// (5 and 9 by default), and --check, which runs one series of one repeat,
// enough to compare the program's result with its reference's.

#include <algorithm>
#include <cstdlib>
#include <cstring>

struct SeriesOptions {
    int series = 5;
    int repeats = 9;
    bool check = false;
};

inline SeriesOptions readSeriesOptions(int argc, char** argv)
{
    SeriesOptions o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            o.check = true;
        else if (std::strcmp(argv[i], "--series") == 0 && i + 1 < argc)
            o.series = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc)
            o.repeats = std::max(1, std::atoi(argv[++i]));
    }
    if (o.check) {
        o.series = 1;
        o.repeats = 1;
    }
    return o;
}

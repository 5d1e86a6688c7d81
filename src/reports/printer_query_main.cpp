// norvessa-printer-query: the default printer's name and A4 media, asked of
// CUPS in a process of its own. The desktop program lays out its previews by
// them; asking here keeps libcups, and the twenty libraries it brings, out of
// the program until it prints.
//
// Output on success (exit status 0), three lines:
//     printer
//     NAME
//     MEDIA WIDTH LENGTH LEFT RIGHT TOP BOTTOM
// MEDIA is 1 when the printer gave its A4 media (hundredths of a millimetre),
// 0 when it did not (the figures are then A4 without margins). Exit status 3:
// no default printer or no server; the reason is on standard error.
#include <cstdio>
#include <string>

#include "cups_printer.h"

int main()
{
    norvessa::CupsPrinter printer;
    std::string reason;
    if (!printer.openDefault(&reason, false)) {
        std::fprintf(stderr, "norvessa-printer-query: %s\n", reason.c_str());
        return 3;
    }
    norvessa::CupsMedia media;
    const bool given = printer.a4Media(&media);
    std::printf("printer\n%s\n%d %d %d %d %d %d %d\n", printer.name().c_str(), given ? 1 : 0,
                media.width, media.length, media.left, media.right, media.top, media.bottom);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

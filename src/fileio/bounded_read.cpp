#include "bounded_read.h"

#include <algorithm>
#include <cerrno>

namespace norvessa::bounded_read {

FileReadResult failed(ReadFailure failure, int errorNumber)
{
    FileReadResult r;
    r.failure = failure;
    r.errorNumber = errorNumber;
    return r;
}

FileReadResult readUpTo(std::size_t maxBytes, std::size_t knownSize, const ReadSome& readSome)
{
    if (knownSize > maxBytes)
        return failed(ReadFailure::TooLarge);
    FileReadResult r;
    r.bytes.reserve(knownSize);
    char chunk[65536];
    for (;;) {
        // One byte more than the bound allows tells a file that is too large;
        // `left` + 1 is formed only when it is small, so maxBytes may be SIZE_MAX.
        const std::size_t left = maxBytes - r.bytes.size();
        const std::size_t room = left < sizeof chunk ? left + 1 : sizeof chunk;
        const long long n = readSome(chunk, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(ReadFailure::ReadError, errno);
        }
        if (n == 0)
            return r;
        const auto got = static_cast<std::size_t>(n);
        if (got > maxBytes - r.bytes.size())
            return failed(ReadFailure::TooLarge);
        // Grow by doubling as usual, but never past the bound: the last step
        // would otherwise take up to twice maxBytes. (std::string::reserve
        // doubles a string's capacity anyway; a fresh string takes the size
        // asked for.)
        if (r.bytes.size() + got > r.bytes.capacity()) {
            const std::size_t doubled = std::max(2 * r.bytes.capacity(), r.bytes.size() + got);
            std::string grown;
            grown.reserve(std::min(doubled, maxBytes));
            grown.append(r.bytes);
            r.bytes.swap(grown);
        }
        r.bytes.append(chunk, got);
    }
}

} // namespace norvessa::bounded_read

#pragma once

// The system-independent half of a bounded read: the bytes gathered chunk by
// chunk from a read(2)-like call, never more than the bound, the storage
// growing with what arrives. The twins of file_reading supply the call.

#include "file_reading.h"

#include <cstddef>
#include <functional>

namespace norvessa::bounded_read {

FileReadResult failed(ReadFailure failure, int errorNumber = 0);

// Reads up to `room` bytes into `buffer`: the count read, 0 at the end, or a
// negative count with errno set.
using ReadSome = std::function<long long(char* buffer, std::size_t room)>;

// Reads to the end, at most `maxBytes`; one byte more gives TooLarge.
// `knownSize` is the size a regular file reports (0 when unknown): one past
// the bound is refused unread, and the storage for it is taken at once.
FileReadResult readUpTo(std::size_t maxBytes, std::size_t knownSize, const ReadSome& readSome);

} // namespace norvessa::bounded_read

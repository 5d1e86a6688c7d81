#pragma once

// Reading a whole input file with a bound on its size, so that an endless or
// huge input (/dev/zero, a FIFO nobody writes to, a multi-gigabyte file) gets
// an answer instead of exhausting memory or blocking for good.

#include <cstddef>
#include <string>

namespace norvessa {

enum class ReadFailure {
    None,
    CannotOpen,     // open(2) failed: errorNumber says why
    NotRegularFile, // readRegularFile only: a folder, FIFO, device or socket
    TooLarge,       // more than maxBytes
    ReadError,      // read(2) failed: errorNumber says why
};

struct FileReadResult {
    std::string bytes;
    ReadFailure failure = ReadFailure::None;
    int errorNumber = 0;
    bool ok() const { return failure == ReadFailure::None; }
};

// Reads a regular file of at most `maxBytes`. Anything else is refused
// without waiting: the file is opened non-blocking, so a FIFO never stalls.
FileReadResult readRegularFile(const std::string& path, std::size_t maxBytes);

// Reads an open descriptor (standard input, or any file) to its end, at most
// `maxBytes`; one byte more gives TooLarge without reading further. The
// storage grows with what arrives, not with maxBytes.
FileReadResult readBounded(int fd, std::size_t maxBytes);

// Reads any file by name with readBounded (FIFOs and devices included; a FIFO
// waits for its writer, as any reader of it does).
FileReadResult readFileBounded(const std::string& path, std::size_t maxBytes);

} // namespace norvessa

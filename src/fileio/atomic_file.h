#pragma once

// Writing a whole file so that a reader sees either the old file or the
// complete new one, never a part: the bytes go to a temporary file in the
// target's folder, every write, the flush to disk and the close are checked,
// and only then is the temporary renamed over the target. Any failure removes
// the temporary and leaves the target byte for byte as it was.
//
// This exists because QSaveFile in Qt 6.4 renames the temporary over the
// target even after a buffered write failed (a full disk), replacing a good
// file with a truncated one.

#include <string>
#include <string_view>

namespace norvessa {

// Writes `bytes` to `path` atomically. A new file gets mode 0666 less the
// umask; a replaced file keeps its permission bits. On failure returns false
// and a reason in `error` (the system's words, e.g. "No space left on device").
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

// Writes all of `bytes` to the open descriptor `fd`, going on after short
// writes and signals. False (with errno set) at the first failed write.
bool writeAllToDescriptor(int fd, std::string_view bytes);

} // namespace norvessa

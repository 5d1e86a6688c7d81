#pragma once

// Writing a whole file so that a reader sees either the old file or the
// complete new one, never a part: the bytes go to a temporary file in the
// target's folder, every write, the flush to disk and the close are checked,
// and only then is the temporary renamed over the target. Any failure removes
// the temporary and leaves the target byte for byte as it was.
//
// Only a regular file is ever replaced: a target that exists (after following
// links) and is a folder, FIFO, device or socket is refused before anything is
// written, and so is an existing file this user may not write. Renaming over
// them would turn /dev/null into a file, or replace a file the user has made
// read-only.
//
// The temporary is named ".<name>.norvessa-XXXXXX" (hidden, and telling whose
// it is should the process be killed in the middle of a save); <name> is
// shortened on a character boundary so that the whole name keeps within 255
// bytes, the longest name a folder can hold.
//
// This exists because QSaveFile in Qt 6.4 renames the temporary over the
// target even after a buffered write failed (a full disk), replacing a good
// file with a truncated one.

#include <cstddef>
#include <string>
#include <string_view>

namespace norvessa {

// Why a target is refused before anything is written.
enum class WriteRefusal {
    None,
    NotRegularFile, // a folder, FIFO, device or socket, after following links
    ReadOnly,       // an existing file this user may not write, or one without any write bit
};

// The refusal writeFileAtomically would give `path` now.
WriteRefusal writeRefusalOf(const std::string& path);

// A refusal in the words of the program's windows: "不是普通文件", "文件是只读的".
const char* refusalReason(WriteRefusal refusal);

// A refusal in English, for the command-line tool: "not a regular file",
// "the file is read-only".
const char* refusalReasonInEnglish(WriteRefusal refusal);

// Writes `bytes` to `path` atomically. A new file gets mode 0666 less the
// umask; a replaced file keeps its permission bits. On failure returns false
// and a reason in `error`: the refusal's words (refusalReason) when the
// target was refused, otherwise the system's words (e.g. "No space left on
// device"); `refusal`, when given, says which refusal it was (None for any
// other failure).
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         WriteRefusal* refusal = nullptr);

// Longest file name, in bytes, that a folder holds; the temporary keeps within it.
constexpr std::size_t MaxFileNameBytes = 255;

// The name of the temporary for a target named `name` (without its folder),
// with `suffix` in place of the six random characters: ".<name>.norvessa-" +
// suffix, <name> cut before a UTF-8 character when the whole would be longer
// than MaxFileNameBytes.
std::string temporaryNameFor(std::string_view name, std::string_view suffix);

// Writes all of `bytes` to the open descriptor `fd`, going on after short
// writes and signals. False (with errno set) at the first failed write.
bool writeAllToDescriptor(int fd, std::string_view bytes);

} // namespace norvessa

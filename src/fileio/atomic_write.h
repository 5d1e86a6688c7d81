#pragma once

// The sequence of an atomic write (atomic_file.h), written once over a small
// table of the system's calls: the refusals, the temporary, the writes, the
// flush and the close, the second look at the target, the rename and the
// clean-up after any failure. The twins of atomic_file supply the table (POSIX
// descriptors and a folder held open; Win32 handles and UTF-16 paths).
//
// The table is also where tests make a call fail: they copy the system's
// table, wrap an entry and hand the copy to writeFile (or put it in place of
// the system's with ReplacedCalls, for the program's own saves).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "atomic_file.h"

namespace norvessa::atomic_write {

// An open file or folder as the system knows it: a descriptor on POSIX, a
// HANDLE on Windows.
using Handle = std::intptr_t;

// What a call gives back: 0 when it worked, else the system's number for what
// went wrong (errno on POSIX, GetLastError() on Windows).
using Error = int;

// The file a path names, links followed.
struct Target {
    std::string path;       // the requested path, or the file its link names
    std::string folder;     // the folder holding it
    std::string name;       // its name in that folder; empty for "folder/"
    Handle heldFolder = -1; // the folder held open while writing (POSIX), set by openFolder
};

// The target at `path` (links already followed), split by the system's rules.
Target targetAt(std::string path, std::string (*folderOf)(const std::string&),
                std::string (*nameOf)(const std::string&));

// What stands at a target now.
struct Found {
    WriteRefusal refusal = WriteRefusal::None;
    bool exists = false;
    unsigned permissions = 0; // of an existing file: the bits the new file keeps (POSIX)
    Error error = 0;          // the path cannot be given to the system at all
};

struct SystemCalls {
    // The target of `requested`: a link followed to the file it names (a
    // dangling link stays itself), split into folder and name.
    std::function<Target(const std::string& requested)> locate;
    // What stands at the target: absent, a regular file to replace, or a
    // refusal. `again` is the look just before the rename, through the folder
    // held open.
    std::function<Found(const Target& target, bool again)> look;
    // Opens the target's folder for the temporary and the rename (sets heldFolder).
    std::function<Error(Target& target)> openFolder;
    // Creates the temporary `name` beside the target, exclusively; nameTaken
    // when that name exists.
    std::function<Error(const Target& target, const std::string& name, Handle& file)> create;
    // Writes up to `size` bytes; `written` says how many went.
    std::function<Error(Handle file, const char* data, std::size_t size, std::size_t& written)>
        write;
    // Gives the new file the permissions of the one it replaces (or the umask's).
    std::function<Error(Handle file, const Found& target)> keepPermissions;
    // Flushes the file's bytes to the disk (fsync, FlushFileBuffers).
    std::function<Error(Handle file)> flush;
    std::function<Error(Handle file)> close;
    // Renames the temporary `name` over the target.
    std::function<Error(const Target& target, const std::string& name)> rename;
    // Removes the temporary `name`; the result is not needed.
    std::function<void(const Target& target, const std::string& name)> remove;
    // Lets go of the folder held open; `renamed` after a rename, which is
    // then made durable where the system needs it (the folder's fsync).
    std::function<void(const Target& target, bool renamed)> closeFolder;
    // The words for an error ("No space left on device").
    std::function<std::string(Error error)> describe;
    // A write that stopped for a signal and is simply tried again (EINTR); 0
    // where the system has none.
    Error interrupted = 0;
    // What create gives for a name that exists (EEXIST, ERROR_FILE_EXISTS).
    Error nameTaken = 0;
};

// The system's own calls.
const SystemCalls& systemCalls();

// The table writeFileAtomically, writeRefusalOf and writeAllToDescriptor go
// through: systemCalls(), or the one a ReplacedCalls has put in its place.
const SystemCalls& callsInUse();

// Puts `calls` in place of the system's table while it lives (on one
// thread, in a test of the program's saves); `calls` must outlive it.
class ReplacedCalls {
public:
    explicit ReplacedCalls(const SystemCalls& calls);
    ~ReplacedCalls();
    ReplacedCalls(const ReplacedCalls&) = delete;
    ReplacedCalls& operator=(const ReplacedCalls&) = delete;

private:
    const SystemCalls* m_previous;
};

// writeFileAtomically over `calls`.
bool writeFile(const SystemCalls& calls, const std::string& path, std::string_view bytes,
               std::string* error, WriteRefusal* refusal = nullptr);

// writeRefusalOf over `calls`.
WriteRefusal refusalOf(const SystemCalls& calls, const std::string& path);

// Writes all of `bytes` through `writeSome`, going on after short writes and
// after `interrupted`; the first other error, or 0.
using WriteSome = std::function<Error(const char* data, std::size_t size, std::size_t& written)>;
Error writeAll(const WriteSome& writeSome, Error interrupted, std::string_view bytes);

} // namespace norvessa::atomic_write

// The atomic writer's handling of names, on a real folder: the bytes give a
// file name (anything but "/" and NUL, up to 300 bytes) and the bytes to save.
//
// - temporaryNameFor keeps within 255 bytes, is ".<start of name>.norvessa-"
//   and the suffix, keeps a name of up to 238 bytes whole and cuts a longer
//   one at most three bytes short of that, in a UTF-8 name only before a
//   character;
// - writeFileAtomically into a folder that holds two other files (one a
//   FIFO) either writes exactly the named file with exactly those bytes, or
//   fails and leaves the folder as it was; the other files are never
//   touched and no temporary is ever left behind. A name of up to 255 bytes
//   other than "." and ".." always saves, also over an earlier file.
//
// Any breach aborts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fileio/atomic_file.h"
#include "fileio/file_reading.h"
#include "fileio/text_decoding.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

const std::string Sentinel = "sentinel.txt";
const std::string SentinelBytes = "a file no save may touch\n";
const std::string Fifo = "fifo";

// A fresh folder of this process, in memory where the system has one.
const std::string& folder()
{
    static const std::string path = [] {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string pattern = std::string(base) + "/norvessa-fuzz-save-XXXXXX";
            if (::mkdtemp(pattern.data())) {
                return pattern;
            }
        }
        std::abort();
    }();
    return path;
}

std::set<std::string> entries()
{
    std::set<std::string> names;
    DIR* d = ::opendir(folder().c_str());
    check(d != nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
            names.insert(name);
        }
    }
    ::closedir(d);
    return names;
}

void prepare()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    check(norvessa::writeFileAtomically(folder() + "/" + Sentinel, SentinelBytes, nullptr));
    check(::mkfifo((folder() + "/" + Fifo).c_str(), 0644) == 0);
    std::atexit([] {
        ::unlink((folder() + "/" + Sentinel).c_str());
        ::unlink((folder() + "/" + Fifo).c_str());
        ::rmdir(folder().c_str());
    });
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void checkTemporaryName(const std::string& name)
{
    const std::string temp = norvessa::temporaryNameFor(name, "AbC123");
    const std::string_view mark = ".norvessa-AbC123";
    check(temp.size() <= norvessa::MaxFileNameBytes);
    check(temp[0] == '.');
    check(temp.size() >= 1 + mark.size() &&
          temp.compare(temp.size() - mark.size(), mark.size(), mark) == 0);
    const std::size_t kept = temp.size() - 1 - mark.size();
    check(name.compare(0, kept, temp, 1, kept) == 0);
    if (name.size() + 1 + mark.size() <= norvessa::MaxFileNameBytes) {
        check(kept == name.size());
    } else {
        // Nothing more was cut than the one character that would not fit,
        // and in a UTF-8 name nothing but whole characters.
        check(kept < name.size());
        check(norvessa::MaxFileNameBytes - (1 + mark.size()) - kept < 4);
        if (norvessa::isValidUtf8(name)) {
            check(!isContinuation(name[kept]));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(bytes), size);
    prepare();

    // The name up to the first NUL (at most 300 bytes, "/" taken out); what
    // follows is the content, and its first byte says whether an earlier file
    // of that name is there.
    const std::size_t end = std::min<std::size_t>(in.find('\0'), 300);
    std::string name;
    for (char c : in.substr(0, end)) {
        if (c != '/') {
            name.push_back(c);
        }
    }
    std::string_view content = end < in.size() ? in.substr(end + 1) : std::string_view();
    const bool earlier = !content.empty() && (content[0] & 1);
    if (name.empty() || name == Sentinel || name == Fifo) {
        return 0;
    }
    checkTemporaryName(name);

    const std::string path = folder() + "/" + name;
    const bool saveable = name.size() <= norvessa::MaxFileNameBytes && name != "." && name != "..";
    if (earlier && saveable) {
        check(norvessa::writeFileAtomically(path, "earlier", nullptr));
    }
    const std::set<std::string> before = entries();

    std::string error;
    const bool written = norvessa::writeFileAtomically(path, content, &error);
    check(written == saveable);
    std::set<std::string> after = entries();
    if (written) {
        const norvessa::FileReadResult back = norvessa::readRegularFile(path, 1 << 20);
        check(back.ok() && back.bytes == content);
        after.erase(name);
        std::set<std::string> expected = before;
        expected.erase(name);
        check(after == expected);
        check(::unlink(path.c_str()) == 0);
    } else {
        check(!error.empty());
        check(after == before);
    }
    // The other two files as they were.
    const norvessa::FileReadResult sentinel =
        norvessa::readRegularFile(folder() + "/" + Sentinel, 1 << 20);
    check(sentinel.ok() && sentinel.bytes == SentinelBytes);
    struct stat st {};
    check(::lstat((folder() + "/" + Fifo).c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    check(entries().size() == 2);
    return 0;
}

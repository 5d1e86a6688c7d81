#include "atomic_write.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace norvessa {

namespace atomic_write {

namespace {

constexpr std::size_t RandomChars = 6;

std::atomic<const SystemCalls*> replacement{nullptr};

bool setError(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

// A new temporary beside the target, under a name no file has yet.
Error createTemporary(const SystemCalls& calls, const Target& target, std::string& tempName,
                      Handle& file)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(RandomChars, 'x');
        for (char& c : suffix)
            c = Letters[pick(generator)];
        const std::string name = temporaryNameFor(target.name, suffix);
        const Error error = calls.create(target, name, file);
        if (error == 0)
            tempName = name;
        if (error != calls.nameTaken)
            return error;
    }
    return calls.nameTaken;
}

} // namespace

Target targetAt(std::string path, std::string (*folderOf)(const std::string&),
                std::string (*nameOf)(const std::string&))
{
    Target t;
    t.folder = folderOf(path);
    t.name = nameOf(path);
    t.path = std::move(path);
    return t;
}

const SystemCalls& callsInUse()
{
    const SystemCalls* calls = replacement.load();
    return calls ? *calls : systemCalls();
}

ReplacedCalls::ReplacedCalls(const SystemCalls& calls) : m_previous(replacement.exchange(&calls)) {}

ReplacedCalls::~ReplacedCalls()
{
    replacement.store(m_previous);
}

Error writeAll(const WriteSome& writeSome, Error interrupted, std::string_view bytes)
{
    while (!bytes.empty()) {
        std::size_t written = 0;
        const Error error = writeSome(bytes.data(), bytes.size(), written);
        if (error == 0)
            bytes.remove_prefix(written);
        else if (error != interrupted)
            return error;
    }
    return 0;
}

WriteRefusal refusalOf(const SystemCalls& calls, const std::string& path)
{
    // An absent target (or one that cannot be reached) is no refusal: the
    // write itself says why it fails.
    return calls.look(calls.locate(path), false).refusal;
}

bool writeFile(const SystemCalls& calls, const std::string& requestedPath, std::string_view bytes,
               std::string* error, WriteRefusal* refusal)
{
    if (refusal)
        *refusal = WriteRefusal::None;
    const auto refuse = [&](WriteRefusal why) {
        if (refusal)
            *refusal = why;
        return setError(error, refusalReason(why));
    };
    const auto fail = [&](Error why) { return setError(error, calls.describe(why)); };
    if (requestedPath.empty())
        return setError(error, "no file name");
    if (requestedPath.find('\0') != std::string::npos)
        return setError(error, std::strerror(EINVAL)); // the system would see another name
    Target target = calls.locate(requestedPath);
    if (target.name.empty())
        return refuse(WriteRefusal::NotRegularFile); // "folder/": a folder
    const Found found = calls.look(target, false);
    if (found.error != 0)
        return fail(found.error);
    if (found.refusal != WriteRefusal::None)
        return refuse(found.refusal);

    // The folder is held open where the system can, so the temporary, the
    // rename and the flush all act in the same folder, whatever happens to
    // the path meanwhile.
    if (const Error opened = calls.openFolder(target))
        return fail(opened);
    std::string tempName;
    Handle file = -1;
    if (const Error created = createTemporary(calls, target, tempName, file)) {
        calls.closeFolder(target, false);
        return fail(created);
    }

    // The failed step's error is kept before the clean-up can change it.
    const auto drop = [&]() {
        calls.remove(target, tempName);
        calls.closeFolder(target, false);
    };
    const auto discard = [&](Error why) {
        drop();
        return fail(why);
    };
    Error failed =
        writeAll([&](const char* data, std::size_t size,
                     std::size_t& written) { return calls.write(file, data, size, written); },
                 calls.interrupted, bytes);
    if (failed == 0)
        failed = calls.keepPermissions(file, found);
    if (failed == 0)
        failed = calls.flush(file);
    if (failed != 0) {
        calls.close(file);
        return discard(failed);
    }
    if (const Error closed = calls.close(file))
        return discard(closed);
    // The target may have changed while the bytes went to disk: look again
    // just before replacing it.
    const Found now = calls.look(target, true);
    if (now.refusal != WriteRefusal::None) {
        drop();
        return refuse(now.refusal);
    }
    if (const Error renamed = calls.rename(target, tempName))
        return discard(renamed);
    calls.closeFolder(target, true);
    return true;
}

} // namespace atomic_write

WriteRefusal writeRefusalOf(const std::string& path)
{
    return atomic_write::refusalOf(atomic_write::callsInUse(), path);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         WriteRefusal* refusal)
{
    return atomic_write::writeFile(atomic_write::callsInUse(), path, bytes, error, refusal);
}

} // namespace norvessa

#pragma once

// The system's table of atomic-write calls with one call made to fail at its
// Nth use, writes cut short, and the target swapped for something else
// between the close and the look before the rename. Every other call is the
// system's own, so the files on disk are real. Put in place of the system's
// table with atomic_write::ReplacedCalls, or given to atomic_write::writeFile.

#include <algorithm>
#include <functional>
#include <map>

#include "fileio/atomic_write.h"

namespace norvessa::test {

enum class Call { OpenFolder, Create, Write, KeepPermissions, Flush, Close, Rename };

class FailingCalls {
public:
    // `call` gives `error` at its `at`th use (from 1; 0: never) instead of
    // being made.
    FailingCalls(Call call, int at, int error) : m_call(call), m_at(at), m_error(error)
    {
        using namespace atomic_write;
        const SystemCalls& real = systemCalls();
        table = real;
        table.openFolder = [this, real](Target& t) {
            return fails(Call::OpenFolder) ? m_error : real.openFolder(t);
        };
        table.create = [this, real](const Target& t, const std::string& name, Handle& file) {
            return fails(Call::Create) ? m_error : real.create(t, name, file);
        };
        table.write = [this, real](Handle file, const char* data, std::size_t size,
                                   std::size_t& written) {
            if (fails(Call::Write))
                return m_error;
            return real.write(file, data, shortWrite > 0 ? std::min(size, shortWrite) : size,
                              written);
        };
        table.keepPermissions = [this, real](Handle file, const Found& found) {
            return fails(Call::KeepPermissions) ? m_error : real.keepPermissions(file, found);
        };
        table.flush = [this, real](Handle file) {
            return fails(Call::Flush) ? m_error : real.flush(file);
        };
        table.close = [this, real](Handle file) {
            // A failed close has closed the file all the same.
            const Error closed = real.close(file);
            if (fails(Call::Close))
                return m_error;
            if (closed == 0 && afterClose)
                afterClose();
            return closed;
        };
        table.rename = [this, real](const Target& t, const std::string& name) {
            return fails(Call::Rename) ? m_error : real.rename(t, name);
        };
    }
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

    // How often `call` has been used.
    int uses(Call call) const
    {
        const auto it = m_uses.find(call);
        return it == m_uses.end() ? 0 : it->second;
    }

    atomic_write::SystemCalls table;
    // Each write hands the system at most this many bytes (0: all).
    std::size_t shortWrite = 0;
    // Runs after the temporary is closed, before the writer looks at the
    // target again: where a test swaps the target.
    std::function<void()> afterClose;

private:
    bool fails(Call call) { return ++m_uses[call] == m_at && call == m_call; }

    Call m_call;
    int m_at;
    int m_error;
    std::map<Call, int> m_uses;
};

} // namespace norvessa::test

#pragma once

// Writing the per-user settings store, and saying when it did not take the
// values. QSettings keeps a failed write to itself (its status() turns to
// AccessError and nothing else happens); syncSettings asks it and passes the
// failure on, with the system's reason where one can be seen. The stores of
// the history, the 选项 choices and the preview's state report through it and
// keep the values for the running session; the window shows the message.

#include <QString>

#include <functional>

class QSettings;

namespace norvessa {

// A write that did not reach the settings store.
struct SettingsWriteFailure {
    // The settings file (on Windows the registry key).
    QString fileName;
    // The system's words ("No space left on device"), or empty when none is
    // known.
    QString reason;
};

// Told of each write that did not reach the store.
using SettingsWriteFailed = std::function<void(const SettingsWriteFailure&)>;

// Writes `settings` out (QSettings::sync); false, after telling `failed` (when
// set), when the store did not take it.
bool syncSettings(QSettings& settings, const SettingsWriteFailed& failed);

// Why the settings file `fileName` cannot be written now, as the system would
// say it: its folder on a read-only file system ("Read-only file system"), no
// room left there for the file and its replacement ("No space left on
// device"), the folder not writable ("Permission denied") or no folder
// ("Not a directory"); empty when no such reason is seen. On Windows, where
// the settings live in the registry, there is none.
QString settingsWriteReason(const QString& fileName);

} // namespace norvessa

#pragma once

// The print preview's state between openings, kept in the per-user settings
// store of `application`: group [Preview], key Maximized ("true" or "false").
// A settings file that cannot be used (settingsFileProblem, recent_files.h)
// is left alone; the state is then kept for this run only. A write the store
// does not take is told to `failed`, and the state of that write is the one
// of this run until a later write is taken.

#include "settings_write.h"

#include <QString>

namespace norvessa {

// Gives every print preview of this run the store (yl::setStateStore).
void installPreviewStateStore(const QString& application, SettingsWriteFailed failed = {});

} // namespace norvessa

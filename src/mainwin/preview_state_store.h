#pragma once

// The print preview's state between openings, kept in the per-user settings
// store of `application`: group [Preview], key Maximized ("true" or "false").
// A settings file that cannot be used (settingsFileProblem, recent_files.h)
// is left alone; the state is then kept for this run only.

#include <QString>

namespace norvessa {

// Gives every print preview of this run the store (yl::setStateStore).
void installPreviewStateStore(const QString& application);

} // namespace norvessa

#pragma once

// Which file dialogs the program shows: Qt's own widget dialog on Linux (the
// same on every desktop, in Qt's Chinese texts), the system's own dialog on
// Windows. NORVESSA_QT_FILE_DIALOGS=1 in the environment keeps Qt's own on
// Windows as well, so that tests under Wine can drive the dialog's widgets.

namespace norvessa {

// True when the file dialogs are Qt's own widget dialogs.
bool useQtFileDialogs();

} // namespace norvessa

#include "file_dialog_kind.h"

#include <QByteArray>

namespace norvessa {

bool useQtFileDialogs()
{
    // The system's own dialog, unless the switch asks for Qt's.
    return qgetenv("NORVESSA_QT_FILE_DIALOGS") == "1";
}

} // namespace norvessa

#include "file_dialog_kind.h"

namespace norvessa {

bool useQtFileDialogs()
{
    return true; // Qt's own dialog on every Linux desktop
}

} // namespace norvessa

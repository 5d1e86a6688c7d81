#include "settings_write.h"

namespace norvessa {

QString settingsWriteReason(const QString&)
{
    // The registry gives QSettings no reason for a refused write.
    return {};
}

} // namespace norvessa

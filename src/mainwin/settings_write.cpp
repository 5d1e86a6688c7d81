/*
 * Flushes settings and turns an error status into a callback.
 */
#include "settings_write.h"

#include <QSettings>

namespace norvessa {

bool syncSettings(QSettings& settings, const SettingsWriteFailed& failed)
{
    settings.sync();
    // sync() returns nothing, so its outcome is read here.
    if (settings.status() == QSettings::NoError)
        return true;
    if (failed)
        failed(SettingsWriteFailure{settings.fileName(), settingsWriteReason(settings.fileName())});
    return false;
}

} // namespace norvessa

#pragma once

// Whether Qt's image-format plugins are installed, and whether one has been
// mapped into this process: the start-up tests check that none is loaded.

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

namespace norvessa::test {

inline bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

inline bool imagePluginsInstalled()
{
    const QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
    return !dir.entryList({QStringLiteral("*.so")}, QDir::Files).isEmpty();
}

} // namespace norvessa::test

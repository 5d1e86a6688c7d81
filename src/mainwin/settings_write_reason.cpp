#include "settings_write.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace norvessa {

QString settingsWriteReason(const QString& fileName)
{
    // QSettings creates the missing folders, so the nearest one that exists
    // is where the write failed.
    QString folder = QFileInfo(fileName).absolutePath();
    struct stat st {};
    while (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            return {};
        folder = parent;
    }
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("Not a directory");
    const QByteArray encoded = QFile::encodeName(folder);
    struct statvfs fs {};
    if (::statvfs(encoded.constData(), &fs) != 0)
        return {};
    if (fs.f_flag & ST_RDONLY)
        return QStringLiteral("Read-only file system");
    // The file is written anew beside the old one and then put in its place,
    // so it needs room for a whole copy (and an inode for it).
    struct stat file {};
    const qint64 oldSize =
        ::stat(QFile::encodeName(fileName).constData(), &file) == 0 ? qint64(file.st_size) : 0;
    const qint64 room = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    if (room <= oldSize + qint64(fs.f_frsize) || (fs.f_files != 0 && fs.f_favail == 0))
        return QStringLiteral("No space left on device");
    if (::access(encoded.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("Permission denied");
    return {};
}

} // namespace norvessa

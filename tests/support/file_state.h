#pragma once

// What a path is on disk, as one text to compare before and after a refused
// write: its type and permission bits and, for a regular file, its bytes in
// hex; "<missing>" when nothing is there. The link itself is described, not
// what it points to.

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace norvessa::test {

inline QString describePath(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("<missing>");
    QString text = QStringLiteral("type %1 mode %2")
                       .arg(st.st_mode & S_IFMT, 0, 8)
                       .arg(st.st_mode & 07777, 0, 8);
    if (S_ISREG(st.st_mode)) {
        QFile file(path);
        text += QLatin1Char(' ') +
                QString::fromLatin1(file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : "?");
    }
    return text;
}

} // namespace norvessa::test

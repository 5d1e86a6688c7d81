#pragma once

// What the tests of failed writes compare before and after: a file's bytes
// and every entry of a folder, hidden ones (a temporary) included.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace norvessa::test {

// The bytes of `path`, or "<unreadable>".
inline QByteArray fileContents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Every name in `dir`, sorted.
inline QStringList folderEntries(const QString& dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace norvessa::test

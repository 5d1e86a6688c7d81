#pragma once

// How a path in the history is kept in the settings store. On Linux a file
// name is bytes, and one that is no UTF-8 (file_name_bytes.h) is kept as those
// bytes; on Windows a name is UTF-16, and the registry keeps any UTF-16 text
// as it is, so a path is always kept as its text.

#include <QString>
#include <QVariant>

namespace norvessa {

// The value the settings keep for `path`: its text, or a QByteArray of its
// bytes (which QSettings writes as "@ByteArray(...)", byte for byte).
QVariant storedRecentPath(const QString& path);

} // namespace norvessa

#pragma once

// File names as the system gives them. A name on a Unix file system is any
// string of bytes, not necessarily UTF-8 ("bad\xff\xfename.txt"); Qt's own
// conversion turns each byte that is no UTF-8 into U+FFFD, so the name no
// longer names the file. These two functions convert without loss:
//
// - fileNameFromBytes(): valid UTF-8 is decoded as usual; every byte that is
//   not part of a valid UTF-8 sequence becomes the lone low surrogate
//   U+DC00 + byte (U+DC80 to U+DCFF), which no decoded name can contain.
// - fileNameBytes(): the inverse; such a lone surrogate gives its byte back,
//   everything else is encoded as UTF-8.
//
// For every byte string b: fileNameBytes(fileNameFromBytes(b)) == b; for
// valid UTF-8 both agree with QFile::encodeName / decodeName.

#include <QByteArray>
#include <QString>

namespace norvessa {

QString fileNameFromBytes(const QByteArray& bytes);
QByteArray fileNameBytes(const QString& name);

} // namespace norvessa

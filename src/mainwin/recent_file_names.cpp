#include "recent_file_names.h"

#include "file_name_bytes.h"

namespace norvessa {

namespace {

// Whether `path` holds a lone surrogate: a byte of a name that is no UTF-8
// (file_name_bytes.h), which no settings text can carry.
bool holdsLoneSurrogate(const QString& path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (c.isHighSurrogate() && i + 1 < path.size() && path.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QVariant storedRecentPath(const QString& path)
{
    // Only a name that its bytes give back: lone surrogates that a settings
    // file spelled out itself (not bytes of a file name) stay text, which
    // QSettings keeps as they are.
    if (holdsLoneSurrogate(path)) {
        QByteArray bytes = fileNameBytes(path);
        if (fileNameFromBytes(bytes) == path)
            return bytes;
    }
    return path;
}

} // namespace norvessa

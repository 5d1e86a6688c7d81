/*
 * Wraps the path's text unchanged, lone surrogates included.
 */
#include "recent_file_names.h"

namespace norvessa {

QVariant storedRecentPath(const QString& path)
{
    return path;
}

} // namespace norvessa

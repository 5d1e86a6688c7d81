/*
 * Fills Qt's process-wide font substitution table, which matters only where a requested family is
 * not installed.
 */
#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace norvessa {

void installFontSubstitutions()
{
    // Order is preference: the TW family is tried after CN.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                        QStringLiteral("AR PL UMing TW")});
    QFont::insertSubstitutions(QStringLiteral("标楷体"),
                               {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW")});
}

} // namespace norvessa

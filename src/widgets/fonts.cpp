/*
 * Registers substitutes for two font names and finds which installed family stands in for the
 * first; without the registration the lookup has no candidates and returns the plain name.
 */
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace norvessa {

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                        QStringLiteral("AR PL UMing TW")});
    QFont::insertSubstitutions(QStringLiteral("标楷体"),
                               {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW")});
}

QString windowFontFamily()
{
    // Only a hit is remembered: while no substitute is installed this stays empty and each call
    // searches again.
    static QString found;
    if (found.isEmpty()) {
        const QStringList installed = QFontDatabase::families();
        // Substitutes come back in lower case; the database has the names.
        for (const QString& substitute : QFont::substitutes(QStringLiteral("宋体"))) {
            for (const QString& family : installed) {
                if (family.compare(substitute, Qt::CaseInsensitive) == 0) {
                    found = family;
                    break;
                }
            }
            // The inner break leaves only the family loop; this one stops a later substitute from
            // replacing an earlier, preferred match.
            if (!found.isEmpty())
                break;
        }
    }
    return found.isEmpty() ? QStringLiteral("宋体") : found;
}

} // namespace norvessa

// The program's font families on Windows: 宋体 is SimSun (NSimSun, its fixed
// pitch twin, next), 标楷体 is KaiTi (DFKai-SB on a traditional Chinese
// system); where none of them is installed, the CJK fonts a Linux host shares
// with Wine, then Microsoft YaHei, the system's own Chinese font. The
// fixed-pitch "Monospace" of the station list is Consolas or Courier New.
#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace norvessa {

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                                QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                                QStringLiteral("Microsoft YaHei")});
    QFont::insertSubstitutions(QStringLiteral("标楷体"),
                               {QStringLiteral("KaiTi"), QStringLiteral("DFKai-SB"),
                                QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                                QStringLiteral("SimSun"), QStringLiteral("Microsoft YaHei")});
    // The station list's fixed-pitch face: Windows knows no "Monospace".
    QFont::insertSubstitutions(QStringLiteral("Monospace"),
                               {QStringLiteral("Consolas"), QStringLiteral("Courier New"),
                                QStringLiteral("DejaVu Sans Mono")});
}

QString windowFontFamily()
{
    return QStringLiteral("宋体");
}

} // namespace norvessa

#include "report_fonts.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QString>

#include <windows.h>

namespace norvessa::cli {

void prepareReportFonts()
{
    // A folder named by the caller wins (a test's fonts, say).
    if (qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        return;
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetWindowsDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    const QString fonts = QString::fromWCharArray(folder, int(n)) + QStringLiteral("\\Fonts");
    qputenv("QT_QPA_FONTDIR", QDir::toNativeSeparators(fonts).toUtf8());
}

bool reportFontsUsable(std::string& why)
{
    // The reports' text is Chinese. Without a single Chinese font the
    // offscreen platform still "draws" it, as empty boxes or nothing at all.
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return true;
    why = "no Chinese font for the report (looked in " +
          qEnvironmentVariable("QT_QPA_FONTDIR").toStdString() + ")";
    return false;
}

} // namespace norvessa::cli

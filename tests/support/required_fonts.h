#pragma once

// The fonts that layout tests measure with: AR PL UMing (the windows' "宋体"),
// AR PL UKai (the reports' "标楷体") and a fixed-pitch face for "Monospace"
// (the station list). Without them text falls back to other faces and every
// width a test checks is a different one, so a missing font is a set-up fault
// (scripts/setup.sh installs them), reported as a failure, never a skip:
//
//     void initTestCase()
//     {
//         const QString missing = norvessa::test::missingFonts();
//         QVERIFY2(missing.isEmpty(), qPrintable(missing));
//     }
//
// Needs a QGuiApplication (QTEST_MAIN with Qt6::Gui linked).

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace norvessa::test {

// The face the station list asks for: any fixed-pitch face, by style hint.
inline QFont fixedPitchFont(int pointSize)
{
    QFont font(QStringLiteral("Monospace"), pointSize);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

// Empty when every font is there, else what is missing and how to get it.
inline QString missingFonts()
{
    QStringList missing;
    const QStringList families = QFontDatabase::families();
    const struct {
        const char* family;
        const char* package;
    } required[] = {{"AR PL UMing CN", "fonts-arphic-uming"},
                    {"AR PL UKai CN", "fonts-arphic-ukai"}};
    for (const auto& font : required)
        if (!families.contains(QLatin1String(font.family)))
            missing << QStringLiteral("\"%1\" (%2)")
                           .arg(QLatin1String(font.family), QLatin1String(font.package));

#ifdef Q_OS_WIN
    // Windows's offscreen platform knows no "Monospace" alias: the program
    // maps it (installFontSubstitutions), and a test that does not install
    // the program's substitutions gets the same face here.
    QFont::insertSubstitution(QStringLiteral("Monospace"), QStringLiteral("DejaVu Sans Mono"));
#endif
    const QFont mono = fixedPitchFont(10);
    const QFontMetricsF metrics(mono);
    const qreal digit = metrics.horizontalAdvance(QLatin1Char('0'));
    bool sameWidths = QFontInfo(mono).fixedPitch();
    for (const QChar c : QStringLiteral(" .-im8"))
        sameWidths = sameWidths && metrics.horizontalAdvance(c) == digit;
    if (!sameWidths)
        missing << QStringLiteral("a fixed-pitch face for \"Monospace\" (fonts-dejavu-core; "
                                  "\"%1\" was chosen)")
                       .arg(QFontInfo(mono).family());

    if (missing.isEmpty())
        return {};
    return QStringLiteral("fonts missing: %1; install them with scripts/setup.sh")
        .arg(missing.join(QStringLiteral(", ")));
}

} // namespace norvessa::test

// The preview picture's text and lines when fonts and pens are reused from
// one call to the next: a width asked for again after other sizes, a text
// written after a grey dotted frame, in bold after plain, a wide line drawn
// after a text. Expected
// values come from plain QFont / QPainter work done here.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTest>

#include "reports/report_surface.h"
#include "widgets/fonts.h"

#include "../support/required_fonts.h"

using namespace norvessa;

namespace {

// The report font at `points`, as the preview picture sizes it: 20 twips a
// point, 15 twips a pixel, on a 96-dpi picture.
QFont plainFont(double points, bool bold)
{
    QFont font(QStringLiteral("AR PL UKai CN"));
    font.setPointSizeF(points * 20 / 15 * 72 / 96);
    font.setBold(bold);
    return font;
}

// Picture pixels that are not white, within `area`.
int inkIn(const QImage& image, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

} // namespace

class TestReportSurfaceText final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = test::missingFonts();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        installFontSubstitutions();
    }

    void widthsAfterOtherSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("digits 10 pt") << QStringLiteral("1234.56") << 10.0 << false;
        QTest::newRow("title 14 pt bold") << QStringLiteral("井 身 轨 迹 数 据 表") << 14.0 << true;
        QTest::newRow("fitted 9.37 pt") << QStringLiteral("10030.00") << 9.37 << false;
        QTest::newRow("8 pt at 0.8") << QStringLiteral("(米)") << 8.0 << false;
    }

    // The width of a text is its width in that font, whatever was measured
    // or written before: asked at other sizes, bold and not, and again.
    void widthsAfterOtherSizes()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.setDotsPerMeterX(3780);
        picture.setDotsPerMeterY(3780);
        const auto plainWidth = [&](double size, bool b) {
            return QFontMetricsF(plainFont(size, b), &picture).horizontalAdvance(text) * 15;
        };

        ReportSurface surface(1.0);
        surface.setSize(11907, 16840);
        surface.setFontName(QStringLiteral("标楷体"));
        for (double other : {10.0, 14.0, 7.5, 12.0}) {
            surface.setFontSize(other);
            surface.setFontBold(!bold);
            surface.textWidth(text);
            surface.setTextPosition(600, 600);
            surface.writeText(text);
        }
        surface.setFontBold(bold);
        // Only the size changes from one step to the next, then only the
        // weight.
        for (double size : {points, points + 1, points, 7.5, points}) {
            surface.setFontSize(size);
            QCOMPARE(surface.textWidth(text), plainWidth(size, bold));
        }
        surface.setFontBold(!bold);
        QCOMPARE(surface.textWidth(text), plainWidth(points, !bold));
        surface.setFontBold(bold);
        QCOMPARE(surface.textWidth(text), plainWidth(points, bold));
    }

    // A text after the grey dotted margin frame is black, a bold one after
    // it bold, and a line after a text ends where it is told to (flat caps,
    // as the one before the text): the same pixels as plain QPainter gives.
    void textAndLinesAfterEachOther()
    {
        ReportSurface surface(1.0);
        surface.setSize(3000, 1500); // 200 x 100 pixels
        surface.clear();
        surface.setFontName(QStringLiteral("标楷体"));
        surface.setFontSize(10);
        surface.setLineStyle(LineStyle::Dotted);
        surface.rectangle(150, 150, 2700, 1200, QColor(0xC0, 0xC0, 0xC0));
        surface.setLineStyle(LineStyle::Solid);
        surface.setLineWidth(3);
        surface.line(300, 1200, 1500, 1200);
        surface.setTextPosition(300, 300);
        surface.writeText(QStringLiteral("井斜 12.50"));
        surface.setFontBold(true);
        surface.setTextPosition(1800, 300);
        surface.writeText(QStringLiteral("表"));
        surface.line(300, 1050, 1500, 1050);
        surface.line(1500, 600, 1500, 900, QColor(255, 0, 0));
        const QImage actual = surface.image();

        QImage expected(200, 100, QImage::Format_RGB32);
        expected.setDotsPerMeterX(3780);
        expected.setDotsPerMeterY(3780);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            QPen frame(QColor(0xC0, 0xC0, 0xC0), 1);
            frame.setStyle(Qt::DotLine);
            frame.setCapStyle(Qt::FlatCap);
            p.setPen(frame);
            p.drawLine(QPointF(10, 10), QPointF(190, 10));
            p.drawLine(QPointF(190, 10), QPointF(190, 90));
            p.drawLine(QPointF(190, 90), QPointF(10, 90));
            p.drawLine(QPointF(10, 90), QPointF(10, 10));
            QPen rule(Qt::black, 3);
            rule.setCapStyle(Qt::FlatCap);
            p.setPen(rule);
            p.drawLine(QPointF(20, 80), QPointF(100, 80));
            const QFont font = plainFont(10, false);
            p.setFont(font);
            p.setPen(QPen(Qt::black));
            p.drawText(QPointF(20, 20 + QFontMetricsF(font, &expected).ascent()),
                       QStringLiteral("井斜 12.50"));
            const QFont bold = plainFont(10, true);
            p.setFont(bold);
            p.drawText(QPointF(120, 20 + QFontMetricsF(bold, &expected).ascent()),
                       QStringLiteral("表"));
            p.setPen(rule);
            p.drawLine(QPointF(20, 70), QPointF(100, 70));
            rule.setColor(QColor(255, 0, 0));
            p.setPen(rule);
            p.drawLine(QPointF(100, 40), QPointF(100, 60));
        }
        QCOMPARE(actual.convertToFormat(QImage::Format_RGB32), expected);
        // Not white either: the text is there, black, and the 3-pixel line
        // stops at x = 100 pixels.
        QVERIFY(inkIn(actual, QRect(20, 20, 60, 15)) > 20);
        QCOMPARE(actual.pixel(60, 70), qRgb(0, 0, 0));
        QCOMPARE(inkIn(actual, QRect(102, 67, 5, 7)), 0);
    }
};

QTEST_MAIN(TestReportSurfaceText)
#include "tst_report_surface_text.moc"

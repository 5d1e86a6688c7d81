// Today's date as the program writes it, yyyy/M/d, whatever the system
// locale: in the main window's date box at start and as the data table's
// print date. Run under the C, en_US and zh_CN locales (NORVESSA_TEST_LOCALE
// names the one each run expects to be in effect).

#include <QDate>
#include <QLocale>
#include <QTemporaryDir>

#include "../reports/report_test_support.h"
#include "main_window_test.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

// Today written by hand: year, month and day without leading zeros.
QString todayText()
{
    const QDate d = QDate::currentDate();
    return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

class DateBoxTest final : public MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareTestCase();
        const QString expected = qEnvironmentVariable("NORVESSA_TEST_LOCALE");
        QVERIFY(!expected.isEmpty());
        QCOMPARE(QLocale::system().name(), expected);
    }
    void cleanup() { m_window.reset(); }

    void dateBoxAtStart()
    {
        const QString before = todayText();
        openWindow();
        const QString shown = box("Text3")->text();
        QVERIFY2(shown == before || shown == todayText(), qPrintable(shown));
    }

    void printDateOfTheTable()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
        const QString before = todayText();
        const RunResult r = runCompute(
            {QStringLiteral("--report"), QStringLiteral("table"), QStringLiteral("--pdf"), pdf},
            "300,1.5,345.56\n");
        QCOMPARE(r.exitCode, 0);
        const PdfPage page = readPdf(pdf).value(0);
        const QString text = page.text();
        const int at = text.indexOf(QStringLiteral("打印日期: "));
        QVERIFY2(at >= 0, qPrintable(text));
        const QString printed = text.mid(at + 6).section(QLatin1Char(' '), 0, 0);
        QVERIFY2(printed == before || printed == todayText(), qPrintable(printed));
    }
};

QTEST_MAIN(DateBoxTest)
#include "tst_date_box.moc"

// The program's date text: yyyy/M/d, the same whatever the locale.
#include "engine/date_text.h"

#include <QtTest>

#include <string>

using namespace norvessa;

// Checks formatDate row by row: year, month and day go in as plain numbers and must come out
// joined by slashes, in that order, with no padding.
class DateTextTest final : public QObject {
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
};

void DateTextTest::formats_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    QTest::newRow("Christmas 2026") << 2026 << 12 << 25 << "2026/12/25";
    // Guards against zero padding: "2027/01/05" would fail.
    QTest::newRow("one-digit month and day") << 2027 << 1 << 5 << "2027/1/5";
    QTest::newRow("two-digit day") << 2026 << 3 << 31 << "2026/3/31";
    // 2028 is a leap year, so the date is a real one.
    QTest::newRow("leap day") << 2028 << 2 << 29 << "2028/2/29";
}

void DateTextTest::formats()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(formatDate(year, month, day)), text);
}

QTEST_GUILESS_MAIN(DateTextTest)
#include "test_date_text.moc"

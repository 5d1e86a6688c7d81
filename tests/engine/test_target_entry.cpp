// A row of the targets table read into a target, or refused with its reason
// and the column at fault; and a target's texts reading back to it.
#include "engine/target_entry.h"

#include <QtTest>

using namespace norvessa;

// Holds readTargetEntry, isBlankTargetEntry and targetEntryOf to their rules: five texts go in,
// and a target or a fault with its column comes out. The last slot goes the other way, from a
// target to texts and back. Declaring TargetColumn as a metatype lets the table of read_data()
// carry it in a column; the declaration has to stand outside any namespace and before that use.
Q_DECLARE_METATYPE(norvessa::TargetColumn)

class TestTargetEntry final : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void blankRow();
    void textsReadBack();
};

// Each list has the texts in the order name, vertical depth, north, east, radius. Rows that read
// have an empty fault and Name as a filler column; rows with a fault have a filler name and
// radius. read() compares neither kind of filler.
void TestTargetEntry::read_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<TargetColumn>("column");
    QTest::addColumn<QString>("name"); // of the target read
    QTest::addColumn<double>("radius");

    QTest::newRow("plain") << QStringList{"A1", "1650", "30", "-40", "5"} << QString()
                           << TargetColumn::Name << "A1" << 5.0;
    // Blanks go only at the ends: the space inside the name stays. Full-width digits and points
    // are converted in the number columns, so the radius reads 0.5.
    QTest::newRow("name and numbers trimmed, full-width digits")
        << QStringList{"  靶 1\t", " 1650 ", "３０", "-４０．５", "０．５"} << QString()
        << TargetColumn::Name << "靶 1" << 0.5;
    QTest::newRow("no name") << QStringList{" ", "1", "0", "0", "1"}
                             << QStringLiteral("靶点名称必须填") << TargetColumn::Name << "" << 0.0;
    // A zero-width space can't be seen, so a name made of it counts as empty and gets the same
    // fault.
    QTest::newRow("format characters only")
        << QStringList{"\u200B", "1", "0", "0", "1"} << QStringLiteral("靶点名称必须填")
        << TargetColumn::Name << "" << 0.0;
    QTest::newRow("quote") << QStringList{"A\"", "1", "0", "0", "1"}
                           << QStringLiteral("靶点名称中不能含有双引号(\")") << TargetColumn::Name
                           << "" << 0.0;
    QTest::newRow("line end") << QStringList{"A\nB", "1", "0", "0", "1"}
                              << QStringLiteral("靶点名称中不能含有换行") << TargetColumn::Name
                              << "" << 0.0;
    // An empty number is a fault here, unlike in the survey reader, where text without digits
    // reads 0.
    QTest::newRow("depth") << QStringList{"A", "", "0", "0", "1"}
                           << QStringLiteral("垂深必须是数字") << TargetColumn::Tvd << "" << 0.0;
    QTest::newRow("north") << QStringList{"A", "1", "N3", "0", "1"}
                           << QStringLiteral("北坐标必须是数字") << TargetColumn::North << ""
                           << 0.0;
    // Exponents aren't taken in this table, although readLenientNumber would read 1e2 as 100.
    QTest::newRow("east exponent")
        << QStringList{"A", "1", "0", "1e2", "1"} << QStringLiteral("东坐标必须是数字")
        << TargetColumn::East << "" << 0.0;
    QTest::newRow("radius") << QStringList{"A", "1", "0", "0", "r"}
                            << QStringLiteral("靶半径必须是数字") << TargetColumn::Radius << ""
                            << 0.0;
    // -0 is a valid number equal to 0, so it passes the number check and fails the range check.
    // The radius must be above 0, not just not negative.
    QTest::newRow("radius 0") << QStringList{"A", "1", "0", "0", "-0"}
                              << QStringLiteral("靶半径必须大于0") << TargetColumn::Radius << ""
                              << 0.0;
    QTest::newRow("radius below 0")
        << QStringList{"A", "1", "0", "0", "-1"} << QStringLiteral("靶半径必须大于0")
        << TargetColumn::Radius << "" << 0.0;
    // The name is checked first, then the columns left to right.
    QTest::newRow("two faults") << QStringList{"", "x", "0", "0", "0"}
                                << QStringLiteral("靶点名称必须填") << TargetColumn::Name << ""
                                << 0.0;
}

void TestTargetEntry::read()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, fault);
    QFETCH(TargetColumn, column);
    QFETCH(QString, name);
    QFETCH(double, radius);
    // Takes the texts by position, so a row of the table must have five of them.
    const TargetEntry entry{texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString(),
                            texts[3].toStdString(), texts[4].toStdString()};
    const TargetEntryRead read = readTargetEntry(entry);
    QCOMPARE(QString::fromStdString(read.fault), fault);
    // Exactly one of the two is given: a target when the fault is empty, no target otherwise.
    QCOMPARE(read.target.has_value(), fault.isEmpty());
    if (!fault.isEmpty()) {
        QCOMPARE(read.column, column);
        // Without a target there is nothing to compare, and the dereferences below would be
        // undefined.
        return;
    }
    QCOMPARE(QString::fromStdString(read.target->name), name);
    QCOMPARE(read.target->radius, radius);
}

// A row is blank only when all five texts are empty or hold nothing but blanks. A single filled
// field, even the last, makes it a row that has to be read.
void TestTargetEntry::blankRow()
{
    QVERIFY(isBlankTargetEntry(TargetEntry{}));
    QVERIFY(isBlankTargetEntry(TargetEntry{" ", "\t", "", "  ", ""}));
    QVERIFY(!isBlankTargetEntry(TargetEntry{"", "", "", "", "5"}));
}

void TestTargetEntry::textsReadBack()
{
    // Values of every digit are shown so that 确定 reads them back unchanged.
    const Target target{"T", 1700.25, 0.1 + 0.2, -12.5, 4.999999999};
    // The texts must be long enough to give the same double again, yet without padding: 1700.25
    // has no zeros added at the end.
    const TargetEntry texts = targetEntryOf(target);
    QCOMPARE(QString::fromStdString(texts.tvd), QStringLiteral("1700.25"));
    // In doubles 0.1 + 0.2 isn't 0.3 but the next value above it, and it takes 17 digits to tell
    // them apart. A shorter text would read back as a different number.
    QCOMPARE(QString::fromStdString(texts.north), QStringLiteral("0.30000000000000004"));
    QCOMPARE(QString::fromStdString(texts.east), QStringLiteral("-12.5"));
    QCOMPARE(QString::fromStdString(texts.radius), QStringLiteral("4.999999999"));
    const TargetEntryRead back = readTargetEntry(texts);
    // Checked first, since the lines below dereference the target.
    QVERIFY(back.target);
    // QCOMPARE allows doubles a tiny relative difference, so the digits themselves are pinned by
    // the text comparisons above.
    QCOMPARE(back.target->north, 0.1 + 0.2);
    QCOMPARE(back.target->radius, 4.999999999);
}

// The test needs no display, so main() is made without a GUI application.
QTEST_GUILESS_MAIN(TestTargetEntry)
#include "test_target_entry.moc"

// The 井信息 dialog's boxes read into facts: what is read, what is refused
// and which box is named, and boxes confirmed unchanged keeping their values.
#include "engine/well_facts_entry.h"

#include <QtTest>

using namespace norvessa;

namespace {

// The boxes in FactsBox order: the tie-on's six, declination, convergence,
// elevation.
WellFactsEntry entry(std::array<const char*, FactsBoxCount> texts,
                     AzimuthReference survey = AzimuthReference::True,
                     OutputNorth output = OutputNorth::True, DepthUnit unit = DepthUnit::Metres)
{
    WellFactsEntry e;
    // Callers have to give a text for each box: a shorter list would leave null pointers, which
    // must not be assigned to a string.
    for (std::size_t n = 0; n < FactsBoxCount; ++n)
        e.numbers[n] = texts[n];
    e.survey = survey;
    e.output = output;
    e.unit = unit;
    return e;
}

// Builds expected facts in which only the north settings differ from the defaults. Tie-on,
// elevation and unit stay unset, so a stray value read into one of them fails the comparison.
WellFacts northOnly(AzimuthReference survey, double declination, double convergence,
                    OutputNorth output)
{
    WellFacts f;
    f.north = {survey, declination, convergence, output};
    return f;
}

} // namespace

// QtTest can carry these types in its tables only once they are declared as metatypes.
Q_DECLARE_METATYPE(norvessa::WellFactsEntry)
Q_DECLARE_METATYPE(norvessa::WellFacts)
Q_DECLARE_METATYPE(norvessa::FactsBox)

class TestWellFactsEntry final : public QObject {
    Q_OBJECT

private slots:
    void whichCorrectionsApply();
    void read_data();
    void read();
    void refused_data();
    void refused();
    void unchangedBoxesKeepTheirValues();
    void boxesOfFacts();
};

void TestWellFactsEntry::whichCorrectionsApply()
{
    // The correction table: magnetic to true D, magnetic to grid D - C, true
    // to grid -C, grid to true C; true to true and grid to grid nothing.
    using A = AzimuthReference;
    using O = OutputNorth;
    const struct {
        A survey;
        O output;
        bool declination;
        bool convergence;
    } rows[] = {
        {A::Magnetic, O::True, true, false}, {A::Magnetic, O::Grid, true, true},
        {A::True, O::True, false, false},    {A::True, O::Grid, false, true},
        {A::Grid, O::True, false, true},     {A::Grid, O::Grid, false, false},
    };
    // The rows cover each survey reference with both outputs. The declination depends on the
    // survey reference alone, while the convergence needs the output as well.
    for (const auto& r : rows) {
        QCOMPARE(declinationApplies(r.survey), r.declination);
        QCOMPARE(convergenceApplies(r.survey, r.output), r.convergence);
    }
}

void TestWellFactsEntry::read_data()
{
    QTest::addColumn<WellFactsEntry>("typed");
    QTest::addColumn<WellFacts>("expected");

    // Empty boxes are not a fault: the facts simply stay unset.
    QTest::newRow("nothing") << entry({"", "", "", "", "", "", "", "", ""}) << WellFacts{};

    WellFacts tieOn;
    tieOn.tieOn = TieOn{1410, 12, 44.5, 1398.25, -20.5, 30};
    QTest::newRow("tie-on") << entry({"1410", "12", "44.5", "1398.25", "-20.5", "30", "", "", ""})
                            << tieOn;
    // Spaces and tabs around a number are dropped, and a box holding only blanks counts as empty.
    QTest::newRow("blanks around")
        << entry({" 1410", "12 ", "\t44.5", "1398.25", " -20.5 ", "30", "  ", "", " "}) << tieOn;
    // A Chinese input method's full-width mode: digits, point and minus sign.
    QTest::newRow("full-width") << entry({"１４１０", "１２", "４４．５", "1398.25", "－20.5", "30",
                                          "", "", ""})
                                << tieOn;
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and would swallow the 20.
    QTest::newRow("minus sign U+2212") << entry({"1410", "12", "44.5", "1398.25",
                                                 "\xE2\x88\x92"
                                                 "20.5",
                                                 "30", "", "", ""})
                                       << tieOn;

    WellFacts magnetic;
    magnetic.north = {AzimuthReference::Magnetic, -4, 0, OutputNorth::True};
    QTest::newRow("declination")
        << entry({"", "", "", "", "", "", "-4", "1.5", ""}, AzimuthReference::Magnetic)
        << magnetic; // the convergence does not apply from magnetic to true
    // The limit of -180 itself is accepted.
    QTest::newRow("declination at its limit")
        << entry({"", "", "", "", "", "", "-180", "", ""}, AzimuthReference::Magnetic)
        << northOnly(AzimuthReference::Magnetic, -180, 0, OutputNorth::True);
    // An empty declination reads as 0, but the survey's magnetic reference is still kept.
    QTest::newRow("declination left empty")
        << entry({"", "", "", "", "", "", "", "", ""}, AzimuthReference::Magnetic)
        << northOnly(AzimuthReference::Magnetic, 0, 0, OutputNorth::True);
    // A box that does not apply is skipped before its text is looked at, so even letters in it are
    // no fault.
    QTest::newRow("declination of a true survey not read")
        << entry({"", "", "", "", "", "", "abc", "", ""}) << WellFacts{};
    QTest::newRow("magnetic to grid")
        << entry({"", "", "", "", "", "", "3", "1.25", ""}, AzimuthReference::Magnetic,
                 OutputNorth::Grid)
        << northOnly(AzimuthReference::Magnetic, 3, 1.25, OutputNorth::Grid);
    // The 9 in the declination box is dropped because a grid survey has no declination. Only the
    // convergence is kept.
    QTest::newRow("grid survey to true")
        << entry({"", "", "", "", "", "", "9", "-0.5", ""}, AzimuthReference::Grid)
        << northOnly(AzimuthReference::Grid, 0, -0.5, OutputNorth::True);
    // The typed 2 must not reach the facts: the convergence stays 0 where it corrects nothing.
    QTest::newRow("grid to grid reads no convergence")
        << entry({"", "", "", "", "", "", "", "2", ""}, AzimuthReference::Grid, OutputNorth::Grid)
        << northOnly(AzimuthReference::Grid, 0, 0, OutputNorth::Grid);

    WellFacts elevation;
    elevation.elevation = -12.5; // below sea level
    QTest::newRow("elevation") << entry({"", "", "", "", "", "", "", "", "-12.5"}) << elevation;
    WellFacts seaLevel;
    // Elevation is optional, so a typed 0 gives a set value that differs from the empty box of the
    // first row.
    seaLevel.elevation = 0;
    QTest::newRow("elevation 0 is set") << entry({"", "", "", "", "", "", "", "", "0"}) << seaLevel;
    WellFacts feet;
    feet.unit = DepthUnit::Feet;
    QTest::newRow("feet") << entry({"", "", "", "", "", "", "", "", ""}, AzimuthReference::True,
                                   OutputNorth::True, DepthUnit::Feet)
                          << feet;
}

void TestWellFactsEntry::read()
{
    QFETCH(WellFactsEntry, typed);
    QFETCH(WellFacts, expected);
    // Default facts stand for a dialog that was opened with nothing set.
    const WellFactsEntryResult result = readWellFactsEntry(typed, WellFacts{});
    QVERIFY2(result.facts, result.fault.c_str());
    // The facts are compared as a whole, so a number that lands in the wrong field is caught as
    // well.
    QVERIFY(*result.facts == expected);
}

void TestWellFactsEntry::refused_data()
{
    QTest::addColumn<WellFactsEntry>("typed");
    QTest::addColumn<FactsBox>("box");
    QTest::addColumn<QString>("fault");

    // One text serves any gap in the tie-on; the box returned with it points to the first empty
    // one.
    const QString incomplete = QStringLiteral("连接点须填齐井深、井斜、方位、垂深、北坐标和东坐标");
    // A single filled box is enough to make the tie-on required in full, and the inclination is
    // the first one missing.
    QTest::newRow("tie-on depth only")
        << entry({"1000", "", "", "", "", "", "", "", ""}) << FactsBox::TieOnIncl << incomplete;
    // The blank in the east box counts as empty, so the tie-on is incomplete rather than holding a
    // bad number.
    QTest::newRow("tie-on without east") << entry({"1000", "0", "0", "1000", "0", " ", "", "", ""})
                                         << FactsBox::TieOnEast << incomplete;
    QTest::newRow("tie-on vertical depth no number")
        << entry({"1000", "0", "0", "abc", "0", "0", "", "", ""}) << FactsBox::TieOnTvd
        << QStringLiteral("连接点垂深必须是数字");
    QTest::newRow("exponent is no plain number")
        << entry({"1e3", "0", "0", "1000", "0", "0", "", "", ""}) << FactsBox::TieOnMd
        << QStringLiteral("连接点井深必须是数字");
    // A comma is not taken as a decimal point, so 0,5 is refused instead of being read as 0 or 5.
    QTest::newRow("decimal comma")
        << entry({"1000", "0", "0", "1000", "0,5", "0", "", "", ""}) << FactsBox::TieOnNorth
        << QStringLiteral("连接点北坐标必须是数字");
    QTest::newRow("tie-on inclination")
        << entry({"1000", "180.5", "0", "1000", "0", "0", "", "", ""}) << FactsBox::TieOnIncl
        << QStringLiteral("连接点井斜必须在0到180之间");
    QTest::newRow("tie-on azimuth")
        << entry({"1000", "10", "-1", "1000", "0", "0", "", "", ""}) << FactsBox::TieOnAzi
        << QStringLiteral("连接点方位必须在0到360之间");
    // The degree sign is part of the text and makes it no number. The survey has to be magnetic
    // here, or the box would not be read.
    QTest::newRow("declination no number")
        << entry({"", "", "", "", "", "", "4°", "", ""}, AzimuthReference::Magnetic)
        << FactsBox::Declination << QStringLiteral("磁偏角必须是数字");
    QTest::newRow("declination too large")
        << entry({"", "", "", "", "", "", "180.01", "", ""}, AzimuthReference::Magnetic)
        << FactsBox::Declination << QStringLiteral("磁偏角必须在-180到180之间");
    // The output is grid so that the convergence applies; from true to true the -181 would be
    // passed over.
    QTest::newRow("convergence too small")
        << entry({"", "", "", "", "", "", "", "-181", ""}, AzimuthReference::True,
                 OutputNorth::Grid)
        << FactsBox::Convergence << QStringLiteral("子午线收敛角必须在-180到180之间");
    // A sign without digits is neither an empty box nor a number.
    QTest::newRow("convergence no number")
        << entry({"", "", "", "", "", "", "", "-", ""}, AzimuthReference::Grid)
        << FactsBox::Convergence << QStringLiteral("子午线收敛角必须是数字");
    QTest::newRow("elevation no number")
        << entry({"", "", "", "", "", "", "", "", "25m"}) << FactsBox::Elevation
        << QStringLiteral("补心海拔必须是数字");
}

void TestWellFactsEntry::refused()
{
    QFETCH(WellFactsEntry, typed);
    QFETCH(FactsBox, box);
    QFETCH(QString, fault);
    const WellFactsEntryResult result = readWellFactsEntry(typed, WellFacts{});
    QVERIFY(!result.facts);
    QCOMPARE(QString::fromStdString(result.fault), fault);
    // The box is checked along with the text, since the two together tell the user what to correct
    // and where.
    QCOMPARE(result.box, box);
}

void TestWellFactsEntry::unchangedBoxesKeepTheirValues()
{
    // 0.1 + 0.2 and a declination of many digits show with 15 digits, which
    // read back as other numbers: confirmed unchanged, the facts stay.
    WellFacts shown;
    // 0.1 + 0.2 is held as 0.30000000000000004, and the other long values likewise have more
    // digits than a box shows.
    shown.tieOn = TieOn{1000.000000000001, 0.1 + 0.2, 45, 990, 60.123456789012345, -0.0};
    shown.north = {AzimuthReference::Magnetic, -4.123456789012345678, 0, OutputNorth::True};
    shown.elevation = 1.0 / 3.0;
    const WellFactsEntry boxes = wellFactsEntry(shown);
    QCOMPARE(QString::fromStdString(boxes.text(FactsBox::TieOnIncl)), QStringLiteral("0.3"));
    // The facts that filled the boxes are passed along. A box whose text still equals what they
    // show keeps the stored number instead of being parsed again.
    const WellFactsEntryResult result = readWellFactsEntry(boxes, shown);
    QVERIFY2(result.facts, result.fault.c_str());
    QVERIFY(*result.facts == shown);

    // A box typed over reads what is typed; the others keep theirs.
    WellFactsEntry changed = boxes;
    changed.text(FactsBox::TieOnIncl) = "0.3";
    // This text differs from the one shown for a third, so it is parsed and replaces the stored
    // elevation.
    changed.text(FactsBox::Elevation) = "25";
    const WellFactsEntryResult again = readWellFactsEntry(changed, shown);
    QVERIFY(again.facts);
    // The comparison is an exact == because QCOMPARE's tolerance would also accept 0.3 and hide
    // the loss.
    QVERIFY(again.facts->tieOn->incl == 0.1 + 0.2); // typed as shown: still shown's
    QVERIFY(*again.facts->elevation == 25.0);
    QVERIFY(again.facts->tieOn->north == 60.123456789012345);
    QVERIFY(again.facts->north.declination == -4.123456789012345678);
}

void TestWellFactsEntry::boxesOfFacts()
{
    WellFacts f;
    f.tieOn = TieOn{1410, 12, 44.5, 1398.25, -20.5, 30};
    // The declination of 7 is held in the facts but does not apply to a grid survey, so its box
    // must stay empty.
    f.north = {AzimuthReference::Grid, 7, 1.5, OutputNorth::True};
    f.unit = DepthUnit::Feet;
    f.elevation = 25;
    const WellFactsEntry e = wellFactsEntry(f);
    const std::array<std::string, FactsBoxCount> expected = {"1410",    "12",    "44.5",
                                                             "1398.25", "-20.5", "30",
                                                             "", // a grid survey has no declination
                                                             "1.5", // grid to true: the convergence
                                                             "25"};
    // Comparing the whole array also checks the order of the boxes and that the empty one is
    // really empty.
    QCOMPARE(e.numbers, expected);
    QVERIFY(e.survey == AzimuthReference::Grid && e.output == OutputNorth::True);
    QVERIFY(e.unit == DepthUnit::Feet);
    // Unset facts must show as empty boxes and not as 0, which for the elevation would read back
    // as a set value.
    const WellFactsEntry none = wellFactsEntry(WellFacts{});
    for (const std::string& text : none.numbers)
        QVERIFY(text.empty());
}

QTEST_GUILESS_MAIN(TestWellFactsEntry)
#include "test_well_facts_entry.moc"

// The station list's table for spreadsheets: Ctrl+C on the selected lines,
// the context menu's "复制全部" and "导出 CSV…", and the CSV file on disk.
#include "views/station_list_window.h"
#include "widgets/my_button.h"

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include <sys/stat.h>

#include "../support/computed_well.h"
#include "../support/small_tmpfs.h"
#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/station_table.h"
#include "engine/well_design.h"
#include "view_test_support.h"
#include "widgets/fonts.h"

using namespace norvessa;
using norvessa::test::ModalAnswers;

namespace {

// One station per line as measured depth, inclination and azimuth, separated by CRLF with none
// after the last. The same text goes to the engine in process and to the command-line program, so
// Rows must change along with it.
const char* const ExampleSurvey =
    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";

// Rows of the example survey as the data table report shows them (the
// example table's values; dogleg per 25 m worked out by hand).
const QStringList Headings = {
    QStringLiteral("序号"),         QStringLiteral("测深(米)"), QStringLiteral("井斜(度)"),
    QStringLiteral("方位(度)"),     QStringLiteral("段长(米)"), QStringLiteral("东西(米)"),
    QStringLiteral("南北(米)"),     QStringLiteral("位移(米)"), QStringLiteral("闭合方位(度)"),
    QStringLiteral("投影位移(米)"), QStringLiteral("垂深(米)"), QStringLiteral("狗腿(度/25m)")};
// Fields follow the order of Headings and hold no commas of their own, so tsv() can swap every
// comma for a tab. The last field of station 1 is 1.5 degrees over 300 m: 1.5 * 25 / 300 = 0.125,
// shown as 0.13.
const QStringList Rows = {
    QStringLiteral("1,300.00,1.50,345.56,300.00,-0.98,3.80,3.93,345.56,3.80,299.97,0.13"),
    QStringLiteral("2,400.00,4.50,245.56,100.00,-5.12,5.78,7.73,318.47,5.78,399.82,1.51"),
    QStringLiteral("3,800.00,10.67,123.00,400.00,-8.35,-37.37,38.29,192.60,-37.37,796.13,1.08"),
    QStringLiteral("4,1300.00,16.50,89.00,500.00,102.84,-69.25,123.99,123.95,-69.25,1281.93,0.49")};

// The expected plain-text copy. The numbers are zero-based indexes into Rows, so tsv({1, 3}) gives
// the headings and then stations 2 and 4. Every line ends in CRLF, the last one too.
QString tsv(const QList<int>& rows)
{
    QString text = Headings.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    // replace() edits its string in place, so each row is copied first; Rows is const and shared
    // by the other helpers.
    for (int r : rows)
        text +=
            QString(Rows[r]).replace(QLatin1Char(','), QLatin1Char('\t')) + QStringLiteral("\r\n");
    return text;
}

// The clipboard's HTML table as a rich-text reader finds it: one entry per
// table row, its cells' texts joined by commas. Empty without an HTML table.
QStringList clipboardHtmlRows()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasHtml())
        return {};
    QTextDocument document;
    document.setHtml(mime->html());
    QTextTable* table = nullptr;
    // The cast yields null for a frame that is not a table, so after the loop the pointer is set
    // only if the break was taken. The first top-level table wins.
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    if (!table)
        return {};
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            // A cell's text is read by selecting from its first to its last cursor position; an
            // empty cell gives an empty string and still keeps its place between the commas.
            QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
            cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(),
                               QTextCursor::KeepAnchor);
            cells << cursor.selectedText();
        }
        rows << cells.join(QLatin1Char(','));
    }
    return rows;
}

// Takes the same zero-based indexes as tsv() but returns a list without line ends, with the
// headings as its first entry, to match the shape of clipboardHtmlRows().
QStringList htmlRows(const QList<int>& rows)
{
    QStringList table = {Headings.join(QLatin1Char(','))};
    for (int r : rows)
        table << Rows[r];
    return table;
}

// Both flavours are there, and the HTML bytes declare the UTF-8 they are in,
// so a spreadsheet decodes the Chinese headings.
void checkClipboardFlavours()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QVERIFY(mime->formats().contains(QStringLiteral("text/plain")));
    QVERIFY(mime->formats().contains(QStringLiteral("text/html")));
    // The raw bytes are examined rather than html(), which would hand back text already decoded
    // and so could not show which encoding the bytes are in.
    const QByteArray bytes = mime->data(QStringLiteral("text/html"));
    QVERIFY(bytes.contains("charset=utf-8"));
    QVERIFY(bytes.contains(QStringLiteral("闭合方位(度)").toUtf8()));
}

// The whole expected file: the UTF-8 byte order mark, the headings, then all four stations, each
// line ending in CRLF. Comparing bytes rather than text keeps the mark and the line ends under
// test.
QByteArray csvFileBytes()
{
    QString text = Headings.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const QString& row : Rows)
        text += row + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

WellData exampleWell()
{
    return test::computedWell(ExampleSurvey, "");
}

// A tie-on at 1000 m (10 degrees, typed 90, tvd 990) and stations typed 90,
// 354 and 14 from magnetic north with a declination of -4 (86, 350 and 10
// towards true north), an elevation of 25 and the dogleg per 30 m. Station 1
// by hand: segment 30 m, build and dogleg 10 degrees over 30 m (10.00 per
// 30 m), no turn; tvd 990 + 180 * 30 (sin 20 - sin 10) / P / 10 = 1018.94
// (P = 3.14159), 海拔垂深 25 - 1018.94 = -993.94; north and east 30 (cos, sin
// 86) 180 (cos 10 - cos 20) / P / 10 = 0.54, 7.74, displacement 7.75 along 86.
const char* const FactsSurvey = "1030,20,90\r\n1060,20,354\r\n1090,20,14";
const QStringList FactsArguments = {"--tie-on",      "1000,10,90,990,0,0",
                                    "--azimuth-ref", "magnetic",
                                    "--declination", "-4",
                                    "--elevation",   "25",
                                    "--dogleg-base", "30",
                                    "--columns",     "all"};

WellData computedWithFacts(const char* survey, const WellFacts& facts, DoglegBase base)
{
    WellData data;
    data.doglegBase = base;
    CalculationState state;
    const ComputeResult result = computeWithFacts(data, state, survey, "E", facts);
    if (result.outcome != Outcome::Completed)
        qFatal("the survey did not compute: %s", result.message.c_str());
    return data;
}

WellData factsWell()
{
    WellFacts facts;
    facts.tieOn = TieOn{1000, 10, 90, 990, 0, 0};
    facts.north.survey = AzimuthReference::Magnetic;
    facts.north.declination = -4;
    facts.elevation = 25;
    return computedWithFacts(FactsSurvey, facts, DoglegBase::Per30m);
}

// The rows norvessa-compute prints for `survey` with `arguments`, without
// its own header.
QStringList commandLineRows(const char* survey, const QStringList& arguments)
{
    QProcess cli;
    cli.start(QStringLiteral(NORVESSA_COMPUTE_PATH), arguments);
    if (!cli.waitForStarted())
        return {QStringLiteral("not started")};
    cli.write(survey);
    cli.closeWriteChannel();
    if (!cli.waitForFinished(30000) || cli.exitCode() != 0)
        return {QString::fromUtf8(cli.readAllStandardError())};
    QStringList rows =
        QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    rows.removeFirst(); // its own English header
    return rows;
}

// A file that can't be opened reads as empty, so a QTRY_COMPARE on the result can keep polling
// until the export has created the file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the list's context menu as a right click does and triggers `choice`
// in it once it shows.
void chooseFromListMenu(Form2& form, const QString& choice, QStringList* shownItems = nullptr)
{
    // Queued before the event is sent, because a menu that runs its own event loop would hold up
    // sendEvent() until it closes; the timer then fires inside that loop. The text is captured by
    // value, but shownItems is a bare pointer and must outlive the menu.
    QTimer::singleShot(0, [choice, shownItems] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (shownItems)
                shownItems->append(action->text());
            // The loop goes on after a match so that shownItems receives every entry, not just
            // those up to the chosen one.
            if (action->text() == choice)
                chosen = action;
        }
        // The popup is closed before the action runs, so a dialog the action opens does not come
        // up while the menu is still the active popup.
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    const QPoint at(20, 10);
    // The event carries the point twice, in viewport coordinates and in global ones, and goes to
    // the viewport because that is the widget a real right click on the lines would reach.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.List1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form.List1->viewport(), &event);
}

// An answer to the save dialog: `path` as if typed, then accepted.
std::function<void(QFileDialog*)> saveAs(const QString& path)
{
    return [path](QFileDialog* dialog) { norvessa::test::chooseInFileDialog(dialog, path); };
}

} // namespace

class StationTableExportTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ctrlCCopiesSelectedRows();
    void copyAllFromMenu();
    void copyFollowsDoglegBase();
    void exportWritesCsv();
    void exportAppendsSuffixAndAsks_data();
    void exportAppendsSuffixAndAsks();
    void exportOnFullDiskKeepsOldFile();
    void exportReplacesOnlyRegularFiles_data();
    void exportReplacesOnlyRegularFiles();
    void csvMatchesCommandLine();
    void buttonsCopyAndExport();
    void copyCarriesFactsColumns();
    void exportCarriesPlanColumns();
    void factsCsvMatchesCommandLine();
    void targetsAloneChangeNothing();
};

void StationTableExportTest::initTestCase()
{
    installFontSubstitutions();
}

void StationTableExportTest::ctrlCCopiesSelectedRows()
{
    WellData well = exampleWell();
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.List1->model()->rowCount(), 4);

    // Stations 4 and 2 picked with Ctrl in that order: copied in list order.
    QTest::mouseClick(form.List1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form.List1->visualRect(form.List1->model()->index(3, 0)).center());
    QTest::mouseClick(form.List1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      form.List1->visualRect(form.List1->model()->index(1, 0)).center());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form.List1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), tsv({1, 3}));
    // The same rows as a table a spreadsheet pastes into cells.
    QCOMPARE(clipboardHtmlRows(), htmlRows({1, 3}));
    checkClipboardFlavours();
}

void StationTableExportTest::copyAllFromMenu()
{
    WellData well = exampleWell();
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QGuiApplication::clipboard()->clear();
    QStringList items;
    chooseFromListMenu(form, QStringLiteral("复制全部"), &items);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), tsv({0, 1, 2, 3}));
    // The comparison covers the whole menu: exactly these two entries, in this order.
    QCOMPARE(items, QStringList({QStringLiteral("复制全部"), QStringLiteral("导出 CSV…")}));
    QCOMPARE(clipboardHtmlRows(), htmlRows({0, 1, 2, 3}));
    checkClipboardFlavours();
}

// Per 30 m the dogleg column says so, and its values are 0.3 of those per
// 100 m: 1.5 degrees over the first 300 m is 0.5 per 100 m, 0.15 per 30 m;
// 6.03 * 0.3 = 1.81 at station 2.
void StationTableExportTest::copyFollowsDoglegBase()
{
    WellData well = exampleWell();
    well.doglegBase = DoglegBase::Per30m;
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QGuiApplication::clipboard()->clear();
    chooseFromListMenu(form, QStringLiteral("复制全部"));
    // Waiting for text first matters for the indexing below: splitting an empty string gives a
    // single entry, and lines[1] would be out of range.
    QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QVERIFY(lines[0].endsWith(QStringLiteral("\t垂深(米)\t狗腿(度/30m)")));
    QVERIFY(lines[1].endsWith(QStringLiteral("\t299.97\t0.15")));
    QVERIFY(lines[2].endsWith(QStringLiteral("\t399.82\t1.81")));
}

void StationTableExportTest::exportWritesCsv()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("井A.csv"));
    WellData well = exampleWell();
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalAnswers answers;
    // The answer is registered before the menu opens, as the dialog may block until something
    // closes it.
    answers.expect<QFileDialog>(saveAs(path));
    chooseFromListMenu(form, QStringLiteral("导出 CSV…"));
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(fileBytes(path), csvFileBytes());
}

void StationTableExportTest::exportAppendsSuffixAndAsks_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("written");
    QTest::newRow("new name") << false << false << true;
    QTest::newRow("existing, replaced") << true << true << true;
    QTest::newRow("existing, kept") << true << false << false;
}

void StationTableExportTest::exportAppendsSuffixAndAsks()
{
    QFETCH(bool, exists);
    QFETCH(bool, replace);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString typed = dir.filePath(QStringLiteral("table"));
    const QString completed = typed + QStringLiteral(".csv");
    const QByteArray old("old contents");
    // The old file gets the completed name, not the typed one, so the question can only come up if
    // the suffix is added before the check for an existing file.
    if (exists) {
        QFile f(completed);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }

    WellData well = exampleWell();
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The dialog asks before it replaces the file its name completes to.
    ModalAnswers answers;
    QString question;
    answers.expect<QFileDialog>(saveAs(typed));
    if (exists)
        answers.expect<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    chooseFromListMenu(form, QStringLiteral("导出 CSV…"));
    // Without this wait the "kept" case would prove nothing: the old contents match from the
    // start, so the next comparison would pass before the question was even asked.
    if (exists)
        QTRY_COMPARE(question, QStringLiteral("table.csv 已存在。\n要替换它吗？"));
    QTRY_COMPARE(fileBytes(completed), written ? csvFileBytes() : old);
    QVERIFY(!QFile::exists(typed));
    QCOMPARE(answers.seen(), exists ? 2 : 1);
}

void StationTableExportTest::exportOnFullDiskKeepsOldFile()
{
    test::SmallTmpfs disk(16);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));
    const QString path = disk.path() + QStringLiteral("/table.csv");
    const QByteArray old("a table saved earlier\r\n");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    disk.fill();

    WellData well = exampleWell();
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The dialog asks before replacing the file it names; then the write fails.
    ModalAnswers answers;
    QString message;
    answers.expect<QFileDialog>(saveAs(path));
    answers.expect<QMessageBox>(
        [](QMessageBox* replace) { replace->button(QMessageBox::Yes)->click(); });
    answers.expect<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    chooseFromListMenu(form, QStringLiteral("导出 CSV…"));
    QTRY_VERIFY(!message.isEmpty());
    QVERIFY2(message.startsWith(QStringLiteral("无法保存文件：") + path), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\n磁盘空间不足")), qPrintable(message));
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("table.csv")});
}

void StationTableExportTest::exportReplacesOnlyRegularFiles_data()
{
    QTest::addColumn<bool>("fifo"); // else a 0444 file
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << true << QStringLiteral("不是普通文件");
    QTest::newRow("0444 file") << false << QStringLiteral("文件是只读的");
}

void StationTableExportTest::exportReplacesOnlyRegularFiles()
{
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    const QByteArray name = QFile::encodeName(path);
    const QByteArray old("a table saved earlier\r\n");
    if (fifo) {
        QVERIFY(::mkfifo(name.constData(), 0644) == 0);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        // Mode 0444 bars writing to the file, but the directory stays writable, and POSIX would
        // still let a rename replace the file. The refusal therefore has to come from a check of
        // the file itself.
        QVERIFY(::chmod(name.constData(), 0444) == 0);
    }

    WellData well = exampleWell();
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalAnswers answers;
    QString message;
    // Refused before the question to replace it.
    answers.expect<QFileDialog>(saveAs(path));
    answers.expect<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    chooseFromListMenu(form, QStringLiteral("导出 CSV…"));
    QTRY_VERIFY(!message.isEmpty());
    QCOMPARE(message, QStringLiteral("无法保存文件：") + path + QLatin1Char('\n') + reason);
    // The save dialog and the refusal make two; a question about replacing would have been a
    // third.
    QCOMPARE(answers.seen(), 2);
    struct stat st {};
    QVERIFY(::stat(name.constData(), &st) == 0);
    QCOMPARE(S_ISFIFO(st.st_mode), fifo);
    // The contents are read back only for the regular file, since opening a FIFO for reading can
    // block until a writer appears.
    if (!fifo) {
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(st.st_mode & 07777, mode_t(0444));
    }
    // Hidden brings in dot files, where a leftover temporary could sit, and System brings in the
    // FIFO, which QDir otherwise leaves out.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("table.csv")});
}

// The exported rows are the rows norvessa-compute prints, value for value.
void StationTableExportTest::csvMatchesCommandLine()
{
    QProcess cli;
    cli.start(QStringLiteral(NORVESSA_COMPUTE_PATH), {});
    QVERIFY(cli.waitForStarted());
    cli.write(ExampleSurvey);
    // Closing the channel gives the program end of input; one that reads to the end would
    // otherwise wait until the timeout.
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QStringList cliRows =
        QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    cliRows.removeFirst(); // its own English header

    QString exported = QString::fromUtf8(QByteArray::fromStdString(stationTableCsv(exampleWell())));
    // Both outputs are cut into rows without their heading, so the different line ends, LF there
    // and CRLF here, and the different headings don't affect the comparison.
    QStringList csvRows = exported.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    csvRows.removeFirst();
    QCOMPARE(csvRows, cliRows);
}

// The window's own buttons: "复制" copies the selected stations, all of them
// when none is selected; "导出CSV…" saves the table as the menu's item does.
void StationTableExportTest::buttonsCopyAndExport()
{
    WellData well = exampleWell();
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.MyButton2->isVisible() && form.MyButton3->isVisible());
    QCOMPARE(form.MyButton2->text(), QStringLiteral("复制"));
    QCOMPARE(form.MyButton3->text(), QStringLiteral("导出CSV…"));

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(form.MyButton2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), tsv({0, 1, 2, 3}));

    QTest::mouseClick(form.List1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form.List1->visualRect(form.List1->model()->index(2, 0)).center());
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(form.MyButton2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), tsv({2}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("井B.csv"));
    ModalAnswers answers;
    answers.expect<QFileDialog>(saveAs(path));
    QTest::mouseClick(form.MyButton3, Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(fileBytes(path), csvFileBytes());
}

// Ctrl+C on station 1 of the well with facts: the twelve columns, 方位 as
// typed, then 方位(修正), 海拔垂深 and the rates per 30 m, in the text and in
// the HTML table alike.
void StationTableExportTest::copyCarriesFactsColumns()
{
    WellData well = factsWell();
    Form2 form(well);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.List1->model()->rowCount(), 3);
    QTest::mouseClick(form.List1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form.List1->visualRect(form.List1->model()->index(0, 0)).center());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form.List1, Qt::Key_C, Qt::ControlModifier);
    const QString heading = QStringLiteral(
        "序号,测深(米),井斜(度),方位(度),段长(米),东西(米),南北(米),位移(米),闭合方位(度),"
        "投影位移(米),垂深(米),狗腿(度/30m),方位(修正),海拔垂深(米),造斜率(度/30m),"
        "方位变化率(度/30m)");
    const QString row = QStringLiteral(
        "1,1030.00,20.00,90.00,30.00,7.74,0.54,7.75,86.00,0.54,1018.94,10.00,86.00,-993.94,"
        "10.00,0.00");
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QString(heading).replace(QLatin1Char(','), QLatin1Char('\t')) + QStringLiteral("\r\n") +
            QString(row).replace(QLatin1Char(','), QLatin1Char('\t')) + QStringLiteral("\r\n"));
    QCOMPARE(clipboardHtmlRows(), (QStringList{heading, row}));
}

// A straight horizontal plan due north at 100 m and a hole parallel to it
// from a tie-on 3 m higher and 4 m to the right (east): 距设计 5, 上下偏差
// +3, 左右偏差 +4 at both stations, the plan's md theirs. The hole sinks
// 500 cos(90 P / 180) = 0.0007 m every 500 m, inside the rounding; its
// displacement sqrt(500^2 + 4^2) = 500.02 along atan(4 / 500) = 0.46, then
// 1000.01 along 0.23.
void StationTableExportTest::exportCarriesPlanColumns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.csv"));
    WellFacts facts;
    facts.tieOn = TieOn{0, 90, 0, 97, 0, 4};
    WellData well = computedWithFacts("500,90,0\r\n1000,90,0", facts, DoglegBase::Per25m);
    WellDesign design;
    design.planText = "0,90,0\r\n1000,90,0";
    QVERIFY(readPlan(design.planText, TieOn{0, 90, 0, 100, 0, 0}, design.plan).ok);
    Form2 form(well, design);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalAnswers answers;
    answers.expect<QFileDialog>(saveAs(path));
    QTest::mouseClick(form.MyButton3, Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(path));
    const QByteArray expected =
        QByteArray("\xEF\xBB\xBF") +
        QStringLiteral("序号,测深(米),井斜(度),方位(度),段长(米),东西(米),南北(米),位移(米),"
                       "闭合方位(度),投影位移(米),垂深(米),狗腿(度/25m),造斜率(度/25m),"
                       "方位变化率(度/25m),设计井深(米),距设计(米),上下偏差(米),左右偏差(米)\r\n"
                       "1,500.00,90.00,0.00,500.00,4.00,500.00,500.02,0.46,500.00,97.00,0.00,"
                       "0.00,0.00,500.00,5.00,3.00,4.00\r\n"
                       "2,1000.00,90.00,0.00,500.00,4.00,1000.00,1000.01,0.23,1000.00,97.00,0.00,"
                       "0.00,0.00,1000.00,5.00,3.00,4.00\r\n")
            .toUtf8();
    QCOMPARE(fileBytes(path), expected);
}

// With the same facts norvessa-compute --columns all prints the same rows as
// the exported file, value for value, its added columns in the same order.
void StationTableExportTest::factsCsvMatchesCommandLine()
{
    const QStringList cliRows = commandLineRows(FactsSurvey, FactsArguments);
    QStringList csvRows = QString::fromUtf8(QByteArray::fromStdString(stationTableCsv(factsWell())))
                              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    csvRows.removeFirst();
    QCOMPARE(csvRows, cliRows);
    QCOMPARE(csvRows.size(), 3);
}

// A design with targets and no plan adds no column: the copy and the file
// are the bytes of a well without any.
void StationTableExportTest::targetsAloneChangeNothing()
{
    WellData well = exampleWell();
    WellDesign design;
    design.targets.push_back({"A", 1000, 10, 10, 5});
    Form2 form(well, design);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(form.MyButton2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), tsv({0, 1, 2, 3}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    ModalAnswers answers;
    answers.expect<QFileDialog>(saveAs(path));
    QTest::mouseClick(form.MyButton3, Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(fileBytes(path), csvFileBytes());
}

QTEST_MAIN(StationTableExportTest)
#include "tst_station_table_export.moc"

// The preview's "存为PDF": Qt's own save dialog driven as the user would,
// ".pdf" appended when missing, the question before an existing file is
// replaced, the pages at the printed size whatever the preview's scale (the
// same pages the command-line tool writes), read back with pdftotext and
// pdfinfo, and the message when the file cannot be written or is refused (a
// FIFO, a 0444 file).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include <sys/stat.h>

#include "../support/computed_well.h"
#include "../support/modal_answers.h"
#include "engine/computation.h"
#include "engine/well_design.h"
#include "preview_test_support.h"
#include "report_test_support.h"
#include "reports/print_preview.h"
#include "widgets/fonts.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

// The one source of survey text for both sides of a comparison: computedWell() parses it for the
// preview and runCompute() is given it again for the tool. A change made here therefore reaches
// both reports alike.
QByteArray surveyOf(int stations)
{
    QByteArray survey = spiralSurvey(stations);
    survey.replace("\n", "\r\n");
    return survey;
}

// As the command-line tool computes a survey text: no well number.
WellData computedWell(int stations, int reportMode)
{
    // The qualifier is needed: inside this unnamed namespace a plain computedWell finds this
    // two-argument overload first, which hides the support function. reportMode 0 gives the table,
    // 1 the plot.
    return test::computedWell(surveyOf(stations), "", reportMode);
}

// Asks pdfinfo for the page count. -1 stands for any failure: the program did not start, ran past
// 30 seconds, exited non-zero or printed no "Pages:" line. No expected count can match it, so a
// bad file fails the caller's comparison.
int pdfPageCount(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    // waitForFinished() also returns false when the program could not be started, and the exit
    // code means something only once the process has ended, hence this order.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    // A line such as "Pages:          6" loses its first six characters, the label with its colon,
    // then the padding, and 6 is left.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A file that cannot be opened reads as empty. The callers compare with non-empty bytes, so a
// missing file fails their check just as a changed one does.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tests share one pattern: open a preview, queue the answers in the order the dialogs will
// come, trigger the "savePdf" action, then look at answers.seen() and the disk. The answers must
// be queued first, because the dialogs open and close inside trigger(). Tests that list a folder's
// contents use a QTemporaryDir of their own; m_dir is shared, so the names put in it must differ
// from test to test and row to row.
class TestPreviewSavePdf final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Queues the answer to the save dialog that "存为PDF" opens: `path`
    // chosen, or a null path to cancel. `title` receives its caption. Should
    // the dialog stay open after its own question was declined, the user
    // gives up.
    static void chooseInDialog(ModalAnswers& answers, const QString& path, QString* title = nullptr,
                               QStringList* filters = nullptr)
    {
        // Captured by value because the handler runs after this function has returned, when the
        // dialog opens. The two pointers are copied as pointers, so what they point to must live
        // until trigger() is back.
        answers.expect<QFileDialog>([=](QFileDialog* d) {
            // Caption and filters are read before the path is looked at, so a cancelled dialog
            // reports them too.
            if (title)
                *title = d->windowTitle();
            if (filters)
                *filters = d->nameFilters();
            // Null, not merely empty: QString() cancels, while QStringLiteral("") would go on to
            // be typed as a name.
            if (path.isNull()) {
                d->reject();
                return;
            }
            chooseInFileDialog(d, path);
            // A dialog left open here would keep its modal loop running, and trigger() would not
            // return to the test.
            if (d->isVisible())
                d->reject();
        });
    }

private slots:
    // Runs once before the tests. A failure here makes Qt Test skip them all, so none has to check
    // m_dir again.
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_dir.isValid());
    }

    // Saving has to stand directly after printing in the menu row. A missing save entry has index
    // -1, which can't equal the other index plus one, as that is 0 or more.
    void menuPlace()
    {
        WellData data = computedWell(3, 0);
        auto w = openPreview(data);
        QStringList names;
        for (QAction* a : w->findChild<QMenuBar*>()->actions())
            names << a->text();
        QCOMPARE(names.indexOf(QStringLiteral("存为PDF")),
                 names.indexOf(QStringLiteral("打印")) + 1);
    }

    // The null path takes the handler's reject branch. The preview itself must survive the
    // cancelled dialog and stay on screen.
    void cancelWritesNothing()
    {
        QTemporaryDir dir;
        WellData data = computedWell(45, 0);
        auto w = openPreview(data);
        QString title;
        ModalAnswers answers;
        chooseInDialog(answers, QString(), &title);
        w->findChild<QAction*>(QStringLiteral("savePdf"))->trigger();
        QCOMPARE(answers.seen(), 1);
        QCOMPARE(title, QStringLiteral("存为PDF"));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(w->isVisible());
    }

    // Every page at the printed size whatever the preview's scale, the same
    // pages as norvessa-compute --report writes for the same survey.
    void pagesAtPrintedSize_data()
    {
        QTest::addColumn<int>("stations");
        QTest::addColumn<int>("reportMode");
        QTest::addColumn<QString>("scaleItem");
        QTest::addColumn<int>("pages");
        // The page counts follow from 40 stations to a table page: 45 stations need 2 pages, and
        // 201 need 6, the last holding a single row. The scales lie on both sides of 100%, so a
        // scale leaking into the file would show as larger or smaller pages.
        QTest::newRow("table 45 at 200%") << 45 << 0 << QStringLiteral("k200") << 2;
        QTest::newRow("table 201 at 75%") << 201 << 0 << QStringLiteral("k75") << 6;
        QTest::newRow("plot at 150%") << 30 << 1 << QStringLiteral("k150") << 1;
    }
    void pagesAtPrintedSize()
    {
        QFETCH(int, stations);
        QFETCH(int, reportMode);
        QFETCH(QString, scaleItem);
        QFETCH(int, pages);
        WellData data = computedWell(stations, reportMode);
        auto w = openPreview(data);
        // The scale is changed before saving, so that the preview and the printed size differ when
        // the file is written.
        w->findChild<QAction*>(scaleItem)->trigger();

        // Typed without a suffix, to have ".pdf" appended. The row's tag in the name keeps the
        // rows apart in m_dir; a name used twice would bring up the replace question and upset the
        // count of one dialog.
        const QString base =
            m_dir.filePath(QStringLiteral("saved-%1").arg(QTest::currentDataTag()));
        QStringList filters;
        ModalAnswers answers;
        chooseInDialog(answers, base, nullptr, &filters);
        w->findChild<QAction*>(QStringLiteral("savePdf"))->trigger();
        QCOMPARE(answers.seen(), 1);
        QVERIFY(filters.join(QLatin1Char(' ')).contains(QStringLiteral("*.pdf")));
        const QString path = base + QStringLiteral(".pdf"); // appended
        QVERIFY(QFile::exists(path));
        QVERIFY(!QFile::exists(base));
        QCOMPARE(pdfPageCount(path), pages);

        const QVector<PdfPage> saved = readPdf(path);
        QCOMPARE(saved.size(), pages);
        // A4 in points: 210 x 297 mm is about 595 x 842.
        for (const PdfPage& page : saved)
            QVERIFY(std::abs(page.width - 595) < 2 && std::abs(page.height - 842) < 2);
        if (reportMode == 0) {
            QVERIFY(saved[0].contains(QStringLiteral("表(第1页)")));
            // Rows 0.4 cm apart: the printed size, not the preview's.
            double first = -1, second = -1;
            // Finds the rows of stations 1 and 2 by their numbers in the leftmost column. The 4 cm
            // limit keeps out the same digits further right, and the test for a negative value
            // keeps the first match. Should a number not be found, its -1 stays and the spacing
            // check below fails: with both missing the difference is 0, not the 11.3 points that
            // 0.4 cm makes.
            for (const Word& word : saved[0].words) {
                if (word.text == QStringLiteral("1") && word.xMax < 4 * PointsPerCm && first < 0)
                    first = word.yMin;
                if (word.text == QStringLiteral("2") && word.xMax < 4 * PointsPerCm && second < 0)
                    second = word.yMin;
            }
            QVERIFY(std::abs(second - first - 0.4 * PointsPerCm) < 0.05);
        }

        // The same words at the same places as the command-line report.
        const QString cliPath = m_dir.filePath(QStringLiteral("cli-%1.pdf").arg(pages));
        // The tool gets the same survey text on its own route. Its file is named by page count,
        // which differs between the three rows (2, 6 and 1).
        const RunResult r =
            runCompute({QStringLiteral("--report"),
                        reportMode == 1 ? QStringLiteral("plot") : QStringLiteral("table"),
                        QStringLiteral("--pdf"), cliPath},
                       surveyOf(stations));
        QCOMPARE(r.exitCode, 0);
        const QVector<PdfPage> cli = readPdf(cliPath);
        QCOMPARE(cli.size(), saved.size());
        for (int p = 0; p < cli.size(); ++p) {
            // The counts are compared first because QCOMPARE leaves the function on failure, which
            // keeps the index below in range for both lists. Words are paired by position, so
            // their order in the file has to agree as well.
            QCOMPARE(cli[p].words.size(), saved[p].words.size());
            for (int i = 0; i < cli[p].words.size(); ++i) {
                QCOMPARE(saved[p].words[i].text, cli[p].words[i].text);
                QVERIFY(std::abs(saved[p].words[i].xMin - cli[p].words[i].xMin) < 0.01);
                QVERIFY(std::abs(saved[p].words[i].yMin - cli[p].words[i].yMin) < 0.01);
            }
        }
    }

    // The well's plan and targets, handed to the preview, are on its pages
    // as on the command-line tool's: the same words at the same places.
    void designAsTheTool_data()
    {
        QTest::addColumn<int>("reportMode");
        QTest::newRow("table") << 0;
        QTest::newRow("plot") << 1;
    }
    void designAsTheTool()
    {
        QFETCH(int, reportMode);
        // Two stations straight down, so the distances expected below can be worked out by hand.
        const QByteArray survey = "100,0,0\r\n200,0,0\r\n";
        WellData data = test::computedWell(survey, "", reportMode);
        WellDesign design;
        design.planText = "0,0,0\r\n50,0,0";
        // The design carries the plan twice, as text and as parsed stations; readPlan() fills the
        // second from the first, which keeps the two in step.
        QVERIFY(readPlan(design.planText, TieOn{}, design.plan).ok);
        // A target at 150 m, 3 north and 4 east, with radius 5. The tool is given the same numbers
        // below as "T1,150,3,4,5"; change both together.
        design.targets = {Target{"T1", 150, 3, 4, 5}};
        // Built directly because the design has to be passed in. data and design are declared
        // before the window, so they are destroyed after it.
        auto w = std::make_unique<yl>(data, nullptr, &design);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        const QString path =
            m_dir.filePath(QStringLiteral("design-%1.pdf").arg(QTest::currentDataTag()));
        ModalAnswers answers;
        chooseInDialog(answers, path);
        w->findChild<QAction*>(QStringLiteral("savePdf"))->trigger();
        QCOMPARE(answers.seen(), 1);
        const QVector<PdfPage> saved = readPdf(path);
        QCOMPARE(saved.size(), 1);
        // The vertical well's last station, at 200 m, is 150 m below the
        // plan's end at 50 m; at 150 m the well is 5 m from the target's
        // centre at N 3, E 4.
        const QString text = saved[0].text();
        QVERIFY2(text.contains(QStringLiteral("最大距设计: 150.00 m (井深 200.00 m)")),
                 qPrintable(text));
        // The distance is the root of 3² + 4², exactly 5 and equal to the radius: a well on the
        // rim counts as a hit.
        QVERIFY2(text.contains(QStringLiteral("靶点 T1: 靶心距 5.00 m, 靶半径 5.00 m, 中靶")),
                 qPrintable(text));

        const QString planPath = m_dir.filePath(QStringLiteral("design-plan.txt"));
        QFile plan(planPath);
        QVERIFY(plan.open(QIODevice::WriteOnly));
        // Ends with a line break where planText has none; both must read as the same two-station
        // plan.
        plan.write("0,0,0\r\n50,0,0\r\n");
        // Closing writes out the buffered bytes, which must be on disk before the tool opens the
        // file.
        plan.close();
        const QString cliPath =
            m_dir.filePath(QStringLiteral("design-cli-%1.pdf").arg(QTest::currentDataTag()));
        const RunResult r =
            runCompute({QStringLiteral("--report"),
                        reportMode == 1 ? QStringLiteral("plot") : QStringLiteral("table"),
                        QStringLiteral("--plan"), planPath, QStringLiteral("--target"),
                        QStringLiteral("T1,150,3,4,5"), QStringLiteral("--pdf"), cliPath},
                       survey);
        QCOMPARE(r.exitCode, 0);
        const QVector<PdfPage> cli = readPdf(cliPath);
        QCOMPARE(cli.size(), 1);
        QCOMPARE(cli[0].words.size(), saved[0].words.size());
        for (int i = 0; i < cli[0].words.size(); ++i) {
            QCOMPARE(saved[0].words[i].text, cli[0].words[i].text);
            QVERIFY(std::abs(saved[0].words[i].xMin - cli[0].words[i].xMin) < 0.01);
            QVERIFY(std::abs(saved[0].words[i].yMin - cli[0].words[i].yMin) < 0.01);
        }
    }

    void suffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // The suffix is added, not exchanged: "b.txt" keeps its own and becomes "b.txt.pdf". A
        // name that ends in ".pdf" in either case is left as typed, so "C.PDF" doesn't turn into
        // "C.PDF.pdf".
        QTest::newRow("no suffix") << QStringLiteral("a") << QStringLiteral("a.pdf");
        QTest::newRow("other suffix") << QStringLiteral("b.txt") << QStringLiteral("b.txt.pdf");
        QTest::newRow("upper case") << QStringLiteral("C.PDF") << QStringLiteral("C.PDF");
        QTest::newRow("already .pdf") << QStringLiteral("d.pdf") << QStringLiteral("d.pdf");
    }
    void suffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        WellData data = computedWell(5, 1);
        auto w = openPreview(data);
        ModalAnswers answers;
        chooseInDialog(answers, dir.filePath(typed));
        w->findChild<QAction*>(QStringLiteral("savePdf"))->trigger();
        QCOMPARE(answers.seen(), 1);
        // Comparing the whole listing also shows that nothing was written under the typed name or
        // left beside the result.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(pdfPageCount(dir.filePath(written)), 1);
    }

    // An existing file is replaced only when the user says so, whether the
    // name was typed with ".pdf" or got it appended: the program asks about
    // the completed name.
    void replaceAsks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("replace");
        QTest::newRow("appended, no keeps the old file") << QStringLiteral("old") << false;
        QTest::newRow("appended, yes replaces it") << QStringLiteral("old") << true;
        QTest::newRow("typed, no keeps the old file") << QStringLiteral("old.pdf") << false;
        QTest::newRow("typed, yes replaces it") << QStringLiteral("old.pdf") << true;
    }
    void replaceAsks()
    {
        QFETCH(QString, typed);
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.pdf"));
        // Deliberately not a PDF: pdfinfo can report 2 pages for this path only if the file really
        // was replaced.
        const QByteArray old("not a report, kept byte for byte\n");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        WellData data = computedWell(45, 0);
        auto w = openPreview(data);
        QString question;
        ModalAnswers answers;
        chooseInDialog(answers, dir.filePath(typed));
        // Queued second, since the question comes after the file dialog. Capturing by reference
        // works here because the test's locals outlive trigger().
        answers.expect<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            QTest::mouseClick(box->button(replace ? QMessageBox::Yes : QMessageBox::No),
                              Qt::LeftButton);
        });
        w->findChild<QAction*>(QStringLiteral("savePdf"))->trigger();
        QCOMPARE(answers.seen(), 2);
        // The question must name the completed file, also in the rows where just "old" was typed.
        QVERIFY2(question.contains(QStringLiteral("old.pdf")), qPrintable(question));
        if (replace) {
            QCOMPARE(pdfPageCount(path), 2);
        } else {
            QCOMPARE(contents(path), old);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});
        QVERIFY(w->isVisible());
    }

    // A FIFO or a 0444 PDF chosen: refused before any question, left as it was.
    void refusedTargetSaysWhy_data()
    {
        QTest::addColumn<bool>("fifo"); // else a 0444 file
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << true << QStringLiteral("不是普通文件");
        QTest::newRow("0444 file") << false << QStringLiteral("文件是只读的");
    }
    void refusedTargetSaysWhy()
    {
        QFETCH(bool, fifo);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("old.pdf"));
        // The POSIX calls below take bytes, so the path is converted as Qt itself converts file
        // names.
        const QByteArray name = QFile::encodeName(path);
        const QByteArray old = "%PDF-1.4 an earlier report";
        if (fifo) {
            QVERIFY(::mkfifo(name.constData(), 0644) == 0);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
            // Closed before the mode changes, so the bytes are already in the file when it becomes
            // read-only.
            f.close();
            QVERIFY(::chmod(name.constData(), 0444) == 0);
        }
        WellData data = computedWell(45, 0);
        auto w = openPreview(data);
        QString shown;
        ModalAnswers answers;
        chooseInDialog(answers, path);
        answers.expect<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        w->findChild<QAction*>(QStringLiteral("savePdf"))->trigger();
        QCOMPARE(answers.seen(), 2); // refused before the question to replace it
        const QStringList lines = shown.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("无法保存文件：") + QDir::toNativeSeparators(path));
        // Two lines exactly: the path, then the reason. The size is tested before the second line
        // is looked at.
        QVERIFY2(lines.size() == 2 && lines.value(1).endsWith(reason), qPrintable(shown));
        struct stat st {};
        QVERIFY(::stat(name.constData(), &st) == 0);
        // The kind of file must be unchanged: a FIFO is still a FIFO and has not been swapped for
        // a regular file of the same name.
        QCOMPARE(S_ISFIFO(st.st_mode), fifo);
        // The FIFO is not read back, because opening one for reading waits until somebody opens it
        // for writing.
        if (!fifo)
            QCOMPARE(contents(path), old);
        // QDir::System is what makes a FIFO appear in the listing on Unix, and QDir::Hidden would
        // reveal a temporary file with a leading dot.
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("old.pdf")});
        QVERIFY(w->isVisible());
    }

    // A file that cannot be written: its folder is a regular file.
    void unwritableTargetSaysSo()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("plain"));
        {
            QFile f(notAFolder);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // A path below a regular file can't be created by any user, so the failure doesn't depend
        // on permissions or on who runs the test.
        const QString path = notAFolder + QStringLiteral("/report.pdf");
        WellData data = computedWell(45, 0);
        auto w = openPreview(data);
        QString shown;
        bool okOnly = false;
        ModalAnswers answers;
        chooseInDialog(answers, path);
        answers.expect<QMessageBox>([&](QMessageBox* box) {
            // Text and buttons are read before the click, which closes the box.
            shown = box->text();
            okOnly = box->standardButtons() == QMessageBox::Ok;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        w->findChild<QAction*>(QStringLiteral("savePdf"))->trigger();
        QCOMPARE(answers.seen(), 2);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("无法保存文件：") + QDir::toNativeSeparators(path));
        // The system's reason must be there, but its wording is left open.
        QVERIFY2(lines.size() >= 2 && !lines.value(1).trimmed().isEmpty(), qPrintable(shown));
        QVERIFY(okOnly);
        QVERIFY(w->isVisible());
        QCOMPARE(contents(notAFolder), QByteArray("x"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("plain")});
    }

    // 2,500 pages of 100,000 stations: a progress window names the page
    // being drawn while the windows keep painting, and closes when the file
    // is written with every page.
    void longReportShowsProgress()
    {
        QByteArray survey;
        // Depths run in steps of 10 m, so station 100,000 lies at 1,000,000 m; that figure is
        // looked for on the last page.
        for (int k = 1; k <= 100'000; ++k)
            survey += QByteArray::number(10 * k) + ",0,0\n";
        WellData data = test::computedWell(survey, "NV-L", 0);
        auto w = openPreview(data);
        const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
        ModalAnswers answers;
        chooseInDialog(answers, path);
        QString label;
        int maximum = -1;
        answers.expect<QProgressDialog>([&](QProgressDialog* progress) {
            label = progress->labelText();
            maximum = progress->maximum();
            // It closes by itself when the last page is written, however
            // long that takes on this machine.
            answers.ignore(progress);
        });
        w->findChild<QAction*>(QStringLiteral("savePdf"))->trigger();
        // The file dialog and the progress window, with nothing else asking for an answer in
        // between.
        QCOMPARE(answers.seen(), 2);
        QCOMPARE(answers.unexpected(), 0);
        // The number of the page being drawn is left open, as it depends on when the window was
        // caught; the text around it and the total are fixed.
        QVERIFY2(label.startsWith(QStringLiteral("正在存为PDF：第 ")) &&
                     label.endsWith(QStringLiteral(" 页，共 2500 页")),
                 qPrintable(label));
        QCOMPARE(maximum, 2500);
        // Gone from the window's children, not just hidden, so repeated saves don't pile up
        // progress windows.
        QVERIFY(!w->findChild<QProgressDialog*>());
        QCOMPARE(pdfPageCount(path), 2500);
        QProcess text;
        // Extracts page 2500 alone to standard output, which shows that the last page has its
        // content and isn't merely counted.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QStringLiteral("2500"), QStringLiteral("-l"),
                    QStringLiteral("2500"), path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString last = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(last.contains(QStringLiteral("表(第2500页)")));
        QVERIFY(last.contains(QStringLiteral("1000000.00")));
    }
};

// Supplies main() with a QApplication, which the windows need. The .moc file is included after it
// because the Q_OBJECT class is declared in this .cpp rather than in a header.
QTEST_MAIN(TestPreviewSavePdf)
#include "tst_preview_save_pdf.moc"

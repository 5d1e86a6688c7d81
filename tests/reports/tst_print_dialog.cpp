// The program's print dialog, built over a list of printers as the print
// service reports them: the rows and their states, the default printer
// chosen, the copies, and the page range checked against the page count
// (a refused range keeps the dialog open with a message). Then the preview's
// "打印" with a print server that refuses the connection: the message says so
// in Chinese, without a dialog.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>

#include "../support/computed_well.h"
#include "../support/modal_answers.h"
#include "preview_test_support.h"
#include "report_test_support.h"
#include "reports/print_dialog.h"
#include "widgets/fonts.h"
#include "widgets/mic_title_bar.h"
#include "widgets/my_button.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

// The order of the entries is part of the tests: they address rows 0 to 3 by index, and
// keysAndCancel counts on Stopped following PDF. PDF, the only default, is not first, so choosing
// the default can be told apart from falling back to the first row.
std::vector<PrinterEntry> fourPrinters()
{
    // The last two flags are whether the queue accepts jobs and whether it is the default. The
    // second string comes back as the row's tooltip in listsEveryPrinterWithItsState.
    PrinterEntry office{QStringLiteral("Office"), QStringLiteral("三楼办公室"), PrinterState::Idle,
                        true, false};
    PrinterEntry pdf{QStringLiteral("PDF"), QStringLiteral("PDF"), PrinterState::Idle, true, true};
    PrinterEntry stopped{QStringLiteral("Stopped"), {}, PrinterState::Stopped, true, false};
    PrinterEntry busy{QStringLiteral("Busy"), {}, PrinterState::Printing, false, false};
    return {office, pdf, stopped, busy};
}

#ifndef Q_OS_WIN
// A Unix socket bound to `path` that nobody listens on: connecting to it is
// refused (ECONNREFUSED), as with a print server that has just gone.
int refusingSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    // The address was zeroed above and the copy below stops one byte short of the array, so
    // sun_path stays terminated whatever the length of the path.
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::strncpy(address.sun_path, bytes.constData(), sizeof address.sun_path - 1);
    // Binding creates the socket file. Without it a client would fail with "no such file" rather
    // than with a refused connection.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return -1;
    // The caller owns the descriptor; cleanupTestCase closes it.
    return fd;
}
#endif

} // namespace

// The dialog tests build PrintChoiceDialog straight from fourPrinters() and a page count, so they
// need no print service. Only refusedServerSaysSoInChinese goes through the preview and depends on
// the CUPS_SERVER value set in initTestCase.
class TestPrintDialog final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Stays -1 where no socket was made, as on Windows.
    int m_refusing = -1;

private slots:
    // Qt Test runs this before the first test, and a failed check here keeps the tests from
    // running at all.
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_dir.isValid());
#ifndef Q_OS_WIN
        // Before libcups is first used in this process: it reads CUPS_SERVER once.
        const QString socket = m_dir.filePath(QStringLiteral("cups.sock"));
        m_refusing = refusingSocket(socket);
        QVERIFY(m_refusing >= 0);
        // CUPS takes a server name that begins with a slash as the path of a Unix socket, so the
        // path alone is enough.
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
#endif
    }

    void cleanupTestCase()
    {
#ifndef Q_OS_WIN
        // Qt Test calls cleanupTestCase even after initTestCase failed, hence the check for -1.
        // The socket file goes with m_dir, whose destructor removes the directory.
        if (m_refusing >= 0)
            ::close(m_refusing);
#endif
    }

    void looksLikeTheProgram()
    {
        // The second argument is the report's page count; the label of allPages below quotes it.
        PrintChoiceDialog dialog(fourPrinters(), 2);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("打印"));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog.findChild<MicTitleBar*>());
        QCOMPARE(dialog.font().family(), QStringLiteral("宋体"));
        QCOMPARE(dialog.MyButton1->text(), QStringLiteral("打 印"));
        QCOMPARE(dialog.MyButton2->text(), QStringLiteral("取 消"));
        QCOMPARE(dialog.allPages->text(), QStringLiteral("全部（共 2 页）"));
        QVERIFY(dialog.allPages->isChecked());
        QCOMPARE(dialog.copiesBox->value(), 1);
        QCOMPARE(dialog.copiesBox->minimum(), 1);
        QCOMPARE(dialog.copiesBox->maximum(), 99);
    }

    void listsEveryPrinterWithItsState()
    {
        PrintChoiceDialog dialog(fourPrinters(), 2);
        QTreeWidget* list = dialog.printerList;
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("名称"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("状态"));
        QCOMPARE(list->topLevelItemCount(), 4);
        const QStringList want[] = {
            {QStringLiteral("Office"), QStringLiteral("空闲，接受作业")},
            {QStringLiteral("PDF（默认）"), QStringLiteral("空闲，接受作业")},
            {QStringLiteral("Stopped"), QStringLiteral("已停止，接受作业")},
            {QStringLiteral("Busy"), QStringLiteral("正在打印，不接受作业")},
        };
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(list->topLevelItem(row)->text(0), want[row][0]);
            QCOMPARE(list->topLevelItem(row)->text(1), want[row][1]);
        }
        QCOMPARE(list->topLevelItem(0)->toolTip(0), QStringLiteral("三楼办公室"));
        // The default printer is chosen; without one, the first.
        QCOMPARE(list->currentItem(), list->topLevelItem(1));
        // Entry 1 is PDF. With its flag cleared no printer is the default, and the choice moves
        // from row 1 to row 0.
        std::vector<PrinterEntry> noDefault = fourPrinters();
        noDefault[1].isDefault = false;
        PrintChoiceDialog other(noDefault, 2);
        QCOMPARE(other.printerList->currentItem(), other.printerList->topLevelItem(0));
    }

    // What "打 印" hands over: the printer's own name (without "（默认）"),
    // the copies and the range; a range of every page is every page.
    void choiceHandedOver_data()
    {
        // A row of -1 leaves the dialog's own printer choice alone, and a null "from" leaves the
        // page fields untouched.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // First and last page both 0 stand for the whole report.
        QTest::newRow("defaults") << -1 << 1 << QString() << QString() << "PDF" << 0 << 0;
        QTest::newRow("three copies on Office")
            << 0 << 3 << QString() << QString() << "Office" << 0 << 0;
        QTest::newRow("pages 2 to 5") << -1 << 1 << "2"
                                      << "5"
                                      << "PDF" << 2 << 5;
        // Row 2 is Stopped: a stopped queue can still be chosen. The blanks around the 6 must not
        // make the number invalid.
        QTest::newRow("page 6 alone, blanks around") << 2 << 2 << " 6 "
                                                     << "6"
                                                     << "Stopped" << 6 << 6;
        // The dialog is built for 6 pages, so 1 to 6 covers them all and comes back as 0 and 0,
        // the same as when no range was given.
        QTest::newRow("1 to 6 is every page") << -1 << 1 << "1"
                                              << "6"
                                              << "PDF" << 0 << 0;
    }
    void choiceHandedOver()
    {
        QFETCH(int, row);
        QFETCH(int, copies);
        QFETCH(QString, from);
        QFETCH(QString, to);
        PrintChoiceDialog dialog(fourPrinters(), 6);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (row >= 0)
            dialog.printerList->setCurrentItem(dialog.printerList->topLevelItem(row));
        dialog.copiesBox->setValue(copies);
        // Tests for null, not for empty: the rows without a range pass QString().
        if (!from.isNull()) {
            // Typing a page number chooses the range.
            dialog.fromPage->selectAll();
            // The selection made just before lets the typed text replace whatever the field held
            // instead of adding to it.
            typeText(dialog.fromPage, from);
            QVERIFY(dialog.somePages->isChecked());
            dialog.toPage->selectAll();
            typeText(dialog.toPage, to);
        }
        {
            ModalAnswers answers; // no message may appear
            QTest::mouseClick(dialog.MyButton1, Qt::LeftButton);
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The dialog was shown without exec() and lives on the stack, so its choice can still be
        // read after it has closed.
        const PrintChoice choice = dialog.choice();
        // QTEST compares with the named column of the current data row, which is why printer,
        // first and last are not fetched above.
        QTEST(choice.printer, "printer");
        QCOMPARE(choice.copies, copies);
        QTEST(choice.firstPage, "first");
        QTEST(choice.lastPage, "last");
    }

    // A range outside the report's pages, or backwards, is refused with a
    // message; the dialog stays open and hands over nothing.
    void rangeRefused_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // Every row but the last expects this one message; the 6 in it is the page count given to
        // the dialog.
        const QString whole = QStringLiteral("页码范围：请输入大于 0 并且不大于 6 之整数");
        QTest::newRow("from 0") << "0"
                                << "2" << whole;
        QTest::newRow("to 7 of 6") << "2"
                                   << "7" << whole;
        QTest::newRow("full stop") << "1.0"
                                   << "2" << whole;
        QTest::newRow("comma") << "1"
                               << "2,5" << whole;
        QTest::newRow("letters") << "a"
                                 << "2" << whole;
        QTest::newRow("empty") << ""
                               << "2" << whole;
        // Both 5 and 2 lie within 1 to 6, so only the check of their order can refuse this range.
        QTest::newRow("backwards") << "5"
                                   << "2" << QStringLiteral("页码范围：起始页不能大于终止页");
    }
    void rangeRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        PrintChoiceDialog dialog(fourPrinters(), 6);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The range is chosen by hand because setText is not typing: QLineEdit emits textEdited
        // only for the user's edits. setText also puts in text that a validator would stop at the
        // keyboard, so the check on printing is reached with letters too.
        dialog.somePages->setChecked(true);
        dialog.fromPage->setText(from);
        dialog.toPage->setText(to);
        MessageSeen seen;
        {
            ModalAnswers answers;
            // The answer has to be registered before the click, since a modal message opened by
            // the click holds mouseClick until it is closed.
            answers.expect(readAndAnswerMessage(&seen));
            QTest::mouseClick(dialog.MyButton1, Qt::LeftButton);
        }
        QVERIFY(seen.isMessageBox);
        QTEST(seen.text, "message");
        QVERIFY(seen.hasOk && seen.buttonCount == 1);
        QVERIFY(dialog.isVisible());
        // Rejected is also the result of a dialog that was never closed, so it is the visibility
        // check above that shows the dialog stayed open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Back to every page, the same dialog prints.
        dialog.allPages->setChecked(true);
        // The refused text is still in both fields; with allPages checked it must no longer
        // matter.
        QTest::mouseClick(dialog.MyButton1, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.choice().allPages());
    }

    void keysAndCancel()
    {
        {
            PrintChoiceDialog dialog(fourPrinters(), 2);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // The selection starts on the default, PDF in row 1, so one step down reaches row 2.
            QTest::keyClick(dialog.printerList, Qt::Key_Down); // Stopped
            // The key goes to the list, not to a button: Return must accept the dialog while the
            // list has the focus.
            QTest::keyClick(dialog.printerList, Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.choice().printer, QStringLiteral("Stopped"));
        }
        {
            PrintChoiceDialog dialog(fourPrinters(), 2);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // This shows that the key closed the dialog; the result alone would read Rejected
            // without any key.
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        {
            PrintChoiceDialog dialog(fourPrinters(), 2);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::mouseClick(dialog.MyButton2, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

    // A print server whose socket refuses the connection: "打印" names the
    // cause in Chinese at once, with no print dialog, and the preview stays.
    void refusedServerSaysSoInChinese()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows prints through the system's spooler, not a CUPS server");
#endif
        WellData data = computedWell(spiralSurvey(45), "NVREFUSED");
        auto window = openPreview(data);
        MessageSeen seen;
        {
            ModalAnswers answers;
            answers.expect(readAndAnswerMessage(&seen));
            // trigger() returns only after the modal message has been answered, so the count and
            // the text can be checked right after it.
            window->findChild<QAction*>(QStringLiteral("print"))->trigger();
            QCOMPARE(answers.seen(), 1);
        }
        QVERIFY(seen.isMessageBox);
        // The message quotes the server as CUPS_SERVER gives it, here the socket path set in
        // initTestCase.
        QCOMPARE(seen.text, QStringLiteral("打印失败：无法连接打印服务（%1）：打印服务没有运行")
                                .arg(qEnvironmentVariable("CUPS_SERVER")));
        QVERIFY(window->isVisible());
    }
};

// Supplies main() with a QApplication and runs the private slots in the order of their
// declaration; no print server is started, unlike in tst_print_choice.
QTEST_MAIN(TestPrintDialog)
#include "tst_print_dialog.moc"

// 保 存 and the station list's "导出 CSV…" when a system call under the
// atomic writer fails (the writer's table of calls with one call failing at
// its Nth use, tests/fileio/failing_calls.h): the writes, the flush, the
// close, the rename, the creation of the temporary, and the target swapped
// for a FIFO or a folder before the rename. Each failure is shown as
// "无法保存文件：<path>" with its reason, and leaves the old file byte for byte
// and no temporary.

#include "../fileio/failing_calls.h"
#include "../fileio/file_bytes.h"
#include "../support/computed_well.h"
#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "views/station_list_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace norvessa;
using norvessa::test::Call;
using norvessa::test::chooseFile;
using norvessa::test::FailingCalls;
using norvessa::test::folderEntries;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

const QByteArray OldFile("\"OLD\",\"d\",\"o\"\r\n300,1,2\r\n");

ModalAnswers::Answer replaceIt()
{
    return [](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box) {
            ModalAnswers::dismiss(window);
            QFAIL("the question whether to replace the file was expected");
        }
        box->button(QMessageBox::Yes)->click();
    };
}

// Opens the station list's context menu as a right click does and triggers
// "导出 CSV…" in it once it shows.
void exportFromListMenu(Form2& form)
{
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("导出 CSV…"))
                chosen = action;
        menu->close();
        QVERIFY(chosen);
        chosen->trigger();
    });
    const QPoint at(20, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.List1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form.List1->viewport(), &event);
}

} // namespace

class SaveFaultsTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }

    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
};

void SaveFaultsTest::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("command"); // "save" (保 存) or "csv" (导出 CSV…)
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("swap");   // what the target becomes before the rename
    QTest::addColumn<QString>("reason"); // the system's reason as the window gives it
    const auto rows = [](const char* command) {
        const auto row = [command](const char* name, Call call, int at, int error, const char* swap,
                                   const char* reason) {
            QTest::addRow("%s: %s", command, name)
                << QString::fromLatin1(command) << static_cast<int>(call) << at << error
                << QString::fromLatin1(swap) << QString::fromUtf8(reason);
        };
        row("write, disk full", Call::Write, 1, ENOSPC, "", "磁盘空间不足");
        row("third write, I/O error", Call::Write, 3, EIO, "", "读写设备出错");
        row("flush, I/O error", Call::Flush, 1, EIO, "", "读写设备出错");
        row("close, over quota", Call::Close, 1, EDQUOT, "", "超出磁盘配额");
        row("rename, I/O error", Call::Rename, 1, EIO, "", "读写设备出错");
        row("temporary not created", Call::Create, 1, EACCES, "", "没有权限");
        row("target becomes a FIFO", Call::Write, 0, 0, "fifo", "不是普通文件");
        row("target becomes a folder", Call::Write, 0, 0, "folder", "不是普通文件");
    };
    rows("save");
    rows("csv");
}

void SaveFaultsTest::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, command);
    QFETCH(int, call);
    QFETCH(int, at);
    QFETCH(int, error);
    QFETCH(QString, swap);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path =
        dir.filePath(command == QLatin1String("save") ? QStringLiteral("well.txt")
                                                      : QStringLiteral("table.csv"));
    QVERIFY(writeBytes(path, OldFile));

    FailingCalls calls(static_cast<Call>(call), at, error);
    calls.shortWrite = 16; // the file goes in several writes
    const QByteArray name = QFile::encodeName(path);
    calls.afterClose = [&] {
        if (swap.isEmpty())
            return;
        ::unlink(name.constData());
        if (swap == QLatin1String("fifo"))
            ::mkfifo(name.constData(), 0644);
        else
            ::mkdir(name.constData(), 0755);
    };
    const atomic_write::ReplacedCalls replaced(calls.table);

    MessageSeen message;
    ModalAnswers answers;
    answers.expect(chooseFile(path));
    answers.expect(replaceIt());
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    const QString survey =
        QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89\n1500,20,80\n");
    if (command == QLatin1String("save")) {
        fill(QStringLiteral("W1"), QStringLiteral("d"), QStringLiteral("o"), survey);
        QCOMPARE(clickAnswering("Command1", answers), 3);
    } else {
        WellData well = test::computedWell(survey.toUtf8(), "W1");
        Form2 form(well);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        exportFromListMenu(form);
        QTRY_COMPARE(answers.seen(), 3);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.unexpected(), 0);
    }
    QCOMPARE(message.text, QStringLiteral("无法保存文件：") + path + QLatin1Char('\n') + reason);
    QCOMPARE(message.buttonCount, 1);

    struct stat st {};
    QCOMPARE(::lstat(name.constData(), &st), 0);
    if (swap.isEmpty())
        QCOMPARE(readBytes(path), OldFile);
    else
        QVERIFY(swap == QLatin1String("fifo") ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
    QCOMPARE(folderEntries(dir.path()), QStringList{QFileInfo(path).fileName()});
}

QTEST_MAIN(SaveFaultsTest)
#include "tst_save_faults.moc"

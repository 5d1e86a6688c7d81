// The ways into a well file besides 打 开: the program's command line (the
// real norvessa, as a file manager's "Open with" starts it), a file dropped
// onto the main window, and the history menu with its separator.

#include "../support/modal_answers.h"
#include "file_drop_test_support.h"
#include "main_window_test.h"
#include "mainwin/file_name_bytes.h"
#include "mainwin/main_window.h"
#include "widgets/fonts.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

using namespace norvessa;
using norvessa::test::dragAndDrop;
using norvessa::test::filesData;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

class OpenPathsTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void historySeparatorShows();
    void commandLineOpensTheFile_data();
    void commandLineOpensTheFile();
    void droppedFileOpens_data();
    void droppedFileOpens();
    void droppedFifoIsRefused();
    void nonUtf8NameOpens_data();
    void nonUtf8NameOpens();
    void commandLineNonUtf8NameInHistory();
    void otherDropsAreLeftToTheControls();

private:
    QPoint centreOf(const char* name) const
    {
        QWidget* w = child<QWidget>(name);
        return w->mapTo(m_window.get(), w->rect().center());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void OpenPathsTest::initTestCase()
{
    prepareTestCase();
}

void OpenPathsTest::init()
{
    QFile::remove(m_settings.path() + QStringLiteral("/Demo3.conf"));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openWindow();
}

void OpenPathsTest::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

void OpenPathsTest::historySeparatorShows()
{
    auto* menu = m_window->findChild<QMenu*>(QStringLiteral("ls"));
    auto* separator = m_window->findChild<QAction*>(QStringLiteral("l1"));
    QVERIFY(menu);
    QVERIFY(separator);
    QVERIFY(separator->isSeparator());
    // Empty history (the placeholder below it) and a listed file.
    for (bool withFile : {false, true}) {
        if (withFile) {
            const QString well = m_dir->filePath(QStringLiteral("s.txt"));
            QVERIFY(writeBytes(well, "\"H\",\"D\",\"O\"\r\n"));
            m_window->openWellFileAt(well);
        }
        menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QRect at = menu->actionGeometry(separator);
        QVERIFY2(at.height() > 0 && at.width() > 0,
                 qPrintable(QStringLiteral("%1x%2").arg(at.width()).arg(at.height())));
        // It is the menu's first line, above the first entry.
        auto* first = m_window->findChild<QAction*>(QStringLiteral("mLastFile0"));
        QVERIFY(at.bottom() <= menu->actionGeometry(first).top());
        menu->hide();
    }
}

void OpenPathsTest::commandLineOpensTheFile_data()
{
    QTest::addColumn<QStringList>("before"); // arguments before the file's
    QTest::addColumn<QString>("name");       // the file's name in the test folder
    QTest::addColumn<bool>("relative");      // given as a name in the working folder
    QTest::newRow("absolute path") << QStringList() << "cli.txt" << false;
    QTest::newRow("name relative to the working folder") << QStringList() << "cli.txt" << true;
    QTest::newRow("after --, a name that looks like an option")
        << QStringList{"--"} << "--help" << true;
    QTest::newRow("after --, a name like the version option") << QStringList{"--"} << "-v" << true;
    QTest::newRow("after one of Qt's own options")
        << QStringList{"-style", "fusion"} << "cli.txt" << false;
}

void OpenPathsTest::commandLineOpensTheFile()
{
    // The installed program's way: `norvessa FILE` lists the file in the
    // history (before reading it, as 打 开 does) under its full path.
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(bool, relative);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString well = m_dir->filePath(name);
    QVERIFY(writeBytes(well, "\"CLI\",\"D\",\"O\"\r\n300,1,2\r\n"));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(m_dir->path());
    program.start(QStringLiteral(NORVESSA_PROGRAM), QStringList(before)
                                                        << (relative ? name : well));
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    const QString conf = home.path() + QStringLiteral("/.config/Demo3.conf");
    (void)QTest::qWaitFor( // the checks below tell what came
        [&] { return program.state() != QProcess::Running || readBytes(conf).contains("File3="); },
        30000);
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(10000);
    QVERIFY2(running, qPrintable(QString::fromLocal8Bit(program.readAllStandardError())));
    QSettings settings(conf, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("RFile3"));
    QCOMPARE(settings.value(QStringLiteral("FirstFile")).toString(), QStringLiteral("3"));
    QCOMPARE(settings.value(QStringLiteral("File3")).toString(), well);
}

void OpenPathsTest::droppedFileOpens_data()
{
    QTest::addColumn<QByteArray>("where"); // the control under the drop
    QTest::newRow("survey box") << QByteArray("Text1");
    QTest::newRow("well number box") << QByteArray("Text2");
    QTest::newRow("a label of the window") << QByteArray("Label1_5");
}

void OpenPathsTest::droppedFileOpens()
{
    QFETCH(QByteArray, where);
    const QString well = m_dir->filePath(QStringLiteral("drop.txt"));
    QVERIFY(writeBytes(well, "\"DW\",\"2024\",\"op\"\r\n300,1.5,345.56\r\n"));
    const QString other = m_dir->filePath(QStringLiteral("other.txt"));
    QVERIFY(writeBytes(other, "\"X\",\"X\",\"X\"\r\n"));
    child<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("9,9,9"));

    // Two files dropped: the first is opened.
    std::unique_ptr<QMimeData> data(filesData({well, other}));
    ModalAnswers answers;
    QCOMPARE(answerDiscardQuestion(answers), 1); // the survey box was typed into
    QVERIFY(dragAndDrop(m_window.get(), centreOf(where.constData()), *data));
    QTRY_COMPARE(m_window->currentFilePath(), well);
    QCOMPARE(boxes(), QStringLiteral("DW|2024|op|300,1.5,345.56"));
    QCOMPARE(m_window->FindRecentFile(well), 0);
    QCOMPARE(m_window->FindRecentFile(other), 5);
    QCOMPARE(answers.seen(), 1);
}

void OpenPathsTest::droppedFifoIsRefused()
{
    const QString fifo = m_dir->filePath(QStringLiteral("pipe.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    child<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("9,9,9"));
    const QString before = boxes();

    std::unique_ptr<QMimeData> data(filesData({fifo}));
    ModalAnswers answers;
    MessageSeen message;
    QCOMPARE(answerDiscardQuestion(answers), 1);
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    QVERIFY(dragAndDrop(m_window.get(), centreOf("Text1"), *data));
    QTRY_COMPARE(answers.seen(), 2);
    QVERIFY2(message.text.startsWith(QStringLiteral("无法读取文件：") + fifo + QLatin1Char('\n')),
             qPrintable(message.text));
    QCOMPARE(message.title, QStringLiteral("Norvessa"));
    QCOMPARE(boxes(), before);
    // Listed all the same, as 打 开 lists a file before reading it.
    QCOMPARE(m_window->FindRecentFile(fifo), 0);
}

// A name that is no UTF-8 ("bad\xff\xfename.txt"), as the command line gives
// its bytes and as a file manager drops it (percent-encoded in the URL), opens
// that very file.
void OpenPathsTest::nonUtf8NameOpens_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("opened by its bytes (the command line)") << false;
    QTest::newRow("dropped from a file manager") << true;
}

void OpenPathsTest::nonUtf8NameOpens()
{
    QFETCH(bool, dropped);
    const QByteArray folder = QFile::encodeName(m_dir->path());
    const QByteArray bytes = folder + "/bad\xff\xfename.txt";
    {
        // Created through the C library by its bytes, as any program would.
        FILE* raw = std::fopen(bytes.constData(), "wb");
        QVERIFY(raw);
        const QByteArray content = "\"BAD\",\"D\",\"O\"\r\n300,1,2\r\n";
        QCOMPARE(std::fwrite(content.constData(), 1, std::size_t(content.size()), raw),
                 std::size_t(content.size()));
        std::fclose(raw);
    }
    // Qt's own conversion of that name names no file.
    QVERIFY(!QFile::exists(QFile::decodeName(bytes)));

    ModalAnswers answers;
    if (dropped) {
        QMimeData data;
        data.setUrls({QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"))});
        QVERIFY(dragAndDrop(m_window.get(), centreOf("Text1"), data));
        QTRY_COMPARE(box("Text2")->text(), QStringLiteral("BAD"));
    } else {
        m_window->openWellFileAt(fileNameFromBytes(bytes));
    }
    QCOMPARE(answers.seen(), 0); // no "cannot read" message
    QCOMPARE(boxes(), QStringLiteral("BAD|D|O|300,1,2"));
    QCOMPARE(fileNameBytes(m_window->currentFilePath()), bytes);
}

// `norvessa $'bad\xff\xfe渤海7.txt'`: the real program lists the name by its
// bytes, and this window's history entry reopens the file.
void OpenPathsTest::commandLineNonUtf8NameInHistory()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names are UTF-16: no name is bytes that are no UTF-8");
#else
    const QByteArray bytes = QFile::encodeName(m_dir->path()) + "/bad\xff\xfe渤海7.txt";
    {
        FILE* raw = std::fopen(bytes.constData(), "wb");
        QVERIFY(raw);
        const QByteArray content = "\"BYTES\",\"D\",\"O\"\r\n300,1,2\r\n";
        QCOMPARE(std::fwrite(content.constData(), 1, std::size_t(content.size()), raw),
                 std::size_t(content.size()));
        std::fclose(raw);
    }
    m_window.reset(); // the program is the one to list it

    // QProcess would pass the name as text; the shell's printf makes its bytes.
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" \"$(printf '%s/bad\\377\\376%s' \"$1\" \"$2\")\""),
                   QStringLiteral(NORVESSA_PROGRAM), m_dir->path(), QStringLiteral("渤海7.txt")});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QByteArray stored;
    (void)QTest::qWaitFor( // the checks below tell what came
        [&] {
            stored = readBytes(settingsFile());
            return program.state() != QProcess::Running || stored.contains("File3=");
        },
        30000);
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(10000);
    QVERIFY2(running, qPrintable(QString::fromLocal8Bit(program.readAllStandardError())));
    // The settings file keeps the name's bytes (as QSettings writes bytes:
    // "@ByteArray(/tmp/.../bad\xff\xfe\xe6\xb8\xa4...)").
    QVERIFY2(stored.contains("File3=@ByteArray("), stored.constData());
    const QVariant kept = QSettings(settingsFile(), QSettings::IniFormat).value("RFile3/File3");
    QCOMPARE(kept.typeId(), int(QMetaType::QByteArray));
    QCOMPARE(kept.toByteArray(), bytes);

    openWindow();
    auto* entry = m_window->findChild<QAction*>(QStringLiteral("mLastFile0"));
    QVERIFY(entry);
    ModalAnswers answers;
    entry->trigger();
    QCOMPARE(answers.seen(), 0);
    QCOMPARE(boxes(), QStringLiteral("BYTES|D|O|300,1,2"));
    QCOMPARE(fileNameBytes(m_window->currentFilePath()), bytes);
#endif
}

void OpenPathsTest::otherDropsAreLeftToTheControls()
{
    // Plain text still goes into the survey box; a web address opens nothing.
    QMimeData text;
    text.setText(QStringLiteral("300,1,2"));
    QVERIFY(dragAndDrop(m_window.get(), centreOf("Text1"), text));
    QCOMPARE(child<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("300,1,2"));

    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/well.txt"))});
    // The window turns the drag down at its start, so no drop follows; and
    // an open would run from a queued call, which has run by now.
    QVERIFY(!dragAndDrop(m_window.get(), centreOf("Label1_5"), web));
    QVERIFY(norvessa::test::queuedCallsHaveRun(m_window.get()));
    QCOMPARE(m_window->currentFilePath(), QString());
    QCOMPARE(m_window->FindRecentFile(QStringLiteral("https://example.org/well.txt")), 5);
}

QTEST_MAIN(OpenPathsTest)
#include "tst_open_paths.moc"

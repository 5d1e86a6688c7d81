// The history when the settings file is shared or taken away while the
// window runs: a second instance of the real program (norvessa FILE) opening
// files between this window's changes, whose entries must be neither lost,
// duplicated nor reordered; a settings file replaced by a FIFO, a folder or an
// oversized file, with the history kept in memory and the file left alone;
// and a settings file on a full disk (tst_settings_failure has its messages).

#include "../support/modal_answers.h"
#include "../support/small_tmpfs.h"
#include "main_window_test.h"
#include "mainwin/recent_files.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace norvessa;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

const QString App = QStringLiteral("Demo3");

// The ring as stored, most recent first, read independently of the program:
// FirstFile, then the slots upwards until a free one.
QStringList storedRing()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, App);
    settings.beginGroup(QStringLiteral("RFile3"));
    int slot = settings.value(QStringLiteral("FirstFile"), 0).toInt();
    QStringList ring;
    for (int i = 0; i < 4; ++i, slot = (slot + 1) % 4) {
        const QString path = settings.value(QStringLiteral("File%1").arg(slot)).toString();
        if (path.isEmpty())
            break;
        ring.append(path);
    }
    return ring;
}

} // namespace

class SharedHistoryTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init();
    void cleanup();

    void secondInstanceKeepsItsEntries();
    void settingsFileTakenAway_data();
    void settingsFileTakenAway();
    void settingsDiskFull();

private:
    QString well(const char* name)
    {
        const QString path = m_dir->filePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(path))
            writeBytes(path, "\"" + QByteArray(name) + "\",\"d\",\"o\"\r\n1,2,3\r\n");
        return path;
    }
    QAction* entry(int i) const
    {
        return m_window->findChild<QAction*>(QStringLiteral("mLastFile%1").arg(i));
    }
    // The paths the history menu shows, most recent first.
    QStringList menuPaths() const
    {
        QStringList paths;
        for (int i = 0; i < 4; ++i) {
            if (entry(i)->isVisible() && !entry(i)->data().toString().isEmpty())
                paths.append(entry(i)->data().toString());
        }
        return paths;
    }
    // Opens the history menu as a click on it does, and closes it again.
    void showHistoryMenu()
    {
        auto* menu = child<QMenu>("ls");
        menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->hide();
    }
    // The real program, started as a file manager does with `path`, sharing
    // this window's settings file; it ends once it has listed the file.
    void openInSecondInstance(const QString& path);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void SharedHistoryTest::init()
{
    QFile::remove(settingsFile());
    QDir().rmdir(settingsFile());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openWindow();
}

void SharedHistoryTest::cleanup()
{
    m_window.reset();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    m_dir.reset();
    QFile::remove(settingsFile());
    QDir().rmdir(settingsFile());
}

void SharedHistoryTest::openInSecondInstance(const QString& path)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(NORVESSA_PROGRAM), {path});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    (void)QTest::qWaitFor( // the checks below tell what came
        [&] { return program.state() != QProcess::Running || storedRing().value(0) == path; },
        30000);
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(10000);
    QVERIFY2(running, qPrintable(QString::fromLocal8Bit(program.readAllStandardError())));
    QCOMPARE(storedRing().value(0), path);
}

void SharedHistoryTest::secondInstanceKeepsItsEntries()
{
    const QString a = well("a.txt");
    const QString b = well("b.txt");
    const QString c = well("c.txt");
    const QString d = well("d.txt");

    m_window->openWellFileAt(a);
    m_window->openWellFileAt(b);
    QCOMPARE(menuPaths(), (QStringList{b, a}));

    // The other instance opens c; this window's menu still shows b, a.
    openInSecondInstance(c);
    QCOMPARE(storedRing(), (QStringList{c, b, a}));
    QCOMPARE(menuPaths(), (QStringList{b, a}));
    // Opened, the menu shows the ring as it is now.
    showHistoryMenu();
    QCOMPARE(menuPaths(), (QStringList{c, b, a}));

    // Opening a here moves a, not what stands at a's old place in the menu.
    m_window->openWellFileAt(a);
    QCOMPARE(storedRing(), (QStringList{a, c, b}));
    QCOMPARE(menuPaths(), (QStringList{a, c, b}));

    // The other instance opens c again: the ring is c, a, b, while this menu
    // still says a, c, b. Its entry 2 (c, newest by now) changes nothing.
    openInSecondInstance(c);
    QCOMPARE(storedRing(), (QStringList{c, a, b}));
    entry(1)->trigger();
    QCOMPARE(m_window->currentFilePath(), c);
    QCOMPARE(box("Text2")->text(), QStringLiteral("c.txt"));
    QCOMPARE(storedRing(), (QStringList{c, a, b}));

    // A file the other instance has just listed is not listed twice.
    openInSecondInstance(d);
    QCOMPARE(storedRing(), (QStringList{d, c, a, b}));
    m_window->openWellFileAt(d);
    QCOMPARE(storedRing(), (QStringList{d, c, a, b}));
    QCOMPARE(menuPaths(), (QStringList{d, c, a, b}));

    // Entry 4 of this menu (b) goes to the front of the ring as stored.
    entry(3)->trigger();
    QCOMPARE(storedRing(), (QStringList{b, d, c, a}));
}

void SharedHistoryTest::settingsFileTakenAway_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("larger than a settings file could be") << "large";
}

void SharedHistoryTest::settingsFileTakenAway()
{
    QFETCH(QString, kind);
    const QString a = well("a.txt");
    const QString b = well("b.txt");
    const QString c = well("c.txt");
    m_window->openWellFileAt(a);
    m_window->openWellFileAt(b);
    QCOMPARE(menuPaths(), (QStringList{b, a}));

    // Another program puts something else in the settings file's place.
    QVERIFY(QFile::remove(settingsFile()));
    const QByteArray path = QFile::encodeName(settingsFile());
    QByteArray large;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(settingsFile()));
    } else {
        large = "[RFile3]\nFirstFile=0\nFile0=/";
        large += QByteArray(static_cast<int>(MaxSettingsFileBytes) - large.size() + 1, 'x');
        QVERIFY(writeBytes(settingsFile(), large));
    }

    // A FIFO handed to QSettings would block each of these for good.
    showHistoryMenu();
    QCOMPARE(menuPaths(), (QStringList{b, a}));
    m_window->openWellFileAt(c);
    QCOMPARE(box("Text2")->text(), QStringLiteral("c.txt"));
    QCOMPARE(menuPaths(), (QStringList{c, b, a}));
    entry(2)->trigger();
    QCOMPARE(menuPaths(), (QStringList{a, c, b}));
    showHistoryMenu();
    QCOMPARE(menuPaths(), (QStringList{a, c, b}));

    // What stands in the file's place is left as it was.
    struct stat st {};
    QCOMPARE(::lstat(path.constData(), &st), 0);
    if (kind == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(st.st_mode));
    else if (kind == QLatin1String("folder"))
        QCOMPARE(QDir(settingsFile()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    else
        QCOMPARE(readBytes(settingsFile()), large);
}

void SharedHistoryTest::settingsDiskFull()
{
    norvessa::test::SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));
    m_window.reset();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, disk.path());
    openWindow();
    const QString a = well("a.txt");
    const QString b = well("b.txt");
    const QString c = well("c.txt");
    m_window->openWellFileAt(a);
    const QString conf = disk.path() + QStringLiteral("/Demo3.conf");
    const QByteArray stored = readBytes(conf);
    QVERIFY(stored.contains("a.txt"));

    // No byte left for the settings: each change says so (one message each),
    // the history goes on in memory, and the file keeps what it had, with
    // nothing left beside it.
    disk.fill();
    {
        ModalAnswers answers;
        answers.expect(ModalAnswers::dismiss);
        m_window->openWellFileAt(b);
        QTRY_COMPARE(answers.seen(), 1);
    }
    QCOMPARE(menuPaths(), (QStringList{b, a}));
    showHistoryMenu();
    QCOMPARE(menuPaths(), (QStringList{b, a}));
    {
        ModalAnswers answers;
        answers.expect(ModalAnswers::dismiss);
        entry(1)->trigger();
        QTRY_COMPARE(answers.seen(), 1);
    }
    QCOMPARE(menuPaths(), (QStringList{a, b}));
    QCOMPARE(readBytes(conf), stored);
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("Demo3.conf")});

    // With room again, the next change writes the whole ring.
    QVERIFY(QFile::remove(disk.path() + QStringLiteral("/.filler")));
    m_window->openWellFileAt(c);
    QCOMPARE(storedRing(), (QStringList{c, a, b}));
    QCOMPARE(menuPaths(), (QStringList{c, a, b}));
}

QTEST_MAIN(SharedHistoryTest)
#include "tst_shared_history.moc"

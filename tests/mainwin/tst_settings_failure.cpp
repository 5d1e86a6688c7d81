// A settings store that does not take a write, on a real small tmpfs: full,
// or remounted read-only. Each failed write of the history, a 选项 choice or
// the print preview's state shows one message naming the settings file and
// the reason; the value stays in effect for the running session, and the
// settings file keeps its old bytes with nothing left beside it.

#include "../support/modal_answers.h"
#include "../support/small_tmpfs.h"
#include "main_window_test.h"
#include "reports/print_preview.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readAndAnswerMessage;
using norvessa::test::readBytes;
using norvessa::test::SmallTmpfs;
using norvessa::test::writeBytes;

namespace {

const QString NoRoom = QStringLiteral("磁盘空间不足");
const QString ReadOnly = QStringLiteral("文件系统是只读的");

} // namespace

class SettingsFailureTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void historyOnFullDisk();
    void fullDiskWithoutSettingsFile();
    void readOnlySettingsFolder();

private:
    // A small tmpfs for the settings, the window opened on it; false (the
    // test skipped) when it cannot be mounted.
    bool openOnDisk()
    {
        m_window.reset();
        m_disk = std::make_unique<SmallTmpfs>(64);
        if (!m_disk->mounted())
            return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_disk->path());
        openWindow();
        return true;
    }
    QString conf() const { return m_disk->path() + QStringLiteral("/Demo3.conf"); }
    QString expectedMessage(const QString& reason) const
    {
        return QStringLiteral("无法保存设置：") + conf() + QLatin1Char('\n') + reason;
    }
    // Runs `command`, which is to fail to write the settings: the one message
    // it shows, read and answered; nothing else opens.
    QString failingWrite(const std::function<void()>& command)
    {
        MessageSeen seen;
        ModalAnswers answers;
        answers.expect(readAndAnswerMessage(&seen));
        command();
        if (!QTest::qWaitFor([&answers] { return answers.seen() == 1; }))
            return QStringLiteral("<no message>");
        // A second message of the same failure would be posted by now.
        QCoreApplication::sendPostedEvents();
        if (answers.unexpected() != 0)
            return QStringLiteral("<more than one message>");
        return seen.text;
    }
    QString well(const char* name)
    {
        const QString path = m_wells.filePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(path))
            writeBytes(path, "\"" + QByteArray(name) + "\",\"d\",\"o\"\r\n1,2,3\r\n");
        return path;
    }
    QStringList menuPaths() const
    {
        QStringList paths;
        for (int i = 0; i < 4; ++i) {
            const auto* entry = child<QAction>(qPrintable(QStringLiteral("mLastFile%1").arg(i)));
            if (entry->isVisible() && !entry->data().toString().isEmpty())
                paths.append(entry->data().toString());
        }
        return paths;
    }
    // Pops `name` up and down again, as the user looking at it.
    void popUp(const char* name)
    {
        auto* menu = child<QMenu>(name);
        menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->hide();
    }
    // Opens 数 据, maximises or restores it, closes it with 退出; whether it
    // opened maximised. Messages that follow are answered by `after`.
    bool preview(bool maximise, ModalAnswers& answers)
    {
        bool opened = false;
        answers.expect<yl>([&](yl* shown) {
            opened = shown->isMaximized();
            if (maximise)
                shown->showMaximized();
            else
                shown->showNormal();
            QTRY_COMPARE(shown->isMaximized(), maximise);
            shown->findChild<QAction*>(QStringLiteral("exit1"))->trigger();
        });
        click("MyButton6");
        return opened;
    }
    bool remount(const char* how)
    {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,%1").arg(how),
                                  m_disk->path()}) == 0;
    }

    QTemporaryDir m_wells;
    std::unique_ptr<SmallTmpfs> m_disk;
};

void SettingsFailureTest::initTestCase()
{
    prepareTestCase();
    QVERIFY(m_wells.isValid());
}

void SettingsFailureTest::cleanup()
{
    m_window.reset();
    if (m_disk && m_disk->mounted())
        remount("rw");
    m_disk.reset();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void SettingsFailureTest::historyOnFullDisk()
{
    if (!openOnDisk())
        QSKIP(qPrintable(m_disk->reason()));
    const QString a = well("a.txt");
    const QString b = well("b.txt");
    const QString c = well("c.txt");
    m_window->openWellFileAt(a);
    const QByteArray stored = readBytes(conf());
    QVERIFY(stored.contains("a.txt"));

    m_disk->fill();
    QCOMPARE(failingWrite([&] { m_window->openWellFileAt(b); }), expectedMessage(NoRoom));
    QCOMPARE(menuPaths(), (QStringList{b, a}));
    // The menu rebuilt from the store still shows what this run opened.
    popUp("ls");
    QCOMPARE(menuPaths(), (QStringList{b, a}));
    QCOMPARE(failingWrite([&] { m_window->openWellFileAt(a); }), expectedMessage(NoRoom));
    QCOMPARE(menuPaths(), (QStringList{a, b}));
    QCOMPARE(readBytes(conf()), stored);
    QCOMPARE(m_disk->entries(), QStringList{QStringLiteral("Demo3.conf")});

    // With room again the next change writes the run's whole history.
    QVERIFY(QFile::remove(m_disk->path() + QStringLiteral("/.filler")));
    m_window->openWellFileAt(c);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(menuPaths(), (QStringList{c, a, b}));
    const QByteArray written = readBytes(conf());
    QVERIFY(written.contains("c.txt") && written.contains("b.txt"));
}

void SettingsFailureTest::fullDiskWithoutSettingsFile()
{
    if (!openOnDisk())
        QSKIP(qPrintable(m_disk->reason()));
    QVERIFY(!QFile::exists(conf()));
    m_disk->fill();
    QCOMPARE(failingWrite([&] { child<QAction>("method_mcm")->trigger(); }),
             expectedMessage(NoRoom));
    QCOMPARE(m_window->wellData().method, SurveyMethod::MinimumCurvature);
    // Opening 选项 reads the store again: the choice is still the one made.
    popUp("options");
    QVERIFY(child<QAction>("method_mcm")->isChecked());
    QCOMPARE(m_window->wellData().method, SurveyMethod::MinimumCurvature);
    // The history too, with no file to fall back on.
    const QString a = well("a.txt");
    QCOMPARE(failingWrite([&] { m_window->openWellFileAt(a); }), expectedMessage(NoRoom));
    popUp("ls");
    QCOMPARE(menuPaths(), QStringList{a});
    QCOMPARE(m_disk->entries(), QStringList());

    // With room again, the next choice writes both.
    QVERIFY(QFile::remove(m_disk->path() + QStringLiteral("/.filler")));
    child<QAction>("base30")->trigger();
    QCoreApplication::sendPostedEvents();
    const QSettings file(conf(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("Options/Method")).toString(), QStringLiteral("mcm"));
    QCOMPARE(file.value(QStringLiteral("Options/DoglegBase")).toString(), QStringLiteral("30"));
}

void SettingsFailureTest::readOnlySettingsFolder()
{
    if (!openOnDisk())
        QSKIP(qPrintable(m_disk->reason()));
    const QString a = well("a.txt");
    const QString b = well("b.txt");
    m_window->openWellFileAt(a);
    child<QAction>("method_average")->trigger();
    survey()->setPlainText(QStringLiteral("300,1.5,345.56\n400,4.5,245.56"));
    {
        ModalAnswers answers;
        QVERIFY(!preview(false, answers));
        QCOMPARE(answers.unexpected(), 0);
    }
    const QByteArray stored = readBytes(conf());
    if (!remount("ro"))
        QSKIP("cannot remount the tmpfs read-only");

    QCOMPARE(failingWrite([&] { m_window->openWellFileAt(b); }), expectedMessage(ReadOnly));
    QCOMPARE(failingWrite([&] { child<QAction>("method_tangential")->trigger(); }),
             expectedMessage(ReadOnly));
    {
        MessageSeen seen;
        ModalAnswers answers;
        QVERIFY(!preview(true, answers));
        answers.expect(readAndAnswerMessage(&seen));
        QTRY_COMPARE(answers.seen(), 2);
        QCOMPARE(seen.text, expectedMessage(ReadOnly));
    }
    // Each stays in effect for this run.
    popUp("ls");
    QCOMPARE(menuPaths(), (QStringList{b, a}));
    popUp("options");
    QCOMPARE(m_window->wellData().method, SurveyMethod::BalancedTangential);
    {
        MessageSeen seen;
        ModalAnswers answers;
        QVERIFY(preview(false, answers));
        answers.expect(readAndAnswerMessage(&seen));
        QTRY_COMPARE(answers.seen(), 2);
        QCOMPARE(seen.text, expectedMessage(ReadOnly));
    }
    QCOMPARE(readBytes(conf()), stored);
    QCOMPARE(m_disk->entries(), QStringList{QStringLiteral("Demo3.conf")});
}

QTEST_MAIN(SettingsFailureTest)
#include "tst_settings_failure.moc"

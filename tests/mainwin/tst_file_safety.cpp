// What the well-file commands and the history do when the disk or the file
// system is hostile: a full disk (a real small tmpfs), FIFOs, devices and
// folders where a file is expected, empty files, header texts that could not
// be read back, a name that ".txt" turns into an existing file, and a settings
// file that is no settings file.

#include "../support/modal_answers.h"
#include "../support/small_tmpfs.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "mainwin/recent_files.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <sys/statvfs.h>

using namespace norvessa;
using norvessa::test::chooseFile;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A question box seen and answered with `answer`.
struct QuestionSeen {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Question;
    QList<QMessageBox::StandardButton> buttons;
};

ModalAnswers::Answer answerQuestion(QuestionSeen* seen, QMessageBox::StandardButton answer)
{
    return [seen, answer](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box) {
            ModalAnswers::dismiss(window);
            QFAIL("a question was expected");
        }
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen->buttons.append(box->standardButton(button));
        box->button(answer)->click();
    };
}

// The 201 stations the window takes at most, each typed as the file writes it,
// so the saved file is known byte for byte: the header, then these lines with CR LF.
QString longSurvey()
{
    QString text;
    for (int i = 0; i < 201; ++i)
        text += QStringLiteral("%1.25,12.55,123.75\n").arg(10000 + 10 * i);
    return text;
}

QByteArray fileOf(const QByteArray& header, const QString& survey)
{
    QByteArray bytes = header + "\r\n";
    for (const QString& line : survey.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

qint64 freeBytes(const QString& folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    return static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
}

const QString App = QStringLiteral("Demo3");

} // namespace

class FileSafetyTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void onlyRegularFilesAreReplaced_data();
    void onlyRegularFilesAreReplaced();
    void quoteInHeaderIsRefused_data();
    void quoteInHeaderIsRefused();
    void txtSuffixAsksBeforeReplacing_data();
    void txtSuffixAsksBeforeReplacing();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void longPathsAreElidedInMessages();
    void unusableSettingsFileIsLeftAlone_data();
    void unusableSettingsFileIsLeftAlone();
    void overlongHistoryEntriesAreIgnored_data();
    void overlongHistoryEntriesAreIgnored();

private:
    QStringList shownEntries() const
    {
        QStringList captions;
        for (int i = 0; i < 4; ++i) {
            auto* entry = m_window->findChild<QAction*>(QStringLiteral("mLastFile%1").arg(i));
            if (entry->isVisible())
                captions.append(entry->text());
        }
        return captions;
    }
    // Runs 保 存 with its modal windows answered by `answers` (clickAnswering).
    int save(ModalAnswers& answers) { return clickAnswering("Command1", answers); }
    // 保 存 over the existing file `path`, answering Yes to the question.
    int saveOver(const QString& path, MessageSeen* message = nullptr)
    {
        ModalAnswers answers;
        QuestionSeen question;
        answers.expect(chooseFile(path));
        answers.expect(answerQuestion(&question, QMessageBox::Yes));
        if (message)
            answers.expect(norvessa::test::readAndAnswerMessage(message));
        return save(answers);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void FileSafetyTest::initTestCase()
{
    prepareTestCase();
}

void FileSafetyTest::init()
{
    QFile::remove(settingsFile());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openWindow();
}

void FileSafetyTest::cleanup()
{
    m_window.reset();
    m_dir.reset();
    QFile::remove(settingsFile());
}

void FileSafetyTest::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("room"); // bytes left free before the failing save
    QTest::newRow("no byte free") << qint64(0);
    // One page: the new file (about 4.6 KB) gets written in part before the disk is full.
    QTest::newRow("room for part of the file") << qint64(4096);
}

void FileSafetyTest::fullDiskKeepsTheOldFile()
{
    QFETCH(qint64, room);
    norvessa::test::SmallTmpfs disk(32);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));

    // A good file saved by the program itself.
    const QString path = disk.path() + QStringLiteral("/well.txt");
    fill(QStringLiteral("W1"), QStringLiteral("d"), QStringLiteral("o"),
         QStringLiteral("300,1.5,345.56\n400,4.5,245.56"));
    QCOMPARE(saveAs(path), 1);
    const QByteArray good("\"W1\",\"d\",\"o\"\r\n300,1.5,345.56\r\n400,4.5,245.56\r\n");
    QCOMPARE(readBytes(path), good);

    // The disk filled up to `room` free bytes.
    const QString spacer = disk.path() + QStringLiteral("/spacer");
    QVERIFY(writeBytes(spacer, QByteArray(static_cast<int>(room), 's')));
    disk.fill();
    QVERIFY(QFile::remove(spacer));
    const QByteArray bigger = fileOf("\"W2\",\"d2\",\"o2\"", longSurvey());
    QVERIFY2(freeBytes(disk.path()) >= room && freeBytes(disk.path()) < bigger.size(),
             qPrintable(QString::number(freeBytes(disk.path()))));

    fill(QStringLiteral("W2"), QStringLiteral("d2"), QStringLiteral("o2"), longSurvey());
    MessageSeen message;
    QCOMPARE(saveOver(path, &message), 3);
    QCOMPARE(message.title, QStringLiteral("Norvessa"));
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.buttonCount, 1);
    QCOMPARE(message.text,
             QStringLiteral("无法保存文件：") + path + QStringLiteral("\n磁盘空间不足"));
    // The old file byte for byte, and no temporary left beside it.
    QCOMPARE(readBytes(path), good);
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("well.txt")});

    // With room again the same save goes through.
    QVERIFY(QFile::remove(disk.path() + QStringLiteral("/.filler")));
    QCOMPARE(saveOver(path), 2);
    QCOMPARE(readBytes(path), bigger);
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("well.txt")});
}

void FileSafetyTest::onlyRegularFilesAreReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughLink"); // chosen by the name of a link to it
    QTest::addColumn<QString>("reason");   // the message's second line
    QTest::newRow("FIFO") << "fifo" << false << "不是普通文件";
    QTest::newRow("link to a FIFO") << "fifo" << true << "不是普通文件";
    // Refused for root too, who could write it: the user made it read-only.
    QTest::newRow("0444 file") << "read-only" << false << "文件是只读的";
    QTest::newRow("link to a 0444 file") << "read-only" << true << "文件是只读的";
}

void FileSafetyTest::onlyRegularFilesAreReplaced()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    QFETCH(QString, reason);
    const QString target = m_dir->filePath(QStringLiteral("well.txt"));
    const QByteArray old("\"OLD\",\"d\",\"o\"\r\n300,1,2\r\n");
    if (kind == QLatin1String("fifo")) {
        QVERIFY(makeFifo(target));
    } else {
        QVERIFY(writeBytes(target, old));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
    }
    QString chosen = target;
    if (throughLink) {
        chosen = m_dir->filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(target, chosen));
    }
    const QStringList before =
        QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    fill(QStringLiteral("W1"), QStringLiteral("d"), QStringLiteral("o"),
         QStringLiteral("300,1.5,345.56"));
    // Refused at once: no question whose Yes could not be carried out.
    MessageSeen message;
    QCOMPARE(saveAs(chosen, &message), 2);
    QCOMPARE(message.title, QStringLiteral("Norvessa"));
    QCOMPARE(message.buttonCount, 1);
    QCOMPARE(message.text, QStringLiteral("无法保存文件：") + chosen + QLatin1Char('\n') + reason);
    // The target as it was, and nothing written beside it.
    if (kind == QLatin1String("fifo")) {
        QVERIFY(QFileInfo(target).exists() && !QFileInfo(target).isFile());
    } else {
        QCOMPARE(readBytes(target), old);
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0444));
    }
    QCOMPARE(QDir(m_dir->path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             before);
    QCOMPARE(boxes(), QStringLiteral("W1|d|o|300,1.5,345.56"));
}

void FileSafetyTest::quoteInHeaderIsRefused_data()
{
    QTest::addColumn<QString>("wellNo");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("message");
    QTest::newRow("well number") << "W\"1"
                                 << "d"
                                 << "o"
                                 << "井号中不能含有双引号(\")";
    QTest::newRow("date") << "W"
                          << "\"2024\""
                          << "o"
                          << "时间中不能含有双引号(\")";
    QTest::newRow("operator") << "W"
                              << "d"
                              << "\""
                              << "操作员中不能含有双引号(\")";
    // Only the first box is named.
    QTest::newRow("two boxes") << "W"
                               << "\"d"
                               << "o\""
                               << "时间中不能含有双引号(\")";
}

void FileSafetyTest::quoteInHeaderIsRefused()
{
    QFETCH(QString, wellNo);
    QFETCH(QString, date);
    QFETCH(QString, op);
    QFETCH(QString, message);
    // A bad survey line too: the quote is reported before the computation runs.
    fill(wellNo, date, op, QStringLiteral("300,1,2\n200,1,2"));
    ModalAnswers answers;
    MessageSeen seen;
    answers.expect(norvessa::test::readAndAnswerMessage(&seen));
    QCOMPARE(save(answers), 1);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.title, QStringLiteral("Norvessa"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void FileSafetyTest::txtSuffixAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing"); // a file there before the save, or none
    QTest::addColumn<int>("answer");       // the question's answer; NoButton: no question
    QTest::addColumn<bool>("replaced");

    QTest::newRow("a over a.txt, yes") << "a"
                                       << "a.txt" << int(QMessageBox::Yes) << true;
    QTest::newRow("a over a.txt, no") << "a"
                                      << "a.txt" << int(QMessageBox::No) << false;
    QTest::newRow("a.txt over a.txt, yes") << "a.txt"
                                           << "a.txt" << int(QMessageBox::Yes) << true;
    QTest::newRow("WELL.TXT over WELL.TXT.txt, no")
        << "WELL.TXT"
        << "WELL.TXT.txt" << int(QMessageBox::No) << false;
    QTest::newRow("nothing there, nothing asked") << "b"
                                                  << "" << int(QMessageBox::NoButton) << true;
}

void FileSafetyTest::txtSuffixAsksBeforeReplacing()
{
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(bool, replaced);

    const QByteArray old("\"old\",\"d\",\"o\"\r\n1,2,3\r\n");
    if (!existing.isEmpty())
        QVERIFY(writeBytes(m_dir->filePath(existing), old));
    const QString written = m_dir->filePath(existing.isEmpty() ? typed + ".txt" : existing);

    fill(QStringLiteral("new"), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("5,6,7"));
    ModalAnswers answers;
    QuestionSeen question;
    answers.expect(chooseFile(m_dir->filePath(typed)));
    if (answer != QMessageBox::NoButton)
        answers.expect(answerQuestion(&question, QMessageBox::StandardButton(answer)));
    QCOMPARE(save(answers), answer != QMessageBox::NoButton ? 2 : 1);

    if (answer != QMessageBox::NoButton) {
        QCOMPARE(question.text,
                 QFileInfo(written).fileName() + QStringLiteral(" 已存在。\n要替换它吗？"));
        QCOMPARE(question.title, QStringLiteral("Norvessa"));
        QCOMPARE(question.icon, QMessageBox::NoIcon);
        QCOMPARE(question.buttons.size(), 2);
        QVERIFY(question.buttons.contains(QMessageBox::Yes));
        QVERIFY(question.buttons.contains(QMessageBox::No));
    }
    QCOMPARE(readBytes(written), replaced ? QByteArray("\"new\",\"d\",\"o\"\r\n5,6,7\r\n") : old);
    // Nothing else written: neither the typed name nor a temporary.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(written).fileName()});
}

void FileSafetyTest::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // the message's second line, when fixed
    QTest::newRow("FIFO") << "fifo"
                          << "";
    QTest::newRow("character device") << "device"
                                      << "";
    QTest::newRow("folder") << "folder"
                            << "";
    QTest::newRow("empty file") << "empty"
                                << "文件是空的";
    QTest::newRow("missing file") << "missing"
                                  << "文件或文件夹不存在";
}

void FileSafetyTest::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString path = m_dir->filePath(QStringLiteral("special.txt"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(path)); // nobody writes to it: reading it would block for good
    else if (kind == QLatin1String("device"))
        path = QStringLiteral("/dev/zero"); // endless
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("empty"))
        QVERIFY(writeBytes(path, QByteArray()));

    fill(QStringLiteral("before"), QStringLiteral("d0"), QStringLiteral("o0"),
         QStringLiteral("9,9,9"));
    MessageSeen message;
    // A read that blocks never returns here (the test's time-out ends it).
    // The real dialog does not offer a folder or a device as a file to open;
    // the history and the command line do, so those go through the common path.
    if (kind == QLatin1String("fifo") || kind == QLatin1String("empty")) {
        QCOMPARE(open(path, &message), 2);
    } else {
        ModalAnswers answers;
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
        m_window->openWellFileAt(path);
        QCOMPARE(answers.seen(), 1);
    }

    QCOMPARE(message.title, QStringLiteral("Norvessa"));
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    const QString first = QStringLiteral("无法读取文件：") + path + QLatin1Char('\n');
    QVERIFY2(message.text.startsWith(first), qPrintable(message.text));
    const QString why = message.text.mid(first.size());
    if (reason.isEmpty())
        QVERIFY(!why.isEmpty());
    else
        QCOMPARE(why, reason);
    QCOMPARE(boxes(), QStringLiteral("before|d0|o0|9,9,9"));
    // Listed before the reading, as 打 开 always does.
    QCOMPARE(m_window->FindRecentFile(path), 0);
}

void FileSafetyTest::longPathsAreElidedInMessages()
{
    // A path of some 470 characters (under the platform's limit) whose last
    // folder is a file, so neither reading nor saving can work: the message
    // keeps its start and its file name, and leaves out the middle.
    const QString folder = m_dir->path() + QLatin1Char('/') + QString(200, QLatin1Char('a')) +
                           QLatin1Char('/') + QString(80, QChar(0x4E95)); // 井
    QVERIFY(QDir().mkpath(folder));
    const QString blocker = folder + QLatin1Char('/') + QString(150, QLatin1Char('z'));
    QVERIFY(writeBytes(blocker, "x"));
    const QString path = blocker + QStringLiteral("/zzzz-end.txt");
    MessageSeen message;
    {
        ModalAnswers answers;
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
        m_window->openWellFileAt(path);
        QCOMPARE(answers.seen(), 1);
    }
    const QString first = message.text.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(first.startsWith(QStringLiteral("无法读取文件：") + m_dir->path()), qPrintable(first));
    QVERIFY2(first.endsWith(QStringLiteral("zzzz-end.txt")), qPrintable(first));
    QVERIFY(first.contains(QChar(0x2026)));
    QVERIFY2(first.size() < 200, qPrintable(QString::number(first.size())));

    // The same for a failing save.
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("300,1,2"));
    MessageSeen saved;
    QCOMPARE(saveAs(path, &saved), 2);
    const QString savedFirst = saved.text.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(savedFirst.startsWith(QStringLiteral("无法保存文件：") + m_dir->path()),
             qPrintable(savedFirst));
    QVERIFY2(savedFirst.endsWith(QStringLiteral("zzzz-end.txt")), qPrintable(savedFirst));
    QVERIFY(savedFirst.size() < 200);
}

void FileSafetyTest::unusableSettingsFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("larger than a settings file could be") << "large";
}

void FileSafetyTest::unusableSettingsFileIsLeftAlone()
{
    QFETCH(QString, kind);
    m_window.reset();
    QByteArray large;
    if (kind == QLatin1String("fifo")) {
        QVERIFY(makeFifo(settingsFile()));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(settingsFile()));
    } else {
        // A well-formed store one byte over the bound, so the file is not
        // even parsed.
        large = "[RFile3]\nFirstFile=3\nFile3=/";
        large += QByteArray(static_cast<int>(MaxSettingsFileBytes) - large.size(), 'x') + "\n";
        QCOMPARE(large.size(), MaxSettingsFileBytes + 1);
        QVERIFY(writeBytes(settingsFile(), large));
    }
    openWindow(); // a FIFO handed to QSettings would block here for good
    QCOMPARE(shownEntries(), QStringList{QStringLiteral("无历史文件")});

    // The history works for this run, in memory; the file is left as it was.
    const QString well = m_dir->filePath(QStringLiteral("w.txt"));
    QVERIFY(writeBytes(well, "\"H\",\"D\",\"O\"\r\n1,2,3\r\n"));
    QCOMPARE(open(well), 1);
    QCOMPARE(box("Text2")->text(), QStringLiteral("H"));
    QCOMPARE(shownEntries(), QStringList{QStringLiteral("&1 ") + well});

    const QFileInfo after(settingsFile());
    if (kind == QLatin1String("fifo")) {
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(settingsFile()).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(after.isDir());
        QCOMPARE(QDir(settingsFile()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    } else {
        QCOMPARE(readBytes(settingsFile()), large);
    }
    QVERIFY(!QFileInfo::exists(settingsFile() + QStringLiteral(".lock")));

    // A later run with a good file again uses it.
    m_window.reset();
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().rmdir(settingsFile()));
    else
        QVERIFY(QFile::remove(settingsFile()));
    openWindow();
    QCOMPARE(open(well), 1);
    QVERIFY(readBytes(settingsFile()).contains("w.txt"));
}

void FileSafetyTest::overlongHistoryEntriesAreIgnored_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("listed");
    QTest::newRow("4096 bytes") << QLatin1Char('/') + QString(4095, QLatin1Char('a')) << true;
    QTest::newRow("4097 bytes") << QLatin1Char('/') + QString(4096, QLatin1Char('a')) << false;
    // 1367 characters, but 4099 bytes in UTF-8: a path's limit is in bytes.
    QTest::newRow("4099 bytes of Chinese")
        << QLatin1Char('/') + QString(1366, QChar(0x4E95)) << false;
    // The settings file is then far larger than four paths could make it.
    QTest::newRow("1 MiB") << QLatin1Char('/') + QString(1024 * 1024, QLatin1Char('m')) << false;
}

void FileSafetyTest::overlongHistoryEntriesAreIgnored()
{
    QFETCH(QString, entry);
    QFETCH(bool, listed);
    m_window.reset();
    {
        // From the newest: a.txt, the entry, b.txt, c.txt.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, App);
        settings.beginGroup(QStringLiteral("RFile3"));
        settings.setValue(QStringLiteral("FirstFile"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("File1"), QStringLiteral("/a.txt"));
        settings.setValue(QStringLiteral("File2"), entry);
        settings.setValue(QStringLiteral("File3"), QStringLiteral("/b.txt"));
        settings.setValue(QStringLiteral("File0"), QStringLiteral("/c.txt"));
    }
    openWindow();
    // Only the entry too long for a path is left out; the others keep their order.
    const QStringList expected =
        listed ? QStringList{QStringLiteral("&1 /a.txt"), QStringLiteral("&2 ") + entry,
                             QStringLiteral("&3 /b.txt"), QStringLiteral("&4 /c.txt")}
               : QStringList{QStringLiteral("&1 /a.txt"), QStringLiteral("&2 /b.txt"),
                             QStringLiteral("&3 /c.txt")};
    QCOMPARE(shownEntries(), expected);
    if (listed)
        return;

    // The next change writes the ring back without the dropped entry.
    const QString well = m_dir->filePath(QStringLiteral("w.txt"));
    QVERIFY(writeBytes(well, "\"H\",\"D\",\"O\"\r\n1,2,3\r\n"));
    QCOMPARE(open(well), 1);
    QCOMPARE(shownEntries(),
             (QStringList{QStringLiteral("&1 ") + well, QStringLiteral("&2 /a.txt"),
                          QStringLiteral("&3 /b.txt"), QStringLiteral("&4 /c.txt")}));
    QVERIFY2(QFileInfo(settingsFile()).size() < 1024,
             qPrintable(QString::number(QFileInfo(settingsFile()).size())));
}

QTEST_MAIN(FileSafetyTest)
#include "tst_file_safety.moc"

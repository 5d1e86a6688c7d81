// writeFileAtomically on real filesystems: a full tmpfs leaves the old file
// byte for byte and no temporary, replacing keeps permissions and links, and
// every refusal says why. Only regular files are replaced: FIFOs, folders,
// sockets, read-only files and (in a private /dev) real devices are left as
// they were. The temporary of a save killed halfway is ".<name>.norvessa-XXXXXX",
// its name within 255 bytes.
#include "fileio/atomic_file.h"

#include <cstdio>
#include <string>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/file_state.h"
#include "../support/private_dev.h"
#include "../support/small_tmpfs.h"

using namespace norvessa;

using norvessa::test::describePath;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot prepare %s", qPrintable(path));
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

class TestAtomicFile final : public QObject {
    Q_OBJECT

private slots:
    void fullDisk_data();
    void fullDisk();
    void newAndReplaced();
    void followsLink();
    void refusals();
    void onlyRegularFilesAreReplaced_data();
    void onlyRegularFilesAreReplaced();
    void devicesAreNeverReplaced();
    void fileOnReadOnlyMount();
    void temporaryNames_data();
    void temporaryNames();
    void longestNamesSave_data();
    void longestNamesSave();
    void killedSaveLeavesAKnownTemporary_data();
    void killedSaveLeavesAKnownTemporary();
};

void TestAtomicFile::fullDisk_data()
{
    // Room left on the disk when the new file is written: none, or a part of it.
    QTest::addColumn<int>("room");
    QTest::newRow("no byte left") << 0;
    QTest::newRow("4 KiB left") << 4096;
    QTest::newRow("12 KiB left") << 12288;
}

void TestAtomicFile::fullDisk()
{
    QFETCH(int, room);
    test::SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));
    const QString path = disk.path() + QStringLiteral("/well.txt");
    const QByteArray old = "\"W1\",\"2024\",\"Z\"\r\n300,1.5,345.56\r\n";
    std::string error;
    QVERIFY(writeFileAtomically(path.toStdString(), old.toStdString(), &error));
    QCOMPARE(fileBytes(path), old);

    disk.fill();
    QFile filler(disk.path() + QStringLiteral("/.filler"));
    QVERIFY(filler.resize(filler.size() - room));
    const std::string bigger(40000, 'x'); // more than any room left
    error.clear();
    QVERIFY(!writeFileAtomically(path.toStdString(), bigger, &error));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("No space left on device"));
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("well.txt")});
    // A new file on the full disk is not created at all.
    QVERIFY(!writeFileAtomically((disk.path() + QStringLiteral("/new.txt")).toStdString(), bigger,
                                 &error));
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("well.txt")});
}

void TestAtomicFile::newAndReplaced()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    const mode_t oldMask = ::umask(022);
    std::string error;
    QVERIFY(writeFileAtomically(path.toStdString(), "first", &error));
    QCOMPARE(fileBytes(path), QByteArray("first"));
    QCOMPARE(modeOf(path), mode_t(0644));

    // Replacing keeps the file's own permission bits, whatever the umask.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
    QVERIFY(writeFileAtomically(path.toStdString(), std::string("second\0with NUL", 15), &error));
    QCOMPARE(fileBytes(path), QByteArray("second\0with NUL", 15));
    QCOMPARE(modeOf(path), mode_t(0600));

    QVERIFY(writeFileAtomically(path.toStdString(), "", &error));
    QCOMPARE(fileBytes(path), QByteArray());
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("a.txt")});
    ::umask(oldMask);
}

void TestAtomicFile::followsLink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    writePlain(target, "old");
    QVERIFY(QFile::link(target, link));
    std::string error;
    QVERIFY(writeFileAtomically(link.toStdString(), "new", &error));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(fileBytes(target), QByteArray("new"));
    QCOMPARE(entries(dir.path()),
             (QStringList{QStringLiteral("link.txt"), QStringLiteral("target.txt")}));
}

void TestAtomicFile::refusals()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::string error;
    WriteRefusal refusal = WriteRefusal::None;
    QVERIFY(!writeFileAtomically(dir.path().toStdString(), "x", &error, &refusal));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("不是普通文件"));
    QCOMPARE(refusal, WriteRefusal::NotRegularFile);
    QVERIFY(!writeFileAtomically(dir.path().toStdString() + "/", "x", &error, &refusal));
    QCOMPARE(refusal, WriteRefusal::NotRegularFile);
    QVERIFY(!writeFileAtomically(dir.filePath(QStringLiteral("no/such/folder.txt")).toStdString(),
                                 "x", &error));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("No such file or directory"));
    QCOMPARE(refusal, WriteRefusal::NotRegularFile); // not given: left as it was
    QVERIFY(!writeFileAtomically(dir.filePath(QStringLiteral("no/such/folder.txt")).toStdString(),
                                 "x", &error, &refusal));
    QCOMPARE(refusal, WriteRefusal::None); // a failure, not a refusal
    // A name with a NUL would reach the system as a shorter name: another file.
    QVERIFY(!writeFileAtomically(
        dir.filePath(QStringLiteral("a")).toStdString() + std::string("\0b", 2), "x", &error));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("Invalid argument"));
    QVERIFY(!writeFileAtomically("", "x", &error));
    QVERIFY(!error.empty());
    QVERIFY(!writeFileAtomically("", "x", nullptr)); // no reason wanted
    QCOMPARE(entries(dir.path()), QStringList{});

    // A folder without write permission (root ignores the bits: then it writes).
    if (::geteuid() != 0) {
        const QString locked = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0500) == 0);
        QVERIFY(
            !writeFileAtomically((locked + QStringLiteral("/f.txt")).toStdString(), "x", &error));
        QCOMPARE(QString::fromStdString(error), QStringLiteral("Permission denied"));
        ::chmod(QFile::encodeName(locked).constData(), 0700);
    }
}

namespace {

enum class TargetKind { Fifo, Folder, Socket, ReadOnlyFile, NoWriteBitFile };

// Makes the target; false when it cannot be made.
bool makeTarget(TargetKind kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case TargetKind::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0;
    case TargetKind::Folder:
        return QDir().mkdir(path);
    case TargetKind::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || name.size() >= static_cast<int>(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd); // the socket file stays
        return bound;
    }
    case TargetKind::ReadOnlyFile:
        writePlain(path, "read-only report");
        return ::chmod(name.constData(), 0444) == 0;
    case TargetKind::NoWriteBitFile:
        writePlain(path, "read-only report");
        return ::chmod(name.constData(), 0550) == 0;
    }
    return false;
}

// What a target is now: its type, mode and (for a file) its bytes.
} // namespace

void TestAtomicFile::onlyRegularFilesAreReplaced_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("throughLink"); // written through a symbolic link to the target
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("reason");
    const auto row = [](const char* name, TargetKind kind, bool link, WriteRefusal refusal) {
        QTest::newRow(name) << static_cast<int>(kind) << link << static_cast<int>(refusal)
                            << QString::fromUtf8(refusal == WriteRefusal::ReadOnly
                                                     ? "文件是只读的"
                                                     : "不是普通文件");
    };
    row("fifo", TargetKind::Fifo, false, WriteRefusal::NotRegularFile);
    row("link to a fifo", TargetKind::Fifo, true, WriteRefusal::NotRegularFile);
    row("link to a folder", TargetKind::Folder, true, WriteRefusal::NotRegularFile);
    row("socket", TargetKind::Socket, false, WriteRefusal::NotRegularFile);
    // Refused for root too: a file without a write bit was made read-only on purpose.
    row("0444 file", TargetKind::ReadOnlyFile, false, WriteRefusal::ReadOnly);
    row("link to a 0444 file", TargetKind::ReadOnlyFile, true, WriteRefusal::ReadOnly);
    row("0550 file", TargetKind::NoWriteBitFile, false, WriteRefusal::ReadOnly);
}

void TestAtomicFile::onlyRegularFilesAreReplaced()
{
    QFETCH(int, kind);
    QFETCH(bool, throughLink);
    QFETCH(int, refusal);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(makeTarget(static_cast<TargetKind>(kind), target));
    QString named = target;
    if (throughLink) {
        named = dir.filePath(QStringLiteral("link.pdf"));
        QVERIFY(QFile::link(target, named));
    }
    const QString before = describePath(target);
    const QStringList entriesBefore = entries(dir.path());

    QCOMPARE(static_cast<int>(writeRefusalOf(named.toStdString())), refusal);
    std::string error;
    WriteRefusal given = WriteRefusal::None;
    QVERIFY(!writeFileAtomically(named.toStdString(), "%PDF-1.4 new", &error, &given));
    QCOMPARE(QString::fromStdString(error), reason);
    QCOMPARE(static_cast<int>(given), refusal);
    QCOMPARE(describePath(target), before);
    if (throughLink)
        QVERIFY(QFileInfo(named).isSymLink());
    QCOMPARE(entries(dir.path()), entriesBefore); // no temporary either
}

void TestAtomicFile::devicesAreNeverReplaced()
{
    const test::PrivateDevRun run = test::runWithPrivateDev([] {
        if (::symlink("/dev/null", "/dev/link-to-null") != 0)
            return 3;
        const auto count = [] {
            int n = 0;
            if (DIR* d = ::opendir("/dev")) {
                while (::readdir(d))
                    ++n;
                ::closedir(d);
            }
            return n;
        };
        const int entriesBefore = count();
        int failures = 0;
        // /dev/stdout is the pipe to the test: a FIFO.
        for (const char* path :
             {"/dev/null", "/dev/full", "/dev/zero", "/dev/stdout", "/dev/link-to-null"}) {
            struct stat before {};
            struct stat after {};
            struct stat link {};
            ::stat(path, &before);
            ::lstat(path, &link);
            std::string error;
            WriteRefusal refusal = WriteRefusal::None;
            const bool written = writeFileAtomically(path, "%PDF-1.4", &error, &refusal);
            ::stat(path, &after);
            struct stat linkAfter {};
            ::lstat(path, &linkAfter);
            const bool kept = (before.st_mode & S_IFMT) == (after.st_mode & S_IFMT) &&
                              before.st_rdev == after.st_rdev &&
                              (link.st_mode & S_IFMT) == (linkAfter.st_mode & S_IFMT);
            if (written || refusal != WriteRefusal::NotRegularFile || error != "不是普通文件" ||
                !kept) {
                std::printf("%s: written %d, refusal %d, \"%s\", kept %d\n", path, written,
                            static_cast<int>(refusal), error.c_str(), kept);
                ++failures;
            }
        }
        if (count() != entriesBefore) {
            std::printf("/dev holds %d entries, %d before\n", count(), entriesBefore);
            ++failures;
        }
        return failures == 0 ? 0 : 1;
    });
    if (!run.setUp)
        QSKIP(qPrintable(run.reason));
    QVERIFY2(run.exitCode == 0, run.output.constData());
}

// A file with every write bit on a folder mounted read-only: the rename
// would fail anyway; the reason says the file is read-only.
void TestAtomicFile::fileOnReadOnlyMount()
{
    test::SmallTmpfs disk(16);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));
    const QString path = disk.path() + QStringLiteral("/well.txt");
    writePlain(path, "old");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                               {QStringLiteral("-o"), QStringLiteral("remount,ro"), disk.path()}),
             0);
    std::string error;
    WriteRefusal refusal = WriteRefusal::None;
    QVERIFY(!writeFileAtomically(path.toStdString(), "new", &error, &refusal));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("文件是只读的"));
    QCOMPARE(refusal, WriteRefusal::ReadOnly);
    QCOMPARE(fileBytes(path), QByteArray("old"));
    // A new file there fails with the system's words.
    QVERIFY(!writeFileAtomically((disk.path() + QStringLiteral("/new.txt")).toStdString(), "new",
                                 &error, &refusal));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("Read-only file system"));
    QCOMPARE(refusal, WriteRefusal::None);
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("well.txt")});
}

void TestAtomicFile::temporaryNames_data()
{
    // ".<name>.norvessa-" and six characters: 17 bytes beside the name, so a
    // name of up to 238 bytes is kept whole; a longer one is cut to 238 bytes,
    // less the bytes of a character that would be cut.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("temporary");
    QTest::newRow("short") << QByteArray("well.txt") << QByteArray(".well.txt.norvessa-AbC123");
    QTest::newRow("238 bytes, whole")
        << QByteArray(238, 'a') << "." + QByteArray(238, 'a') + ".norvessa-AbC123";
    QTest::newRow("239 bytes") << QByteArray(239, 'a')
                               << "." + QByteArray(238, 'a') + ".norvessa-AbC123";
    QTest::newRow("255 bytes") << QByteArray(255, 'a')
                               << "." + QByteArray(238, 'a') + ".norvessa-AbC123";
    // 井 is 3 bytes: 85 of them are 255 bytes; 238 bytes end inside the 80th,
    // so 79 (237 bytes) are kept.
    const QByteArray well = QStringLiteral("井").toUtf8();
    QTest::newRow("255 bytes of 井")
        << well.repeated(85) << "." + well.repeated(79) + ".norvessa-AbC123";
    // 236 ASCII bytes and a 4-byte character (bytes 237 to 240): the character goes.
    const QByteArray emoji = QString::fromUcs4(U"\U0001F6E2").toUtf8();
    QTest::newRow("4-byte character across the cut")
        << QByteArray(236, 'b') + emoji + "c"
        << "." + QByteArray(236, 'b') + ".norvessa-AbC123";
    // No UTF-8 (bytes that all look like the middle of a character): cut at 238.
    QTest::newRow("no UTF-8") << QByteArray(255, '\x95')
                              << "." + QByteArray(238, '\x95') + ".norvessa-AbC123";
    QTest::newRow("4-byte character ending at the cut")
        << QByteArray(234, 'b') + emoji + "c"
        << "." + QByteArray(234, 'b') + emoji + ".norvessa-AbC123";
}

void TestAtomicFile::temporaryNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, temporary);
    const std::string made = temporaryNameFor(name.toStdString(), "AbC123");
    QCOMPARE(QByteArray::fromStdString(made), temporary);
    QVERIFY(made.size() <= 255);
}

void TestAtomicFile::longestNamesSave_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("255 ASCII bytes") << QByteArray(251, 'w') + ".pdf";
    QTest::newRow("255 bytes of 井") << QStringLiteral("井").toUtf8().repeated(85);
}

void TestAtomicFile::longestNamesSave()
{
    QFETCH(QByteArray, name);
    QCOMPARE(name.size(), 255);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QFile::encodeName(dir.path()).toStdString() + "/" + name.toStdString();
    std::string error;
    QVERIFY2(writeFileAtomically(path, "first", &error), error.c_str());
    QVERIFY2(writeFileAtomically(path, "second", &error), error.c_str()); // replacing it too
    const QString shown = QFile::decodeName(name);
    QCOMPARE(fileBytes(dir.filePath(shown)), QByteArray("second"));
    QCOMPARE(entries(dir.path()), QStringList{shown});
}

void TestAtomicFile::killedSaveLeavesAKnownTemporary_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("prefix"); // of the temporary left behind
    QTest::newRow("well.txt") << QByteArray("well.txt") << QByteArray(".well.txt.norvessa-");
    QTest::newRow("255-byte name")
        << QByteArray(255, 'n') << "." + QByteArray(238, 'n') + ".norvessa-";
}

// A save whose process dies in the middle of writing (here killed by the
// kernel through a file-size limit, as abruptly as by kill -9): the old file
// stays whole and the part written is a hidden file that says whose it is.
void TestAtomicFile::killedSaveLeavesAKnownTemporary()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, prefix);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QFile::decodeName(name));
    writePlain(target, "old file");
    const std::string path = QFile::encodeName(target).toStdString();

    std::fflush(nullptr);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        writeFileAtomically(path, std::string(65536, 'x'), nullptr);
        ::_exit(0); // not reached: the write past the limit kills the process
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);

    QCOMPARE(fileBytes(target), QByteArray("old file"));
    QStringList left = entries(dir.path());
    QVERIFY(left.removeOne(QFile::decodeName(name)));
    QCOMPARE(left.size(), 1);
    const QByteArray temporary = QFile::encodeName(left.first());
    QVERIFY2(temporary.startsWith(prefix), temporary.constData());
    QCOMPARE(temporary.size(), prefix.size() + 6);
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{6}$"))
                 .match(QString::fromLatin1(temporary.mid(prefix.size())))
                 .hasMatch(),
             temporary.constData());
    QCOMPARE(QFileInfo(dir.filePath(left.first())).size(), qint64(4096));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"

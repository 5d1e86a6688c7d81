// writeFileAtomically on real filesystems: a full tmpfs leaves the old file
// byte for byte and no temporary, replacing keeps permissions and links, and
// every refusal says why.
#include "fileio/atomic_file.h"

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "../support/small_tmpfs.h"

using namespace norvessa;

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
    QVERIFY(!writeFileAtomically(dir.path().toStdString(), "x", &error));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("Is a directory"));
    QVERIFY(!writeFileAtomically(dir.filePath(QStringLiteral("no/such/folder.txt")).toStdString(),
                                 "x", &error));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("No such file or directory"));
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

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"

// writeFileAtomically when a system call fails: every write, the permission
// bits, the flush, the close, the creation of the temporary, the folder and
// the rename failing at their Nth use, and the target swapped for a FIFO, a
// folder or a read-only file between the close and the rename. Each failure
// gives its reason and leaves the old file byte for byte and no temporary;
// short writes, signals and taken temporary names are survived.
#include <cerrno>
#include <string>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "../support/file_state.h"
#include "failing_calls.h"
#include "file_bytes.h"
#include "fileio/atomic_write.h"

using namespace norvessa;
using norvessa::test::Call;
using norvessa::test::FailingCalls;
using norvessa::test::fileContents;
using norvessa::test::folderEntries;

namespace {

// Differs from newFile() in the year and in the rows, so comparing contents tells at once which of
// the two a target holds.
const QByteArray OldFile = "\"W1\",\"2024\",\"Z\"\r\n300,1.5,345.56\r\n";

// Larger than one short write, so that writes are counted past the first.
std::string newFile()
{
    // The header takes 17 bytes and each of the 40 rows 16, since depths 310 to 700 all have three
    // digits: 657 bytes in all. At 100 bytes a write that makes seven writes, enough to reach a
    // fault at the third or fourth.
    std::string bytes = "\"W1\",\"2025\",\"Z\"\r\n";
    for (int i = 1; i <= 40; ++i)
        bytes += std::to_string(300 + 10 * i) + ",1.5,345.56\r\n";
    return bytes;
}

// Stops the whole program with qFatal on failure: a QVERIFY here would return from this helper
// only, and the test would go on without its file. The file is closed on return, before the code
// under test opens it.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot prepare %s", qPrintable(path));
}

} // namespace

// Qt Test runs each slot whose name has a _data partner once per row of that partner. Every test
// makes its own temporary folder, so no row sees the files of another and exact folder listings
// can be compared.
class TestAtomicFileFaults final : public QObject {
    Q_OBJECT

private slots:
    void failedCallKeepsTheOldFile_data();
    void failedCallKeepsTheOldFile();
    void survivedCalls_data();
    void survivedCalls();
    void targetSwappedBeforeTheRename_data();
    void targetSwappedBeforeTheRename();
    void descriptorWrites();
    void replacedCallsServeTheProgram();
};

void TestAtomicFileFaults::failedCallKeepsTheOldFile_data()
{
    // The call travels as an int and is cast back to Call in the test, so the columns need no
    // metatype of their own.
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // The reason is written out rather than taken from strerror(error), which ties these rows to
    // the C library's English wording.
    const auto row = [](const char* name, Call call, int at, int error, const char* reason) {
        QTest::newRow(name) << static_cast<int>(call) << at << error << QString::fromUtf8(reason);
    };
    row("first write, disk full", Call::Write, 1, ENOSPC, "No space left on device");
    // With writes cut to 100 bytes, the fourth one comes when 300 of the 657 bytes are already in
    // the temporary, so a half-written temporary has to be removed.
    row("fourth write, disk full", Call::Write, 4, ENOSPC, "No space left on device");
    row("third write, I/O error", Call::Write, 3, EIO, "Input/output error");
    row("over quota", Call::Write, 2, EDQUOT, "Disk quota exceeded");
    row("permission bits", Call::KeepPermissions, 1, EPERM, "Operation not permitted");
    row("fsync, I/O error", Call::Flush, 1, EIO, "Input/output error");
    row("fsync, disk full", Call::Flush, 1, ENOSPC, "No space left on device");
    row("close, I/O error", Call::Close, 1, EIO, "Input/output error");
    row("close, over quota", Call::Close, 1, EDQUOT, "Disk quota exceeded");
    row("rename, I/O error", Call::Rename, 1, EIO, "Input/output error");
    row("rename, read-only", Call::Rename, 1, EROFS, "Read-only file system");
    row("temporary not created", Call::Create, 1, EACCES, "Permission denied");
    row("temporary, too many files", Call::Create, 1, EMFILE, "Too many open files");
    // This row also expects the old file untouched, so the folder has to be opened before the
    // rename. Opened after it, the failure would come when the new content is already in place.
    row("folder not opened", Call::OpenFolder, 1, ENOENT, "No such file or directory");
}

void TestAtomicFileFaults::failedCallKeepsTheOldFile()
{
    QFETCH(int, call);
    QFETCH(int, at);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("well.txt"));
    put(path, OldFile);
    // Taken after put() and before the write, as the state that the failed write has to leave.
    const QString before = test::describePath(path);

    FailingCalls calls(static_cast<Call>(call), at, error);
    calls.shortWrite = 100;
    std::string given;
    // Starts at a value that is not expected, so the comparison with None below shows that
    // writeFile sets it: a failed system call is an error, not a refusal of the target.
    WriteRefusal refusal = WriteRefusal::NotRegularFile;
    QVERIFY(!atomic_write::writeFile(calls.table, path.toStdString(), newFile(), &given, &refusal));
    QCOMPARE(QString::fromStdString(given), reason);
    QCOMPARE(refusal, WriteRefusal::None);
    QCOMPARE(calls.uses(static_cast<Call>(call)), at); // it was reached, and not retried
    QCOMPARE(test::describePath(path), before);
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("well.txt")});
    // A new file is not created either.
    const QString fresh = dir.filePath(QStringLiteral("new.txt"));
    // A second object, because the first has already counted its uses up to the fault; here the
    // Nth use is counted afresh. The permission row must fail here too, although there is no old
    // file.
    FailingCalls again(static_cast<Call>(call), at, error);
    again.shortWrite = 100;
    QVERIFY(!atomic_write::writeFile(again.table, fresh.toStdString(), newFile(), &given));
    QCOMPARE(QString::fromStdString(given), reason);
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("well.txt")});
}

void TestAtomicFileFaults::survivedCalls_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("shortWrite");
    // A zero in "at" means that no call fails, and a zero in "shortWrite" that writes are not cut;
    // the test skips the matching count check for each.
    const auto row = [](const char* name, Call call, int at, int error, int shortWrite) {
        QTest::newRow(name) << static_cast<int>(call) << at << error << shortWrite;
    };
    row("writes of one byte", Call::Write, 0, 0, 1);
    row("writes of 7 bytes", Call::Write, 0, 0, 7);
    row("signal at the first write", Call::Write, 1, EINTR, 0);
    // Two writes of 100 bytes precede the signal, so writing must resume at byte 200. Starting
    // over or skipping ahead would show in the comparison of contents.
    row("signal between short writes", Call::Write, 3, EINTR, 100);
    row("temporary name taken", Call::Create, 1, EEXIST, 0);
}

void TestAtomicFileFaults::survivedCalls()
{
    QFETCH(int, call);
    QFETCH(int, at);
    QFETCH(int, error);
    QFETCH(int, shortWrite);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("well.txt"));
    put(path, OldFile);
    FailingCalls calls(static_cast<Call>(call), at, error);
    calls.shortWrite = static_cast<std::size_t>(shortWrite);
    std::string given;
    QVERIFY2(atomic_write::writeFile(calls.table, path.toStdString(), newFile(), &given),
             given.c_str());
    QCOMPARE(fileContents(path), QByteArray::fromStdString(newFile()));
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("well.txt")});
    if (shortWrite > 0) {
        // Division rounded up: 657 bytes in pieces of 7 give (657 + 6) / 7 = 94 writes, in pieces
        // of 100 they give 7. The check is "at least", because an interrupted write is counted as
        // well.
        const int least = static_cast<int>((newFile().size() + shortWrite - 1) / shortWrite);
        QVERIFY(calls.uses(Call::Write) >= least);
    }
    if (at > 0)
        QVERIFY(calls.uses(static_cast<Call>(call)) > at); // tried again
}

void TestAtomicFileFaults::targetSwappedBeforeTheRename_data()
{
    QTest::addColumn<QString>("swap"); // what the target becomes
    QTest::addColumn<QString>("reason");
    // The words mean "not a regular file"; those of the read-only row mean "the file is
    // read-only". They come from the refusal, not from an errno.
    QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("不是普通文件");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("不是普通文件");
    QTest::newRow("0444 file") << QStringLiteral("0444") << QStringLiteral("文件是只读的");
}

// The target is checked before anything is written and again after the close:
// a FIFO, a folder or a read-only file that took its place meanwhile is left
// as it is, with the refusal's words.
void TestAtomicFileFaults::targetSwappedBeforeTheRename()
{
    QFETCH(QString, swap);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    const QByteArray name = QFile::encodeName(path);
    put(path, OldFile);
    // No call is made to fail here; the object only provides the hook after the close.
    FailingCalls calls(Call::Write, 0, 0);
    bool swapped = false;
    // Runs inside writeFile. The old target is unlinked first, because mkfifo, mkdir and
    // QFile::copy all fail on a name that exists. The outcome is kept in swapped and checked after
    // the write, which also catches a hook that never ran.
    calls.afterClose = [&] {
        ::unlink(name.constData());
        if (swap == QLatin1String("fifo"))
            swapped = ::mkfifo(name.constData(), 0644) == 0;
        else if (swap == QLatin1String("folder"))
            swapped = ::mkdir(name.constData(), 0755) == 0;
        else
            swapped = QFile::copy(dir.filePath(QStringLiteral("kept")), path) &&
                      ::chmod(name.constData(), 0444) == 0;
    };
    // Has to exist before writeFile, since the hook copies it. It is made for every row, so one
    // expected folder listing serves all three.
    put(dir.filePath(QStringLiteral("kept")), OldFile);
    std::string given;
    WriteRefusal refusal = WriteRefusal::None;
    QVERIFY(!atomic_write::writeFile(calls.table, path.toStdString(), newFile(), &given, &refusal));
    QVERIFY(swapped);
    QCOMPARE(QString::fromStdString(given), reason);
    QCOMPARE(refusal,
             swap == QLatin1String("0444") ? WriteRefusal::ReadOnly : WriteRefusal::NotRegularFile);
    struct stat st {};
    QCOMPARE(::lstat(name.constData(), &st), 0);
    if (swap == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(st.st_mode));
    else if (swap == QLatin1String("folder"))
        QVERIFY(S_ISDIR(st.st_mode));
    else
        QCOMPARE(fileContents(path), OldFile);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(folderEntries(dir.path()),
             (QStringList{QStringLiteral("kept"), QStringLiteral("report.pdf")}));
}

// Standard output of the command-line tool goes through the same writes:
// short ones and signals are survived, a failure leaves its errno.
void TestAtomicFileFaults::descriptorWrites()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    {
        FailingCalls calls(Call::Write, 2, EINTR);
        calls.shortWrite = 5;
        // Declared after calls and so destroyed before it: the table stays alive for as long as it
        // is in place.
        const atomic_write::ReplacedCalls replaced(calls.table);
        QVERIFY(writeAllToDescriptor(out.handle(), newFile()));
        QVERIFY(calls.uses(Call::Write) > 2);
    }
    // Compared before the next block, which puts up to ten more bytes through the same descriptor
    // before its third write fails.
    QCOMPARE(fileContents(path), QByteArray::fromStdString(newFile()));
    {
        FailingCalls calls(Call::Write, 3, EIO);
        calls.shortWrite = 5;
        const atomic_write::ReplacedCalls replaced(calls.table);
        // Cleared so that the EIO found below can only come from this call.
        errno = 0;
        QVERIFY(!writeAllToDescriptor(out.handle(), newFile()));
        QCOMPARE(errno, EIO);
        QCOMPARE(calls.uses(Call::Write), 3);
    }
}

// writeFileAtomically, as the windows and the report writer call it, goes
// through the table in place, and through the system's again afterwards.
void TestAtomicFileFaults::replacedCallsServeTheProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("well.txt"));
    put(path, OldFile);
    std::string given;
    {
        FailingCalls calls(Call::Flush, 1, EIO);
        const atomic_write::ReplacedCalls replaced(calls.table);
        QVERIFY(!writeFileAtomically(path.toStdString(), newFile(), &given));
        QCOMPARE(QString::fromStdString(given), QStringLiteral("Input/output error"));
    }
    // Read outside the block, once the replacement has ended; the write that follows must succeed
    // on the same path.
    QCOMPARE(fileContents(path), OldFile);
    QVERIFY2(writeFileAtomically(path.toStdString(), newFile(), &given), given.c_str());
    QCOMPARE(fileContents(path), QByteArray::fromStdString(newFile()));
}

// Needs no display, only a QCoreApplication. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestAtomicFileFaults)
#include "test_atomic_file_faults.moc"

// The Windows twins of the file library on real files under Wine: atomic
// replacement, refusals of what is not a regular file, the writer's calls
// (WriteFile, FlushFileBuffers, CloseHandle, MoveFileExW) failing at their
// Nth use, binary reading and file identity, with Chinese names (UTF-8
// inside, UTF-16 to the system).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "../fileio/failing_calls.h"
#include "fileio/atomic_file.h"
#include "fileio/atomic_write.h"
#include "fileio/file_identity.h"
#include "fileio/file_reading.h"

using namespace norvessa;
using norvessa::test::Call;
using norvessa::test::FailingCalls;

namespace {

// Bytes that text mode would change: CR LF, a lone LF, ^Z (end of a text
// file to the C library), a NUL and GB18030 bytes.
const std::string Binary("井号\r\nA1\n\x1a\0tail\xbe\xae", 20);

// toStdString encodes as UTF-8 whatever the code page, so C:/t/井.txt becomes C:\t\井.txt with three
// bytes for 井.
std::string native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

// A file that cannot be opened gives a marker instead of an empty array, so it cannot pass for an
// empty file and the failed comparison shows what happened.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// By default a failed check marks the test as failed but returns from this helper only; the caller
// runs on. The file is closed when f goes out of scope, so the bytes are on their way to the
// system before the caller opens the path again.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every name in `dir` but the expected ones: a temporary left behind.
QStringList strays(const QString& dir, const QStringList& expected)
{
    // Hidden and system files are asked for too, since a temporary may carry those attributes.
    // Folders are not listed.
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}

} // namespace

// The tests enter the writer in two ways: writeFileAtomically takes just a path and bytes, while
// atomic_write::writeFile also takes a table of system calls, which FailingCalls supplies so that
// a chosen call can fail or a hook can run between two steps. After a failure they look at the
// target with contents and at its folder with strays: the old bytes must be there and no temporary
// beside them.
class TestFileioWindows : public QObject {
    Q_OBJECT

private slots:
    void writesNewAndReplacedFilesByteForByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("测斜 数据.txt"));
        std::string error;
        QVERIFY2(writeFileAtomically(native(path), Binary, &error), error.c_str());
        // The size is given because Binary holds a NUL as its thirteenth byte: built from the
        // pointer alone, the array would end after twelve bytes and the rest would go unchecked.
        QCOMPARE(contents(path), QByteArray(Binary.data(), int(Binary.size())));
        QVERIFY2(writeFileAtomically(native(path), "second", &error), error.c_str());
        QCOMPARE(contents(path), QByteArray("second"));
        QCOMPARE(strays(dir.path(), {QStringLiteral("测斜 数据.txt")}), QStringList());
        // Forward slashes name the same file.
        QVERIFY2(writeFileAtomically(path.toStdString(), "third", &error), error.c_str());
        QCOMPARE(contents(path), QByteArray("third"));
    }

    void refusesWhatIsNotARegularWritableFile()
    {
        QTemporaryDir dir;
        const QString readOnly = dir.filePath(QStringLiteral("只读.txt"));
        put(readOnly, "keep");
        // QString's UTF-16 data is zero-terminated and fits the wide calls as it is. The attribute
        // is taken off again at the end of the test, because Windows does not delete a read-only
        // file and the temporary folder has to be removed.
        QVERIFY(::SetFileAttributesW(reinterpret_cast<LPCWSTR>(readOnly.utf16()),
                                     FILE_ATTRIBUTE_READONLY));
        const QString pipe =
            QStringLiteral("\\\\.\\pipe\\norvessa-test-%1").arg(::GetCurrentProcessId());
        // The process id keeps the name apart from that of another run at the same time. An
        // inbound pipe lets clients open it for writing, so the refusal must come from what the
        // name stands for, not from a failed open.
        const HANDLE server =
            ::CreateNamedPipeW(reinterpret_cast<LPCWSTR>(pipe.utf16()), PIPE_ACCESS_INBOUND,
                               PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
        QVERIFY(server != INVALID_HANDLE_VALUE);
        const struct {
            const char* what;
            std::string path;
            WriteRefusal refusal;
        } cases[] = {
            {"read-only file", native(readOnly), WriteRefusal::ReadOnly},
            {"folder", native(dir.path()), WriteRefusal::NotRegularFile},
            {"folder with a trailing separator", native(dir.path()) + "\\",
             WriteRefusal::NotRegularFile},
            {"device NUL", "NUL", WriteRefusal::NotRegularFile},
            {"device path", "\\\\.\\NUL", WriteRefusal::NotRegularFile},
            {"named pipe", native(pipe), WriteRefusal::NotRegularFile},
        };
        for (const auto& c : cases) {
            // The question asked beforehand and the write itself must give the same refusal for
            // each path.
            QCOMPARE(writeRefusalOf(c.path), c.refusal);
            std::string error;
            // Starts as None, so the value compared below can only have been set by the writer.
            WriteRefusal refusal = WriteRefusal::None;
            QVERIFY2(!writeFileAtomically(c.path, "new", &error, &refusal), c.what);
            QCOMPARE(refusal, c.refusal);
            QCOMPARE(error, std::string(refusalReason(c.refusal)));
        }
        QCOMPARE(contents(readOnly), QByteArray("keep"));
        QCOMPARE(strays(dir.path(), {QStringLiteral("只读.txt")}), QStringList());
        // Reading refuses the folder, the device and the pipe without waiting.
        for (const std::string& path : {native(dir.path()), std::string("NUL"), native(pipe)})
            QCOMPARE(readRegularFile(path, 1024).failure, ReadFailure::NotRegularFile);
        ::CloseHandle(server);
        ::SetFileAttributesW(reinterpret_cast<LPCWSTR>(readOnly.utf16()), FILE_ATTRIBUTE_NORMAL);
    }

    void failedWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("well.txt"));
        put(path, "old bytes");
        // Another program holds the file open and shares nothing: it cannot
        // be replaced.
        const HANDLE held = ::CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ, 0,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        std::string error;
        // Only the presence of a reason is checked here; the exact words for a file in use are
        // compared in failedCallsLeaveTheOldFile.
        QVERIFY(!writeFileAtomically(native(path), "new bytes", &error));
        QVERIFY(!error.empty());
        ::CloseHandle(held);
        // Read only after the handle is closed: while it is held without sharing, contents could
        // not open the file and would return its marker.
        QCOMPARE(contents(path), QByteArray("old bytes"));
        const QStringList left = strays(dir.path(), {QStringLiteral("well.txt")});
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        // A missing folder: the system's words, nothing created.
        const std::string missing = native(dir.filePath(QStringLiteral("无/well.txt")));
        QVERIFY(!writeFileAtomically(missing, "x", &error));
        QCOMPARE(error, std::string("No such file or directory"));
    }

    void failedCallsLeaveTheOldFile_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        // The enum and the DWORD are cast to int because the columns are declared as int, and
        // QFETCH needs the type the column was declared with.
        const auto row = [](const char* name, Call call, int at, DWORD error, const char* reason) {
            QTest::newRow(name) << static_cast<int>(call) << at << static_cast<int>(error)
                                << QString::fromUtf8(reason);
        };
        row("first write, disk full", Call::Write, 1, ERROR_DISK_FULL, "No space left on device");
        // The test lets each write take 4 bytes, so the third call comes when 8 of the 20 bytes
        // are already in the temporary: a failure halfway, not at the start.
        row("third write, disk full", Call::Write, 3, ERROR_HANDLE_DISK_FULL,
            "No space left on device");
        row("FlushFileBuffers, disk full", Call::Flush, 1, ERROR_DISK_FULL,
            "No space left on device");
        // An error without a phrase of its own is reported by its number: ERROR_WRITE_FAULT is 29.
        row("FlushFileBuffers, write fault", Call::Flush, 1, ERROR_WRITE_FAULT, "Windows error 29");
        row("CloseHandle", Call::Close, 1, ERROR_ACCESS_DENIED, "Permission denied");
        // A sharing violation is worded like a denied access, so this row and the CloseHandle row
        // expect the same text from different errors.
        row("MoveFileExW, in use", Call::Rename, 1, ERROR_SHARING_VIOLATION, "Permission denied");
        row("MoveFileExW, write-protected", Call::Rename, 1, ERROR_WRITE_PROTECT,
            "Read-only file system");
        // This error must end the attempt at the first create. A name already taken is the other
        // case, tried in shortWritesAndTakenNamesAreSurvived, where a second create follows.
        row("temporary not created", Call::Create, 1, ERROR_ACCESS_DENIED, "Permission denied");
    }

    void failedCallsLeaveTheOldFile()
    {
        QFETCH(int, call);
        QFETCH(int, at);
        QFETCH(int, error);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("测斜.txt"));
        put(path, "old bytes");
        // The call of this kind whose turn is `at`, counted from 1, fails with `error`.
        FailingCalls calls(static_cast<Call>(call), at, error);
        calls.shortWrite = 4;
        std::string given;
        // Starts with a wrong value on purpose: a failed system call is no refusal, so the writer
        // has to set this back to None itself.
        WriteRefusal refusal = WriteRefusal::NotRegularFile;
        QVERIFY(!atomic_write::writeFile(calls.table, native(path), Binary, &given, &refusal));
        QCOMPARE(QString::fromStdString(given), reason);
        QCOMPARE(refusal, WriteRefusal::None);
        // The failing use must also be the last of its kind: the writer neither repeats it nor
        // goes on, for example with a fourth write after the third failed.
        QCOMPARE(calls.uses(static_cast<Call>(call)), at);
        QCOMPARE(contents(path), QByteArray("old bytes"));
        QCOMPARE(strays(dir.path(), {QStringLiteral("测斜.txt")}), QStringList());
    }

    void shortWritesAndTakenNamesAreSurvived()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("测斜.txt"));
        put(path, "old bytes");
        // The first create reports that the name exists, as if another file had taken the
        // temporary's name. The writer must try once more, hence two creates below.
        FailingCalls calls(Call::Create, 1, ERROR_FILE_EXISTS);
        calls.shortWrite = 3;
        std::string given;
        QVERIFY2(atomic_write::writeFile(calls.table, native(path), Binary, &given), given.c_str());
        QCOMPARE(contents(path), QByteArray(Binary.data(), int(Binary.size())));
        QCOMPARE(calls.uses(Call::Create), 2);
        // A lower bound: 20 / 3 is 6 in whole numbers, while 3 bytes at a time really take seven
        // writes, six for 18 bytes and one for the last 2.
        QVERIFY(calls.uses(Call::Write) >= int(Binary.size() / 3));
        QCOMPARE(strays(dir.path(), {QStringLiteral("测斜.txt")}), QStringList());
    }

    // The target made a folder, or read-only, after the temporary is closed
    // and before MoveFileExW: the second look refuses it.
    void targetChangedBeforeTheRename()
    {
        for (const bool folder : {true, false}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("report.pdf"));
            const auto wide = reinterpret_cast<LPCWSTR>(path.utf16());
            put(path, "old bytes");
            // With 0 as the turn no call is made to fail; the object is here for its afterClose
            // hook.
            FailingCalls calls(Call::Write, 0, 0);
            // The hook holds references to `folder` and `wide`, and `wide` points into `path`. All
            // of them live until the end of this pass, after the writer has returned.
            calls.afterClose = [&] {
                if (folder) {
                    ::DeleteFileW(wide);
                    ::CreateDirectoryW(wide, nullptr);
                } else {
                    ::SetFileAttributesW(wide, FILE_ATTRIBUTE_READONLY);
                }
            };
            std::string given;
            WriteRefusal refusal = WriteRefusal::None;
            QVERIFY(!atomic_write::writeFile(calls.table, native(path), "new", &given, &refusal));
            QCOMPARE(refusal, folder ? WriteRefusal::NotRegularFile : WriteRefusal::ReadOnly);
            QCOMPARE(given, std::string(refusalReason(refusal)));
            if (folder) {
                QVERIFY(QFileInfo(path).isDir());
                // No name is expected: the target is a folder by now and strays lists files only,
                // so a single file here would be the temporary.
                QCOMPARE(strays(dir.path(), {}), QStringList());
            } else {
                QCOMPARE(contents(path), QByteArray("old bytes"));
                QCOMPARE(strays(dir.path(), {QStringLiteral("report.pdf")}), QStringList());
                ::SetFileAttributesW(wide, FILE_ATTRIBUTE_NORMAL);
            }
        }
    }

    // FlushFileBuffers failing for real: the temporary handed to the writer
    // is open for reading only, which the system refuses to flush.
    void realFlushFailureLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("well.txt"));
        put(path, "old bytes");
        FailingCalls calls(Call::Write, 0, 0);
        // A copy of the real calls, because the replacement below still needs the real create to
        // make the temporary. Both lambda and copy must last until writeFile returns.
        const atomic_write::SystemCalls real = atomic_write::systemCalls();
        // Lets the real create make the file, then swaps its handle for one opened by name with
        // read access only. The writer gets the new handle through `file` and works on with it,
        // unaware of the change.
        calls.table.create = [&](const atomic_write::Target& target, const std::string& name,
                                 atomic_write::Handle& file) {
            const atomic_write::Error error = real.create(target, name, file);
            if (error != 0)
                return error;
            ::CloseHandle(reinterpret_cast<HANDLE>(file));
            const QString temp =
                QDir(QString::fromStdString(target.folder)).filePath(QString::fromStdString(name));
            file = reinterpret_cast<atomic_write::Handle>(::CreateFileW(
                reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(temp).utf16()), GENERIC_READ, 0,
                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            return 0;
        };
        {
            // Whether this system refuses such a flush at all, asked beside the writer.
            const QString probe = dir.filePath(QStringLiteral("probe"));
            put(probe, "x");
            const HANDLE h =
                ::CreateFileW(reinterpret_cast<LPCWSTR>(probe.utf16()), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            // Wine and Windows may differ here. If the flush succeeds on such a handle, the
            // failure this test needs cannot be brought about, and it is skipped.
            const bool flushed = ::FlushFileBuffers(h);
            ::CloseHandle(h);
            // The probe has to be gone before the writer runs, since strays expects well.txt
            // alone; its handle is closed first because it shares nothing, not even deletion.
            QVERIFY(QFile::remove(probe));
            if (flushed)
                QSKIP("this system flushes a handle open for reading only");
        }
        std::string given;
        // Nothing to write: the flush is the first call that needs write access.
        QVERIFY(!atomic_write::writeFile(calls.table, native(path), "", &given));
        QVERIFY(!given.empty());
        QCOMPARE(contents(path), QByteArray("old bytes"));
        QCOMPARE(strays(dir.path(), {QStringLiteral("well.txt")}), QStringList());
    }

    void readsBytesAsTheyAre()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("井.txt"));
        put(path, QByteArray(Binary.data(), int(Binary.size())));
        FileReadResult r = readRegularFile(native(path), 1024);
        QVERIFY(r.ok());
        QCOMPARE(r.bytes, Binary);
        r = readFileBounded(native(path), 1024);
        QCOMPARE(r.bytes, Binary);
        // One byte under the size, 19 for 20 bytes, must be refused as too large, not answered
        // with the first 19 bytes.
        QCOMPARE(readRegularFile(native(path), Binary.size() - 1).failure, ReadFailure::TooLarge);
        const FileReadResult absent = readRegularFile(native(dir.filePath("无.txt")), 1024);
        // A missing file is a failure to open, told apart from the refusals by kind, and carries
        // the C library's error number.
        QCOMPARE(absent.failure, ReadFailure::CannotOpen);
        QCOMPARE(absent.errorNumber, ENOENT);
    }

    void pipesCarryBytesUnchanged()
    {
        int fds[2];
        QCOMPARE(::_pipe(fds, 4096, _O_TEXT), 0); // text mode: the twins must switch it off
        // Nobody reads yet, so the bytes must fit into the pipe's buffer: 20 of 4096 do, but more
        // than the buffer holds would block this single thread for good.
        QVERIFY(writeAllToDescriptor(fds[1], Binary));
        ::_close(fds[1]);
        // The writing end is closed by now. The reader meets the end of the data only then; with
        // that end open it would wait for more.
        const FileReadResult r = readBounded(fds[0], 1024);
        ::_close(fds[0]);
        QVERIFY(r.ok());
        QCOMPARE(r.bytes, Binary);
    }

    void tellsOneFileByAnyName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("井号.txt"));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        put(path, "a");
        put(other, "b");
        QVERIFY(namesSameFile(native(path), path.toStdString()));
        // Puts a "." step before the file name: C:\t\井号.txt becomes C:\t\.\井号.txt, a different
        // text for the same file, so comparing the strings would not do.
        QVERIFY(namesSameFile(native(path),
                              native(path).replace(native(path).rfind('\\'), 1, "\\.\\")));
        QVERIFY(!namesSameFile(native(path), native(other)));
        // A name without a file behind it is the same as no other, and must give false instead of
        // an error.
        QVERIFY(!namesSameFile(native(path), native(dir.filePath("无.txt"))));
        // The wide open is needed for the Chinese name: the narrow one would read the bytes in the
        // process's code page. The converted path is a temporary that lasts until the call
        // returns.
        const int fd =
            ::_wopen(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                     _O_RDONLY | _O_BINARY);
        QVERIFY(fd >= 0);
        QVERIFY(namesOpenFile(native(path), fd));
        QVERIFY(!namesOpenFile(native(other), fd));
        ::_close(fd);
    }
};

QTEST_GUILESS_MAIN(TestFileioWindows)
#include "test_fileio_windows.moc"

// The Windows twins of the file library on real files under Wine: atomic
// replacement, refusals of what is not a regular file, binary reading and
// file identity, with Chinese names (UTF-8 inside, UTF-16 to the system).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "fileio/atomic_file.h"
#include "fileio/file_identity.h"
#include "fileio/file_reading.h"

using namespace norvessa;

namespace {

// Bytes that text mode would change: CR LF, a lone LF, ^Z (end of a text
// file to the C library), a NUL and GB18030 bytes.
const std::string Binary("井号\r\nA1\n\x1a\0tail\xbe\xae", 20);

std::string native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

// Opened without QIODevice::Text, so CR LF and ^Z arrive as stored. The marker text keeps a file
// that cannot be opened from passing for an empty one.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failed check here returns from this helper only; the calling test records the failure and runs
// on. The file is closed on return, so a test can then open it with no sharing.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every name in `dir` but the expected ones: a temporary left behind.
QStringList strays(const QString& dir, const QStringList& expected)
{
    // Hidden and system entries are listed too, so a temporary carrying such an attribute still
    // counts. Subfolders are not reported.
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}

} // namespace

// Each test works in its own temporary folder, so the tests share no state and do not depend on
// their order.
class TestFileioWindows : public QObject {
    Q_OBJECT

private slots:
    void writesNewAndReplacedFilesByteForByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("测斜 数据.txt"));
        std::string error;
        QVERIFY2(writeFileAtomically(native(path), Binary, &error), error.c_str());
        QCOMPARE(contents(path), QByteArray(Binary.data(), int(Binary.size())));
        // The 20 bytes of Binary give way to 6: had the old file been overwritten in place without
        // being cut, its last 14 bytes would still follow "second".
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
        // The attribute is taken off again at the end of the test, because Windows does not delete
        // a read-only file and the temporary folder has to be removed.
        QVERIFY(::SetFileAttributesW(reinterpret_cast<LPCWSTR>(readOnly.utf16()),
                                     FILE_ATTRIBUTE_READONLY));
        // The process id keeps the name apart from that of another run going on at the same time.
        const QString pipe =
            QStringLiteral("\\\\.\\pipe\\norvessa-test-%1").arg(::GetCurrentProcessId());
        // The pipe exists only while this handle is open, so it is closed after both loops have
        // tried the name.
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
        // Each path is asked about twice, by the query alone and through a real write attempt, and
        // both must give the same refusal.
        for (const auto& c : cases) {
            QCOMPARE(writeRefusalOf(c.path), c.refusal);
            std::string error;
            // Starting from None, which no case expects, shows that the call itself set the value.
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
        QVERIFY(!writeFileAtomically(native(path), "new bytes", &error));
        // Only the presence of a message is checked here, not its wording.
        QVERIFY(!error.empty());
        ::CloseHandle(held);
        // Read only after the handle is closed: while it was held with share mode 0, this open
        // would fail too and yield the marker text.
        QCOMPARE(contents(path), QByteArray("old bytes"));
        const QStringList left = strays(dir.path(), {QStringLiteral("well.txt")});
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        // A missing folder: the system's words, nothing created.
        const std::string missing = native(dir.filePath(QStringLiteral("无/well.txt")));
        QVERIFY(!writeFileAtomically(missing, "x", &error));
        // The string still held the message of the failed replacement above, so this also shows
        // that a new failure overwrites it.
        QCOMPARE(error, std::string("No such file or directory"));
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
        // A limit of 19 against 20 bytes: one byte too many is a failure, not a shortened result.
        QCOMPARE(readRegularFile(native(path), Binary.size() - 1).failure, ReadFailure::TooLarge);
        const FileReadResult absent = readRegularFile(native(dir.filePath("无.txt")), 1024);
        QCOMPARE(absent.failure, ReadFailure::CannotOpen);
        // The number is a C errno value, not a Windows error code.
        QCOMPARE(absent.errorNumber, ENOENT);
    }

    void pipesCarryBytesUnchanged()
    {
        int fds[2];
        // Text mode would write LF as CR LF, and on reading drop the CR and stop at ^Z. The
        // 4096-byte buffer takes all 20 bytes, so the write finishes before anyone reads.
        QCOMPARE(::_pipe(fds, 4096, _O_TEXT), 0); // text mode: the twins must switch it off
        QVERIFY(writeAllToDescriptor(fds[1], Binary));
        ::_close(fds[1]);
        // The write end has to be closed by now, since the end of the data shows only then; with
        // it open, a read past the last byte would wait.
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
        // The last separator becomes \.\, so C:\t\a.txt turns into C:\t\.\a.txt: a different
        // string for the same file, which comparing the names as text would miss.
        QVERIFY(namesSameFile(native(path),
                              native(path).replace(native(path).rfind('\\'), 1, "\\.\\")));
        QVERIFY(!namesSameFile(native(path), native(other)));
        // A name with no file behind it matches nothing, even when the other file exists.
        QVERIFY(!namesSameFile(native(path), native(dir.filePath("无.txt"))));
        const int fd =
            ::_wopen(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                     _O_RDONLY | _O_BINARY);
        QVERIFY(fd >= 0);
        // Here one side is an open descriptor with no name given, so the match has to come from
        // the file itself.
        QVERIFY(namesOpenFile(native(path), fd));
        QVERIFY(!namesOpenFile(native(other), fd));
        ::_close(fd);
    }
};

QTEST_GUILESS_MAIN(TestFileioWindows)
#include "test_fileio_windows.moc"

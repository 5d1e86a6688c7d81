// Bounded reading on real files: FIFOs, folders and devices refused by
// readRegularFile without blocking, the size bound at its edge on regular
// files, pipes and endless devices, and the reasons given.
#include "fileio/file_reading.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <future>
#include <string>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace norvessa;

namespace {

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot prepare %s", qPrintable(path));
}

} // namespace

class TestFileReading final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedWithoutBlocking_data();
    void refusedWithoutBlocking();
    void sizeBound_data();
    void sizeBound();
    void pipeBound();
    void endlessDevice();
    void cannotOpen();

private:
    QTemporaryDir m_dir;
};

void TestFileReading::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The pipe writers below see the reader stop early: EPIPE, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
}

void TestFileReading::refusedWithoutBlocking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO without a writer") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("/dev/zero") << "/dev/zero";
    QTest::newRow("/dev/null") << "/dev/null";
}

void TestFileReading::refusedWithoutBlocking()
{
    QFETCH(QString, kind);
    QString path = kind;
    if (kind == QLatin1String("fifo")) {
        path = m_dir.filePath(QStringLiteral("fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == QLatin1String("folder")) {
        path = m_dir.path();
    }
    auto reading = std::async(std::launch::async,
                              [path] { return readRegularFile(path.toStdString(), 1 << 20); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Blocked in open or read: a writer lets it go, then the test fails.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        reading.wait();
        QFAIL("readRegularFile blocked");
    }
    const FileReadResult r = reading.get();
    QVERIFY(!r.ok());
    QCOMPARE(int(r.failure), int(ReadFailure::NotRegularFile));
    QVERIFY(r.bytes.empty());
    if (kind == QLatin1String("fifo"))
        QFile::remove(path);
}

void TestFileReading::sizeBound_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << 0 << 0 << true;
    QTest::newRow("one byte over nothing") << 1 << 0 << false;
    QTest::newRow("at the bound") << 100000 << 100000 << true;
    QTest::newRow("one byte over") << 100001 << 100000 << false;
    QTest::newRow("several reads") << 300000 << 1000000 << true;
}

void TestFileReading::sizeBound()
{
    QFETCH(int, size);
    QFETCH(int, maxBytes);
    QFETCH(bool, ok);
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    const QString path = m_dir.filePath(QStringLiteral("sized.txt"));
    writePlain(path, bytes);
    for (const FileReadResult& r : {readRegularFile(path.toStdString(), size_t(maxBytes)),
                                    readFileBounded(path.toStdString(), size_t(maxBytes))}) {
        QCOMPARE(r.ok(), ok);
        if (ok)
            QVERIFY(r.bytes == bytes.toStdString());
        else
            QCOMPARE(int(r.failure), int(ReadFailure::TooLarge));
    }
}

void TestFileReading::pipeBound()
{
    // A pipe has no size to look at: the bound must hold while reading, one
    // byte at a time if need be. The writer runs in a thread.
    for (const auto& [written, maxBytes, ok] : {std::tuple{size_t(200000), size_t(200000), true},
                                                std::tuple{size_t(200001), size_t(200000), false},
                                                std::tuple{size_t(5), size_t(-1), true}}) {
        int fds[2];
        QVERIFY(::pipe(fds) == 0);
        auto writer = std::async(std::launch::async, [fd = fds[1], n = written] {
            const std::string chunk(n, 'z');
            size_t done = 0;
            while (done < n) {
                const ssize_t k = ::write(fd, chunk.data() + done, n - done);
                if (k <= 0)
                    break;
                done += size_t(k);
            }
            ::close(fd);
        });
        const FileReadResult r = readBounded(fds[0], maxBytes);
        ::close(fds[0]); // lets a writer blocked on a full pipe end
        writer.wait();
        QCOMPARE(r.ok(), ok);
        if (ok) {
            QCOMPARE(r.bytes.size(), written);
            // The storage grows with the input but never past the bound.
            QVERIFY2(r.bytes.capacity() <= std::max(maxBytes, size_t(15)) || maxBytes == size_t(-1),
                     qPrintable(QString::number(r.bytes.capacity())));
        } else
            QCOMPARE(int(r.failure), int(ReadFailure::TooLarge));
    }
}

void TestFileReading::endlessDevice()
{
    const FileReadResult r = readFileBounded("/dev/zero", 1 << 20);
    QCOMPARE(int(r.failure), int(ReadFailure::TooLarge));
    QVERIFY(r.bytes.empty());
    const FileReadResult none = readFileBounded("/dev/null", 10);
    QVERIFY(none.ok());
    QVERIFY(none.bytes.empty());
}

void TestFileReading::cannotOpen()
{
    const std::string missing = m_dir.filePath(QStringLiteral("missing.txt")).toStdString();
    for (const FileReadResult& r : {readRegularFile(missing, 10), readFileBounded(missing, 10)}) {
        QCOMPARE(int(r.failure), int(ReadFailure::CannotOpen));
        QCOMPARE(r.errorNumber, ENOENT);
    }
    // Reading a folder by name fails in read(2), with the reason.
    const FileReadResult folder = readFileBounded(m_dir.path().toStdString(), 10);
    QCOMPARE(int(folder.failure), int(ReadFailure::ReadError));
    QCOMPARE(folder.errorNumber, EISDIR);
    // A closed descriptor.
    const FileReadResult closed = readBounded(-1, 10);
    QCOMPARE(int(closed.failure), int(ReadFailure::ReadError));
    QCOMPARE(closed.errorNumber, EBADF);
}

QTEST_GUILESS_MAIN(TestFileReading)
#include "test_file_reading.moc"

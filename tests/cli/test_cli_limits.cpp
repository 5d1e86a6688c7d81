// norvessa-compute under a 1 GiB address-space limit on inputs without end or
// far too large: every one gets its answer (exit 1, 2 or 3 and a message),
// never an abort, and in bounded time. Endless inputs come from real devices
// and pipes; large files are sparse, so they take no disk.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include "cli_process.h"

using norvessa::test::CliRun;
using norvessa::test::CliSetup;
using norvessa::test::runCompute;

namespace {

constexpr qint64 MiB = 1 << 20;
constexpr qint64 Limit = 64 * MiB; // the documented largest input

#ifdef NORVESSA_ADDRESS_SANITIZER
constexpr bool CanLimit = false;
#else
constexpr bool CanLimit = true;
#endif

void limitAddressSpace()
{
    const rlimit oneGiB{rlim_t(1) << 30, rlim_t(1) << 30};
    ::setrlimit(RLIMIT_AS, &oneGiB);
}

void setLimit(CliSetup& setup)
{
    if (CanLimit)
        setup.childModifier = limitAddressSpace;
}

// After the checks of a case run without the limit.
#define SKIP_IF_UNLIMITED()                                                                        \
    if (!CanLimit)                                                                                 \
    QSKIP("answered, but without the 1 GiB address-space limit: AddressSanitizer's shadow "        \
          "memory does not fit in it")

} // namespace

class TestCliLimits final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void endlessInput_data();
    void endlessInput();
    void largeFile_data();
    void largeFile();

private:
    QTemporaryDir m_dir;
};

void TestCliLimits::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestCliLimits::endlessInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("stdinFile");
    QTest::addColumn<QStringList>("producer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    const QByteArray tooLarge("larger than 64 MiB");
    const auto sh = [](const char* script) { return QStringList{"sh", "-c", script}; };
    QTest::newRow("/dev/zero as FILE")
        << QStringList{"/dev/zero"} << QString() << QStringList{} << 2 << tooLarge;
    QTest::newRow("/dev/zero as FILE, --well")
        << QStringList{"--well", "/dev/zero"} << QString() << QStringList{} << 2 << tooLarge;
    QTest::newRow("/dev/zero on standard input")
        << QStringList{} << "/dev/zero" << QStringList{} << 2 << tooLarge;
    QTest::newRow("endless line feeds")
        << QStringList{} << QString() << QStringList{"yes", ""} << 2 << tooLarge;
    QTest::newRow("endless CR") << QStringList{} << QString() << sh("tr '\\000' '\\r' </dev/zero")
                                << 2 << tooLarge;
    QTest::newRow("100 MB of line feeds")
        << QStringList{"--summary"} << QString()
        << sh("head -c 100000000 /dev/zero | tr '\\000' '\\n'") << 2 << tooLarge;
    // A run of zeros in one field, longer than any signed 32-bit count.
    QTest::newRow("2 GiB of zeros")
        << QStringList{} << QString()
        << sh("printf '1,0.'; head -c 2147483700 /dev/zero | tr '\\000' 0") << 2 << tooLarge;
    QTest::newRow("endless digits, --well")
        << QStringList{"--well"} << QString() << sh("tr '\\000' 7 </dev/zero") << 2 << tooLarge;
    // Below the limit: read, every line end doubled to CR LF, and answered.
    QTest::newRow("60 MiB of line feeds")
        << QStringList{} << QString() << sh("head -c 62914560 /dev/zero | tr '\\000' '\\n'") << 1
        << QByteArray("输入错误：第1行有错");
    QTest::newRow("60 MiB of lone CR, --well")
        << QStringList{"--well"} << QString() << sh("head -c 62914560 /dev/zero | tr '\\000' '\\r'")
        << 2 << QByteArray("not a well file");
    QTest::newRow("a station and 60 MiB of blanks")
        << QStringList{"--summary"} << QString()
        << sh("printf '300,1.5,345.56'; head -c 62914560 /dev/zero | tr '\\000' ' '") << 0
        << QByteArray();
    // A line of 60 MiB is no survey line, whatever it holds.
    QTest::newRow("a station and 60 MiB of zeros in its azimuth")
        << QStringList{"--summary"} << QString()
        << sh("printf '300,1.5,0.'; head -c 62914560 /dev/zero | tr '\\000' 0; echo 1") << 1
        << QByteArray("输入错误：第1行有错");
}

void TestCliLimits::endlessInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, stdinFile);
    QFETCH(QStringList, producer);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    CliSetup setup;
    setup.stdinFile = stdinFile;
    setup.producer = producer;
    setLimit(setup);
    const CliRun r = runCompute(args, setup);
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode == 0) {
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(r.out.startsWith("max_displacement: 3.93\n"));
    } else {
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(message), r.err.constData());
    }
    SKIP_IF_UNLIMITED();
}

void TestCliLimits::largeFile_data()
{
    // A good first station, then NUL bytes up to the size (a sparse file): read
    // whole up to the limit, then refused for its NUL bytes.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("viaStdin");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    const QByteArray refused("text encoding is not recognised");
    QTest::newRow("at the limit") << QStringList{} << Limit << false << 2 << refused;
    QTest::newRow("at the limit, on standard input")
        << QStringList{} << Limit << true << 2 << refused;
    QTest::newRow("at the limit, --well")
        << QStringList{"--well"} << Limit << false << 2 << refused;
    QTest::newRow("one byte more")
        << QStringList{} << Limit + 1 << false << 2 << QByteArray("larger than 64 MiB");
    QTest::newRow("one byte more, on standard input")
        << QStringList{} << Limit + 1 << true << 2 << QByteArray("larger than 64 MiB");
    QTest::newRow("4 GiB") << QStringList{} << 4096 * MiB << false << 2
                           << QByteArray("larger than 64 MiB");
}

void TestCliLimits::largeFile()
{
    QFETCH(QStringList, args);
    QFETCH(qint64, size);
    QFETCH(bool, viaStdin);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    const QString path = m_dir.filePath(QStringLiteral("large.txt"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(f.write("300,1.5,345.56\r\n") > 0);
        QVERIFY(f.resize(size));
    }
    CliSetup setup;
    setLimit(setup);
    if (viaStdin)
        setup.stdinFile = path;
    else
        args << path;
    const CliRun r = runCompute(args, setup);
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(message), r.err.constData());
    SKIP_IF_UNLIMITED();
}

QTEST_GUILESS_MAIN(TestCliLimits)
#include "test_cli_limits.moc"

// norvessa-compute and its report writer with system calls made to fail
// under them (failing_calls_preload, by LD_PRELOAD): the writes, the fsync,
// the close, the rename and the creation of the PDF's temporary, and the
// target swapped for a FIFO or a folder before the rename; and the writes of
// standard output into a file. Each failure ends with a non-zero status and
// the reason, leaves an earlier PDF byte for byte and no temporary; short
// writes and signals are survived.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "../fileio/file_bytes.h"
#include "cli_process.h"

using namespace norvessa::test;

namespace {

const QByteArray Survey = "300,1.5,345.56\r\n400,4.5,245.56\r\n600,10,200\r\n";
const QByteArray OldPdf = "%PDF-1.4 an earlier report\n";

struct Fault {
    QString call;
    int at = 0;
    QString error;
    int shortWrite = 0;
    QString swap;
    QString files = QStringLiteral("temporary");
};

CliRun runWithFault(const QStringList& args, const Fault& fault, const QString& stdoutFile = {})
{
    CliSetup setup;
    setup.stdinBytes = Survey;
    setup.stdoutFile = stdoutFile;
    setup.environment = [&](QProcessEnvironment& env) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(NORVESSA_FAILING_CALLS_PRELOAD));
        // The sanitizers' runtime would insist on coming first.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":verify_asan_link_order=0"));
        env.insert(QStringLiteral("NORVESSA_FAULT_CALL"), fault.call);
        env.insert(QStringLiteral("NORVESSA_FAULT_AT"), QString::number(fault.at));
        env.insert(QStringLiteral("NORVESSA_FAULT_ERROR"), fault.error);
        env.insert(QStringLiteral("NORVESSA_FAULT_SHORT"), QString::number(fault.shortWrite));
        env.insert(QStringLiteral("NORVESSA_FAULT_SWAP"), fault.swap);
        env.insert(QStringLiteral("NORVESSA_FAULT_FILES"), fault.files);
    };
    return runCompute(args, setup);
}

} // namespace

class TestCliWriteFaults final : public QObject {
    Q_OBJECT

private slots:
    void failedReportKeepsTheOldPdf_data();
    void failedReportKeepsTheOldPdf();
    void reportSurvivesShortWritesAndSignals();
    void standardOutputIntoAFile_data();
    void standardOutputIntoAFile();
};

void TestCliWriteFaults::failedReportKeepsTheOldPdf_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("swap");
    QTest::addColumn<QString>("reason"); // in the message on standard error
    const auto row = [](const char* name, const char* call, int at, const char* error,
                        const char* swap, const char* reason) {
        QTest::newRow(name) << QString::fromLatin1(call) << at << QString::fromLatin1(error)
                            << QString::fromLatin1(swap) << QString::fromUtf8(reason);
    };
    row("first write, disk full", "write", 1, "ENOSPC", "", "No space left on device");
    row("third write, I/O error", "write", 3, "EIO", "", "Input/output error");
    row("fsync, I/O error", "fsync", 1, "EIO", "", "Input/output error");
    row("close, over quota", "close", 1, "EDQUOT", "", "Disk quota exceeded");
    row("rename, I/O error", "rename", 1, "EIO", "", "Input/output error");
    row("temporary not created", "openat", 1, "EACCES", "", "Permission denied");
    row("target becomes a FIFO", "", 0, "", "fifo", "不是普通文件");
    row("target becomes a folder", "", 0, "", "folder", "不是普通文件");
}

void TestCliWriteFaults::failedReportKeepsTheOldPdf()
{
    QFETCH(QString, call);
    QFETCH(int, at);
    QFETCH(QString, error);
    QFETCH(QString, swap);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = writeTestFile(dir, QStringLiteral("well.pdf"), OldPdf);
    Fault fault{call, at, error, 4096, swap};
    const CliRun r = runWithFault(
        {QStringLiteral("--report"), QStringLiteral("table"), QStringLiteral("--pdf"), pdf}, fault);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(QString::fromUtf8(r.err).contains(reason), r.err.constData());
    if (swap.isEmpty())
        QCOMPARE(fileContents(pdf), OldPdf);
    else
        QVERIFY(swap == QLatin1String("fifo")
                    ? QFileInfo(pdf).isFile() == false && QFileInfo(pdf).exists()
                    : QFileInfo(pdf).isDir());
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("well.pdf")});
}

// Short writes (4 KiB at a time, the PDF being larger) and a signal in
// the middle: the report is written whole.
void TestCliWriteFaults::reportSurvivesShortWritesAndSignals()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = writeTestFile(dir, QStringLiteral("well.pdf"), OldPdf);
    const QStringList args{QStringLiteral("--report"), QStringLiteral("table"),
                           QStringLiteral("--pdf"), pdf};
    const CliRun r = runWithFault(
        args, Fault{QStringLiteral("write"), 2, QStringLiteral("EINTR"), 4096, QString()});
    QCOMPARE(r.exitCode, 0);
    const QByteArray written = fileContents(pdf);
    QVERIFY(written.size() > 3 * 4096);
    QVERIFY(written.startsWith("%PDF-"));
    QVERIFY(written.trimmed().endsWith("%%EOF"));
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("well.pdf")});
}

void TestCliWriteFaults::standardOutputIntoAFile_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("shortWrite");
    QTest::addColumn<QString>("reason"); // empty: the output is written whole
    QTest::newRow("disk full") << 1 << QStringLiteral("ENOSPC") << 0
                               << QStringLiteral(
                                      "cannot write standard output: No space left on device");
    QTest::newRow("I/O error after short writes")
        << 3 << QStringLiteral("EIO") << 16
        << QStringLiteral("cannot write standard output: Input/output error");
    QTest::newRow("file too large")
        << 1 << QStringLiteral("EFBIG") << 0
        << QStringLiteral("cannot write standard output: File too large");
    QTest::newRow("short writes and a signal") << 2 << QStringLiteral("EINTR") << 16 << QString();
}

// `norvessa-compute < survey > file`: the shell has made the file; each
// failed write ends with status 2 and the reason, short writes and signals
// are survived.
void TestCliWriteFaults::standardOutputIntoAFile()
{
    QFETCH(int, at);
    QFETCH(QString, error);
    QFETCH(int, shortWrite);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString expectedFile = dir.filePath(QStringLiteral("expected.csv"));
    CliSetup plain;
    plain.stdinBytes = Survey;
    plain.stdoutFile = expectedFile;
    QCOMPARE(runCompute({}, plain).exitCode, 0);
    const QByteArray expected = fileContents(expectedFile);
    QVERIFY(expected.size() > 3 * 16);

    const QString out = dir.filePath(QStringLiteral("out.csv"));
    Fault fault{QStringLiteral("write"), at, error, shortWrite, QString()};
    fault.files = QStringLiteral("stdout");
    const CliRun r = runWithFault({}, fault, out);
    QVERIFY(r.finished);
    if (reason.isEmpty()) {
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(fileContents(out), expected);
    } else {
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(QString::fromUtf8(r.err).trimmed(), QStringLiteral("norvessa-compute: ") + reason);
        QVERIFY(fileContents(out).size() < expected.size());
    }
}

QTEST_GUILESS_MAIN(TestCliWriteFaults)
#include "test_cli_write_faults.moc"

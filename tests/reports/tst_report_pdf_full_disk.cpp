// norvessa-compute --report ... --pdf onto a real full disk (a small tmpfs):
// a PDF that cannot be written completely leaves the earlier file byte for
// byte and no temporary file, and the tool says so and fails; with room
// again the same command replaces the file. Without a way to mount the
// tmpfs (not root) the test exits with 77, which CTest reports as skipped.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include "../support/small_tmpfs.h"
#include "report_test_support.h"

using namespace norvessa::test;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

RunResult writeTable(const QString& out)
{
    // 201 stations on six pages: a PDF of some 60 KB.
    return runCompute(
        {QStringLiteral("--report"), QStringLiteral("table"), QStringLiteral("--pdf"), out},
        deepSurvey());
}

} // namespace

class TestReportPdfFullDisk final : public QObject {
    Q_OBJECT

private slots:
    void failedWriteKeepsOldFile_data()
    {
        QTest::addColumn<bool>("oldFile");
        // Free space in 4 KiB pages (tmpfs counts whole pages); -1: all the
        // new report's pages but its last, so that only the last buffered
        // write, at the end, fails.
        QTest::addColumn<int>("freePages");
        QTest::newRow("an earlier report, no byte free") << true << 0;
        QTest::newRow("an earlier report, room for a part of the new one") << true << 3;
        QTest::newRow("an earlier report, room for all but the end") << true << -1;
        QTest::newRow("no earlier report, no byte free") << false << 0;
        QTest::newRow("no earlier report, room for all but the end") << false << -1;
    }
    void failedWriteKeepsOldFile()
    {
        QFETCH(bool, oldFile);
        QFETCH(int, freePages);
        if (freePages < 0) {
            // The new report's size, from a run onto an ordinary folder.
            QTemporaryDir dir;
            const QString probe = dir.filePath(QStringLiteral("probe.pdf"));
            QCOMPARE(writeTable(probe).exitCode, 0);
            freePages = int((QFileInfo(probe).size() - 1) / 4096);
        }
        SmallTmpfs disk(256);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason()));
        const QString out = disk.path() + QStringLiteral("/report.pdf");

        QByteArray before;
        if (oldFile) {
            // A good earlier report: the plot, one page.
            const RunResult first = runCompute(
                {QStringLiteral("--report"), QStringLiteral("plot"), QStringLiteral("--pdf"), out},
                spiralSurvey(25));
            QCOMPARE(first.exitCode, 0);
            before = readAll(out);
            QVERIFY(before.startsWith("%PDF"));
            QCOMPARE(readPdf(out).size(), 1);
        }
        disk.fill();
        if (freePages > 0) {
            QFile filler(disk.path() + QStringLiteral("/.filler"));
            QVERIFY(filler.size() > freePages * 4096);
            QVERIFY(filler.resize(filler.size() - freePages * 4096));
        }

        const RunResult r = writeTable(out);
        QCOMPARE(r.exitCode, 2);
        const QString message = QString::fromUtf8(r.err);
        // The tool's English, the system's words included.
        QVERIFY2(message.contains(QStringLiteral("cannot write ") + out +
                                  QStringLiteral(": No space left on device")),
                 qPrintable(message));
        QCOMPARE(QFile::exists(out), oldFile);
        if (oldFile)
            QVERIFY2(readAll(out) == before, "the earlier report changed");
        QCOMPARE(disk.entries(),
                 oldFile ? QStringList{QStringLiteral("report.pdf")} : QStringList{});

        // With room again the same command writes the whole report.
        QVERIFY(QFile::remove(disk.path() + QStringLiteral("/.filler")));
        QCOMPARE(writeTable(out).exitCode, 0);
        QCOMPARE(readPdf(out).size(), 6);
        QCOMPARE(disk.entries(), QStringList{QStringLiteral("report.pdf")});
    }
};

int main(int argc, char** argv)
{
    {
        const SmallTmpfs probe(4);
        if (!probe.mounted()) {
            std::printf("SKIP: %s\n", qPrintable(probe.reason()));
            return 77;
        }
    }
    QCoreApplication app(argc, argv);
    TestReportPdfFullDisk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_report_pdf_full_disk.moc"

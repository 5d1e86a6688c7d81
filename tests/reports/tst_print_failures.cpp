// Prints that fail say so: through the "cups" fixture the queue refuses jobs
// (cupsreject), the server stops answering (SIGSTOP) or is gone, before the
// job and in the middle of one. "打印" then shows "打印失败：" with the
// printer's name and the server's words, and the program goes on: a server
// that is gone is found at once (it says so, with no wait given up), one that
// does not answer is given up after the time-out. Where the fixture could not
// start a server the test exits with 77, which CTest reports as skipped.

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>

#include "../support/computed_well.h"
#include "../support/modal_answers.h"
#include "cups_test_support.h"
#include "engine/computation.h"
#include "preview_test_support.h"
#include "reports/cups_printer.h"
#include "reports/print_preview.h"
#include "reports/report_pdf.h"
#include "widgets/fonts.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

// Runs a command of the fixture script on this test's server.
bool fixture(const QString& command, const QStringList& extra = {}, bool quiet = false)
{
    QProcess p;
    p.start(QStringLiteral("bash"),
            QStringList{QStringLiteral(NORVESSA_CUPS_FIXTURE_SCRIPT), command, cupsDir()} + extra);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (!quiet)
            qWarning("cups fixture %s failed: %s", qPrintable(command),
                     p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The jobs the server knows of, finished ones included.
int jobCount()
{
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"),
                                       QStringLiteral("-o"), QStringLiteral("PDF")});
    if (!p.waitForFinished(30000))
        return -1;
    return p.readAllStandardOutput().count('\n');
}

WellData computedWell()
{
    return test::computedWell(spiralSurvey(45), "NVFAIL");
}

QString serverSocket()
{
    return qEnvironmentVariable("CUPS_SERVER");
}

} // namespace

class TestPrintFailures final : public QObject {
    Q_OBJECT

    // "打印" in a fresh preview: the message it shows (empty when none),
    // whether that came before the command returned, and whether the window
    // is still open after it. Where the server lists its printers the print
    // dialog comes first and is accepted as it opens; where it cannot, the
    // message comes instead of the dialog.
    struct PrintRun {
        QString message;
        bool okOnly = false;
        bool toldWithinTheCommand = false;
        bool stayedOpen = false;
    };
    PrintRun printOnce(bool dialogFirst)
    {
        PrintRun run;
        WellData data = computedWell();
        auto window = openPreview(data);
        ModalAnswers answers;
        if (dialogFirst)
            answers.expect<PrintChoiceDialog>(
                [](PrintChoiceDialog* dialog) { acceptPrintDialog(dialog); });
        answers.expect<QMessageBox>([&](QMessageBox* box) {
            run.message = box->text();
            run.okOnly = box->standardButtons() == QMessageBox::Ok;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        window->findChild<QAction*>(QStringLiteral("print"))->trigger();
        run.toldWithinTheCommand = answers.seen() == (dialogFirst ? 2 : 1);
        run.stayedOpen = window->isVisible();
        return run;
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(fixture(QStringLiteral("status")));
    }

    // Whatever a case did to the server, the next one (and the next test)
    // finds it ready and accepting.
    void cleanup()
    {
        fixture(QStringLiteral("resume"), {}, true);
        if (!fixture(QStringLiteral("status"), {}, true))
            QVERIFY(fixture(QStringLiteral("start")));
        QVERIFY(fixture(QStringLiteral("accept")));
        // Jobs left half sent would wait for their documents.
        QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("PDF")});
    }

    void refusingQueue()
    {
        const QString reason = QStringLiteral("Norvessa test: queue closed");
        QVERIFY(fixture(QStringLiteral("reject"), {reason}));
        const int before = jobCount();
        const PrintRun run = printOnce(true);
        QCOMPARE(run.message, QStringLiteral("打印失败：打印机 PDF 不接受打印作业：") + reason);
        QVERIFY(run.okOnly);
        QVERIFY(run.toldWithinTheCommand);
        QVERIFY(run.stayedOpen);
        QCOMPARE(jobCount(), before); // nothing was sent
    }

    // Opening the preview (the page metrics) and printing each give up on
    // the paused server after the time-out, here 1 s instead of 3, and the
    // message gives the time-out taken.
    void serverNotAnswering()
    {
        QVERIFY(fixture(QStringLiteral("pause")));
        qputenv("NORVESSA_PRINT_TIMEOUT", "1");
        const PrintRun run = printOnce(false);
        qunsetenv("NORVESSA_PRINT_TIMEOUT");
        QCOMPARE(run.message,
                 QStringLiteral("打印失败：打印服务（%1）1 秒内没有应答").arg(serverSocket()));
        QVERIFY(run.toldWithinTheCommand);
        QVERIFY(run.stayedOpen);
    }

    // A server that is gone refuses the connection: that is what the message
    // says, not a wait given up.
    void serverGone()
    {
        QVERIFY(fixture(QStringLiteral("stop")));
        const PrintRun run = printOnce(false);
        QCOMPARE(run.message, QStringLiteral("打印失败：无法连接打印服务（%1）：打印服务没有运行")
                                  .arg(serverSocket()));
        QVERIFY(run.toldWithinTheCommand);
        QVERIFY(run.stayedOpen);
    }

    // The server goes away after the job was created and its document
    // started: writing or finishing fails with the printer's name and the
    // program lives on (no SIGPIPE). A stopped server fails the step at once
    // (its words, not a wait given up); a paused one after the time-out.
    void serverGoneDuringJob_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stopped") << QStringLiteral("stop");
        QTest::newRow("not answering") << QStringLiteral("pause");
    }
    void serverGoneDuringJob()
    {
        QFETCH(QString, how);
        CupsPrinter printer;
        std::string reason;
        QVERIFY2(printer.openDefault(&reason), reason.c_str());
        QCOMPARE(printer.name(), std::string("PDF"));
        QVERIFY2(printer.beginJob("NVFAIL mid-job", &reason), reason.c_str());
        QVERIFY(printer.jobId() > 0);
        const std::string start = "%PDF-1.4\n" + std::string(64 * 1024, ' ');
        QVERIFY2(printer.write(start, &reason), reason.c_str());

        QVERIFY(fixture(how));
        // Enough to fill any socket buffer, then the end of the document.
        const std::string more(4 * 1024 * 1024, ' ');
        const bool sent = printer.write(more, &reason) && printer.finishJob(&reason);
        QVERIFY(!sent);
        const QString said = QString::fromStdString(reason);
        QVERIFY2(said.contains(QStringLiteral("打印机 PDF")), reason.c_str());
        QVERIFY2(said.contains(QStringLiteral("秒内没有应答")) == (how == QLatin1String("pause")),
                 reason.c_str());
    }

    // What does reach the queue is reported as taken only once CUPS has it.
    void acceptedJobIsInTheQueue()
    {
        const int before = jobCount();
        CupsPrinter printer;
        std::string reason;
        QVERIFY2(printer.openDefault(&reason), reason.c_str());
        QVERIFY2(printer.beginJob("NVFAIL accepted", &reason), reason.c_str());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("job.pdf"));
        const WellData data = computedWell();
        QString error;
        QVERIFY2(writeReportPdf(data, path, &error), qPrintable(error));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY2(
            printer.write(std::string_view(bytes.constData(), std::size_t(bytes.size())), &reason),
            reason.c_str());
        QVERIFY2(printer.finishJob(&reason), reason.c_str());
        QCOMPARE(jobCount(), before + 1);
    }
};

int main(int argc, char** argv)
{
    return runWithCupsServer<TestPrintFailures>(argc, argv);
}

#include "tst_print_failures.moc"

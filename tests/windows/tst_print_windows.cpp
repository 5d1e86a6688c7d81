// Printing on Windows through Qt's print support, under Wine: with no
// default printer nothing is drawn and the reason is the one the preview
// shows after "打印失败：". With a printer that Wine sees (print_under_wine.sh
// gives it the CUPS fixture's "PDF" queue) the preview's "打印" sends the
// data table to it; the script reads the printed PDF back on this machine.
// The system's print dialog runs an event loop of its own that a test cannot
// answer: these tests have the program's own dialog instead, which lists the
// same printers and hands over the same choice.
#include <QAction>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include "../support/computed_well.h"
#include "../support/modal_answers.h"
#include "reports/print_dialog.h"
#include "reports/print_job.h"
#include "reports/print_preview.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

using namespace norvessa;

namespace {

// 45 stations, 30 m apart: 40 rows on page 1 of the table, 5 on page 2.
QByteArray fortyFiveStations()
{
    QByteArray text;
    for (int k = 0; k < 45; ++k)
        text += QByteArray::number(100 + 30 * k) + ',' + QByteArray::number(0.5 * k, 'f', 2) + ',' +
                QByteArray::number((k * 13) % 360) + '\n';
    return text;
}

} // namespace

class TestPrintWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        useProgramPrintDialog(true);
    }

    void noDefaultPrinterFailsWithItsReason()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this Wine prefix has a default printer");
        PageMetrics metrics;
        metrics.sheetWidth = -1;
        QString name = QStringLiteral("unchanged");
        QVERIFY(!defaultPrinterMetrics(&metrics, &name));
        QCOMPARE(metrics.sheetWidth, -1.0);
        QCOMPARE(name, QStringLiteral("unchanged"));

        bool drawn = false;
        QString failure;
        QVERIFY(!printOnDefaultPrinter(
            QStringLiteral("井身轨迹数据表"),
            [&drawn](ReportSurface&, QString*) {
                drawn = true;
                return true;
            },
            &failure));
        QVERIFY(!drawn);
        QCOMPARE(failure, QStringLiteral("没有默认打印机"));

        // Without any printer "打印" offers no dialog and says why.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            return;
        WellData data = test::computedWell(fortyFiveStations(), "NVNONE");
        yl window(data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::MessageSeen message;
        {
            test::ModalAnswers answers;
            answers.expect(test::readAndAnswerMessage(&message));
            window.findChild<QAction*>(QStringLiteral("print"))->trigger();
        }
        QCOMPARE(message.text, QStringLiteral("打印失败：没有安装打印机"));
    }

    // NORVESSA_PRINT_WELL_NO names the job, so that the script finds its PDF.
    // With NORVESSA_PRINT_REFUSED set the queue refuses jobs: the spooler
    // takes none, and the preview must say so rather than report nothing.
    void printsTheTableOnTheDefaultPrinter()
    {
        const QString wellNo = qEnvironmentVariable("NORVESSA_PRINT_WELL_NO");
        if (wellNo.isEmpty())
            QSKIP("no printer of the CUPS fixture (run by print_under_wine.sh)");
        const bool refused = qEnvironmentVariableIsSet("NORVESSA_PRINT_REFUSED");
        // NORVESSA_PRINT_PAGES=FROM-TO chooses those pages in the print dialog.
        const QStringList pages = qEnvironmentVariable("NORVESSA_PRINT_PAGES")
                                      .split(QLatin1Char('-'), Qt::SkipEmptyParts);
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("PDF"));

        WellData data = test::computedWell(fortyFiveStations(), wellNo.toStdString());
        yl window(data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.hasDefaultPrinter());
        test::MessageSeen message;
        QString chosen;
        {
            test::ModalAnswers answers; // any other message fails the test
            // The dialog as it opens: the default printer, one copy.
            answers.expect<PrintChoiceDialog>([&chosen, &pages](PrintChoiceDialog* dialog) {
                const QTreeWidgetItem* item = dialog->printerList->currentItem();
                chosen = item ? item->data(0, Qt::UserRole).toString() : QString();
                if (pages.size() == 2) {
                    dialog->somePages->setChecked(true);
                    dialog->fromPage->setText(pages[0]);
                    dialog->toPage->setText(pages[1]);
                }
                QTest::mouseClick(dialog->MyButton1, Qt::LeftButton);
            });
            if (refused)
                answers.expect(test::readAndAnswerMessage(&message));
            window.findChild<QAction*>(QStringLiteral("k200"))->trigger();
            window.findChild<QAction*>(QStringLiteral("print"))->trigger();
        }
        QVERIFY(window.isVisible());
        QCOMPARE(chosen, QStringLiteral("PDF"));
        if (refused)
            QCOMPARE(message.text, QStringLiteral("打印失败：打印机 PDF：打印作业未能送出"));
    }
};

QTEST_MAIN(TestPrintWindows)
#include "tst_print_windows.moc"

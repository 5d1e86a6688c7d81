// The print dialog over the "cups" fixture's server: it lists the server's
// queues with their states ("PDF", the default, idle and accepting; "Stopped",
// stopped but accepting; "PDF" again after it refuses jobs), and the copies
// and the page range chosen in it reach the printed PDF, whose pages are read
// back. Where the fixture could not start a server the test exits with 77,
// which CTest reports as skipped.

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "../support/computed_well.h"
#include "../support/modal_answers.h"
#include "cups_test_support.h"
#include "preview_test_support.h"
#include "reports/print_dialog.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

bool fixture(const QString& command, const QStringList& extra = {})
{
    QProcess p;
    p.start(QStringLiteral("bash"),
            QStringList{QStringLiteral(NORVESSA_CUPS_FIXTURE_SCRIPT), command, cupsDir()} + extra);
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// Table rows on a printed page of the data table: lines of at least 8 words,
// less the title and the two heading lines (see tst_printing).
int tableRows(const PdfPage& page)
{
    QVector<double> tops;
    for (const Word& w : page.words) {
        if (std::any_of(tops.begin(), tops.end(),
                        [&](double t) { return std::abs(t - w.yMin) < 0.5; }))
            continue;
        if (page.line(w.yMin).size() >= 8)
            tops << w.yMin;
    }
    return std::max<int>(0, int(tops.size()) - 3);
}

using Rows = QVector<QStringList>;

} // namespace

class TestPrintChoice final : public QObject {
    Q_OBJECT

    // The printer rows (name, state) of the dialog that "打印" opens in a
    // fresh preview, which is then cancelled.
    void dialogRows(Rows* rowsSeen, QString* chosen)
    {
        WellData data = computedWell(spiralSurvey(3), "NVLIST");
        auto window = openPreview(data);
        Rows& rows = *rowsSeen;
        rows.clear();
        {
            ModalAnswers answers; // cancelled: no message follows
            answers.expect<PrintChoiceDialog>([&](PrintChoiceDialog* dialog) {
                QTreeWidget* list = dialog->printerList;
                for (int n = 0; n < list->topLevelItemCount(); ++n)
                    rows << QStringList{list->topLevelItem(n)->text(0),
                                        list->topLevelItem(n)->text(1)};
                *chosen = list->currentItem() ? list->currentItem()->text(0) : QString();
                QTest::mouseClick(dialog->MyButton2, Qt::LeftButton);
            });
            window->findChild<QAction*>(QStringLiteral("print"))->trigger();
            QCOMPARE(answers.seen(), 1);
        }
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void cleanup() { fixture(QStringLiteral("accept")); }

    void listsTheServersPrinters()
    {
        QString chosen;
        Rows rows;
        dialogRows(&rows, &chosen);
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, (Rows{{QStringLiteral("PDF（默认）"), QStringLiteral("空闲，接受作业")},
                             {QStringLiteral("Stopped"), QStringLiteral("已停止，接受作业")}}));
        QCOMPARE(chosen, QStringLiteral("PDF（默认）"));

        QVERIFY(fixture(QStringLiteral("reject"), {QStringLiteral("Norvessa test: closed")}));
        dialogRows(&rows, &chosen);
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, (Rows{{QStringLiteral("PDF（默认）"), QStringLiteral("空闲，不接受作业")},
                             {QStringLiteral("Stopped"), QStringLiteral("已停止，接受作业")}}));
    }

    // 45 stations: two pages of 40 and 5 rows. The copies come collated.
    void copiesAndRangeReachThePaper_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QVector<int>>("rows");
        QTest::newRow("two copies") << 2 << QString() << QString() << QVector<int>{40, 5, 40, 5};
        QTest::newRow("page 2") << 1 << "2"
                                << "2" << QVector<int>{5};
        QTest::newRow("page 1 twice") << 2 << "1"
                                      << "1" << QVector<int>{40, 40};
    }
    void copiesAndRangeReachThePaper()
    {
        QFETCH(int, copies);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QVector<int>, rows);
        const QString wellNo =
            QStringLiteral("NVCHOICE%1").arg(QDateTime::currentMSecsSinceEpoch());
        WellData data = computedWell(spiralSurvey(45), wellNo.toStdString());
        auto window = openPreview(data);
        {
            ModalAnswers answers; // no failure message may follow
            answers.expect<PrintChoiceDialog>([&](PrintChoiceDialog* dialog) {
                dialog->copiesBox->setValue(copies);
                if (!from.isNull()) {
                    dialog->fromPage->selectAll();
                    typeText(dialog->fromPage, from);
                    dialog->toPage->selectAll();
                    typeText(dialog->toPage, to);
                }
                QTest::mouseClick(dialog->MyButton1, Qt::LeftButton);
            });
            window->findChild<QAction*>(QStringLiteral("print"))->trigger();
            QCOMPARE(answers.seen(), 1);
        }
        const QString found = waitForPrintedPdf(wellNo);
        QVERIFY2(!found.isEmpty(), "no printed PDF with this well number appeared");
        const QVector<PdfPage> pdf = readPdf(found);
        QVector<int> printed;
        for (const PdfPage& page : pdf)
            printed << tableRows(page);
        QCOMPARE(printed, rows);
        QFile::remove(found);
    }
};

int main(int argc, char** argv)
{
    return runWithCupsServer<TestPrintChoice>(argc, argv);
}

#include "tst_print_choice.moc"

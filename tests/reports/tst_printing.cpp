// A real print: the preview's "打印" sends the data table to the default
// printer of the "cups" fixture (a private cupsd with the cups-pdf queue
// "PDF"); the test finds the printed PDF in the fixture's output folder and
// reads it back. Where the fixture could not start a server the test exits
// with 77, which CTest reports as skipped.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../support/modal_answers.h"
#include "cups_test_support.h"
#include "engine/computation.h"
#include "preview_test_support.h"
#include "reports/print_preview.h"
#include "widgets/fonts.h"

using namespace norvessa;
using namespace norvessa::test;

class TestPrinting final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void printsTheTableAtThePrintedSize()
    {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        QCOMPARE(printer.printerName(), QStringLiteral("PDF"));

        // A well number of its own finds this job among the fixture's output.
        const QString wellNo = QStringLiteral("NVPRINT%1").arg(QDateTime::currentMSecsSinceEpoch());
        WellData data;
        CalculationState state;
        QByteArray survey = spiralSurvey(45);
        survey.replace("\n", "\r\n");
        QCOMPARE(js(data, state, survey.toStdString(), wellNo.toStdString()).outcome,
                 Outcome::Completed);
        data.reportMode = 0;

        yl window(data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.hasDefaultPrinter());
        window.findChild<QAction*>(QStringLiteral("k200"))->trigger();
        {
            // The dialog as it opens: the default printer, one copy, every page.
            ModalAnswers answers;
            QString chosenPrinter;
            answers.expect<PrintChoiceDialog>([&chosenPrinter](PrintChoiceDialog* dialog) {
                acceptPrintDialog(dialog, &chosenPrinter);
            });
            window.findChild<QAction*>(QStringLiteral("print"))->trigger();
            QCOMPARE(answers.seen(), 1);
            QCOMPARE(chosenPrinter, QStringLiteral("PDF"));
        }
        QVERIFY(window.isVisible());

        // cups-pdf writes the job into the fixture's out/ folder, naming the
        // file after the job title, which starts with the well number.
        const QString found = waitForPrintedPdf(wellNo);
        QVERIFY2(!found.isEmpty(), "no printed PDF with this well number appeared");

        // cups-pdf passes the pages through PostScript, which turns the fonts
        // into Type 3 glyphs without their characters: pdftotext still finds
        // every word's box, so the layout is checked, not the characters.
        const QVector<PdfPage> pdf = readPdf(found);
        QCOMPARE(pdf.size(), 2);
        // Lines of at least 8 words, top down: the title (its characters
        // are spaced), the two heading lines, then the rows.
        const auto rowTops = [](const PdfPage& page) {
            QVector<double> tops;
            for (const Word& w : page.words) {
                if (std::any_of(tops.begin(), tops.end(),
                                [&](double t) { return std::abs(t - w.yMin) < 0.5; }))
                    continue;
                if (page.line(w.yMin).size() >= 8)
                    tops << w.yMin;
            }
            std::sort(tops.begin(), tops.end());
            return tops.mid(3);
        };
        const QVector<double> first = rowTops(pdf[0]);
        const QVector<double> second = rowTops(pdf[1]);
        QCOMPARE(first.size(), 40);
        QCOMPARE(second.size(), 5);
        // Printed at scale 1 whatever the preview's scale: rows 0.4 cm apart.
        const double pitch = (first.last() - first.first()) / 39;
        QVERIFY2(std::abs(pitch - 0.4 * PointsPerCm) < 0.05, qPrintable(QString::number(pitch)));
        QCOMPARE(pdf[0].width, pdf[1].width);
        QVERIFY(std::abs(pdf[0].width - 595) < 2 && std::abs(pdf[0].height - 842) < 2);
        QFile::remove(found);
    }
};

int main(int argc, char** argv)
{
    return runWithCupsServer<TestPrinting>(argc, argv);
}

#include "tst_printing.moc"

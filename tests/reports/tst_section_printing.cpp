// A real print of the vertical section report: the preview's "打印" sends it
// to the default printer of the "cups" fixture (a private cupsd with the
// cups-pdf queue "PDF"); the printed PDF is found in the fixture's output
// folder and its layout read back. Where the fixture could not start a
// server the test exits with 77, which CTest reports as skipped.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QTest>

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

class TestSectionPrinting final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void printsOnePageInsideTheFrame()
    {
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("PDF"));
        const QString wellNo = QStringLiteral("NVSECT%1").arg(QDateTime::currentMSecsSinceEpoch());
        WellData data;
        CalculationState state;
        QCOMPARE(js(data, state,
                    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89",
                    wellNo.toStdString())
                     .outcome,
                 Outcome::Completed);
        data.reportMode = 2;
        data.sectionAzimuth = 123.95;

        yl window(data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.hasDefaultPrinter());
        window.findChild<QAction*>(QStringLiteral("k75"))->trigger();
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

        // cups-pdf names the file after the job title, wellNo + "垂直投影图".
        const QString found = waitForPrintedPdf(wellNo);
        QVERIFY2(!found.isEmpty(), "no printed PDF with this well number appeared");

        // The fonts arrive as Type 3 glyphs without their characters, so the
        // layout is checked: one A4 page, at the printed size whatever the
        // preview's scale, every word inside the frame 3.8 .. 18.5 x 3 .. 22
        // cm of the printable area, the title centred over 4 .. 18 cm.
        const QVector<PdfPage> pdf = readPdf(found);
        QCOMPARE(pdf.size(), 1);
        const PdfPage& page = pdf[0];
        QVERIFY(std::abs(page.width - 595) < 2 && std::abs(page.height - 842) < 2);
        QVERIFY(page.words.size() > 25); // title, six summary lines, axis names, 13 labels
        // The printable area's corner is the origin on paper: allow for the
        // printer's unprintable border.
        const double border = 1.0 * PointsPerCm;
        double titleTop = 1e9, titleLeft = 1e9, titleRight = -1e9;
        for (const Word& w : page.words) {
            QVERIFY2(w.xMin >= 3.8 * PointsPerCm - 1 && w.xMax <= 18.5 * PointsPerCm + border,
                     qPrintable(QString::number(w.xMin)));
            QVERIFY2(w.yMin >= 3 * PointsPerCm - 1 && w.yMax <= 22 * PointsPerCm + border,
                     qPrintable(QString::number(w.yMin)));
            titleTop = std::min(titleTop, w.yMin);
        }
        for (const Word& w : page.line(titleTop)) {
            titleLeft = std::min(titleLeft, w.xMin);
            titleRight = std::max(titleRight, w.xMax);
        }
        const double shift = titleLeft - 4 * PointsPerCm; // unprintable border and centring
        QVERIFY2(shift > 0 && shift < border + 7 * PointsPerCm, qPrintable(QString::number(shift)));
        QVERIFY(titleRight - titleLeft < 14 * PointsPerCm);
        QFile::remove(found);
    }
};

int main(int argc, char** argv)
{
    return runWithCupsServer<TestSectionPrinting>(argc, argv);
}

#include "tst_section_printing.moc"

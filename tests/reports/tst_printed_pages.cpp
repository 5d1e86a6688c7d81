// The pages of a page range: the page loop draws the whole report and only
// the chosen pages reach the paged device (the Windows spooler prints what it
// is given). Drawn onto a PDF here and read back with pdftotext: 85 stations
// make three table pages of stations 1-40, 41-80 and 81-85.

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include "../support/computed_well.h"
#include "report_test_support.h"
#include "reports/page_loop.h"
#include "reports/report_surface.h"
#include "widgets/fonts.h"

using namespace norvessa;
using namespace norvessa::test;

class TestPrintedPages final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_dir.isValid());
    }

    void onlyTheChosenPages_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The first and last station of each printed page.
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("every page") << 0 << 0 << QStringList{"1-40", "41-80", "81-85"};
        QTest::newRow("2 to 3") << 2 << 3 << QStringList{"41-80", "81-85"};
        QTest::newRow("1 alone") << 1 << 1 << QStringList{"1-40"};
        QTest::newRow("3 alone") << 3 << 3 << QStringList{"81-85"};
        QTest::newRow("2 alone") << 2 << 2 << QStringList{"41-80"};
    }
    void onlyTheChosenPages()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, pages);
        const WellData data = computedWell(spiralSurvey(85), "NVRANGE");
        const QString path = m_dir.filePath(QStringLiteral("%1-%2.pdf").arg(first).arg(last));
        {
            QPdfWriter writer(path);
            writer.setResolution(1200);
            const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
            writer.setPageLayout(layout);
            ReportSurface surface(&writer, pageMetricsOf(layout));
            surface.setPrintedPages(first, last);
            std::int32_t zoom = 100;
            std::int32_t count = 0;
            QString error;
            QVERIFY2(PrintResult(surface, zoom, count, data, PageMargins(), pageMetricsOf(layout),
                                 {}, &error),
                     qPrintable(error));
            QCOMPARE(count, 3); // the table still knows its three pages
        }
        const QVector<PdfPage> pdf = readPdf(path);
        QCOMPARE(pdf.size(), pages.size());
        for (int n = 0; n < pdf.size(); ++n) {
            const QStringList range = pages[n].split(QLatin1Char('-'));
            const int from = range[0].toInt();
            const int to = range[1].toInt();
            QVERIFY2(pdf[n].contains(QString::number(from)) && pdf[n].contains(QString::number(to)),
                     qPrintable(pages[n] + QStringLiteral(": ") + pdf[n].text()));
            // No row of the page before or after.
            QVERIFY2(!pdf[n].contains(QString::number(to + 1)) || to == 85,
                     qPrintable(pages[n] + QStringLiteral(": ") + pdf[n].text()));
        }
    }
};

QTEST_MAIN(TestPrintedPages)
#include "tst_printed_pages.moc"

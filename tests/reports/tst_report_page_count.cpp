// The data table's page count, one page per 40 stations rounded up and at
// least one, as the preview shows it (its page images, the count in its page
// choice's prompt and the bound of the choice, through the real input dialog
// and message box) and as the
// PDF of norvessa-compute --report has it: no empty page after a full one.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../support/computed_well.h"
#include "../support/modal_answers.h"
#include "engine/computation.h"
#include "report_test_support.h"
#include "reports/page_image_view.h"
#include "reports/page_loop.h"
#include "reports/print_preview.h"
#include "widgets/fonts.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

QByteArray survey(int stations)
{
    // Blanks alone complete with no stations.
    return stations == 0 ? QByteArray("   ") : spiralSurvey(stations);
}

WellData computedTable(int stations)
{
    return test::computedWell(survey(stations), "NV-C");
}

} // namespace

class TestReportPageCount final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        installFontSubstitutions();
    }

    void pageCounts_data()
    {
        QTest::addColumn<int>("stations");
        QTest::addColumn<int>("pages");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("39") << 39 << 1;
        QTest::newRow("40") << 40 << 1;
        QTest::newRow("41") << 41 << 2;
        QTest::newRow("80") << 80 << 2;
        QTest::newRow("120") << 120 << 3;
        QTest::newRow("160") << 160 << 4;
        QTest::newRow("200") << 200 << 5;
        QTest::newRow("201") << 201 << 6;
    }
    void pageCounts()
    {
        QFETCH(int, stations);
        QFETCH(int, pages);
        WellData data = computedTable(stations);
        QCOMPARE(data.stationCount, stations);
        QCOMPARE(reportPageCount(data), pages);

        // The PDF the tool writes, which is what the printer gets.
        const QString pdf = m_dir.filePath(QStringLiteral("t%1.pdf").arg(stations));
        const RunResult r = runCompute(
            {QStringLiteral("--report"), QStringLiteral("table"), QStringLiteral("--pdf"), pdf},
            survey(stations));
        QCOMPARE(r.exitCode, 0);
        const QVector<PdfPage> read = readPdf(pdf);
        QCOMPARE(read.size(), pages);
        QVERIFY(read.last().contains(QStringLiteral("表(第%1页)").arg(pages)));

        // The preview: as many page images, and the page choice's bound.
        yl w(data);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pageCount(), pages);
        QCOMPARE(w.imageCount(), pages);
        // Page images only for the pages near the view: the first one or two.
        const std::vector<std::int32_t> held = w.heldPages();
        QCOMPARE(w.findChildren<PageImageView*>(QStringLiteral("imgView")).size(),
                 qsizetype(held.size()));
        QVERIFY(!held.empty() && held.front() == 1 && held.back() <= std::min(pages, 2));

        ModalAnswers answers;
        QString shown;
        QString prompt;
        answers.expect<QInputDialog>([&](QInputDialog* dialog) {
            prompt = dialog->labelText();
            dialog->setTextValue(QString::number(pages + 1));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        answers.expect<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        const auto actions = w.findChildren<QAction*>(QStringLiteral("xz"));
        QCOMPARE(actions.size(), 1);
        actions.first()->trigger();
        QCOMPARE(answers.seen(), 2);
        // The prompt says how many pages there are.
        QCOMPARE(prompt, QStringLiteral("请输入欲显示的页码，共 %1 页").arg(pages));
        QCOMPARE(shown, QStringLiteral("请输入大于 0 并且不大于 %1 之整数").arg(pages));
    }
};

QTEST_MAIN(TestReportPageCount)
#include "tst_report_page_count.moc"

// Printing on Windows through Qt's print support, under Wine: with no
// default printer nothing is drawn and the reason is the one the preview
// shows after "打印失败：".
#include <QPrinterInfo>
#include <QtTest>

#include "reports/print_job.h"

using namespace norvessa;

class TestPrintWindows : public QObject {
    Q_OBJECT

private slots:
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
    }
};

QTEST_MAIN(TestPrintWindows)
#include "tst_print_windows.moc"

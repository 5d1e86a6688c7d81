// The caret indicators Label2 and Label3 draw exactly what a stock QLabel with
// the same frame, palette, font and text draws, for short and long numbers,
// after a font change, and for texts they do not draw themselves (also run
// at a device pixel ratio of 2).

#include "main_window_test.h"
#include "mainwin/caret_indicator.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace norvessa;

namespace {

// A stock label standing where `indicator` stands, configured the same way.
std::unique_ptr<QLabel> stockTwin(const QLabel* indicator)
{
    auto label = std::make_unique<QLabel>(indicator->parentWidget());
    label->setGeometry(indicator->geometry());
    label->setFont(indicator->font());
    label->setPalette(indicator->palette());
    label->setFrameStyle(indicator->frameStyle());
    label->setLineWidth(indicator->lineWidth());
    label->setAutoFillBackground(indicator->autoFillBackground());
    label->setText(indicator->text());
    return label;
}

QImage picture(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestCaretIndicator final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareTestCase();
        QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }

    void looksLikeAStockLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("line 1") << "Label2" << QStringLiteral("  行：1") << 0;
        QTest::newRow("column 1") << "Label3" << QStringLiteral("  列：1") << 0;
        QTest::newRow("every digit") << "Label3" << QStringLiteral("  列：1234567890") << 0;
        QTest::newRow("a million lines") << "Label2" << QStringLiteral("  行：1000001") << 0;
        QTest::newRow("nines") << "Label2" << QStringLiteral("  行：99999") << 0;
        QTest::newRow("bigger font") << "Label3" << QStringLiteral("  列：4711") << 11;
        QTest::newRow("not a number") << "Label3" << QStringLiteral("  列：-3") << 0;
        QTest::newRow("other text") << "Label2" << QStringLiteral("井号") << 0;
        QTest::newRow("empty") << "Label2" << QString() << 0;
    }

    void looksLikeAStockLabel()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        auto* indicator = child<CaretIndicator>(qPrintable(name));
        // Drawn once with the window's own font first, so a font change must
        // drop the glyphs kept for it.
        QCOMPARE(picture(indicator), picture(stockTwin(indicator).get()));
        if (pointSize) {
            QFont font = indicator->font();
            font.setPointSize(pointSize);
            indicator->setFont(font);
        }
        indicator->setText(text);
        const std::unique_ptr<QLabel> twin = stockTwin(indicator);
        QCOMPARE(picture(indicator), picture(twin.get()));
    }

    void setNumberShowsCaptionAndNumber()
    {
        QWidget parent;
        CaretIndicator indicator(QStringLiteral("  列："), &parent);
        indicator.setNumber(0);
        QCOMPARE(indicator.text(), QStringLiteral("  列：0"));
        indicator.setNumber(42);
        QCOMPARE(indicator.text(), QStringLiteral("  列：42"));
        indicator.setNumber(1000000);
        QCOMPARE(indicator.text(), QStringLiteral("  列：1000000"));
    }
};

QTEST_MAIN(TestCaretIndicator)
#include "tst_caret_indicator.moc"

// The print preview window: page images at the four scales, the strip's
// layout, centring and scrolling, the page choice through the real input
// dialog and message box, and printing when no printer can be reached (the
// test runs with a CUPS_SERVER that does not exist).

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "../support/computed_well.h"
#include "../support/modal_answers.h"
#include "engine/computation.h"
#include "preview_test_support.h"
#include "report_test_support.h"
#include "reports/page_image_view.h"
#include "reports/print_preview.h"
#include "widgets/fonts.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

WellData computedWell(int stations, int reportMode)
{
    return test::computedWell(spiralSurvey(stations), "NV-P", reportMode);
}

// The length in pixels of the data table's top rule (3.6 cm down, from 3.05
// to 18.35 cm across at the printed size) on a page picture drawn at `scale`.
double topRuleLength(const QImage& page, double scale, double ratio)
{
    const double px = scale * 567 / 15 * ratio; // pixels a centimetre
    for (int y = int(std::floor(3.6 * px)) - 1; y <= int(std::ceil(3.6 * px)) + 1; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0 && last - first > 14 * px)
            return last - first + 1;
    }
    return -1;
}

QAction* command(yl& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class TestPrintPreview final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void windowAndMenu()
    {
        WellData data = computedWell(5, 0);
        auto w = openPreview(data);
        QCOMPARE(w->windowTitle(), QStringLiteral("预览"));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint); // the pages may take the screen
        QCOMPARE(w->palette().color(QPalette::Window), QColor(255, 192, 255));
        auto* bar = w->findChild<QMenuBar*>();
        QVERIFY(bar);
        QStringList texts;
        for (QAction* a : bar->actions()) {
            QVERIFY(!a->menu());
            texts << a->objectName() + QLatin1Char('=') + a->text();
        }
        QCOMPARE(texts,
                 QStringList({"k75=75%", "k100=100%", "k150=150%", "k200=200%", "xz=页数选择",
                              "print=打印", "savePdf=存为PDF", "exit1=退出"}));
        // The gaps between and under the pages show the window's background.
        QCOMPARE(
            w->findChild<QWidget*>(QStringLiteral("frameA"))->palette().color(QPalette::Window),
            QColor(255, 192, 255));
        // It opens wide enough for a page's whole width at "100%", within
        // the screen.
        const QRect avail = w->screen()->availableGeometry();
        QVERIFY(w->frameGeometry().width() <= avail.width());
        QVERIFY(w->frameGeometry().height() <= avail.height());
        if (avail.width() >= 700) {
            const QRectF strip = w->stripRectTwips();
            QVERIFY(strip.left() >= 0 && strip.right() <= w->visibleWidthTwips());
            QCOMPARE(strip.width(), 9526.0);
        }
        // No printer here: the preview uses an A4 sheet without unprintable border.
        QVERIFY(!w->hasDefaultPrinter());
        QCOMPARE(w->printerMetrics().printableWidth, 11907.0);
    }

    void scalesAndStrip_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("pageWidth");
        // The caption is the size against "100%", which is 0.8 of the
        // printed size.
        QTest::newRow("75%") << QStringLiteral("k75") << 60 << 7144.0;
        QTest::newRow("100%") << QStringLiteral("k100") << 80 << 9526.0;
        QTest::newRow("150%") << QStringLiteral("k150") << 120 << 14288.0;
        QTest::newRow("200%") << QStringLiteral("k200") << 160 << 19051.0;
    }
    void scalesAndStrip()
    {
        QFETCH(QString, item);
        QFETCH(int, zoom);
        QFETCH(double, pageWidth);
        WellData data = computedWell(201, 0);
        auto w = openPreview(data);
        QCOMPARE(w->zoomValue(), 80); // opens at "100%"
        const double rule100 = topRuleLength(w->pageImage(1), 0.8, w->devicePixelRatioF());
        command(*w, item.toLatin1().constData())->trigger();
        // The table's top rule, measured on the picture, is as long against
        // its length at "100%" as the caption says.
        const double caption = QByteArray(QTest::currentDataTag()).chopped(1).toDouble() / 100;
        const double rule = topRuleLength(w->pageImage(1), zoom / 100.0, w->devicePixelRatioF());
        QVERIFY2(std::abs(rule / rule100 - caption) < 0.01,
                 qPrintable(QStringLiteral("%1 / %2").arg(rule).arg(rule100)));
        QCOMPARE(w->zoomValue(), zoom);
        QCOMPARE(w->renderZoom(), zoom);
        QCOMPARE(w->pageCount(), 6);
        QCOMPARE(w->imageCount(), 6);
        // Only the pages in view and next to it are drawn: at the top the
        // first one or two (a page is more than the view's height).
        const auto views = w->findChildren<PageImageView*>(QStringLiteral("imgView"));
        const std::vector<std::int32_t> held = w->heldPages();
        QCOMPARE(views.size(), qsizetype(held.size()));
        QVERIFY(!held.empty() && held.front() == 1 && held.back() <= 2);

        const double h = pageWidth * 1.4142857142857144;
        for (int n = 1; n <= 6; ++n) {
            const QRectF r = w->pageImageRectTwips(n);
            QCOMPARE(r.left(), 0.0);
            QCOMPARE(r.width(), pageWidth);
            QVERIFY(std::abs(r.height() - h) < 1e-6);
            QVERIFY(std::abs(r.top() - (h + 100) * (n - 1)) < 1e-6);
            QCOMPARE(w->imgView(n) != nullptr,
                     std::find(held.begin(), held.end(), n) != held.end());
            if (!w->imgView(n))
                continue;
            // The picture is the sheet at the scale, 15 twips a display pixel.
            const QImage page = w->pageImage(n);
            QCOMPARE(page.devicePixelRatio(), w->devicePixelRatioF());
            QVERIFY(std::abs(page.width() - zoom / 100.0 * 11907 / 15 * w->devicePixelRatioF()) <=
                    1);
            // The window shows that very picture, not a copy of it.
            QCOMPARE(w->imgView(n)->image().constBits(), page.constBits());
        }
        const QRectF strip = w->stripRectTwips();
        QCOMPARE(strip.width(), pageWidth);
        QVERIFY(std::abs(strip.height() - (h + 100) * 6) < 1e-6);
        // Narrower than the window only at "75%": centred across; never
        // shorter than the window, so its top is 0.
        const double inner = std::round(w->innerWidthTwips());
        QCOMPARE(strip.left(), pageWidth < inner ? (inner - pageWidth) / 2 : 0.0);
        QCOMPARE(strip.top(), 0.0);
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(w->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }

    void sameScaleDoesNotRender()
    {
        WellData data = computedWell(45, 0);
        auto w = openPreview(data);
        const qint64 before = w->pageImage(1).cacheKey();
        command(*w, "k100")->trigger();
        QCOMPARE(w->pageImage(1).cacheKey(), before);
        command(*w, "k150")->trigger();
        QVERIFY(w->pageImage(1).cacheKey() != before);
    }

    void pageContent()
    {
        WellData data = computedWell(45, 0);
        auto w = openPreview(data);
        command(*w, "k150")->trigger(); // scale 1.2: 12.5 twips a display pixel
        const QImage page = w->pageImage(1);
        const double px = 1.2 * w->devicePixelRatioF() / 15;
        // The dotted grey margin frame at 567 twips from the sheet's left edge.
        const int frameX = int(std::floor(567 * px));
        int grey = 0;
        for (int y = 0; y < page.height(); ++y)
            grey += page.pixelColor(frameX, y) == QColor(0xC0, 0xC0, 0xC0) ||
                    page.pixelColor(frameX + 1, y) == QColor(0xC0, 0xC0, 0xC0);
        QVERIFY2(grey > page.height() / 4, qPrintable(QString::number(grey)));
        // Black rules: the top rule at 3.6 cm and the first row rule at 4.4 cm.
        for (double yCm : {3.6, 4.4}) {
            const int y = int(std::floor(yCm * 567 * px));
            int dark = 0;
            for (int x = int(4 * 567 * px); x < int(18 * 567 * px); ++x)
                dark += qGray(page.pixel(x, y)) < 100 || qGray(page.pixel(x, y + 1)) < 100;
            QVERIFY2(dark > int(13 * 567 * px),
                     qPrintable(QStringLiteral("%1 cm: %2").arg(yCm).arg(dark)));
        }
    }

    void plotHasOnePage()
    {
        WellData data = computedWell(201, 1);
        auto w = openPreview(data);
        QCOMPARE(w->pageCount(), 1);
        QCOMPARE(w->imageCount(), 1);
        // The red north axis crosses the page.
        const QImage page = w->pageImage(1);
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY(red > page.height() / 3);
    }

    // The bars at every scale: 0 to 10000 runs from the strip's first edge
    // at the window's edge to its far edge at the edge of what the bars leave
    // visible; a strip narrower than the window does not move.
    void scrollBars_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("pageWidth");
        QTest::newRow("75%") << QStringLiteral("k75") << 7144.0;
        QTest::newRow("100%") << QStringLiteral("k100") << 9526.0;
        QTest::newRow("150%") << QStringLiteral("k150") << 14288.0;
        QTest::newRow("200%") << QStringLiteral("k200") << 19051.0;
    }
    void scrollBars()
    {
        QFETCH(QString, item);
        QFETCH(double, pageWidth);
        WellData data = computedWell(201, 0);
        auto w = openPreview(data);
        auto* v = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        auto* hbar = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        QVERIFY(v && hbar);
        if (item != QStringLiteral("k100")) {
            v->setValue(3000); // somewhere else first: a new scale brings both home
            hbar->setValue(3000);
            command(*w, item.toLatin1().constData())->trigger();
        }
        QCOMPARE(v->maximum(), 10000);
        QCOMPARE(v->singleStep(), 200);
        QCOMPARE(hbar->maximum(), 10000);
        QCOMPARE(v->value(), 0);
        QCOMPARE(hbar->value(), 0);

        // Visible: left of the vertical bar (255 twips from the right edge;
        // the window opens 683 pixels wide where the screen has room) and
        // above the horizontal one (at the designed height, top 7155 - 375 -
        // 650 = 6130, 335 twips above the page area's bottom).
        const double visibleW = w->width() * 15 - 255;
        const double visibleH = (w->height() - 20) * 15 - 335;
        if (w->height() == 451)
            QCOMPARE(visibleH, 6130.0);
        QVERIFY(std::abs(v->x() * 15 - visibleW) <= 15);
        QVERIFY(std::abs(hbar->y() * 15 - visibleH) <= 15);
        // The bars show only where there is something to scroll: down at
        // every scale, across only where the pages are wider than the window.
        QVERIFY(v->isVisible());
        QCOMPARE(hbar->isVisible(), pageWidth > std::round(w->innerWidthTwips()));
        const double shownH = hbar->isVisible() ? hbar->y() * 15.0 : w->innerHeightTwips();
        const int shownBottom = int(std::lround(shownH / 15));
        const double pageH = pageWidth * 99 / 70;
        const double stripH = (pageH + 100) * 6;
        auto* frameA = w->findChild<QWidget*>(QStringLiteral("frameA"));

        const double travelH = stripH - shownH;
        // A page step is what the window shows of the strip.
        QCOMPARE(v->pageStep(), int(std::lround(shownH / travelH * 10000)));
        for (int value : {0, 200, 5000, 9800, 10000}) {
            v->setValue(value);
            QVERIFY2(
                std::abs(w->stripRectTwips().top() + travelH * value / 10000) < 0.5,
                qPrintable(QStringLiteral("%1: %2").arg(value).arg(w->stripRectTwips().top())));
        }
        // At the end the last page's bottom edge is in view just above the bar.
        QVERIFY(w->imgView(6));
        const int lastPageBottom = frameA->y() + w->imgView(6)->geometry().bottom() + 1;
        QVERIFY2(lastPageBottom <= shownBottom && lastPageBottom >= shownBottom - 10,
                 qPrintable(QStringLiteral("%1 %2").arg(lastPageBottom).arg(shownBottom)));
        QVERIFY(std::abs(frameA->geometry().bottom() + 1 - shownBottom) <= 1);
        // No bright green under the last page (nor anywhere).
        const QImage shot = w->grab().toImage();
        int green = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                green += c.green() > 200 && c.red() < 80 && c.blue() < 80;
            }
        QCOMPARE(green, 0);

        const double inner = std::round(w->innerWidthTwips());
        if (pageWidth < inner) {
            // Narrower than the window: centred, and the bar does not move it.
            const double centred = (inner - pageWidth) / 2;
            for (int value : {10000, 5000, 0}) {
                hbar->setValue(value);
                QCOMPARE(w->stripRectTwips().left(), centred);
            }
        } else {
            const double travelW = pageWidth - v->x() * 15.0;
            for (int value : {0, 200, 5000, 10000}) {
                hbar->setValue(value);
                QVERIFY(std::abs(w->stripRectTwips().left() + travelW * value / 10000) < 0.5);
            }
            // The right edge of the pages is in view just left of the bar.
            QVERIFY(std::abs(frameA->geometry().right() + 1 - v->x()) <= 1);
        }

        // A page choice moves the bar to where the strip stands, so the next
        // arrow click goes on from that page.
        {
            ModalAnswers answers;
            answers.expect<QInputDialog>([](QInputDialog* dialog) {
                dialog->setTextValue(QStringLiteral("4"));
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            command(*w, "xz")->trigger();
            QCOMPARE(answers.seen(), 1);
        }
        const double page4 = -(pageH + 100) * 3;
        QVERIFY(std::abs(w->stripRectTwips().top() - page4) < 1e-6);
        QCOMPARE(v->value(), int(std::lround(-page4 / travelH * 10000)));
        QStyleOptionSlider option;
        option.initFrom(v);
        option.orientation = Qt::Vertical;
        option.minimum = v->minimum();
        option.maximum = v->maximum();
        option.sliderPosition = option.sliderValue = v->value();
        option.singleStep = v->singleStep();
        option.pageStep = v->pageStep();
        const QRect down = v->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarAddLine, v);
        QVERIFY(!down.isEmpty());
        const int before = v->value();
        QTest::mouseClick(v, Qt::LeftButton, {}, down.center());
        QCOMPARE(v->value(), before + 200);
        QVERIFY(std::abs(w->stripRectTwips().top() + travelH * (before + 200) / 10000) < 0.5);
        QVERIFY(w->stripRectTwips().top() < page4); // on down from page 4, not back
    }

    void pageChoice_data()
    {
        QTest::addColumn<QString>("answer"); // null: Cancel
        QTest::addColumn<int>("page");       // page shown at the top; 0: unchanged
        QTest::addColumn<bool>("message");
        QTest::newRow("default answer") << QStringLiteral("1") << 1 << false;
        QTest::newRow("2 in blanks") << QStringLiteral("  2 ") << 2 << false;
        QTest::newRow("0") << QStringLiteral("0") << 0 << true;
        QTest::newRow("full stop") << QStringLiteral("1.0") << 0 << true;
        QTest::newRow("comma") << QStringLiteral("1,0") << 0 << true;
        QTest::newRow("letters") << QStringLiteral("abc") << 0 << true;
        QTest::newRow("above the page count") << QStringLiteral("3") << 0 << true;
        QTest::newRow("blank answer") << QStringLiteral("   ") << 0 << false;
        QTest::newRow("cancel") << QString() << 0 << false;
    }
    void pageChoice()
    {
        QFETCH(QString, answer);
        QFETCH(int, page);
        QFETCH(bool, message);
        WellData data = computedWell(45, 0);
        auto w = openPreview(data);
        QCOMPARE(w->imageCount(), 2);
        // Start off home, so that "unchanged" and "page 1" differ.
        auto* v = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        v->setValue(1000);
        const QPointF before = w->stripRectTwips().topLeft();

        ModalAnswers answers;
        QString prompt, defaultText, shownMessage;
        bool okOnly = false, noIcon = false;
        answers.expect<QInputDialog>([&](QInputDialog* dialog) {
            prompt = dialog->labelText();
            defaultText = dialog->textValue();
            if (answer.isNull()) {
                dialog->reject();
                return;
            }
            if (answer != defaultText)
                dialog->setTextValue(answer);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        if (message)
            answers.expect<QMessageBox>([&](QMessageBox* box) {
                shownMessage = box->text();
                okOnly = box->standardButtons() == QMessageBox::Ok;
                noIcon = box->icon() == QMessageBox::NoIcon;
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
        command(*w, "xz")->trigger();
        QCOMPARE(answers.seen(), message ? 2 : 1);

        QCOMPARE(prompt, QStringLiteral("请输入欲显示的页码，共 2 页"));
        QCOMPARE(defaultText, QStringLiteral("1"));
        if (message) {
            QCOMPARE(shownMessage, QStringLiteral("请输入大于 0 并且不大于 2 之整数"));
            QVERIFY(okOnly && noIcon);
        }
        if (page == 0) {
            QCOMPARE(w->stripRectTwips().topLeft(), before);
            QCOMPARE(v->value(), 1000);
        } else {
            const double h = w->pageImageRectTwips(1).height();
            QVERIFY(std::abs(w->stripRectTwips().top() + (h + 100) * (page - 1)) < 1e-6);
            QCOMPARE(w->stripRectTwips().left(), before.x());
            // The bar follows the strip: page 2 of two at (h + 100) down a
            // travel of the strip's height less what is visible.
            const double travel = (h + 100) * 2 - w->visibleHeightTwips();
            QCOMPARE(v->value(), int(std::lround((h + 100) * (page - 1) / travel * 10000)));
        }
    }

    // No server at the CUPS_SERVER of this test: "打印" says so at once,
    // without a print dialog, and the preview stays open.
    void printWithoutServerSaysSo()
    {
        WellData data = computedWell(45, 0);
        auto w = openPreview(data);
        QVERIFY(!w->hasDefaultPrinter());
        QString shown;
        bool okOnly = false;
        ModalAnswers answers;
        answers.expect<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            okOnly = box->standardButtons() == QMessageBox::Ok;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        command(*w, "print")->trigger();
        QCOMPARE(answers.seen(), 1);
        // No print dialog: there is no printer to offer, and the message
        // says why in Chinese.
        QCOMPARE(shown, QStringLiteral("打印失败：无法连接打印服务（%1）：打印服务没有运行")
                            .arg(qEnvironmentVariable("CUPS_SERVER")));
        QVERIFY(okOnly);
        QVERIFY(w->isVisible());
    }

    // 2,500 pages of 100,000 stations: the window holds the few pages near
    // the view, wherever it is scrolled to, and draws a page as it comes
    // into view; a new scale drops every page drawn at the old one.
    void hundredThousandStations()
    {
        QByteArray survey;
        for (int k = 1; k <= 100'000; ++k)
            survey += QByteArray::number(10 * k) + ",0,0\n";
        WellData data = test::computedWell(survey, "NV-H", 0);
        auto w = openPreview(data);
        QCOMPARE(w->pageCount(), 2500);
        QCOMPARE(w->imageCount(), 2500);
        const auto heldNear = [&w](int page) {
            const std::vector<std::int32_t> held = w->heldPages();
            const auto views = w->findChildren<PageImageView*>(QStringLiteral("imgView"));
            return int(views.size()) == int(held.size()) && !held.empty() && held.size() <= 8 &&
                   held.front() <= page && held.back() >= page && held.back() - held.front() < 8;
        };
        QVERIFY(heldNear(1));

        auto* v = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        v->setValue(5000);
        const double pitch = w->pageImageRectTwips(2).top();
        const int middle = int(std::floor(-w->stripRectTwips().top() / pitch)) + 1;
        QVERIFY(middle > 1200 && middle < 1300);
        QVERIFY(heldNear(middle));
        QVERIFY(!w->imgView(1));

        ModalAnswers answers;
        answers.expect<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("2500"));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        command(*w, "xz")->trigger();
        QCOMPARE(answers.seen(), 1);
        QVERIFY(heldNear(2500));
        const QImage last = w->pageImage(2500);
        QVERIFY(!last.isNull());
        QVERIFY(v->value() > 9990); // the bar follows, near its end

        command(*w, "k200")->trigger();
        QCOMPARE(w->renderZoom(), 160);
        QVERIFY(heldNear(1));
        QVERIFY(w->pageImage(1).width() > last.width());
    }

    void exitCloses()
    {
        WellData data = computedWell(3, 0);
        auto w = openPreview(data);
        command(*w, "exit1")->trigger();
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_print_preview.moc"

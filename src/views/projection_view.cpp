#include "projection_view.h"

#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWheelEvent>

#include "reports/print_preview.h"
#include "views/projection_picture.h"
#include "widgets/assets.h"
#include "widgets/my_button.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

const QStringList ZoomEntries = {QStringLiteral("100%"), QStringLiteral("200%"),
                                 QStringLiteral("300%"), QStringLiteral("400%")};
constexpr int ZoomFactors[] = {1, 3, 6, 9};

// Scroll range for a picture of `pictureTwips` in a viewport of `innerTwips`:
// at Max the far edges meet; a page step is the whole picture.
void setUpScrollBar(QScrollBar* bar, bool on, int pictureTwips, int innerTwips)
{
    if (!on) {
        bar->setEnabled(false);
        return;
    }
    bar->setEnabled(true);
    bar->setMinimum(0);
    bar->setMaximum(static_cast<int>(
        std::lround(static_cast<double>(pictureTwips - innerTwips) / TwipsPerScrollUnit)));
    bar->setSingleStep(20);
    bar->setPageStep(
        static_cast<int>(std::lround(static_cast<double>(pictureTwips) / TwipsPerScrollUnit)));
    bar->setValue(bar->minimum());
}

} // namespace

int zoomFactorFor(const QString& comboText)
{
    const auto index = ZoomEntries.indexOf(comboText);
    return index < 0 ? 1 : ZoomFactors[index];
}

frmZoom::frmZoom(WellData& wellData, QWidget* parent) : QDialog(parent), m_data(wellData)
{
    setObjectName(QStringLiteral("frmZoom"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setUpViewWindow(this, QStringLiteral("水平图显示"), viewWindowIcon(), 7350, 6720, Qt::white);

    // The sunken border is 2 pixels; the picture moves inside it, clipped by
    // the inner viewport widget.
    PicScroll = new QFrame(this);
    PicScroll->setObjectName(QStringLiteral("PicScroll"));
    PicScroll->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PicScroll->setLineWidth(2);
    PicScroll->setGeometry(twipsRect(120, 360, 6000, 6000));
    m_viewport = new QWidget(PicScroll);
    m_viewport->setObjectName(QStringLiteral("PicScrollViewport"));
    m_viewport->setGeometry(PicScroll->contentsRect());

    PicZoom = new ProjectionPicture(m_data, m_viewport);
    PicZoom->setObjectName(QStringLiteral("PicZoom"));
    PicZoom->setGeometry(twipsRect(0, 120, 5000, 5000));
    m_viewport->installEventFilter(this);
    PicZoom->installEventFilter(this);

    VSImage = new QScrollBar(Qt::Vertical, this);
    VSImage->setObjectName(QStringLiteral("VSImage"));
    VSImage->setGeometry(twipsRect(6120, 360, 255, 5985));
    HSImage = new QScrollBar(Qt::Horizontal, this);
    HSImage->setObjectName(QStringLiteral("HSImage"));
    HSImage->setGeometry(twipsRect(120, 6360, 5970, 255));
    connect(VSImage, &QScrollBar::valueChanged, this, [this](int value) {
        if (vScrollOn)
            PicZoom->move(PicZoom->x(), twipsToPixels(-value * TwipsPerScrollUnit));
    });
    connect(HSImage, &QScrollBar::valueChanged, this, [this](int value) {
        if (hScrollOn)
            PicZoom->move(twipsToPixels(-value * TwipsPerScrollUnit), PicZoom->y());
    });

    Label1 = new QLabel(QStringLiteral("放大比例"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(6480, 600, 855, 255));
    Label1->setAutoFillBackground(true);

    // Only a pick from the list redraws; typed text waits for the next
    // activation or pick, and is never added to the list.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(6480, 840, 855, 300));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Combo1->addItems(ZoomEntries);
    Combo1->setCurrentIndex(0);
    connect(Combo1, &QComboBox::activated, this, &frmZoom::refresh);

    MyButton5 = makeCommandButton(this, QStringLiteral("MyButton5"), QStringLiteral("打印"),
                                  twipsRect(6480, 5520, 825, 420), QColor(255, 0, 0));
    MyButton1 = makeCommandButton(this, QStringLiteral("MyButton1"), QStringLiteral("退出"),
                                  twipsRect(6480, 6120, 855, 375), QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(0, 0, 2250, 315));
    connect(MyButton5, &MyButton::Click, this, &frmZoom::printReport);
    connect(MyButton1, &MyButton::Click, this, &QDialog::close);
}

void frmZoom::ApplyZoom()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    const int innerWidth = m_viewport->width() * TwipsPerPixel;
    const int innerHeight = m_viewport->height() * TwipsPerPixel;
    const int side = pictureSideTwips(zoomFactorFor(Combo1->currentText()));
    hScrollOn = side > innerWidth;
    vScrollOn = side > innerHeight;

    PicZoom->setGeometry(0, 0, twipsToPixels(side), twipsToPixels(side));
    PicZoom->clearPicture();
    setUpScrollBar(VSImage, vScrollOn, side, innerHeight);
    setUpScrollBar(HSImage, hScrollOn, side, innerWidth);
}

void frmZoom::DrawProjection()
{
    PicZoom->drawProjection();
}

void frmZoom::refresh()
{
    ApplyZoom();
    DrawProjection();
}

bool frmZoom::event(QEvent* e)
{
    if (m_activation.rebuildOn(this, e->type()))
        refresh();
    return QDialog::event(e);
}

bool frmZoom::eventFilter(QObject* watched, QEvent* e)
{
    // The wheel over the plot scrolls it like the bars do (Shift or a
    // sideways wheel: horizontally).
    if ((watched == m_viewport || watched == PicZoom) && e->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(e);
        const bool sideways =
            wheel->angleDelta().x() != 0 || wheel->modifiers().testFlag(Qt::ShiftModifier);
        QScrollBar* bar = sideways ? HSImage : VSImage;
        if (bar->isEnabled())
            QCoreApplication::sendEvent(bar, e);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmZoom::printReport()
{
    m_data.reportMode = 1;
    {
        yl preview(m_data, this);
        preview.exec();
    }
    // The window shows the store afresh when the preview has closed. An
    // activation that comes back later finds nothing left to do; one that
    // came before exec() returned has done the same work once already.
    m_activation.markFresh();
    refresh();
}

} // namespace norvessa

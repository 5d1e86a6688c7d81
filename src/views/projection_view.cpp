#include "projection_view.h"

#include <QComboBox>

#include "reports/print_preview.h"
#include "views/projection_picture.h"
#include "widgets/assets.h"
#include "widgets/edge_anchors.h"
#include "widgets/my_button.h"
#include "widgets/resize_edges.h"
#include "widgets/twips.h"

namespace norvessa {

frmZoom::frmZoom(WellData& wellData, QWidget* parent) : QDialog(parent), m_data(wellData)
{
    setObjectName(QStringLiteral("frmZoom"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setUpViewWindow(this, QStringLiteral("水平图显示"), viewWindowIcon(), 7350, 6720, Qt::white);

    m_plot = new PlotViewport(this);
    PicScroll = m_plot->PicScroll;
    VSImage = m_plot->VSImage;
    HSImage = m_plot->HSImage;
    Label1 = m_plot->Label1;
    Combo1 = m_plot->Combo1;
    PicZoom = new ProjectionPicture(m_data, m_plot->viewport());
    PicZoom->setObjectName(QStringLiteral("PicZoom"));
    m_plot->setPicture(PicZoom);
    // Only a pick from the list redraws; typed text waits for the next
    // activation or pick.
    connect(Combo1, &QComboBox::activated, this, &frmZoom::refresh);

    MyButton5 = makeCommandButton(this, QStringLiteral("MyButton5"), QStringLiteral("打印"),
                                  twipsRect(6480, 5520, 825, 420), QColor(255, 0, 0));
    MyButton1 = makeCommandButton(this, QStringLiteral("MyButton1"), QStringLiteral("退出"),
                                  twipsRect(6480, 6120, 855, 375), QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(0, 0, 2250, 315));
    connect(MyButton5, &MyButton::Click, this, &frmZoom::printReport);
    connect(MyButton1, &MyButton::Click, this, &QDialog::close);

    // Maximised, the viewport takes the room; the buttons keep to the
    // bottom-right corner and the plot is laid out and drawn for the new size.
    auto* anchors = new EdgeAnchors(this);
    m_plot->anchorControls(*anchors);
    anchors->add(MyButton5, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);
    anchors->add(MyButton1, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);
    // Its right and bottom edges drag it bigger, as a framed window's would.
    new ResizeEdges(this);
    connect(m_plot, &PlotViewport::viewportResized, this, [this] {
        hScrollOn = m_plot->hScrollOn;
        vScrollOn = m_plot->vScrollOn;
        DrawProjection();
    });
}

frmZoom::~frmZoom()
{
    // Destroying a dialog hides it, and hiding moves the focus out of a box
    // that holds it: the box's signals must not reach this window, which is
    // no longer whole by then.
    Combo1->disconnect(this);
}

void frmZoom::ApplyZoom()
{
    m_plot->applyZoom();
    hScrollOn = m_plot->hScrollOn;
    vScrollOn = m_plot->vScrollOn;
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

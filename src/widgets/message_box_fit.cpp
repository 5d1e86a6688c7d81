#include "message_box_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace norvessa {

int messageBoxWidthForTitle(const QMessageBox& box)
{
    // Window managers draw captions in a bold font, a little larger than the
    // text of the windows.
    QFont caption = QApplication::font("QMdiSubWindowTitleBar");
    caption.setBold(true);
    const QFontMetrics metrics(caption);
    return metrics.horizontalAdvance(box.windowTitle()) + CaptionDecorationPixels;
}

void fitProgramMessageBox(QMessageBox& box)
{
    // The box sizes itself to its layout's minimum width when it is shown; a
    // spacer across the whole grid raises that minimum.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(
        new QSpacerItem(messageBoxWidthForTitle(box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace norvessa

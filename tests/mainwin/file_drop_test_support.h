#pragma once

// Drags and drops delivered to the main window as the platform delivers them.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace norvessa::test {

// Delivers a drag and its drop at `pos` (window coordinates) the way the
// platform does: to the widget under the point that takes drops, or the
// nearest of its parents that does. Returns whether that widget accepted the
// drag.
inline bool dragAndDrop(QWidget* window, const QPoint& pos, const QMimeData& data, bool drop = true)
{
    QWidget* target = window->childAt(pos);
    if (!target)
        target = window;
    while (target != window && !target->acceptDrops())
        target = target->parentWidget();
    if (!target->acceptDrops())
        return false;
    const QPoint local = target->mapFrom(window, pos);
    QDragEnterEvent enter(local, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    if (drop) {
        QDropEvent dropEvent(QPointF(local), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(target, &dropEvent);
    } else {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
    }
    return true;
}

inline QMimeData* filesData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    // File managers offer the names as text too; the text boxes would take that.
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

} // namespace norvessa::test

#pragma once

// Drags and drops delivered to the main window as the platform delivers them.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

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

// Returns once the calls queued so far have run, the zero timers started so
// far included: a drop opens its file from such a call, once the drag has
// ended. The open may show windows of its own; it has finished when this
// returns (a nested event loop runs the marker, but this wait sees it only
// once the open returned).
inline bool queuedCallsHaveRun(QObject* context)
{
    const auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        context, [context, ran] { QTimer::singleShot(0, context, [ran] { *ran = true; }); },
        Qt::QueuedConnection);
    return QTest::qWaitFor([ran] { return *ran; }, 30000);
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

/*
 * Turns a failed settings write into message text and queues its display on the owner's event
 * loop, so the reporting caller returns first.
 */
#include "settings_failure_message.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "widgets/program_dialogs.h"
#include "widgets/system_reasons.h"

namespace norvessa {

QString settingsWriteFailedMessage(const SettingsWriteFailure& failure)
{
    QString text = QStringLiteral("无法保存设置：") + pathForMessage(failure.fileName);
    if (!failure.reason.isEmpty())
        text += QLatin1Char('\n') + reasonInChinese(failure.reason);
    return text;
}

void showSettingsWriteFailure(QWidget* owner, const SettingsWriteFailure& failure)
{
    // Built now and captured by value, because `failure` is a reference that may be gone when the
    // queued call runs.
    const QString text = settingsWriteFailedMessage(failure);
    QPointer<QWidget> window(owner);
    QMetaObject::invokeMethod(
        owner,
        [window, text] {
            if (window)
                showProgramMessage(window, text);
        },
        Qt::QueuedConnection);
}

} // namespace norvessa

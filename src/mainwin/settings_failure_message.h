#pragma once

// The message of a settings write that failed (settings_write.h):
//
//   无法保存设置：<settings file>
//   <the reason, in Chinese where it is a common one (reasonInChinese)>
//
// The reason line is left out when none is known.

#include "settings_write.h"

#include <QString>

class QWidget;

namespace norvessa {

QString settingsWriteFailedMessage(const SettingsWriteFailure& failure);

// Shows the message over `owner` (showProgramMessage) once the event being
// handled is done: a store may fail while a window is closing.
void showSettingsWriteFailure(QWidget* owner, const SettingsWriteFailure& failure);

} // namespace norvessa

#pragma once

// The sizes and dates of the file list of Qt's own file dialog in the
// program's default locale (Chinese, see qt_chinese.h): "5 字节", "12.06 KiB",
// "2027/1/5 15:17". Qt's list writes them in the system's locale, so that a
// Chinese dialog on an English desktop would show "5 bytes" and "5 Jan 2027
// 15:17:06" in its narrow columns.

class QFileDialog;

namespace norvessa {

// Puts the formatting between the dialog's file list and its view. For Qt's
// own dialog only (the system's dialog formats its own list).
void formatFileListInDefaultLocale(QFileDialog& dialog);

} // namespace norvessa

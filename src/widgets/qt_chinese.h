#pragma once

// Qt's own texts and formats in Chinese, whatever the desktop's language: the
// buttons and labels of Qt's dialogs from Qt's translation qtbase_zh_CN.qm
// (beside the program in translations/, as the Windows installer puts it, or
// in Qt's translations folder, from Debian's qt6-translations-l10n), and the
// sizes and dates they show in the Chinese (China) locale ("5 字节",
// "2027/1/5 15:17").

namespace norvessa {

// Installs the translation into the running application and makes zh_CN the
// default locale. False when no translation file was found (Qt's dialogs
// then keep their English labels; the formats are Chinese all the same).
bool installQtChineseTexts();

} // namespace norvessa

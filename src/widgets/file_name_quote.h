#pragma once

// A double quote in the name typed into a file dialog. Qt's widget dialog
// reads such a text as a list of quoted names, so it would hand back another
// file than the one typed (`new"victim.txt` names "victim.txt"): the
// program's dialogs refuse the name and stay open instead.

class QFileDialog;
class QString;

namespace norvessa {

// Whether the dialog's name box holds a double quote (the text as typed, or
// as a click on a file filled it in, before the dialog splits it).
bool typedFileNameHasQuote(const QFileDialog& dialog);

// The message such a name gets.
QString fileNameQuoteMessage();

} // namespace norvessa

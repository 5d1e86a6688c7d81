// The question before the boxes are discarded (新 建, 打 开, the history, a
// drop, 退 出, closing the window) when they hold unsaved changes.

#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>

#include "unsaved_changes.h"

namespace norvessa {

void Form1::exitProgram()
{
    if (!mayDiscardBoxes())
        return;
    // Ends the event loop at once: no window is asked to close first.
    QCoreApplication::exit(0);
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (mayDiscardBoxes())
        event->accept();
    else
        event->ignore();
}

bool Form1::hasUnsavedChanges() const
{
    return (m_savedBoxes && m_savedBoxes->hasChanges()) || designChangedSinceSaved();
}

bool Form1::mayDiscardBoxes()
{
    if (!hasUnsavedChanges())
        return true;
    switch (askToSaveChanges(this, Text2->text())) {
    case UnsavedChangesAnswer::Save:
        return saveWellFile(); // goes on only when the file was written
    case UnsavedChangesAnswer::Discard:
        return true;
    case UnsavedChangesAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace norvessa

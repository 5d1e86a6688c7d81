#pragma once

// The well file the main window's boxes belong to, as the window names it.
//
// The title bar reads "Norvessa - <file name>" once the boxes were saved to or
// read from a file, "Norvessa - 未命名" before; while the boxes hold changes
// not yet saved, the platform's mark for a modified document (an asterisk)
// follows the name. The save dialog proposes "<井号>.txt" in the folder the
// program last saved or opened a well file in.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace norvessa {

// "Norvessa - <file name of path>[*]", "Norvessa - 未命名[*]" for an empty
// path; "[*]" is where QWidget shows the modified mark.
QString mainWindowTitle(const QString& path);

// The file name the save dialog proposes for a well number: "<井号>.txt",
// with the characters no file name may hold on Windows or Linux
// (\ / : * ? " < > | and control characters) replaced by "_" and blanks at
// both ends left out; empty when nothing is left.
QString proposedWellFileName(const QString& wellNo);

// Folder of the most recent history entry (the history holds every well file
// opened or saved) when that folder still exists, otherwise `fallback`.
QString lastUsedFolder(const QStringList& recentEntries, const QString& fallback);

// Keeps the title of `window` and its modified mark up to date: the mark is
// asked of `hasChanges` each time one of the boxes changes.
class FileTitle final : public QObject {
    Q_OBJECT
public:
    FileTitle(QWidget* window, const QList<QLineEdit*>& headerBoxes, QPlainTextEdit* survey,
              std::function<bool()> hasChanges);

    // The boxes now belong to `path` (saved or read); empty for none.
    void setFile(const QString& path);
    const QString& file() const { return m_path; }

    // Sets the modified mark from hasChanges().
    void refresh();

private:
    QWidget* m_window;
    std::function<bool()> m_hasChanges;
    QString m_path;
};

} // namespace norvessa

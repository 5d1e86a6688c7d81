/*
 * Names the window after its file, proposes a name and folder for saving, and keeps the modified
 * mark current. FileTitle rebuilds the title only in setFile(); an edit in a connected box just
 * asks the hasChanges callback again.
 */
#include "file_title.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "widgets/program_dialogs.h"

namespace norvessa {

QString mainWindowTitle(const QString& path)
{
    const QString name = path.isEmpty() ? QStringLiteral("未命名") : QFileInfo(path).fileName();
    return programTitle() + QStringLiteral(" - ") + name + QStringLiteral("[*]");
}

QString proposedWellFileName(const QString& wellNo)
{
    // Trimmed first, so a tab or line break at either end disappears instead of becoming "_";
    // "A/1:2" gives "A_1_2.txt".
    QString name = wellNo.trimmed();
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        return {};
    return name + QStringLiteral(".txt");
}

QString lastUsedFolder(const QStringList& recentEntries, const QString& fallback)
{
    if (recentEntries.isEmpty())
        return fallback;
    // Only the folder has to exist; the file itself may be gone.
    const QDir folder = QFileInfo(recentEntries.constFirst()).absoluteDir();
    return folder.exists() ? folder.absolutePath() : fallback;
}

FileTitle::FileTitle(QWidget* window, const QList<QLineEdit*>& headerBoxes, QPlainTextEdit* survey,
                     std::function<bool()> hasChanges)
    : QObject(window), m_window(window), m_hasChanges(std::move(hasChanges))
{
    for (QLineEdit* box : headerBoxes)
        connect(box, &QLineEdit::textChanged, this, &FileTitle::refresh);
    connect(survey, &QPlainTextEdit::textChanged, this, &FileTitle::refresh);
    // This already calls hasChanges, so the callback must work during construction.
    setFile(QString());
}

void FileTitle::setFile(const QString& path)
{
    m_path = path;
    // The title goes first because it carries the "[*]" that setWindowModified() needs.
    m_window->setWindowTitle(mainWindowTitle(path));
    refresh();
}

void FileTitle::refresh()
{
    m_window->setWindowModified(m_hasChanges());
}

} // namespace norvessa

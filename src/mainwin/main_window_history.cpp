// The history menu [历史记录]: its entries rebuilt from the settings store,
// and a file opened from it.

#include "main_window.h"

#include <QAction>

#include "recent_files.h"

namespace norvessa {

void Form1::LoadRecentFiles()
{
    const QStringList entries = recentFiles(*m_recentStore);
    for (int i = 0; i < RecentSlots; ++i) {
        QAction* entry = mLastFile[i];
        if (i < entries.size()) {
            entry->setText(recentFileCaption(i, entries.at(i)));
            entry->setData(entries.at(i));
            entry->setVisible(true);
        } else {
            entry->setText(QString());
            entry->setData(QVariant());
            entry->setVisible(false);
        }
    }
    if (entries.isEmpty()) {
        mLastFile[0]->setText(QStringLiteral("无历史文件"));
        mLastFile[0]->setVisible(true);
    }
}

void Form1::AddRecentFile(const QString& path)
{
    addRecentFile(*m_recentStore, path);
    LoadRecentFiles();
}

void Form1::UpdateRecentFiles(int index)
{
    if (index == 0)
        return; // already the most recent: nothing is written, nothing rebuilt
    updateRecentFiles(*m_recentStore, index);
    LoadRecentFiles();
}

void Form1::rememberRecentFile(const QString& path)
{
    // Found and moved by its path in the ring as stored now, not by its place
    // in this window's menu: another running instance may have changed the
    // ring since the menu was built.
    rememberOpenedFile(*m_recentStore, path);
    LoadRecentFiles();
}

int Form1::FindRecentFile(const QString& path) const
{
    QStringList entries;
    for (const QAction* entry : mLastFile)
        entries.append(entry->data().toString());
    if (path.isEmpty())
        return RecentFileNotFound;
    return findRecentFile(entries, path);
}

void Form1::openRecentEntry(int index)
{
    const QString path = mLastFile[index]->data().toString();
    if (path.isEmpty())
        return; // the placeholder "无历史文件" names no file
    if (!mayDiscardBoxes())
        return;
    currentFile = path;
    rememberRecentFile(currentFile);
    ReadWellFile(currentFile);
}

} // namespace norvessa

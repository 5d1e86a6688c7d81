#pragma once

// The recent-file ring: four slots File0..File3 in the settings store and the
// key "FirstFile" naming the slot of the most recent file. Walking from
// FirstFile upwards (3 wraps to 0) goes from newer to older files; the walk
// stops at the first free slot. The functions here hold the ring rules and
// know nothing of menus; the main window turns recentFiles() into its history
// entries after every change.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace norvessa {

constexpr int RecentSlots = 4;
// FindRecentFile's answer for a path that no entry shows.
constexpr int RecentFileNotFound = 5;

// Text values addressed by key inside one application and section.
class RecentFileStore {
public:
    virtual ~RecentFileStore() = default;
    virtual QString read(const QString& key, const QString& defaultValue) const = 0;
    virtual void write(const QString& key, const QString& value) = 0;
};

// The per-user settings store: QSettings in the native format, organisation
// `application`, group `section`. Every write is synced at once. A value longer
// than a path can be (MaxRecentPathBytes) reads as the default. Before each
// access the file is checked again; while it is not a usable settings file
// (see settingsFileProblem) reads give the default and writes are dropped.
class SettingsRecentFileStore final : public RecentFileStore {
public:
    SettingsRecentFileStore(QString application, QString section);
    QString read(const QString& key, const QString& defaultValue) const override;
    void write(const QString& key, const QString& value) override;

    // The file QSettings keeps the application's values in.
    const QString& fileName() const { return m_fileName; }

private:
    QString m_application;
    QString m_section;
    QString m_fileName;
};

// A store that lives only for this run: the history of a run whose settings
// file cannot be used.
class MemoryRecentFileStore final : public RecentFileStore {
public:
    QString read(const QString& key, const QString& defaultValue) const override;
    void write(const QString& key, const QString& value) override;

private:
    QHash<QString, QString> m_values;
};

// Longest history entry taken from the settings (the platform's path limit).
constexpr int MaxRecentPathBytes = 4096;

// Largest settings file read. Four entries of MaxRecentPathBytes, even with
// every character escaped, stay well below it; a larger file is not ours, and
// parsing it whole would hold the window up for seconds.
constexpr qint64 MaxSettingsFileBytes = 64 * 1024;

// Path of the file in which QSettings keeps `application`'s values in the
// native format and user scope, found without reading that file.
QString settingsFilePath(const QString& application);

// Why the settings file at `path` must not be handed to QSettings (it is a
// FIFO, a device, a folder, or larger than MaxSettingsFileBytes), or an empty
// text when it is a regular file of a sensible size or does not exist yet.
// Only stat(2) looks at it: nothing is opened.
QString settingsFileProblem(const QString& path);

// The store for the window's history: the settings store, or, when its file
// cannot be used (settingsFileProblem), a store in memory that starts empty
// and leaves the file alone for the rest of the run.
std::unique_ptr<RecentFileStore> openRecentFileStore(const QString& application,
                                                     const QString& section);

// The leading number of a text as a whole number: blanks skipped, optional
// sign, digits, optional "." and digits, optional exponent; no number reads 0.
// Rounded half to even (the way the slot number was always read).
double leadingNumber(const QString& text);

// "FirstFile" read with default "0", rounded, and clamped into 0..3 so a
// damaged value ("x", "7", "-2") still gives a usable ring without touching the
// other slots.
int firstFileSlot(const RecentFileStore& store);

// The listed files, most recent first: at most four, ending at the first free slot.
QStringList recentFiles(const RecentFileStore& store);

// Puts a path that is not listed yet at the front, into the slot below
// FirstFile (which holds the oldest file once four are listed). Blank paths
// are ignored.
void addRecentFile(RecentFileStore& store, const QString& path);

// Moves the file of entry `index` to the front. Index 0 writes nothing; index
// 3 moves FirstFile back by one; indexes 1 and 2 shift the newer files one
// slot up and put the chosen file into slot FirstFile. An index that shows no
// file changes nothing.
void updateRecentFiles(RecentFileStore& store, int index);

// Index of the entry equal to `path` (exact, case-sensitive), or RecentFileNotFound.
int findRecentFile(const QStringList& entries, const QString& path);

// Menu caption of entry `index`: "&" + (index + 1) + " " + path, with every
// "&" of the path doubled so the menu shows it literally.
QString recentFileCaption(int index, const QString& path);

} // namespace norvessa

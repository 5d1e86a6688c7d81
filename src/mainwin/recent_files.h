#pragma once

// The recent-file ring: four slots File0..File3 in the settings store and the
// key "FirstFile" naming the slot of the most recent file. Walking from
// FirstFile upwards (3 wraps to 0) goes from newer to older files; the walk
// stops at the first free slot. The functions here hold the ring rules and
// know nothing of menus; the main window turns recentFiles() into its history
// entries after every change.
//
// Every change reads the whole stored ring, changes it and writes it back
// whole, so a second running instance sharing the settings file loses none of
// its entries and gets none duplicated or reordered.

#include "settings_write.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace norvessa {

constexpr int RecentSlots = 4;
// FindRecentFile's answer for a path that no entry shows.
constexpr int RecentFileNotFound = 5;

// Longest history entry taken from the settings (the platform's path limit).
constexpr int MaxRecentPathBytes = 4096;

// Largest settings file read: far above four entries of MaxRecentPathBytes,
// so a file holding one runaway entry among good ones is still read and only
// that entry is dropped, and small enough to parse at once. A larger file is
// not ours and is left alone.
constexpr qint64 MaxSettingsFileBytes = 4 * 1024 * 1024;

// The ring as the store holds it, read or written in one go.
struct RecentRing {
    // Slot of the most recent file, 0..3 (firstFileSlot of the stored text).
    int firstFile = 0;
    // The path in each slot; empty for a free slot.
    QString files[RecentSlots];
    // A slot whose stored value is no path (longer than MaxRecentPathBytes, or
    // not text): its file is empty, and the walk passes over it instead of
    // stopping there, so one damaged entry hides none of the others.
    bool dropped[RecentSlots] = {};
};

// Where the ring is kept.
class RecentFileStore {
public:
    virtual ~RecentFileStore() = default;
    virtual RecentRing readRing() const = 0;
    // Replaces the whole stored ring.
    virtual void writeRing(const RecentRing& ring) = 0;
};

// The per-user settings store: QSettings in the native format, organisation
// `application`, group `section`; FirstFile as a digit, File0..File3 with a
// free slot's key removed, synced at once. A path is kept as its text, or,
// when it holds bytes that are no UTF-8 (file_name_bytes.h), as those bytes
// ("@ByteArray(bad\xff\xfe...)"), so that the entry names the same file. Before each access the
// file is checked again (settingsFileProblem); while it is not a usable settings file (replaced by
// a FIFO while the program runs, say) it is left alone and the ring last read or written lives on
// in memory: reads give it, writes change only it. A write that the store does not take is told to
// `failed`; until a later write is taken, reads give the ring of that write, so the history of
// this run stays as the user made it.
class SettingsRecentFileStore final : public RecentFileStore {
public:
    SettingsRecentFileStore(QString application, QString section, SettingsWriteFailed failed = {});
    RecentRing readRing() const override;
    void writeRing(const RecentRing& ring) override;

    // The file QSettings keeps the application's values in.
    const QString& fileName() const { return m_fileName; }

private:
    QString m_application;
    QString m_section;
    QString m_fileName;
    SettingsWriteFailed m_failed;
    mutable RecentRing m_lastRing;
    bool m_unsaved = false;
};

// A store that lives only for this run: the history of a run whose settings
// file cannot be used.
class MemoryRecentFileStore final : public RecentFileStore {
public:
    RecentRing readRing() const override { return m_ring; }
    void writeRing(const RecentRing& ring) override { m_ring = ring; }

private:
    RecentRing m_ring;
};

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
// and leaves the file alone for the rest of the run. `failed` is told of each
// write the settings store does not take.
std::unique_ptr<RecentFileStore> openRecentFileStore(const QString& application,
                                                     const QString& section,
                                                     SettingsWriteFailed failed = {});

// The leading number of a text as a whole number: blanks skipped, optional
// sign, digits, optional "." and digits, optional exponent; no number reads 0.
// Rounded half to even (the way the slot number was always read).
double leadingNumber(const QString& text);

// The stored "FirstFile" text (default "0") as a slot: rounded, and clamped
// into 0..3 so a damaged value ("x", "7", "-2") still gives a usable ring
// without touching the other slots.
int firstFileSlot(const QString& stored);

// The listed files, most recent first: at most four, passing over dropped
// slots and ending at the first free one.
QStringList recentFiles(const RecentRing& ring);
QStringList recentFiles(const RecentFileStore& store);

// Puts a path that is not listed yet at the front, into the slot below
// FirstFile (which holds the oldest file once four are listed). Blank paths
// are ignored. False when nothing changed.
bool addRecentFile(RecentRing& ring, const QString& path);

// Moves the file of entry `index` to the front. Index 0 changes nothing;
// index 3 moves FirstFile back by one; indexes 1 and 2 shift the newer files
// one slot up and put the chosen file into slot FirstFile. An index that shows
// no file changes nothing. False when nothing changed.
bool updateRecentFiles(RecentRing& ring, int index);

// The same on the stored ring: read whole, changed, written back whole (only
// when something changed).
void addRecentFile(RecentFileStore& store, const QString& path);
void updateRecentFiles(RecentFileStore& store, int index);

// What opening `path` does to the history, on the ring as stored now: a
// listed file moves to the front, another one is added there, the most recent
// one stays where it is and nothing is written.
void rememberOpenedFile(RecentFileStore& store, const QString& path);

// Index of the entry equal to `path` (exact, case-sensitive), or RecentFileNotFound.
int findRecentFile(const QStringList& entries, const QString& path);

// Menu caption of entry `index`: "&" + (index + 1) + " " + path, with every
// "&" of the path doubled so the menu shows it literally.
QString recentFileCaption(int index, const QString& path);

} // namespace norvessa

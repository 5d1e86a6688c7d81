// Arbitrary bytes as the settings file that holds the recent-file ring, read
// through the program's own store (QSettings underneath) and then changed as
// opening files changes it. Checked on every input, any breach aborting:
// - the ring read lists at most four files, none empty or longer than a path
//   may be, and reading it twice gives the same list;
// - a ring written back whole reads back as written;
// - opening a new file puts it first and keeps the others in order, the
//   oldest dropped once four are listed; opening a listed file moves it to
//   the front and leaves the others in order; opening the newest changes
//   nothing.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "mainwin/recent_files.h"

namespace {

using norvessa::RecentRing;

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool sameRing(const RecentRing& a, const RecentRing& b)
{
    if (a.firstFile != b.firstFile)
        return false;
    for (int slot = 0; slot < norvessa::RecentSlots; ++slot) {
        if (a.files[slot] != b.files[slot] || a.dropped[slot] != b.dropped[slot])
            return false;
    }
    return true;
}

void checkEntries(const QStringList& entries)
{
    check(entries.size() <= norvessa::RecentSlots);
    for (const QString& path : entries) {
        check(!path.isEmpty());
        check(path.toUtf8().size() <= norvessa::MaxRecentPathBytes);
    }
}

// What opening `path` must leave, worked out on the list alone.
QStringList afterOpening(QStringList entries, const QString& path)
{
    const qsizetype at = entries.indexOf(path);
    if (at == 0 || (at < 0 && path.trimmed().isEmpty()))
        return entries; // the newest already, or a blank name: never listed
    if (at > 0)
        entries.removeAt(at);
    entries.prepend(path);
    while (entries.size() > norvessa::RecentSlots)
        entries.removeLast();
    return entries;
}

QTemporaryDir* scratch = nullptr;
std::int64_t runs = 0;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    // QSettings warns about every value it cannot load; inputs are full of them.
    qInstallMessageHandler(quiet);
    // A folder in memory when there is one: every input is written to disk.
    const QString shm = QStringLiteral("/dev/shm");
    scratch = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/fuzz-settings-XXXXXX"))
                                 : new QTemporaryDir();
    check(scratch->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const QString fileName = scratch->filePath(QStringLiteral("Demo3.conf"));
    {
        QFile file(fileName);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(size)) ==
              static_cast<qint64>(size));
        // QSettings keeps what it parsed of a file until the file's size or
        // time changes: each input gets a time of its own (a millisecond of
        // 2000, long before anything QSettings itself writes).
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(946684800000 + ++runs, Qt::UTC);
        check(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    norvessa::SettingsRecentFileStore store(QStringLiteral("Demo3"), QStringLiteral("RFile3"));
    check(store.fileName() == fileName);
    const RecentRing ring = store.readRing();
    check(ring.firstFile >= 0 && ring.firstFile < norvessa::RecentSlots);
    const QStringList entries = norvessa::recentFiles(ring);
    checkEntries(entries);
    check(norvessa::recentFiles(store) == entries);

    // Opening the newest file writes nothing.
    if (!entries.isEmpty()) {
        norvessa::rememberOpenedFile(store, entries.first());
        check(sameRing(store.readRing(), ring));
    }

    // A file not listed yet, then the listed files from the oldest, each
    // moved to the front in turn. QSettings may read the file it has
    // rewritten otherwise than the scrambled one it first parsed (keys in
    // sections it could not place): after the first write the list to expect
    // is the one it reads then, with the new file first.
    const QString newWell = QStringLiteral("/fuzz/new well.txt");
    norvessa::rememberOpenedFile(store, newWell);
    QStringList expected = norvessa::recentFiles(store.readRing());
    check(!expected.isEmpty() && expected.first() == newWell);
    checkEntries(expected);
    QStringList opened;
    for (qsizetype i = expected.size() - 1; i > 0; --i)
        opened.append(expected.at(i));
    for (const QString& path : opened) {
        norvessa::rememberOpenedFile(store, path);
        expected = afterOpening(expected, path);
        const RecentRing written = store.readRing();
        check(norvessa::recentFiles(written) == expected);
        checkEntries(expected);

        // The ring as written reads back whole.
        norvessa::SettingsRecentFileStore again(QStringLiteral("Demo3"), QStringLiteral("RFile3"));
        check(sameRing(again.readRing(), written));
    }
    return 0;
}

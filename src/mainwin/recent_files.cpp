#include "recent_files.h"

#include "file_name_bytes.h"
#include "recent_file_names.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

namespace norvessa {

namespace {

const QString FirstFileKey = QStringLiteral("FirstFile");

QString slotKey(int slot)
{
    return QStringLiteral("File") + QString::number(slot);
}

int previousSlot(int slot)
{
    return slot == 0 ? RecentSlots - 1 : slot - 1;
}
int nextSlot(int slot)
{
    return slot + 1 == RecentSlots ? 0 : slot + 1;
}

// Lays `entries` (most recent first) out from slot `first` on; the other
// slots become free.
void layOut(RecentRing& ring, int first, const QStringList& entries)
{
    ring = RecentRing{};
    ring.firstFile = first;
    int slot = first;
    for (int i = 0; i < entries.size() && i < RecentSlots; ++i) {
        ring.files[slot] = entries.at(i);
        slot = nextSlot(slot);
    }
}

// A stored value as text, or nothing when it is no path: missing, not text
// (a list or group written by hand), or longer than any path can be (a menu
// entry of megabytes would stall the window). A path kept as bytes
// (storedPath) is the name of those bytes.
std::optional<QString> storedText(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() > MaxRecentPathBytes)
            return std::nullopt;
        return fileNameFromBytes(bytes);
    }
    if (!value.isValid() || !value.canConvert<QString>())
        return std::nullopt;
    QString text = value.toString();
    if (text.size() > MaxRecentPathBytes || text.toUtf8().size() > MaxRecentPathBytes)
        return std::nullopt;
    return text;
}

} // namespace

SettingsRecentFileStore::SettingsRecentFileStore(QString application, QString section,
                                                 SettingsWriteFailed failed)
    : m_application(std::move(application)), m_section(std::move(section)),
      m_fileName(settingsFilePath(m_application)), m_failed(std::move(failed))
{}

RecentRing SettingsRecentFileStore::readRing() const
{
    if (m_unsaved || !settingsFileProblem(m_fileName).isEmpty())
        return m_lastRing;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_application);
    settings.beginGroup(m_section);
    RecentRing ring;
    ring.firstFile =
        firstFileSlot(storedText(settings, FirstFileKey).value_or(QStringLiteral("0")));
    for (int slot = 0; slot < RecentSlots; ++slot) {
        const QString key = slotKey(slot);
        if (const std::optional<QString> path = storedText(settings, key))
            ring.files[slot] = *path;
        else
            ring.dropped[slot] = settings.contains(key);
    }
    m_lastRing = ring;
    return ring;
}

void SettingsRecentFileStore::writeRing(const RecentRing& ring)
{
    m_lastRing = ring;
    if (!settingsFileProblem(m_fileName).isEmpty())
        return;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_application);
    settings.beginGroup(m_section);
    settings.setValue(FirstFileKey, QString::number(ring.firstFile));
    for (int slot = 0; slot < RecentSlots; ++slot) {
        if (ring.files[slot].isEmpty())
            settings.remove(slotKey(slot));
        else
            settings.setValue(slotKey(slot), storedRecentPath(ring.files[slot]));
    }
    m_unsaved = !syncSettings(settings, m_failed);
}

QString settingsFilePath(const QString& application)
{
    // QSettings reads its file as soon as it is made, so the folder is learnt
    // from a name that has no file (its fallbacks, the folder's own
    // "<folder>.conf" files, do not exist either for such a name).
    const QString probeName = QStringLiteral("norvessa-settings-probe-") + application;
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, probeName);
    const QFileInfo probeFile(probe.fileName());
    return probeFile.path() + QLatin1Char('/') + application + QLatin1Char('.') +
           probeFile.suffix();
}

QString settingsFileProblem(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {}; // not there yet (or a dangling link): QSettings creates it
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("not a regular file");
    if (st.st_size > MaxSettingsFileBytes)
        return QStringLiteral("larger than %1 bytes").arg(MaxSettingsFileBytes);
    return {};
}

std::unique_ptr<RecentFileStore>
openRecentFileStore(const QString& application, const QString& section, SettingsWriteFailed failed)
{
    auto settings =
        std::make_unique<SettingsRecentFileStore>(application, section, std::move(failed));
    if (settingsFileProblem(settings->fileName()).isEmpty())
        return settings;
    return std::make_unique<MemoryRecentFileStore>();
}

double leadingNumber(const QString& text)
{
    // Blanks count nowhere in the number, as with the survey fields.
    QString compact;
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            compact.append(c);
    }
    const auto isDigit = [&](int i) {
        return i < compact.size() && compact.at(i) >= QLatin1Char('0') &&
               compact.at(i) <= QLatin1Char('9');
    };
    int i = 0;
    if (i < compact.size() &&
        (compact.at(i) == QLatin1Char('+') || compact.at(i) == QLatin1Char('-')))
        ++i;
    const int mantissaStart = i;
    while (isDigit(i))
        ++i;
    if (i < compact.size() && compact.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i))
            ++i;
    }
    if (!isDigit(mantissaStart) && !isDigit(mantissaStart + 1))
        return 0; // no digit at all: "x", "-", "."
    int end = i;
    if (i < compact.size() &&
        (compact.at(i) == QLatin1Char('E') || compact.at(i) == QLatin1Char('e'))) {
        int j = i + 1;
        if (j < compact.size() &&
            (compact.at(j) == QLatin1Char('+') || compact.at(j) == QLatin1Char('-')))
            ++j;
        if (isDigit(j)) {
            while (isDigit(j))
                ++j;
            end = j;
        }
    }
    bool ok = false;
    const double value = compact.left(end).toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        // Only an overflowing exponent gets here; its sign is what matters.
        if (compact.left(end).contains(QStringLiteral("e-"), Qt::CaseInsensitive))
            return 0;
        return compact.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                    : std::numeric_limits<double>::infinity();
    }
    return value;
}

int firstFileSlot(const QString& stored)
{
    const double value = std::nearbyint(leadingNumber(stored));
    if (!(value > 0))
        return 0;
    if (value > RecentSlots - 1)
        return RecentSlots - 1;
    return static_cast<int>(value);
}

QStringList recentFiles(const RecentRing& ring)
{
    QStringList entries;
    int slot = ring.firstFile;
    for (int step = 0; step < RecentSlots; ++step, slot = nextSlot(slot)) {
        if (ring.dropped[slot])
            continue;
        if (ring.files[slot].isEmpty())
            break;
        entries.append(ring.files[slot]);
    }
    return entries;
}

QStringList recentFiles(const RecentFileStore& store)
{
    return recentFiles(store.readRing());
}

bool addRecentFile(RecentRing& ring, const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    QStringList entries = recentFiles(ring);
    entries.prepend(path);
    // The slot below FirstFile: the oldest file's once four are listed.
    layOut(ring, previousSlot(ring.firstFile), entries);
    return true;
}

bool updateRecentFiles(RecentRing& ring, int index)
{
    QStringList entries = recentFiles(ring);
    if (index <= 0 || index >= RecentSlots || index >= entries.size())
        return false; // the front entry, or a hidden one: there is nothing to move
    entries.move(index, 0);
    // Entry 3 sits in the slot just below FirstFile; moving the pointer there
    // makes it the newest and keeps the order of the other three. Entries 1
    // and 2 take slot FirstFile, the newer files moving one slot up.
    const int first = index == RecentSlots - 1 ? previousSlot(ring.firstFile) : ring.firstFile;
    layOut(ring, first, entries);
    return true;
}

void addRecentFile(RecentFileStore& store, const QString& path)
{
    RecentRing ring = store.readRing();
    if (addRecentFile(ring, path))
        store.writeRing(ring);
}

void updateRecentFiles(RecentFileStore& store, int index)
{
    RecentRing ring = store.readRing();
    if (updateRecentFiles(ring, index))
        store.writeRing(ring);
}

void rememberOpenedFile(RecentFileStore& store, const QString& path)
{
    RecentRing ring = store.readRing();
    const int listed = findRecentFile(recentFiles(ring), path);
    const bool changed =
        listed < RecentFileNotFound ? updateRecentFiles(ring, listed) : addRecentFile(ring, path);
    if (changed)
        store.writeRing(ring);
}

int findRecentFile(const QStringList& entries, const QString& path)
{
    for (int i = 0; i < entries.size() && i < RecentSlots; ++i) {
        if (entries.at(i) == path)
            return i;
    }
    return RecentFileNotFound;
}

QString recentFileCaption(int index, const QString& path)
{
    QString escaped = path;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(index + 1) + QLatin1Char(' ') + escaped;
}

} // namespace norvessa

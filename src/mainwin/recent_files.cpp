#include "recent_files.h"

#include <cmath>
#include <limits>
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

} // namespace

SettingsRecentFileStore::SettingsRecentFileStore(QString application, QString section)
    : m_application(std::move(application)), m_section(std::move(section)),
      m_fileName(settingsFilePath(m_application))
{}

QString SettingsRecentFileStore::read(const QString& key, const QString& defaultValue) const
{
    if (!settingsFileProblem(m_fileName).isEmpty())
        return defaultValue;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_application);
    settings.beginGroup(m_section);
    // A value written by hand as a list or group is not text; treat it as the default.
    const QVariant value = settings.value(key);
    if (!value.isValid() || !value.canConvert<QString>())
        return defaultValue;
    const QString text = value.toString();
    // No path is this long; a menu entry of megabytes would stall the window.
    if (text.size() > MaxRecentPathBytes || text.toUtf8().size() > MaxRecentPathBytes)
        return defaultValue;
    return text;
}

void SettingsRecentFileStore::write(const QString& key, const QString& value)
{
    if (!settingsFileProblem(m_fileName).isEmpty())
        return;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_application);
    settings.beginGroup(m_section);
    settings.setValue(key, value);
    settings.sync();
}

QString MemoryRecentFileStore::read(const QString& key, const QString& defaultValue) const
{
    return m_values.value(key, defaultValue);
}

void MemoryRecentFileStore::write(const QString& key, const QString& value)
{
    m_values.insert(key, value);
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

std::unique_ptr<RecentFileStore> openRecentFileStore(const QString& application,
                                                     const QString& section)
{
    auto settings = std::make_unique<SettingsRecentFileStore>(application, section);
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

int firstFileSlot(const RecentFileStore& store)
{
    const double value =
        std::nearbyint(leadingNumber(store.read(FirstFileKey, QStringLiteral("0"))));
    if (!(value > 0))
        return 0;
    if (value > RecentSlots - 1)
        return RecentSlots - 1;
    return static_cast<int>(value);
}

QStringList recentFiles(const RecentFileStore& store)
{
    QStringList entries;
    int slot = firstFileSlot(store);
    while (entries.size() < RecentSlots) {
        const QString path = store.read(slotKey(slot), QString());
        if (path.isEmpty())
            break;
        entries.append(path);
        slot = nextSlot(slot);
    }
    return entries;
}

void addRecentFile(RecentFileStore& store, const QString& path)
{
    if (path.trimmed().isEmpty())
        return;
    const int slot = previousSlot(firstFileSlot(store));
    store.write(FirstFileKey, QString::number(slot));
    store.write(slotKey(slot), path);
}

void updateRecentFiles(RecentFileStore& store, int index)
{
    if (index <= 0 || index >= RecentSlots)
        return;
    if (index >= recentFiles(store).size())
        return; // the entry is hidden: there is nothing to move
    const int first = firstFileSlot(store);
    if (index == RecentSlots - 1) {
        // Entry 3 sits in the slot just below FirstFile; moving the pointer
        // there makes it the newest and keeps the order of the other three.
        store.write(FirstFileKey, QString::number(previousSlot(first)));
        return;
    }
    int k = (first + index) % RecentSlots;
    const QString chosen = store.read(slotKey(k), QString());
    for (;;) {
        const int j = previousSlot(k);
        const QString newer = store.read(slotKey(j), QString());
        if (newer.isEmpty() || k == first)
            break;
        store.write(slotKey(k), newer);
        k = j;
    }
    store.write(slotKey(first), chosen);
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

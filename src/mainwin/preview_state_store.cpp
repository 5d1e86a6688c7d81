/*
 * Builds two callbacks, one reading and one writing the preview's maximised state, and hands them
 * to the preview class. Both work on one in-memory state, which stands in whenever the settings
 * file cannot be used.
 */
#include "preview_state_store.h"

#include <QSettings>

#include <memory>

#include "recent_files.h"
#include "reports/print_preview.h"
#include "settings_write.h"

namespace norvessa {

namespace {

const QString MaximizedKey = QStringLiteral("Preview/Maximized");

} // namespace

void installPreviewStateStore(const QString& application, SettingsWriteFailed failed)
{
    // The value of this run, for a settings file that cannot be used or a
    // write the store did not take.
    struct RunState {
        bool maximised = false;
        bool unsaved = false;
    };
    // Shared ownership, because the callbacks outlive this function and must see the same state.
    auto inMemory = std::make_shared<RunState>();
    PreviewStateStore store;
    store.wasMaximised = [application, inMemory] {
        if (inMemory->unsaved || !settingsFileProblem(settingsFilePath(application)).isEmpty())
            return inMemory->maximised;
        const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application);
        // A missing key or any text other than "true" reads as not maximised.
        return settings.value(MaximizedKey).toString() == QLatin1String("true");
    };
    store.keepMaximised = [application, inMemory, failed = std::move(failed)](bool maximised) {
        // Stored before the file check, so the reader has the new value even when the write is
        // skipped.
        inMemory->maximised = maximised;
        if (!settingsFileProblem(settingsFilePath(application)).isEmpty())
            return;
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application);
        settings.setValue(MaximizedKey,
                          maximised ? QStringLiteral("true") : QStringLiteral("false"));
        inMemory->unsaved = !syncSettings(settings, failed);
    };
    yl::setStateStore(std::move(store));
}

} // namespace norvessa

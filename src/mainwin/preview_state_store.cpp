#include "preview_state_store.h"

#include <QSettings>

#include <memory>

#include "recent_files.h"
#include "reports/print_preview.h"

namespace norvessa {

namespace {

const QString MaximizedKey = QStringLiteral("Preview/Maximized");

} // namespace

void installPreviewStateStore(const QString& application)
{
    // The value of this run, for a settings file that cannot be used.
    auto inMemory = std::make_shared<bool>(false);
    PreviewStateStore store;
    store.wasMaximised = [application, inMemory] {
        if (!settingsFileProblem(settingsFilePath(application)).isEmpty())
            return *inMemory;
        const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application);
        return settings.value(MaximizedKey).toString() == QLatin1String("true");
    };
    store.keepMaximised = [application, inMemory](bool maximised) {
        *inMemory = maximised;
        if (!settingsFileProblem(settingsFilePath(application)).isEmpty())
            return;
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application);
        settings.setValue(MaximizedKey,
                          maximised ? QStringLiteral("true") : QStringLiteral("false"));
        settings.sync();
    };
    yl::setStateStore(std::move(store));
}

} // namespace norvessa

/*
 * Assembles the main window and sets its starting state. The constructor builds the controls and
 * menus first, because the stores opened next fill them with the history and the chosen options.
 * Today's date goes in before the snapshot that later changes are measured against.
 */
#include "main_window.h"

#include <QDate>
#include <QLineEdit>

#include "engine/date_text.h"
#include "file_drop.h"
#include "file_title.h"
#include "options_menu.h"
#include "preview_state_store.h"
#include "recent_files.h"
#include "settings_failure_message.h"
#include "survey_text_edit.h"
#include "unsaved_changes.h"
#include "well_file.h"
#include "widgets/program_dialogs.h"

namespace norvessa {

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // The program sets the window icon once the first frame is drawn.

    buildControls();
    buildMenus();
    buildShortcuts();

    settingsApp = QStringLiteral("Demo3");
    settingsSection = QStringLiteral("RFile3");
    const SettingsWriteFailed settingsFailed = [this](const SettingsWriteFailure& failure) {
        showSettingsWriteFailure(this, failure);
    };
    // LoadRecentFiles dereferences this store and writes to the actions buildMenus created, so
    // both must exist before it runs.
    m_recentStore = openRecentFileStore(settingsApp, settingsSection, settingsFailed);
    LoadRecentFiles();
    m_optionsStore = std::make_shared<ProgramOptionsStore>(settingsApp, settingsFailed);
    applyOptions(m_optionsStore->read(), false);
    installPreviewStateStore(settingsApp, settingsFailed);
    new WellFileDropFilter(this, [this](const QString& path) {
        // openWellFileAt replaces the boxes without asking, so the question about unsaved changes
        // has to come first.
        if (mayDiscardBoxes())
            openWellFileAt(path);
    });

    placeOnScreen();

    // The interface is Chinese: today as yyyy/M/d whatever the system locale.
    const QDate today = QDate::currentDate();
    Text3->setText(QString::fromStdString(formatDate(today.year(), today.month(), today.day())));
    Text1->setToolTip(QStringLiteral("在文本框中输入井深,井斜,方位") + QLatin1Char('\r') +
                      QStringLiteral("格式(300.23,21.23,345),中间加逗号"));
    ShowCaretPos();
    // What the window starts with (today's date included) is nothing to save.
    m_savedBoxes = std::make_unique<WellBoxesSnapshot>(Text2, Text3, Text4, Text1, &m_facts);
    // Until this point m_title is null, which setWellFacts checks before refreshing the title.
    m_title =
        new FileTitle(this, {Text2, Text3, Text4}, Text1, [this] { return hasUnsavedChanges(); });
}

// Defined here, where unsaved_changes.h is included, because unique_ptr needs the complete
// WellBoxesSnapshot to delete it; the header only forward-declares it.
Form1::~Form1() = default;

void Form1::showMessage(const QString& text)
{
    showProgramMessage(this, text);
}

QString Form1::wellFolder() const
{
    return lastUsedFolder(recentFiles(*m_recentStore), wellFileStartFolder());
}

} // namespace norvessa

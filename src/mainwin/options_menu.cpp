/*
 * Keeps the survey method and dogleg base in the settings store and mirrors them as checkable menu
 * items. The two classes do not call each other: a pick hands the `chosen` callback the items'
 * state and the key it changed, which are the arguments ProgramOptionsStore::change takes, and
 * OptionsMenu::show puts a ProgramOptions back on the items. The store remembers its last result
 * and the choices a sync did not take; the menu remembers the base apart from the checks, because
 * feet hides it.
 */
#include "options_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include <string>

#include "recent_files.h"

namespace norvessa {

ProgramOptionsStore::ProgramOptionsStore(QString application, SettingsWriteFailed failed)
    : m_application(std::move(application)), m_fileName(settingsFilePath(m_application)),
      m_failed(std::move(failed))
{}

ProgramOptions ProgramOptionsStore::read() const
{
    // With an unusable file the answer is what read() or change() last gave, or the defaults when
    // neither has run yet.
    if (!settingsFileProblem(m_fileName).isEmpty())
        return m_last;
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_application);
    // A value that is no text, or none of the keys, gives the default.
    const auto text = [&settings](const QString& key) {
        const QVariant value = settings.value(OptionsSection + QLatin1Char('/') + key);
        return value.canConvert<QString>() ? value.toString().toStdString() : std::string();
    };
    ProgramOptions options;
    options.method = methodFromKey(text(MethodKey)).value_or(DefaultSurveyMethod);
    options.doglegBase = doglegBaseFromKey(text(DoglegBaseKey)).value_or(DefaultDoglegBase);
    // A choice the store did not take outranks the stored one, key by key: with only a 30 m base
    // unsaved, the method still comes from the file.
    options.method = m_unsavedMethod.value_or(options.method);
    options.doglegBase = m_unsavedBase.value_or(options.doglegBase);
    m_last = options;
    return options;
}

ProgramOptions ProgramOptionsStore::change(OptionKey key, const ProgramOptions& chosen)
{
    // Starts from the store, not from `chosen`, whose other key may be stale: if this menu shows
    // roc and 25 while another copy has stored mcm, picking 30 gives mcm and 30.
    ProgramOptions options = read();
    if (key == OptionKey::Method)
        options.method = chosen.method;
    else
        options.doglegBase = chosen.doglegBase;
    // Set before the file check, so that the next read() returns this choice even when nothing can
    // be written.
    m_last = options;
    if (!settingsFileProblem(m_fileName).isEmpty())
        return options;
    // Only the key set here (and one whose earlier write was not taken) is
    // written: QSettings merges it into the file as it stands now, with the
    // other copies' keys.
    if (key == OptionKey::Method)
        m_unsavedMethod = options.method;
    else
        m_unsavedBase = options.doglegBase;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_application);
    settings.beginGroup(OptionsSection);
    if (m_unsavedMethod)
        settings.setValue(MethodKey, QString::fromStdString(methodKey(*m_unsavedMethod)));
    if (m_unsavedBase)
        settings.setValue(DoglegBaseKey, QString::number(doglegBaseMetres(*m_unsavedBase)));
    settings.endGroup();
    // One sync covers both keys, so both are cleared together. After a failure they stay set, and
    // the next change() writes them again beside its own key.
    if (syncSettings(settings, m_failed)) {
        m_unsavedMethod.reset();
        m_unsavedBase.reset();
    }
    return options;
}

// `bar` owns this object as its QObject parent, and this object owns the two action groups, which
// make the items of each submenu exclude one another.
OptionsMenu::OptionsMenu(QMenuBar* bar, Chosen chosen, std::function<void()> opening,
                         std::function<void()> facts, std::function<void()> query)
    : QObject(bar), m_chosen(std::move(chosen))
{
    menu = bar->addMenu(QStringLiteral("选项"));
    menu->setObjectName(QStringLiteral("options"));

    methodMenu = menu->addMenu(QStringLiteral("计算方法"));
    methodMenu->setObjectName(QStringLiteral("methodMenu"));
    auto* methods = new QActionGroup(this);
    for (std::size_t n = 0; n < methodItems.size(); ++n) {
        // Item n stands for AllSurveyMethods[n]; show() and checked() rely on the same index.
        const SurveyMethod method = AllSurveyMethods[n];
        QAction* item = methodMenu->addAction(QString::fromStdString(methodName(method)));
        item->setObjectName(QStringLiteral("method_") + QString::fromStdString(methodKey(method)));
        item->setCheckable(true);
        methods->addAction(item);
        methodItems[n] = item;
    }

    baseMenu = menu->addMenu(QStringLiteral("狗腿基长"));
    baseMenu->setObjectName(QStringLiteral("baseMenu"));
    auto* bases = new QActionGroup(this);
    for (std::size_t n = 0; n < baseItems.size(); ++n) {
        // Index 0 is 25 m and index 1 is 30 m, the order showBase() and checked() count on.
        const DoglegBase base = n == 0 ? DoglegBase::Per25m : DoglegBase::Per30m;
        const QString metres = QString::number(doglegBaseMetres(base));
        QAction* item = baseMenu->addAction(metres + QStringLiteral("米"));
        item->setObjectName(QStringLiteral("base") + metres);
        item->setCheckable(true);
        bases->addAction(item);
        baseItems[n] = item;
    }
    // Not in the group: it is no choice, only what a well in feet shows.
    feetBaseItem = baseMenu->addAction(QStringLiteral("100英尺"));
    feetBaseItem->setObjectName(QStringLiteral("base100ft"));
    feetBaseItem->setCheckable(true);
    feetBaseItem->setChecked(true);
    feetBaseItem->setEnabled(false);
    feetBaseItem->setVisible(false);

    menu->addSeparator();
    factsItem = menu->addAction(QStringLiteral("井信息…"));
    factsItem->setObjectName(QStringLiteral("wellFacts"));
    queryItem = menu->addAction(QStringLiteral("查询…"));
    queryItem->setObjectName(QStringLiteral("query"));

    // Needs every item in place, since showBase() also reaches feetBaseItem.
    show(ProgramOptions{});
    // triggered, not toggled: only the user's choice is passed on.
    for (QAction* item : methodItems)
        connect(item, &QAction::triggered, this,
                [this] { m_chosen(checked(), OptionKey::Method); });
    for (QAction* item : baseItems)
        connect(item, &QAction::triggered, this,
                [this] { m_chosen(checked(), OptionKey::DoglegBase); });
    connect(menu, &QMenu::aboutToShow, this, std::move(opening));
    connect(factsItem, &QAction::triggered, this, std::move(facts));
    connect(queryItem, &QAction::triggered, this, std::move(query));
}

void OptionsMenu::show(const ProgramOptions& options)
{
    for (std::size_t n = 0; n < methodItems.size(); ++n)
        methodItems[n]->setChecked(AllSurveyMethods[n] == options.method);
    m_shownBase = options.doglegBase;
    showBase();
}

void OptionsMenu::showUnit(DepthUnit unit)
{
    m_unit = unit;
    showBase();
}

// In feet both metre items lose their check, so m_shownBase alone holds the choice: with 30 m
// chosen, going to feet and back to metres checks 30 m again.
void OptionsMenu::showBase()
{
    const bool feet = m_unit == DepthUnit::Feet;
    baseItems[0]->setChecked(!feet && m_shownBase == DoglegBase::Per25m);
    baseItems[1]->setChecked(!feet && m_shownBase == DoglegBase::Per30m);
    for (QAction* item : baseItems)
        item->setEnabled(!feet);
    feetBaseItem->setVisible(feet);
}

ProgramOptions OptionsMenu::checked() const
{
    ProgramOptions options;
    for (std::size_t n = 0; n < methodItems.size(); ++n) {
        if (methodItems[n]->isChecked())
            options.method = AllSurveyMethods[n];
    }
    // No metre item is checked in feet, so reading them here would turn a 30 m choice into 25 m as
    // soon as the user picked a method.
    if (m_unit == DepthUnit::Feet)
        options.doglegBase = m_shownBase;
    else
        options.doglegBase = baseItems[1]->isChecked() ? DoglegBase::Per30m : DoglegBase::Per25m;
    return options;
}

} // namespace norvessa

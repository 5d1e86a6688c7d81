#include "options_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "recent_files.h"

namespace norvessa {

ProgramOptions readProgramOptions(const RecentFileStore& store)
{
    ProgramOptions options;
    const std::optional<SurveyMethod> method =
        methodFromKey(store.read(MethodKey, QString()).toStdString());
    const std::optional<DoglegBase> base =
        doglegBaseFromKey(store.read(DoglegBaseKey, QString()).toStdString());
    options.method = method.value_or(DefaultSurveyMethod);
    options.doglegBase = base.value_or(DefaultDoglegBase);
    return options;
}

void writeProgramOptions(RecentFileStore& store, const ProgramOptions& options)
{
    store.write(MethodKey, QString::fromStdString(methodKey(options.method)));
    store.write(DoglegBaseKey, QString::number(doglegBaseMetres(options.doglegBase)));
}

OptionsMenu::OptionsMenu(QMenuBar* bar, std::function<void(const ProgramOptions&)> chosen,
                         std::function<void()> query)
    : QObject(bar), m_chosen(std::move(chosen))
{
    menu = bar->addMenu(QStringLiteral("选项"));
    menu->setObjectName(QStringLiteral("options"));

    methodMenu = menu->addMenu(QStringLiteral("计算方法"));
    methodMenu->setObjectName(QStringLiteral("methodMenu"));
    auto* methods = new QActionGroup(this);
    for (std::size_t n = 0; n < methodItems.size(); ++n) {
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
        const DoglegBase base = n == 0 ? DoglegBase::Per25m : DoglegBase::Per30m;
        const QString metres = QString::number(doglegBaseMetres(base));
        QAction* item = baseMenu->addAction(metres + QStringLiteral("米"));
        item->setObjectName(QStringLiteral("base") + metres);
        item->setCheckable(true);
        bases->addAction(item);
        baseItems[n] = item;
    }

    menu->addSeparator();
    queryItem = menu->addAction(QStringLiteral("查询…"));
    queryItem->setObjectName(QStringLiteral("query"));

    show(ProgramOptions{});
    // triggered, not toggled: only the user's choice is passed on.
    for (QAction* item : methodItems)
        connect(item, &QAction::triggered, this, [this] { m_chosen(checked()); });
    for (QAction* item : baseItems)
        connect(item, &QAction::triggered, this, [this] { m_chosen(checked()); });
    connect(queryItem, &QAction::triggered, this, std::move(query));
}

void OptionsMenu::show(const ProgramOptions& options)
{
    for (std::size_t n = 0; n < methodItems.size(); ++n)
        methodItems[n]->setChecked(AllSurveyMethods[n] == options.method);
    baseItems[0]->setChecked(options.doglegBase == DoglegBase::Per25m);
    baseItems[1]->setChecked(options.doglegBase == DoglegBase::Per30m);
}

ProgramOptions OptionsMenu::checked() const
{
    ProgramOptions options;
    for (std::size_t n = 0; n < methodItems.size(); ++n) {
        if (methodItems[n]->isChecked())
            options.method = AllSurveyMethods[n];
    }
    options.doglegBase = baseItems[1]->isChecked() ? DoglegBase::Per30m : DoglegBase::Per25m;
    return options;
}

} // namespace norvessa

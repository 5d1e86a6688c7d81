#pragma once

// The "选项" menu of the main window: "计算方法" with the four methods as
// radio items, "狗腿基长" with "25米" and "30米", and "查询…". The choices are
// kept in the settings store, section "Options" of the program's own
// application, keys "Method" (roc, mcm, tangential, average) and
// "DoglegBase" (25, 30); a value that is none of these reads as the default.

#include "engine/survey_method.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace norvessa {

inline const QString OptionsSection = QStringLiteral("Options");
inline const QString MethodKey = QStringLiteral("Method");
inline const QString DoglegBaseKey = QStringLiteral("DoglegBase");

struct ProgramOptions {
    SurveyMethod method = DefaultSurveyMethod;
    DoglegBase doglegBase = DefaultDoglegBase;
};

// The choices in the per-user settings store (QSettings in the native format,
// organisation `application`, group OptionsSection). The settings file is
// checked before each access as the history's is (settingsFileProblem):
// while it is no usable settings file the choices live on in memory only.
class ProgramOptionsStore {
public:
    explicit ProgramOptionsStore(QString application);
    ProgramOptions read() const;
    void write(const ProgramOptions& options);

private:
    QString m_application;
    QString m_fileName;
    mutable ProgramOptions m_last;
};

class OptionsMenu final : public QObject {
    Q_OBJECT
public:
    // Adds the menu to the end of `bar`. `chosen` runs after the user picked
    // another method or base (the items already show it); `query` on 查询….
    OptionsMenu(QMenuBar* bar, std::function<void(const ProgramOptions&)> chosen,
                std::function<void()> query);

    // Checks the items of `options` without telling anyone.
    void show(const ProgramOptions& options);
    ProgramOptions checked() const;

    QMenu* menu = nullptr;       // 选项
    QMenu* methodMenu = nullptr; // 计算方法
    QMenu* baseMenu = nullptr;   // 狗腿基长
    std::array<QAction*, 4> methodItems{};
    std::array<QAction*, 2> baseItems{};
    QAction* queryItem = nullptr; // 查询…

private:
    std::function<void(const ProgramOptions&)> m_chosen;
};

} // namespace norvessa

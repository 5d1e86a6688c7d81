#pragma once

// The "选项" menu of the main window: "计算方法" with the four methods as
// radio items, "狗腿基长" with "25米" and "30米", "井信息…" and "查询…". A
// well in feet shows its doglegs per 100 ft: while one is shown, "狗腿基长"
// shows "100英尺" checked and the two lengths in metres disabled (the choice
// among them stays for the wells in metres). The choices are
// kept in the settings store, section "Options" of the program's own
// application, keys "Method" (roc, mcm, tangential, average) and
// "DoglegBase" (25, 30); a value that is none of these reads as the default.
// Several running copies share them: a choice writes only the key it changes
// and takes the other from the store, and the menu shows the stored choices
// each time it opens, so no copy undoes another's choice.

#include "engine/depth_unit.h"
#include "engine/survey_method.h"
#include "settings_write.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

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
    bool operator==(const ProgramOptions& o) const
    {
        return method == o.method && doglegBase == o.doglegBase;
    }
    bool operator!=(const ProgramOptions& o) const { return !(*this == o); }
};

// The one choice a pick in the menu changes.
enum class OptionKey { Method, DoglegBase };

// The choices in the per-user settings store (QSettings in the native format,
// organisation `application`, group OptionsSection). The settings file is
// checked before each access as the history's is (settingsFileProblem):
// while it is no usable settings file the choices live on in memory only.
// A choice the store does not take is told to `failed` and stays in effect:
// reads give it (and the other key as stored) until a later write is taken.
class ProgramOptionsStore {
public:
    explicit ProgramOptionsStore(QString application, SettingsWriteFailed failed = {});
    ProgramOptions read() const;
    // The stored choices with `key` taken from `chosen`; writes that key
    // alone, so another copy's choice of the other key stays.
    ProgramOptions change(OptionKey key, const ProgramOptions& chosen);

private:
    QString m_application;
    QString m_fileName;
    SettingsWriteFailed m_failed;
    mutable ProgramOptions m_last;
    // The choices of writes the store did not take.
    std::optional<SurveyMethod> m_unsavedMethod;
    std::optional<DoglegBase> m_unsavedBase;
};

class OptionsMenu final : public QObject {
    Q_OBJECT
public:
    // Adds the menu to the end of `bar`. `chosen` runs after the user picked
    // another method or base (the items already show it), with the key the
    // pick changed; `opening` just before the menu shows; `facts` on
    // 井信息…; `query` on 查询….
    using Chosen = std::function<void(const ProgramOptions&, OptionKey)>;
    OptionsMenu(QMenuBar* bar, Chosen chosen, std::function<void()> opening,
                std::function<void()> facts, std::function<void()> query);

    // Checks the items of `options` without telling anyone.
    void show(const ProgramOptions& options);
    // The depth unit of the well shown: in feet the base is 100 ft.
    void showUnit(DepthUnit unit);
    // The choices as the items show them; in feet the base last shown.
    ProgramOptions checked() const;

    QMenu* menu = nullptr;       // 选项
    QMenu* methodMenu = nullptr; // 计算方法
    QMenu* baseMenu = nullptr;   // 狗腿基长
    std::array<QAction*, 4> methodItems{};
    std::array<QAction*, 2> baseItems{};
    QAction* feetBaseItem = nullptr; // 100英尺, shown in feet only
    QAction* factsItem = nullptr;    // 井信息…
    QAction* queryItem = nullptr;    // 查询…

private:
    void showBase();

    Chosen m_chosen;
    DoglegBase m_shownBase = DefaultDoglegBase;
    DepthUnit m_unit = DepthUnit::Metres;
};

} // namespace norvessa

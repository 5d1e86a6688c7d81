#pragma once

// The choices that shape the computed numbers: the calculation method of the
// stations and the length the dogleg severity is shown per. The store keeps
// the dogleg per 100 m whatever the base; only what is shown follows it.

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

enum class SurveyMethod {
    RadiusOfCurvature,  // 曲率半径法, the program's own method (pi taken as 3.14159)
    MinimumCurvature,   // 最小曲率法
    BalancedTangential, // 平衡正切法
    AverageAngle,       // 平均角法
};

enum class DoglegBase {
    Per25m,
    Per30m,
    Per100ft, // a well in feet (depth_unit.h): its doglegs are worked out per 100 ft
};

constexpr SurveyMethod DefaultSurveyMethod = SurveyMethod::RadiusOfCurvature;
constexpr DoglegBase DefaultDoglegBase = DoglegBase::Per25m;

// The four methods in menu order.
constexpr SurveyMethod AllSurveyMethods[] = {
    SurveyMethod::RadiusOfCurvature, SurveyMethod::MinimumCurvature,
    SurveyMethod::BalancedTangential, SurveyMethod::AverageAngle};

// "曲率半径法", "最小曲率法", "平衡正切法", "平均角法" (UTF-8).
std::string methodName(SurveyMethod method);

// The short name used on the command line and in the settings store:
// "roc", "mcm", "tangential", "average".
std::string methodKey(SurveyMethod method);
std::optional<SurveyMethod> methodFromKey(std::string_view key);

// 25 or 30; 100 for Per100ft, whose length is feet.
int doglegBaseMetres(DoglegBase base);

// "25m", "30m", "100ft": the base as the texts name it.
std::string doglegBaseText(DoglegBase base);
// "25" gives Per25m, "30" Per30m; anything else nothing.
std::optional<DoglegBase> doglegBaseFromKey(std::string_view key);

// A dogleg held per 100 m as shown per the base: per100m / 4 for 25 m (the
// program's way, to the last bit), per100m * 30 / 100 for 30 m; a well in
// feet holds it per 100 ft and shows it as held.
double doglegPerBase(double per100m, DoglegBase base);

// The texts naming the dogleg per the base, UTF-8:
//   readout label      "最大狗腿/25："  "最大狗腿/30："  "最大狗腿/100ft："
//   table unit         "°/25m"         "°/30m"         "°/100ft"
//   spreadsheet header "狗腿(度/25m)"  "狗腿(度/30m)"  "狗腿(度/100ft)"
//   CSV column         "dogleg_25m"    "dogleg_30m"    "dogleg_100ft"
std::string maxDoglegLabel(DoglegBase base);
std::string doglegUnit(DoglegBase base);
std::string doglegHeading(DoglegBase base);
std::string doglegColumn(DoglegBase base);

} // namespace norvessa

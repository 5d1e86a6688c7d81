// Names and texts of the calculation methods and the dogleg bases.
#include "survey_method.h"

namespace norvessa {

std::string methodName(SurveyMethod method)
{
    // RadiusOfCurvature leaves the switch for the last return, so a value outside the enum gets
    // that name too.
    switch (method) {
    case SurveyMethod::MinimumCurvature:
        return "最小曲率法";
    case SurveyMethod::BalancedTangential:
        return "平衡正切法";
    case SurveyMethod::AverageAngle:
        return "平均角法";
    case SurveyMethod::RadiusOfCurvature:
        break;
    }
    return "曲率半径法";
}

std::string methodKey(SurveyMethod method)
{
    switch (method) {
    case SurveyMethod::MinimumCurvature:
        return "mcm";
    case SurveyMethod::BalancedTangential:
        return "tangential";
    case SurveyMethod::AverageAngle:
        return "average";
    case SurveyMethod::RadiusOfCurvature:
        break;
    }
    return "roc";
}

std::optional<SurveyMethod> methodFromKey(std::string_view key)
{
    // Searching through methodKey() keeps both directions in step, but a method left out of
    // AllSurveyMethods is never found. The match is exact: "MCM" gives nothing.
    for (SurveyMethod method : AllSurveyMethods) {
        if (key == methodKey(method))
            return method;
    }
    return std::nullopt;
}

int doglegBaseMetres(DoglegBase base)
{
    switch (base) {
    case DoglegBase::Per30m:
        return 30;
    case DoglegBase::Per100ft:
        return 100;
    case DoglegBase::Per25m:
        break;
    }
    return 25;
}

std::string doglegBaseText(DoglegBase base)
{
    return std::to_string(doglegBaseMetres(base)) + (base == DoglegBase::Per100ft ? "ft" : "m");
}

std::optional<DoglegBase> doglegBaseFromKey(std::string_view key)
{
    // No key gives Per100ft: "100" and "100ft" both end in nullopt.
    if (key == "25")
        return DoglegBase::Per25m;
    if (key == "30")
        return DoglegBase::Per30m;
    return std::nullopt;
}

double doglegPerBase(double per100m, DoglegBase base)
{
    switch (base) {
    case DoglegBase::Per30m:
        // Multiplies before dividing, as 30 / 100 has no exact double: 6 per 100 m becomes 180 /
        // 100 = 1.8.
        return per100m * 30 / 100;
    case DoglegBase::Per100ft:
        return per100m;
    case DoglegBase::Per25m:
        break;
    }
    return per100m / 4;
}

std::string maxDoglegLabel(DoglegBase base)
{
    // The metre labels carry no unit, so doglegBaseText(), which would give "25m", does not fit
    // here.
    return "最大狗腿/" + std::to_string(doglegBaseMetres(base)) +
           (base == DoglegBase::Per100ft ? "ft：" : "：");
}

std::string doglegUnit(DoglegBase base)
{
    return "°/" + doglegBaseText(base);
}

std::string doglegHeading(DoglegBase base)
{
    return "狗腿(度/" + doglegBaseText(base) + ")";
}

std::string doglegColumn(DoglegBase base)
{
    // The column name changes with the base, so whatever looks the column up by name must use the
    // same base.
    return "dogleg_" + doglegBaseText(base);
}

} // namespace norvessa

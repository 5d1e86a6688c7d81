// The reports' survey facts; the lines are listed in the header.
#include "survey_facts_text.h"

#include "number_format.h"
#include "plan_deviation.h"
#include "targets.h"

namespace norvessa {
namespace {

// "0.00" with U+2212 for a negative value.
std::string signedNumber(double value)
{
    std::string text = formatFixed2(value);
    // The sign is read from the rounded text, not from the value. The ASCII hyphen is cut off and
    // the three-byte minus put in its place, so -3.5 reads "−3.50".
    if (!text.empty() && text[0] == '-')
        text = "\xE2\x88\x92" + text.substr(1);
    return text;
}

std::string northLine(const NorthReference& n)
{
    const bool gridSurvey = n.survey == AzimuthReference::Grid;
    const bool gridOutput = n.output == OutputNorth::Grid;
    // A true-north survey without grid output needs no conversion; the empty string tells
    // surveyFactLines to leave the line out.
    if (n.survey == AzimuthReference::True && !gridOutput)
        return {};
    std::string line = "方位基准: " + azimuthReferenceName(n.survey);
    if (n.survey == AzimuthReference::Magnetic)
        line += ", 磁偏角 " + signedNumber(n.declination) + "°";
    // Convergence matters when exactly one side is grid. Grid to grid, or magnetic without grid
    // output, leaves it out.
    if (gridSurvey != gridOutput)
        line += ", 收敛角 " + signedNumber(n.convergence) + "°";
    // The resulting correction decides the wording, not the references, so differing references
    // with a correction of 0 still read as uncorrected.
    if (azimuthCorrection(n) != 0)
        line += ", 方位已修正到" + outputNorthName(n.output);
    else
        line += ", 方位未修正";
    return line;
}

} // namespace

std::vector<std::string> surveyFactLines(const WellData& data, const WellDesign& design)
{
    std::vector<std::string> lines;
    const WellFacts& facts = data.facts;
    const std::string unit = " " + depthUnitSymbol(facts.unit);
    const auto length = [&unit](double v) { return signedNumber(v) + unit; };
    if (facts.tieOn) {
        const TieOn& t = *facts.tieOn;
        lines.push_back("连接点: 井深 " + length(t.md) + ", 井斜 " + signedNumber(t.incl) +
                        "°, 方位 " + signedNumber(t.azi) + "°, 垂深 " + length(t.tvd) + ", 北 " +
                        length(t.north) + ", 东 " + length(t.east));
    }
    const std::string north = northLine(facts.north);
    if (!north.empty())
        lines.push_back(north);
    if (facts.unit == DepthUnit::Feet)
        lines.push_back("深度单位: " + depthUnitName(facts.unit));
    if (facts.elevation)
        lines.push_back("补心海拔: " + length(*facts.elevation));
    if (design.hasPlan()) {
        const std::vector<PlanDeviation> deviations = stationDeviations(data, design.plan);
        // No line appears when no largest deviation is found. The index k is used for both
        // deviations and data.md, so the two must run in step by station.
        if (const std::optional<std::size_t> k = largestDeviation(deviations)) {
            lines.push_back("最大距设计: " + length(deviations[*k].distance) + " (井深 " +
                            length(data.md[*k]) + ")");
        }
    }
    const std::vector<TargetResult> results = evaluateTargets(data, design.targets);
    for (std::size_t n = 0; n < results.size(); ++n) {
        // Results are matched to targets by position, so evaluateTargets must keep the order of
        // design.targets.
        const Target& target = design.targets[n];
        const TargetResult& r = results[n];
        std::string line = "靶点 " + target.name + ": ";
        // Distance and radius are given only for a reached target; any other shows just its name
        // and status.
        if (r.reached())
            line +=
                "靶心距 " + length(r.centreDistance) + ", 靶半径 " + length(target.radius) + ", ";
        line += targetStatusText(r.status, facts.unit);
        lines.push_back(line);
    }
    return lines;
}

} // namespace norvessa

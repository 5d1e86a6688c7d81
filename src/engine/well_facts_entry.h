#pragma once

// The well's facts as the main window's "井信息" dialog holds them: every
// number the text of its own box, the references and the unit chosen.
// wellFactsEntry gives the boxes of facts already set; readWellFactsEntry
// reads the boxes back into facts, or names the first box that is wrong
// and why.
//
// The rules are the command line's: the declination is a magnetic survey's
// only, the convergence applies only where one end of the correction is grid
// north and the other not (a box that does not apply is not read, and its
// correction is 0); both from -180 to 180 degrees. The tie-on is six numbers
// or none (all six boxes empty). A number is a plain decimal
// (parsePlainDecimal) after its full-width digits, point and minus sign
// became ASCII, as a Chinese input method types them in full-width mode.

#include "well_facts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

// The boxes with a number, in the dialog's order.
enum class FactsBox {
    TieOnMd,     // 井深
    TieOnIncl,   // 井斜
    TieOnAzi,    // 方位
    TieOnTvd,    // 垂深
    TieOnNorth,  // 北坐标
    TieOnEast,   // 东坐标
    Declination, // 磁偏角
    Convergence, // 子午线收敛角
    Elevation,   // 补心海拔
};
constexpr std::size_t FactsBoxCount = 9;

struct WellFactsEntry {
    // The texts of the number boxes, indexed by FactsBox (UTF-8).
    std::array<std::string, FactsBoxCount> numbers;
    AzimuthReference survey = AzimuthReference::True;
    OutputNorth output = OutputNorth::True;
    DepthUnit unit = DepthUnit::Metres;

    std::string& text(FactsBox box) { return numbers[static_cast<std::size_t>(box)]; }
    const std::string& text(FactsBox box) const { return numbers[static_cast<std::size_t>(box)]; }
};

// Whether the declination box applies: a magnetic survey.
bool declinationApplies(AzimuthReference survey);
// Whether the convergence box applies: grid north at one end of the
// correction and not at the other.
bool convergenceApplies(AzimuthReference survey, OutputNorth output);

// The boxes for `facts`: each number in plain decimal text (formatPlain), the
// tie-on's boxes and the elevation's empty when not set, a correction that
// does not apply empty.
WellFactsEntry wellFactsEntry(const WellFacts& facts);

struct WellFactsEntryResult {
    std::optional<WellFacts> facts;   // nothing when a box is wrong
    FactsBox box = FactsBox::TieOnMd; // the wrong box, when facts is nothing
    std::string fault;                // why, UTF-8, when facts is nothing
};

// Reads the boxes. A box whose text is still the one wellFactsEntry(shown)
// gave it keeps shown's value to the last bit, so the boxes confirmed as they
// were give the facts they were filled from. Faults:
//   "连接点须填齐井深、井斜、方位、垂深、北坐标和东坐标" (some tie-on boxes empty)
//   "连接点<name>必须是数字", "磁偏角必须是数字", "子午线收敛角必须是数字",
//   "补心海拔必须是数字"
//   "磁偏角必须在-180到180之间", "子午线收敛角必须在-180到180之间"
//   and tieOnFault's texts for the tie-on's inclination and azimuth.
WellFactsEntryResult readWellFactsEntry(const WellFactsEntry& entry, const WellFacts& shown);

// A typed number's text with the full-width digits, "．" and the minus signs
// "－" (U+FF0D) and "−" (U+2212) in ASCII.
std::string typedNumberText(std::string_view text);

} // namespace norvessa

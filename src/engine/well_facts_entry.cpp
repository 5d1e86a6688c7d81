// The "井信息" dialog's boxes as facts and back.
#include "well_facts_entry.h"

#include "number_format.h"
#include "survey_text_normalise.h"

namespace norvessa {

namespace {

// The tie-on's boxes in the order of TieOn's members.
constexpr FactsBox TieOnBoxes[] = {FactsBox::TieOnMd,  FactsBox::TieOnIncl,  FactsBox::TieOnAzi,
                                   FactsBox::TieOnTvd, FactsBox::TieOnNorth, FactsBox::TieOnEast};

// Indexed by the same k as TieOnBoxes and tieOnValue; a change of order in one must be made in all
// three.
const char* const TieOnNames[] = {"井深", "井斜", "方位", "垂深", "北坐标", "东坐标"};

double* tieOnValue(TieOn& t, std::size_t k)
{
    // The pointer leads into the caller's t, for reading or writing, and is valid only as long as
    // t is. k must be below 6; it is not checked.
    double* const values[] = {&t.md, &t.incl, &t.azi, &t.tvd, &t.north, &t.east};
    return values[k];
}

bool isBlank(std::string_view text)
{
    // An empty text is blank too, as the search then finds nothing. Only spaces and tabs count as
    // blanks here.
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The replacements typedNumberText makes beside fullWidthToAscii's.
struct Sign {
    std::string_view from;
    char to;
};
// The UTF-8 bytes of U+FF0D and U+2212, three bytes that shrink to one.
constexpr Sign MinusSigns[] = {{"\xEF\xBC\x8D", '-'}, {"\xE2\x88\x92", '-'}};

} // namespace

bool declinationApplies(AzimuthReference survey)
{
    return survey == AzimuthReference::Magnetic;
}

bool convergenceApplies(AzimuthReference survey, OutputNorth output)
{
    return (survey == AzimuthReference::Grid) != (output == OutputNorth::Grid);
}

std::string typedNumberText(std::string_view text)
{
    std::string ascii = fullWidthToAscii(text);
    std::string out;
    out.reserve(ascii.size());
    // i moves past a whole minus sign or by a single byte, so other multi-byte characters are
    // copied through unchanged and left for the number parser to judge. "−4.5" becomes "-4.5".
    for (std::size_t i = 0; i < ascii.size();) {
        bool replaced = false;
        for (const Sign& s : MinusSigns) {
            if (std::string_view(ascii).substr(i, s.from.size()) == s.from) {
                out += s.to;
                i += s.from.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += ascii[i++];
    }
    return out;
}

WellFactsEntry wellFactsEntry(const WellFacts& facts)
{
    WellFactsEntry entry;
    entry.survey = facts.north.survey;
    entry.output = facts.north.output;
    entry.unit = facts.unit;
    if (facts.tieOn) {
        // A copy, because tieOnValue hands out pointers for writing and facts is const.
        TieOn t = *facts.tieOn;
        for (std::size_t k = 0; k < std::size(TieOnBoxes); ++k)
            entry.text(TieOnBoxes[k]) = formatPlain(*tieOnValue(t, k));
    }
    // A declination stored with a survey that is not magnetic is left out of the box, and reading
    // the boxes back then gives 0 for it.
    if (declinationApplies(entry.survey))
        entry.text(FactsBox::Declination) = formatPlain(facts.north.declination);
    if (convergenceApplies(entry.survey, entry.output))
        entry.text(FactsBox::Convergence) = formatPlain(facts.north.convergence);
    if (facts.elevation)
        entry.text(FactsBox::Elevation) = formatPlain(*facts.elevation);
    return entry;
}

WellFactsEntryResult readWellFactsEntry(const WellFactsEntry& entry, const WellFacts& shown)
{
    // Rebuilt from shown, to tell which boxes the user has changed since they were filled.
    const WellFactsEntry before = wellFactsEntry(shown);
    WellFactsEntryResult result;
    // Each fault leaves through here, so a result with a fault carries no facts.
    const auto fail = [&result](FactsBox box, std::string fault) {
        result.facts.reset();
        result.box = box;
        result.fault = std::move(fault);
        return result;
    };
    // The box's number: shown's own where the text is still shown's.
    const auto number = [&](FactsBox box, double shownValue) -> std::optional<double> {
        // Compares texts, not numbers: a retyped "1.50" over "1.5" is parsed afresh. An empty
        // earlier text is excluded because shownValue is then just a stand-by default, not a value
        // the box ever displayed.
        if (entry.text(box) == before.text(box) && !before.text(box).empty())
            return shownValue;
        return parsePlainDecimal(typedNumberText(entry.text(box)));
    };

    WellFacts facts;
    facts.north.survey = entry.survey;
    facts.north.output = entry.output;
    facts.unit = entry.unit;

    // Counting first separates no tie-on at all (0 filled, allowed) from a partly filled one,
    // which fails below at its first blank box.
    std::size_t filled = 0;
    for (FactsBox box : TieOnBoxes)
        filled += isBlank(entry.text(box)) ? 0 : 1;
    if (filled != 0) {
        TieOn shownTieOn = shown.tieOn.value_or(TieOn{});
        TieOn t;
        for (std::size_t k = 0; k < std::size(TieOnBoxes); ++k) {
            const FactsBox box = TieOnBoxes[k];
            if (isBlank(entry.text(box)))
                return fail(box, "连接点须填齐井深、井斜、方位、垂深、北坐标和东坐标");
            const std::optional<double> value = number(box, *tieOnValue(shownTieOn, k));
            if (!value)
                return fail(box, std::string("连接点") + TieOnNames[k] + "必须是数字");
            *tieOnValue(t, k) = *value;
        }
        // tieOnFault gives only a text, so the box is worked out again from the inclination: 190
        // points to the inclination box, while 45 with an azimuth of 400 points to the azimuth
        // box.
        if (std::optional<std::string> fault = tieOnFault(t))
            return fail(t.incl >= 0 && t.incl <= 180 ? FactsBox::TieOnAzi : FactsBox::TieOnIncl,
                        *fault);
        facts.tieOn = t;
    }

    // One row per correction, so both go through the same checks; into points at the local facts,
    // where the accepted value lands.
    const struct {
        FactsBox box;
        bool applies;
        double shownValue;
        double* into;
        const char* name;
    } corrections[] = {
        {FactsBox::Declination, declinationApplies(entry.survey), shown.north.declination,
         &facts.north.declination, "磁偏角"},
        {FactsBox::Convergence, convergenceApplies(entry.survey, entry.output),
         shown.north.convergence, &facts.north.convergence, "子午线收敛角"},
    };
    for (const auto& c : corrections) {
        // Comes before any parsing, so leftover text in a box that does not apply cannot cause a
        // fault.
        if (!c.applies || isBlank(entry.text(c.box)))
            continue; // no correction: 0
        const std::optional<double> value = number(c.box, c.shownValue);
        if (!value)
            return fail(c.box, std::string(c.name) + "必须是数字");
        // Written as a negated range so that a NaN would be refused as well; -180 and 180
        // themselves pass.
        if (!(*value >= -180 && *value <= 180))
            return fail(c.box, std::string(c.name) + "必须在-180到180之间");
        *c.into = *value;
    }

    // A blank box leaves the elevation unset, which differs from a typed 0.
    if (!isBlank(entry.text(FactsBox::Elevation))) {
        const std::optional<double> value =
            number(FactsBox::Elevation, shown.elevation.value_or(0));
        if (!value)
            return fail(FactsBox::Elevation, "补心海拔必须是数字");
        facts.elevation = *value;
    }

    // A last check on the facts as a whole. It cannot tell which box is at fault, so the first one
    // is named.
    if (std::optional<std::string> fault = wellFactsFault(facts))
        return fail(FactsBox::TieOnMd, *fault);
    result.facts = facts;
    return result;
}

} // namespace norvessa

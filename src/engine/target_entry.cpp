// Reading a row of the targets table.
#include "target_entry.h"

#include "format_characters.h"
#include "number_format.h"
#include "survey_text_normalise.h"
#include "well_file_format.h"

#include <string_view>

namespace norvessa {
namespace {

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // Once a non-blank is found, the backward search below must find one too, at or after `first`,
    // so the length cannot wrap around.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

bool isBlankTargetEntry(const TargetEntry& entry)
{
    for (const std::string* text :
         {&entry.name, &entry.tvd, &entry.north, &entry.east, &entry.radius}) {
        if (!trimmed(*text).empty())
            return false;
    }
    return true;
}

TargetEntryRead readTargetEntry(const TargetEntry& entry)
{
    TargetEntryRead read;
    // Returns a copy of `read` with the column and reason set. Its target is still empty then,
    // because it is filled only after the last check.
    const auto refuse = [&read](TargetColumn column, const char* fault) {
        read.column = column;
        read.fault = fault;
        return read;
    };
    const std::string name(trimmed(entry.name));
    // Format characters are dropped for this test only, so a name made of nothing else is refused,
    // while an accepted name keeps those it holds.
    if (trimmed(withoutFormatCharacters(name)).empty())
        return refuse(TargetColumn::Name, "靶点名称必须填");
    if (name.find('"') != std::string::npos)
        return refuse(TargetColumn::Name, "靶点名称中不能含有双引号(\")");
    if (name.find_first_of("\r\n") != std::string::npos ||
        name.find("\u2028") != std::string::npos || name.find("\u2029") != std::string::npos)
        return refuse(TargetColumn::Name, "靶点名称中不能含有换行");

    // The row order is both the order of checking and the index into `values`: 0 depth, 1 north, 2
    // east, 3 radius. The texts are references into `entry`, not copies.
    const struct {
        const std::string& text;
        TargetColumn column;
        const char* fault;
    } numbers[] = {{entry.tvd, TargetColumn::Tvd, "垂深必须是数字"},
                   {entry.north, TargetColumn::North, "北坐标必须是数字"},
                   {entry.east, TargetColumn::East, "东坐标必须是数字"},
                   {entry.radius, TargetColumn::Radius, "靶半径必须是数字"}};
    double values[4] = {};
    for (std::size_t k = 0; k < 4; ++k) {
        // Full-width "１２．５" reaches the parser as "12.5". The first column that does not parse
        // ends the reading, so one fault is reported even when several are bad.
        const std::optional<double> value = parsePlainDecimal(fullWidthToAscii(numbers[k].text));
        if (!value)
            return refuse(numbers[k].column, numbers[k].fault);
        values[k] = *value;
    }
    // Written as a negation so that a NaN, which compares false with everything, would be refused
    // along with zero and negative radii.
    if (!(values[3] > 0))
        return refuse(TargetColumn::Radius, "靶半径必须大于0");
    read.target = Target{name, values[0], values[1], values[2], values[3]};
    return read;
}

TargetEntry targetEntryOf(const Target& target)
{
    return {target.name, wellFileNumber(target.tvd), wellFileNumber(target.north),
            wellFileNumber(target.east), wellFileNumber(target.radius)};
}

} // namespace norvessa

/*
 * Builds the text of the station list in two stages. A layout is worked out first, giving each
 * field its title, width, end column and the value it shows; the header and every line are then
 * made from that same layout, which is what keeps titles and values in step. Values become text
 * field by field and are padded on the left to the field's width. Nothing is kept between calls,
 * so a caller with many lines should build one layout and pass it in each time.
 */
#include "station_line.h"

#include "engine/number_format.h"
#include "engine/survey_method.h"

#include <algorithm>

namespace norvessa {

std::size_t titleColumns(std::string_view title)
{
    std::size_t columns = 0;
    for (std::size_t k = 0; k < title.size();) {
        const auto lead = static_cast<unsigned char>(title[k]);
        // The lead byte of a UTF-8 sequence gives its length, and three bytes or more count as two
        // columns. "°" has two bytes and counts one; "井深(英尺)" gives 4 × 2 + 2 = 10.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        columns += bytes >= 3 ? 2 : 1;
        k += bytes;
    }
    return columns;
}

StationListLayout stationListLayout(const WellData& data, const WellPlan& plan)
{
    StationListLayout layout;
    layout.columns = stationColumns(data, plan);
    const DepthUnit unit = data.facts.unit;
    const auto add = [&layout](std::string title, ListValue value,
                               AddedColumn column = AddedColumn::CorrectedAzimuth) {
        StationListLayout::Field field;
        // The title is measured here, before it is moved into the field below.
        field.width = value == ListValue::Number
                          ? NumberFieldWidth
                          : std::max(ValueFieldWidth, titleColumns(title) + 1);
        // width() still ends at the previous field, since this one is pushed last: the number
        // field ends at 4, the next at 4 + 13 = 17.
        field.end = layout.width() + field.width;
        field.title = std::move(title);
        field.value = value;
        field.column = column;
        layout.fields.push_back(std::move(field));
    };
    const std::vector<AddedColumn>& added = layout.columns.added;
    // The corrected azimuth is recognised only as the first added column. It is placed beside 方位,
    // and the closing loop then starts at 1 so that it does not appear twice.
    const bool corrected = !added.empty() && added.front() == AddedColumn::CorrectedAzimuth;
    add("序号", ListValue::Number);
    add(listLengthTitle("井深", unit), ListValue::Md);
    add("井斜", ListValue::Incl);
    add("方位", ListValue::Azi);
    if (corrected)
        add(addedColumnTitle(AddedColumn::CorrectedAzimuth, unit, data.doglegBase),
            ListValue::Added, AddedColumn::CorrectedAzimuth);
    add(listLengthTitle("垂深", unit), ListValue::Tvd);
    add(listLengthTitle("南北", unit), ListValue::North);
    add(listLengthTitle("东西", unit), ListValue::East);
    add(listLengthTitle("位移", unit), ListValue::Displacement);
    add("闭合方位", ListValue::ClosureAzi);
    add(listLengthTitle("投影位移", unit), ListValue::ProjDisplacement);
    add("狗腿", ListValue::Dogleg);
    for (std::size_t k = corrected ? 1 : 0; k < added.size(); ++k)
        add(addedColumnTitle(added[k], unit, data.doglegBase), ListValue::Added, added[k]);
    return layout;
}

std::string stationListHeader(const StationListLayout& layout)
{
    // A Chinese character counts two columns: each title ends where its
    // field ends.
    std::string header;
    std::size_t columns = 0;
    for (const StationListLayout::Field& field : layout.fields) {
        const std::size_t width = titleColumns(field.title);
        // `columns` is where the text so far ends. 井深 takes 4 columns after column 4 and must end
        // at 17, so it gets 17 - 8 = 9 blanks. The min keeps the unsigned subtraction from
        // wrapping when a title has no room; it then follows without a blank.
        header.append(field.end - std::min(field.end, width + columns), ' ');
        header += field.title;
        columns = std::max(field.end, columns + width);
    }
    return header;
}

std::string stationListHeader()
{
    return stationListHeader(stationListLayout(WellData{}, WellPlan{}));
}

std::string rightAligned(std::string_view text, std::size_t width)
{
    std::string out;
    // Testing first keeps the unsigned difference from wrapping for a longer text.
    if (text.size() < width)
        out.assign(width - text.size(), ' ');
    out.append(text);
    return out;
}

std::string stationLine(std::string_view number, std::string_view md, std::string_view incl,
                        std::string_view azi, std::string_view tvd)
{
    return rightAligned(number, NumberFieldWidth) + rightAligned(md, ValueFieldWidth) +
           rightAligned(incl, ValueFieldWidth) + rightAligned(azi, ValueFieldWidth) +
           rightAligned(tvd, ValueFieldWidth);
}

std::string stationLine(const WellData& well, int index)
{
    const auto i = static_cast<std::size_t>(index);
    return stationLine(std::to_string(index + 1), formatFixed2(well.md.at(i)),
                       formatFixed2(well.incl.at(i)), formatFixed2(typedAzimuth(well, i)),
                       formatFixed2(well.tvd.at(i)));
}

namespace {

std::string fieldText(const WellData& well, const StationListLayout& layout,
                      const StationListLayout::Field& field, std::size_t i)
{
    switch (field.value) {
    case ListValue::Number:
        return std::to_string(i + 1);
    case ListValue::Md:
        return formatFixed2(well.md.at(i));
    case ListValue::Incl:
        return formatFixed2(well.incl.at(i));
    case ListValue::Azi:
        return formatFixed2(typedAzimuth(well, i));
    case ListValue::Tvd:
        return formatFixed2(well.tvd.at(i));
    case ListValue::North:
        return formatFixed2(well.north.at(i));
    case ListValue::East:
        return formatFixed2(well.east.at(i));
    case ListValue::Displacement:
        return formatFixed2(well.displacement.at(i));
    case ListValue::ClosureAzi:
        return formatFixed2(well.closureAzi.at(i));
    case ListValue::ProjDisplacement:
        return formatFixed2(well.projDisplacement.at(i));
    case ListValue::Dogleg:
        // The stored dogleg is converted to the well's base only here, for display.
        return formatFixed2(doglegPerBase(well.dogleg.at(i), well.doglegBase));
    case ListValue::Added:
        // Leaves the switch for the added column's text, the one case that reads field.column and
        // the layout's columns.
        break;
    }
    return addedColumnText(field.column, well, layout.columns, i);
}

} // namespace

std::string stationListLine(const WellData& well, const StationListLayout& layout, int index)
{
    const auto i = static_cast<std::size_t>(index);
    std::string line;
    line.reserve(layout.width());
    // A text wider than its field is not cut, so it pushes the rest of the line right.
    for (const StationListLayout::Field& field : layout.fields)
        line += rightAligned(fieldText(well, layout, field, i), field.width);
    return line;
}

std::string stationListLine(const WellData& well, int index)
{
    return stationListLine(well, stationListLayout(well, WellPlan{}), index);
}

} // namespace norvessa

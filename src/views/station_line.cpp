#include "station_line.h"

#include "engine/number_format.h"
#include "engine/survey_method.h"

namespace norvessa {

const std::array<const char*, ListFieldCount>& stationListTitles()
{
    static const std::array<const char*, ListFieldCount> titles = {
        "序号", "井深", "井斜",     "方位",     "垂深", "南北",
        "东西", "位移", "闭合方位", "投影位移", "狗腿"};
    return titles;
}

std::size_t listFieldEnd(std::size_t field)
{
    return NumberFieldWidth + ValueFieldWidth * field;
}

std::string stationListHeader()
{
    // A Chinese character counts two columns: each title ends where its
    // field ends.
    std::string header;
    std::size_t columns = 0;
    for (std::size_t k = 0; k < ListFieldCount; ++k) {
        const std::string title = stationListTitles()[k];
        const std::size_t width = title.size() / 3 * 2; // three UTF-8 bytes a character
        header.append(listFieldEnd(k) - width - columns, ' ');
        header += title;
        columns = listFieldEnd(k);
    }
    return header;
}

std::string rightAligned(std::string_view text, std::size_t width)
{
    std::string out;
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
                       formatFixed2(well.incl.at(i)), formatFixed2(well.azi.at(i)),
                       formatFixed2(well.tvd.at(i)));
}

std::string stationListLine(const WellData& well, int index)
{
    const auto i = static_cast<std::size_t>(index);
    std::string line = stationLine(well, index);
    for (double value :
         {well.north.at(i), well.east.at(i), well.displacement.at(i), well.closureAzi.at(i),
          well.projDisplacement.at(i), doglegPerBase(well.dogleg.at(i), well.doglegBase)})
        line += rightAligned(formatFixed2(value), ValueFieldWidth);
    return line;
}

} // namespace norvessa

/*
 * Turns station values into fixed-width text, padding each on the left so that the columns line up
 * by blanks alone.
 */
#include "station_line.h"

#include "engine/number_format.h"

namespace norvessa {

std::string stationListHeader()
{
    // Nine blanks and a title of four columns make 13, one value field.
    const std::string gap(9, ' ');
    return "序号" + gap + "井深" + gap + "井斜" + gap + "方位" + gap + "垂深";
}

std::string rightAligned(std::string_view text, std::size_t width)
{
    std::string out;
    // Sizes are unsigned, so for a longer text the subtraction would wrap to a huge count.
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
    // A negative index turns huge here, so at() throws for it as well.
    const auto i = static_cast<std::size_t>(index);
    return stationLine(std::to_string(index + 1), formatFixed2(well.md.at(i)),
                       formatFixed2(well.incl.at(i)), formatFixed2(well.azi.at(i)),
                       formatFixed2(well.tvd.at(i)));
}

} // namespace norvessa

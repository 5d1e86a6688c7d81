// The station table as an HTML document for the clipboard.
#include "station_table_html.h"

#include "number_format.h"
#include "station_table.h"

namespace norvessa {

namespace {

// Writes the station table as a complete HTML document in one string. stationTableHtml appends the
// fixed markup directly and sends each heading and value through appendCell, which escapes the
// text. Headings and figures come from the same functions as the plain-text table, so both forms
// show the same content.
void appendEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // Working byte by byte is enough for UTF-8: the bytes of a multi-byte character are all
        // 0x80 or above, so none matches a case above and Chinese text passes unchanged.
        default:
            out += c;
        }
    }
}

void appendCell(std::string& out, const char* tag, const std::string& text)
{
    // The tag is written unescaped, so it must be a plain element name such as "th" or "td".
    out += '<';
    out += tag;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += tag;
    out += '>';
}

} // namespace

std::string stationTableHtml(const WellData& data, const std::vector<std::size_t>& stations)
{
    return stationTableHtml(data, stationColumns(data), stations);
}

std::string stationTableHtml(const WellData& data, const StationColumns& columns,
                             const std::vector<std::size_t>& stations)
{
    // The fragment markers tell a Windows clipboard reader where the pasted
    // part starts and ends; other readers ignore them as comments.
    std::string out = "<html><head><meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=utf-8\"></head><body>\r\n"
                      "<!--StartFragment--><table>\r\n<tr>";
    for (const std::string& heading : stationTableHeadingRow(data, columns))
        appendCell(out, "th", heading);
    out += "</tr>\r\n";
    // Each k must index the result arrays; an empty list yields a table with just its heading row.
    for (std::size_t k : stations) {
        out += "<tr>";
        appendCell(out, "td", std::to_string(k + 1));
        for (double value : stationTableValues(data, k))
            appendCell(out, "td", formatFixed2(value));
        for (AddedColumn column : columns.added)
            appendCell(out, "td", addedColumnText(column, data, columns, k));
        out += "</tr>\r\n";
    }
    out += "</table><!--EndFragment-->\r\n</body></html>\r\n";
    return out;
}

} // namespace norvessa

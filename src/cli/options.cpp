#include "options.h"

#include "engine/vertical_section.h"
#include "engine/well_query.h"

namespace norvessa::cli {
namespace {

// "D[,D...]": plain decimal depths separated by commas.
std::optional<std::vector<double>> depthList(const std::string& text)
{
    std::vector<double> depths;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma - start);
        const std::optional<double> depth = parseDepth(item);
        if (!depth)
            return std::nullopt;
        depths.push_back(*depth);
        if (comma == std::string::npos)
            return depths;
        start = comma + 1;
    }
}

} // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    bool haveInput = false;
    bool onlyFiles = false; // after "--"
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](const char* name) -> std::optional<std::string> {
            const std::string prefix = std::string(name) + "=";
            if (a.compare(0, prefix.size(), prefix) == 0) {
                return a.substr(prefix.size());
            }
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        // A file name that begins with "-" is far more likely an option
        // typed after a forgotten value ("--pdf --well w.txt") than a name:
        // taking it would write a file called "--well". Such a file is
        // given as "./-name". (--report and --azimuth check their values.)
        const auto dashed = [&](const char* name, const std::string& v) {
            if (v.empty() || v[0] != '-') {
                return false;
            }
            error = std::string(name) + " needs a file name, not \"" + v +
                    "\" (write a name that begins with \"-\" as ./" + v + ")";
            return true;
        };
        const auto is = [&](const char* name) {
            const std::string n(name);
            return a == n || a.compare(0, n.size() + 1, n + "=") == 0;
        };
        if (!onlyFiles && a == "--") {
            onlyFiles = true;
        } else if (!onlyFiles && (a == "--help" || a == "-h")) {
            o.help = true;
        } else if (!onlyFiles && a == "--precise") {
            o.precise = true;
        } else if (!onlyFiles && a == "--summary") {
            o.summary = true;
        } else if (!onlyFiles && a == "--well") {
            o.well = true;
        } else if (!onlyFiles && is("--report")) {
            const std::optional<std::string> v = value("--report");
            if (!v) {
                return std::nullopt;
            }
            if (*v == "table") {
                o.report = ReportKind::Table;
            } else if (*v == "plot") {
                o.report = ReportKind::Plot;
            } else if (*v == "section") {
                o.report = ReportKind::Section;
            } else {
                error = "--report takes table, plot or section, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (!onlyFiles && is("--azimuth")) {
            const std::optional<std::string> v = value("--azimuth");
            if (!v) {
                return std::nullopt;
            }
            o.azimuth = parseSectionAzimuth(*v);
            if (!o.azimuth) {
                error = "--azimuth takes degrees from 0 to 360, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (!onlyFiles && is("--method")) {
            const std::optional<std::string> v = value("--method");
            if (!v) {
                return std::nullopt;
            }
            const std::optional<SurveyMethod> method = methodFromKey(*v);
            if (!method) {
                error = "--method takes roc, mcm, tangential or average, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.method = *method;
        } else if (!onlyFiles && is("--dogleg-base")) {
            const std::optional<std::string> v = value("--dogleg-base");
            if (!v) {
                return std::nullopt;
            }
            const std::optional<DoglegBase> base = doglegBaseFromKey(*v);
            if (!base) {
                error = "--dogleg-base takes 25 or 30, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.doglegBase = *base;
        } else if (!onlyFiles && (is("--at") || is("--at-tvd"))) {
            const bool byTvd = is("--at-tvd");
            const char* name = byTvd ? "--at-tvd" : "--at";
            const std::optional<std::string> v = value(name);
            if (!v) {
                return std::nullopt;
            }
            const std::optional<std::vector<double>> depths = depthList(*v);
            if (!depths) {
                error = std::string(name) + " takes depths in metres separated by commas, not \"" +
                        *v + "\"";
                return std::nullopt;
            }
            std::vector<double>& into = byTvd ? o.atTvd : o.atMd;
            into.insert(into.end(), depths->begin(), depths->end());
        } else if (!onlyFiles && is("--pdf")) {
            const std::optional<std::string> v = value("--pdf");
            if (!v || dashed("--pdf", *v)) {
                return std::nullopt;
            }
            if (v->empty()) {
                error = "--pdf needs a file name";
                return std::nullopt;
            }
            o.pdfPath = *v;
        } else if (!onlyFiles && a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            if (haveInput) {
                error = "only one input file can be given (" + o.inputPath + ", " + a + ")";
                return std::nullopt;
            }
            o.inputPath = a;
            haveInput = true;
        }
    }
    if (o.help) {
        return o;
    }
    if (o.report != ReportKind::None && o.pdfPath.empty()) {
        error = "--report needs --pdf OUT";
        return std::nullopt;
    }
    if (o.report == ReportKind::None && !o.pdfPath.empty()) {
        error = "--pdf needs --report table|plot|section";
        return std::nullopt;
    }
    if (o.report != ReportKind::None && (o.summary || o.precise)) {
        error = "--summary and --precise do not apply to --report";
        return std::nullopt;
    }
    if (!o.atMd.empty() && !o.atTvd.empty()) {
        error = "--at and --at-tvd cannot be given together";
        return std::nullopt;
    }
    if ((!o.atMd.empty() || !o.atTvd.empty()) && (o.summary || o.report != ReportKind::None)) {
        error = "--at and --at-tvd apply to the CSV table only";
        return std::nullopt;
    }
    if (o.azimuth && (o.summary || o.report == ReportKind::Table || o.report == ReportKind::Plot)) {
        error = "--azimuth applies to the CSV table and to --report section only";
        return std::nullopt;
    }
    return o;
}

std::string helpText()
{
    return R"(Usage: norvessa-compute [OPTIONS] [--precise] [--summary] [--well] [FILE]
       norvessa-compute [OPTIONS] [--precise] [--azimuth DEG] [--well] [FILE]
       norvessa-compute [OPTIONS] --at MD[,MD...] | --at-tvd TVD[,TVD...]
                        [--precise] [--azimuth DEG] [--well] [FILE]
       norvessa-compute [OPTIONS] --report table|plot --pdf OUT [--well] [FILE]
       norvessa-compute [OPTIONS] --report section --pdf OUT [--azimuth DEG]
                        [--well] [FILE]
OPTIONS: [--method roc|mcm|tangential|average] [--dogleg-base 25|30]

Computes a directional well's trajectory, by default by the radius-of-curvature
method.

Input (FILE, or standard input when FILE is absent or "-"; at most 64 MiB):
  survey text    one station per line, "depth,inclination,azimuth" (metres,
                 degrees), as shown in the program's survey box: CR LF, LF
                 and a lone CR each end a line; a line of more than 1000
                 characters, or holding a character outside printable
                 ASCII, is a bad line.
  --well         the input is a well file written by the program (a quoted
                 header "well no","date","operator", then one "md,incl,azi"
                 line per station); its well number is used. A file whose
                 first line is a station (three numbers, such as
                 300,1.5,345.56) has no header: every line is a station.
  Either input is read as the program reads a well file: a byte-order mark
  decides its encoding (UTF-8, UTF-16LE, UTF-16BE, GB18030's 84 31 95 33,
  which the program writes when its GB18030 would also pass as UTF-8);
  without one, UTF-8 when the bytes are UTF-8 with a non-ASCII character,
  else GB18030. UTF-16
  without a mark and NUL bytes are refused. Invisible format characters
  (zero-width spaces, direction marks) are dropped.

Method and dogleg (for every output, the reports included):
  --method roc   radius of curvature (曲率半径法, the default): each segment an
                 arc along which inclination and azimuth change at constant
                 rates; pi is taken as 3.14159, as the program always has.
  --method mcm   minimum curvature (最小曲率法): each segment a circular arc
                 between the two stations' directions, with the ratio factor
                 RF = (2/b) tan(b/2) of the dogleg angle b.
  --method tangential
                 balanced tangential (平衡正切法): half of each segment along
                 either station's direction (minimum curvature with RF = 1).
  --method average
                 average angle (平均角法): each segment straight along the mean
                 inclination and the mean azimuth (across north the short
                 way: 350 and 10 average to 0).
                 The three added methods use pi itself; the segment from the
                 wellhead runs from a vertical station at depth 0 with the
                 first station's azimuth; their dogleg is the dogleg angle b.
  --dogleg-base 25|30
                 dogleg severity shown in degrees per 25 m (the default) or
                 per 30 m: the CSV column dogleg_25m or dogleg_30m, the
                 summary key max_dogleg_25m or max_dogleg_30m, and the
                 reports' dogleg texts.

Output on standard output:
  (default)      CSV, the header row
                 station,md,incl,azi,seg_length,east,north,displacement,
                 closure_azi,proj_displacement,tvd,dogleg_25m
                 then one row per station numbered from 1. Lengths in m,
                 angles in degrees, dogleg per 25 m (per --dogleg-base); the
                 first station's segment length is its own depth. Numbers
                 have two decimals, halves rounded away from zero.
  --azimuth DEG  proj_displacement is the displacement projected on the
                 azimuth DEG (0 to 360, degrees clockwise from north), the
                 vertical section; without it, on azimuth 0 (north).
  --at MD[,MD...]
                 instead of the stations, one row per measured depth given,
                 in the order given, with the same columns and a last column
                 kind: "station" (the depth of a station: that station's row),
                 "interpolated" (between two stations, or above the first
                 on the segment from the wellhead, on the method's own curve
                 of that segment: radius of curvature with inclination and
                 azimuth at constant rates, minimum curvature on its arc, the
                 tangential methods on their straight pieces) or "projected"
                 (ahead of the last station, at most 1000 m: at the last
                 segment's build and turn for radius of curvature, on its arc
                 for minimum curvature, straight ahead for the tangential
                 methods). The station column is empty for points that are
                 no station; seg_length is the length from the station
                 before; dogleg is that of the segment the point lies on (of
                 the last segment ahead of it; 0 straight ahead).
  --at-tvd TVD[,TVD...]
                 likewise at vertical depths: each at the first point, from
                 the wellhead on, at which the well (or its projection)
                 reaches it; a well that passes a depth twice gives the first.
                 A depth above the wellhead, more than 1000 m past the last
                 station, or a vertical depth that is never reached, is
                 refused (exit status 2) and no row is written.
  --summary      eight lines "key: value" instead of the table:
                 max_displacement, max_displacement_md, max_dogleg_25m,
                 max_dogleg_md (the main window's four readouts;
                 max_displacement as plain number text, such as 221.2 or
                 0), then max_north, min_north, max_east, min_east.
  --precise      numbers in their shortest exact form instead of two decimals
                 (the four readouts stay as the main window shows them).
  --report table|plot|section --pdf OUT
                 writes the trajectory data table, the horizontal projection
                 plot or the vertical section as an A4 PDF file OUT instead;
                 an existing OUT is replaced only by a complete new file. The
                 section is projected on --azimuth DEG, by default on the
                 closure azimuth of the last station. OUT must be absent or a
                 regular file you may write, never the input file; a name
                 that begins with "-" is written as ./-name.
  -h, --help     shows this text.

Exit status:
  0  computed (and written)
  1  a bad survey line or a failed calculation: the program's message on
     standard error, "输入错误：第N行有错" and on a second line the reason,
     such as "井深必须大于上一行的井深"
  2  usage error (an --azimuth outside 0 to 360 or not a number included,
     a refused --at or --at-tvd depth),
     unreadable input file, input larger than 64 MiB, an input whose text
     encoding is not recognised, a file that is no well file, a PDF or
     standard output that cannot be written (OUT a device, FIFO or folder,
     a read-only file, or the input), a report writer that had not finished
     after 60 s
  3  empty input (no characters at all), or a well file without stations
)";
}

} // namespace norvessa::cli

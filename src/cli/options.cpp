/*
 * Turns the command line into one Options value or one English usage error, and builds the --help
 * text. A table with a row per option serves both jobs: the row's function checks and stores the
 * value, and the same row supplies the help lines. parseOptions walks the arguments from left to
 * right, filling a single Options through those functions, and then holds the finished set against
 * a second table of combinations that do not go together. Facts given as options are kept apart in
 * o.facts, since a well file may bring its own. main calls effectiveFacts after reading the input
 * to lay the options over the file's facts, so checks that need both wait until then.
 */
#include "options.h"

#include "engine/number_format.h"
#include "engine/vertical_section.h"
#include "engine/well_query.h"

namespace norvessa::cli {
namespace {

// "D[,D...]": plain decimal depths separated by commas.
std::optional<std::vector<double>> depthList(const std::string& text)
{
    // One bad item refuses the whole list, so a caller gets either the full list in the order
    // typed or nothing.
    std::vector<double> depths;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last item comma is npos, so the count is a huge number that substr cuts at the
        // end of the text. With "100,250.5" the first pass takes 3 characters from 0, and the
        // second takes what is left from 4.
        const std::string item = text.substr(start, comma - start);
        const std::optional<double> depth = parseDepth(item);
        if (!depth)
            return std::nullopt;
        depths.push_back(*depth);
        // Tested after the push, so the last item is kept. It must also come before the next step:
        // npos + 1 wraps to 0, and the loop would start over from the beginning.
        if (comma == std::string::npos)
            return depths;
        // After a trailing comma, as in "100,", start equals the length of the text. substr allows
        // that position and gives an empty item, which parseDepth then judges like any other.
        start = comma + 1;
    }
}

// What an option does to the options with its value (empty for a flag):
// nothing when it takes it, else the usage error.
using Apply = std::optional<std::string> (*)(Options& o, const std::string& value);

// Where an option's help stands.
enum class Group { Input, Method, Facts, Design, Output };

// One command-line option: it drives the parsing, its usage errors and its
// lines in --help.
struct OptionRow {
    // Also the stem of the "--name=VALUE" form. The functions in the table repeat the name in
    // their error texts, so a renamed option needs both changed.
    const char* name;  // "--report"
    // Matched exactly and without a value form; a null alias has to be tested before it is
    // compared.
    const char* alias; // "-h", or nullptr
    // The value's placeholder in the help ("table|plot|section"); nullptr for
    // a flag. An option with a value takes it as "--name VALUE" or
    // "--name=VALUE"; a flag only as "--name".
    const char* value;
    // A plain function pointer, so a row's lambda can capture nothing: what it learns goes into
    // the Options it is given.
    Apply apply;
    // helpText asks for each group by name. A new group needs its own optionsHelp call there, or
    // its options are parsed but not listed.
    Group group;
    // No newline at the end: optionsHelp indents after each '\n' it meets and ends the last line
    // itself.
    const char* help; // its help lines, '\n' between them
};

// The common wording of a bad value, for example: --unit takes m or ft, not "km". main puts its
// own prefix before it and "(see --help)" after it, so the text has no full stop.
std::optional<std::string> refused(const std::string& name, const char* takes,
                                   const std::string& value)
{
    return name + " takes " + takes + ", not \"" + value + "\"";
}

// Appends rather than replaces, so "--at 100 --at 200,300" asks for 100, 200 and 300 in that
// order. The list is parsed whole first, so a refused value adds nothing to the depths already
// there.
std::optional<std::string> depthsInto(std::vector<double>& into, const char* name,
                                      const std::string& value)
{
    const std::optional<std::vector<double>> depths = depthList(value);
    if (!depths)
        return refused(name, "depths in metres separated by commas", value);
    into.insert(into.end(), depths->begin(), depths->end());
    return std::nullopt;
}

// An angle of a north correction: a plain decimal from -180 to 180.
std::optional<std::string> correctionInto(std::optional<double>& into, const char* name,
                                          const std::string& value)
{
    const std::optional<double> angle = parsePlainDecimal(value);
    // Asks for "not inside the range" instead of "outside it" so that a NaN, which fails both
    // comparisons, would be refused too. Both ends, -180 and 180, are accepted.
    if (!angle || !(*angle >= -180 && *angle <= 180))
        return refused(name, "degrees from -180 to 180 (east positive)", value);
    into = *angle;
    return std::nullopt;
}

// Rows of a group appear in --help in the order they stand here. When an option is repeated, the
// later value replaces the earlier one, except for --at, --at-tvd and --target, which collect
// their values.
const OptionRow OptionTable[] =
    {
        {"--well", nullptr, nullptr,
         [](Options& o, const std::string&) -> std::optional<std::string> {
             // Chooses how main has the input's bytes read: surveyFromBytes follows the well-file
             // rules when this is set and takes bare survey text otherwise.
             o.well = true;
             return std::nullopt;
         },
         Group::Input,
         "the input is a well file written by the program (a quoted\n"
         "header \"well no\",\"date\",\"operator\", then one \"md,incl,azi\"\n"
         "line per station); its well number is used. A file whose\n"
         "first line is a station (three numbers, such as\n"
         "300,1.5,345.56) has no header: every line is a station.\n"
         "A bad line is named by its line in the file (\"第3行\" for\n"
         "the second station after the header), as 打 开 names one."},
        {"--method", nullptr, "roc|mcm|tangential|average",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // methodFromKey decides which keys are accepted. The placeholder, the refusal text
             // and the help merely list them, so a new key has to be added to those texts as well.
             const std::optional<SurveyMethod> method = methodFromKey(v);
             if (!method)
                 return refused("--method", "roc, mcm, tangential or average", v);
             o.method = *method;
             return std::nullopt;
         },
         Group::Method,
         "roc: radius of curvature (曲率半径法, the default): each\n"
         "  segment an arc along which the inclination changes at a\n"
         "  constant rate along the hole and the azimuth at a constant\n"
         "  rate along its horizontal length (the short way across\n"
         "  north); pi is taken as 3.14159, as the program always has.\n"
         "mcm: minimum curvature (最小曲率法): each segment a circular\n"
         "  arc between the two stations' directions, with the ratio\n"
         "  factor RF = (2/b) tan(b/2) of the dogleg angle b.\n"
         "tangential: balanced tangential (平衡正切法): half of each\n"
         "  segment along either station's direction (minimum\n"
         "  curvature with RF = 1).\n"
         "average: average angle (平均角法): each segment straight\n"
         "  along the mean inclination and the mean azimuth (across\n"
         "  north the short way: 350 and 10 average to 0).\n"
         "The three added methods use pi itself; the segment from the\n"
         "wellhead runs from a vertical station at depth 0 with the\n"
         "first station's azimuth; their dogleg is the dogleg angle b.\n"
         "Beside a vertical station every method takes the azimuth of\n"
         "the inclined one; minimum curvature, balanced tangential and\n"
         "average angle refuse a segment whose two stations point in\n"
         "opposite directions (\"无法计算这一段\")."},
        {"--dogleg-base", nullptr, "25|30",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const std::optional<DoglegBase> base = doglegBaseFromKey(v);
             if (!base)
                 return refused("--dogleg-base", "25 or 30", v);
             o.doglegBase = *base;
             return std::nullopt;
         },
         Group::Method,
         "dogleg severity shown in degrees per 25 m (the default) or\n"
         "per 30 m: the CSV column dogleg_25m or dogleg_30m, the\n"
         "summary key max_dogleg_25m or max_dogleg_30m, and the\n"
         "reports' dogleg texts."},
        {"--azimuth", nullptr, "DEG",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // Parsed straight into the option, so a refused value leaves it empty, which is also
             // how "not given" looks. The refusal has to end the parsing, as it does in
             // parseOptions, or the bad value would pass for an absent option.
             o.azimuth = parseSectionAzimuth(v);
             if (!o.azimuth)
                 return refused("--azimuth", "degrees from 0 to 360", v);
             return std::nullopt;
         },
         Group::Output,
         "proj_displacement is the displacement projected on the\n"
         "azimuth DEG (0 to 360, degrees clockwise from north), the\n"
         "vertical section; without it, on azimuth 0 (north)."},
        {"--at", nullptr, "MD[,MD...]",
         [](Options& o, const std::string& v) { return depthsInto(o.atMd, "--at", v); },
         Group::Output,
         "instead of the stations, one row per measured depth given,\n"
         "in the order given, with the same columns and a last column\n"
         "kind: \"station\" (the depth of a station: that station's row),\n"
         "\"interpolated\" (between two stations, or above the first\n"
         "on the segment from the wellhead, on the method's own curve\n"
         "of that segment: radius of curvature with the inclination\n"
         "linear in depth and the azimuth linear in horizontal length,\n"
         "minimum curvature on its arc, the\n"
         "tangential methods on their straight pieces) or \"projected\"\n"
         "(ahead of the last station, at most 1000 m: at the last\n"
         "segment's build and turn for radius of curvature, on its arc\n"
         "for minimum curvature, straight ahead for the tangential\n"
         "methods). The station column is empty for points that are\n"
         "no station; seg_length is the length from the station\n"
         "before; dogleg is that of the segment the point lies on (of\n"
         "the last segment ahead of it; 0 straight ahead)."},
        {"--at-tvd", nullptr, "TVD[,TVD...]",
         [](Options& o, const std::string& v) { return depthsInto(o.atTvd, "--at-tvd", v); },
         Group::Output,
         "likewise at vertical depths: each at the first point, from\n"
         "the wellhead on, at which the well (or its projection)\n"
         "reaches it; a well that passes a depth twice gives the first.\n"
         "A depth above the wellhead, more than 1000 m past the last\n"
         "station, or a vertical depth that is never reached, is\n"
         "refused (exit status 2) and no row is written."},
        {"--tie-on", nullptr, "MD,INC,AZI,TVD,NORTH,EAST",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const std::optional<TieOn> tieOn = parseTieOn(v);
             // parseTieOn reads the six numbers and tieOnFault then checks the point they make;
             // either failure gives the same message. The order matters, as tieOnFault needs a
             // parsed point to look at.
             if (!tieOn || tieOnFault(*tieOn))
                 return refused("--tie-on",
                                "six numbers MD,INC,AZI,TVD,NORTH,EAST (the inclination 0 to "
                                "180, the azimuth 0 to 360)",
                                v);
             o.facts.tieOn = *tieOn;
             return std::nullopt;
         },
         Group::Facts,
         "the survey goes on from this known point of the well (a\n"
         "sidetrack, a gyro run): measured depth, inclination, azimuth\n"
         "(in the survey's north reference, corrected as the stations'\n"
         "are), vertical depth, north and east of the wellhead. The\n"
         "first segment runs from it by the method; every station must\n"
         "lie below it (else the line is bad: \"井深必须大于连接点井深\");\n"
         "--at refuses depths above it. Displacement, closure azimuth\n"
         "and proj_displacement stay measured from the wellhead."},
        {"--azimuth-ref", nullptr, "magnetic|true|grid",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // The fact options stay optional so that effectiveFacts can tell "not given" from a
             // value equal to the default. With a well file marked magnetic, "--azimuth-ref true"
             // overrides the file, while leaving the option out keeps magnetic.
             o.facts.survey = azimuthReferenceFromKey(v);
             if (!o.facts.survey)
                 return refused("--azimuth-ref", "magnetic, true or grid", v);
             return std::nullopt;
         },
         Group::Facts,
         "the north the survey's azimuths are read from (default true).\n"
         "Every azimuth is corrected to --to-north before anything is\n"
         "computed: magnetic + declination to true north, true -\n"
         "convergence to grid north, brought into 0 to 360."},
        {"--declination", nullptr, "DEG",
         [](Options& o, const std::string& v) {
             // Checks the number alone. Whether a declination has any use depends on the survey's
             // north reference, which may come from the well file, so effectiveFacts decides that
             // later.
             return correctionInto(o.facts.declination, "--declination", v);
         },
         Group::Facts,
         "the magnetic declination, -180 to 180, east positive; only\n"
         "for --azimuth-ref magnetic."},
        {"--convergence", nullptr, "DEG",
         [](Options& o, const std::string& v) {
             return correctionInto(o.facts.convergence, "--convergence", v);
         },
         Group::Facts,
         "the grid convergence (grid north lies DEG east of true\n"
         "north), -180 to 180; only where one end of the correction is\n"
         "grid north and the other not."},
        {"--to-north", nullptr, "true|grid",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             o.facts.output = outputNorthFromKey(v);
             if (!o.facts.output)
                 return refused("--to-north", "true or grid", v);
             return std::nullopt;
         },
         Group::Facts, "the north the well is computed towards (default true)."},
        {"--unit", nullptr, "m|ft",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             o.facts.unit = depthUnitFromKey(v);
             if (!o.facts.unit)
                 return refused("--unit", "m or ft", v);
             return std::nullopt;
         },
         Group::Facts,
         "the depth unit of the survey and of every length written\n"
         "(default m). In feet the CSV's length columns are named with\n"
         "\"_ft\" (md_ft, tvd_ft) and every dogleg is per 100 ft\n"
         "(dogleg_100ft, max_dogleg_100ft); --dogleg-base then does not\n"
         "apply."},
        {"--elevation", nullptr, "M",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // Unlike the angles, the length gets no range check here; a number that
             // parsePlainDecimal reads is taken as it is.
             const std::optional<double> elevation = parsePlainDecimal(v);
             if (!elevation)
                 return refused("--elevation", "a length in the depth unit", v);
             o.facts.elevation = *elevation;
             return std::nullopt;
         },
         Group::Facts,
         "the elevation of the depth reference (KB or RT) above sea\n"
         "level, in the depth unit: the subsea vertical depth is\n"
         "M - tvd (tvd_subsea of --columns all)."},
        {"--plan", nullptr, "FILE",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // As for --pdf: a value that begins with "-" is an option
             // typed after a forgotten name; the survey has standard input.
             if (!v.empty() && v[0] == '-')
                 return "--plan needs a file name, not \"" + v +
                        "\" (write a name that begins with \"-\" as ./" + v + ")";
             // An empty planPath means "no plan" to the conflict checks and to main, so taking an
             // empty name, such as an unset shell variable, would drop the option without a word.
             if (v.empty())
                 return std::string("--plan needs a file name");
             o.planPath = v;
             return std::nullopt;
         },
         Group::Design,
         "the plan (设计轨道): a survey file or a well file, read as\n"
         "--well reads one, whose stations are the designed path,\n"
         "computed by minimum curvature from the tie-on (or the\n"
         "wellhead), its azimuths towards --to-north. The CSV table\n"
         "(and --at, --at-tvd, before kind) gains plan_md (the plan's\n"
         "measured depth at its point nearest to the station in\n"
         "space), to_plan (the distance to that point, 距设计),\n"
         "high_side (上下偏差: + above the plan, - below) and\n"
         "right_side (左右偏差: + right looking down the hole, -\n"
         "left), in feet plan_md_ft and so on; --summary gains\n"
         "max_to_plan and max_to_plan_md. A bad line of FILE is\n"
         "named by its line in FILE (exit status 2)."},
        {"--target", nullptr, "NAME,TVD,N,E,R",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const std::optional<Target> target = parseTarget(v);
             if (!target)
                 return refused("--target",
                                "NAME,TVD,N,E,R (a name, then the vertical depth, north and "
                                "east of the target's centre and its radius above 0)",
                                v);
             // Kept in the order typed. As soon as one target is given here, main uses this list
             // in place of the well file's targets; the two are not merged.
             o.targets.push_back(*target);
             return std::nullopt;
         },
         Group::Design,
         "a target (靶点), repeatable: its name, the vertical depth,\n"
         "north and east of its centre and its radius (靶半径), in\n"
         "the depth unit. Where the well first reaches that depth (or\n"
         "its projection does, up to 1000 past the last station): the\n"
         "horizontal distance to the centre (靶心距), its direction,\n"
         "and 中靶 (within the radius, its edge included) or 未中靶.\n"
         "The target table is the CSV header\n"
         "靶点,垂深,南北,东西,靶半径,靶心距,方位,结果 and a row per\n"
         "target (a target the well never reaches says so in 结果,\n"
         "its 靶心距 and 方位 empty). With --summary it follows the\n"
         "summary lines after an empty line; without it, it is\n"
         "written alone, instead of the station table."},
        {"--columns", nullptr, "default|all",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             if (v != "default" && v != "all")
                 return refused("--columns", "default or all", v);
             // Assigned from the comparison and not just set to true, so a later "--columns
             // default" takes back an earlier "--columns all".
             o.allColumns = v == "all";
             return std::nullopt;
         },
         Group::Output,
         "all: the CSV table (and --at, --at-tvd) gains, after the\n"
         "dogleg, azi_corrected (the azimuth towards --to-north; azi\n"
         "stays as typed), tvd_subsea when an elevation is set, and the\n"
         "build and turn rates build_25m and turn_25m (degrees per the\n"
         "dogleg base, signed: build +, drop -; right +, left -; 0\n"
         "where either end of the segment is vertical)."},
        {"--summary", nullptr, nullptr,
         [](Options& o, const std::string&) -> std::optional<std::string> {
             o.summary = true;
             return std::nullopt;
         },
         Group::Output,
         "eight lines \"key: value\" instead of the table:\n"
         "max_displacement, max_displacement_md, max_dogleg_25m,\n"
         "max_dogleg_md (the main window's four readouts;\n"
         "max_displacement as plain number text, such as 221.2 or\n"
         "0), then max_north, min_north, max_east, min_east."},
        {"--precise", nullptr, nullptr,
         [](Options& o, const std::string&) -> std::optional<std::string> {
             o.precise = true;
             return std::nullopt;
         },
         Group::Output,
         "numbers in their shortest exact form instead of two decimals\n"
         "(the four readouts stay as the main window shows them)."},
        {"--report", nullptr, "table|plot|section",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // No spelling selects ReportKind::None, the value that the conflict checks and main
             // read as "no report asked for".
             if (v == "table")
                 o.report = ReportKind::Table;
             else if (v == "plot")
                 o.report = ReportKind::Plot;
             else if (v == "section")
                 o.report = ReportKind::Section;
             else
                 return refused("--report", "table, plot or section", v);
             return std::nullopt;
         },
         Group::Output,
         "writes the trajectory data table, the horizontal projection\n"
         "plot or the vertical section as an A4 PDF file (--pdf OUT)\n"
         "instead. The section is projected on --azimuth DEG, by\n"
         "default on the closure azimuth of the last station."},
        {"--pdf", nullptr, "OUT",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // A file name that begins with "-" is far more likely an option
             // typed after a forgotten value ("--pdf --well w.txt") than a
             // name: taking it would write a file called "--well". Such a file
             // is given as "./-name".
             if (!v.empty() && v[0] == '-')
                 return "--pdf needs a file name, not \"" + v +
                        "\" (write a name that begins with \"-\" as ./" + v + ")";
             // An empty pdfPath stands for "no --pdf" in the conflict checks; storing an empty
             // name would lead to an error about an absent --pdf although it was typed.
             if (v.empty())
                 return std::string("--pdf needs a file name");
             o.pdfPath = v;
             return std::nullopt;
         },
         Group::Output,
         "the PDF file --report writes; an existing OUT is replaced\n"
         "only by a complete new file. OUT must be absent or a\n"
         "regular file you may write, never the input file; a name\n"
         "that begins with \"-\" is written as ./-name."},
        {"--help", "-h", nullptr,
         [](Options& o, const std::string&) -> std::
                                                optional<std::string> {
                                                    // Does not stop the parsing: "--help --foo" still
                                                    // ends in the error about --foo. What it does skip
                                                    // is the check for conflicting options.
                                                    o.help = true;
                                                    return std::nullopt;
                                                },
         Group::Output, "shows this text."},
};

// The option `arg` names: a flag or alias exactly, an option with a value
// alone or as "--name=VALUE".
const OptionRow* optionNamed(const std::string& arg)
{
    for (const OptionRow& row : OptionTable) {
        // The alias is tested for null first, because comparing a std::string with a null pointer
        // is undefined.
        if (arg == row.name || (row.alias && arg == row.alias))
            return &row;
        // The "=" belongs to the prefix so that one name cannot match the start of another:
        // "--at-tvd=100" does not begin with "--at=".
        const std::string prefix = std::string(row.name) + "=";
        // Rows without a value are left out, so "--well=1" matches nothing and is reported as an
        // unknown option. An argument shorter than the prefix simply compares unequal; position 0
        // is valid even for an empty string.
        if (row.value && arg.compare(0, prefix.size(), prefix) == 0)
            return &row;
    }
    // Null covers both a file name and a mistyped option; parseOptions tells them apart by the
    // leading "-".
    return nullptr;
}

} // namespace

// Whether the target table takes the place of the station table. The conflict checks and main's
// choice of output both ask here, so the two cannot disagree. It looks at --target alone: targets
// that come from a well file do not turn the station table off. It does not look at --at or
// --at-tvd, which the conflict table refuses together with --target. It stands outside the unnamed
// namespaces because main calls it.
bool targetTableAlone(const Options& o)
{
    return !o.targets.empty() && !o.summary && o.report == ReportKind::None;
}

namespace {

// Options that do not go together, in the order they are checked.
struct Conflict {
    // True means the combination is refused. It is called with the finished Options, after the
    // last argument has been stored.
    bool (*applies)(const Options& o);
    // Becomes the whole error text, so it has to name the options concerned itself.
    const char* error;
};

// The first row that applies gives the message, so the order decides what the user reads:
// "--report table --summary" without --pdf is told about --pdf first, and about --summary once
// that is put right.
const Conflict Conflicts[] = {
    {[](const Options& o) { return o.report != ReportKind::None && o.pdfPath.empty(); },
     "--report needs --pdf OUT"},
    {[](const Options& o) { return o.report == ReportKind::None && !o.pdfPath.empty(); },
     "--pdf needs --report table|plot|section"},
    {[](const Options& o) { return o.report != ReportKind::None && (o.summary || o.precise); },
     "--summary and --precise do not apply to --report"},
    {[](const Options& o) { return !o.atMd.empty() && !o.atTvd.empty(); },
     "--at and --at-tvd cannot be given together"},
    {[](const Options& o) {
         // --precise, --azimuth, --columns and --plan are left out on purpose of this test: main
         // passes them on to the point table.
         return (!o.atMd.empty() || !o.atTvd.empty()) &&
                (o.summary || o.report != ReportKind::None);
     },
     "--at and --at-tvd apply to the CSV table only"},
    {[](const Options& o) { return !o.targets.empty() && (!o.atMd.empty() || !o.atTvd.empty()); },
     "--target applies to --summary, the target table and --report, not to --at or --at-tvd"},
    {[](const Options& o) {
         // Sees the stored flag and not the option itself, so "--columns default" passes with a
         // summary or a report while "--columns all" is refused.
         return o.allColumns && (o.summary || o.report != ReportKind::None || targetTableAlone(o));
     },
     "--columns applies to the CSV table only"},
    {[](const Options& o) {
         // Tests whether an azimuth was given, not its value, so "--azimuth 0" counts. The report
         // kinds are named one by one because the section report does use it.
         return o.azimuth && (o.summary || o.report == ReportKind::Table ||
                              o.report == ReportKind::Plot || targetTableAlone(o));
     },
     "--azimuth applies to the CSV table and to --report section only"},
    {[](const Options& o) { return !o.planPath.empty() && targetTableAlone(o); },
     "--plan does not apply to the target table alone (with --summary, the largest distance "
     "from the plan comes before it)"},
};

// The help lines of the options of `group`: the name (and value) in the
// first 15 columns, the help from column 18 (on a line of its own below a
// longer name).
std::string optionsHelp(Group group)
{
    // Counted from 0, so help text begins in the 18th column, and a continuation line is indented
    // by the same 17 spaces.
    constexpr std::size_t HelpColumn = 17;
    std::string out;
    for (const OptionRow& row : OptionTable) {
        if (row.group != group)
            continue;
        std::string left = "  ";
        if (row.alias)
            left += std::string(row.alias) + ", ";
        left += row.name;
        if (row.value)
            left += std::string(" ") + row.value;
        out += left;
        // Keeps at least two spaces between name and help. "  --elevation M" is 15 characters
        // long, so 16 < 17 holds and 2 spaces follow; from 16 characters on, the help starts on
        // the next line. The test also keeps the subtraction below from going under zero, which
        // would wrap to a huge count.
        if (left.size() + 1 < HelpColumn)
            out += std::string(HelpColumn - left.size(), ' ');
        else
            out += "\n" + std::string(HelpColumn, ' ');
        // Copying byte by byte is fine for the Chinese terms in UTF-8: the byte '\n' never occurs
        // inside a multi-byte character.
        for (const char* c = row.help; *c; ++c) {
            out += *c;
            if (*c == '\n')
                out += std::string(HelpColumn, ' ');
        }
        out += '\n';
    }
    return out;
}

} // namespace

// The facts to compute with: the file's, with each option given replacing its own fact and leaving
// the others. A file that says magnetic with declination 5, run with "--declination 6", gives
// magnetic with 6. Returns nothing and sets `error` when a correction given as an option would
// have no effect. It has to run after the input is read, since the checks look at the merged
// facts.
std::optional<WellFacts> effectiveFacts(const FactFlags& flags, const WellFacts& fromFile,
                                        std::string& error)
{
    WellFacts facts = fromFile;
    // The point is replaced as a whole; its six numbers are not mixed with those of the file's
    // tie-on.
    if (flags.tieOn)
        facts.tieOn = flags.tieOn;
    if (flags.survey)
        facts.north.survey = *flags.survey;
    if (flags.declination)
        facts.north.declination = *flags.declination;
    if (flags.convergence)
        facts.north.convergence = *flags.convergence;
    if (flags.output)
        facts.north.output = *flags.output;
    if (flags.unit)
        facts.unit = *flags.unit;
    if (flags.elevation)
        facts.elevation = flags.elevation;
    // A correction given for a survey that does not use it would be dropped
    // without a word: more likely a forgotten --azimuth-ref than a wish.
    const NorthReference& n = facts.north;
    // Asks for the option, not for the merged value. A declination that came with a magnetic well
    // file may therefore stay behind unused when "--azimuth-ref true" overrides the file, without
    // an error.
    if (flags.declination && n.survey != AzimuthReference::Magnetic) {
        error = "--declination applies to a magnetic survey only (--azimuth-ref magnetic)";
        return std::nullopt;
    }
    // The two comparisons are equal when both ends are grid north or neither is, and then the
    // convergence has nothing to do. Grid to true gives true and false, so it is accepted;
    // magnetic to true gives false twice and is refused, as is grid to grid, which gives true
    // twice.
    if (flags.convergence &&
        (n.survey == AzimuthReference::Grid) == (n.output == OutputNorth::Grid)) {
        error = "--convergence applies only between grid north and true or magnetic north "
                "(--azimuth-ref grid, or --to-north grid)";
        return std::nullopt;
    }
    return facts;
}

// Expects the arguments without the program's name. Returns nothing with `error` set at the first
// problem found, from left to right; on success `error` is left as it was. No file is opened here,
// so the paths in the result are just names.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    bool haveInput = false;
    bool onlyFiles = false; // after "--"
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Just the first "--" has this meaning. After it, arguments that begin with "-" are file
        // names, and so is a second "--".
        if (!onlyFiles && a == "--") {
            onlyFiles = true;
            continue;
        }
        // Options are looked up before anything is taken as a file name, so they may also stand
        // after FILE.
        if (const OptionRow* option = onlyFiles ? nullptr : optionNamed(a)) {
            std::string value;
            if (option->value) {
                // optionNamed gives back the row but not which form matched, so the prefix is
                // tested again. "--azimuth=90" gives "90", and "--plan=" gives an empty value,
                // which the row's own function then refuses.
                const std::string prefix = std::string(option->name) + "=";
                if (a.compare(0, prefix.size(), prefix) == 0) {
                    value = a.substr(prefix.size());
                } else if (i + 1 < args.size()) {
                    // The next argument is taken whatever it looks like, which is what lets
                    // "--declination -5" work. Rows that take a file name refuse a leading "-"
                    // themselves. The increment keeps the loop from reading the value again as an
                    // argument.
                    value = args[++i];
                } else {
                    error = std::string(option->name) + " needs a value";
                    return std::nullopt;
                }
            }
            // Holding a string here means failure: the row's function returns nothing when it has
            // stored the value.
            if (std::optional<std::string> refusal = option->apply(o, value)) {
                error = std::move(*refusal);
                return std::nullopt;
            }
            continue;
        }
        // A lone "-" gets past this test thanks to the length check and is kept as the input path;
        // readInput takes it as standard input.
        if (!onlyFiles && a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (a.empty()) {
            // An empty name (an unset shell variable) names no file; standard
            // input is "-" or no FILE at all.
            error = "the input file name is empty (standard input is - or no FILE)";
            return std::nullopt;
        }
        // A "-" counts as an input as well, so "- survey.txt" is refused just like two file names.
        if (haveInput) {
            error = "only one input file can be given (" + o.inputPath + ", " + a + ")";
            return std::nullopt;
        }
        o.inputPath = a;
        haveInput = true;
    }
    // Before the conflict checks, so "--report table --help" shows the help instead of asking for
    // --pdf.
    if (o.help)
        return o;
    // Done after the loop because the options may come in any order: with "--pdf out.pdf --report
    // table" the first option alone would look like a conflict.
    for (const Conflict& conflict : Conflicts) {
        if (conflict.applies(o)) {
            error = conflict.error;
            return std::nullopt;
        }
    }
    return o;
}

std::string helpText()
{
    // Fixed text with the option groups set in between. The synopsis, the limits of 64 MiB and 60
    // s and the exit statuses are typed by hand, so a new option row or a changed constant does
    // not reach them by itself. In these raw strings a line break right after the opening
    // parenthesis is part of the output and gives the empty line between sections, and a closing
    // parenthesis directly followed by a double quote would end the string.
    return R"(Usage: norvessa-compute [OPTIONS] [--precise] [--summary] [--well] [FILE]
       norvessa-compute [OPTIONS] [--precise] [--azimuth DEG] [--well] [FILE]
       norvessa-compute [OPTIONS] --at MD[,MD...] | --at-tvd TVD[,TVD...]
                        [--precise] [--azimuth DEG] [--well] [FILE]
       norvessa-compute [OPTIONS] --report table|plot --pdf OUT [--well] [FILE]
       norvessa-compute [OPTIONS] --report section --pdf OUT [--azimuth DEG]
                        [--well] [FILE]
OPTIONS: [--method roc|mcm|tangential|average] [--dogleg-base 25|30]
         [--tie-on MD,INC,AZI,TVD,NORTH,EAST] [--azimuth-ref magnetic|true|grid]
         [--declination DEG] [--convergence DEG] [--to-north true|grid]
         [--unit m|ft] [--elevation M] [--columns default|all]
         [--plan FILE] [--target NAME,TVD,N,E,R]...

Computes a directional well's trajectory, by default by the radius-of-curvature
method.

Input (FILE, or standard input when FILE is absent or "-"; at most 64 MiB):
  survey text    one station per line, "depth,inclination,azimuth" (metres,
                 degrees), as shown in the program's survey box: CR LF, LF
                 and a lone CR each end a line; a line of more than 1000
                 characters, or holding a character outside printable
                 ASCII, is a bad line.
)" + optionsHelp(Group::Input) +
           R"(  Either input is read as the program reads a well file: a byte-order mark
  decides its encoding (UTF-8, UTF-16LE, UTF-16BE, GB18030's 84 31 95 33,
  which the program writes when its GB18030 would also pass as UTF-8);
  without one, UTF-8 when the bytes are UTF-8 with a non-ASCII character,
  else GB18030. UTF-16 without a mark and NUL bytes are refused. Invisible
  format characters (zero-width spaces, direction marks) are dropped.

Method and dogleg (for every output, the reports included):
)" + optionsHelp(Group::Method) +
           R"(
The well's facts (for every output, the reports included; with --well the
well file's own are used, and each option given takes the place of the
file's fact):
)" + optionsHelp(Group::Facts) +
           R"(
The plan and targets (the reports show them in their survey facts, and the
plot reports draw them too; with --well the well file's own plan and targets
are used, and --plan takes the place of the file's plan, --target of all the
file's targets):
)" + optionsHelp(Group::Design) +
           R"(
Output on standard output:
  (default)      CSV, the header row
                 station,md,incl,azi,seg_length,east,north,displacement,
                 closure_azi,proj_displacement,tvd,dogleg_25m
                 then one row per station numbered from 1. Lengths in m,
                 angles in degrees, dogleg per 25 m (per --dogleg-base); the
                 first station's segment length is its own depth (from a
                 --tie-on, the length from it). Numbers have two decimals,
                 halves rounded away from zero.
)" + optionsHelp(Group::Output) +
           R"(
Exit status:
  0  computed (and written)
  1  a bad survey line or a failed calculation: the program's message on
     standard error, "输入错误：第N行有错" and on a second line the reason,
     such as "井深必须大于上一行的井深" (the survey's own input errors are the
     one message in Chinese, as the program shows them; every other message
     is English)
  2  usage error (an --azimuth outside 0 to 360 or not a number included,
     a refused --at or --at-tvd depth, a fact option's bad value, a
     --declination or --convergence that corrects nothing, a bad --target,
     an empty FILE name), a well file whose facts, plan or targets cannot be
     read, a --plan
     file that cannot be read or holds a bad line (named by its line),
     unreadable input file, input larger than 64 MiB, an input whose text
     encoding is not recognised, a file that is no well file, a PDF or
     standard output that cannot be written (OUT a device, FIFO or folder,
     a read-only file, or the input), a report writer that had not finished
     after 60 s
  3  empty input (no bytes at all), or a well file without stations (an
     input of blanks, or of invisible characters only, is a survey without
     stations: the header row alone, status 0)
)";
}

} // namespace norvessa::cli

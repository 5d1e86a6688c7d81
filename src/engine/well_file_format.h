#pragma once

// The well file's text (UTF-8 here; the file itself is GB18030, converted by
// the caller): a header record of three quoted texts, then one record
// "md,incl,azi" per station, every record ending in CR LF.
//
// A well with facts (well_facts.h) has one more record right after the
// header, the facts record, of eight quoted fields:
//
//   "facts","tie-on=MD,INC,AZI,TVD,NORTH,EAST","azimuth-ref=magnetic",
//   "declination=-4","convergence=0","to-north=true","unit=m","elevation=25"
//
// (one line), the tie-on and the elevation empty after "=" when not set,
// every number plain decimal text as the station records' (no exponent).
// Eight is no multiple of three: a reader that takes every record after the
// header as a station, three fields at a time, as every earlier release of
// the program does, finds the file ending inside a record and refuses it
// whole, so no earlier release computes such a well without its facts. A
// well without facts is written exactly as before.
//
// A well with a design (well_design.h: a plan, targets or both) has, after
// the header and the facts record if any, the plan record of two quoted
// fields: the marker and the plan's stations, one "md,incl,azi" line each,
// CR LF between them (the field empty when there are only targets):
//
//   "plan","1500,12.5,45
//   1600,14,50.25"
//
// then one target record of six quoted fields for each target, in order:
//
//   "target","name=A1","tvd=1650","north=30","east=40","radius=5"
//
// (one line), every number plain decimal text as the station records'. The
// design's fields are two more than a multiple of three whatever the number
// of targets: after the header the file holds two fields more than a
// multiple of three, or, with the eight of the facts record, one more. So
// neither a reader that takes every record after the header as a station
// (the releases before the facts record) nor one that takes the facts record
// and then stations, trying the stations from the header when that fails
// (the release that brought the facts record), finds a whole number of
// triples in either reading: both refuse the file whole, and no earlier
// release computes a well without the design it was saved with. (The
// markers alone would not do it: those readers take a field without digits
// as 0, so a design record read as a triple would be a station at depth 0.)
// A well without a design is written exactly as before.

#include "survey_line_rules.h"
#include "well_data.h"
#include "well_design.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvessa {

// The header record's three texts together may hold this many characters:
// with its six quotes and two commas the line stays within the longest line
// a well file may have (MaxSurveyLineChars), so it reads back.
constexpr std::size_t MaxHeaderTextChars = MaxSurveyLineChars - 8;

// A value as a station record holds it: plain decimal text rounded to two
// decimals (300, 1.5, 345.56) when that reads back as the same number, else
// the shortest plain text that does (0.30000000000000004), never an exponent.
std::string wellFileNumber(double value);

struct WellFileHeader {
    std::string wellNo;       // Text2
    std::string date;         // Text3
    std::string operatorName; // Text4
};

// The whole file text for a header and the stations of a completed computation.
// Each survey value is written as plain decimal text (no exponent, no trailing
// zeros): rounded to two decimals when that reads back as the same number,
// else in the shortest form that does, so reading the file gives the survey
// that was computed; the azimuths as typed (typedAzimuth), and the facts
// record where data.facts holds a fact (anyFactSet).
std::string formatWellFile(const WellFileHeader& header, const WellData& data);

// The same with the well's design: the plan record and the target records
// where the design has a plan station or a target, else exactly the text
// above. The plan's stations are those readSurvey() reads from
// design.planText, each value written as a station record's; the targets'
// names as they stand. A design that wellDesignFileFault() refuses would not
// read back: the caller saves none.
std::string formatWellFile(const WellFileHeader& header, const WellData& data,
                           const WellDesign& design);

// Why the design cannot be kept in a well file, UTF-8, or nothing when it
// can: a plan text readSurvey() does not read, or of more than MaxStations
// stations ("设计轨道第N行有错：" and the line's reason); a target whose name
// is empty or blank, format characters aside, which a file is read without
// ("靶点名称必须填"), holds a double quote
// ("靶点名称中不能含有双引号(\")") or a line end (CR, LF, U+2028, U+2029:
// "靶点名称中不能含有换行"); a value that is no finite number or a radius
// not above 0 ("靶点 A1 的数不对"); a record longer than a line of the file
// may be ("靶点 A1 的名称太长").
std::optional<std::string> wellDesignFileFault(const WellDesign& design);

struct WellFileContent {
    WellFileHeader header;  // the first triple, whatever it holds
    std::string surveyText; // "f1,f2,f3" CR LF for every later triple
    // For each line of surveyText, the line of the file it comes from
    // (1-based): a bad survey line is named by the file's line, as the file
    // shows it. Empty when the two are the same (a bare survey).
    std::vector<std::uint32_t> surveyFileLines;
    WellFacts facts; // the facts record's, none without one
    // The plan record's stations, "md,incl,azi" as the file holds them, CR LF
    // between lines; empty without a plan.
    std::string planText;
    std::vector<Target> targets; // the target records', in order
};

// Reads a well file's text by the field rules:
// - a comma and a line end (CR LF, or a lone CR or LF) separate fields alike;
//   fields are taken three at a time in text order, whatever the line breaks;
// - blanks and tabs before a field are skipped;
// - a field starting with a double quote holds the text up to the next double
//   quote (commas and line ends included); what follows it up to the next
//   comma or line end is dropped;
// - any other field holds the text up to the next comma or line end, without
//   trailing blanks and tabs; an empty line is one empty field;
// - the first triple is the header, whatever it holds; every later triple
//   becomes "f1,f2,f3" CR LF of the survey text, fields copied as they stand,
//   and its lines are numbered by the file line its first field starts on
//   (a quoted field's line ends count on from there).
// Empty (or blank) lines at the very end hold no data and are ignored. Returns
// nothing when the text ends inside a triple, or holds no field at all: the
// caller then changes nothing. A text of the header alone gives an empty
// survey text.
// Where the record after the header begins with the field "facts", its eight
// fields are read as the facts record and the triples begin after it; a text
// that cannot be read so but by the rules above is read by them, as it
// always has been. When it can be read neither way, `badFacts` (when given)
// is set: its facts record is what cannot be read.
// Where the next record (after the header or the facts record) begins with
// the field "plan", it is read as the plan record and the target records
// follow it, then the triples; the plan's stations must read by readSurvey(),
// and every target hold a name and four plain decimal numbers, the radius
// above 0. A text that cannot be read so is read by the rules before, as
// for the facts record; when it can be read neither way `badDesign` (when
// given) is set.
std::optional<WellFileContent> parseWellFile(std::string_view text, bool* badFacts = nullptr,
                                             bool* badDesign = nullptr);

} // namespace norvessa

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

#include "survey_line_rules.h"
#include "well_data.h"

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

struct WellFileContent {
    WellFileHeader header;  // the first triple, whatever it holds
    std::string surveyText; // "f1,f2,f3" CR LF for every later triple
    // For each line of surveyText, the line of the file it comes from
    // (1-based): a bad survey line is named by the file's line, as the file
    // shows it. Empty when the two are the same (a bare survey).
    std::vector<std::uint32_t> surveyFileLines;
    WellFacts facts; // the facts record's, none without one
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
std::optional<WellFileContent> parseWellFile(std::string_view text, bool* badFacts = nullptr);

} // namespace norvessa

#pragma once

// The one in-memory store of the current well: the survey as read from the
// survey text and every value computed from it. The computation (computation.h)
// is its only writer apart from reportMode; windows, reports and the well file
// only read it, and only while the last computation completed.

#include "survey_method.h"
#include "well_facts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace norvessa {

// The most stations a survey may have: stations 0 to 99,999. The results of
// a longer survey are not computed.
constexpr int MaxStations = 100000;

// One per-station result, indexed by station. It holds at least the stations
// of the last computation (sizeResults); slots past them keep the values of
// an earlier, longer survey.
using StationArray = std::vector<double>;

struct WellData {
    std::string wellNo;              // well number (UTF-8), copied at every computation
    std::string surveyDate;          // the header's date box (UTF-8), as the reports print it
    std::string operatorName;        // the header's operator box (UTF-8), as the reports print it
    std::vector<double> md;          // measured depth, m, as read (not rounded)
    std::vector<double> incl;        // inclination, degrees
    std::vector<double> azi;         // azimuth, degrees clockwise from north
    StationArray segLength{};        // md(j) - md(j-1), m; slot 0 only from a tie-on
    std::int32_t stationCount = 0;   // stations of the last survey read without error
    std::int32_t reportMode = 0;     // 0 data table, 1 projection plot, 2 vertical section
    double sectionAzimuth = 0;       // azimuth of the vertical-section report, degrees
    StationArray tvd{};              // true vertical depth, m
    StationArray east{};             // east coordinate from the wellhead, m
    StationArray north{};            // north coordinate from the wellhead, m
    StationArray displacement{};     // horizontal distance from the wellhead, m
    StationArray closureAzi{};       // direction seen from the wellhead, degrees in [0, 360)
    StationArray projDisplacement{}; // displacement projected on the reference azimuth, m
    StationArray dogleg{};           // degrees per 100 m; station 0: from the wellhead or tie-on
    StationArray avgInclRad{};       // mean inclination, radians; slot 0 as segLength
    double maxNorth = 0;             // extents of the path in plan view, wellhead included, m
    double minNorth = 0;
    double minEast = 0;
    double maxEast = 0;
    double maxDisplacement = 0; // rounded to two decimals, m
    double maxDogleg = 0;       // dogleg of the chosen station, unrounded, degrees per 100 m

    // The calculation method js computes by, and the length every shown
    // dogleg is per; both are the caller's choices, set before js.
    SurveyMethod method = DefaultSurveyMethod;
    DoglegBase doglegBase = DefaultDoglegBase;

    // The well's facts the last computation used (facts_computation.h); js
    // uses none. With a north correction, azi holds the corrected azimuths,
    // which everything is computed from, and typedAzi the azimuths as typed
    // (the survey, as the well file keeps it); without one typedAzi is empty
    // and azi is as typed.
    WellFacts facts;
    std::vector<double> typedAzi;
};

// The azimuth of station k as typed: typedAzi where the facts corrected it,
// else azi.
inline double typedAzimuth(const WellData& data, std::size_t k)
{
    return data.typedAzi.empty() ? data.azi[k] : data.typedAzi[k];
}

// Gives every per-station result room for stations 0 to stationCount - 1 (at
// most MaxStations). The results only grow: slots past a shorter survey keep
// what an earlier one left there, as no reader looks past stationCount.
void sizeResults(WellData& data);

// The stations that carry a survey line and every result: stationCount, never
// past MaxStations, the survey or any result. Readers stop here.
std::size_t stationsWithAllResults(const WellData& data);

} // namespace norvessa

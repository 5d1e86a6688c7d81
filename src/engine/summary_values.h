#pragma once

// The summary pass after every station has been computed: the largest
// displacement and dogleg with their stations, the plan-view extents, and the
// four readout texts of the main window.

#include "computation.h"
#include "well_data.h"

namespace norvessa {

// Sets maxDisplacement (rounded to two decimals when it is taken) and
// maxDogleg, and widens the four extents, which the caller has set to 0. All
// comparisons are strict and compare the station's unrounded value with the
// rounded running maximum, so the first of equal stations wins, and a later
// value between the rounded and the unrounded maximum still moves the station.
// maxDogleg is the chosen station's own dogleg, unrounded, so that wherever it
// is shown (maxDogleg / 4, "0.00") it reads as that station's row.
// Returns the readouts: Text5 maxDisplacement as plain text, Text7 its md,
// Text6 maxDogleg per data.doglegBase (/ 4 for 25 m), Text8 its md, the last three "0.00" (md 0
// without stations).
Readouts summarize(WellData& data);

} // namespace norvessa

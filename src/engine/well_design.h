#pragma once

// The designed well a survey is held against: the plan (设计轨道), as typed
// and as computed, and the targets (靶点). It belongs to the well, as its
// facts do. A default-constructed WellDesign has neither, and then every
// value and output is as for a well without one.

#include "targets.h"
#include "well_plan.h"

#include <string>
#include <vector>

namespace norvessa {

struct WellDesign {
    // The plan's lines as typed (the survey's format, CR LF between lines);
    // empty when the well has no plan.
    std::string planText;
    // planText read and computed (readPlan) from the well's tie-on, or the
    // wellhead; empty when there is no plan or it could not be read.
    WellPlan plan;
    std::vector<Target> targets;

    bool hasPlan() const { return !plan.empty(); }
    bool empty() const { return planText.empty() && targets.empty(); }
};

} // namespace norvessa

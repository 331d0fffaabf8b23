#pragma once

// Analyses that a simulation leaves out because the project's conditions
// cannot prepare them, while the heat flows are computed: the surface
// condensation ("dew") and mould ("mold") runs of a section with a condition
// whose humidity or temperature is derived from an external condition (a
// humidity class, houses) while none is coupled with it. The driver words why a run cannot be prepared
// and where the user sets what is missing; the default simulation script
// lists the runs it left out in its outputs, where the window and the
// headless runner read them.

#include "parameter/ParameterMap.h"

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

class ExternalConditionMissing;

// The key of the simulation outputs that lists the analyses left out: a list of
// maps {"analysis": the run's variant, "reason": UTF-8 text}.
extern const char* const leftOutAnalysesKey;

struct LeftOutAnalysis
{
    std::string analysis; // the variant of the run left out, "dew" or "mold"
    std::string reason;   // UTF-8, in the interface language
};

// Why the run of `variant` cannot be prepared, which condition lacks what and
// where it is set (UTF-8, translated).
std::string unpreparedAnalysisText(const std::string& variant, const ExternalConditionMissing& missing);

// The analyses listed under `leftOutAnalysesKey` in a simulator node's outputs,
// in their order; an entry without a reason is skipped, a repeated one kept once.
std::vector<LeftOutAnalysis> leftOutAnalyses(const ParameterMap& outputs);

} // namespace ci::heat_conduction_2d

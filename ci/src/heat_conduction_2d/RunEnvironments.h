#pragma once

// The environments of a run: the boundary solver's groups of boundary
// conditions (an air environment or a group of them, a fixed temperature, a
// radiant enclosure; adiabatic boundaries belong to none). Heat flows pass
// between environments, so a run needs two of them. The scripted simulation
// task asks the driver for the count before its script runs, so that a model
// without them is refused at once, before anything is meshed, in the same
// words the default simulation script uses as its last guard after a run.

#include "parameter/ParameterMap.h"

#include <string>

namespace ci::heat_conduction_2d
{

class i_simulator_t;

constexpr int kRequiredEnvironments = 2;

// The English text of a run with fewer environments, the key of its
// translation; "%d" stands for the number found.
extern const char* const kTooFewEnvironmentsText;

// The translated text (UTF-8) with `found` in place of "%d"; empty when
// `found` is at least kRequiredEnvironments or -1 (not known).
std::string tooFewEnvironmentsText(int found);

// Why the run that a simulator node's task `input` ("global_parameters",
// "default_geometry_id") asks of `driver` cannot start; empty when it can, or
// when the driver cannot tell. It counts the environments of the run the
// default simulation script makes first: the section's boundary conditions in
// their "flows" variant, fill 0 and boundary 0.
std::string runStartRefusal(i_simulator_t& driver, const ParameterMap& input);

} // namespace ci::heat_conduction_2d

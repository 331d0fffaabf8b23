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

// The English texts of a run with fewer environments, the keys of their
// translations; "%d" stands for the number found. A 2D run simulates one
// section, a 3D run the model its sections are stacked into.
extern const char* const kTooFewEnvironmentsText;
extern const char* const kTooFewEnvironmentsText3D;

// The translated text (UTF-8) with `found` in place of "%d", naming the 3D
// model when `model3D`, else the section; empty when `found` is at least
// kRequiredEnvironments or -1 (not known).
std::string tooFewEnvironmentsText(int found, bool model3D = false);

// Why the run that a simulator node's task `input` ("global_parameters",
// "default_geometry_id") asks of `driver` cannot start; empty when it can, or
// when the driver cannot tell. It counts the environments of the run the
// default simulation script makes first: the section's boundary conditions in
// their "flows" variant, fill 0 and boundary 0; it names what the driver
// simulates (i_simulator_t::simulatesModel3D).
std::string runStartRefusal(i_simulator_t& driver, const ParameterMap& input);

} // namespace ci::heat_conduction_2d

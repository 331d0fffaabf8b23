#pragma once

// The numeric content of a parameter map as JSON, for checks made outside the
// program: nested maps become objects (keys in map order), lists become
// arrays, numbers and booleans stay themselves. Values of any other type
// (texts, meshes, results, handles) are left out of objects and written as
// null inside arrays, so that a list keeps its positions. A number that is
// not finite is written as null, JSON having no spelling for it, and so is the
// program's mark of no value (parameter/NoValue.h: plus or minus the largest
// double, float or int), which an analysis that measured nothing leaves in its
// extremes and which the panels and reports show as "-".

#include "parameter/ParameterMap.h"

#include <iosfwd>

namespace Veltrin::runner
{

void writeNumericJson(const ci::ParameterMap& map, std::ostream& out);

// The runner's results: the numeric content of a simulator node's outputs and,
// when the run left analyses out, "left_out_analyses": an array of objects
// {"analysis": "dew" or "mold", "reason": the text the window shows}.
void writeRunResultsJson(const ci::ParameterMap& outputs, std::ostream& out);

} // namespace Veltrin::runner

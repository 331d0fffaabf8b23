#pragma once

// Reads an ASCII DXF drawing into a lines graph: every segment of its
// drawing entities becomes two nodes and an arch, then nearby nodes are
// welded over the whole graph; the hatches give fill records (seed point in
// metres and layer name). All or nothing: a drawing that cannot be opened or
// read, that holds a number that is not finite, asks for more work than one
// import takes or places a point beyond the graph's range fails before the
// graph is touched, with one error-log line naming the file, the line and the
// reason, and leaves the graph and the fills as they were.
//
// Member definitions are in ImportDXFGraph2DImpl.h; the instance in use lives
// in lib_import.

#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph2D/DXFImportOutputPolicy.h"

#include <string>
#include <vector>

namespace ci::geometry
{

// scaleFactor converts drawing units to metres (finite, above 0); the
// length and angle steps (metres, radians) bound the chords of curves; with
// `centre` the mean of the segments' end points moves to the origin. The
// notifier (may be empty) receives requiredSteps / 10, 3 times and 4 times
// that many steps. A drawing that ends before its end marker is imported as
// far as it goes, with an error-log line, and `endedBeforeMarker` (when given)
// says so after an import; it is left alone when the import fails.
template <class Graph>
bool importDXFGraph2D(const std::wstring& file, Graph& graph,
                      std::vector<typename importDXF_detail::dxfImportOutputPolicy<Graph>::fill_t>& fills,
                      double scaleFactor, double lengthStep, double angleStep, bool centre,
                      double weldTolerance, const AlgorithmValidator::StepNotifier& notifier,
                      int requiredSteps, bool* endedBeforeMarker = nullptr);

} // namespace ci::geometry

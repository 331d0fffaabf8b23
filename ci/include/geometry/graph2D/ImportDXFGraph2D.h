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

// Why a drawing was refused: the reason of the error-log line, without the
// file, and the line it was found at (0 for none).
struct DXFRefusal
{
    std::string reason;
    long line = 0;
    // The file cannot be read as a drawing: it cannot be opened, it is empty,
    // or it holds a structure or a value the reader cannot read (the reason
    // names the value). Otherwise the drawing was read but cannot be placed:
    // beyond the drawing area, too large for one import, bad settings.
    bool unreadable = false;

    explicit operator bool() const { return !reason.empty(); }
    // "line 12: " and the reason, or the reason alone.
    std::string text() const { return line > 0 ? "line " + std::to_string(line) + ": " + reason : reason; }
};

// scaleFactor converts drawing units to metres (finite, above 0); the
// length and angle steps (metres, radians) bound the chords of curves; with
// `centre` the mean of the segments' end points moves to the origin. The
// notifier (may be empty) receives requiredSteps / 10, 3 times and 4 times
// that many steps. A drawing that ends before its end marker is imported as
// far as it goes, with an error-log line, and `endedBeforeMarker` (when given)
// says so after an import; it is left alone when the import fails, and
// `refusal` (when given) then says why.
template <class Graph>
bool importDXFGraph2D(const std::wstring& file, Graph& graph,
                      std::vector<typename importDXF_detail::dxfImportOutputPolicy<Graph>::fill_t>& fills,
                      double scaleFactor, double lengthStep, double angleStep, bool centre,
                      double weldTolerance, const AlgorithmValidator::StepNotifier& notifier,
                      int requiredSteps, bool* endedBeforeMarker = nullptr, DXFRefusal* refusal = nullptr);

// Reads the drawing as the import does, without a graph: why the import with
// these settings would refuse it before it touches a graph (empty when it
// would not), with no error-log line. A command checks a file with it before
// it replaces the open project by a new one.
template <class Graph>
DXFRefusal checkDXFDrawing(const std::wstring& file, double scaleFactor, double lengthStep, double angleStep,
                           bool centre);

} // namespace ci::geometry

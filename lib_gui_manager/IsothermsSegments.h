#pragma once

// The isotherm extraction: from one solved 2D result and a list of levels (°C), for every level a list
// of polylines in model coordinates.
//
// The field is not traced triangle by triangle. A 10 × 10 search over the mesh's box keeps the cells
// whose corner temperatures can reach a level; each kept cell is sampled on a regular grid, finer where
// its temperatures spread most, by marching squares on one worker thread per hardware thread. The
// segments of each level are chained into strips, the strips joined into polylines, and each polyline
// end is walked along the exact second-order field to the mesh boundary when the boundary is close.
//
// The output depends only on the mesh, the result, the step, the levels and the sampler's values,
// never on the number of workers or their timing: segments are merged in worker order (which is
// region order) and the strips are built in a fixed order. The sampler's value at a point must not
// depend on which worker asks or on what it asked before.
//
// Start and duration go to the calculation log. Instantiated over the boundary graph in
// IsothermsSegments.cpp.

#include "IsothermsSolver.h"
#include "math/vec2.h"

#include <list>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationResult;

using IsothermPolyline = std::list<ci::math::vec2<double>>;
// [level][polyline]
using IsothermPolylines = std::vector<std::vector<IsothermPolyline>>;
using IsothermRegion = std::pair<ci::math::vec2<double>, ci::math::vec2<double>>;

struct IsothermsOptions
{
    // Worker threads; 0 or less: one per hardware thread.
    int workers = 0;
    // Test hook: the start of the worker with this index fails as if the system had no thread left
    // (-1: none).
    int failingWorker = -1;
};

// Resizes `out` to one entry per level and fills it. Returns without touching `out` when the mesh has
// no nodes, there are no levels, no cell of the region search meets the levels, every kept cell has a
// uniform temperature, or the step is not a positive number. Builds the mesh's triangle index first
// when it is missing; the workers only read it. A worker that cannot be started throws
// boost::thread_resource_error, and what a worker throws is rethrown; in both cases every worker
// already started has been joined and freed first.
template <class G>
void generateIsothermsSegments(SimulationData<G>& data, const SimulationResult<double>& result, double step,
                               typename IsothermsSolver<G>::sample_function_t sampler,
                               const std::vector<double>& levels, IsothermPolylines& out,
                               const IsothermsOptions& options = IsothermsOptions());

// Splits the box minCorner .. maxCorner into columns × rows cells (column by column) and appends the
// cells in which the corner temperatures of the triangles reaching into them can meet the level range,
// with their temperature spread; raises `largestRange` to the largest spread. Needs the mesh's triangle
// index (nothing is kept without it).
template <class G>
void findRegions(const SimulationData<G>& data, const SimulationResult<double>& result,
                 const std::vector<double>& levels, const ci::math::vec2<double>& maxCorner,
                 const ci::math::vec2<double>& minCorner, int columns, int rows,
                 std::vector<IsothermRegion>& regions, std::vector<double>& ranges, double& largestRange);

// Extends the first (front) or last end of the polyline along the exact field of level `temperature`
// when the walk through the triangles reaches the mesh boundary within about 3 × gridStep; otherwise the
// polyline stays as it is. Only second-order results have edge crossings to walk.
template <class G>
void addExtremity(IsothermPolyline& polyline, bool front, SimulationData<G>& data,
                  const SimulationResult<double>& result, double temperature, double gridStep);

// The grid-step multipliers of the kept regions: largestRange / range clamped to [0.1, 10] (1 for a
// region of uniform temperature), then scaled together so that the grids hold as many cells as a
// uniform grid of the base step over the same regions.
std::vector<double> isothermStepFactors(const std::vector<IsothermRegion>& regions,
                                        const std::vector<double>& ranges, double largestRange);

// Chains one level's segments into strips (ends merged within 0.2 × gridStep) and joins the strips, in
// strip order, onto the polylines whose ends lie within 2 × gridStep, else into new ones. Polylines are
// never joined to one another.
void joinIsothermSegments(
    const std::vector<std::pair<ci::math::vec2<double>, ci::math::vec2<double>>>& segments, double gridStep,
    std::vector<IsothermPolyline>& polylines);

} // namespace ci::heat_conduction_2d

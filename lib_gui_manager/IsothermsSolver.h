#pragma once

// One worker of the isotherm extraction: it runs marching squares over its share of the regions, each
// on a grid of the base step times the region's factor, and keeps the segments per level. The
// coordinator (IsothermsSegments.h) owns the workers, starts one thread on each solve() and merges
// their segments in worker order once joined. A worker reads the mesh and the levels, which do not
// change while it runs, and writes only its own members.
//
// Instantiated over the boundary graph in IsothermsSolver.cpp.

#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/function.hpp>

#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class G> class SimulationData;

template <class G> class IsothermsSolver
{
public:
    using vec2_t = ci::math::vec2<double>;
    using data_t = SimulationData<G>;
    // Temperature at a point, asked by the worker with this index; the largest double outside the mesh.
    using sample_function_t = boost::function<double(const ci::math::vec3<double>&, int)>;
    using region_t = std::pair<vec2_t, vec2_t>;
    using segment_t = std::pair<vec2_t, vec2_t>;
    using segments_t = std::vector<std::vector<segment_t>>;

    IsothermsSolver(const data_t* data, const std::vector<double>* levels, double gridStep,
                    sample_function_t sampler, std::vector<region_t> regions, std::vector<double> stepFactors,
                    int workerIndex);

    // The thread body; the coordinator's thread keeps what it throws (an empty sampler, memory) and
    // rethrows it once every worker has been joined.
    void solve();
    double sampleFunction(const vec2_t& p, int workerIndex) const;

    const segments_t& getSegments() const { return segments; }
    segments_t& getSegments() { return segments; }

private:
    const data_t* simulationData;
    const std::vector<double>* levels;
    double gridStep;
    sample_function_t sampler;
    std::vector<region_t> regions;
    std::vector<double> stepFactors;
    int workerIndex;
    segments_t segments;
};

namespace isotherms_detail
{
// Samples along an extent of `extent` at spacing `step`: ⌊extent / step⌋ + 1, truncated; 1 (no cell)
// when the quotient is not a number or negative, and held within int beyond.
int gridSampleCount(double extent, double step);
} // namespace isotherms_detail

} // namespace ci::heat_conduction_2d

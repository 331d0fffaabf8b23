#include "IsothermsSolver.h"

#include "Graph2DBoundaryInst.h"
#include "iso/marching_squares.h"

#include <boost/bind/bind.hpp>

#include <cmath>
#include <limits>

namespace ci::heat_conduction_2d
{

namespace isotherms_detail
{
int gridSampleCount(double extent, double step)
{
    const double quotient = extent / step;
    if (!(quotient >= 0.0))
        return 1;
    if (quotient >= static_cast<double>(std::numeric_limits<int>::max() - 1))
        return std::numeric_limits<int>::max();
    return static_cast<int>(quotient) + 1;
}
} // namespace isotherms_detail

template <class G>
IsothermsSolver<G>::IsothermsSolver(const data_t* data, const std::vector<double>* levels_, double gridStep_,
                                    sample_function_t sampler_, std::vector<region_t> regions_,
                                    std::vector<double> stepFactors_, int workerIndex_)
    : simulationData(data), levels(levels_), gridStep(gridStep_), sampler(std::move(sampler_)),
      regions(std::move(regions_)), stepFactors(std::move(stepFactors_)), workerIndex(workerIndex_)
{
}

template <class G> double IsothermsSolver<G>::sampleFunction(const vec2_t& p, int index) const
{
    return sampler(ci::math::vec3<double>(p.x, p.y, 0.0), index);
}

template <class G> void IsothermsSolver<G>::solve()
{
    using function_t = boost::function<double(const vec2_t&)>;
    const function_t f =
        boost::bind(&IsothermsSolver::sampleFunction, this, boost::placeholders::_1, workerIndex);
    const sim::iso::marching_squares<double, vec2_t, function_t> squares;
    for (std::size_t r = 0; r < regions.size(); ++r)
    {
        const vec2_t& lo = regions[r].first;
        const vec2_t& hi = regions[r].second;
        const double s = gridStep * stepFactors[r];
        const int nx = isotherms_detail::gridSampleCount(hi.x - lo.x, s);
        const int ny = isotherms_detail::gridSampleCount(hi.y - lo.y, s);
        squares.doit(lo, hi, nx, ny, f, *levels, segments);
    }
}

template class IsothermsSolver<ci::geometry::BoundaryGraph2D>;

} // namespace ci::heat_conduction_2d

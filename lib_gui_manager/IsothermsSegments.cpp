#include "IsothermsSegments.h"

#include "ProcessLog.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "geometry/KDTreeImpl.h"
#include "geometry/SegmentStrip.h"
#include "torvi/ProcessorCount.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

namespace ci::heat_conduction_2d
{

namespace
{

using vec2_t = ci::math::vec2<double>;
using segment_t = std::pair<vec2_t, vec2_t>;

// Cells of the region search along each axis.
constexpr int kRegionColumns = 10;
constexpr int kRegionRows = 10;

double distance(const vec2_t& a, const vec2_t& b)
{
    const vec2_t d = a - b;
    const double squared = d.dot(d);
    return squared < DBL_EPSILON ? 0.0 : std::sqrt(squared);
}

// Where a strip starts and ends, and which way it runs each of its segments.
struct StripWalk
{
    std::vector<const segment_t*> segments;
    std::vector<bool> forward;

    const vec2_t& startOf(std::size_t k) const
    {
        return forward[k] ? segments[k]->first : segments[k]->second;
    }
    const vec2_t& endOf(std::size_t k) const { return forward[k] ? segments[k]->second : segments[k]->first; }
    const vec2_t& start() const { return startOf(0); }
    const vec2_t& end() const { return endOf(segments.size() - 1); }
};

enum class Attach
{
    StartAtEnd,
    StartAtStart,
    EndAtEnd,
    EndAtStart,
};

// The first polyline with an end near one of the strip's ends, and how the strip attaches to it.
IsothermPolyline* findAttachment(std::vector<IsothermPolyline>& polylines, const StripWalk& strip,
                                 double tolerance, Attach& how)
{
    const vec2_t& s = strip.start();
    const vec2_t& e = strip.end();
    for (IsothermPolyline& polyline : polylines)
    {
        if (polyline.empty())
            continue;
        const vec2_t& first = polyline.front();
        const vec2_t& last = polyline.back();
        if (distance(s, last) < tolerance)
            how = Attach::StartAtEnd;
        else if (distance(s, first) < tolerance)
            how = Attach::StartAtStart;
        else if (distance(e, last) < tolerance)
            how = Attach::EndAtEnd;
        else if (distance(e, first) < tolerance)
            how = Attach::EndAtStart;
        else
            continue;
        return &polyline;
    }
    return nullptr;
}

void attachStrip(std::vector<IsothermPolyline>& polylines, const StripWalk& strip, double tolerance)
{
    const std::size_t n = strip.segments.size();
    Attach how = Attach::StartAtEnd;
    IsothermPolyline* polyline = findAttachment(polylines, strip, tolerance, how);
    if (polyline == nullptr)
    {
        polylines.emplace_back();
        IsothermPolyline& fresh = polylines.back();
        fresh.push_back(strip.start());
        for (std::size_t k = 0; k < n; ++k)
            fresh.push_back(strip.endOf(k));
        return;
    }
    switch (how)
    {
    case Attach::StartAtEnd:
        for (std::size_t k = 0; k < n; ++k)
            polyline->push_back(strip.endOf(k));
        break;
    case Attach::StartAtStart:
        for (std::size_t k = 0; k < n; ++k)
            polyline->push_front(strip.endOf(k));
        break;
    case Attach::EndAtEnd:
        for (std::size_t k = n; k-- > 0;)
            polyline->push_back(strip.startOf(k));
        break;
    case Attach::EndAtStart:
        for (std::size_t k = n; k-- > 0;)
            polyline->push_front(strip.startOf(k));
        break;
    }
}

// Runs task t on thread t and joins every thread before it returns or throws. Throws
// boost::thread_resource_error when a thread cannot be started (or when the start of `failingStart`
// is made to fail), after the threads already running have been joined; then what the first task (in
// task order) threw.
void runOnThreads(const std::vector<boost::function<void()>>& tasks, int failingStart)
{
    std::vector<std::exception_ptr> failures(tasks.size());
    std::vector<boost::thread> threads;
    threads.reserve(tasks.size());
    const auto joinAll = [&threads]
    {
        for (boost::thread& thread : threads)
            if (thread.joinable())
                thread.join();
    };
    try
    {
        for (std::size_t t = 0; t < tasks.size(); ++t)
        {
            if (static_cast<int>(t) == failingStart)
                throw boost::thread_resource_error();
            const boost::function<void()>& task = tasks[t];
            std::exception_ptr& failure = failures[t];
            threads.emplace_back(
                [&task, &failure]
                {
                    try
                    {
                        task();
                    }
                    catch (...)
                    {
                        failure = std::current_exception();
                    }
                });
        }
    }
    catch (...)
    {
        joinAll();
        throw;
    }
    joinAll();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace

std::vector<double> isothermStepFactors(const std::vector<IsothermRegion>& regions,
                                        const std::vector<double>& ranges, double largestRange)
{
    std::vector<double> factors(regions.size(), 1.0);
    for (std::size_t r = 0; r < regions.size() && r < ranges.size(); ++r)
        if (ranges[r] > DBL_EPSILON)
        {
            double q = std::min(largestRange / ranges[r], 10.0);
            if (!(q > 0.1))
                q = 0.1;
            factors[r] = q;
        }
    // Cells of the uniform grid (A) against cells of the scaled grids (B), both in units of the base
    // step, which cancels.
    double a = 0.0;
    double b = 0.0;
    for (std::size_t r = 0; r < regions.size(); ++r)
    {
        const double w = regions[r].second.x - regions[r].first.x;
        const double h = regions[r].second.y - regions[r].first.y;
        a += w * h;
        b += (w / factors[r]) * (h / factors[r]);
    }
    if (a > 0.0 && b > 0.0)
    {
        const double scale = std::sqrt(b / a);
        for (double& q : factors)
            q *= scale;
    }
    return factors;
}

void joinIsothermSegments(const std::vector<segment_t>& segments, double gridStep,
                          std::vector<IsothermPolyline>& polylines)
{
    std::vector<std::list<int>> strips;
    std::vector<std::list<bool>> orientations;
    ci::geometry::generateSegmentStrip(segments, strips, orientations, 0.2 * gridStep);
    polylines.reserve(polylines.size() + strips.size());
    StripWalk walk;
    for (std::size_t s = 0; s < strips.size(); ++s)
    {
        if (strips[s].empty())
            continue;
        walk.segments.clear();
        walk.forward.clear();
        auto orientation = orientations[s].begin();
        for (const int k : strips[s])
        {
            walk.segments.push_back(&segments[static_cast<std::size_t>(k)]);
            walk.forward.push_back(*orientation++);
        }
        attachStrip(polylines, walk, 2.0 * gridStep);
    }
}

// Template helpers of the region search; named so that the coordinator's thread tasks may hold them.
namespace isotherms_detail
{

// The spread of the corner temperatures of the triangles reaching into one search cell; min > max
// when none does.
struct CellSpread
{
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
};

// The search cells of a columns × rows split of a box, numbered column by column.
struct CellGrid
{
    vec2_t minCorner;
    double dx = 0.0;
    double dy = 0.0;
    int rows = 0;

    vec2_t lower(int cell) const
    {
        const int l = cell / rows;
        const int i = cell % rows;
        return vec2_t(minCorner.x + l * dx, minCorner.y + i * dy);
    }
    vec2_t upper(int cell) const
    {
        const int l = cell / rows;
        const int i = cell % rows;
        return vec2_t(minCorner.x + (l + 1) * dx, minCorner.y + (i + 1) * dy);
    }
};

template <class G>
void cellSpreads(const SimulationData<G>& data, const SimulationResult<double>& result, const CellGrid& grid,
                 int begin, int end, CellSpread* out)
{
    using triangle_t = typename SimulationData<G>::triangle_t;
    const auto tree = data.getTriangleQuadtree();
    const std::vector<double>& temperatures = result.temperatures;
    std::list<triangle_t*> found;
    for (int cell = begin; cell < end; ++cell)
    {
        found.clear();
        tree->findSemiContainedElements(tree->getRoot(), grid.lower(cell), grid.upper(cell), found);
        CellSpread& spread = out[cell - begin];
        for (const triangle_t* t : found)
            for (int k = 0; k < 3; ++k)
            {
                // A result read against another mesh may miss some corners: they are left out.
                const std::uint32_t corner = t->corner(k);
                if (corner >= temperatures.size())
                    continue;
                spread.min = std::min(spread.min, temperatures[corner]);
                spread.max = std::max(spread.max, temperatures[corner]);
            }
    }
}

// Appends, in cell order, the cells whose spread meets the level range.
void keepCells(const CellGrid& grid, const std::vector<CellSpread>& spreads,
               const std::vector<double>& levels, std::vector<IsothermRegion>& regions,
               std::vector<double>& ranges, double& largestRange)
{
    const auto bounds = std::minmax_element(levels.begin(), levels.end());
    const double levelMin = *bounds.first;
    const double levelMax = *bounds.second;
    for (std::size_t cell = 0; cell < spreads.size(); ++cell)
    {
        const CellSpread& s = spreads[cell];
        if (!(s.min <= s.max) || s.min > levelMax || s.max < levelMin)
            continue;
        regions.emplace_back(grid.lower(static_cast<int>(cell)), grid.upper(static_cast<int>(cell)));
        ranges.push_back(s.max - s.min);
        largestRange = std::max(largestRange, s.max - s.min);
    }
}

} // namespace isotherms_detail

using isotherms_detail::CellGrid;
using isotherms_detail::CellSpread;
using isotherms_detail::cellSpreads;
using isotherms_detail::keepCells;

template <class G>
void findRegions(const SimulationData<G>& data, const SimulationResult<double>& result,
                 const std::vector<double>& levels, const vec2_t& maxCorner, const vec2_t& minCorner,
                 int columns, int rows, std::vector<IsothermRegion>& regions, std::vector<double>& ranges,
                 double& largestRange)
{
    const auto tree = data.getTriangleQuadtree();
    if (levels.empty() || columns < 1 || rows < 1 || !tree || tree->getRoot() == nullptr)
        return;
    const CellGrid grid{minCorner, (maxCorner.x - minCorner.x) / columns, (maxCorner.y - minCorner.y) / rows,
                        rows};
    std::vector<CellSpread> spreads(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    cellSpreads(data, result, grid, 0, columns * rows, spreads.data());
    keepCells(grid, spreads, levels, regions, ranges, largestRange);
}

template <class G>
void addExtremity(IsothermPolyline& polyline, bool front, SimulationData<G>& data,
                  const SimulationResult<double>& result, double temperature, double gridStep)
{
    if (polyline.size() < 2)
        return;
    const vec2_t p = front ? polyline.front() : polyline.back();
    const vec2_t neighbour = front ? *std::next(polyline.begin()) : *std::next(polyline.rbegin());
    vec2_t d = p - neighbour;
    const double length = std::sqrt(d.dot(d));
    if (length != 0.0)
        d = d / length;

    unsigned current = data.getTriangleID(p, DBL_EPSILON);
    const auto& triangles = data.getTriangles();
    const auto& positions = data.getPositions();
    if (current == SimulationData<G>::kNone || current >= triangles.size())
        return;

    const double limit = 3.0 * gridStep;
    IsothermPolyline walked;
    vec2_t c = p;
    double walkedLength = 0.0;
    std::int64_t previous = -1;
    bool hasPrevious = false;
    // A walk that crosses more triangles than the mesh has goes round in circles (steps of length 0
    // through a corner): it is given up.
    for (std::size_t steps = 0; steps < triangles.size(); ++steps)
    {
        const auto& triangle = triangles[current];
        int accepted = -1;
        vec2_t x;
        for (int k = 0; k < 3 && accepted < 0; ++k)
        {
            if (hasPrevious && triangle.neighbour(k) == previous)
                continue;
            if (result.getSegmentPointWithTemperature(positions, triangle, temperature, k, x) &&
                (x - c).dot(d) >= 0.0)
                accepted = k;
        }
        if (accepted < 0)
            return;
        if (front)
            walked.push_front(x);
        else
            walked.push_back(x);
        const vec2_t step = x - c;
        walkedLength += std::sqrt(step.dot(step));
        const std::int32_t next = triangle.neighbour(accepted);
        if (next >= 0 && static_cast<std::size_t>(next) >= triangles.size())
            return;
        if (walkedLength < limit && next >= 0)
        {
            c = x;
            previous = current;
            hasPrevious = true;
            current = static_cast<unsigned>(next);
            continue;
        }
        if (next < 0)
        {
            if (front)
                polyline.splice(polyline.begin(), walked);
            else
                polyline.splice(polyline.end(), walked);
        }
        return;
    }
}

template <class G>
void generateIsothermsSegments(SimulationData<G>& data, const SimulationResult<double>& result, double step,
                               typename IsothermsSolver<G>::sample_function_t sampler,
                               const std::vector<double>& levels, IsothermPolylines& out,
                               const IsothermsOptions& options)
{
    using solver_t = IsothermsSolver<G>;
    const auto& positions = data.getPositions();
    if (positions.empty() || levels.empty())
        return;

    const auto start = std::chrono::steady_clock::now();
    std::ostream& log = calculationLog(true);
    log << "Isotherms' segment generation algorithm started\n";

    const int workers = std::max(
        1, options.workers > 0 ? options.workers : static_cast<int>(torvi::usableProcessors()));

    vec2_t lo = positions.front();
    vec2_t hi = positions.front();
    for (const vec2_t& p : positions)
    {
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    // The workers' sampler searches the index: it is complete before they start.
    if (!data.getTriangleQuadtree())
        data.generateTriangleQuadtree();
    const auto tree = data.getTriangleQuadtree();
    if (tree->getRoot() == nullptr)
        return;

    // The region search, its cells shared out among the workers; the cells are kept in cell order.
    const CellGrid grid{lo, (hi.x - lo.x) / kRegionColumns, (hi.y - lo.y) / kRegionRows, kRegionRows};
    constexpr int cells = kRegionColumns * kRegionRows;
    std::vector<CellSpread> spreads(cells);
    {
        const int perWorker = (cells + workers - 1) / workers;
        std::vector<boost::function<void()>> tasks;
        for (int begin = 0; begin < cells; begin += perWorker)
        {
            const int end = std::min(begin + perWorker, cells);
            tasks.emplace_back([&, begin, end]
                               { cellSpreads(data, result, grid, begin, end, &spreads[begin]); });
        }
        runOnThreads(tasks, -1);
    }
    std::vector<IsothermRegion> regions;
    std::vector<double> ranges;
    double largestRange = 0.0;
    keepCells(grid, spreads, levels, regions, ranges, largestRange);
    const double gridStep = static_cast<double>(regions.size()) / cells * step;
    if (regions.empty() || largestRange <= DBL_EPSILON || !(gridStep > 0.0) || !std::isfinite(gridStep))
        return;
    const std::vector<double> factors = isothermStepFactors(regions, ranges, largestRange);

    // Contiguous shares in region order; a worker without regions is not made.
    const std::size_t n = regions.size();
    const auto chunk = static_cast<std::size_t>(std::ceil(static_cast<double>(n) / workers));
    std::vector<std::unique_ptr<solver_t>> solvers;
    std::vector<boost::function<void()>> tasks;
    for (int t = 0; t < workers; ++t)
    {
        const std::size_t begin = static_cast<std::size_t>(t) * chunk;
        const std::size_t end = std::min(begin + chunk, n);
        if (begin >= end)
            break;
        solvers.push_back(std::make_unique<solver_t>(
            &data, &levels, gridStep, sampler,
            std::vector<IsothermRegion>(regions.begin() + begin, regions.begin() + end),
            std::vector<double>(factors.begin() + begin, factors.begin() + end), t));
        solver_t* solver = solvers.back().get();
        tasks.emplace_back([solver] { solver->solve(); });
    }
    runOnThreads(tasks, options.failingWorker);

    // Merged in worker order, which is region order: the same segments whatever the timing.
    std::vector<std::vector<segment_t>> merged(levels.size());
    for (auto& solver : solvers)
    {
        auto& own = solver->getSegments();
        if (merged.size() < own.size())
            merged.resize(own.size());
        for (std::size_t k = 0; k < own.size(); ++k)
            merged[k].insert(merged[k].end(), own[k].begin(), own[k].end());
        solver.reset();
    }
    solvers.clear();

    out.resize(levels.size());
    for (std::size_t k = 0; k < levels.size() && k < merged.size(); ++k)
    {
        joinIsothermSegments(merged[k], gridStep, out[k]);
        std::vector<segment_t>().swap(merged[k]);
        for (IsothermPolyline& polyline : out[k])
        {
            addExtremity(polyline, true, data, result, levels[k], gridStep);
            addExtremity(polyline, false, data, result, levels[k], gridStep);
        }
    }

    const auto micro =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
    log << "total time: " << micro / 1000 << "\n\n";
}

template void generateIsothermsSegments<ci::geometry::BoundaryGraph2D>(
    SimulationData2D&, const SimulationResult<double>&, double,
    IsothermsSolver<ci::geometry::BoundaryGraph2D>::sample_function_t, const std::vector<double>&,
    IsothermPolylines&, const IsothermsOptions&);
template void
findRegions<ci::geometry::BoundaryGraph2D>(const SimulationData2D&, const SimulationResult<double>&,
                                           const std::vector<double>&, const vec2_t&, const vec2_t&, int, int,
                                           std::vector<IsothermRegion>&, std::vector<double>&, double&);
template void addExtremity<ci::geometry::BoundaryGraph2D>(IsothermPolyline&, bool, SimulationData2D&,
                                                          const SimulationResult<double>&, double, double);

} // namespace ci::heat_conduction_2d

#pragma once

// The update of an areas graph after its lines graph changed: regions whose
// lines are intact and that did not move stay; regions that left the drawing
// go; the others are derived again from the lines by the refill solver on
// worker threads, each new region inheriting the material (and the edge
// materials) of the old region whose sample points reached it.

#include "geometry/graph2D/algorithm/RefillSolver.h"
#include "geometry/graph2D/algorithm/Triangulation.h"
#include "ProcessLog.h"
#include "torvi/ProcessorCount.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/thread/barrier.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/exceptions.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ci::geometry
{

// How a refill runs; the defaults are those of the pipeline.
struct RefillOptions
{
    // Worker threads; 0 or less: one per hardware thread.
    int workers = 0;
    // Test hook: the start of the worker with this index fails as if the
    // system had no thread left (-1: none).
    int failingWorker = -1;
};

namespace refill_detail
{

using Clock = std::chrono::steady_clock;

inline long long elapsedMilliseconds(Clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - since).count() / 1000;
}

// Holds started workers until every worker has started; opened or cancelled once.
class StartGate
{
public:
    // True when the workers may run, false when the start was cancelled.
    bool pass()
    {
        boost::unique_lock<boost::mutex> lock(mutex);
        while (state == State::closed)
            changed.wait(lock);
        return state == State::open;
    }
    void release(bool run)
    {
        {
            boost::lock_guard<boost::mutex> lock(mutex);
            state = run ? State::open : State::cancelled;
        }
        changed.notify_all();
    }

private:
    enum class State
    {
        closed,
        open,
        cancelled
    };
    boost::mutex mutex;
    boost::condition_variable changed;
    State state = State::closed;
};

// Gives every top-level cycle without sample points the centroids of its
// triangulation (the input's corners only, holes carved), as the area
// rendering does for the regions it draws. A region the triangulator refuses
// keeps no points.
template <class GCyclic> void sampleUnsampledCycles(GCyclic& areas)
{
    using cycle_t = typename GCyclic::cycle_t;
    using vec2_t = typename GCyclic::vec2_t;
    using It = typename GCyclic::arch_list_t::const_iterator;
    std::vector<ci::math::vec2<double>> positions;
    std::vector<int> indices;
    for (cycle_t* cycle : areas.getCycles())
    {
        if (cycle == nullptr || cycle->isSubcycle() || !cycle->getContainedPoints().empty())
            continue;
        std::list<std::pair<It, It>> holes;
        for (const cycle_t* hole : cycle->getSubcycles())
            holes.emplace_back(hole->getArches().begin(), hole->getArches().end());
        indices.clear();
        bool made = false;
        try
        {
            made = triangulate<GCyclic>(cycle->getArches().begin(), cycle->getArches().end(), holes, positions,
                                        indices, false, false, false, nullptr);
        }
        catch (const std::exception&)
        {
            made = false;
        }
        if (!made || indices.empty())
            continue;
        std::list<vec2_t> centroids;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            const auto& a = positions[static_cast<std::size_t>(indices[i])];
            const auto& b = positions[static_cast<std::size_t>(indices[i + 1])];
            const auto& c = positions[static_cast<std::size_t>(indices[i + 2])];
            centroids.emplace_back((a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0);
        }
        cycle->setContainedPoints(centroids);
    }
}

// Runs every solver: the only one on this thread, or each on a worker of its
// own, all started before any runs. When a worker cannot be started, the
// started ones are released without solving, joined, and the error goes on.
template <class Solver> void runSolvers(std::vector<Solver>& solvers, int failingWorker)
{
    if (solvers.size() == 1)
    {
        solvers.front().solve();
        return;
    }
    StartGate gate;
    std::vector<boost::thread> workers;
    workers.reserve(solvers.size());
    try
    {
        for (std::size_t i = 0; i < solvers.size(); ++i)
        {
            if (static_cast<int>(i) == failingWorker)
                throw boost::thread_resource_error();
            Solver* solver = &solvers[i];
            workers.emplace_back([solver, &gate] {
                if (gate.pass())
                    solver->solve();
            });
        }
    }
    catch (const boost::thread_resource_error&)
    {
        gate.release(false);
        for (boost::thread& worker : workers)
            worker.join();
        throw;
    }
    gate.release(true);
    for (boost::thread& worker : workers)
        worker.join();
}

// Erases the old cycles the solve refilled, keeping their edge materials
// (moved by the cycle's shift) and, by unique id, the group `erase` returned.
template <class GCyclic, class Tables>
void retireOldCycles(const Tables& tables, GCyclic& areas, const boost::function<int(int, int)>& erase,
                     std::vector<typename GCyclic::segment_type>& edgeMaterials, std::map<int, int>& groupOf)
{
    using segment_t = typename GCyclic::segment_type;
    for (const auto& list : tables.cyclesData)
    {
        for (const auto& record : list)
        {
            if (record.handedOver)
                continue;
            auto* old = record.cycle;
            for (const auto* arch : old->getArches())
            {
                if (!arch->hasProperties())
                    continue;
                segment_t copy(static_cast<const segment_t&>(*arch));
                copy.init(arch->v1 + record.shift, arch->v2 + record.shift);
                edgeMaterials.push_back(copy);
            }
            if (!erase.empty())
                groupOf[old->getUniqueID()] = erase(old->getID(), old->getUniqueID());
            areas.eraseCycle(old);
        }
    }
}

// Adds the new cycles, record by record, region by region, each with its
// holes, in place of the cycles it replaces (in unique-id order).
template <class GCyclic, class Tables>
void generateNewCycles(const Tables& tables, GCyclic& areas,
                       const boost::function<void(typename GCyclic::cycle_t*)>& postProcessor,
                       const boost::function<void(int, int, int)>& newCycle,
                       const boost::function<int(int, int)>& erase, const std::map<int, int>& groupOf)
{
    using cycle_t = typename GCyclic::cycle_t;
    for (const auto& list : tables.cyclesData)
    {
        for (const auto& record : list)
        {
            if (record.handedOver)
                continue;
            for (std::size_t r = 0; r < record.regions.size(); ++r)
            {
                typename GCyclic::cycle_set_t replacedSet;
                cycle_t* created = areas.addCycle(record.regions[r], &replacedSet);
                if (created == nullptr)
                    continue;
                std::vector<cycle_t*> replaced(replacedSet.begin(), replacedSet.end());
                std::sort(replaced.begin(), replaced.end(), [](const cycle_t* a, const cycle_t* b) {
                    return a->getUniqueID() < b->getUniqueID();
                });
                if (!erase.empty())
                {
                    for (cycle_t* cycle : replaced)
                        erase(cycle->getID(), cycle->getUniqueID());
                }
                areas.eraseCycles(replaced);
                areas.updateCycle(created, static_cast<const typename GCyclic::base_cycle_t&>(*record.cycle));
                if (!newCycle.empty())
                {
                    const auto remembered = groupOf.find(record.cycle->getUniqueID());
                    newCycle(created->getID(), created->getUniqueID(),
                             remembered != groupOf.end() ? remembered->second : -1);
                }
                typename GCyclic::cycle_list_t holes;
                for (const auto& hole : record.holes[r])
                {
                    if (cycle_t* holeCycle = areas.addCycle(hole, nullptr))
                        holes.push_back(holeCycle);
                }
                areas.addSubcycles(created, holes);
                if (!postProcessor.empty())
                    postProcessor(created);
            }
        }
    }
}

// Gives the edge materials back to the arches that start where they started.
template <class GCyclic>
void restoreEdgeMaterials(GCyclic& areas, const std::vector<typename GCyclic::segment_type>& edgeMaterials)
{
    using vec2_t = typename GCyclic::vec2_t;
    typename GCyclic::arch_list_t near;
    for (const auto& copy : edgeMaterials)
    {
        const double tol = 0.01 * copy.length;
        const vec2_t lo(std::min(copy.v1.x, copy.v2.x) - tol, std::min(copy.v1.y, copy.v2.y) - tol);
        const vec2_t hi(std::max(copy.v1.x, copy.v2.x) + tol, std::max(copy.v1.y, copy.v2.y) + tol);
        near.clear();
        areas.findArches(lo, hi, near, false);
        for (auto* arch : near)
        {
            if (std::abs(arch->v1.x - copy.v1.x) < tol && std::abs(arch->v1.y - copy.v1.y) < tol)
                arch->material = boost::make_shared<typename decltype(copy.material)::element_type>(*copy.material);
        }
    }
}

} // namespace refill_detail

// Updates `areas` in place after `lines` changed.
// - `shifts`: per cycle id (as the graph stands on entry) the displacement
//   of the node group bound to it; missing entries count as zero.
// - `postProcessor`: called with every cycle the update creates.
// - `newCycle(id, uniqueId, group)`: for every created cycle, with the group
//   that `erase` returned for the old cycle it inherits from, -1 when none.
// - `erase(id, uniqueId)`: before a refilled or replaced cycle is erased;
//   returns the group bound to it or -1. Not called for regions that left
//   the drawing.
// - `notifier`: progress of 1, 5 and 3 tenths of `requiredSteps`.
// Empty callbacks are skipped. Throws boost::thread_resource_error when a
// worker cannot be started; the started ones are released and joined first
// and the areas graph stays as it was before the solve.
template <class GLines, class GCyclic>
void refill(const GLines& lines, GCyclic& areas, const std::vector<typename GCyclic::vec2_t>& shifts,
            const boost::function<void(typename GCyclic::cycle_t*)>& postProcessor,
            const boost::function<void(int, int, int)>& newCycle, const boost::function<int(int, int)>& erase,
            const boost::function2<void, int, const std::wstring&>& notifier, int requiredSteps,
            const RefillOptions& options = RefillOptions())
{
    using solver_t = RefillSolver<GLines, GCyclic>;
    using cycle_t = typename GCyclic::cycle_t;
    using segment_t = typename GCyclic::segment_type;
    namespace detail = refill_detail;

    if (areas.getCycles().empty())
        return;
    int threads = options.workers > 0 ? options.workers : static_cast<int>(torvi::usableProcessors());
    threads = std::max(threads, 1);
    const auto buildStart = detail::Clock::now();

    detail::sampleUnsampledCycles(areas);

    typename solver_t::Tables tables;
    std::vector<cycle_t*> dropped;
    const bool anyCandidate =
        solver_t::buildCyclesData(lines, areas.getCycles(), shifts, tables.cyclesData, threads, dropped);
    if (!dropped.empty())
        areas.eraseCycles(dropped);
    if (!anyCandidate)
        return;

    const int tenth = requiredSteps / 10;
    if (!notifier.empty())
        notifier(tenth, std::wstring());

    tables.reset();
    std::vector<std::unique_ptr<boost::barrier>> barrierStore;
    std::vector<boost::barrier*> barriers;
    std::unique_ptr<boost::mutex> mutex;
    if (threads > 1)
    {
        for (int b = 0; b < 6; ++b)
        {
            barrierStore.push_back(std::make_unique<boost::barrier>(static_cast<unsigned int>(threads)));
            barriers.push_back(barrierStore.back().get());
        }
        mutex = std::make_unique<boost::mutex>();
    }
    std::vector<solver_t> solvers;
    solvers.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i)
        solvers.emplace_back(lines, tables, barriers, mutex.get(), i);

    std::ostream& log = calculationLog(true);
    log << "build time: " << detail::elapsedMilliseconds(buildStart) << std::endl;
    log << "Parallelism: " << threads << std::endl;
    if (threads > 1)
    {
        for (int i = 0; i < threads; ++i)
            log << "Thread " << i << " has " << tables.cyclesData[static_cast<std::size_t>(i)].size() << " cycles"
                << std::endl;
    }

    const auto solveStart = detail::Clock::now();
    detail::runSolvers(solvers, options.failingWorker);
    if (!notifier.empty())
        notifier(5 * tenth, std::wstring());
    log << "solve time: " << detail::elapsedMilliseconds(solveStart) << std::endl;
    const auto generationStart = detail::Clock::now();

    std::vector<segment_t> edgeMaterials;
    std::map<int, int> groupOf;
    detail::retireOldCycles(tables, areas, erase, edgeMaterials, groupOf);
    detail::generateNewCycles(tables, areas, postProcessor, newCycle, erase, groupOf);
    detail::restoreEdgeMaterials(areas, edgeMaterials);

    if (!notifier.empty())
        notifier(3 * tenth, std::wstring());
    log << "generation time: " << detail::elapsedMilliseconds(generationStart) << std::endl;
}

} // namespace ci::geometry

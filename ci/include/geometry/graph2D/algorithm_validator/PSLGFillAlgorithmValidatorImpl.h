/*
 * Brings the areas graph up to date with the lines graph, editing it in place. validate() resolves
 * the nodes, runs refill() and then floods the extra positions one after another. When a sync node
 * is wired in, it supplies the shifts, hears of created and erased cycles through callbacks, and
 * is validated again after extra fills. A stop takes effect between these steps and leaves the
 * node invalid, so that the next validation does the work again.
 */
#pragma once

// Member definitions of PSLGFillAlgorithmValidator; included by the
// instantiation units only.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/algorithm_validator/PSLGFillAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "ProcessLog.h"

#include <boost/bind/bind.hpp>
#include <boost/pointer_cast.hpp>

#include <chrono>
#include <ostream>
#include <vector>

namespace ci::geometry
{

namespace pslg_fill_detail
{

// Gives null for a null node, for a node that holds no 2D graph and for a graph of another type,
// so the caller tests one pointer for all three.
template <class G> boost::shared_ptr<G> heldGraph(const boost::shared_ptr<AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

} // namespace pslg_fill_detail

template <class GLines, class GCyclic> PSLGFillAlgorithmValidator<GLines, GCyclic>::PSLGFillAlgorithmValidator() = default;

template <class GLines, class GCyclic>
PSLGFillAlgorithmValidator<GLines, GCyclic>::PSLGFillAlgorithmValidator(const std::string& name)
    : AlgorithmValidator(name)
{
}

template <class GLines, class GCyclic> PSLGFillAlgorithmValidator<GLines, GCyclic>::~PSLGFillAlgorithmValidator() = default;

template <class GLines, class GCyclic> void PSLGFillAlgorithmValidator<GLines, GCyclic>::clear()
{
    AlgorithmValidator::clear();
}

// The base validation runs before valid is reset; the reverse order could leave a stopped node
// looking finished.
template <class GLines, class GCyclic> bool PSLGFillAlgorithmValidator<GLines, GCyclic>::checkStop()
{
    if (!stopRequested)
        return true;
    AlgorithmValidator::validate();
    valid = false;
    return false;
}

template <class GLines, class GCyclic> bool PSLGFillAlgorithmValidator<GLines, GCyclic>::validate()
{
    using sync_t = Graph2DGroupsCyclesSyncValidator<GLines, GCyclic>;
    using vec2_t = typename GCyclic::vec2_t;
    using material_t = typename GCyclic::base_cycle_t;

    if (!validateInputs(false))
        return false;
    if (valid)
        return true;

    // Wiring first: nothing is touched when it is wrong.
    if (inValidators.empty() || outValidators.empty())
        throw Error(1);
    // The input is held weakly, so it may have expired. That case throws bad_weak_ptr, whereas a
    // live node of the wrong kind gives Error(1).
    const boost::shared_ptr<AlgorithmValidator> linesNode = inValidators.front().lock();
    if (!linesNode)
        throw boost::bad_weak_ptr();
    const boost::shared_ptr<GLines> lines = pslg_fill_detail::heldGraph<GLines>(linesNode);
    boost::shared_ptr<AlgorithmValidator> areasNode = getOutValidator("areas");
    // An output not found under the name "areas" is replaced by the first output, which exists
    // because the empty list was refused above.
    if (!areasNode)
        areasNode = outValidators.front();
    const boost::shared_ptr<GCyclic> areas = pslg_fill_detail::heldGraph<GCyclic>(areasNode);
    if (!lines || !areas)
        throw Error(1);
    // The optional inputs, by bind name (or node name); present but of the
    // wrong kind is wrong wiring.
    const boost::shared_ptr<AlgorithmValidator> syncNode = getInValidator("groups_cycles_sync").lock();
    const boost::shared_ptr<sync_t> sync = boost::dynamic_pointer_cast<sync_t>(syncNode);
    const boost::shared_ptr<AlgorithmValidator> extraNode = getInValidator("additional_fill_parameters").lock();
    const boost::shared_ptr<ParameterMapAlgorithmValidator> extra =
        boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(extraNode);
    // A cast of null is null too, so the original pointer is needed to tell an absent input, which
    // is allowed, from one of the wrong kind.
    if ((syncNode && !sync) || (extraNode && !extra))
        throw Error(1);

    // Cleared only once the wiring is accepted; a request kept from an earlier run would end this
    // one right after the refill.
    stopRequested = false;
    std::ostream& log = calculationLog(true);
    log << "PSLG fill algorithm started" << std::endl;
    const auto start = std::chrono::steady_clock::now();

    // Without a sync node both callbacks stay empty and the shifts have no entries; refill() is
    // called with them all the same.
    boost::function<void(int, int, int)> newCycle;
    boost::function<int(int, int)> eraseCycle;
    std::vector<vec2_t> shifts;
    if (sync)
    {
        // The callbacks hold a bare pointer. The local shared pointer sync keeps the node alive
        // for as long as they are used here.
        sync_t* node = sync.get();
        newCycle = [node](int id, int uniqueId, int group) { node->newCycle(id, uniqueId, group, false); };
        eraseCycle = [node](int id, int uniqueId) { return node->eraseCycle(id, uniqueId, false); };
        // Fetched before the refill, which creates and erases the cycles these shifts belong to.
        shifts = sync->getCyclesShift();
    }
    // The node is still invalid at this point, so getRequiredSteps() yields the full 10 and not 0.
    refill(*lines, *areas, shifts, postProcessor, newCycle, eraseCycle, stepNotifier, getRequiredSteps(),
           refillOptions);
    if (!checkStop())
        return false;

    if (extra)
    {
        std::vector<vec2_t> positions;
        std::vector<material_t> materials;
        get_param("fill_positions", extra->getParameterMap(), positions);
        get_param("fill_base_cycles", extra->getParameterMap(), materials);
        // The two lists are paired by index and the surplus of the longer one is ignored: three
        // positions with two materials give two fills. If either list is empty, nothing is filled.
        const std::size_t count = std::min(positions.size(), materials.size());
        const boost::function1<void, typename GCyclic::cycle_set_t&> noCallback;
        for (std::size_t i = 0; i < count; ++i)
        {
            floodFill(*lines, *areas, positions[i], materials[i], noCallback);
            // Done after each fill and not just at the end, so that a stop on the next line leaves
            // the sync node marked as out of date.
            if (sync)
                sync->invalidate();
            if (!checkStop())
                return false;
        }
        // The fills changed the cycles the sync node's shifts are indexed by:
        // bring it up to date now, so that it does not invalidate this node
        // again on the next validation.
        if (sync && count > 0)
        {
            // Has to be complete before the base validation at the end marks this node as done.
            sync->invalidate();
            sync->validate();
        }
    }

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    // Whole milliseconds by integer division: 1999 microseconds are logged as 1.
    log << "total time: " << elapsed / 1000 << std::endl << std::endl;
    return AlgorithmValidator::validate();
}

} // namespace ci::geometry

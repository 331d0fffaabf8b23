/*
 * Detects cavities along the boundary paths of the input areas graph and stores the result in the
 * output graph. validate() checks the wiring, turns the parameters into a CavitySetup, finds the
 * paths and, path by path, searches closures, cuts the arches and creates the cavity cycles, all
 * on a working copy. The cycles and simplified closures of the paths are gathered across the loop,
 * since the screw adaptation and the closure receiver need them together. checkStop() stands
 * between the stages, and the output is assigned only after the last of them, so a stopped run
 * leaves the output graph as it was.
 */
#pragma once

// Member definitions and archive form of PSLGBoundaryAlgorithmValidator;
// included by the instantiation unit only.

#include "ProcessLog.h"
#include "Translation.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/CavityCycles.h"
#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"
#include "geometry/graph2D/algorithm/PathClosureSearch.h"
#include "geometry/graph2D/algorithm/ScrewCavities.h"
#include "geometry/graph2D/algorithm/TransferBoundary.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "algorithm_validator/AlgorithmValidatorStoredPart.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryCavitySetup.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>
#include <boost/serialization/nvp.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace ci::geometry
{

namespace pslg_boundary_detail
{

// Counts whole milliseconds, cutting off the rest. The steady clock keeps the figure right when
// the system time is changed during a run.
inline long long millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// Returns a copy of the node's map. A null node or one of another kind fails the cast and gives an
// empty map, so callers need no check of their own.
inline ParameterMap parameterMapOf(const boost::shared_ptr<AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(node);
    return holder ? holder->getParameterMap() : ParameterMap();
}

} // namespace pslg_boundary_detail

template <class GIn, class GOut> PSLGBoundaryAlgorithmValidator<GIn, GOut>::PSLGBoundaryAlgorithmValidator() = default;

template <class GIn, class GOut>
PSLGBoundaryAlgorithmValidator<GIn, GOut>::PSLGBoundaryAlgorithmValidator(const std::string& name)
    : AlgorithmValidator(name)
{
}

template <class GIn, class GOut> PSLGBoundaryAlgorithmValidator<GIn, GOut>::~PSLGBoundaryAlgorithmValidator() = default;

template <class GIn, class GOut> void PSLGBoundaryAlgorithmValidator<GIn, GOut>::clear()
{
    AlgorithmValidator::clear();
}

// Returns true to go on. On a stop it first lets the base class complete its validation and only
// then resets valid; in the other order the base call could leave the cancelled node marked as
// valid.
template <class GIn, class GOut> bool PSLGBoundaryAlgorithmValidator<GIn, GOut>::checkStop()
{
    if (!m_bStopRequested.load())
        return true;
    AlgorithmValidator::validate();
    valid = false;
    return false;
}

template <class GIn, class GOut> bool PSLGBoundaryAlgorithmValidator<GIn, GOut>::validate()
{
    using namespace pslg_boundary_detail;
    using clock = std::chrono::steady_clock;
    using arch_t = typename GOut::arch_t;
    using closure_t = PathClosure<typename GOut::node_t>;

    if (!validateInputs(false))
        return false;
    if (valid)
        return true;

    // Wiring first: nothing is written when it is wrong.
    const auto areasHolder =
        boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(getInValidator("areas").lock());
    // The pointer casts pass null through, so a missing input, a node of another kind and a graph
    // of another type all end as a null pointer and meet the single test below.
    const auto areas = areasHolder ? boost::dynamic_pointer_cast<GIn>(areasHolder->getGraph()) : boost::shared_ptr<GIn>();
    const auto outputHolder = outValidators.empty()
                                  ? boost::shared_ptr<Graph2DAlgorithmValidator>()
                                  : boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(outValidators.front());
    const auto output =
        outputHolder ? boost::dynamic_pointer_cast<GOut>(outputHolder->getGraph()) : boost::shared_ptr<GOut>();
    if (!areas || !output)
        throw Error(1);

    // Drops a request left over from an earlier run, which would otherwise end this one at its
    // first checkStop().
    m_bStopRequested.store(false);
    calculationLog() << "PSLG boundary algorithm started\n";
    const auto start = clock::now();

    // The global parameters come from the input of the increased-resistance output when that
    // output exists, and from this node's own input otherwise. Either way a missing node gives an
    // empty map, and the flow hint then keeps its initial 0.
    const boost::shared_ptr<AlgorithmValidator> increased = getOutValidator("increased_resistance");
    ParameterMap global;
    if (increased)
        global = parameterMapOf(increased->getInValidator("global_parameters").lock());
    else
        global = parameterMapOf(boost::shared_ptr<AlgorithmValidator>(getInValidator("global_parameters")));

    ParameterMap parameters;
    // Without a parameters node the map is filled from the descriptor table, so the code below
    // reads its values the same way in both cases.
    if (const auto node = getInValidator("parameters").lock())
        parameters = parameterMapOf(node);
    else
        makeDefault(parameters, getParameterDescriptors(), false, true);

    const ParameterMap* detectionMap = pparam("cavity_detection", parameters);
    const CavitySetup setup = cavitySetup(detectionMap != nullptr ? *detectionMap : ParameterMap());
    float preservation = 0.0001f;
    get_param("preservation_threshold", parameters, preservation);
    const double threshold = preservation;

    // The stages below change this graph and not the input, so the areas node keeps its own
    // content and a stop can simply drop the unfinished work.
    GOut working(true);
    working = *areas;
    if (!checkStop())
        return false;

    BoundaryPathList<GOut> paths;
    if (setup.detect)
        getBoundaryPaths(working, paths);
    if (!checkStop())
        return false;

    // The list is also empty when the setup turned detection off. The output then becomes the
    // areas graph with nothing cut.
    if (paths.empty())
    {
        // Has to come before the assignment, which replaces the previous content of the output
        // that this call is given.
        preserveBoundary(*output, working, threshold, true);
        *output = working;
        return AlgorithmValidator::validate();
    }

    calculationLog() << "Boundary paths detection time: " << millisecondsSince(start) << "\n"
                     << "Number of boundary paths: " << paths.size() << "\n";
    // Integer division makes this 1 while there are no more paths than kRequiredSteps, and 0
    // beyond that. The loop can therefore never report more than kRequiredSteps; what is missing
    // is reported after it. The empty list has already returned, so the divisor is not zero.
    const int perPath = std::min(1, kRequiredSteps / static_cast<int>(paths.size()));
    int hint = 0;
    get_param("flow_direction_hint", global, hint);
    // A unit vector along one axis: 0 is down, 1 up, 2 left, and any other value right.
    const typename GOut::vec2_t flow = hint == 0   ? typename GOut::vec2_t(0, -1)
                                       : hint == 1 ? typename GOut::vec2_t(0, 1)
                                       : hint == 2 ? typename GOut::vec2_t(-1, 0)
                                                   : typename GOut::vec2_t(1, 0);

    // The setup's list is read by position: the first material is the unventilated or sole one,
    // the second the slightly ventilated one. Rules that supply one material leave the second as a
    // default Material.
    const Material unventilated = setup.materials.empty() ? Material() : setup.materials[0];
    const Material slightly = setup.materials.size() > 1 ? setup.materials[1] : Material();
    CycleSet<GOut> detected;
    std::list<PathClosureSimple> runClosures;
    int stepsDone = 0;
    for (const auto& path : paths)
    {
        const bool hole = !path.second;
        const std::vector<arch_t*>& arches = path.first;
        if (hole && (setup.skip300 || setup.skip500))
        {
            // The bounding box is taken from the first point of each arch.
            double minX = arches.front()->v1.x, maxX = minX, minY = arches.front()->v1.y, maxY = minY;
            for (const arch_t* arch : arches)
            {
                minX = std::min(minX, arch->v1.x);
                maxX = std::max(maxX, arch->v1.x);
                minY = std::min(minY, arch->v1.y);
                maxY = std::max(maxY, arch->v1.y);
            }
            // One component of flow is zero, so this is the box's height or width, whichever lies
            // along the flow. With hint 0, a hole 0.2 wide and 0.4 high gives |0.2 * 0 + 0.4 * -1|
            // = 0.4: skip300 leaves it out, skip500 alone keeps it. A hole of exactly 0.3 is kept.
            const double extent = std::abs((maxX - minX) * flow.x + (maxY - minY) * flow.y);
            if ((extent > 0.3 && setup.skip300) || (extent > 0.5 && setup.skip500))
                continue;
        }
        std::list<closure_t> closures;
        // For a hole under a simplified rule the search is left out and the closure list stays
        // empty; the hole is still handled by generateInternalCycles below.
        if (!(isSimplifiedCavityRule(setup.rule) && hole))
            getPathClosures(working, arches, hole, closures, 0.3, setup.rule, 0.0001, closureSearchWorkers);
        if (!checkStop())
            return false;

        const auto generationStart = clock::now();
        ClosureArchMap<GOut> map;
        // The map ties the closures to the arches of this path and has to be complete before the
        // arches are cut by it. The closure cycles are generated on the graph that has been cut.
        generateArchesClosureMap<GOut>(closures, arches, map);
        cutClosureArches(working, arches, map);
        std::vector<typename GOut::cycle_t*> cycles;
        generateClosureCycles(working, closures, cycles, setup.materials);
        detected.insert(cycles.begin(), cycles.end());
        if (!checkStop())
            return false;
        if (hole)
        {
            cycles.clear();
            // The guard protects the access to the first element. The internal cycles get the
            // unventilated material.
            if (!setup.materials.empty())
                generateInternalCycles(working, arches, closures, cycles, setup.materials[0]);
            detected.insert(cycles.begin(), cycles.end());
        }
        calculationLog() << "generation time: " << millisecondsSince(generationStart) << "\n";
        for (const closure_t& closure : closures)
        {
            // The closure list ends with this iteration, so a simplified form is kept for the
            // steps after the loop.
            runClosures.emplace_back();
            closure.generateSimple(runClosures.back());
        }
        stepsDone += perPath;
        if (perPath > 0)
            notifySteps(perPath, std::wstring());
    }
    // The last point at which a stop is honoured; from here the run goes through to the output.
    if (!checkStop())
        return false;
    // Runs once after the loop because it takes the detected cycles and closures of the whole run,
    // not those of one path.
    adaptCavitiesToScrews(working, 0.002, unventilated, 0.01, slightly, 0.0001, detected, setup.rule, runClosures);

    preserveBoundary(*output, working, threshold, true);
    *output = working;
    // Without an increased-resistance output the cast is given null and yields null, so both a
    // missing node and one that does not receive closures are passed over.
    if (auto* receiver = dynamic_cast<PathClosureReceiver*>(increased.get()))
        receiver->setClosures(runClosures);
    // Makes up the steps of skipped holes, and the whole amount when perPath was 0, so that a
    // completed detection reports exactly kRequiredSteps.
    if (stepsDone < kRequiredSteps)
        notifySteps(kRequiredSteps - stepsDone, std::wstring());
    calculationLog() << "total time: " << millisecondsSince(start) << "\n\n";
    return AlgorithmValidator::validate();
}

template <class GIn, class GOut>
template <class Archive>
void PSLGBoundaryAlgorithmValidator<GIn, GOut>::serialize(Archive& ar, const unsigned int version)
{
    // Archive versions 0 and 1 are accepted; a higher one is refused before anything is read.
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    serializeStoredPartOnly(*this, ar);
}

} // namespace ci::geometry

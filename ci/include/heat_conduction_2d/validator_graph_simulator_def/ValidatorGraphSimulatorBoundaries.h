#pragma once

// The run's boundary solver and the two boundary tests handed to it: whether a boundary takes part in
// the run, and whether two boundaries touch; and the count of the run's environments, the solver's
// groups, made the same way before anything is meshed.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/ConnectedBoundaries.h"
#include "heat_conduction_2d/LeftOutAnalysis.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/ExternalConditionMissing.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

template <class T>
boost::shared_ptr<BoundarySolver> ValidatorGraphSimulator<T>::makeBoundarySolver(
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode, const ConnectedTest& connected,
    const UsedTest& used, const ParameterMap& globalParameters, const ParameterMapList& boundaryConditions,
    const std::string& variant) const
{
    const auto settingsOf = [&dictionaryNode](const char* name) -> ParameterMap
    {
        const auto node =
            boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(boost::shared_ptr<AlgorithmValidator>(
                dictionaryNode->getValidator("algorithm_parameters", name)));
        if (!node)
            boost::throw_exception(boost::bad_weak_ptr());
        return node->getParameterMap();
    };
    const ParameterMap coupling = settingsOf("boundary_coupling");
    const ParameterMap grouping = settingsOf("boundary_grouping");
    const ParameterMap timing = settingsOf("boundary_timing");
    return boost::make_shared<BoundarySolver>(globalParameters, boundaryConditions, coupling, grouping,
                                              timing, climaticCountries, connected, used, variant,
                                              std::wstring(), true);
}

template <class T>
boost::shared_ptr<BoundarySolver> ValidatorGraphSimulator<T>::createBoundarySolver(
    const ParameterMap& input, bool dynamic,
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode, const ConnectedTest& connected,
    const UsedTest& used, const ParameterMap& globalParameters, const ParameterMapList& boundaryConditions,
    const std::string& variant)
{
    bool newBoundaryConditions = true;
    ci::get_param("new_boundary_conditions", input, newBoundaryConditions);
    // A dynamic series keeps one solver, with its precomputed state, from step to step.
    if (!newBoundaryConditions && dynamic)
        return cachedBoundarySolver;

    const auto graph = lockValidatorGraph();
    try
    {
        return makeBoundarySolver(dictionaryNode, connected, used, globalParameters, boundaryConditions,
                                  variant);
    }
    catch (const ExternalConditionMissing& missing)
    {
        lastError = 4;
        lastErrorString = missing.what();
        // The heat flows are the simulation itself: a flows variant that derives a value from an
        // external condition fails the run; only a condensation or mould run can be left out.
        if (variant == "dew" || variant == "mold")
            lastUnpreparedAnalysis = unpreparedAnalysisText(variant, missing);
        return boost::shared_ptr<BoundarySolver>();
    }
    catch (const std::runtime_error& error)
    {
        lastError = 4;
        lastErrorString = error.what();
        return boost::shared_ptr<BoundarySolver>();
    }
}

template <class T>
int ValidatorGraphSimulator<T>::countSolverEnvironments(
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode, const ConnectedTest& connected,
    const UsedTest& used, const ParameterMap& input, const ParameterMapList& boundaryConditions)
{
    ParameterMap globalParameters;
    ci::get_param("global_parameters", input, globalParameters);
    std::string variant = "flows";
    ci::get_param("boundary_variant", input, variant);
    // The boundary tests fill the run's caches: they start and end empty around the count, which
    // is no run.
    connectedBoundariesCache.clear();
    usedBoundariesCache.clear();
    int count = -1;
    try
    {
        const auto solver = makeBoundarySolver(dictionaryNode, connected, used, globalParameters,
                                               boundaryConditions, variant);
        count = static_cast<int>(solver->getGroups().size());
    }
    catch (const std::exception&)
    {
        // A configuration the solver refuses, or settings nodes that are gone: the run says so
        // itself, before it meshes.
    }
    connectedBoundariesCache.clear();
    usedBoundariesCache.clear();
    return count;
}

template <class T>
int ValidatorGraphSimulator<T>::countEnvironments(int section, int fill, int boundary,
                                                  const ParameterMapList& boundaryConditions,
                                                  const ParameterMap& input)
{
    const auto graph = validatorGraph.lock();
    if (!graph || !checkIndices(*graph, section, fill, boundary).empty())
        return -1;
    const auto dictionaryNode = boost::dynamic_pointer_cast<DictionaryAlgorithmValidator>(
        graph->getDictionaryValidator(section, fill, boundary));
    const auto boundaryNode = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getIncreasedResistanceBoundaryValidator(section, fill, boundary));
    // A graph the boundary steps have not made for the current model counts nothing.
    const auto boundaryGraph = boundaryNode && boundaryNode->isHierarichyValid()
                                   ? boost::dynamic_pointer_cast<BoundaryGraph>(boundaryNode->getGraph())
                                   : BoundaryGraphPtr();
    // Without edges there is nothing to simulate, which the run says itself.
    if (!dictionaryNode || !boundaryGraph || boundaryGraph->getArches().empty())
        return -1;
    // The graph the run copies: the elements groups change none of its conditions.
    const ConnectedTest connected = [this, boundaryGraph](int a, int b)
    { return connectedBoundaries(boundaryGraph, a, b); };
    const UsedTest used = [this, boundaryGraph](int id) { return usedBoundary(boundaryGraph, id); };
    return countSolverEnvironments(dictionaryNode, connected, used, input, boundaryConditions);
}

template <class T> bool ValidatorGraphSimulator<T>::usedBoundary(const BoundaryGraphPtr& graph, int id)
{
    // Filled by the first call of a run; every later call of the run answers from it.
    if (usedBoundariesCache.empty())
    {
        if (graph)
            for (const auto* arch : graph->getArches())
                usedBoundariesCache.insert(arch->boundaryID);
        usedBoundariesCache.insert(-1);
    }
    return usedBoundariesCache.count(id) != 0;
}

template <class T>
bool ValidatorGraphSimulator<T>::connectedBoundaries(const BoundaryGraphPtr& graph, int a, int b)
{
    if (connectedBoundariesCache.empty() && graph)
        ci::heat_conduction_2d::connectedBoundaries(*graph, std::vector<bool>(), connectedBoundariesCache);
    if (a == b)
        return true;
    if (a < 0 || a >= static_cast<int>(connectedBoundariesCache.size()))
        return false;
    return connectedBoundariesCache[static_cast<std::size_t>(a)].count(b) != 0;
}

} // namespace ci::heat_conduction_2d

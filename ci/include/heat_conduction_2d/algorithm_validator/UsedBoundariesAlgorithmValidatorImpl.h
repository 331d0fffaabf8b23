/*
 * Keeps one parameter table per boundary solver. The constructor appends a tab descriptor for each
 * solver, and validate() refills parameter_map with one table per solver, keyed by the solver's
 * variant. Both passes skip empty solver pointers, so the tabs and the tables cover the same
 * solvers. The table contents come from the used_boundaries functions, which also answer the two
 * per-month questions.
 */
#pragma once

// Member definitions and archive form of UsedBoundariesAlgorithmValidator;
// included by the instantiation units only.

#include "heat_conduction_2d/algorithm_validator/UsedBoundariesAlgorithmValidator.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/algorithm_validator/ParameterMapNodeArchive.h"
#include "heat_conduction_2d/algorithm_validator/UsedBoundariesTable.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <tuple>
#include <utility>

namespace ci::heat_conduction_2d
{

template <class G> UsedBoundariesAlgorithmValidator<G>::UsedBoundariesAlgorithmValidator() = default;

template <class G>
UsedBoundariesAlgorithmValidator<G>::UsedBoundariesAlgorithmValidator(
    const std::string& nodeName, SolverList solvers,
    const boost::shared_ptr<ParameterMapAlgorithmValidator>& globalParameters)
    : ParameterMapAlgorithmValidator(nodeName, DescriptorList()), m_boundarySolvers(std::move(solvers)),
      m_globalParameters(globalParameters)
{
    // Reads m_boundarySolvers, so it has to run after the member initialisers. The base received
    // an empty descriptor list, so the tabs follow the order of the solvers.
    initDescriptors();
}

template <class G> UsedBoundariesAlgorithmValidator<G>::~UsedBoundariesAlgorithmValidator() = default;

template <class G> void UsedBoundariesAlgorithmValidator<G>::initDescriptors()
{
    for (const auto& solver : m_boundarySolvers)
        if (solver)
            descriptors.push_back(used_boundaries::tabDescriptor(*solver));
}

template <class G> bool UsedBoundariesAlgorithmValidator<G>::validate()
{
    if (!validateInputs(false))
        return false;
    // Cleared only once the inputs are valid: a failing input leaves the previous tables in place,
    // and a variant that has gone does not linger.
    parameter_map.clear();
    // Fetched once per call, so every table is built from the same choices.
    const used_boundaries::UFactorChoices choices = Boundary::getUFactorChoices(m_globalParameters);
    // Solvers that share a variant share a key, and the later one replaces the earlier table.
    for (const auto& solver : m_boundarySolvers)
        if (solver)
            parameter_map[solver->getVariant()] = used_boundaries::variantTable(*solver, choices);
    return ParameterMapAlgorithmValidator::validate();
}

template <class G>
bool UsedBoundariesAlgorithmValidator<G>::perMonthTemperatureRequired(const boost::shared_ptr<BoundarySolver>& solver)
{
    // An empty pointer answers false and is not dereferenced.
    return solver && used_boundaries::perMonthTemperatureRequired(*solver);
}

template <class G>
bool UsedBoundariesAlgorithmValidator<G>::perMonthHumidityRequired(const boost::shared_ptr<BoundarySolver>& solver)
{
    return solver && used_boundaries::perMonthHumidityRequired(*solver);
}

template <class G>
template <class Archive>
void UsedBoundariesAlgorithmValidator<G>::save(Archive& ar, const unsigned int /*version*/) const
{
    node_archive::saveParameterMapNode(ar, *this);
}

template <class G>
template <class Archive>
void UsedBoundariesAlgorithmValidator<G>::load(Archive& ar, const unsigned int version)
{
    // std::tie passes references, so the loader can fill the members in place. The solver list and
    // the global parameters are not among them.
    node_archive::loadParameterMapNode(
        ar, version, *this,
        std::tie(name, valid, dirty, inValidators, outValidators, inBindMap, outBindMap, parameter_map));
}

} // namespace ci::heat_conduction_2d

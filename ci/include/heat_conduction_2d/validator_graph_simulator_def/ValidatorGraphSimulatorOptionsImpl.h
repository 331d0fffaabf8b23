/*
 * Works out, for a run's options, whether radiation matters in the section: in its cavities, and
 * in the boundary conditions its edges use. The init override stores the driver and nodes, then
 * hands over to the base init, which calls back into getRadiativeCavities. That method reads
 * cavities from the boundary graph's cycles and conditions through the driver, whose usedBoundary
 * cache it shares.
 */
#pragma once

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorOptions.h"
#include "heat_conduction_2d/validator_graph_simulator_options_base/ValidatorGraphSimulatorOptionsBaseImpl.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

namespace ci::heat_conduction_2d
{

template <class T>
void ValidatorGraphSimulatorOptions<T>::init(
    const boost::shared_ptr<Simulator>& simulator_, const ParameterMap& input,
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode_,
    const boost::shared_ptr<AlgorithmValidator>& parameterNode,
    const boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>& boundaryNode_)
{
    simulator = simulator_;
    dictionaryNode = dictionaryNode_;
    boundaryNode = boundaryNode_;
    Base::init(simulator_, input, dictionaryNode_, parameterNode);
}

template <class T>
void ValidatorGraphSimulatorOptions<T>::getRadiativeCavities(bool& radiativeCavities, bool& radiationOnly,
                                                             bool& radiationBoundaries) const
{
    using BoundaryGraph = typename Simulator::BoundaryGraph;
    radiativeCavities = false;
    // Starts true so that a single cavity that is not radiative-only can clear it.
    radiationOnly = true;
    radiationBoundaries = false;

    // A null graph, or one of another type, skips the cavity scan, leaving both cavity flags
    // false.
    const auto graph = boost::dynamic_pointer_cast<BoundaryGraph>(boundaryNode->getGraph());
    const auto runDefault = static_cast<Material::CavityHeatTransmission>(this->analysisDefaultHt);
    if (graph)
        for (const auto* cycle : graph->getCycles())
            if (cycle->isRadiativeCavity(runDefault))
            {
                radiativeCavities = true;
                if (!cycle->isRadiativeOnlyCavity(runDefault))
                    radiationOnly = false;
            }
    // With no radiative cavity the starting true would survive, so it is cleared; two such
    // cavities, one not radiative-only, give true and false.
    if (!radiativeCavities)
        radiationOnly = false;

    std::vector<ParameterMap> conditions;
    simulator->getBoundaryConditions(dictionaryNode, conditions);
    for (std::size_t i = 0; i < conditions.size(); ++i)
    {
        // The list index serves as boundary ID: if the edges carry 0 and 2, condition 1 is
        // skipped.
        if (!simulator->usedBoundary(graph, static_cast<int>(i)))
            continue;
        const ParameterMap variant = options_detail::subMap(conditions[i], this->boundaryVariant.c_str());
        std::string flowRateType, type;
        ci::get_param("flow_rate_type", variant, flowRateType);
        ci::get_param("type", conditions[i], type);
        if (flowRateType == "detailed_radiation" || flowRateType == "blackbody_radiation" ||
            type == "radiant_enclosure")
        {
            // One match settles the answer, and the cavity flags are already final.
            radiationBoundaries = true;
            return;
        }
    }
}

} // namespace ci::heat_conduction_2d

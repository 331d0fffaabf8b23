#pragma once

// The run options of the 2D driver: the base options plus the nodes of the section that the
// radiative check of the quality preset reads.

#include "heat_conduction_2d/validator_graph_simulator_options_base/ValidatorGraphSimulatorOptionsBase.h"

namespace ci::geometry
{
class Graph2DAlgorithmValidator;
}

namespace ci::heat_conduction_2d
{

template <class T> class ValidatorGraphSimulatorOptions : public ValidatorGraphSimulatorOptionsBase<T>
{
public:
    using Base = ValidatorGraphSimulatorOptionsBase<T>;
    using typename Base::Simulator;

    // Stores the driver and the two nodes first: the base init asks getRadiativeCavities, which
    // reads them.
    void init(const boost::shared_ptr<Simulator>& simulator, const ParameterMap& input,
              const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
              const boost::shared_ptr<AlgorithmValidator>& parameterNode,
              const boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>& boundaryNode);

    void getRadiativeCavities(bool& radiativeCavities, bool& radiationOnly,
                              bool& radiationBoundaries) const override;

    boost::shared_ptr<Simulator> simulator;
    boost::shared_ptr<DictionaryAlgorithmValidator> dictionaryNode;
    // The section's increased-resistance boundary node; its graph is the pipeline's boundary graph.
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> boundaryNode;
};

} // namespace ci::heat_conduction_2d

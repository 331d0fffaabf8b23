#pragma once

// The simulation steps of a run and the heat-flow checks of each step.
// Placeholder bodies: a run that reaches the steps fails with code 5 until they are built.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "heat_conduction_2d/step_simulator/StepSimulator.h"

namespace ci::heat_conduction_2d
{

template <class T> bool ValidatorGraphSimulator<T>::initSimulationSteps(const StepsInput&, StepsOutput&)
{
    lastError = 5;
    return false;
}

template <class T> bool ValidatorGraphSimulator<T>::doSimulation(const StepsInput&, StepsOutput&)
{
    lastError = 5;
    return false;
}

template <class T>
int ValidatorGraphSimulator<T>::getMaxElements(const boost::shared_ptr<SimulationDataBase<T>>&,
                                               const boost::shared_ptr<SimulationAnalysisBase<T>>&, int,
                                               const OptionsBase&) const
{
    return 0;
}

template <class T>
boost::shared_ptr<StepSimulatorBase<T>>
ValidatorGraphSimulator<T>::createStepSimulator(const std::string& type) const
{
    if (type == "linear")
        return linearStepSimulator;
    if (type == "quadratic")
        return quadraticStepSimulator;
    return boost::shared_ptr<StepSimulatorBase<T>>();
}

template <class T>
void ValidatorGraphSimulator<T>::getRadiationBoundaries(const boost::shared_ptr<BoundarySolver>&,
                                                        std::set<int>&, std::set<int>&, std::vector<T>&) const
{
}

template <class T>
T ValidatorGraphSimulator<T>::getSimulationTime(const ParameterMap&, const boost::shared_ptr<BoundarySolver>&,
                                                bool) const
{
    return T(0);
}

template <class T> void ValidatorGraphSimulator<T>::getDynamicStep(const ParameterMap&, T&, int&) const {}

template <class T>
T ValidatorGraphSimulator<T>::getFlowError(const boost::shared_ptr<SimulationAnalysisBase<T>>&,
                                           const boost::shared_ptr<BoundarySolver>&) const
{
    return T(0);
}

template <class T>
T ValidatorGraphSimulator<T>::getFlow10211C2(const boost::shared_ptr<SimulationAnalysisBase<T>>&,
                                             const boost::shared_ptr<BoundarySolver>&) const
{
    return T(0);
}

template <class T> T ValidatorGraphSimulator<T>::getFlowError10211C2(const std::vector<T>&) const
{
    return T(0);
}

template <class T>
T ValidatorGraphSimulator<T>::getRadiativeError15099(
    const boost::shared_ptr<SimulationAnalysisBase<T>>&,
    const boost::shared_ptr<SimulationAnalysisBase<T>>&) const
{
    return T(0);
}

} // namespace ci::heat_conduction_2d

#pragma once

// What the simulation driver hands to a step simulator for one step, and where the step puts what it
// made. Shared by the 2D and the 3D step simulators.

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationDataBase;
template <class T> class SimulationResultBase;
template <class T> class SimulationAnalysisBase;

template <class T> struct StepSimulatorInput
{
    // false: a steady solve of simulationData; true: one more time step of the running transient run.
    bool continueSimulation = false;
    // The steady solve starts a transient run (read by the 3D simulators only).
    bool staticForDynamic = false;
    boost::shared_ptr<SimulationDataBase<T>> simulationData;
    // The mesh of the previous step; the same mesh as simulationData for time steps.
    boost::shared_ptr<SimulationDataBase<T>> previousSimulationData;
    // The previous step's result on previousSimulationData: start values of a time step, and the
    // temperatures at which temperature-dependent properties are taken.
    boost::shared_ptr<SimulationResultBase<T>> previousResult;
    boost::shared_ptr<SimulationAnalysisBase<T>> previousAnalysis;
    // Refinement step from 0 and the number of steps; 0 and 1 for time steps.
    int step = 0;
    int steps = 1;
    // Simulation time stamped on the result (s).
    T time = 0;
    // Implicit sub-steps per time step; below 1 counts as 1.
    int subSteps = 1;
    unsigned int maxIterations = 0;
    // Stop tolerance on the residual norm of the conjugate gradient.
    T maxError = 0;
    // Target relative error per triangle of the error estimate (a fraction); 0 for time steps.
    T maxTriangleError = 0;
    // Flow imbalance of the previous refinement step; 0 for time steps.
    T previousFlowError = 0;
    // Triangle cap of the next refinement; 0 or less: no error estimate in this step.
    int maxElements = 0;
    // Percent done (0 to 100); answers false when the user asked to stop.
    boost::function<bool(int)> progressCallback;
    // No error estimate is needed after the last refinement step.
    bool lastStep = true;
};

// References to the caller's storage.
template <class T> struct StepSimulatorOutput
{
    StepSimulatorOutput(boost::shared_ptr<SimulationResultBase<T>>& result_,
                        boost::shared_ptr<SimulationAnalysisBase<T>>& analysis_,
                        std::vector<T>& requiredAreas_, T& timeStep_)
        : result(result_), analysis(analysis_), requiredAreas(requiredAreas_), timeStep(timeStep_)
    {
    }

    // Always written: the new result and analysis.
    boost::shared_ptr<SimulationResultBase<T>>& result;
    boost::shared_ptr<SimulationAnalysisBase<T>>& analysis;
    // One required area per triangle, written only by a step that estimates its error.
    std::vector<T>& requiredAreas;
    // Steady steps write the suggested time step; time steps read the length of the step to take (s).
    T& timeStep;
};

} // namespace ci::heat_conduction_2d

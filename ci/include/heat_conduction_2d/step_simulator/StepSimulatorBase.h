#pragma once

// The state that the 2D and 3D step simulators share: the pointers of the step being run, the kept
// transient solver and domain element groups, what the simulator did last and the warnings of the
// last call. A simulator is created once with its driver and used by one thread at a time.

#include "heat_conduction_2d/step_simulator/StepSimulatorInput.h"

#include <boost/any.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class StepSimulatorBase
{
public:
    enum State : std::int32_t
    {
        // Nothing simulated since construction or the last clear.
        StateNone = 0,
        StateSteady = 1,
        StateTransient = 2,
    };

    struct Warning
    {
        // Every temperature the boundary imposes is the same (or none is imposed): no heat flows.
        static constexpr std::int32_t kUniformTemperature = 1;
        // A solve ended without meeting its tolerance, or gave values that are not numbers.
        static constexpr std::int32_t kNotConverged = 2;

        std::int32_t code = 0;
    };

    using input_t = StepSimulatorInput<T>;
    using output_t = StepSimulatorOutput<T>;

    StepSimulatorBase() = default;
    StepSimulatorBase(const StepSimulatorBase&) = delete;
    StepSimulatorBase& operator=(const StepSimulatorBase&) = delete;
    virtual ~StepSimulatorBase() = default;

    // One steady step or time step. False only when a time step is asked of a simulator that has
    // simulated nothing: the output, the state and the warnings are then left as they were.
    virtual bool simulate(const input_t& input, output_t& output) = 0;
    // Drops the step's pointers, the transient solver and the domain groups, the state and the
    // warnings; the progress callback stays.
    virtual void clear()
    {
        m_simulationData.reset();
        m_previousSimulationData.reset();
        m_previousResult.reset();
        m_previousAnalysis.reset();
        m_solverState = boost::any();
        m_domainGroups = boost::any();
        m_state = StateNone;
        m_warnings.clear();
    }

    boost::function<bool(int)> getProgressCallback() const { return m_progressCallback; }
    // Calls the progress callback (throws boost::bad_function_call when it is empty).
    bool reportProgress(int percent) const { return m_progressCallback(percent); }
    const std::vector<Warning>& getWarnings() const { return m_warnings; }
    State getState() const { return m_state; }
    // The mesh of the last step; a time step must run on the mesh of the last steady step, to which
    // the kept domain groups and transient solver belong.
    const boost::shared_ptr<SimulationDataBase<T>>& getSimulationData() const { return m_simulationData; }
    // The English text of a warning code, the key of its translation (ci::Translation); null for an
    // unknown code.
    static const char* getWarningText(std::int32_t code)
    {
        switch (code)
        {
        case Warning::kUniformTemperature:
            return "During the simulation period all boundary temperatures have the same value. Please "
                   "double "
                   "check boundary conditions.";
        case Warning::kNotConverged:
            return "The solver did not converge within the iteration limit: results may be inaccurate. Raise "
                   "the "
                   "maximum number of iterations or check the model.";
        default:
            return nullptr;
        }
    }

    // The common start of a step. `TransientSolver` is the transient solver type of the step's
    // solver traits: a time step that follows a steady step gets an empty pointer of it, so that it
    // builds its solver from the kept domain groups.
    template <class TransientSolver> bool initSimulation(const input_t& input, State& callState);

protected:
    void addWarning(std::int32_t code)
    {
        for (const Warning& w : m_warnings)
            if (w.code == code)
                return;
        m_warnings.push_back(Warning{code});
    }

    boost::function<bool(int)> m_progressCallback;
    boost::shared_ptr<SimulationDataBase<T>> m_simulationData;
    boost::shared_ptr<SimulationDataBase<T>> m_previousSimulationData;
    boost::shared_ptr<SimulationResultBase<T>> m_previousResult;
    boost::shared_ptr<SimulationAnalysisBase<T>> m_previousAnalysis;
    // Empty, or a boost::shared_ptr to the running transient solver (possibly empty: a transient run
    // is about to start).
    boost::any m_solverState;
    // Empty, or the domain element-group variants of the last steady step, kept for the time steps.
    boost::any m_domainGroups;
    State m_state = StateNone;
    std::vector<Warning> m_warnings;
};

template <class T>
template <class TransientSolver>
bool StepSimulatorBase<T>::initSimulation(const input_t& input, State& callState)
{
    m_warnings.clear();
    callState = StateNone;
    if (input.continueSimulation && m_state == StateNone)
        return false;
    if (!input.continueSimulation)
    {
        clear();
        callState = StateSteady;
    }
    else
    {
        // The first time step after a steady step builds its solver; later ones reuse it.
        if (m_state == StateSteady)
            m_solverState = boost::shared_ptr<TransientSolver>();
        callState = StateTransient;
    }
    m_simulationData = input.simulationData;
    m_previousSimulationData = input.previousSimulationData;
    m_previousResult = input.previousResult;
    m_previousAnalysis = input.previousAnalysis;
    m_progressCallback = input.progressCallback;
    return true;
}

} // namespace ci::heat_conduction_2d

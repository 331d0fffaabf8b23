#pragma once

// The node at the end of a section's validator graph. Validating it is how a
// simulation runs: the node validates everything upstream, then runs the
// project's simulation tasks one after the other with a shared context that
// hands out the section's simulator. The outputs of the last task become the
// node's parameter map and descriptors, which the Simulation panel and the
// results display read.
//
// The node owns no simulation logic: it fixes the order of a run, passes
// progress and stop requests between the tasks and the task thread, and turns
// periodic results that the scripts return as dictionaries into
// DynamicLagResults objects.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "interface/Task.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

class SimulatorValidator : public ParameterMapAlgorithmValidator
{
public:
    using Tasks = std::vector<boost::shared_ptr<i_task_t>>;

    // Unnamed, with no outputs, tasks, context or callback (used by loading).
    SimulatorValidator();
    explicit SimulatorValidator(const std::string& name);
    SimulatorValidator(const SimulatorValidator&) = delete;
    SimulatorValidator& operator=(const SimulatorValidator&) = delete;
    ~SimulatorValidator() override;

    // Valid and clean, the outputs rebuilt from the defaults of the output
    // descriptors of the last run.
    void clear() override;
    // Validates the inputs, then, when the node is invalid, runs the tasks.
    // True when the inputs validated and every task succeeded. A missing
    // "global_parameters" input or an expired input raises boost::bad_weak_ptr;
    // exceptions of the tasks pass through.
    bool validate() override;
    bool isStoppable() const override;
    // Asks the run in progress to stop: the next step callback answers false.
    // Called from the GUI thread while a task thread validates the node.
    void stop() override;
    // 0: the tasks announce their own progress through the step callback.
    int getRequiredSteps() const override;

    // Replaces the tasks and the context; the node's state and outputs stay.
    void setTasks(Tasks tasks, boost::shared_ptr<i_unknown_t> context);

    // The input bound as "global_parameters" (boost::bad_weak_ptr when it is
    // missing or gone; AlgorithmValidator::Error(1) when it holds no map).
    boost::shared_ptr<ParameterMapAlgorithmValidator> getGlobalParametersValidator() const;

    // The step callback handed to every task: false, reporting nothing, once a
    // stop was asked; otherwise forwards `done` (total -1) or `-total` (a new
    // phase of that many steps) with the text to the step notifier.
    bool simulatorTaskStepCallback(int total, int done, const std::wstring& text);

    // Applied to every described output after a run: a value described as
    // "hc2d_dynamic_lag_result_dlg" that holds a map becomes a
    // boost::shared_ptr<DynamicLagResults>; anything else stays.
    void enumerateOutputCallback(boost::any& value, const std::string& bind, const ParameterMap& descriptor);

    // Why the last run failed, as its failing task said it (UTF-8); empty after
    // a run that succeeded, or when the task gave no reason (the driver may
    // keep one). Written by the run on its task thread, read once it has ended.
    const std::string& getFailure() const { return m_failure; }

    // Called once at the end of every run with its success flag; set by the
    // node's owner.
    boost::function<void(bool)> m_simulationPerformed;

private:
    // Runs the tasks in order; the last one writes the node's outputs.
    bool runTasks(const Tasks& tasks, const boost::shared_ptr<i_unknown_t>& context, const ParameterMap& input,
                  const i_task_t::ProgressCallback& callback);

    friend class boost::serialization::access;
    // Members "validator" (the base: links, flags and the outputs of the last
    // run) and "decriptors" (the output descriptors). Versions 0 and 1 load
    // invalid, so that the simulation runs again.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    Tasks m_tasks;
    boost::shared_ptr<i_unknown_t> m_context;
    // Written by stop() on the GUI thread and at the start of a run, read by
    // the step callback on the task thread.
    std::atomic<bool> m_bStop{false};
    std::string m_failure;
};

} // namespace ci::heat_conduction_2d

BOOST_CLASS_VERSION(ci::heat_conduction_2d::SimulatorValidator, 2)
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SimulatorValidator, "ci_hc2d_simulator_validator")

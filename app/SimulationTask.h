#pragma once

// One scripted task of the project: it runs the project's script at its index
// in the embedded interpreter, with the task's inputs as the globals "Input"
// and "InputDescriptors", and reads the script's "Output" and
// "OutputDescriptors" back. The simulation script (index 0) also finds the
// project's driver as "Simulator". The script's text is fetched through the
// task's getter each time it runs, so a project script is never read from
// anywhere but the document.
//
// Threads: `doWork` runs on the task thread and holds the interpreter lock
// for its whole duration; the driver's run inside it releases the lock. The
// settings and the output target are set on the GUI thread and copied under
// a lock when a run starts.

#include "python/ScriptOutputSink.h"

#include "interface/Task.h"
#include "parameter/ParameterMap.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>

#include <mutex>
#include <string>

class wxEvtHandler;

namespace Veltrin
{

// Where the scripts of a project report: printed text and tracebacks go to
// the sink, the "error" text of a script's output becomes a script-error
// event (command 14) of the main window. Without a sink, or without a main
// window, the text goes to the process's standard error, so headless runs
// and tests see it.
struct ScriptOutputTarget
{
    ScriptOutputSink sink;
    wxEvtHandler* mainWindow = nullptr; // not owned
};

class SimulationTask : public ci::i_task_t, public boost::enable_shared_from_this<SimulationTask>
{
public:
    using SourceGetter = boost::function<void(std::string&)>;

    SimulationTask(int index, const std::string& name, SourceGetter getSource);
    SimulationTask(const SimulationTask&) = delete;
    SimulationTask& operator=(const SimulationTask&) = delete;
    ~SimulationTask() override;

    // Answers ci::iid_task; the task must be held by a shared pointer.
    bool query_interface(const ci::iid_t& iid, void* out) override;
    // Runs the script; true when it ran to its end and left a convertible
    // "Output" and "OutputDescriptors". The simulation script runs only over a
    // model with two environments (runStartRefusal, RunEnvironments.h); without
    // them the task fails at once with that refusal. Any other failure gives
    // its reason too: the message of a RuntimeError the script raised, another
    // error with its type, or why the script could not run or left no results.
    // The interpreter must be running and the calling thread must not hold its
    // lock.
    bool doWork(const boost::shared_ptr<ci::i_unknown_t>& context, const ci::ParameterMap& input,
                const ci::DescriptorList& inputDescriptors, ci::ParameterMap& output,
                ci::DescriptorList& outputDescriptors, ProgressCallback progress,
                std::string& failure) override;

    void setApplicationSettings(const ci::ParameterMap& settings);
    void setOutputTarget(const ScriptOutputTarget& target);

    int getIndex() const { return m_index; }
    const std::string& getName() const { return m_name; }
    // The script's current text, through the getter; empty without one.
    std::string fetchScript() const;
    ci::ParameterMap getApplicationSettings() const;
    ScriptOutputTarget getOutputTarget() const;

private:
    const int m_index;
    const std::string m_name;
    const SourceGetter m_getSource;
    mutable std::mutex m_mutex; // guards the two members below
    ci::ParameterMap m_applicationSettings;
    ScriptOutputTarget m_outputTarget;
};

} // namespace Veltrin

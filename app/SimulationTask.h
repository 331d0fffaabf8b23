#pragma once

// One scripted task of the project: it runs the script at its index, fetching
// the script's text through its getter each time it runs. The interpreter
// that runs the text joins with the embedded-Python work; until then a task
// fetches its script and reports that it cannot run it.

#include "interface/Task.h"
#include "parameter/ParameterMap.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>

#include <string>

namespace Veltrin
{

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
    bool doWork(const boost::shared_ptr<ci::i_unknown_t>& context, const ci::ParameterMap& input,
                const ci::DescriptorList& inputDescriptors, ci::ParameterMap& output,
                ci::DescriptorList& outputDescriptors, ProgressCallback progress) override;

    void setApplicationSettings(const ci::ParameterMap& settings);

    int getIndex() const { return m_index; }
    const std::string& getName() const { return m_name; }
    // The script's current text, through the getter; empty without one.
    std::string fetchScript() const;
    const ci::ParameterMap& getApplicationSettings() const { return m_applicationSettings; }

private:
    int m_index;
    std::string m_name;
    SourceGetter m_getSource;
    ci::ParameterMap m_applicationSettings;
};

} // namespace Veltrin

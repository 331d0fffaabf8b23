#include "SimulationTask.h"

#include "ProcessLog.h"

#include <ostream>
#include <utility>

namespace Veltrin
{

SimulationTask::SimulationTask(int index, const std::string& name, SourceGetter getSource)
    : m_index(index), m_name(name), m_getSource(std::move(getSource))
{
}

SimulationTask::~SimulationTask() = default;

bool SimulationTask::query_interface(const ci::iid_t& iid, void* out)
{
    if (iid != ci::iid_task)
        return false;
    *static_cast<boost::shared_ptr<ci::i_task_t>*>(out) = shared_from_this();
    return true;
}

bool SimulationTask::doWork(const boost::shared_ptr<ci::i_unknown_t>& /*context*/,
                            const ci::ParameterMap& /*input*/, const ci::DescriptorList& /*inputDescriptors*/,
                            ci::ParameterMap& /*output*/, ci::DescriptorList& /*outputDescriptors*/,
                            ProgressCallback /*progress*/)
{
    // The script is fetched as a run would, but no interpreter runs it yet.
    fetchScript();
    errorLog() << "The script \"" << m_name << "\" cannot run: this build has no Python interpreter."
               << std::endl;
    return false;
}

void SimulationTask::setApplicationSettings(const ci::ParameterMap& settings)
{
    m_applicationSettings = settings;
}

std::string SimulationTask::fetchScript() const
{
    std::string text;
    if (m_getSource)
        m_getSource(text);
    return text;
}

} // namespace Veltrin

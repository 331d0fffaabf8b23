#include "python/PythonSimulationContext.h"

namespace Veltrin
{

python_context_t::python_context_t(int scriptIndex,
                                   const boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t>&,
                                   const ScriptOutputSink& sink, const std::string& name,
                                   const ci::heat_conduction_2d::SimulatorProgressFunction&)
    : PythonContext(sink, name), m_scriptIndex(scriptIndex)
{
}

python_context_t::~python_context_t() = default;

} // namespace Veltrin

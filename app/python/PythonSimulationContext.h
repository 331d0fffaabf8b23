#pragma once

// The interpreter context of one run of a project script by its simulation
// task. For the simulation script (index 0) it binds "Simulator", a
// `Veltrin.Simulator` over the project's driver and the task's progress
// callback, in the main namespace for the run and removes it when the run
// ends; a script that kept its own reference keeps the driver alive.

#include "python/PythonContext.h"

#include "heat_conduction_2d/SimulatorInterface.h"

#include <boost/shared_ptr.hpp>

namespace Veltrin
{

class python_context_t : public PythonContext
{
public:
    // Throws std::runtime_error("Python error") when a step fails, with the
    // interpreter's error pending on the calling thread.
    python_context_t(int scriptIndex, const boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t>& driver,
                     const ScriptOutputSink& sink, const std::string& name,
                     const ci::heat_conduction_2d::SimulatorProgressFunction& progress);
    python_context_t(const python_context_t&) = delete;
    python_context_t& operator=(const python_context_t&) = delete;
    ~python_context_t() override;

    int getScriptIndex() const { return m_scriptIndex; }

private:
    int m_scriptIndex;
};

} // namespace Veltrin

#include "python/PythonSimulationContext.h"

#include "python/PySimulator.h"
#include "python/PythonLock.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace Veltrin
{

namespace
{
const char* const simulatorGlobal = "Simulator";
}

python_context_t::python_context_t(int scriptIndex,
                                   const boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t>& driver,
                                   const ScriptOutputSink& sink, const std::string& name,
                                   const ci::heat_conduction_2d::SimulatorProgressFunction& progress)
    : PythonContext(sink, name), m_scriptIndex(scriptIndex)
{
    if (m_scriptIndex != 0)
        return;
    PythonLock lock;
    const auto simulator =
        boost::make_shared<PySimulator>(PyObjectPtr::borrowed(getModule()), driver, progress);
    const PyObjectPtr object = makeSimulatorObject(getModule(), simulator);
    // The base's destructor puts the streams back when this throws.
    if (!object || PyDict_SetItemString(getMainDict(), simulatorGlobal, object.get()) != 0)
        throw std::runtime_error("Python error");
}

python_context_t::~python_context_t()
{
    if (m_scriptIndex != 0 || !PythonContext::isRunning())
        return;
    PythonLock lock;
    // An error the task has not printed yet stays pending across the removal.
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    if (PyDict_GetItemString(getMainDict(), simulatorGlobal) &&
        PyDict_DelItemString(getMainDict(), simulatorGlobal) != 0)
        PyErr_Clear();
    PyErr_Restore(type, value, traceback);
}

} // namespace Veltrin

#pragma once

// The native side of the Python type "Veltrin.Simulator": forwards a
// simulation script's calls to the project's simulation driver.

#include "python/PyObjectPtr.h"

#include "heat_conduction_2d/SimulatorInterface.h"

#include <boost/shared_ptr.hpp>

namespace Veltrin
{

class PySimulator
{
public:
    using Driver = ci::heat_conduction_2d::i_simulator_t;
    using ProgressFunction = ci::heat_conduction_2d::SimulatorProgressFunction;

    PySimulator(const PyObjectPtr& module, const boost::shared_ptr<Driver>& driver,
                const ProgressFunction& progress);

private:
    PyObjectPtr m_module;
    boost::shared_ptr<Driver> m_driver;
    ProgressFunction m_progress;
};

// A new Simulator object of `module` sharing `simulator`; null with the
// Python error pending on failure. Needs the interpreter lock.
PyObjectPtr makeSimulatorObject(PyObject* module, const boost::shared_ptr<PySimulator>& simulator);

} // namespace Veltrin

namespace pyext
{

// The type object the module readies and adds as "Simulator".
PyTypeObject* simulatorType();

} // namespace pyext

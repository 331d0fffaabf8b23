#include "python/PySimulator.h"

#include "python/PyTypeSupport.h"

namespace Veltrin
{

PySimulator::PySimulator(const PyObjectPtr& module, const boost::shared_ptr<Driver>& driver,
                         const ProgressFunction& progress)
    : m_module(module), m_driver(driver), m_progress(progress)
{
}

PyObjectPtr makeSimulatorObject(PyObject*, const boost::shared_ptr<PySimulator>&)
{
    PyErr_SetString(PyExc_RuntimeError, "Simulator objects are not available yet");
    return PyObjectPtr();
}

} // namespace Veltrin

namespace pyext
{

namespace
{

PyTypeObject makeSimulatorType()
{
    PyTypeObject type = makeStaticType("Veltrin.Simulator", sizeof(PyObject), "Simulator objects");
    type.tp_new = PyType_GenericNew;
    return type;
}

} // namespace

PyTypeObject* simulatorType()
{
    static PyTypeObject type = makeSimulatorType();
    return &type;
}

} // namespace pyext

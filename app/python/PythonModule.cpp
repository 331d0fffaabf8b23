#include "python/PythonModule.h"

#include "python/PyAnyHolder.h"
#include "python/PyMainFrameType.h"
#include "python/PyObjectPtr.h"
#include "python/PySimulator.h"
#include "python/PyStreamRedirector.h"

#include <string>

namespace Veltrin
{

const char* const analysisUnavailableName = "AnalysisUnavailable";

namespace
{

struct VeltrinModuleType
{
    const char* attribute;
    PyTypeObject* (*type)();
};

// In the order in which they are readied and added.
const VeltrinModuleType veltrinModuleTypes[] = {
    {"StreamRedirector", &pyext::streamRedirectorType},
    {"AnyHolder", &pyext::anyHolderType},
    {"Simulator", &pyext::simulatorType},
    {"MainFrame", &pyext::mainFrameType},
};

PyModuleDef makeVeltrinModuleDefinition()
{
    PyModuleDef definition{};
    definition.m_base = PyModuleDef_HEAD_INIT;
    definition.m_name = "Veltrin";
    definition.m_doc = "The Veltrin Python module";
    definition.m_size = -1;
    return definition;
}

} // namespace

PyObject* initContextFunc()
{
    for (const VeltrinModuleType& entry : veltrinModuleTypes)
        if (PyType_Ready(entry.type()) < 0)
            return nullptr;

    static PyModuleDef definition = makeVeltrinModuleDefinition();
    PyObjectPtr module(PyModule_Create(&definition));
    if (!module)
        return nullptr;
    for (const VeltrinModuleType& entry : veltrinModuleTypes)
        if (PyModule_AddObjectRef(module.get(), entry.attribute, reinterpret_cast<PyObject*>(entry.type())) <
            0)
            return nullptr;
    // A class of the module object, made with it: no state outlives the module.
    const std::string qualified = std::string("Veltrin.") + analysisUnavailableName;
    PyObjectPtr unavailable(PyErr_NewExceptionWithDoc(
        qualified.c_str(),
        "Simulator.simulate: the run's analysis cannot be prepared for the project's conditions "
        "(a condensation or mould run with a humidity class or a temperature derived from an external "
        "condition while none is coupled with it). Its text says which condition lacks what and where to "
        "set it.",
        PyExc_RuntimeError, nullptr));
    if (!unavailable || PyModule_AddObjectRef(module.get(), analysisUnavailableName, unavailable.get()) < 0)
        return nullptr;
    return module.release();
}

} // namespace Veltrin

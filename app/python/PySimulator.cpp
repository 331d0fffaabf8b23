/*
 * Lets scripts query and run a simulation driver through Python objects that share a native
 * PySimulator. An entry point copies the shared pointer out of its object and calls the native
 * method. That method converts script values first, runs the driver through callDriver without the
 * interpreter lock, and converts the answer once the lock is back. Driver failures are kept as
 * plain C++ values while the lock is released and raised as Python errors afterwards.
 * makeSimulatorObject joins the two halves: it lends a token for the native object and calls the
 * type, whose initialiser resolves it.
 */
#include "python/PySimulator.h"

#include "python/NativeHandles.h"
#include "python/PyArguments.h"
#include "python/PyTypeSupport.h"
#include "python/PythonConvert.h"
#include "python/PythonLock.h"
#include "python/PythonModule.h"

// PyMemberDef
#include <structmember.h>

#include <limits>
#include <tuple>
#include <new>
#include <utility>
#include <vector>

// "y#" hands out its length as Py_ssize_t only in this mode; without it the
// interpreter refuses the format at run time.
#if !defined(PyArg_ParseTupleAndKeywords)
#error "Python.h was included without PY_SSIZE_T_CLEAN"
#endif

namespace Veltrin
{

namespace
{

// Raises RuntimeError with a text from native code, which is UTF-8 but not
// trusted to be valid.
void setPySimulatorRuntimeError(const std::string& text)
{
    // Bytes that are not UTF-8 become replacement characters instead of failing the decode. If the
    // string still cannot be made, the error of that call stays pending, so the caller finds an
    // exception set either way.
    PyObjectPtr message(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
    if (message)
        PyErr_SetObject(PyExc_RuntimeError, message.get());
}

// Raises the module's AnalysisUnavailable with `text`; RuntimeError when a
// script rebound the name to something that is not a RuntimeError class.
void setAnalysisUnavailable(PyObject* module, const std::string& text)
{
    // A null module skips the lookup and takes the RuntimeError path below.
    PyObjectPtr type(module != nullptr ? PyObject_GetAttrString(module, analysisUnavailableName) : nullptr);
    // The order matters: only an exception class reaches the subclass test, and that test answers
    // -1 on an error, which counts as no match here. A missing attribute or a failed test leaves
    // its own exception pending, so that is cleared before the fallback raises RuntimeError.
    if (!type || !PyExceptionClass_Check(type.get()) ||
        PyObject_IsSubclass(type.get(), PyExc_RuntimeError) <= 0)
    {
        PyErr_Clear();
        setPySimulatorRuntimeError(text);
        return;
    }
    PyObjectPtr message(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
    if (message)
        PyErr_SetObject(type.get(), message.get());
}

// Raises TypeError with `text`; an error the failed conversion left pending
// becomes its cause, so that the script sees which value did not convert.
void setPySimulatorArgumentError(const char* text)
{
    PyObject* causeType = nullptr;
    PyObject* cause = nullptr;
    PyObject* causeTraceback = nullptr;
    // Fetching empties the error indicator and hands over three references that this function now
    // owns. With nothing pending all three are null, and the result is a plain TypeError without a
    // cause.
    PyErr_Fetch(&causeType, &cause, &causeTraceback);
    if (causeType != nullptr)
    {
        // A fetched value may still be null or a bare argument. Normalising turns it into an
        // exception instance, which is what can carry a traceback and serve as a cause.
        PyErr_NormalizeException(&causeType, &cause, &causeTraceback);
        if (causeTraceback != nullptr && cause != nullptr)
            PyException_SetTraceback(cause, causeTraceback);
    }
    PyErr_SetString(PyExc_TypeError, text);
    if (cause == nullptr)
    {
        Py_XDECREF(causeType);
        Py_XDECREF(causeTraceback);
        return;
    }
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    // The new TypeError is taken out of the indicator again because PyException_SetCause needs its
    // instance, not the class and text that PyErr_SetString was given. PyErr_Restore later takes
    // over these three references, which leaves only `causeType` and `causeTraceback` to drop at
    // the end.
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (value != nullptr)
        PyException_SetCause(value, cause); // steals `cause`
    else
        Py_DECREF(cause);
    PyErr_Restore(type, value, traceback);
    Py_XDECREF(causeType);
    Py_XDECREF(causeTraceback);
}

// A conversion of a driver's answer that failed without saying why.
void setPySimulatorAnswerError()
{
    if (!PyErr_Occurred())
        PyErr_SetString(PyExc_RuntimeError,
                        "The simulation driver's answer cannot be converted to Python objects");
}

} // namespace

PySimulator::PySimulator(const PyObjectPtr& module, const boost::shared_ptr<Driver>& driver,
                         const ProgressFunction& progress)
    : m_module(module), m_driver(driver), m_progress(progress)
{
}

// Needs the interpreter lock on entry and holds it again on return. `call` runs without it and so
// must work on C++ values only; its results come back through variables it captures by reference.
// After false a Python exception is pending and those variables must not be taken as an answer.
template <class Call> bool PySimulator::callDriver(Call&& call) const
{
    if (!m_driver)
    {
        PyErr_SetString(PyExc_RuntimeError, "This Simulator has no simulation driver");
        return false;
    }
    // Records how the call ended, because no Python exception can be raised until the interpreter
    // lock is back. The text is copied into `failure` since the exception object ends with its
    // handler.
    enum class Outcome
    {
        Done,
        NoMemory,
        Failed
    } outcome = Outcome::Done;
    std::string failure;
    {
        // The interpreter lock is given up before the driver mutex is awaited. In the other order
        // a thread could wait for the mutex while holding the interpreter lock, and the mutex
        // owner could wait for that lock: a deadlock. Destruction runs in reverse, so the mutex is
        // free again before this thread asks for the interpreter lock.
        const PythonUnlock unlock;
        const std::lock_guard<std::mutex> lock(m_driverMutex);
        try
        {
            call(*m_driver);
        }
        catch (const std::bad_alloc&)
        {
            // This handler has to precede the one for std::exception, its base class, so that
            // exhausted memory becomes a MemoryError and not a RuntimeError.
            outcome = Outcome::NoMemory;
        }
        catch (const std::exception& error)
        {
            outcome = Outcome::Failed;
            failure = error.what();
        }
        catch (...)
        {
            outcome = Outcome::Failed;
        }
    }
    switch (outcome)
    {
    case Outcome::Done:
        return true;
    case Outcome::NoMemory:
        PyErr_NoMemory();
        return false;
    case Outcome::Failed:
        break;
    }
    // `failure` is empty when the thrown object was no std::exception or had an empty text; the
    // fixed message then stands in.
    setPySimulatorRuntimeError(failure.empty() ? std::string("The simulation driver failed") : failure);
    return false;
}

// Called after callDriver has returned, since building Python objects needs the interpreter lock.
// On failure the partial result is dropped and an exception is certain to be pending, as the
// interpreter treats null without one as an error of its own.
PyObjectPtr PySimulator::listAnswer(const std::vector<ci::ParameterMap>& answer) const
{
    PyObjectPtr result;
    if (!convert(m_module.get(), answer, result))
    {
        setPySimulatorAnswerError();
        return PyObjectPtr();
    }
    return result;
}

PyObjectPtr PySimulator::dictAnswer(const ci::ParameterMap& answer) const
{
    PyObjectPtr result;
    if (!convert(m_module.get(), answer, result))
    {
        setPySimulatorAnswerError();
        return PyObjectPtr();
    }
    return result;
}

// The pattern of the query methods: the driver fills a local C++ container while the lock is
// released, and the container becomes Python objects afterwards. If callDriver fails, its
// exception is already set and null passes it on.
PyObjectPtr PySimulator::getGeometryInfo() const
{
    std::vector<ci::ParameterMap> answer;
    if (!callDriver([&](const Driver& driver) { driver.getGeometryInfo(answer); }))
        return PyObjectPtr();
    return listAnswer(answer);
}

PyObjectPtr PySimulator::getSpecialElementsInfo(int geometry) const
{
    std::vector<ci::ParameterMap> answer;
    if (!callDriver([&](const Driver& driver) { driver.getSpecialElementsInfo(geometry, answer); }))
        return PyObjectPtr();
    return listAnswer(answer);
}

PyObjectPtr PySimulator::getFillInfo(int geometry) const
{
    std::vector<ci::ParameterMap> answer;
    if (!callDriver([&](const Driver& driver) { driver.getFillInfo(geometry, answer); }))
        return PyObjectPtr();
    return listAnswer(answer);
}

PyObjectPtr PySimulator::getBoundaryInfo(int geometry, int fill) const
{
    std::vector<ci::ParameterMap> answer;
    if (!callDriver([&](const Driver& driver) { driver.getBoundaryInfo(geometry, fill, answer); }))
        return PyObjectPtr();
    return listAnswer(answer);
}

PyObjectPtr PySimulator::getBoundaryConditions(int geometry, int fill, int boundary) const
{
    std::vector<ci::ParameterMap> answer;
    if (!callDriver([&](const Driver& driver)
                    { driver.getBoundaryConditions(geometry, fill, boundary, answer); }))
        return PyObjectPtr();
    return listAnswer(answer);
}

PyObjectPtr PySimulator::getSimulationSettings(int geometry, int fill, int boundary) const
{
    ci::ParameterMap answer;
    if (!callDriver([&](const Driver& driver)
                    { driver.getSimulationSettings(geometry, fill, boundary, answer); }))
        return PyObjectPtr();
    return dictAnswer(answer);
}

PyObjectPtr PySimulator::getSettings(int geometry, int fill, int boundary, const std::string& name) const
{
    ci::ParameterMap answer;
    if (!callDriver([&](const Driver& driver)
                    { driver.getSettings(geometry, fill, boundary, name, answer); }))
        return PyObjectPtr();
    return dictAnswer(answer);
}

PyObjectPtr PySimulator::getBoundaryTiming(int geometry, int fill, int boundary) const
{
    ci::ParameterMap answer;
    if (!callDriver([&](const Driver& driver)
                    { driver.getBoundaryTiming(geometry, fill, boundary, answer); }))
        return PyObjectPtr();
    return dictAnswer(answer);
}

PyObjectPtr PySimulator::simulate(int geometry, int fill, int boundary, const PyObjectPtr& groupModes,
                                  const PyObjectPtr& boundaryConditions, const PyObjectPtr& input)
{
    // The three script inputs are converted before the driver is called, because reading Python
    // objects needs the lock that callDriver gives up. The driver works on these native
    // containers, so a thread that changes the script's lists or dict during the run does not
    // affect it. The first input that fails ends the call without reaching the driver.
    std::vector<int> modes;
    if (!convert(groupModes, modes))
    {
        setPySimulatorArgumentError("simulate() argument 4 (elements-group modes) must be a list of int");
        return PyObjectPtr();
    }
    ci::DescriptorList conditions;
    if (!convert(boundaryConditions, conditions))
    {
        setPySimulatorArgumentError("simulate() argument 5 (boundary conditions) must be a list of dict "
                                    "with str keys and convertible values");
        return PyObjectPtr();
    }
    ci::ParameterMap inputMap;
    if (!convert(input, inputMap))
    {
        setPySimulatorArgumentError(
            "simulate() argument 6 (input) must be a dict with str keys and convertible values");
        return PyObjectPtr();
    }

    ci::ParameterMap output;
    ci::DescriptorList outputDescriptors;
    bool simulated = false;
    std::string why;
    std::string unprepared;
    // False here means that the driver was absent or threw, and the exception is already set. A
    // run that merely answered false passes this check and is reported below.
    if (!callDriver(
            [&](Driver& driver)
            {
                simulated = driver.simulate(geometry, fill, boundary, modes, conditions, inputMap, output,
                                            outputDescriptors, m_progress);
                // The reasons are read inside the same callDriver call as the run. Once the mutex
                // is released, another thread's run could replace them.
                if (!simulated)
                {
                    why = driver.getLastErrorString();
                    unprepared = driver.getLastUnpreparedAnalysis();
                }
            }))
        return PyObjectPtr();
    if (!simulated)
    {
        // An unprepared analysis takes precedence over the general reason. If both texts are
        // filled, only `unprepared` is raised; if both are empty, the script gets "Simulation
        // failed".
        if (!unprepared.empty())
            setAnalysisUnavailable(m_module.get(), unprepared);
        else
            setPySimulatorRuntimeError(why.empty() ? std::string("Simulation failed") : why);
        return PyObjectPtr();
    }

    PyObjectPtr outputDict;
    PyObjectPtr descriptorList;
    // When the first conversion fails the second is skipped, so no further Python call runs while
    // an exception is pending.
    if (!convert(m_module.get(), output, outputDict) ||
        !convert(m_module.get(), outputDescriptors, descriptorList))
    {
        setPySimulatorAnswerError();
        return PyObjectPtr();
    }
    // PyTuple_Pack adds its own references, so both handles still release theirs on return. If it
    // fails, its null and pending error are passed on.
    return PyObjectPtr(PyTuple_Pack(2, outputDict.get(), descriptorList.get()));
}

// `sample` returns the number, and the inner lambda stores it in a local double, since callDriver
// ignores what its callable returns. The Python float is made only after the lock is back.
template <class Sample> PyObjectPtr PySimulator::floatAnswer(const Sample& sample) const
{
    double value = 0.0;
    if (!callDriver([&](const Driver& driver) { value = sample(driver); }))
        return PyObjectPtr();
    return PyObjectPtr(PyFloat_FromDouble(value));
}

PyObjectPtr PySimulator::sampleTemperature(double x, double y) const
{
    return floatAnswer([&](const Driver& driver) { return driver.sampleTemperature(x, y); });
}

PyObjectPtr PySimulator::sampleTemperature(double x, double y, double z) const
{
    return floatAnswer([&](const Driver& driver) { return driver.sampleTemperature(x, y, z); });
}

PyObjectPtr PySimulator::sampleFlow(double x, double y) const
{
    return floatAnswer([&](const Driver& driver) { return driver.sampleFlow(x, y); });
}

PyObjectPtr PySimulator::sampleFlow(double x, double y, double z) const
{
    return floatAnswer([&](const Driver& driver) { return driver.sampleFlow(x, y, z); });
}

PyObjectPtr makeSimulatorObject(PyObject* module, const boost::shared_ptr<PySimulator>& simulator)
{
    if (module == nullptr || !simulator)
    {
        PyErr_SetString(PyExc_RuntimeError,
                        "A Simulator object needs the Veltrin module and a native simulator");
        return PyObjectPtr();
    }
    // The token goes only to the module's own type: a name that a script
    // rebound must not receive it.
    PyObjectPtr type(PyObject_GetAttrString(module, "Simulator"));
    if (!type)
        return PyObjectPtr();
    if (type.get() != reinterpret_cast<PyObject*>(pyext::simulatorType()))
    {
        PyErr_SetString(PyExc_RuntimeError, "Veltrin.Simulator is no longer the module's Simulator type");
        return PyObjectPtr();
    }
    // The lease has to outlive the call at the end of this function, because Simulator_init
    // resolves the token during that call. From then on the new object holds its own shared
    // pointer and no longer needs the token.
    const NativeHandleLease lease = lendHandle(simulator);
    PyObjectPtr buffer(PyBytes_FromStringAndSize(lease.data(), static_cast<Py_ssize_t>(lease.size())));
    if (!buffer)
        return PyObjectPtr();
    return PyObjectPtr(PyObject_CallOneArg(type.get(), buffer.get()));
}

} // namespace Veltrin

namespace pyext
{

namespace
{

using SimulatorPtr = boost::shared_ptr<Veltrin::PySimulator>;

// The native object of `self`, or null with RuntimeError set. The copy keeps
// it alive for the call even when another thread initialises `self` again
// while the driver runs.
SimulatorPtr simulatorOf(PyObject* self)
{
    SimulatorPtr simulator = reinterpret_cast<Simulator*>(self)->simulator;
    if (!simulator)
        raiseNotInitialised(Py_TYPE(self));
    return simulator;
}

PyObject* Simulator_new(PyTypeObject* type, PyObject* /*args*/, PyObject* /*kwds*/)
{
    PyObject* self = type->tp_alloc(type, 0);
    // The memory from tp_alloc is zeroed but holds no C++ object yet. The pointer is built here,
    // not in the initialiser, so that Simulator_dealloc can destroy it and simulatorOf can find it
    // empty even when the initialiser failed or never ran.
    if (self != nullptr)
        new (&reinterpret_cast<Simulator*>(self)->simulator) SimulatorPtr();
    return self;
}

void Simulator_dealloc(PyObject* self)
{
    // tp_free returns raw memory and runs no C++ destructor, so without this line the share in the
    // native simulator would never be given up.
    reinterpret_cast<Simulator*>(self)->simulator.~SimulatorPtr();
    Py_TYPE(self)->tp_free(self);
}

int Simulator_init(PyObject* self, PyObject* args, PyObject* kwds)
{
    static const char* keywords[] = {"buffer", nullptr};
    const char* bytes = nullptr;
    Py_ssize_t size = 0;
    // `bytes` points into the caller's object and is not a copy. It is used only while `args` and
    // `kwds` keep that object alive.
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "y#", const_cast<char**>(keywords), &bytes, &size))
        return -1;
    SimulatorPtr simulator = Veltrin::resolveHandle<Veltrin::PySimulator>(bytes, size);
    if (!simulator)
    {
        raiseNotAHandle(Py_TYPE(self));
        return -1;
    }
    // Reached only with a resolved token, so a failed repeat of the initialiser leaves the earlier
    // simulator in place.
    reinterpret_cast<Simulator*>(self)->simulator = std::move(simulator);
    return 0;
}

PyObject* Simulator_getGeometryInfo(PyObject* self, PyObject* /*args*/)
{
    const SimulatorPtr simulator = simulatorOf(self);
    // release() hands the new reference to the interpreter. A null handle yields null, with the
    // exception the native method set.
    return simulator ? simulator->getGeometryInfo().release() : nullptr;
}

// An entry point that takes `format`'s arguments and hands them to one method
// of the native simulator: the arguments first (a TypeError for wrong ones),
// then the simulator (RuntimeError when `self` holds none); null with the
// error set when either fails.
// `values` hold the defaults of optional arguments; the form without them
// starts every value at zero.
template <class... Values, class Call>
PyObject* parseAndCall(PyObject* self, PyObject* args, const char* format, std::tuple<Values...> values,
                       const Call& call)
{
    // The parser writes through addresses of this call's own copy of the tuple, so defaults
    // survive where an optional argument is absent.
    if (!parseArguments(args, format, values))
        return nullptr;
    const SimulatorPtr simulator = simulatorOf(self);
    if (!simulator)
        return nullptr;
    // Spreads the tuple into separate arguments for `call`. The local `simulator` keeps the native
    // object alive until the driver has returned, even though other threads may run meanwhile.
    return std::apply([&](const auto&... v) { return call(*simulator, v...).release(); }, values);
}

template <class... Values, class Call>
PyObject* parseAndCall(PyObject* self, PyObject* args, const char* format, const Call& call)
{
    return parseAndCall(self, args, format, std::tuple<Values...>{}, call);
}

using Native = Veltrin::PySimulator;

PyObject* Simulator_getSpecialElementsInfo(PyObject* self, PyObject* args)
{
    return parseAndCall<int>(self, args, "i", [](Native& s, int g) { return s.getSpecialElementsInfo(g); });
}

PyObject* Simulator_getFillInfo(PyObject* self, PyObject* args)
{
    return parseAndCall<int>(self, args, "i", [](Native& s, int g) { return s.getFillInfo(g); });
}

PyObject* Simulator_getBoundaryInfo(PyObject* self, PyObject* args)
{
    return parseAndCall<int, int>(self, args, "ii",
                                  [](Native& s, int g, int f) { return s.getBoundaryInfo(g, f); });
}

PyObject* Simulator_getBoundaryConditions(PyObject* self, PyObject* args)
{
    return parseAndCall<int, int, int>(self, args, "iii", [](Native& s, int g, int f, int b)
                                       { return s.getBoundaryConditions(g, f, b); });
}

PyObject* Simulator_getSimulationSettings(PyObject* self, PyObject* args)
{
    return parseAndCall<int, int, int>(self, args, "iii", [](Native& s, int g, int f, int b)
                                       { return s.getSimulationSettings(g, f, b); });
}

PyObject* Simulator_getSettings(PyObject* self, PyObject* args)
{
    // The "s" format lends a pointer into the script's str object. Passing it on builds a
    // std::string before the native method starts, so the driver never reads Python memory while
    // the lock is released.
    return parseAndCall<int, int, int, const char*>(self, args, "iiis",
                                                    [](Native& s, int g, int f, int b, const char* name)
                                                    { return s.getSettings(g, f, b, name); });
}

PyObject* Simulator_getBoundaryTiming(PyObject* self, PyObject* args)
{
    return parseAndCall<int, int, int>(self, args, "iii", [](Native& s, int g, int f, int b)
                                       { return s.getBoundaryTiming(g, f, b); });
}

PyObject* Simulator_simulate(PyObject* self, PyObject* args)
{
    using Veltrin::PyObjectPtr;
    using Object = TypedObjectArgument;
    using Arguments = std::tuple<int, int, int, Object, Object, Object>;
    // Each "O!" takes two parser targets, the type to check and the address for the reference, so
    // these six values expand to nine: three int addresses and three pairs. The braces fill in
    // only the type; the parser supplies the object.
    return parseAndCall(self, args, "iiiO!O!O!",
                        Arguments{0, 0, 0, {&PyList_Type}, {&PyList_Type}, {&PyDict_Type}},
                        [](Native& s, int g, int f, int b, const Object& groupModes,
                           const Object& boundaryConditions, const Object& input)
                        {
                            // The parser's references are borrowed. These handles add their own,
                            // which last until simulate() has returned.
                            return s.simulate(g, f, b, PyObjectPtr::borrowed(groupModes.object),
                                              PyObjectPtr::borrowed(boundaryConditions.object),
                                              PyObjectPtr::borrowed(input.object));
                        });
}

// Without a third coordinate the point lies in a 2D model.
constexpr double kPlanarZ = std::numeric_limits<double>::max();

using Point = std::tuple<double, double, double>;

PyObject* Simulator_sampleTemperature(PyObject* self, PyObject* args)
{
    // The optional third number picks the overload. With (1.0, 2.0) `z` keeps kPlanarZ and the 2D
    // sample is taken; with (1.0, 2.0, 0.0) the 3D one is taken at z = 0, which is why zero cannot
    // be the default.
    return parseAndCall(self, args, "dd|d", Point{0.0, 0.0, kPlanarZ},
                        [](const Native& s, double x, double y, double z)
                        { return z == kPlanarZ ? s.sampleTemperature(x, y) : s.sampleTemperature(x, y, z); });
}

PyObject* Simulator_sampleFlow(PyObject* self, PyObject* args)
{
    // `z` is compared exactly, which works because an absent argument leaves the default
    // untouched.
    return parseAndCall(self, args, "dd|d", Point{0.0, 0.0, kPlanarZ},
                        [](const Native& s, double x, double y, double z)
                        { return z == kPlanarZ ? s.sampleFlow(x, y) : s.sampleFlow(x, y, z); });
}

// The null entry ends the table. The type refers to these entries for its whole life, so the table
// must stay static.
PyMethodDef Simulator_methods[] = {
    {"getGeometryInfo", Simulator_getGeometryInfo, METH_VARARGS, "Gets geometry information."},
    {"getSpecialElementsInfo", Simulator_getSpecialElementsInfo, METH_VARARGS,
     "Gets special elements information."},
    {"getFillInfo", Simulator_getFillInfo, METH_VARARGS, "Gets fill information."},
    {"getBoundaryInfo", Simulator_getBoundaryInfo, METH_VARARGS, "Gets boundary information."},
    {"getBoundaryConditions", Simulator_getBoundaryConditions, METH_VARARGS, "Gets boundary conditions."},
    {"getSimulationSettings", Simulator_getSimulationSettings, METH_VARARGS, "Get simulation settings."},
    {"getSettings", Simulator_getSettings, METH_VARARGS, "Get named settings."},
    {"getBoundaryTiming", Simulator_getBoundaryTiming, METH_VARARGS, "Get boundary timing."},
    {"simulate", Simulator_simulate, METH_VARARGS, "Performs simulation."},
    {"sampleTemperature", Simulator_sampleTemperature, METH_VARARGS, "Sample temperature."},
    {"sampleFlow", Simulator_sampleFlow, METH_VARARGS, "Sample flow."},
    {nullptr, nullptr, 0, nullptr},
};

// Holds only the terminator, so the native pointer is not exposed to scripts as an attribute.
PyMemberDef Simulator_members[] = {
    {nullptr, 0, 0, 0, nullptr},
};

// The slots have to be filled before the type is readied, because PyType_Ready builds the type's
// dictionary from these tables.
PyTypeObject makeSimulatorType()
{
    PyTypeObject type = makeStaticType("Veltrin.Simulator", sizeof(Simulator), "Simulator objects");
    type.tp_dealloc = Simulator_dealloc;
    type.tp_methods = Simulator_methods;
    type.tp_members = Simulator_members;
    type.tp_init = Simulator_init;
    type.tp_new = Simulator_new;
    return type;
}

} // namespace

PyTypeObject* simulatorType()
{
    // Readied and owned by the interpreter's module; it lives as long as the process.
    static PyTypeObject SimulatorType = makeSimulatorType();
    // Each call answers the same address, which makeSimulatorObject relies on when it compares the
    // module's attribute with this type.
    return &SimulatorType;
}

} // namespace pyext

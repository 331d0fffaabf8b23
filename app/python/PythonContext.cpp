#include "python/PythonContext.h"

#include "python/PyStreamRedirector.h"
#include "python/PythonLock.h"
#include "python/PythonModule.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/make_shared.hpp>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace Veltrin
{

namespace
{

// Interpreter start, restart and shut-down happen on the GUI thread; the
// mutex only keeps a misuse from another thread from racing them.
std::mutex interpreterStateMutex;
std::atomic<bool> interpreterShutDown{false};

const char contextPythonError[] = "Python error";

void throwIfStartFailed(const PyStatus& status, const char* what)
{
    if (PyStatus_Exception(status))
        throw std::runtime_error(std::string(what) + ": " +
                                 (status.err_msg ? status.err_msg : "unknown error") +
                                 ". Check that the Python 3.11 standard library (Debian package "
                                 "libpython3.11-stdlib) is installed.");
}

void startInterpreter()
{
    // Registered once, before the only start: the table is read by the start.
    if (PyImport_AppendInittab("Veltrin", &initContextFunc) < 0)
        throw std::runtime_error(
            "The module \"Veltrin\" could not be registered with the Python interpreter");

    // UTF-8 both ways, and the program's own locale left alone: scripts set
    // theirs through the locale module.
    PyPreConfig preConfig;
    PyPreConfig_InitIsolatedConfig(&preConfig);
    preConfig.utf8_mode = 1;
    preConfig.configure_locale = 0;
    throwIfStartFailed(Py_PreInitialize(&preConfig), "The Python interpreter could not be prepared");

    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    struct ConfigClearer
    {
        PyConfig* config;
        ~ConfigClearer() { PyConfig_Clear(config); }
    } clearer{&config};
    throwIfStartFailed(PyConfig_SetBytesString(&config, &config.home, VELTRIN_PYTHON_HOME),
                       "The Python interpreter's home could not be set");
    // Named after the build's Python, never searched on PATH, where another
    // python3 may stand first.
    throwIfStartFailed(PyConfig_SetBytesString(&config, &config.program_name, VELTRIN_PYTHON_EXECUTABLE),
                       "The Python interpreter's program name could not be set");
    throwIfStartFailed(Py_InitializeFromConfig(&config), "The Python interpreter could not be started");

    // From here on every entry into the interpreter takes the lock itself.
    PyEval_SaveThread();
}

// A new `__main__` module in sys.modules with the builtins, as the
// interpreter makes its first one. The old namespace is emptied, so what
// scripts left in it is released now rather than when the last function
// defined in it goes.
void renewMainNamespace()
{
    PythonLock lock;
    const PyObjectPtr oldMain = PyObjectPtr::borrowed(PyImport_AddModule("__main__"));
    PyObjectPtr newMain(PyModule_New("__main__"));
    if (!oldMain || !newMain)
    {
        PyErr_Clear();
        throw std::runtime_error("The Python main namespace could not be renewed");
    }
    PyObject* oldDict = PyModule_GetDict(oldMain.get());
    PyObject* newDict = PyModule_GetDict(newMain.get());
    const PyObjectPtr builtins(PyImport_ImportModule("builtins"));
    const PyObjectPtr annotations(PyDict_New());
    PyObject* loader = PyDict_GetItemString(oldDict, "__loader__");
    PyObject* modules = PyImport_GetModuleDict();
    if (!builtins || !annotations || PyDict_SetItemString(newDict, "__builtins__", builtins.get()) < 0 ||
        PyDict_SetItemString(newDict, "__annotations__", annotations.get()) < 0 ||
        (loader && PyDict_SetItemString(newDict, "__loader__", loader) < 0) ||
        PyDict_SetItemString(modules, "__main__", newMain.get()) < 0)
    {
        PyErr_Clear();
        throw std::runtime_error("The Python main namespace could not be renewed");
    }
    PyDict_Clear(oldDict);
}

PyObjectPtr importContextModule(const char* name)
{
    PyObjectPtr module(PyImport_ImportModule(name));
    if (!module)
        throw std::runtime_error(contextPythonError);
    return module;
}

// The sink of one redirector: stands for the traceback's "<string>", which
// the error stream replaces by the context's name and the output stream drops.
class TextRedirectorFunc
{
public:
    TextRedirectorFunc(ScriptOutputSink sink, std::string name)
        : m_sink(std::move(sink)), m_name(std::move(name))
    {
    }

    void operator()(const std::string& text) const
    {
        if (text.find("<string>") == std::string::npos)
            m_sink(text);
        else
            m_sink(boost::algorithm::replace_all_copy(text, "<string>", m_name));
    }

private:
    ScriptOutputSink m_sink;
    std::string m_name;
};

PyObjectPtr makeContextRedirector(PyObject* module, const ScriptOutputSink& sink)
{
    const auto redirector = boost::make_shared<ScriptStreamRedirector>();
    redirector->sink = sink;
    PyObjectPtr object = makeStreamRedirector(module, redirector);
    if (!object)
        throw std::runtime_error(contextPythonError);
    return object;
}

bool isValidUtf8Source(const std::string& text, std::string& problem)
{
    const PyObjectPtr decoded(
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict"));
    if (decoded)
        return true;
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    const PyObjectPtr typeRef(type), valueRef(value), tracebackRef(traceback);
    const PyObjectPtr message(value ? PyObject_Str(value) : nullptr);
    const char* utf8 = message ? PyUnicode_AsUTF8(message.get()) : nullptr;
    problem = utf8 ? utf8 : "invalid UTF-8";
    PyErr_Clear();
    return false;
}

// A script that calls sys.exit() ends itself, not the program: exit codes
// None and 0 count as a normal end. Any other code is reported like an error.
// Answers whether the pending SystemExit was such a normal end (and cleared).
bool consumeNormalScriptExit()
{
    if (!PyErr_ExceptionMatches(PyExc_SystemExit))
        return false;
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    const PyObjectPtr typeRef(type), valueRef(value), tracebackRef(traceback);
    const PyObjectPtr code(value ? PyObject_GetAttrString(value, "code") : nullptr);
    PyErr_Clear();
    const bool normal =
        !code || code.get() == Py_None || (PyLong_Check(code.get()) && PyLong_AsLong(code.get()) == 0);
    PyErr_Clear();
    if (normal)
        return true;
    const PyObjectPtr text(PyObject_Str(code.get()));
    const char* utf8 = text ? PyUnicode_AsUTF8(text.get()) : nullptr;
    PyErr_Clear();
    PyErr_Format(PyExc_RuntimeError, "the script ended with sys.exit(%s)", utf8 ? utf8 : "?");
    return false;
}

} // namespace

void PythonContext::init()
{
    const std::lock_guard<std::mutex> guard(interpreterStateMutex);
    if (interpreterShutDown)
        throw std::runtime_error("The Python interpreter was shut down and cannot be started again");
    if (!Py_IsInitialized())
        startInterpreter();
}

void PythonContext::clear()
{
    const std::lock_guard<std::mutex> guard(interpreterStateMutex);
    if (!interpreterShutDown && Py_IsInitialized())
        renewMainNamespace();
}

void PythonContext::shutdown()
{
    const std::lock_guard<std::mutex> guard(interpreterStateMutex);
    if (interpreterShutDown || !Py_IsInitialized())
        return;
    interpreterShutDown = true;
    // Taken and never given back: finalisation ends with the lock.
    PyGILState_Ensure();
    Py_FinalizeEx();
}

bool PythonContext::isRunning()
{
    return !interpreterShutDown && Py_IsInitialized();
}

PythonContext::PythonContext(const ScriptOutputSink& sink, const std::string& name)
    : PythonContext(sink, ScriptOutputSink(), name)
{
}

PythonContext::PythonContext(const ScriptOutputSink& sink, const ScriptOutputSink& outputSink,
                             const std::string& name)
    : m_sink(sink ? sink : standardErrorSink()), m_outputSink(outputSink ? outputSink : m_sink), m_name(name)
{
    if (!isRunning())
        throw std::runtime_error(contextPythonError);
    PythonLock lock;
    try
    {
        m_sys = importContextModule("sys");
        m_module = importContextModule("Veltrin");
        m_main = importContextModule("__main__");
        m_mainDict = PyObjectPtr::borrowed(PyModule_GetDict(m_main.get()));
        if (!m_mainDict)
            throw std::runtime_error(contextPythonError);

        const PyObjectPtr errorStream =
            makeContextRedirector(m_module.get(), TextRedirectorFunc(m_sink, m_name));
        m_savedStderr = PyObjectPtr::borrowed(PySys_GetObject("stderr"));
        if (PySys_SetObject("stderr", errorStream.get()) < 0)
            throw std::runtime_error(contextPythonError);
        m_replacedStderr = true;

        const PyObjectPtr outputStream =
            makeContextRedirector(m_module.get(), TextRedirectorFunc(m_outputSink, std::string()));
        m_savedStdout = PyObjectPtr::borrowed(PySys_GetObject("stdout"));
        if (PySys_SetObject("stdout", outputStream.get()) < 0)
            throw std::runtime_error(contextPythonError);
        m_replacedStdout = true;
    }
    catch (...)
    {
        // The failure's own error stays pending for the caller.
        PyObject* type = nullptr;
        PyObject* value = nullptr;
        PyObject* traceback = nullptr;
        PyErr_Fetch(&type, &value, &traceback);
        restoreStreams();
        PyErr_Restore(type, value, traceback);
        throw;
    }
}

PythonContext::~PythonContext()
{
    if (!isRunning())
    {
        // Finalised: the references are the interpreter's no more.
        m_sys.release();
        m_module.release();
        m_main.release();
        m_mainDict.release();
        m_savedStderr.release();
        m_savedStdout.release();
        return;
    }
    PythonLock lock;
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    restoreStreams();
    m_mainDict.reset();
    m_main.reset();
    m_module.reset();
    m_sys.reset();
    PyErr_Restore(type, value, traceback);
}

void PythonContext::restoreStreams()
{
    // A stream that was absent is made absent again, so that no redirector
    // of this context stays reachable through sys after it ends.
    if (m_replacedStderr && PySys_SetObject("stderr", m_savedStderr.get()) < 0)
        PyErr_Clear();
    if (m_replacedStdout && PySys_SetObject("stdout", m_savedStdout.get()) < 0)
        PyErr_Clear();
    m_replacedStderr = m_replacedStdout = false;
    m_savedStderr.reset();
    m_savedStdout.reset();
}

void PythonContext::writeError(const std::string& text) const
{
    TextRedirectorFunc(m_sink, m_name)(text);
}

void PythonContext::printPendingError()
{
    if (!PyErr_Occurred())
        return;
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (value && traceback)
        PyException_SetTraceback(value, traceback);
    if (type)
        PyErr_Display(type, value, traceback);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    // A failure of the printing itself has nowhere left to go.
    PyErr_Clear();
}

std::string PythonContext::describePendingError()
{
    if (!PyErr_Occurred())
        return std::string();
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    const auto utf8Of = [](PyObject* object) -> std::string
    {
        const PyObjectPtr text(object ? PyObject_Str(object) : nullptr);
        Py_ssize_t size = 0;
        const char* utf8 = text ? PyUnicode_AsUTF8AndSize(text.get(), &size) : nullptr;
        PyErr_Clear();
        return utf8 ? std::string(utf8, static_cast<std::size_t>(size)) : std::string();
    };
    std::string text;
    {
        const PyObjectPtr name(type ? PyObject_GetAttrString(type, "__name__") : nullptr);
        text = utf8Of(name.get());
    }
    if (text.empty())
        text = "Python error";
    const std::string message = utf8Of(value);
    if (!message.empty())
        text += ": " + message;
    PyErr_Clear();
    // Handed back whole: the references go to the interpreter again.
    PyErr_Restore(type, value, traceback);
    return text;
}

std::string PythonContext::takePendingErrorText()
{
    const std::string text = describePendingError();
    PyErr_Clear();
    return text;
}

bool PythonContext::runSource(const std::string& source, std::string* failure)
{
    PythonLock lock;
    const auto failed = [failure](const std::string& why)
    {
        if (failure)
            *failure = why;
        return false;
    };
    try
    {
        if (source.find('\0') != std::string::npos)
        {
            const std::string why = "the script contains a NUL character and was not run.";
            writeError("File \"<string>\": " + why + "\n");
            return failed(why);
        }
        std::string problem;
        if (!isValidUtf8Source(source, problem))
        {
            const std::string why = "the script is not UTF-8 text and was not run (" + problem +
                                    "). Save it as UTF-8 and run it again.";
            writeError("File \"<string>\": " + why + "\n");
            return failed(why);
        }
        // The text is UTF-8 already: a coding declaration must not re-decode it.
        PyCompilerFlags flags = _PyCompilerFlags_INIT;
        flags.cf_flags = PyCF_IGNORE_COOKIE;
        const PyObjectPtr result(
            PyRun_StringFlags(source.c_str(), Py_file_input, m_mainDict.get(), m_mainDict.get(), &flags));
        if (result)
            return true;
        if (consumeNormalScriptExit())
            return true;
        const std::string raised = describePendingError();
        PyErr_Print();
        return failed(raised);
    }
    catch (const std::exception& error)
    {
        const std::string raised = PyErr_Occurred() ? describePendingError() : std::string(error.what());
        if (PyErr_Occurred())
            printPendingError();
        else
            writeError(std::string("File \"<string>\": ") + error.what() + "\n");
        return failed(raised);
    }
    catch (...)
    {
        const std::string raised =
            PyErr_Occurred() ? describePendingError() : std::string("unknown native error");
        if (PyErr_Occurred())
            printPendingError();
        else
            writeError("File \"<string>\": unknown native error\n");
        return failed(raised);
    }
}

} // namespace Veltrin

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer: the interpreter keeps objects for its whole life
// and some beyond its finalisation, in memory the leak checker cannot see into
// (its own arenas). Allocations made while the interpreter runs code are its
// own to manage and are left out of leak checking, in every program that
// starts it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libpython3.11.so\n";
}
#endif

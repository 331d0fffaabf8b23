#include "SimulationTask.h"

#include "ProcessLog.h"
#include "SimulatorEvent.h"
#include "python/PythonContext.h"
#include "python/PythonConvert.h"
#include "python/PythonLock.h"
#include "python/PythonSimulationContext.h"
#include "python/ScriptLocalePreamble.h"

#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/RunEnvironments.h"
#include "heat_conduction_2d/SimulatorInterface.h"

#include <exception>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace Veltrin
{

namespace
{

const char* const pythonError = "Python error";

void replaceWindowsLineEnds(std::string& text)
{
    std::string::size_type out = 0;
    for (std::string::size_type in = 0; in < text.size(); ++in)
    {
        if (text[in] == '\r' && in + 1 < text.size() && text[in + 1] == '\n')
            continue;
        text[out++] = text[in];
    }
    text.resize(out);
}

void removeGlobal(PyObject* globals, const char* name)
{
    if (PyDict_GetItemString(globals, name) && PyDict_DelItemString(globals, name) != 0)
        throw std::runtime_error(pythonError);
}

template <class Value>
void setGlobal(PyObject* module, PyObject* globals, const char* name, const Value& value)
{
    PyObjectPtr object;
    if (!convert(module, value, object) || !object || PyDict_SetItemString(globals, name, object.get()) != 0)
        throw std::runtime_error(pythonError);
}

// Converts the global `name` into `value`; false when it is missing or does
// not convert (the conversion's error is printed).
template <class Value> bool readGlobal(PyObject* globals, const char* name, Value& value)
{
    PyObject* object = PyDict_GetItemString(globals, name);
    if (!object)
        return false;
    Value converted;
    if (!convert(PyObjectPtr::borrowed(object), converted))
    {
        PythonContext::printPendingError();
        return false;
    }
    value = std::move(converted);
    return true;
}

// The "error" text of a script's output (UTF-8); empty when it has none.
// Clears it in `output` when it is not empty.
std::string takeErrorText(ci::ParameterMap& output)
{
    const auto it = output.find("error");
    if (it == output.end())
        return std::string();
    if (auto* text = boost::any_cast<std::string>(&it->second))
        return std::exchange(*text, std::string());
    if (auto* wide = boost::any_cast<std::wstring>(&it->second))
    {
        const std::wstring taken = std::exchange(*wide, std::wstring());
        return std::string(wxString(taken).utf8_str());
    }
    return std::string();
}

// The translation of `english` with each "%s" replaced, in order, by one of `values` (UTF-8).
std::string translatedWith(const char* english, std::initializer_list<std::string> values)
{
    std::string format;
    ci::WStringToUTF8(ci::Translation::getTranslation(english), format);
    std::string text;
    auto value = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format.compare(i, 2, "%s") == 0 && value != values.end())
        {
            text += *value++;
            ++i;
        }
        else
            text += format[i];
    }
    return text;
}

// What a user reads of a script that raised (`raised`: "Type: message"): the message of a
// RuntimeError, which the scripts raise in words meant for the user; any other error with its type,
// after the script's name.
std::string scriptFailureText(const std::string& script, const std::string& raised)
{
    static const std::string runtimeError = "RuntimeError: ";
    if (raised.size() > runtimeError.size() && raised.compare(0, runtimeError.size(), runtimeError) == 0)
        return raised.substr(runtimeError.size());
    return translatedWith("The script \"%s\" failed: %s", {script, raised.empty() ? "Python error" : raised});
}

void reportErrorText(const std::string& text, const ScriptOutputTarget& target)
{
    if (target.mainWindow)
        queueSimulatorEvent(target.mainWindow, SimulatorEvent::SCRIPT_ERROR, 0, false,
                            wxString::FromUTF8(text));
    else
        standardErrorSink()(text + "\n");
}

} // namespace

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

bool SimulationTask::doWork(const boost::shared_ptr<ci::i_unknown_t>& context, const ci::ParameterMap& input,
                            const ci::DescriptorList& inputDescriptors, ci::ParameterMap& output,
                            ci::DescriptorList& outputDescriptors, ProgressCallback progress,
                            std::string& failure)
{
    boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t> driver;
    if (!context || !context->query_interface(ci::heat_conduction_2d::iid_simulator, &driver) || !driver)
        return false;
    if (!m_getSource)
        return false;
    if (!PythonContext::isRunning())
    {
        failure =
            "The script \"" + m_name + "\" cannot run: the Python interpreter was not started or has ended.";
        errorLog() << failure << std::endl;
        return false;
    }
    // A model without two environments has no heat flow to compute: the simulation script is not
    // started on it, so that it does not mesh and solve before its own check says so.
    if (m_index == 0)
    {
        failure = ci::heat_conduction_2d::runStartRefusal(*driver, input);
        if (!failure.empty())
            return false;
    }
    std::string source = fetchScript();
    replaceWindowsLineEnds(source);
    const ScriptOutputTarget target = getOutputTarget();
    const std::string preamble = scriptLocalePreamble(scriptLanguage(getApplicationSettings()));

    // Held until the context is gone; the driver's run releases it while it computes.
    PythonLock lock;
    std::unique_ptr<python_context_t> python;
    try
    {
        python = std::make_unique<python_context_t>(m_index, driver, target.sink, m_name, progress);
    }
    catch (const std::exception& error)
    {
        // Nothing of the script runs: the user learns why from the error log and the task's output.
        std::string reason = PythonContext::takePendingErrorText();
        if (reason.empty())
            reason = error.what();
        const std::string text =
            "The script \"" + m_name + "\" cannot run: its Python context cannot be built (" + reason + ").";
        errorLog() << text << std::endl;
        (target.sink ? target.sink : standardErrorSink())(text + "\n");
        failure = text;
        return false;
    }

    PyObject* const globals = python->getMainDict();
    try
    {
        // A simulation script that fails to assign its outputs must not hand
        // on the previous run's as new results; the results script of the
        // same run still finds what the simulation script left.
        if (m_index == 0)
        {
            removeGlobal(globals, "Output");
            removeGlobal(globals, "OutputDescriptors");
        }
        setGlobal(python->getModule(), globals, "Input", input);
        setGlobal(python->getModule(), globals, "InputDescriptors", inputDescriptors);
        PyObjectPtr ran(PyRun_String(preamble.c_str(), Py_file_input, globals, globals));
        if (!ran)
            throw std::runtime_error(pythonError);
        std::string raised;
        if (!python->runSource(source, &raised))
        {
            failure = scriptFailureText(m_name, raised);
            return false;
        }
    }
    catch (const std::runtime_error&)
    {
        failure = scriptFailureText(m_name, PythonContext::describePendingError());
        PythonContext::printPendingError();
        return false;
    }

    ci::ParameterMap newOutput;
    ci::DescriptorList newDescriptors;
    if (!readGlobal(globals, "Output", newOutput) ||
        !readGlobal(globals, "OutputDescriptors", newDescriptors))
    {
        failure = translatedWith("The script \"%s\" left no results: it must set \"Output\" and "
                                 "\"OutputDescriptors\" to values that convert.",
                                 {m_name});
        return false;
    }
    const std::string errorText = takeErrorText(newOutput);
    if (!errorText.empty())
        reportErrorText(errorText, target);
    output = std::move(newOutput);
    outputDescriptors = std::move(newDescriptors);
    return true;
}

void SimulationTask::setApplicationSettings(const ci::ParameterMap& settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_applicationSettings = settings;
}

void SimulationTask::setOutputTarget(const ScriptOutputTarget& target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outputTarget = target;
}

ci::ParameterMap SimulationTask::getApplicationSettings() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_applicationSettings;
}

ScriptOutputTarget SimulationTask::getOutputTarget() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outputTarget;
}

std::string SimulationTask::fetchScript() const
{
    std::string text;
    if (m_getSource)
        m_getSource(text);
    return text;
}

} // namespace Veltrin

#include "PyMainFrame.h"

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "MainFrame3D.h"
#include "MainFrameIds.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "ScriptMethodRules.h"
#include "SimulationPanel.h"
#include "SimulationPanel3D.h"
#include "SimulationResultGUIManager.h"
#include "SimulationResultGUIManagerBase.h"
#include "ValidatorGraphInst.h"
#include "python/PythonConvert.h"
#include "python/PythonLock.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/thread.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace Veltrin
{

namespace
{

// The values scripts set for analyses that may read them in a later version.
std::array<double, 4> reservedValues{};

// The Python object for a native answer; null only when the interpreter
// cannot make a bool, which leaves its error pending.
PyObjectPtr pyFloat(double value)
{
    return PyObjectPtr(PyFloat_FromDouble(value));
}

bool isFile(const std::wstring& path)
{
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ignored);
}

bool folderOfExists(const std::wstring& path)
{
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() || std::filesystem::is_directory(folder, ignored);
}

// The paths a folder-first method tried, in order: the one in the script's
// folder (when it differs) and the one as given.
std::vector<std::wstring> triedPaths(const std::wstring& inFolder, const std::wstring& path)
{
    if (inFolder == path)
        return {path};
    return {inFolder, path};
}

std::string unreadFile(const std::vector<std::wstring>& tried)
{
    return script_methods::unreadFileRefusal(tried, std::any_of(tried.begin(), tried.end(), &isFile));
}

} // namespace

PyObjectPtr pyBool(bool value)
{
    return PyObjectPtr::borrowed(value ? Py_True : Py_False);
}

double reservedAnalysisValue(int index)
{
    return index >= 1 && index <= 4 ? reservedValues[static_cast<std::size_t>(index - 1)] : 0.0;
}

PyMainFrame::PyMainFrame(const PyObjectPtr& module, MainFrame* mainFrame, const std::string& folder)
    : m_module(module), m_mainFrame(mainFrame), m_strScriptFolder(folder)
{
}

PyObjectPtr PyMainFrame::refuse(const char* method, const std::string& reason)
{
    // Unlike PySys_WriteStderr, the formatting call does not cut long texts.
    PySys_FormatStderr("%s: %s\n", method, reason.c_str());
    return pyBool(false);
}

PyObjectPtr PyMainFrame::refuseWithoutEditor(const char* method)
{
    return refuse(method, script_methods::noEditorRefusal());
}

// --- the calling protocol ---

void PyMainFrame::processEvents() const
{
    wxApp* app = wxTheApp;
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (app == nullptr || (loop != nullptr && loop->IsYielding()))
        return;
    PythonUnlock unlock;
    app->ProcessPendingEvents();
    app->Yield(false);
}

void PyMainFrame::waitForTasks() const
{
    PythonUnlock unlock;
    m_mainFrame->waitForTasksEnd();
}

bool PyMainFrame::operationStart()
{
    if (m_bStop)
        return false;
    // A thread that a script started must not reach the window.
    if (!wxIsMainThread())
    {
        PySys_FormatStderr("%s\n", script_methods::threadRefusal().c_str());
        return false;
    }
    processEvents();
    waitForTasks();
    processEvents();
    return !m_bStop;
}

void PyMainFrame::operationEnd()
{
    if (m_bStop)
        return;
    processEvents();
    waitForTasks();
    processEvents();
}

void PyMainFrame::closeReportFrame()
{
    RichTextReportFrame* report = m_mainFrame->getReportFrame();
    if (report != nullptr && report->IsShown())
        report->Close(false);
}

void PyMainFrame::changeMainNotebookPage(int tabId)
{
    closeReportFrame();
    wxAuiNotebook* notebook = m_mainFrame->getMainNotebook();
    const int position = m_mainFrame->pagePosition(tabId);
    if (notebook == nullptr || position < 0 || notebook->GetSelection() == position)
        return;
    waitForTasks();
    {
        // The page-change handlers start the tab's task and may handle
        // events; the task threads may then need the interpreter.
        PythonUnlock unlock;
        notebook->SetSelection(static_cast<std::size_t>(position));
    }
    waitForTasks();
    m_mainFrame->enableForTask(1);
}

std::wstring PyMainFrame::inScriptFolder(const std::wstring& path) const
{
    if (m_strScriptFolder.empty() || path.empty() || wxFileName(wxString(path)).IsAbsolute())
        return path;
    return wxString::FromUTF8(m_strScriptFolder.c_str()).ToStdWstring() + L"/" + path;
}

// --- the project and the application ---

PyObjectPtr PyMainFrame::getScriptFolder() const
{
    return PyObjectPtr(PyUnicode_DecodeUTF8(m_strScriptFolder.data(),
                                            static_cast<Py_ssize_t>(m_strScriptFolder.size()), "replace"));
}

PyObjectPtr PyMainFrame::setVerbose(bool verbose)
{
    if (!operationStart())
        return pyBool(false);
    m_mainFrame->setVerbose(verbose);
    return pyBool(true);
}

PyObjectPtr PyMainFrame::clearProject()
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_LINES_PANEL);
    m_mainFrame->clearProject(true);
    operationEnd();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::loadProject(const std::wstring& path)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_LINES_PANEL);
    const bool verbose = m_mainFrame->getVerbose();
    bool loaded = false;
    const std::wstring inFolder = inScriptFolder(path);
    if (inFolder != path)
    {
        // Only the attempt with the path as given may say that it failed.
        m_mainFrame->setVerbose(false);
        loaded = m_mainFrame->loadProject(wxString(inFolder), true, false);
        m_mainFrame->setVerbose(verbose);
    }
    if (!loaded)
        loaded = m_mainFrame->loadProject(wxString(path), true, false);
    operationEnd();
    if (!loaded)
        return refuse("loadProject", unreadFile(triedPaths(inFolder, path)));
    return pyBool(true);
}

PyObjectPtr PyMainFrame::saveProjectAs(const std::wstring& path)
{
    if (!operationStart())
        return pyBool(false);
    const std::wstring target = inScriptFolder(path);
    const bool written = m_mainFrame->saveProject(wxString(target), 0);
    operationEnd();
    if (!written)
        return refuse("saveProjectAs", script_methods::unwrittenFileRefusal(target, folderOfExists(target)));
    return pyBool(true);
}

PyObjectPtr PyMainFrame::mergeProject(const std::wstring& path, double dx, double dy, bool excludeAdiabatic)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    changeMainNotebookPage(ID_LINES_PANEL);
    ci::ParameterMap offset;
    getTranslationParams(dx, dy, offset);
    const ci::ParameterMap options{{"exclude_adiabatic", excludeAdiabatic}};
    const std::wstring inFolder = inScriptFolder(path);
    bool merged = inFolder != path && m_mainFrame->merge(wxString(inFolder), offset, options, false, false);
    if (!merged)
        merged = m_mainFrame->merge(wxString(path), offset, options, false, false);
    operationEnd();
    if (!merged)
        return refuse("mergeProject", unreadFile(triedPaths(inFolder, path)));
    return pyBool(true);
}

PyObjectPtr PyMainFrame::getResults()
{
    if (!operationStart())
        return pyBool(false);
    ci::ParameterMap results;
    if (SimulationPanel* panel = m_mainFrame->getSimulationPanel())
        if (const auto manager = panel->getCurrentSimulationManager())
            if (const auto& simulator = manager->getSimulatorValidator())
                results = simulator->getParameterMap();
    PyObjectPtr dict;
    if (!convert(m_module.get(), results, dict))
        return PyErr_Occurred() ? PyObjectPtr() : PyObjectPtr(PyDict_New());
    return dict;
}

PyObjectPtr PyMainFrame::invalidateProject()
{
    if (!operationStart())
        return pyBool(false);
    if (const auto& graph = m_mainFrame->getProject()->getValidatorGraph())
        for (int section = 0; section < graph->getNumConstructionLinesValidators(); ++section)
            if (const auto node = graph->getConstructionLinesValidator(section))
                node->invalidate();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::simulate()
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    m_mainFrame->setForceSimulation(true);
    changeMainNotebookPage(ID_LINES_PANEL);
    SimulationPanel* panel = m_mainFrame->getSimulationPanel();
    if (panel != nullptr)
        panel->forgetLastFailure();
    const int simulation = m_mainFrame->pagePosition(ID_SIMULATION_PANEL);
    if (simulation >= 0)
    {
        PythonUnlock unlock;
        m_mainFrame->startTaskForPageChange(simulation);
    }
    operationEnd();
    if (m_bStop)
        return pyBool(false);
    // The results of the section the Simulation tab shows are the ones this run made.
    const auto simulator = panel != nullptr ? panel->getCurrentSimulatorValidator() : nullptr;
    if (!simulator || !simulator->isValid())
    {
        const wxScopedCharBuffer failure =
            panel != nullptr ? panel->getLastFailure().utf8_str() : wxScopedCharBuffer();
        return refuse("simulate",
                      script_methods::simulationRefusal(failure.data() != nullptr
                                                            ? std::string(failure.data(), failure.length())
                                                            : std::string()));
    }
    return pyBool(true);
}

PyObjectPtr PyMainFrame::sampleTemperature(double x, double y)
{
    if (!operationStart())
        return pyBool(false);
    const wxAuiNotebook* notebook = m_mainFrame->getMainNotebook();
    if (notebook == nullptr || notebook->GetSelection() != m_mainFrame->pagePosition(ID_SIMULATION_PANEL))
    {
        simulate();
        if (m_bStop)
            return pyBool(false);
    }
    double temperature = std::numeric_limits<double>::quiet_NaN();
    const ci::math::vec3<double> point(x, y, 0.0);
    if (SimulationPanel* panel = m_mainFrame->getSimulationPanel())
        if (const auto manager = panel->getCurrentSimulationManager())
        {
            // A section's results tell a point outside the mesh, where the samplers give 0.
            if (const auto* section =
                    dynamic_cast<const ci::heat_conduction_2d::SimulationResultGUIManager*>(manager.get()))
                temperature = section->temperatureAt(point).value_or(temperature);
            else
                temperature = manager->sampleTemperature(point, 0.0);
        }
    // A float method: NaN says it (False would read as 0 °C in arithmetic).
    if (std::isnan(temperature))
        PySys_FormatStderr("sampleTemperature: %s\n", script_methods::noTemperatureRefusal(x, y).c_str());
    return pyFloat(temperature);
}

PyObjectPtr PyMainFrame::close(int exitCode)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    m_mainFrame->getApplication().setExitCode(exitCode);
    // The window goes at the next idle time; nothing may reach it after.
    if (!m_mainFrame->Close(false))
        return refuse("close", script_methods::closeRefusal());
    m_bStop = true;
    return pyBool(true);
}

PyObjectPtr PyMainFrame::transformation(const ci::ParameterMap& parameters)
{
    closeReportFrame();
    m_mainFrame->transformProject(parameters);
    operationEnd();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::translateProject(double dx, double dy)
{
    if (!operationStart())
        return pyBool(false);
    ci::ParameterMap parameters;
    getTranslationParams(dx, dy, parameters);
    return transformation(parameters);
}

PyObjectPtr PyMainFrame::rotateProject(double angle, double cx, double cy)
{
    if (!operationStart())
        return pyBool(false);
    ci::ParameterMap parameters;
    getRotationParams(angle, cx, cy, parameters);
    return transformation(parameters);
}

PyObjectPtr PyMainFrame::scaleProject(double sx, double sy, double cx, double cy)
{
    if (!operationStart())
        return pyBool(false);
    ci::ParameterMap parameters;
    getScaleParams(sx, sy, cx, cy, parameters);
    return transformation(parameters);
}

PyObjectPtr PyMainFrame::horizontalMirrorProject()
{
    if (!operationStart())
        return pyBool(false);
    ci::ParameterMap parameters;
    getHorizontalMirrorParams(parameters);
    return transformation(parameters);
}

PyObjectPtr PyMainFrame::verticalMirrorProject()
{
    if (!operationStart())
        return pyBool(false);
    ci::ParameterMap parameters;
    getVerticalMirrorParams(parameters);
    return transformation(parameters);
}

PyObjectPtr PyMainFrame::generateReport(const std::wstring& templatePath)
{
    if (!operationStart())
        return pyBool(false);
    closeReportFrame();
    bool generated = false;
    const std::wstring inFolder = inScriptFolder(templatePath);
    if (inFolder != templatePath)
        generated = m_mainFrame->showPrintReport(wxString(inFolder));
    if (!generated)
        generated = m_mainFrame->showPrintReport(wxString(templatePath));
    operationEnd();
    if (!generated)
        return refuse("generateReport", templatePath.empty()
                                            ? script_methods::reportRefusal()
                                            : unreadFile(triedPaths(inFolder, templatePath)));
    return pyBool(true);
}

PyObjectPtr PyMainFrame::saveReport(const std::wstring& path)
{
    if (!operationStart())
        return pyBool(false);
    const RichTextReportFrame* report = m_mainFrame->getReportFrame();
    if (report == nullptr)
        return refuse("saveReport", script_methods::reportRefusal());
    const std::wstring target = inScriptFolder(path);
    if (!report->saveReport(wxString(target)))
        return refuse("saveReport", script_methods::unwrittenFileRefusal(target, folderOfExists(target)));
    return pyBool(true);
}

PyObjectPtr PyMainFrame::setCurrentSimulationSection(int section)
{
    if (!operationStart())
        return pyBool(false);
    // The 3D window's Simulation tab chooses among the sections and the whole
    // model; the 2D window's always shows the current section.
    auto* window3D = dynamic_cast<MainFrame3D*>(m_mainFrame);
    SimulationPanel3D* panel = window3D != nullptr ? window3D->getSimulationPanel3D() : nullptr;
    int count = 0;
    if (panel != nullptr && panel->getSectionChoice() != nullptr)
        count = static_cast<int>(panel->getSectionChoice()->GetCount());
    else if (const auto& graph = m_mainFrame->getProject()->getValidatorGraph())
        count = graph->getNumConstructionLinesValidators();
    if (const auto why = script_methods::sectionRefusal(section, count))
        return refuse("setCurrentSimulationSection", *why);
    if (panel != nullptr)
    {
        PythonUnlock unlock;
        panel->setCurrentSimulationSection(section);
    }
    operationEnd();
    return pyBool(true);
}

PyObjectPtr PyMainFrame::setReservedValue(int index, double value)
{
    if (!operationStart())
        return pyBool(false);
    if (const auto why = script_methods::reservedValueRefusal(index))
        return refuse("setReservedValue", *why);
    reservedValues[static_cast<std::size_t>(index)] = value;
    operationEnd();
    return pyBool(true);
}

// --- the transformation maps ---

namespace
{
void putTransformation(ci::ParameterMap& inner, const std::string& descriptor, ci::ParameterMap& parameters)
{
    inner["__descriptor_name__"] = descriptor;
    parameters["transformation"] = inner;
}
} // namespace

void PyMainFrame::getTranslationParams(double dx, double dy, ci::ParameterMap& parameters)
{
    ci::ParameterMap inner{
        {"traslation", ci::math::vec2<float>(static_cast<float>(dx), static_cast<float>(dy))}};
    putTransformation(inner, "__traslation__", parameters);
}

void PyMainFrame::getRotationParams(double angle, double cx, double cy, ci::ParameterMap& parameters)
{
    ci::ParameterMap inner{{"rotation", static_cast<float>(angle)},
                           {"center", ci::math::vec2<float>(static_cast<float>(cx), static_cast<float>(cy))}};
    putTransformation(inner, "__rotation__", parameters);
}

void PyMainFrame::getScaleParams(double sx, double sy, double cx, double cy, ci::ParameterMap& parameters)
{
    ci::ParameterMap inner{{"scale", ci::math::vec2<float>(static_cast<float>(sx), static_cast<float>(sy))},
                           {"center", ci::math::vec2<float>(static_cast<float>(cx), static_cast<float>(cy))}};
    putTransformation(inner, "__scale__", parameters);
}

void PyMainFrame::getHorizontalMirrorParams(ci::ParameterMap& parameters)
{
    ci::ParameterMap inner;
    putTransformation(inner, "__h_mirror__", parameters);
}

void PyMainFrame::getVerticalMirrorParams(ci::ParameterMap& parameters)
{
    ci::ParameterMap inner;
    putTransformation(inner, "__v_mirror__", parameters);
}

} // namespace Veltrin

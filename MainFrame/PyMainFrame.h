#pragma once

// The native side of the scripts' `Veltrin.MainFrame` object: it drives the
// running main window the way a user does. Every operation first lets the
// window handle its pending events, waits for the running tasks and handles
// their end events (so a Stop click in the console is seen), switches to the
// tab a user would use, calls the window's own operation and waits again for
// the tasks it started. Failures answer Python False, with the reason written
// to the script's error stream (the console) after the method's name; only
// wrong arguments raise, in the method wrappers.
//
// GUI thread only, called by a script with the interpreter lock held. Every
// event-processing and waiting step runs with the lock released, so that
// the task threads can run the project's scripts meanwhile.
//
// Once stopped (the console's Stop, or an accepted close of the window) every
// operation but getScriptFolder answers False without touching the window;
// so does every call from a thread that a script started.

#include "python/PyObjectPtr.h"

#include "parameter/ParameterMap.h"

#include <string>

namespace Veltrin
{

class MainFrame;

class PyMainFrame
{
public:
    // `module` is the "Veltrin" module (a reference is kept, so the lock is
    // held); `folder` is the running script's folder in UTF-8, empty for a
    // console command.
    PyMainFrame(const PyObjectPtr& module, MainFrame* mainFrame, const std::string& folder);
    PyMainFrame(const PyMainFrame&) = delete;
    PyMainFrame& operator=(const PyMainFrame&) = delete;

    void stopScript() { m_bStop = true; }
    bool isStopped() const { return m_bStop; }
    const std::string& getScriptFolderText() const { return m_strScriptFolder; }

    // --- the project and the application ---
    PyObjectPtr getScriptFolder() const;
    PyObjectPtr setVerbose(bool verbose);
    PyObjectPtr clearProject();
    PyObjectPtr loadProject(const std::wstring& path);
    PyObjectPtr saveProjectAs(const std::wstring& path);
    PyObjectPtr mergeProject(const std::wstring& path, double dx, double dy, bool excludeAdiabatic);
    PyObjectPtr getResults();
    PyObjectPtr invalidateProject();
    PyObjectPtr simulate();
    PyObjectPtr sampleTemperature(double x, double y);
    PyObjectPtr close(int exitCode);
    PyObjectPtr translateProject(double dx, double dy);
    PyObjectPtr rotateProject(double angle, double cx, double cy);
    PyObjectPtr scaleProject(double sx, double sy, double cx, double cy);
    PyObjectPtr horizontalMirrorProject();
    PyObjectPtr verticalMirrorProject();
    PyObjectPtr generateReport(const std::wstring& templatePath);
    PyObjectPtr saveReport(const std::wstring& path);
    PyObjectPtr setCurrentSimulationSection(int section);
    PyObjectPtr setReservedValue(int index, double value);

    // --- model edits of the current section (PyMainFrameEdits.cpp) ---
    PyObjectPtr addSectionElement(double x1, double y1, double x2, double y2, double lengthOffset, double width,
                                  double widthOffset, double u, double psi, const std::wstring& name, double xb1,
                                  double yb1, double xb2, double yb2);
    // Sets the kind of the current elements group ("__descriptor_name__" of
    // its "element" map); False for a kind the group list does not offer.
    // `method` is the script's method that asked, named in the reason.
    PyObjectPtr setElementsGroupType(const std::string& kind, const char* method);
    // Replaces the current group's whole parameter map.
    PyObjectPtr setElementsGroupParams(const ci::ParameterMap& parameters);
    PyObjectPtr setMaterialByName(const ci::ParameterMap& material);
    PyObjectPtr removeAdiabatic();
    PyObjectPtr setFlowDirectionHint(int hint);
    PyObjectPtr assignBoundary(double x, double y, int id);
    PyObjectPtr assignBoundaryStrip(double x, double y, int id);
    PyObjectPtr updateBoundaryVariant(const ci::ParameterMap& values, const std::string& variant, int id);
    PyObjectPtr getNumBoundaries();
    PyObjectPtr getBoundary(int id);
    PyObjectPtr expandBoundaries();

    // The transformation maps handed to the window's transformProject: the
    // map under "transformation" is replaced.
    static void getTranslationParams(double dx, double dy, ci::ParameterMap& parameters);
    static void getRotationParams(double angle, double cx, double cy, ci::ParameterMap& parameters);
    static void getScaleParams(double sx, double sy, double cx, double cy, ci::ParameterMap& parameters);
    static void getHorizontalMirrorParams(ci::ParameterMap& parameters);
    static void getVerticalMirrorParams(ci::ParameterMap& parameters);

    // The calling protocol. operationStart answers false when stopped.
    bool operationStart();
    void operationEnd();
    void closeReportFrame();
    // `tabId` is the tab's window id (ID_LINES_PANEL ...); a tab the
    // window lacks is not selected.
    void changeMainNotebookPage(int tabId);

private:
    // Python False, with "method: reason" written to the script's error
    // stream. Call it with the interpreter lock held (as every method is).
    static PyObjectPtr refuse(const char* method, const std::string& reason);
    // The same for the window's editors that the current indices name none of.
    static PyObjectPtr refuseWithoutEditor(const char* method);
    // Handles the pending events once; a request made while the toolkit is
    // already yielding is skipped.
    void processEvents() const;
    void waitForTasks() const;
    // The script folder joined to a relative path; the path as given when
    // the folder is empty or the path absolute.
    std::wstring inScriptFolder(const std::wstring& path) const;
    PyObjectPtr transformation(const ci::ParameterMap& parameters);

    PyObjectPtr m_module;
    MainFrame* m_mainFrame;
    std::string m_strScriptFolder;
    bool m_bStop = false;
};

// Python's True or False, as a new reference.
PyObjectPtr pyBool(bool value);

// The process-wide reserved analysis values 1 to 4 that scripts may set
// (setReservedValue); 0.0 at start, never reset, read by no computation.
// GUI thread only.
double reservedAnalysisValue(int index);

} // namespace Veltrin

#pragma once

// The embedded interpreter and the script context through which every script
// runs.
//
// The interpreter is one per process. `init` starts it once, isolated from the
// user's environment (PYTHONHOME, PYTHONPATH and the user's site folder are
// ignored; the standard library is the one of the Python the program was built
// with), and leaves its lock released. `clear` followed by `init` restarts the
// scripting state: scripts get a fresh main namespace while the module
// "Veltrin" and its types stay. The interpreter itself is finalised only
// once, by `shutdown` at exit, because finalising and starting it again is
// unsafe for the extension modules that scripts import.
//
// A context binds a run to the main namespace and routes everything scripts
// print, tracebacks included, to a sink. Contexts nest: each one saves the
// streams it replaced and puts them back when it ends, so they end in the
// reverse order of their making. Every member takes the interpreter lock
// itself.

#include "python/PyObjectPtr.h"
#include "python/ScriptOutputSink.h"

#include <string>

namespace Veltrin
{

class PythonContext
{
public:
    // Starts the interpreter, or after `clear` begins a new lifetime.
    // Throws std::runtime_error saying why when the interpreter cannot start
    // or was already shut down.
    static void init();
    // Ends the current lifetime: the names scripts defined are gone.
    static void clear();
    // Finalises the interpreter at the program's exit; nothing may use it
    // afterwards. Waits for threads that scripts started and did not end.
    static void shutdown();
    static bool isRunning();

    // `sink` receives printed text and tracebacks; an empty one writes to
    // standard error. `name` (UTF-8) stands for "<string>" in tracebacks.
    // Throws std::runtime_error("Python error") when a step fails; the
    // interpreter's error is then pending on the calling thread, and a caller
    // that wants to print it holds a PythonLock around the construction.
    PythonContext(const ScriptOutputSink& sink, const std::string& name);
    // The same with what scripts print to sys.stdout going to `outputSink`
    // instead (`sink` when empty); tracebacks and errors still go to `sink`.
    PythonContext(const ScriptOutputSink& sink, const ScriptOutputSink& outputSink, const std::string& name);
    PythonContext(const PythonContext&) = delete;
    PythonContext& operator=(const PythonContext&) = delete;
    virtual ~PythonContext();

    // Runs UTF-8 `source` as a module body in the main namespace. False when
    // the script raised (its traceback went to the error stream), when the
    // source is not valid UTF-8 or holds a NUL character (an error is written
    // to this context's sink), or when a native exception escaped. With
    // `failure`, a false answer also puts there what went wrong in one line:
    // the raised error as takePendingErrorText words it, or the sink's text.
    bool runSource(const std::string& source, std::string* failure = nullptr);

    const std::string& getName() const { return m_name; }
    // Borrowed references held by the context; use them with the lock held.
    PyObject* getModule() const { return m_module.get(); }
    PyObject* getMainDict() const { return m_mainDict.get(); }
    // Writes `text` to this context's error sink, with "<string>" replaced
    // by the context's name.
    void writeError(const std::string& text) const;
    // Prints the pending Python error, if any, through the current sys.stderr
    // and clears it. Unlike PyErr_Print it never ends the process, whatever the
    // error (a pending SystemExit included). Call it with the lock held.
    static void printPendingError();
    // The pending Python error as one line, "Type: message" (the type alone when the message is
    // empty), and clears it; empty when none is pending. Call it with the lock held.
    static std::string takePendingErrorText();
    // The same line, the error left pending (normalised) for its traceback to be printed.
    static std::string describePendingError();

private:
    void restoreStreams();

    PyObjectPtr m_sys;
    PyObjectPtr m_module;
    PyObjectPtr m_main;
    PyObjectPtr m_mainDict;
    ScriptOutputSink m_sink;
    ScriptOutputSink m_outputSink;
    std::string m_name;
    PyObjectPtr m_savedStderr;
    PyObjectPtr m_savedStdout;
    bool m_replacedStderr = false;
    bool m_replacedStdout = false;
};

} // namespace Veltrin

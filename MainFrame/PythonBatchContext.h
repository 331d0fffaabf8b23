#pragma once

// The script context of the script console and of batch scripts: besides
// routing the output, it binds the global name "MainFrame" to a
// `Veltrin.MainFrame` object that drives `mainFrame`. The facade behind that
// object is shared between the context and every such object, and stays
// valid as long as the context lives, whatever the script does with the
// name. Ending the context removes the name (if the script has not) and puts
// back the streams it replaced.
//
// GUI thread only.

#include "python/PythonContext.h"

#include <boost/shared_ptr.hpp>

#include <string>

class wxTextCtrl;

namespace Veltrin
{

class MainFrame;
class PyMainFrame;

class PythonBatchContext : public PythonContext
{
public:
    // `path` (UTF-8) names the script file, empty for a console command; its
    // folder is what the script's getScriptFolder answers. Output goes to
    // `output` through the main window's queue, and also to `echo` when that
    // is given (with tracebacks to `echoErrors`). Throws
    // std::runtime_error("Python error") with the interpreter's error pending
    // when the object cannot be made or bound.
    PythonBatchContext(wxTextCtrl* output, const std::string& path, MainFrame* mainFrame,
                       const ScriptOutputSink& echo = ScriptOutputSink(),
                       const ScriptOutputSink& echoErrors = ScriptOutputSink());
    ~PythonBatchContext() override;

    // Makes the script's next call into MainFrame answer False.
    void stop();
    const boost::shared_ptr<PyMainFrame>& getMainFrame() const { return m_mainFrame; }

    // The folder part of a script path (UTF-8, without a trailing separator);
    // empty for an empty path.
    static std::string scriptFolder(const std::string& path);

private:
    void bindMainFrame();

    boost::shared_ptr<PyMainFrame> m_mainFrame;
};

} // namespace Veltrin

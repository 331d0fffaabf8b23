/*
 * Gives a script a global object that drives the main window, for as long as the context exists.
 * Construction sets up the output sinks in the base class, creates the shared facade and binds an
 * object for it in the main dict; destruction takes the name out again. Both do their Python work
 * under the lock.
 */
#include "PythonBatchContext.h"

#include "MainFrame.h"
#include "PyMainFrame.h"
#include "PyMainFrameMethods.h"
#include "python/NativeHandles.h"
#include "python/PyMainFrameType.h"
#include "python/PythonLock.h"

#include <boost/make_shared.hpp>

#include <wx/filename.h>

#include <stdexcept>

namespace Veltrin
{

namespace
{

const char* const batchPythonError = "Python error";
const char* const mainFrameName = "MainFrame";

// The console's sink, and the echo beside it when there is one.
ScriptOutputSink teeSink(const ScriptOutputSink& first, const ScriptOutputSink& second)
{
    if (!second)
        return first;
    // Captures copies, because the returned sink outlives the references passed in.
    return [first, second](const std::string& text) {
        first(text);
        second(text);
    };
}

} // namespace

std::string PythonBatchContext::scriptFolder(const std::string& script)
{
    if (script.empty())
        return {};
    const wxFileName file(wxString::FromUTF8(script.c_str()));
    const wxString path = file.GetPath(wxPATH_GET_VOLUME);
    // Named so that the bytes stay valid while the string is built from them.
    const wxScopedCharBuffer folder = path.utf8_str();
    return folder.data() != nullptr ? std::string(folder.data(), folder.length()) : std::string();
}

// The base takes the error sink first and the output sink second, hence echoErrors before echo.
PythonBatchContext::PythonBatchContext(wxTextCtrl* output, const std::string& path, MainFrame* mainFrame,
                                       const ScriptOutputSink& echo, const ScriptOutputSink& echoErrors)
    : PythonContext(teeSink(textControlSink(mainFrame, output), echoErrors),
                    teeSink(textControlSink(mainFrame, output), echo), path)
{
    PythonLock lock;
    m_mainFrame = boost::make_shared<PyMainFrame>(PyObjectPtr::borrowed(getModule()), mainFrame, scriptFolder(path));
    bindMainFrame();
}

// Binding the name is the last step, so a throw leaves nothing for the destructor, which would not
// run then.
void PythonBatchContext::bindMainFrame()
{
    if (!pyext::addMainFrameMethods(pyext::mainFrameMethods()))
        throw std::runtime_error(batchPythonError);
    const NativeHandleLease lease = lendHandle(m_mainFrame);
    const PyObjectPtr buffer(PyBytes_FromStringAndSize(lease.data(), static_cast<Py_ssize_t>(lease.size())));
    if (!buffer)
        throw std::runtime_error(batchPythonError);
    const PyObjectPtr object(
        PyObject_CallOneArg(reinterpret_cast<PyObject*>(pyext::mainFrameType()), buffer.get()));
    // The dict takes its own reference, so the object survives the local pointer.
    if (!object || PyDict_SetItemString(getMainDict(), mainFrameName, object.get()) < 0)
        throw std::runtime_error(batchPythonError);
}

PythonBatchContext::~PythonBatchContext()
{
    // Without an interpreter there is no dict left to touch.
    if (!isRunning())
        return;
    PythonLock lock;
    // The script may have removed the name itself.
    if (PyDict_GetItemString(getMainDict(), mainFrameName) != nullptr)
        PyDict_DelItemString(getMainDict(), mainFrameName);
    // A leftover error would surface in a later, unrelated Python call.
    if (PyErr_Occurred())
        PyErr_Clear();
}

void PythonBatchContext::stop()
{
    m_mainFrame->stopScript();
}

} // namespace Veltrin

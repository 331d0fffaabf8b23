#include "PythonConsoleFrame.h"

#include "ProcessLog.h"
#include "Translation.h"

namespace Veltrin
{

PythonConsoleFrame::PythonConsoleFrame(wxWindow* parent)
    : PythonConsoleBaseFrame(parent, wxID_ANY, wxString(ci::Translation::getTranslation("Python console")),
                             wxDefaultPosition, defaultSize(), defaultStyle)
{
}

bool PythonConsoleFrame::runScript(const wxString& path)
{
    // The path is only ever handed over as a file name, never to a shell.
    errorLog() << "Batch script " << path.ToUTF8().data()
               << " was not run: this version has no script console\n";
    return false;
}

void PythonConsoleFrame::OnClose(wxCloseEvent& event)
{
    // Only the program's end destroys the console; the user's close hides it.
    if (event.CanVeto())
    {
        event.Veto();
        Hide();
    }
    else
        event.Skip();
}

} // namespace Veltrin

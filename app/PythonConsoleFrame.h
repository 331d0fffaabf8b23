#pragma once

// The script console, as far as the main window drives it yet: the window
// of its form, which the main window owns for its whole life and shows from
// the View menu. Closing it only hides it. Running a batch script comes with
// the console's interpreter session; until then runScript answers false.

#include "PythonConsoleBaseFrame.h"

namespace Veltrin
{

class PythonConsoleFrame : public PythonConsoleBaseFrame
{
public:
    explicit PythonConsoleFrame(wxWindow* parent);

    // Runs the script file at `path` in the console; false when it did not run.
    bool runScript(const wxString& path);

protected:
    void OnClose(wxCloseEvent& event) override;
};

} // namespace Veltrin

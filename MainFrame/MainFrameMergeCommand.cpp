// File > "Merge..." and "Run batch script...": another project placed into
// the current section, and a script file handed to the script console.

#include "MainFrame.h"

#include <wx/filedlg.h>

namespace Veltrin
{

void MainFrame::OnBatchScriptMenuItem(wxCommandEvent& event)
{
    event.Skip();
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        wxT("Python files (*.py)|*.py"), wxFD_OPEN, wxDefaultPosition, wxDefaultSize,
                        wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    runScriptFile(dialog.GetPath());
}

} // namespace Veltrin

// The report commands of the Print menu and the refresh of the report tags.

#include "MainFrame.h"

#include "LabelToolFrame.h"

#include "MessageFrame.h"
#include "ProjectData.h"
#include "ReportTagFactory.h"
#include "ReportViewsPrintout.h"
#include "ReportViewsSelectionDlg.h"
#include "RichTextReportFrame.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "Translation.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>

namespace Veltrin
{

// Rebuilds the report's tags in a fixed order: generateTags() first with the simulation's
// parameters, the canvas and the project name, then appendTags() for the user parameters and the
// application settings. clearProject() calls it after emptying the project, and showPrintReport()
// before each report is shown.
void MainFrame::updateReportTags()
{
    const auto simulator = getCurrentSimulatorValidator();
    // Without a current simulator or a tag factory the existing tags stay as they are, and the tag
    // browser is not told of a change.
    if (!simulator || !m_reportFrame || !m_reportFrame->getReportTagFactory())
        return;
    ReportTagFactory& factory = *m_reportFrame->getReportTagFactory();
    // The name goes without folder and extension: "/work/wall.plq" gives "wall". A project that
    // has no file yet gives an empty name.
    const std::wstring projectName =
        m_strProjectFile.empty() ? std::wstring() : wxFileName(m_strProjectFile).GetName().ToStdWstring();
    factory.generateTags(simulator->getParameterMap(), simulator->getDescriptors(), m_glCanvas, projectName);
    if (m_project)
        factory.appendTags(m_project->getUserParams(), ProjectData::getUserParamsDescriptors());
    if (m_settings)
        factory.appendTags(m_settings->m_parameters, Settings::getParameterDescriptors());
    // An open tag browser lists the old vocabulary: the next one is built anew.
    if (m_labelToolFrame)
        m_labelToolFrame->tagFactoryUpdated();
}

void MainFrame::OnPrintReportMenuItem(wxCommandEvent&)
{
    // Showing the report changes nothing; an edit of it counts through the
    // report window's own record of edits.
    showPrintReportWithGUI(wxEmptyString);
}

void MainFrame::OnPrintReportViewsMenuItem(wxCommandEvent&)
{
    const boost::shared_ptr<ViewsGUIManager> views =
        m_simulationPanel ? m_simulationPanel->getViewsManager() : boost::shared_ptr<ViewsGUIManager>();
    std::vector<int> chosen;
    {
        ReportViewsSelectionDlg selection(this, views);
        // Centred over the main window, below its menu bar, whatever a window manager does.
        ci::wx::PlacementHold placement(selection);
        placement.place(ci::wx::centredOnMainWindow(*this, selection.GetSize()));
        if (selection.ShowModal() != wxID_OK)
            return;
        // The IDs are copied out because the dialog is destroyed at the end of this block. Cancel
        // leaves without a word, while OK with nothing selected gets the message below.
        chosen = selection.getSelectedReportViewsIDs();
    }
    if (chosen.empty())
    {
        wxMessageBox(wxString(ci::Translation::getTranslation("One or more views must be selected. Operation aborted.")),
                     wxString(ci::Translation::getTranslation("Error")), wxOK, this);
        return;
    }
    {
        wxPrintDialogData printData(m_pageSetupData.GetPrintData());
        wxPrintDialog printDialog(this, &printData);
        if (printDialog.ShowModal() != wxID_OK)
            return;
        // Stored before the page setup opens, so that dialog starts from the printer just chosen,
        // and the choice is kept even if the page setup is then cancelled.
        m_pageSetupData.SetPrintData(printDialog.GetPrintDialogData().GetPrintData());
    }
    {
        wxPageSetupDialog pageSetup(this, &m_pageSetupData);
        if (pageSetup.ShowModal() != wxID_OK)
            return;
        m_pageSetupData = pageSetup.GetPageSetupDialogData();
    }
    wxPrintData printData = m_pageSetupData.GetPrintData();
    // The preview owns both printouts, one to draw on screen and one to print from the preview
    // window. They must be two objects, since the preview deletes each of them.
    auto* preview = new wxPrintPreview(new ReportViewsPrintout(L"file", m_pageSetupData, chosen, views, m_glCanvas),
                                       new ReportViewsPrintout(L"file", m_pageSetupData, chosen, views, m_glCanvas),
                                       &printData);
    if (!preview->IsOk())
    {
        // No frame has taken the preview yet, so it is deleted here, and its printouts with it.
        // Once the frame below exists, it owns the preview.
        delete preview;
        wxMessageBox(wxString(ci::Translation::getTranslation(
                         "There was a problem previewing.\nPerhaps your current printer is not set correctly?")),
                     wxString(ci::Translation::getTranslation("Previewing")), wxOK, this);
        return;
    }
    m_pageSetupData.SetPrintData(preview->GetPrintDialogData().GetPrintData());
    auto* frame = new wxPreviewFrame(preview, this, wxString(ci::Translation::getTranslation("Print preview")),
                                     wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT,
                                     wxT("frame"));
    // Initialize() builds the preview's canvas and control bar, so it has to come before Show().
    frame->Initialize();
    frame->Show(true);
    frame->Maximize(true);
}

void MainFrame::OnPrintAreasMenuItem(wxCommandEvent&)
{
    showPrintReportWithGUI(wxT("areas.xml"));
}

void MainFrame::OnPrintBoundaryMenuItem(wxCommandEvent&)
{
    showPrintReportWithGUI(wxT("boundary.xml"));
}

void MainFrame::OnPrintIsothermsMenuItem(wxCommandEvent&)
{
    showPrintReportWithGUI(wxT("isotherms.xml"));
}

void MainFrame::OnPrintViewportMenuItem(wxCommandEvent&)
{
    showPrintReportWithGUI(wxT("viewport.xml"));
}

void MainFrame::showPrintReportWithGUI(const wxString& name)
{
    wxString path;
    // The folder and name are simply joined, so the folder must end with its separator:
    // "templates/" and "areas.xml" give "templates/areas.xml". An empty name leaves the path
    // empty, which shows the report without generating it from a template.
    if (!name.empty() && m_reportFrame)
        path = m_reportFrame->getTemplatesFolder() + name;
    if (m_messageFrame && !m_messageFrame->IsShown())
    {
        m_messageFrame->Show();
        // Update() paints the wait window at once; a normal repaint would have to wait for the
        // event loop.
        m_messageFrame->Update();
    }
    // Queued with its own copy of the path, so the menu handler returns before the report work
    // starts.
    CallAfter(&MainFrame::showPrintReportVoid, path);
}

// Returns true only when the report window has been shown, and the main window is then disabled.
// Every way out hides the wait window first.
bool MainFrame::showPrintReport(const wxString& path)
{
    const auto hideWait = [this]
    {
        if (m_messageFrame && m_messageFrame->IsShown())
            m_messageFrame->Hide();
    };
    if (!m_reportFrame || m_reportFrame->IsShown())
    {
        hideWait();
        return false;
    }
    updateReportTags();
    // Centred over the main window, below its menu bar; it floats on the main
    // window, which stays locked while it is open.
    m_reportFrame->placeForShow(ci::wx::centredOnMainWindow(*this, m_reportFrame->GetSize()));
    if (path.empty())
        m_reportFrame->Show(true);
    else if (!m_reportFrame->showAndGenerateReport(path))
    {
        hideWait();
        return false;
    }
    // Comes after the last step that can fail, so a template that could not be generated leaves
    // the main window usable.
    Enable(false);
    hideWait();
    return true;
}

} // namespace Veltrin

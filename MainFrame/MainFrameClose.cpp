// Closing the window (its close box and File > "Exit"): the unsaved-changes
// question, then the settings file written or kept as the user chose. The
// running settings are never replaced by those on disk.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "LabelToolFrame.h"
#include "LinesPanel.h"
#include "MainFrameSaveRules.h"
#include "ProcessLog.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "TaskManager.h"
#include "Translation.h"
#include "ViewsFrame.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include "parameter/Parameters.h"

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

namespace Veltrin
{

namespace main_frame_close
{
// The top-level window a command comes from: the window of its menu (a menu bar's frame, a pop-up
// menu's window) or of its control; null when the event names neither, as a command made in code.
const wxWindow* commandWindow(const wxCommandEvent& event)
{
    // dynamic_cast, not wxDynamicCast: the latter converts the pointer to the class before it
    // asks, which is undefined for an object of another class (a tool window's command).
    wxObject* object = event.GetEventObject();
    if (const auto* menu = dynamic_cast<const wxMenu*>(object))
        return menu->GetWindow() ? wxGetTopLevelParent(menu->GetWindow()) : nullptr;
    if (auto* window = dynamic_cast<wxWindow*>(object))
        return wxGetTopLevelParent(window);
    return nullptr;
}
} // namespace main_frame_close

void MainFrame::OnExitMenuItem(wxCommandEvent& event)
{
    event.Skip();
    // Only this window's own Exit ends the program. The standard id is also the "Close" of a tool
    // window (the report window's): such a command that travelled up to here closes nothing.
    const wxWindow* from = main_frame_close::commandWindow(event);
    if (from != nullptr && from != this)
        return;
    Close(false);
}

namespace main_frame_close
{
// Whether a modal dialog of `frame` runs: its loop is on the stack, and the dialog, which the
// frame's destruction would delete, often lives there too.
bool modalDialogOf(const wxWindow& frame)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (const auto* dialog = dynamic_cast<const wxDialog*>(window))
            if (dialog->IsModal() && dialog->GetParent() != nullptr && wxGetTopLevelParent(dialog->GetParent()) == &frame)
                return true;
    return false;
}
} // namespace main_frame_close

void MainFrame::OnClose(wxCloseEvent& event)
{
    // A close request while one of the window's modal dialogs is up (the window manager still
    // sends it) waits for the dialog: closing now would destroy the dialog under its own loop.
    if (event.CanVeto() && main_frame_close::modalDialogOf(*this))
    {
        event.Veto();
        return;
    }
    const bool taskRunning = m_taskManager && m_taskManager->hasRunningTasks();
    if (taskRunning && event.CanVeto())
        return; // the window stays open while a task runs
    if (taskRunning)
    {
        m_taskManager->stopTasks();
        m_taskManager->waitForTasksEnd();
    }
    if (event.CanVeto() && !checkModifiedProject())
    {
        event.Veto();
        return;
    }
    // The libraries are written while the window can still say that a write failed.
    saveLibraries(m_bVerbose && event.CanVeto());
    storeSettingsOnClose();
    event.Skip();
}

void MainFrame::saveLibraries(bool tellUser)
{
    if (m_areasPanel)
        if (TorviKastelworksWidgets::TorviConstructionMaterialsPanel* materials =
                m_areasPanel->getConstructionMaterialsPanel())
            materials->saveLibraries();
    if (m_boundaryPanel)
        if (TorviKastelworksWidgets::TorviBoundaryPanel* boundaries =
                m_boundaryPanel->getBoundaryParamsPanel())
            boundaries->saveLibraries();
    if (m_labelToolFrame)
        m_labelToolFrame->saveLibraries(tellUser);
    if (m_viewsFrame)
        m_viewsFrame->saveLibraries(tellUser);
}

void MainFrame::storeSettingsOnClose()
{
    ci::ParameterMap settings = m_settings->m_parameters;
    ci::ParameterMap gui;
    ci::get_param("gui", settings, gui);
    if (m_linesPanel && m_linesPanel->getGraph2DPrimitivesPanel())
        ci::set_param("advanced_construction_lines", gui, m_linesPanel->getGraph2DPrimitivesPanel()->isAdvanced());
    if (m_simulationPanel)
        ci::set_param("show_rendering_settings", gui, m_simulationPanel->getShowRenderingSettings());
    ci::set_param("gui", settings, gui);
    m_settings->m_parameters = settings;

    if (m_strUserFolder.empty())
    {
        errorLog() << "No user folder: the settings were not written\n";
        return;
    }
    std::string choice = "ask_l_project";
    ci::get_param("overwrite_default_settings", gui, choice);
    SettingsOnClose decision = settingsOnClose(choice, m_bAskSaveSettings, m_bVerbose);
    if (decision == SettingsOnClose::Ask)
        decision = wxMessageBox(wxString(ci::Translation::getTranslation(
                                    "Do you want to overwrite default settings with current ones?")),
                                wxString(ci::Translation::getTranslation("Warning")), wxYES_NO | wxICON_QUESTION,
                                nullptr) == wxYES
                       ? SettingsOnClose::Write
                       : SettingsOnClose::Keep;

    const std::wstring file = (m_strUserFolder + wxT("/settings.bin")).ToStdWstring();
    // Keeping works on the stored settings read into an object of its own:
    // only the choice itself goes into the file.
    Settings kept;
    const Settings* written = m_settings.get();
    if (decision == SettingsOnClose::Keep)
    {
        kept.load(file);
        ci::ParameterMap keptGui;
        ci::get_param("gui", kept.m_parameters, keptGui);
        ci::set_param("overwrite_default_settings", keptGui, choice);
        ci::set_param("gui", kept.m_parameters, keptGui);
        written = &kept;
    }
    if (written->save(file) != 1)
        errorLog() << "The settings file " << wxString(file).ToUTF8().data() << " could not be written\n";

    bool defaultFolder = true;
    std::wstring customFolder;
    ci::get_param("settings_default_folder", gui, defaultFolder);
    ci::get_param("settings_custom_folder", gui, customFolder);
    if (!defaultFolder && !customFolder.empty() && wxDirExists(wxString(customFolder)))
        if (written->save(customFolder + L"/settings.bin") != 1)
            errorLog() << "The settings could not be written into " << wxString(customFolder).ToUTF8().data()
                       << '\n';
}

} // namespace Veltrin

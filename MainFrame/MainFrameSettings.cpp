// Applying the settings to every part of the window, the help books and the
// settings that a project may bring with it.

#include "MainFrame.h"

#include "LabelToolFrame.h"
#include "ViewsFrame.h"
#include "SimulationPanel.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "ElementsPanel.h"
#include "GLCanvas.h"
#include "MainFrameLoadRules.h"
#include "MessageDlg.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "ScopedFlag.h"
#include "Settings.h"
#include "Translation.h"

#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/timer.h>

namespace Veltrin
{

namespace
{

// The help books, inside the documentation folder, in the order of the contents.
const char* const helpBooks[] = {"pallidor.hhp",
                                 "pallidor_reference.hhp",
                                 "3d_reference.hhp",
                                 "dynamic_reference.hhp",
                                 "modules/iso_15099.hhp",
                                 "modules/import_export.hhp",
                                 "modules/bridge_generator.hhp",
                                 "modules/phi.hhp"};

// The groups a project's settings may bring; all others stay the user's.
const char* const projectSettingsGroups[] = {"localization", "grid_and_axis", "snap", "color"};

} // namespace

void MainFrame::applySettings(const ci::ParameterMap& previous)
{
    const ScopedFlag pageChanging(m_bPageChanging);

    if (const std::optional<wxString> folder = chosenCustomSettingsFolder(m_settings->m_parameters, previous))
    {
        if (!folder->empty() && wxDirExists(*folder))
        {
            const wxString file = *folder + wxT("/settings.bin");
            if (wxFileExists(file) && m_settings->load(file.ToStdWstring()) != 1)
                errorLog() << "Settings file " << file.ToUTF8().data()
                           << " cannot be read; the settings stay as they were\n";
        }
        else
            errorLog() << "Settings custom folder \"" << folder->ToUTF8().data()
                       << "\" does not exist; the settings stay as they were\n";
    }

    std::wstring units;
    if (const ci::ParameterMap* localization = ci::pparam("localization", m_settings->m_parameters))
        ci::get_param("units", *localization, units);
    if (!units.empty())
        m_unitsManager->setCurrentUnitsSet(units);

    // The document's tasks hand these settings to the scripts.
    m_project->setApplicationSettings(*m_settings);
    updateReportTags();
    // The labels show lengths in the current units and the settings' tags.
    invalidateLabels();
    initHelp();

    if (!m_strAppFolder.empty())
        wxSetWorkingDirectory(m_strAppFolder);
    m_elementsPanel->applySettings();

    const SettingsFolders folders =
        settingsFolders(m_strAppFolder, m_strUserFolder, m_settings->m_parameters);
    bool oneClickSend = false;
    if (const ci::ParameterMap* gui = ci::pparam("gui", m_settings->m_parameters))
        ci::get_param("material_one_click_send", *gui, oneClickSend);
    m_areasPanel->applySettings(m_strAppFolder, folders.applicationData, folders.userData, folders.fonts,
                                oneClickSend);
    m_boundaryPanel->applySettings(folders.applicationData, folders.userData, folders.fonts);
    std::string quality = "high";
    if (const ci::ParameterMap* simulation = ci::pparam("simulation", m_settings->m_parameters))
        ci::get_param("default_basic_quality", *simulation, quality);
    m_simulationPanel->applySettings(m_unitsManager, quality);
    if (m_labelToolFrame)
    {
        m_labelToolFrame->setUnitsManager(m_unitsManager);
        m_labelToolFrame->setFolders(m_strAppFolder, folders.applicationData, folders.userData);
        // The label library is saved to the file it came from and read again
        // from the (possibly new) user-data folder.
        m_labelToolFrame->initLibrary();
    }
    if (m_viewsFrame)
    {
        // The same for the view library, with the default views of the language.
        m_viewsFrame->setFolders(folders.applicationData, folders.userData);
        m_viewsFrame->initLibrary();
    }

    if (const std::optional<int> period = autoBackupPeriod(m_settings->m_parameters))
        m_backupTimer->Start(*period, wxTIMER_CONTINUOUS);
    else
        m_backupTimer->Stop();
}

void MainFrame::resetSettingsToDefaults()
{
    const ci::ParameterMap previous = m_settings->m_parameters;
    *m_settings = Settings();
    applySettings(previous);
    if (m_glCanvas)
        m_glCanvas->Refresh(true);
}

void MainFrame::applyChangedSettings(const ci::ParameterMap& previous)
{
    applySettings(previous);
    if (m_glCanvas)
    {
        m_glCanvas->setSettings(m_settings);
        m_glCanvas->Refresh(true);
    }
}

void MainFrame::queueChangedSettings(const ci::ParameterMap& previous)
{
    CallAfter([this, previous] { applyChangedSettings(previous); });
}

void MainFrame::initHelp()
{
    auto help = boost::make_shared<wxHtmlHelpController>(
        wxHF_TOOLBAR | wxHF_CONTENTS | wxHF_INDEX | wxHF_SEARCH | wxHF_PRINT, this);
    wxString folder;
    getDocFolder(folder);
    for (const char* book : helpBooks)
    {
        const wxString path = folder + wxString::FromUTF8(book);
        // The books are resources outside the program: one that is not
        // installed is left out rather than reported in a box.
        if (!wxFileExists(path))
        {
            errorLog() << "Help book " << path.ToUTF8().data() << " is not installed\n";
            continue;
        }
        help->AddBook(wxFileName(path), false);
    }
    m_helpController = help;
}

void MainFrame::getDocFolder(wxString& folder) const
{
    folder = settingsFolders(m_strAppFolder, m_strUserFolder, m_settings->m_parameters).documentation;
}

void MainFrame::takeSettingsFromProject()
{
    bool take = true;
    if (m_bVerbose)
    {
        MessageDlg question(
            this, wxString(ci::Translation::getTranslation("Do you want to load setting from project?")),
            wxString(ci::Translation::getTranslation("Warning")), m_settings, "settings_from_project",
            wxYES_NO);
        take = question.dontShowAnymore() || question.ShowModal() == wxID_YES;
    }
    if (!take)
        return;

    ci::ParameterMap taken = m_settings->m_parameters;
    const ci::ParameterMap& fromProject = m_project->getApplicationSettings().m_parameters;
    for (const char* group : projectSettingsGroups)
        if (const ci::ParameterMap* stored = ci::pparam(group, fromProject))
            taken[group] = *stored;
    ci::ParameterMap previous = m_settings->m_parameters;
    m_settings->m_parameters = std::move(taken);
    CallAfter(
        [this, previous]
        {
            applySettings(previous);
            m_bAskSaveSettings = true;
        });
}

} // namespace Veltrin

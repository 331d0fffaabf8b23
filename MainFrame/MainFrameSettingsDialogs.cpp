// View > "Settings" and View > "Project settings": the application settings
// and the project's tags edited in parameter dialogs. Neither writes the
// settings file; that happens when the program closes.

#include "MainFrame.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SettingsDialogRules.h"

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <wx/msgdlg.h>

namespace Veltrin
{

namespace
{

constexpr long settingsDialogStyle = wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN | wxRESIZE_BORDER | wxMAXIMIZE_BOX;

// One control a row, every settings group on a notebook page of its own,
// 3-pixel borders, tabs as wide as their captions.
TorviKastelworksWidgets::ParamDescriptorGUIStyle settingsControlStyle()
{
    return TorviKastelworksWidgets::ParamDescriptorGUIStyle{0, 1, 0, 3, 5, true, true, false, true};
}

} // namespace

void MainFrame::OnViewSettingsMenuItem(wxCommandEvent& event)
{
    event.Skip();

    // Offer only the multisampling the canvas's device supports; a stored
    // choice it no longer offers falls back to none. Before the first paint
    // the device is unknown and the choices stay those found at start-up.
    if (m_glCanvas)
        if (const ci::DeviceInfoOGL* device = m_glCanvas->getDeviceInfo())
            Settings::updateFSAA(device);
    m_settings->checkFSAAParameter();

    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, checkedDescriptors(Settings::getParameterDescriptors()), m_settings->m_parameters,
        settingsDialogStyle, settingsControlStyle(), m_strAppFolder, m_unitsManager, AuiArt::getGraphicLayout(),
        {});
    dialog.SetTitle(translated("Settings"));
    if (dialog.ShowModal() != wxID_OK)
        return;

    const ci::ParameterMap previous = m_settings->m_parameters;
    m_settings->m_parameters = acceptedSettings(previous, dialog.getParameters());

    if (m_bVerbose)
        for (const char* warning : settingsChangeWarnings(previous, m_settings->m_parameters))
            wxMessageBox(translated(warning), translated("Warning"), wxOK, this);

    // After the dialog is gone: the settings reach every part of the window,
    // then the canvas.
    queueChangedSettings(previous);
}

void MainFrame::OnViewUserSettingsMenuItem(wxCommandEvent& event)
{
    event.Skip();

    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, checkedDescriptors(ProjectData::getUserParamsDescriptors()), m_project->getUserParams(),
        settingsDialogStyle, settingsControlStyle(), m_strAppFolder, m_unitsManager, AuiArt::getGraphicLayout(),
        {});
    dialog.SetTitle(translated("Project Settings"));
    if (dialog.ShowModal() != wxID_OK)
        return;

    m_project->setUserParams(dialog.getParameters());
    updateReportTags();
    invalidateLabels();
}

} // namespace Veltrin

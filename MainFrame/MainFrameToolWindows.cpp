// The View menu's tool windows: the script editor, the Python console and
// the lists of the materials and boundary conditions in use.

#include "MainFrame.h"

#include "AuiArt.h"
#include "BoundaryPanel.h"
#include "FormResources.h"
#include "PythonConsoleFrame.h"
#include "ScriptEditorMainFrame.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"


#include <algorithm>

namespace Veltrin
{

void MainFrame::OnViewScriptEditorMenuItem(wxCommandEvent& event)
{
    event.Skip();
    if (!m_scriptEditor)
        return;
    if (m_scriptEditor->IsShown())
        m_scriptEditor->Raise();
    else
        m_scriptEditor->showPlaced();
}

void MainFrame::OnViewPythonConsoleMenuItem(wxCommandEvent& event)
{
    event.Skip();
    if (m_pythonConsole)
        m_pythonConsole->showPlaced();
}

void MainFrame::OnViewUsedMaterialsMenuItem(wxCommandEvent& event)
{
    event.Skip();
    const auto node =
        boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(getCurrentUsedMaterialsValidator());
    if (!node)
        return;
    // The list is that of the drawing as it is now.
    node->validate();
    const TorviKastelworksWidgets::ParamDescriptorGUIStyle style{0, 0, 0, 5, 5, false, true, true, true};
    TorviKastelworksWidgets::TorviParamsDlg dialog(this, node->getDescriptors(), node->getParameterMap(),
                                                   wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN | wxRESIZE_BORDER,
                                                   style, m_strAppFolder, m_unitsManager,
                                                   AuiArt::getGraphicLayout(), {});
    // As large as the table with its headers; the window's placement shrinks it to the room
    // below the main window's menu bar, where a wider table scrolls.
    dialog.SetTitle(translated("Used Materials"));
    // A list to read: what the dialog answers changes nothing.
    dialog.ShowModal();
}

void MainFrame::OnViewUsedBoundariesMenuItem(wxCommandEvent& event)
{
    event.Skip();
    m_boundaryPanel->showUsedBoundaries();
}

} // namespace Veltrin

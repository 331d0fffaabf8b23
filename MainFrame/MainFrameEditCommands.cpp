// Edit > "Transform...", "Select by material..." and "Simplify...": the
// section's construction lines reworked in place.

#include "MainFrame.h"

#include "AuiArt.h"
#include "ConstructionLinesAreasOperations.h"
#include "ElementsPanel.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DTransformer.h"
#include "MaterialSelectionDlg.h"
#include "MessageDlg.h"
#include "ParameterDialogStyle.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimplifyValidator.h"
#include "TransformationDlg.h"

#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <boost/pointer_cast.hpp>

#include <wx/msgdlg.h>

namespace Veltrin
{

std::vector<ci::math::vec2<double>> MainFrame::selectedNodePositions() const
{
    const auto lines =
        boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(getCurrentConstructionLinesManager());
    if (!lines)
        return {};
    const auto& positions = lines->getSelectedNodesPositions();
    return {positions.begin(), positions.end()};
}

void MainFrame::OnTransformMenuItem(wxCommandEvent&)
{
    TransformationDlg dialog(this, m_unitsManager);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (m_bVerbose &&
        wxMessageBox(
            translated("Current construction lines and its depending areas will be transformed; this "
                       "operation is not undoable. This can make you loose some assigned boundary "
                       "conditions. Do you really want to continue?"),
            translated("Warning"), wxYES_NO, this) != wxYES)
        return;
    transformProject(dialog.getParameters());
}

void MainFrame::transformProject(const ci::ParameterMap& transformation)
{
    const int section = getCurrentConstructionLines();
    transform(m_project, section, transformation, selectedNodePositions());

    if (const EditorPtr lines = getCurrentConstructionLinesManager())
    {
        lines->clear();
        lines->invalidateRenderingData();
    }
    // The elements editors' records hold the positions from before the
    // transform, which keeps no record of its own: an undo there would put
    // the elements back where the lines no longer are.
    if (m_elementsPanel)
    {
        const auto& groups = m_elementsPanel->getElementsGroupsManagers();
        if (section >= 0 && static_cast<std::size_t>(section) < groups.size())
            for (const EditorPtr& entry : groups[static_cast<std::size_t>(section)])
                if (const auto editor = boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(entry))
                    editor->clearUndoStack();
    }
    stopOperations(true);
    if (m_glCanvas)
        m_glCanvas->Refresh();
}

void MainFrame::OnSelectByMaterialMenuItem(wxCommandEvent& event)
{
    event.Skip();
    const auto& graph = m_project->getValidatorGraph();
    std::vector<std::wstring> names;
    getAreasMaterialNames(graph, getCurrentConstructionLines(), getCurrentAreas(), names);
    MaterialSelectionDlg dialog(this, names);
    if (dialog.ShowModal() != wxID_OK)
        return;
    selectVerticesFromAreas(
        graph, getCurrentConstructionLines(), getCurrentAreas(),
        boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(getCurrentConstructionLinesManager()),
        dialog.m_selectedNames);
    if (m_glCanvas)
        m_glCanvas->Refresh();
}

void MainFrame::OnSimplifyMenuItem(wxCommandEvent& event)
{
    event.Skip();
    MessageDlg warning(this,
                       translated("This operation will remove all the groups and is not undoable; do you "
                                  "want to continue?"),
                       translated("Warning"), m_settings, "simplify_construction_lines", wxYES_NO);
    if (m_bVerbose && !warning.dontShowAnymore() && warning.ShowModal() != wxID_YES)
        return;

    TorviKastelworksWidgets::TorviParamsDlg options(
        this, SimplifyValidator::getParamDescriptors(), ci::ParameterMap(),
        wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
        TorviKastelworksWidgets::ParamDescriptorGUIStyle{0, 0, 0, 2, 5, true, true, true, true},
        wxEmptyString, m_unitsManager, AuiArt::getGraphicLayout(), {});
    options.SetTitle(translated("Simplify"));
    if (options.ShowModal() != wxID_OK)
        return;

    // The simplified lines keep no record: the history goes only now that
    // the user has accepted, so a cancel above keeps it.
    const auto lines =
        boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(getCurrentConstructionLinesManager());
    if (lines)
        lines->clearUndoStack();
    // The simplified lines replace every node object: a selection would point
    // into freed storage (the message box below already updates the tools,
    // which ask the selection).
    if (lines)
        lines->clearNodeSelection(true);
    SimplifyValidator step(getCurrentConstructionLines(), m_project, options.getParameters());
    if (!step.validate())
        return;
    wxMessageBox(wxString(step.getReport()), translated("Results"), wxOK, this);
    if (lines)
        lines->invalidateRenderingData();
    if (m_glCanvas)
        m_glCanvas->Refresh();
}

} // namespace Veltrin

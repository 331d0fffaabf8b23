#include "LinesPanel3D.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Merger.h"
#include "ProjectData3D.h"
#include "Translated.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/pointer_cast.hpp>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>

#include <exception>

namespace Veltrin
{

namespace
{

constexpr const char* kUseForThreeDKey = "use_default_directions_for_3d";

boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
sectionGlobalParameters(const ci::heat_conduction_2d::ValidatorGraph<double>& graph, int section)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        graph.getGlobalParametersValidator(section));
}

} // namespace

LinesPanel3D::LinesPanel3D(wxWindow* parent) : LinesPanel(parent)
{
    m_snapSectionComboBox->Bind(wxEVT_COMBOBOX, &LinesPanel3D::OnSnapSectionChoice, this);
}

void LinesPanel3D::setSectionOperationsCallbacks(SectionAddedCallback sectionAdded,
                                                 SectionRemovedCallback sectionRemoved,
                                                 AreasEditorCallback currentAreasEditor)
{
    m_sectionAdded = std::move(sectionAdded);
    m_sectionRemoved = std::move(sectionRemoved);
    m_currentAreasEditor = std::move(currentAreasEditor);
}

void LinesPanel3D::initAui()
{
    LinesPanel::initAui();
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(m_sectionsComboBox);
    layout->initControl(m_snapSectionComboBox);
}

void LinesPanel3D::updateControls()
{
    LinesPanel::updateControls();
    const auto& current = m_initStruct.currentGlobalParametersValidator;
    const auto globals = current ? current() : nullptr;
    bool marked = false;
    if (globals)
        ci::get_param(kUseForThreeDKey, globals->getParameterMap(), marked);
    m_useDefaultDirectionsFor3DCheckBox->SetValue(marked);
}

void LinesPanel3D::updateGUIManager()
{
    LinesPanel::updateGUIManager();
    const auto editor =
        boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(getCurrentConstructionLinesManager());
    if (!editor || !m_initStruct.validatorGraph)
        return;
    editor->clearSnapGraphs();
    const auto& graph = *m_initStruct.validatorGraph;
    const int entry = m_snapSectionComboBox->GetSelection();
    if (entry < 1 || entry > graph.getNumConstructionLinesValidators())
        return;
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph.getConstructionLinesValidator(entry - 1));
    if (const auto lines =
            node ? boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(node->getGraph()) : nullptr)
        editor->addSnapGraph(lines);
}

ProjectData3D* LinesPanel3D::project3D() const
{
    return dynamic_cast<ProjectData3D*>(m_initStruct.project.get());
}

void LinesPanel3D::OnSnapSectionChoice(wxCommandEvent& event)
{
    event.Skip();
    // A section does not snap to itself.
    if (m_snapSectionComboBox->GetSelection() == m_iCurrentConstructionLines + 1)
        m_snapSectionComboBox->SetSelection(0);
    if (m_initStruct.regenerateManagers)
        m_initStruct.regenerateManagers();
    refreshCanvas();
}

void LinesPanel3D::OnUseDefaultDirectionsFor3D(wxCommandEvent& event)
{
    event.Skip();
    if (!m_initStruct.validatorGraph)
        return;
    const auto& graph = *m_initStruct.validatorGraph;
    // At most one section leads the directions of the 3D model.
    for (int section = 0; section < graph.getNumConstructionLinesValidators(); ++section)
        if (const auto globals = sectionGlobalParameters(graph, section))
            globals->setParam(kUseForThreeDKey, false);
    if (const auto globals = sectionGlobalParameters(graph, m_iCurrentConstructionLines))
        globals->setParam(kUseForThreeDKey, m_useDefaultDirectionsFor3DCheckBox->GetValue());
}

void LinesPanel3D::OnAddSection(wxCommandEvent& event)
{
    event.Skip();
    ProjectData3D* project = project3D();
    if (!project)
        return;
    project->addSection();
    m_sectionAdded();
}

void LinesPanel3D::OnRemoveSection(wxCommandEvent& event)
{
    event.Skip();
    ProjectData3D* project = project3D();
    if (!project)
        return;
    const int section = m_sectionsComboBox->GetSelection();
    // A section goes with its drawing, materials and boundaries, and no undo
    // brings it back.
    wxMessageDialog question(this, translated("Delete the current component? This cannot be undone."),
                             translated("Warning"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    question.SetYesNoLabels(translated("Yes"), translated("No"));
    if (question.ShowModal() != wxID_YES)
        return;
    if (project->removeSection(section))
        m_sectionRemoved(section);
}

void LinesPanel3D::OnCloneSection(wxCommandEvent& event)
{
    event.Skip();
    ProjectData3D* project = project3D();
    if (!project)
        return;
    const int source = m_sectionsComboBox->GetSelection();
    if (source < 0 || source >= project->getNumSections())
        return;
    project->addSection();
    m_sectionAdded();

    // The new section is the current one now: copy the source into it.
    const auto linesEditor =
        boost::dynamic_pointer_cast<Merger::LinesEditor>(getCurrentConstructionLinesManager());
    const auto areasEditor = m_currentAreasEditor();
    if (linesEditor && areasEditor)
    {
        const int target = m_iCurrentConstructionLines;
        Merger merger(m_initStruct.project, m_initStruct.project, m_initStruct.reportTagFactory, linesEditor,
                      areasEditor, ci::ParameterMap(), Merger::WarningCallback());
        // The lines first (the merger takes them from its mesh), then the rest.
        try
        {
            merger.addMesh(target, source);
            merger.merge(target, 0, 0, 0, source, 0, 0, 0, true);
        }
        catch (const std::exception& error)
        {
            // The new section stays, empty: the user can remove it.
            wxMessageBox(translated("The component could not be copied:") + " " +
                             wxString::FromUTF8(error.what()),
                         translated("Error"), wxOK | wxICON_ERROR, this);
        }
    }
    // A clone never leads the 3D model's directions.
    if (m_initStruct.validatorGraph)
        if (const auto globals =
                sectionGlobalParameters(*m_initStruct.validatorGraph, m_iCurrentConstructionLines))
            globals->setParam(kUseForThreeDKey, false);
    updateControls();
}

void LinesPanel3D::refreshCanvas()
{
    if (m_initStruct.glCanvas)
        m_initStruct.glCanvas->Refresh();
}

} // namespace Veltrin

#include "AreasPanel3D.h"

#include "AuiArt.h"
#include "ConstructionMaterialsBridgeInst.h"
#include "GLCanvas.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"

#include "Translation.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorBase.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/pointer_cast.hpp>

#include <wx/msgdlg.h>

namespace Veltrin
{

namespace
{

wxString areasText(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

} // namespace

AreasPanel3D::AreasPanel3D(wxWindow* parent) : AreasPanel(parent)
{
    m_snapSectionComboBox->Bind(wxEVT_COMBOBOX, &AreasPanel3D::OnAreasSnapSectionChoice, this);
}

void AreasPanel3D::initAui()
{
    AreasPanel::initAui();
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(m_sectionsComboBox);
    layout->initControl(m_snapSectionComboBox);
}

void AreasPanel3D::OnAreasSnapSectionChoice(wxCommandEvent& event)
{
    // A section is no snapping reference for itself.
    if (m_snapSectionComboBox->GetSelection() == m_iCurrentConstructionLines + 1)
        m_snapSectionComboBox->SetSelection(0);
    if (m_initStruct.regenerateManagers)
        m_initStruct.regenerateManagers();
    if (GLCanvas* canvas = m_initStruct.glCanvas)
        canvas->Refresh();
    event.Skip();
}

void AreasPanel3D::updateGUIManager()
{
    AreasPanel::updateGUIManager();
    GLCanvas* canvas = m_initStruct.glCanvas;
    const int snap = m_snapSectionComboBox->GetSelection();
    const int snapSection = snap - 1;
    const EditorPtr snapEditor = snap < 1 ? EditorPtr() : entryAt(getAreasManagers(), snapSection, 0);
    if (canvas)
        canvas->setAreas3DEditor(snapEditor);
    if (snapEditor && m_initStruct.validatorGraph && m_initStruct.taskManager)
    {
        // The snap section's areas are filled once its task ends; a valid
        // step ends at once.
        if (const auto fill = m_initStruct.validatorGraph->getPSLGFillValidator(snapSection, 0))
            m_initStruct.taskManager->startTask(
                fill, PSLG_FILL_TASK_ID, ci::Translation::getTranslation("Performing PSLG Fill algorithm"),
                TaskManager::WAIT_FOR_TASKS);
    }

    const BridgePtr bridge = getConstructionMaterialsBridge();
    if (!bridge)
        return;
    auto& materials = static_cast<ConstructionMaterialsBridge&>(*bridge);
    // The bridge was just given the current section's editor.
    const EditorPtr connected = getCurrentAreasManager();
    ConstructionMaterialsBridge::editors_t others;
    for (const EditorRow& section : getAreasManagers())
        if (!section.empty() && section.front() && section.front() != connected)
            others.push_back(section.front());
    materials.setConnectedGraphManagers(others);
}

void AreasPanel3D::getProjectMaterialsForLibrary(std::vector<Material>& materials, bool currentOnly)
{
    if (currentOnly)
    {
        AreasPanel::getProjectMaterialsForLibrary(materials, true);
        return;
    }
    wxMessageDialog question(
        this, areasText("Do you want to add every material of all the components to the library?"),
        areasText("Warning"), wxYES_NO);
    question.SetYesNoLabels(areasText("Yes"), areasText("No"));
    if (question.ShowModal() != wxID_YES)
    {
        AreasPanel::getProjectMaterialsForLibrary(materials, true);
        return;
    }
    const auto graph = boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
        m_initStruct.validatorGraph);
    const auto used =
        graph ? boost::dynamic_pointer_cast<ci::heat_conduction_2d::UsedMaterialsAlgorithmValidatorBase>(
                    graph->get3DUsedMaterialsValidator())
              : nullptr;
    if (used)
    {
        used->validate();
        if (!used->getUsedMaterials().empty())
        {
            materials.assign(used->getUsedMaterials().begin(), used->getUsedMaterials().end());
            return;
        }
    }
    AreasPanel::getProjectMaterialsForLibrary(materials, true);
}

} // namespace Veltrin

#include "BoundaryPanel3D.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "GUIBridgesInst.h"
#include "MainFrame3DRules.h"
#include "ValidatorGraphInst.h"

#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <boost/pointer_cast.hpp>

#include <wx/checkbox.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

void showIfChanged(wxWindow* window, bool show)
{
    if (window && window->IsShown() != show)
        window->Show(show);
}

} // namespace

BoundaryPanel3D::BoundaryPanel3D(wxWindow* parent) : BoundaryPanel(parent) {}

BoundaryPanel3D::~BoundaryPanel3D() = default;

void BoundaryPanel3D::init(const TabPanelInitStruct& initStruct, const ClimaticCountries& countries)
{
    BoundaryPanel::init(initStruct, countries);
    applyCanvasOptions();
}

void BoundaryPanel3D::initAui()
{
    BoundaryPanel::initAui();
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(m_sectionsComboBox);
    layout->initControl(static_cast<wxWindow*>(m_showMaterialsCheckBox));
    layout->initControl(static_cast<wxWindow*>(m_hideAssignedCheckBox));
}

bool BoundaryPanel3D::isIn3D() const
{
    return frame3d::isOn3DItem(m_sectionsComboBox->GetSelection(),
                               static_cast<int>(m_sectionsComboBox->GetCount()));
}

void BoundaryPanel3D::updateControls()
{
    BoundaryPanel::updateControls();
    const bool in3D = isIn3D();
    m_boundaryPanel->showNon3DFeatures(!in3D);
    showIfChanged(m_showMaterialsCheckBox, in3D);
    showIfChanged(m_hideAssignedCheckBox, in3D);
    showIfChanged(m_separatorPanel, in3D);
    if (isFeatureEnabled(FEATURE_ADVANCED))
    {
        const bool cavities = !in3D && !m_cavitiesColorsParamsPanel->getDescriptors().empty();
        showIfChanged(m_innerSeparatorPanel, cavities);
        showIfChanged(m_cavitiesColorsText, cavities);
        showIfChanged(m_cavitiesColorsParamsPanel, cavities);
    }
    Layout();
}

void BoundaryPanel3D::updateGUIManager()
{
    BoundaryPanel::updateGUIManager();
    const BridgePtr bridge = getBoundaryBridge();
    if (!bridge)
        return;
    auto& boundary = static_cast<BoundaryBridge&>(*bridge);
    const EditorPtr connected = boundary.getGraphManager();
    std::vector<EditorPtr> others;
    for (const EditorTable2& section : getBoundaryManagers())
    {
        const EditorPtr first = entryAt(section, 0, 0);
        if (first && first != connected)
            others.push_back(first);
    }
    boundary.setConnectedGraphManagers(others);
}

void BoundaryPanel3D::updateGUIManager3D()
{
    const BridgePtr bridge = getBoundaryBridge();
    if (bridge)
    {
        auto& boundary = static_cast<BoundaryBridge&>(*bridge);
        boundary.setGraphManager(m_boundaryExtrusionManager);
        // With the 3D editor connected, every section's editor follows a
        // removal or a move of a condition, the current one included.
        std::vector<EditorPtr> sections;
        for (const EditorTable2& section : getBoundaryManagers())
            if (const EditorPtr first = entryAt(section, 0, 0))
                sections.push_back(first);
        boundary.setConnectedGraphManagers(sections);
    }
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setBoundaryEditor(m_boundaryExtrusionManager);
        canvas->setCurrentGraphManager();
    }
}

bool BoundaryPanel3D::hasUnassignedBoundaryPaths() const
{
    if (!isIn3D())
        return BoundaryPanel::hasUnassignedBoundaryPaths();
    const auto graph = boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
        m_initStruct.validatorGraph);
    const auto copy = graph ? boost::dynamic_pointer_cast<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
                                  graph->getBoundaryCopyExtrusionValidator())
                            : nullptr;
    return copy && copy->hasUnassignedBoundaries();
}

void BoundaryPanel3D::applyCanvasOptions()
{
    if (GLCanvas* canvas = m_initStruct.glCanvas)
        canvas->setBoundarySectionOptions(m_showMaterialsCheckBox->GetValue(),
                                          m_hideAssignedCheckBox->GetValue());
}

void BoundaryPanel3D::OnBoundarySectionsShowMaterials(wxCommandEvent& event)
{
    applyCanvasOptions();
    if (GLCanvas* canvas = m_initStruct.glCanvas)
        canvas->Refresh();
    event.Skip();
}

void BoundaryPanel3D::OnBoundarySectionsHideAssigned(wxCommandEvent& event)
{
    applyCanvasOptions();
    if (GLCanvas* canvas = m_initStruct.glCanvas)
        canvas->Refresh();
    event.Skip();
}

void BoundaryPanel3D::OnBoundarySectionsShowMaterialsUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(isIn3D());
}

void BoundaryPanel3D::OnBoundarySectionsHideAssignedUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(isIn3D());
}

} // namespace Veltrin

#pragma once

// The Boundary tab of the 3D window. On a section it is the 2D tab for that
// section; on the last entry of its section choice, "3D", it assigns the
// conditions to the triangles of the extruded model's boundary mesh through
// the 3D boundary editor, hides what has no meaning there and shows the
// "Show materials" and "Hide assigned" options of the canvas. The conditions
// are shared by every section: the other sections' boundary editors are
// connected to the bridge, which renumbers them on a removal or a move.
// GUI thread only.

#include "BoundaryPanel.h"

namespace ci::geometry
{
class BoundaryGraphExtrusionGUIManager;
}

namespace TorviKastelworksWidgets
{
class TorviComboBox;
}

namespace Veltrin
{

class BoundaryPanel3D : public BoundaryPanel
{
public:
    using BoundaryExtrusionEditorPtr = boost::shared_ptr<ci::geometry::BoundaryGraphExtrusionGUIManager>;

    explicit BoundaryPanel3D(wxWindow* parent);
    ~BoundaryPanel3D() override;

    using BoundaryPanel::init;
    // The 2D init, then the canvas takes the two options' states.
    void init(const TabPanelInitStruct& initStruct, const ClimaticCountries& countries) override;
    void initAui() override;
    void updateControls() override;
    void updateGUIManager() override;
    // Hands the 3D boundary editor to the bridge and the canvas.
    void updateGUIManager3D();
    bool hasUnassignedBoundaryPaths() const override;

    // Whether the section choice stands on "3D".
    bool isIn3D() const;
    TorviKastelworksWidgets::TorviComboBox* getSectionChoice() const { return m_sectionsComboBox; }
    BoundaryExtrusionEditorPtr& getBoundaryGraphExtrusionManager() { return m_boundaryExtrusionManager; }

    void OnBoundarySectionsShowMaterials(wxCommandEvent& event) override;
    void OnBoundarySectionsShowMaterialsUpdateUI(wxUpdateUIEvent& event) override;
    void OnBoundarySectionsHideAssigned(wxCommandEvent& event) override;
    void OnBoundarySectionsHideAssignedUpdateUI(wxUpdateUIEvent& event) override;

private:
    void applyCanvasOptions();

    BoundaryExtrusionEditorPtr m_boundaryExtrusionManager;
};

} // namespace Veltrin

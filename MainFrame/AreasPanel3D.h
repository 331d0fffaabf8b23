#pragma once

// The Areas tab of the 3D window: the 2D tab for the current section, with a
// snap section whose areas the canvas draws beside the current ones, material
// edits that reach the areas of every section, and the choice of sending the
// materials of the whole model to the material library. The 3D window fills
// and reads the section and snap choices. GUI thread only.

#include "AreasPanel.h"

namespace TorviKastelworksWidgets
{
class TorviComboBox;
}

namespace Veltrin
{

class AreasPanel3D : public AreasPanel
{
public:
    explicit AreasPanel3D(wxWindow* parent);

    void initAui() override;
    // The 2D connection, then the snap section (its areas drawn and filled)
    // and the other sections' areas editors connected to the material bridge.
    void updateGUIManager() override;
    // With `currentOnly` false the user is asked whether the materials of the
    // whole model go to the library; No, or a model without used materials,
    // gives the current section's.
    void getProjectMaterialsForLibrary(std::vector<Material>& materials, bool currentOnly) override;

    TorviKastelworksWidgets::TorviComboBox* getSectionChoice() const { return m_sectionsComboBox; }
    TorviKastelworksWidgets::TorviComboBox* getSnapSectionChoice() const { return m_snapSectionComboBox; }

    void OnAreasSnapSectionChoice(wxCommandEvent& event);
};

} // namespace Veltrin

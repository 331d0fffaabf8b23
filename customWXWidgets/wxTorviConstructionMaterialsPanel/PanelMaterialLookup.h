#pragma once

// The materials panel's libraries as the material lookup of the steps that
// fill areas by name (the DXF import with fill). Found materials get their
// texture into the project, as a material taken from the library window
// does. GUI thread only.

#include "heat_conduction_2d/MaterialLookup.h"

namespace TorviKastelworksWidgets
{

class TorviConstructionMaterialsPanel;

class PanelMaterialLookup : public ci::heat_conduction_2d::MaterialLookup
{
public:
    explicit PanelMaterialLookup(TorviConstructionMaterialsPanel& panel) : m_panel(panel) {}

    bool findMaterial(const std::wstring& name, Library library,
                      ci::heat_conduction_2d::Material& material) override;

private:
    TorviConstructionMaterialsPanel& m_panel;
};

} // namespace TorviKastelworksWidgets

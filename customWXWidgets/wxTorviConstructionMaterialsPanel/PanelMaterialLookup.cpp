#include "wxTorviConstructionMaterialsPanel/PanelMaterialLookup.h"

#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

namespace TorviKastelworksWidgets
{

bool PanelMaterialLookup::findMaterial(const std::wstring& name, Library library,
                                       ci::heat_conduction_2d::Material& material)
{
    return m_panel.findMaterial(name, static_cast<int>(library), material, true);
}

} // namespace TorviKastelworksWidgets

#include "wxTorviParamsPanel/ControlsCreator.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "units_manager/UnitsManager.h"

namespace TorviKastelworksWidgets
{

ControlsCreator::ControlsCreator(wxWindow* parentWindow, wxGridBagSizer* panelSizer,
                                 const ParamDescriptorGUIStyle& style,
                                 const ParamDescriptorGUI::ChangedCallback& changedCallback,
                                 const ParamDescriptorGUI::ButtonCallback& buttonCallback,
                                 const boost::shared_ptr<ci::UnitsManager>& unitsManager, const wxString& panelText)
    : m_pParentWindow(parentWindow), m_pPanelSizer(panelSizer), m_style(style), m_changedCallback(changedCallback),
      m_buttonCallback(buttonCallback), m_unitsManager(unitsManager), m_strPanelText(panelText)
{
}

} // namespace TorviKastelworksWidgets

#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include <boost/shared_ptr.hpp>

#include <wx/string.h>

class wxAuiNotebook;
class wxGridBagSizer;
class wxWindow;

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The control factory of one parameter panel: it makes the descriptor
// controls of the panel's grid and hands them what they share (the panel
// window, the theme, the sub-panel notebook, the callbacks, the units manager
// and the panel's folder text). The panel owns it; it owns no window.
class ControlsCreator
{
public:
    ControlsCreator(wxWindow* parentWindow, wxGridBagSizer* panelSizer, const ParamDescriptorGUIStyle& style,
                    const ParamDescriptorGUI::ChangedCallback& changedCallback,
                    const ParamDescriptorGUI::ButtonCallback& buttonCallback,
                    const boost::shared_ptr<ci::UnitsManager>& unitsManager, const wxString& panelText);
    ControlsCreator(const ControlsCreator&) = delete;
    ControlsCreator& operator=(const ControlsCreator&) = delete;

    // The panel the controls are made in.
    wxWindow* getParentWindow() const { return m_pParentWindow; }
    wxGridBagSizer* getPanelSizer() const { return m_pPanelSizer; }
    const ParamDescriptorGUIStyle& getStyle() const { return m_style; }

    // The theme; null until the panel sets one (and for panels without).
    const boost::shared_ptr<TorviGraphicLayout>& getGraphicLayout() const { return m_pGraphicLayout; }
    void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout) { m_pGraphicLayout = layout; }

    // The notebook of tabbed nested maps, a child of the panel window; null
    // while the panel has none.
    wxAuiNotebook* getSubPanelsNotebook() const { return m_pSubPanelsNotebook; }

    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager) { m_unitsManager = unitsManager; }

    // The panel's folder text, handed to the list, nested-map and vector
    // controls.
    const wxString& getPanelText() const { return m_strPanelText; }
    void setPanelText(const wxString& text) { m_strPanelText = text; }

private:
    wxWindow* m_pParentWindow;
    wxGridBagSizer* m_pPanelSizer;
    ParamDescriptorGUIStyle m_style;
    boost::shared_ptr<TorviGraphicLayout> m_pGraphicLayout;
    wxAuiNotebook* m_pSubPanelsNotebook = nullptr;
    ParamDescriptorGUI::ChangedCallback m_changedCallback;
    ParamDescriptorGUI::ButtonCallback m_buttonCallback;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    wxString m_strPanelText;
};

} // namespace TorviKastelworksWidgets

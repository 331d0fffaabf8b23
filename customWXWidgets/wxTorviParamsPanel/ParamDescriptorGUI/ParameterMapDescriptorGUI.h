#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <vector>

class wxButton;
class wxCommandEvent;

namespace TorviKastelworksWidgets
{

class TorviParamsPanel;
class TorviParamsWindow;

// A parameter whose value is itself a parameter map, described by the
// descriptor's sub-descriptors. By the style's sub-panel mode it shows the
// map in a nested panel in place (in a static box titled with "name"), in a
// nested panel on its own page of the enclosing panel's notebook (tabbed), or
// behind an "Edit" button that opens it in a parameter dialog (popup; with
// "control_type" "just_button" the button bears the "name" and there is no
// label). Every edit inside reaches the enclosing panel as one change of this
// control's bind with the whole nested map.
//
// A popup reports when its modal run ends with OK, and after a Cancel that
// undid edits (the values it opened with are given back); with
// "parameter_map_style" "popup_rt" it also reports each edit at once. A
// "read_only" map's popup opens modeless and keeps the values it was made
// with. In the navigation-tree style the button opens the nested map in the
// enclosing panel's tree instead, and this control reports nothing itself.
class ParameterMapDescriptorGUI : public ParamDescriptorGUI
{
public:
    // `folder` is the enclosing panel's text, handed on to the nested panel,
    // its factory and the popup dialog.
    ParameterMapDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                              const ButtonCallback& buttonCallback,
                              const boost::shared_ptr<ci::UnitsManager>& unitsManager, const wxString& folder);
    // Destroys the popup dialog, unless the toolkit already did with its
    // parent window.
    ~ParameterMapDescriptorGUI() override;

    // A map, filled or rebuilt from the sub-descriptors as m_bValueCompleteCheck says.
    void checkValue(boost::any& value) const override;
    // The value under the sub-descriptor's bind in `value`, checked by the
    // control kind of the sub-descriptor, stored under the bind in `result`.
    void checkValue(const ci::ParameterMap& value, ci::ParameterMap& result,
                    const ci::ParameterMap& subDescriptor) const;
    // Shows the checked map in the nested panel; a popup takes it when it
    // next opens. Never reports.
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    void enableInputs(bool enable) override;
    // A modeless popup is brought up to date and hidden; a modal one is left alone.
    void closeChildWindows() override;
    bool hasSubDlgOpen() const override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    // Takes the nested map from the nested panel, else from the popup, else
    // the map last set, and reports.
    void changed() override;

    // Opens the popup once the event loop runs, as a click of its button
    // does; nothing without a button.
    void showSubDlg();
    // Makes the popup dialog, or gives an existing one the current value
    // (a read-only one keeps its first values).
    void updateSubDlg();
    // The popup dialog; null before it was made and once it is gone.
    TorviParamsWindow* getSubDlg() const;
    const ci::ParameterMap& getParameters() const { return m_parameters; }
    const ParamDescriptorGUIStyle& getStyle() const { return m_style; }

    // True: a stored map is rebuilt from the sub-descriptors alone, each
    // value checked by its own control kind. False (as the application
    // runs): a stored map keeps its keys and is only filled where keys are
    // missing. Class-wide; GUI thread only.
    static bool m_bValueCompleteCheck;

    // Read by the enclosing panel when it follows a parameter path into the
    // nested map. The nested panel belongs to its parent window (in place and
    // tabbed; null for a popup); the popup dialog is held weakly, as its
    // parent window may destroy it first; the button exists for a popup only.
    TorviParamsPanel* m_pSubPanel = nullptr;
    wxWeakRef<wxDialog> m_pSubDlg;
    wxButton* m_pEditButton = nullptr;

private:
    void OnEdit(wxCommandEvent& event);
    void createPopupGUI(wxWindow* parent, wxGridBagSizer* sizer, int row, int col);
    void createInPlaceGUI(wxWindow* parent, wxGridBagSizer* sizer, int row, int col,
                          const std::vector<ci::ParameterMap>& subDescriptors, const wxSize& size);
    void createTabbedGUI(wxWindow* page, const std::vector<ci::ParameterMap>& subDescriptors, const wxSize& size);
    // The nested panel's links to the enclosing one, the folder, this
    // control's notification and the units manager.
    void connectSubPanel(TorviParamsPanel* enclosing);
    const ci::ParameterMap& heldMap() const;

    wxString m_folder;
    // The nested panel while it lives, so that a control that goes first
    // unhooks itself from it.
    wxWeakRef<wxWindow> m_subPanel;
    ci::ParameterMap m_parameters;
    ParamDescriptorGUIStyle m_style;
    wxWindow* m_pParentWindow = nullptr;
};

} // namespace TorviKastelworksWidgets

#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include <boost/shared_ptr.hpp>

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
// and the panel's text). It places one control per bind, puts a type choice
// above a bind with alternative descriptors, and gives tabbed nested maps a
// page of the sub-panel notebook. The panel owns it; it owns no window.
class ControlsCreator
{
public:
    using ControlPtr = boost::shared_ptr<ParamDescriptorGUI>;
    using Controls = std::map<std::string, ControlPtr>;
    // Window id of a type choice -> (control of its bind, the choice widget).
    using TypeChoices = std::map<int, std::pair<ControlPtr, wxWindow*>>;

    ControlsCreator(wxWindow* parentWindow, wxGridBagSizer* panelSizer, const ParamDescriptorGUIStyle& style,
                    const ParamDescriptorGUI::ChangedCallback& changedCallback,
                    const ParamDescriptorGUI::ButtonCallback& buttonCallback,
                    const boost::shared_ptr<ci::UnitsManager>& unitsManager, const wxString& panelText);
    ControlsCreator(const ControlsCreator&) = delete;
    ControlsCreator& operator=(const ControlsCreator&) = delete;

    // Builds the controls of `descriptors` into the panel's grid. `groups`
    // holds per bind the indices of its alternatives, `activeIds` per group the
    // alternative in use. Without `choiceToKeep` every window of the grid is
    // made anew; with it (a type choice the user changed) the recorded type
    // choices survive, and a choice on a notebook page rebuilds only its page.
    const Controls& createGUI(const std::vector<ci::ParameterMap>& descriptors,
                              const std::vector<std::vector<int>>& groups, const std::vector<int>& activeIds,
                              TypeChoices& typeChoices, wxWindow* choiceToKeep);

    // The factory with this creator's callbacks, units manager and panel text;
    // the control is initialised with this creator. Empty for a type that has
    // no control.
    ControlPtr createParamDescriptorGUI(const ci::ParameterMap& descriptor, int descriptorChoice);
    // The factory itself: the control class for the descriptor's "type" (the
    // base control for an unknown or missing type); empty for
    // "irregular_spectrum". The control has no creator and no windows.
    static ControlPtr createParamDescriptorGUI(const ci::ParameterMap& descriptor,
                                               const ParamDescriptorGUI::ChangedCallback& changedCallback,
                                               const ParamDescriptorGUI::ButtonCallback& buttonCallback,
                                               const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                               int descriptorChoice, const wxString& panelText);
    // The sub-panel mode of "parameter_map_style": "in_place" 0, "tabbed" 1,
    // "popup" and "popup_rt" 2; `defaultMode` otherwise.
    static int getSubPanelsModeStyle(const ci::ParameterMap& descriptor, int defaultMode);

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
    // The binds of the notebook's pages, in page order.
    const std::vector<std::string>& getSubPanelsNotebookBinds() const { return m_subPanelsNotebookBinds; }

    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager) { m_unitsManager = unitsManager; }
    void setButtonCallback(const ParamDescriptorGUI::ButtonCallback& callback) { m_buttonCallback = callback; }

    // The panel's text, handed to the list, nested-map and vector controls.
    const wxString& getPanelText() const { return m_strPanelText; }
    void setPanelText(const wxString& text) { m_strPanelText = text; }

    const Controls& getControls() const { return m_controls; }
    // The type choice of a group; null when the group has none.
    wxWindow* getTypeChoice(int group) const;

    // The keys and labels of a group's alternatives; `needChoice` is set when
    // one asks for a choice regardless of their number, `allMaps` when every
    // alternative is a nested map.
    static void getChoicesStrings(const std::vector<ci::ParameterMap>& descriptors, const std::vector<int>& group,
                                  wxArrayString& keys, wxArrayString& labels, bool& needChoice, bool& allMaps);
    // The key of one alternative in its type choice; empty when it has none.
    static std::string getAlternativeKey(const ci::ParameterMap& descriptor);

private:
    void buildAll(const std::vector<ci::ParameterMap>& descriptors, const std::vector<std::vector<int>>& groups,
                  const std::vector<int>& activeIds, TypeChoices& typeChoices, bool keepChoices);
    void rebuildPage(wxWindow* choice, wxWindow* page, const std::vector<ci::ParameterMap>& descriptors,
                     const std::vector<int>& activeIds, TypeChoices& typeChoices);
    wxWindow* addDescriptorChoices(const wxArrayString& keys, const wxArrayString& labels, int row, wxWindow* page,
                                   bool needChoice, bool allMaps);
    void addDescriptorChoice(wxWindow* choice, int row, wxWindow* page, bool allMaps);
    wxWindow* createSubPanelsNotebookPage(int row, int column, const ci::ParameterMap& descriptor);
    void addSubPanelsNotebookPage(const ci::ParameterMap& descriptor, wxWindow* page);
    void clearChoiceTables();

    wxWindow* m_pParentWindow;
    wxGridBagSizer* m_pPanelSizer;
    ParamDescriptorGUIStyle m_style;
    boost::shared_ptr<TorviGraphicLayout> m_pGraphicLayout;
    wxAuiNotebook* m_pSubPanelsNotebook = nullptr;
    std::vector<std::string> m_subPanelsNotebookBinds;
    ParamDescriptorGUI::ChangedCallback m_changedCallback;
    ParamDescriptorGUI::ButtonCallback m_buttonCallback;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    wxString m_strPanelText;
    Controls m_controls;
    std::map<int, wxWindow*> m_choiceByGroup;
    std::map<wxWindow*, int> m_groupByChoice;
    std::set<wxWindow*> m_choices;
    std::map<wxWindow*, wxWindow*> m_pageByChoice;
    // Whether each recorded choice spans the grid's four columns.
    std::map<wxWindow*, bool> m_allMapsByChoice;
    std::vector<boost::shared_ptr<wxString>> m_choiceClientData;
};

} // namespace TorviKastelworksWidgets

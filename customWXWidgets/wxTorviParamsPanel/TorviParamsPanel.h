#pragma once

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviGraphicLayout/GraphicLayoutReceiver.h"

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/panel.h>
#include <wx/treebase.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class wxAuiNotebookEvent;
class wxBoxSizer;
class wxCommandEvent;
class wxGridBagSizer;
class wxTreeCtrl;
class wxTreeEvent;

namespace ci
{
class ParameterMapVector;
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;
class TorviParamsPanelEvent;

// The generic form: shows a descriptor list as one control per bind in a
// grid, fills the controls from a parameter map, writes every edit back into
// the map and reports it to its owner. Nested maps are shown by child panels
// of this same class, linked through setParentParamsPanel.
//
// Owners call, in order: setGraphicLayout, setUnitsManager, the callbacks
// they need, setDescriptors once, setParameters whenever the edited object
// changes, and getParameters(false) to read the result (after syncParameters
// when an edit is being confirmed).
class TorviParamsPanel : public wxPanel, public GraphicLayoutReceiver
{
public:
    using ParamsChangedCallback = boost::function<void()>;
    using LayoutCallback = boost::function<void()>;
    using TypeChoiceChangedCallback = boost::function<bool(const std::string&, ci::ParameterMap&)>;
    using SubPanelsPageChangedCallback = boost::function<void(int)>;

    // `flags` bit 0 centres the grid horizontally, bit 1 vertically, bit 2
    // gives the sub-panel notebook fixed-width tabs and bit 3 resets a nested
    // map when another alternative is chosen; the four ints replace the
    // style's orientation, sub-panel mode, border and sub-panel border.
    TorviParamsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, long flags,
                     int orientation, int subPanelsMode, int border, int subPanelsBorder, const wxString& name,
                     const ParamDescriptorGUIStyle& controlStyle, const ParamDescriptorGUI::ButtonCallback& buttonCallback);
    ~TorviParamsPanel() override;

    void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout) override;
    const boost::shared_ptr<TorviGraphicLayout>& getGraphicLayout() const;
    // A manager given while another is set first redraws the controls with
    // the manager held so far (the application's one shared manager, whose
    // unit set has just changed).
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    void setButtonCallback(const ParamDescriptorGUI::ButtonCallback& callback);
    void setParentParamsPanel(TorviParamsPanel* parent);
    TorviParamsPanel* getParentParamsPanel() const { return m_pParentParamsPanel; }

    // A new descriptor list with new values: the controls are built anew and
    // only described keys are kept.
    void setDescriptors(const std::vector<ci::ParameterMap>& descriptors, const ci::ParameterMap& parameters);
    // New values for the controls in place.
    void setParameters(const ci::ParameterMap& parameters);
    // Shares a map with the caller: it is shown now and kept equal to the
    // root map after every edit.
    void setParameters(const boost::shared_ptr<ci::ParameterMap>& parameters);
    // The root map, or with `changedOnly` the entries of every key edited
    // since the panel was made.
    const ci::ParameterMap& getParameters(bool changedOnly) const;
    const std::vector<ci::ParameterMap>& getDescriptors() const { return m_descriptors; }
    // Makes every control report its current value (typed but unconfirmed
    // values included) and stores the values.
    void syncParameters();
    void enableInputs(bool enable);
    // Every control, nested panels' included, shows no value (ParamDescriptorGUI::showNoValue);
    // the parameters held stay as they are.
    void showNoValues();
    void closeChildWindows();

    // The panel's text, handed by its control factory to the controls of
    // nested maps, vectors and string lists.
    void setPanelText(const wxString& text);
    const wxString& getPanelText() const { return m_panelText; }

    // The control of a parameter given as a path of binds from the level
    // shown, through the pages of "tabbed" nested maps (the page is selected)
    // and the dialogs of "popup" ones; nested maps of any other style, and
    // keys that are not there, reach nothing (false or null).
    // showParameter: whether the control is shown, or will be once the event
    // loop has opened its popup.
    bool showParameter(const std::vector<std::string>& path);
    // Adds to `position` the positions of the windows on the way to the
    // control, from this panel's origin; a popup's button ends the walk.
    bool getParameterTopLeft(const std::vector<std::string>& path, wxPoint& position) const;
    // The control's input widget; the nested panel or the popup dialog
    // itself when the path ends at a nested map.
    wxWindow* getParameterMainWidget(const std::vector<std::string>& path) const;
    // Focuses the control's input and selects its content; a path into a
    // popup only answers true.
    bool selectInputContent(const std::vector<std::string>& path);

    // Selects a page of the sub-panel notebook for the owner, who therefore
    // hears nothing of it; nothing without a notebook or such a page.
    void setSubpanelsNotebookSelection(int page);
    // -1 without a sub-panel notebook; 0 when it has pages but none selected.
    int getSubpanelsNotebookSelection() const;

    // Whether a control of this panel has a popup or sub-dialog open.
    bool hasChildWindowsOpen() const;
    // Lays the tree of panels out from the top panel, unless an ancestor is
    // updating or this panel's no-parent-layout flag is set.
    void parentLayout();
    void resetParameterMapStack();
    void synchronizeParameterMapStack();
    // Rebuilds the navigation tree from the descriptors and the root map:
    // one item per active nested map, nested as the maps are. The tree is
    // hidden while it holds only its root item; nothing without a tree.
    void generateTree();
    // Expands and selects the items along `path`, as far as they exist.
    void selectTreePath(const std::vector<std::string>& path);

    // Whether the controls built cannot show `parameters` (another
    // alternative is stored, or a value a control cannot hold); when
    // `currentLevel` is given it receives the map of the level shown inside
    // `parameters`, null when the level is missing there.
    bool needRegeneration(const ci::ParameterMap& parameters, const ci::ParameterMap** currentLevel) const;

    // Without the updating flag and the re-layout; the nested-map controls
    // call them on their child panels.
    void setDescriptorsInternal(const std::vector<ci::ParameterMap>& descriptors, const ci::ParameterMap& parameters);
    void setParametersInternal(const ci::ParameterMap& parameters, bool unused = false);
    // Shows `values` in the controls and stores what they hold in the
    // current-level map; a hidden control's value is carried through. Without
    // the rebuild decision: for controls just built for these values.
    void pushValues(const ci::ParameterMap& values);

    // Keeps in `target` only the keys `descriptors` bind (with
    // `prefixMatch`, every key beginning with a bind); a nested map is kept
    // only when its "__descriptor_name__" matches its descriptor's.
    static void selectiveCopy(const ci::ParameterMap& source, ci::ParameterMap& target,
                              const std::vector<ci::ParameterMap>& descriptors, bool prefixMatch);
    static void selectiveCopy(const ci::ParameterMap& source, ci::ParameterMap& target,
                              const ci::ParameterMap& descriptor, const std::string& key);
    // Lays out `panel` and its child panels that need it; true when anything
    // was laid out.
    static bool parentLayout(TorviParamsPanel* panel);

    void setParamsChangedCallback(const ParamsChangedCallback& callback) { m_paramsChangedCallback = callback; }
    void setLayoutCallback(const LayoutCallback& callback) { m_layoutCallback = callback; }
    void setTypeChoiceChangedCallback(const TypeChoiceChangedCallback& callback)
    {
        m_typeChoiceChangedCallback = callback;
    }
    void setSubPanelsPageChangedCallback(const SubPanelsPageChangedCallback& callback)
    {
        m_subPanelsPageChangedCallback = callback;
    }

    const ControlsCreator::Controls& getControls() const { return m_controls; }
    const ControlsCreator::TypeChoices& getTypeChoices() const { return m_typeChoices; }
    const std::vector<ci::ParameterMap>& getParameterMapStack() const { return m_parameterMapStack; }
    std::vector<ci::ParameterMap>& getParameterMapStack() { return m_parameterMapStack; }
    std::vector<std::string>& getParameterPath() { return m_parameterPath; }
    const std::set<TorviParamsPanel*>& getChildParamsPanels() const { return m_childParamsPanels; }
    wxGridBagSizer* getGridBagSizer() const { return m_pGridBagSizer; }
    ControlsCreator& getControlsCreator() { return *m_pControlsCreator; }
    const ParamDescriptorGUIStyle& getStyle() const { return m_style; }
    long getFlags() const { return m_flags; }
    bool isUpdating() const { return m_bUpdating; }

    void OnSubPanelsNotebookPageChanging(wxAuiNotebookEvent& event);
    // Pages of this panel's own notebook only; the page changes of nested
    // panels' notebooks pass it on their way up.
    void OnSubPanelsNotebookPageChanged(wxAuiNotebookEvent& event);
    // The button of a nested map in the navigation-tree style (the map's
    // bind as its client data): the map's tree item is selected once the
    // event loop runs, as the button's own event must end first.
    void OnEditSubParam(wxCommandEvent& event);
    // A type choice's handler: switches its bind to the chosen alternative.
    void OnTypeChoice(wxCommandEvent& event);

    // Set directly by owners and the nested-map controls.
    bool m_bCallParamsChangedCallback = true;
    bool m_bNoParentLayout = false;
    bool m_bLayoutDirty = false;
    bool m_bVetoPageChange = false;
    wxString m_panelText;

private:
    void createGUI(const std::vector<ci::ParameterMap>& descriptors, const ci::ParameterMap& parameters,
                   wxWindow* choiceToKeep);
    void parameterChanged(const std::string& bind);
    void generateTree(const wxTreeItemId& parent, const ci::ParameterMapVector& descriptors,
                      const ci::ParameterMap& parameters);
    void generateTree(const wxTreeItemId& parent, const ci::ParameterMap& descriptor,
                      const ci::ParameterMap& parameters);
    // The type choices recorded by the control factory, bound to
    // OnTypeChoice exactly from the end of one build to the start of the next.
    void connectTypeChoices();
    void disconnedTypeChoices();
    void newTypeChoice(wxWindow* choice, const boost::shared_ptr<ParamDescriptorGUI>& control);
    void OnTorviParamsPanelEvent(TorviParamsPanelEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);

    std::vector<ci::ParameterMap> m_descriptors;
    std::vector<ci::ParameterMap> m_currentDescriptors;
    std::vector<ci::ParameterMap> m_parameterMapStack;
    std::vector<std::string> m_parameterPath;
    boost::shared_ptr<ci::ParameterMap> m_pSharedParameters;
    std::set<std::string> m_changedKeys;
    mutable ci::ParameterMap m_changedParameters;
    wxBoxSizer* m_pMainSizer = nullptr;
    wxBoxSizer* m_pRowSizer = nullptr;
    wxGridBagSizer* m_pGridBagSizer = nullptr;
    TorviParamsPanel* m_pParentParamsPanel = nullptr;
    std::set<TorviParamsPanel*> m_childParamsPanels;
    wxTreeCtrl* m_pTreeCtrl = nullptr;
    wxTreeItemId m_lastTreeItem;
    bool m_bSelectingTreePath = false;
    // The type choice whose event is switching alternatives: it must survive
    // every rebuild until its handler has returned.
    wxWindow* m_pSwitchingChoice = nullptr;
    ParamsChangedCallback m_paramsChangedCallback;
    ParamDescriptorGUI::ButtonCallback m_buttonCallback;
    LayoutCallback m_layoutCallback;
    TypeChoiceChangedCallback m_typeChoiceChangedCallback;
    SubPanelsPageChangedCallback m_subPanelsPageChangedCallback;
    boost::shared_ptr<ci::UnitsManager> m_pUnitsManager;
    boost::shared_ptr<ControlsCreator> m_pControlsCreator;
    ControlsCreator::Controls m_controls;
    ControlsCreator::TypeChoices m_typeChoices;
    ParamDescriptorGUIStyle m_style;
    long m_flags;
    bool m_bUpdating = false;
};

} // namespace TorviKastelworksWidgets

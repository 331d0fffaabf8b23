#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <optional>
#include <string>
#include <vector>

class wxBitmapButton;
class wxCommandEvent;
class wxListCtrl;
class wxListEvent;

namespace TorviKastelworksWidgets
{

class TorviParamsPanel;
class TorviParamsPanelEvent;

// A list of parameter maps of one shape, which the user adds, removes and
// reorders: a list of the entries' names with add, remove, move-up and
// move-down buttons above a nested panel that shows each entry on its own
// tab. The value is a map whose map-valued members are the entries, keyed
// "<bind> <number>" (MultiMapRules.h); each entry is described by the
// descriptor's sub-definitions. List selection and tab follow each other.
//
// It lives on the notebook page its panel gives a tabbed nested map and
// builds nothing in another presentation. Edits inside the entries, adds,
// removals and moves are reported after the operation returns, once the event
// loop turns: the value is taken from the nested panel first, then the
// default list names are renumbered. A move exchanges the entries' contents
// and keeps keys and tab titles in place; a removal keeps the other keys and
// tab titles as they are.
class MultiMapDescriptorGUI : public ParamDescriptorGUI
{
public:
    // `folder` is the enclosing panel's text: the buttons' pictures are looked
    // up there first, and the nested panel is handed it.
    MultiMapDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                          const ButtonCallback& buttonCallback,
                          const boost::shared_ptr<ci::UnitsManager>& unitsManager, const wxString& folder);
    // Drops the notifications still queued; they would reach a control that
    // is gone.
    ~MultiMapDescriptorGUI() override;

    // A map, else the "default" map, else an empty map.
    void checkValue(boost::any& value) const override;
    // Lists the entries by number, shows them in the nested panel, selects
    // the first entry, or the one whose key the descriptor's string "default"
    // names. Never reports.
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    // Enables the nested panel's inputs, the list and the buttons alike,
    // whatever "read_only" says.
    void enableInputs(bool enable) override;
    void createGUI(wxWindow* page, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    // Queues the report of the nested panel's values and the renaming.
    void changed() override;

    // The list text of an entry (see multiMapListName).
    bool getListName(const std::string& key, int index, const ci::ParameterMap& entry, std::wstring& name) const;
    // Renames every list item from the value held.
    void updateNameList();
    // Exchanges entries `lower` - 1 and `lower`; nothing when either is not in the list.
    void swapItems(int lower);

    TorviParamsPanel* getSubPanel() const { return m_pSubPanel; }
    wxListCtrl* getListCtrl() const { return m_pListCtrl; }
    wxBitmapButton* getAddButton() const { return m_pAddButton; }
    wxBitmapButton* getRemoveButton() const { return m_pRemoveButton; }
    wxBitmapButton* getUpButton() const { return m_pUpButton; }
    wxBitmapButton* getDownButton() const { return m_pDownButton; }

    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnList(wxListEvent& event);
    void notebookSelChanged(int index);
    void OnParamsEvent(TorviParamsPanelEvent& event);

private:
    int subDefinitionCount() const;
    long selectedItem() const;
    void selectItem(long item);
    // Sets the list's one column to the list's width once the pending layout ran.
    void queueColumnFit();
    // Exchanges the entries and selects the moved one at `to`.
    void move(long from, long to);

    wxString m_folder;
    TorviParamsPanel* m_pSubPanel = nullptr;
    wxListCtrl* m_pListCtrl = nullptr;
    wxBitmapButton* m_pAddButton = nullptr;
    wxBitmapButton* m_pRemoveButton = nullptr;
    wxBitmapButton* m_pUpButton = nullptr;
    wxBitmapButton* m_pDownButton = nullptr;
    // The windows while they live: queued calls and a control that goes
    // first do not reach windows already destroyed.
    wxWeakRef<wxWindow> m_subPanel;
    wxWeakRef<wxWindow> m_list;
    // The entries' keys the sub-panel holds controls for: none once built, unset before.
    std::optional<std::vector<std::string>> m_shownKeys;
};

} // namespace TorviKastelworksWidgets

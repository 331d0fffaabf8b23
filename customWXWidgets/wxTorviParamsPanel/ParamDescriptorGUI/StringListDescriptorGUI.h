#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <wx/string.h>

class wxBitmapButton;
class wxCommandEvent;
class wxListCtrl;
class wxListEvent;

namespace TorviKastelworksWidgets
{

class TorviParamsPanelEvent;

// A list of texts: a framed box titled with "name" holding a one-column list
// whose items are edited in place, and buttons that add an item at the top,
// remove the selected one and move it up or down. It shows a list of UTF-8
// std::string or of std::wstring; an edit reports the item texts in list
// order as a list of std::wstring.
class StringListDescriptorGUI : public ParamDescriptorGUI
{
public:
    // The buttons' pictures are looked up under `folder` first (the panel's
    // folder string), then in the application's resource folder.
    StringListDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                            const ButtonCallback& buttonCallback,
                            const boost::shared_ptr<ci::UnitsManager>& unitsManager, const wxString& folder);

    // A list of wide strings becomes the same list in UTF-8; a list of narrow
    // strings is kept; anything else becomes the "default" (a stored list of
    // narrow strings) or the empty list.
    void checkValue(boost::any& value) const override;
    // Rebuilds the list's items; never reports.
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    void enableInputs(bool enable) override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    // Stores the item texts as a list of std::wstring, then reports.
    void changed() override;

    wxListCtrl* getListCtrl() const { return m_pListCtrl; }
    wxBitmapButton* getAddButton() const { return m_pAddButton; }
    wxBitmapButton* getRemoveButton() const { return m_pRemoveButton; }
    wxBitmapButton* getUpButton() const { return m_pUpButton; }
    wxBitmapButton* getDownButton() const { return m_pDownButton; }

private:
    void OnEndLabelEditStringList(wxListEvent& event);
    void OnAddStringListItem(wxCommandEvent& event);
    void OnRemoveStringListItem(wxCommandEvent& event);
    void OnUpStringListItem(wxCommandEvent& event);
    void OnDownStringListItem(wxCommandEvent& event);
    void OnTorviParamsPanelEvent(TorviParamsPanelEvent& event);

    long selectedItem() const;
    // Moves the item at `from` to `to` and selects it there.
    void moveItem(long from, long to);
    void fitColumn();

    wxString m_folder;
    wxListCtrl* m_pListCtrl = nullptr;
    wxBitmapButton* m_pAddButton = nullptr;
    wxBitmapButton* m_pRemoveButton = nullptr;
    wxBitmapButton* m_pUpButton = nullptr;
    wxBitmapButton* m_pDownButton = nullptr;
    // The width asked for the column; -1 fits it to the items.
    int m_iColumnWidth = -1;
};

} // namespace TorviKastelworksWidgets

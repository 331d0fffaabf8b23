#pragma once

#include <boost/shared_ptr.hpp>

#include <wx/arrstr.h>
#include <wx/panel.h>

#include <optional>
#include <vector>

class wxBitmapButton;
class wxClientData;

namespace TorviKastelworksWidgets
{

class TorviComboPopup;
class TorviTextCtrl;

// The drop-down choice of the program: a borderless text field and a flat
// arrow button; the list opens as a modal popup under the control on a click
// of the arrow or of a read-only field. It differs from the native combo box
// on purpose: the selection index is stored unchecked and survives Delete and
// Clear, SetString does not refresh the field, GetStringSelection returns the
// field's text, wxEVT_COMBOBOX is queued only for a row chosen in the list (no
// string), and no key opens the list or chooses a row.
class TorviComboBox : public wxPanel
{
public:
    struct Item
    {
        wxString text;
        void* clientData = nullptr;                 // the caller's, never freed here
        boost::shared_ptr<wxClientData> clientObject; // owned
    };

    TorviComboBox(wxWindow* parent, bool readOnly, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxPanelNameStr);
    // Read-only, filled with `choices`.
    TorviComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, const wxArrayString& choices,
                  long style = 0, const wxString& name = wxPanelNameStr);
    ~TorviComboBox() override;

    void init(bool readOnly);
    // The field's minimum width from the widest item.
    void updateMinSize();

    // Colours of the frame around the field and of the list's marks.
    void setGraphicLayout(const wxColour& borderColour, const wxColour& highlightColour);
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

    // Ends the open list (with wxID_OK); nothing when it is not open.
    void closePopup();
    TorviComboPopup* getPopup() const { return m_popup; }
    TorviTextCtrl* getTextCtrl() const { return m_text; }
    wxBitmapButton* getArrowButton() const { return m_arrow; }

    void Append(const wxString& text);
    void Append(const wxString& text, void* clientData);
    void Delete(unsigned int n);
    void Clear();
    unsigned int GetCount() const;
    bool IsEmpty() const;
    wxString GetString(unsigned int n) const;
    void SetString(unsigned int n, const wxString& text);
    void SetSelection(int n);
    int GetSelection() const { return m_iSelection; }
    wxString GetStringSelection() const;
    void* GetClientData() const { return m_clientData; }
    void SetClientData(void* data) { m_clientData = data; }
    void* GetClientData(unsigned int n) const;
    void SetClientData(unsigned int n, void* data);
    wxClientData* GetClientObject(unsigned int n) const;
    // The control takes ownership of `object`: the item keeps it, releasing
    // its previous one; out of range it is not stored and released at once.
    void SetClientObject(unsigned int n, wxClientData* object);

    // Opens the list under the control and returns when it has closed.
    void showList();

private:
    bool inRange(unsigned int n) const { return n < m_items.size(); }
    int textWidth(const wxString& text) const;
    void applyMinWidth();

    void OnSetFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnShowList(wxCommandEvent& event);

    TorviTextCtrl* m_text = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxBitmapButton* m_arrow = nullptr;
    int m_iSelection = -1;
    void* m_clientData = nullptr;
    std::vector<Item> m_items;
    TorviComboPopup* m_popup = nullptr;
    // Widest item text so far; an Append compares only the new item with it.
    std::optional<int> m_widestText;
};

} // namespace TorviKastelworksWidgets

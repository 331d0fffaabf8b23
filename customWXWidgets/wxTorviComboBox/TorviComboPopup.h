#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/function.hpp>

#include <wx/dialog.h>

#include <functional>
#include <vector>

class wxActivateEvent;
class wxListView;

namespace TorviKastelworksWidgets
{

// The drop-down list of a combo box, also usable alone as a pick list with a
// select callback: a borderless modal window holding a one-column list. A
// press on a row chooses it and closes the list; Escape and a click elsewhere
// close it without a choice. Every ending returns wxID_OK.
class TorviComboPopup : public wxDialog
{
public:
    using Clock = std::function<boost::posix_time::ptime()>;

    explicit TorviComboPopup(wxWindow* parent);
    ~TorviComboPopup() override;

    // Records the time of showing and hiding alike (EndModal hides through it).
    bool Show(bool show = true) override;

    // Fills the list and sizes and places the popup to it; the row `selected`
    // (-1: none) is marked with the selection colour.
    void setStrings(const std::vector<wxString>& texts, int selected);

    // The frame around the list.
    void SetBorderColour(const wxColour& colour);
    // Background and text of the list.
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
    void setSelectionColor(const wxColour& colour);

    boost::posix_time::ptime getLastShowTime() const { return m_lastShowTime; }
    // The clock of the show times (local time by default; tests set their own).
    void setClock(Clock clock);
    boost::posix_time::ptime now() const;

    void setSelectCallback(boost::function<void(int)> callback);

    // The row at a point of the list's client area; -1 for none.
    int getItemSelection(const wxPoint& point) const;
    // Chooses the row at a point of the list: sets the combo box that owns
    // the popup, calls the select callback and closes. Nothing off the rows.
    void leftDownFunc(const wxPoint& point);

    wxListView* getList() const { return m_list; }

private:
    void endPopup();
    void OnActivate(wxActivateEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    wxListView* m_list = nullptr;
    wxColour m_selectionColor;
    boost::posix_time::ptime m_lastShowTime;
    boost::function<void(int)> m_selectCallback;
    Clock m_clock;
};

} // namespace TorviKastelworksWidgets

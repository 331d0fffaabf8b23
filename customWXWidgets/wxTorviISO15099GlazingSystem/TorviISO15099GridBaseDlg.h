#pragma once

#include <wx/aui/framemanager.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxGrid;
class wxGridEvent;
class wxPanel;
class wxStaticText;

namespace TorviKastelworksWidgets
{

class TorviTextCtrl;

// The layout of the window-database lists: a "Search:" field above a grid of
// records, whose cells and labels are clicked to choose.
class TorviISO15099GridBaseDlg : public wxDialog
{
public:
    TorviISO15099GridBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style);
    ~TorviISO15099GridBaseDlg() override;

    TorviTextCtrl* getSearchText() const { return m_pSearchText; }
    wxGrid* getGrid() const { return m_pGrid; }

protected:
    virtual void OnGridCellLeftClick(wxGridEvent& event);

    wxAuiManager m_mgr;
    wxPanel* m_pBasePanel = nullptr;
    wxStaticText* m_pSearchLabel = nullptr;
    TorviTextCtrl* m_pSearchText = nullptr;
    wxGrid* m_pGrid = nullptr;
};

} // namespace TorviKastelworksWidgets

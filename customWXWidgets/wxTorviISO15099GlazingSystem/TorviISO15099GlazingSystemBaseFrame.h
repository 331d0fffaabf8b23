#pragma once

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

class wxBoxSizer;
class wxButton;
class wxGrid;
class wxGridEvent;
class wxPanel;

namespace TorviKastelworksWidgets
{

class TorviParamsPanel;

// The layout of the glazing system window: one centre pane holding, from top
// to bottom, the parameter panel of the global values, the "Load database"
// and "Browse" buttons and the grid of panes and gaps, each centred between
// stretching spacers.
class TorviISO15099GlazingSystemBaseFrame : public wxFrame
{
public:
    TorviISO15099GlazingSystemBaseFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                        const wxPoint& pos, const wxSize& size, long style);
    ~TorviISO15099GlazingSystemBaseFrame() override;

    TorviParamsPanel* getParamsPanel() const { return m_pParamsPanel; }
    wxButton* getLoadDatabaseButton() const { return m_pLoadDatabaseButton; }
    wxButton* getBrowseButton() const { return m_pBrowseButton; }
    wxGrid* getInputGrid() const { return m_pInputGrid; }

protected:
    virtual void OnClose(wxCloseEvent& event);
    virtual void OnLoadDatabase(wxCommandEvent& event);
    virtual void OnBrowse(wxCommandEvent& event);
    virtual void OnInputGridCellLeftClick(wxGridEvent& event);

    wxAuiManager m_mgr;
    wxPanel* m_pBasePanel = nullptr;
    wxBoxSizer* m_pBaseSizer = nullptr;
    TorviParamsPanel* m_pParamsPanel = nullptr;
    wxButton* m_pLoadDatabaseButton = nullptr;
    wxButton* m_pBrowseButton = nullptr;
    wxGrid* m_pInputGrid = nullptr;
};

} // namespace TorviKastelworksWidgets

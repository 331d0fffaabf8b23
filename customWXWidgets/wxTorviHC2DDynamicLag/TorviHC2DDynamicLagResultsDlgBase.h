#pragma once

// The layout of the periodic results window: one chart page per element of
// the heat transfer matrix above a panel of the characteristics.

#include <wx/dialog.h>

#include <array>

class wxAuiNotebook;
class wxPanel;

namespace TorviKastelworksWidgets
{

class TorviHC2DDynamicLagResultsControl;
class TorviParamsPanel;

class TorviHC2DDynamicLagResultsDlgBase : public wxDialog
{
public:
    TorviHC2DDynamicLagResultsDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                      const wxPoint& pos = wxDefaultPosition,
                                      const wxSize& size = wxDefaultSize,
                                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~TorviHC2DDynamicLagResultsDlgBase() override;

    wxAuiNotebook* m_resultsNotebook = nullptr;
    // Z11, Z12, Z21, Z22.
    std::array<wxPanel*, 4> m_resultsPages{};
    std::array<TorviHC2DDynamicLagResultsControl*, 4> m_resultsControls{};
    wxPanel* m_paramsPanelHolder = nullptr;
    TorviParamsPanel* m_paramsPanel = nullptr;
};

} // namespace TorviKastelworksWidgets

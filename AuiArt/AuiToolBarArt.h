#pragma once

#include <wx/aui/auibar.h>

namespace Veltrin
{

// The tool bars of the program: the scheme's tool-bar background, separators
// as thin bars in the sash colour, pressed and checked tools on the selection
// colour and hovered tools on the hover colour, with rounded corners.
class AuiToolBarArt : public wxAuiGenericToolBarArt
{
public:
    AuiToolBarArt();
    ~AuiToolBarArt() override;

    wxAuiToolBarArt* Clone() override;
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void DrawSeparator(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
};

} // namespace Veltrin

#pragma once

#include <wx/aui/tabart.h>

namespace Veltrin
{

// The notebook tabs of the program: flat tabs in the scheme's tab colour, the
// active one lighter, captions centred and chopped with "...", the page
// picture at the tab's left, a white cross as close button.
class AuiTabArt : public wxAuiSimpleTabArt
{
public:
    AuiTabArt();
    ~AuiTabArt() override;

    wxAuiTabArt* Clone() override;
    void DrawBorder(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                      bool active, int closeButtonState, int* xExtent) override;
    // The height of the first page's tab: later pages do not change it.
    int GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages,
                           const wxSize& requiredBmpSize) override;
};

// `text` when it fits `maxWidth` in the DC's font; otherwise its longest
// prefix that fits together with "...", followed by "..." ("..." alone when
// no prefix fits).
wxString auiChopText(wxDC& dc, const wxString& text, int maxWidth);

// A tab's close button in `rect`: a selection-coloured rounded background when
// hovered or pressed, and a white cross. The bitmap and colour are not used.
void auiDrawButtons(wxDC& dc, const wxRect& rect, const wxBitmap& bitmap, const wxColour& colour, int state);

} // namespace Veltrin

#pragma once

#include <wx/renderer.h>

namespace Veltrin
{

// The renderer of every generic control in the program (made by the
// application's traits): headers, selections, splitter sashes and check boxes
// in the colours of the current scheme; choices and combo boxes as the
// platform draws them; no splitter borders, focus rectangles or push-button
// frames.
class AuiArtRenderer : public wxDelegateRendererNative
{
public:
    AuiArtRenderer();
    ~AuiArtRenderer() override;

    int DrawHeaderButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0,
                         wxHeaderSortIconType sortArrow = wxHDR_SORT_ICON_NONE,
                         wxHeaderButtonParams* params = nullptr) override;
    void DrawSplitterBorder(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
    void DrawSplitterSash(wxWindow* win, wxDC& dc, const wxSize& size, wxCoord position, wxOrientation orient,
                          int flags = 0) override;
    void DrawComboBoxDropButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
    void DrawCheckBox(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
    void DrawPushButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
    void DrawItemSelectionRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
    void DrawFocusRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
    void DrawChoice(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
    void DrawComboBox(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
    wxSplitterRenderParams GetSplitterParams(const wxWindow* win) override;
};

} // namespace Veltrin

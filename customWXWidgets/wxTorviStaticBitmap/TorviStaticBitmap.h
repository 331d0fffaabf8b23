#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

namespace TorviKastelworksWidgets
{

// A panel that paints one bitmap at its top left corner without flicker: it
// never erases its background. Its minimum size covers both the bitmap and
// the size given at construction.
class TorviStaticBitmap : public wxPanel
{
public:
    TorviStaticBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                      const wxString& name = wxPanelNameStr);

    // Replaces the bitmap; neither refreshes nor resizes (the caller does).
    void setBitmap(const wxBitmap& bitmap);
    const wxBitmap& getBitmap() const { return m_bitmap; }

private:
    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent& event);

    wxBitmap m_bitmap;
};

} // namespace TorviKastelworksWidgets

#include "TorviStaticBitmap.h"

#include <wx/dcbuffer.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

TorviStaticBitmap::TorviStaticBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_bitmap(bitmap)
{
    const wxSize bitmapSize = m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(0, 0);
    SetMinSize(wxSize(std::max(bitmapSize.x, size.x), std::max(bitmapSize.y, size.y)));
    Bind(wxEVT_PAINT, &TorviStaticBitmap::onPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &TorviStaticBitmap::onEraseBackground, this);
}

void TorviStaticBitmap::setBitmap(const wxBitmap& bitmap)
{
    m_bitmap = bitmap;
}

void TorviStaticBitmap::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this, wxBUFFER_CLIENT_AREA);
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0, false);
}

void TorviStaticBitmap::onEraseBackground(wxEraseEvent&) {}

} // namespace TorviKastelworksWidgets

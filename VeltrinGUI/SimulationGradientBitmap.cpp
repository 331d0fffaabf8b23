#include "SimulationGradientBitmap.h"

#include <wx/dcbuffer.h>

namespace Veltrin
{

SimulationGradientBitmap::SimulationGradientBitmap(wxWindow* parent, int id, const wxBitmap& bitmap,
                                                   const wxPoint& pos, const wxSize& size, long style,
                                                   const wxString& name)
{
    // The legend paints everything itself, so the toolkit must not erase it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, bitmap, pos, size, style, name);
    Bind(wxEVT_PAINT, &SimulationGradientBitmap::OnPaint, this);
}

SimulationGradientBitmap::~SimulationGradientBitmap()
{
    Unbind(wxEVT_PAINT, &SimulationGradientBitmap::OnPaint, this);
}

void SimulationGradientBitmap::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const wxBitmap bitmap = GetBitmap();
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, (GetClientSize().x - bitmap.GetWidth()) / 2, 0, true);
}

} // namespace Veltrin

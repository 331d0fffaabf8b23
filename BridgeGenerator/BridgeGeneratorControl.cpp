#include "BridgeGeneratorControl.h"

#include <wx/dcbuffer.h>

namespace Veltrin
{

BridgeGeneratorControl::BridgeGeneratorControl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &BridgeGeneratorControl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &BridgeGeneratorControl::OnLeftDown, this);
}

BridgeGeneratorControl::~BridgeGeneratorControl()
{
    Unbind(wxEVT_PAINT, &BridgeGeneratorControl::OnPaint, this);
    Unbind(wxEVT_LEFT_DOWN, &BridgeGeneratorControl::OnLeftDown, this);
}

void BridgeGeneratorControl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
}

void BridgeGeneratorControl::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

} // namespace Veltrin

#include "TorviSlider.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

#include <utility>

namespace TorviKastelworksWidgets
{

TorviSlider::TorviSlider(wxWindow* parent, int id, int value, int minValue, int maxValue, const wxPoint& pos,
                         const wxSize& size, long, const wxValidator&, const wxString& name)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL, name), m_iValue(value), m_iMin(minValue),
      m_iMax(maxValue)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &TorviSlider::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TorviSlider::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &TorviSlider::OnLeftUp, this);
    Bind(wxEVT_MOTION, &TorviSlider::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &TorviSlider::OnCaptureLost, this);
    Bind(wxEVT_MOUSEWHEEL, &TorviSlider::OnMouseWheel, this);
    Bind(wxEVT_ENTER_WINDOW, &TorviSlider::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &TorviSlider::OnLeave, this);
}

void TorviSlider::setColors(const wxColour& thumb, const wxColour& track)
{
    m_thumbColor = wxColour(thumb.Red(), thumb.Green(), thumb.Blue());
    m_trackColor = wxColour(track.Red(), track.Green(), track.Blue());
}

void TorviSlider::setThumbType(ThumbType type)
{
    m_iThumbType = type;
}

void TorviSlider::setThumbSize(wxSize size)
{
    m_thumbSize = size;
}

void TorviSlider::setSpinControlSize(int size)
{
    m_iSpinControlSize = size;
}

void TorviSlider::setSpinStep(int step)
{
    m_iSpinStep = step;
    if (step > 0 && m_iSpinControlSize <= 0)
        m_iSpinControlSize = 10;
}

void TorviSlider::setValue(int value)
{
    m_iValue = value < m_iMin ? m_iMin : (value > m_iMax ? m_iMax : value);
    Refresh();
}

SliderLayout TorviSlider::layout() const
{
    SliderLayout result;
    const wxSize client = GetClientSize();
    result.width = client.x;
    result.height = client.y;
    result.thumb = m_thumbSize;
    result.spinSize = m_iSpinControlSize;
    result.minValue = m_iMin;
    result.maxValue = m_iMax;
    return result;
}

int TorviSlider::screenExtents() const
{
    return sliderScreenExtents(layout());
}

int TorviSlider::valueToScreen(int value) const
{
    return sliderValueToScreen(layout(), value);
}

int TorviSlider::screenToValue(int x) const
{
    return sliderScreenToValue(layout(), x);
}

void TorviSlider::getThumbRect(wxRect& rect) const
{
    rect = sliderThumbRect(layout(), m_iValue, GetClientAreaOrigin());
}

void TorviSlider::postEvent(wxEventType type)
{
    wxScrollEvent event(type, GetId(), m_iValue);
    event.SetEventObject(this);
    ProcessEvent(event);
}

void TorviSlider::setTrackClock(TrackEventThrottle::Clock clock)
{
    m_throttle.setClock(std::move(clock));
}

int TorviSlider::valueAt(int x) const
{
    return screenToValue(x - m_iPressX + m_iThumbAtPress);
}

void TorviSlider::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    const SliderLayout geometry = layout();
    const wxPoint origin = GetClientAreaOrigin();
    const wxColour light = sliderLightColour(m_thumbColor);

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(wxRect(origin, GetClientSize()));

    const int s = geometry.spinSize;
    dc.SetBrush(wxBrush(m_trackColor));
    dc.DrawRectangle(origin.x + m_thumbSize.x / 2 + s, origin.y + geometry.height / 2,
                     geometry.width - m_thumbSize.x - 2 * s, 1);

    SliderPart hovered = SliderPart::none;
    if (m_bHover)
    {
        const int mouseX = wxGetMousePosition().x - GetScreenPosition().x;
        hovered = sliderHoveredPart(geometry, m_iValue, mouseX, m_iDragState == 1);
    }

    if (s > 0)
    {
        const auto lowArrow = sliderLowArrow(geometry);
        dc.SetBrush(wxBrush(hovered == SliderPart::lowArrow ? light : m_thumbColor));
        dc.DrawPolygon(static_cast<int>(lowArrow.size()), lowArrow.data(), origin.x, origin.y, wxODDEVEN_RULE);
        const auto highArrow = sliderHighArrow(geometry);
        dc.SetBrush(wxBrush(hovered == SliderPart::highArrow ? light : m_thumbColor));
        dc.DrawPolygon(static_cast<int>(highArrow.size()), highArrow.data(), origin.x, origin.y, wxODDEVEN_RULE);
    }

    wxRect thumb;
    getThumbRect(thumb);
    dc.SetBrush(wxBrush(hovered == SliderPart::thumb ? light : m_thumbColor));
    switch (m_iThumbType)
    {
    case Pointer:
    {
        const auto outline = sliderPointerThumb(thumb);
        dc.DrawPolygon(static_cast<int>(outline.size()), outline.data(), 0, 0, wxODDEVEN_RULE);
        break;
    }
    case Ellipse:
        dc.DrawEllipse(thumb);
        break;
    case RoundedRectangle:
        dc.DrawRoundedRectangle(thumb, std::min(thumb.width, thumb.height) / 4);
        break;
    default:
        break;
    }
}

void TorviSlider::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    m_iPressX = event.GetX();
    wxRect thumb;
    getThumbRect(thumb);
    if (m_iPressX >= thumb.x && m_iPressX <= thumb.x + thumb.width - 1)
    {
        Refresh();
        m_iThumbAtPress = valueToScreen(m_iValue);
        m_iDragState = 1;
        if (!HasCapture())
            CaptureMouse();
    }
}

void TorviSlider::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (m_iDragState == 1)
    {
        if (HasCapture())
            ReleaseMouse();
        m_iDragState = 0;
        m_iValue = valueAt(event.GetX());
        postEvent(wxEVT_SCROLL_THUMBTRACK);
        postEvent(wxEVT_SCROLL_THUMBRELEASE);
    }
    else if (sliderReleaseInBand(layout(), event.GetY()))
    {
        m_iValue = sliderClickValue(layout(), m_iValue, m_iPressX, m_iSpinStep);
        postEvent(wxEVT_SCROLL_THUMBTRACK);
        postEvent(wxEVT_SCROLL_THUMBRELEASE);
    }
    Refresh();
}

void TorviSlider::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (m_iDragState != 1)
        return;
    m_iValue = valueAt(event.GetX());
    if (m_throttle.pass())
        postEvent(wxEVT_SCROLL_THUMBTRACK);
    Refresh();
}

void TorviSlider::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_iDragState = 0;
    Refresh();
}

void TorviSlider::OnMouseWheel(wxMouseEvent& event)
{
    event.Skip();
}

void TorviSlider::OnEnter(wxMouseEvent& event)
{
    event.Skip();
    m_bHover = true;
    Refresh();
}

void TorviSlider::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    m_bHover = false;
    Refresh();
}

} // namespace TorviKastelworksWidgets

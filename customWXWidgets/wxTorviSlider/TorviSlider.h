#pragma once

#include "SliderGeometry.h"
#include "TrackEventThrottle.h"

#include <wx/panel.h>

namespace TorviKastelworksWidgets
{

// An integer slider that paints itself completely: a one-pixel track, a thumb
// of selectable shape and optional arrow areas at both ends. Dragging posts
// wxEVT_SCROLL_THUMBTRACK at most every 100 ms and, at the release,
// wxEVT_SCROLL_THUMBTRACK and wxEVT_SCROLL_THUMBRELEASE. Horizontal only; the
// mouse wheel goes on to the parents.
class TorviSlider : public wxPanel
{
public:
    enum ThumbType
    {
        Pointer = 0,
        Ellipse = 1,
        RoundedRectangle = 2,
    };

    // The style and the validator are not used: the slider is always a
    // borderless panel.
    TorviSlider(wxWindow* parent, int id, int value, int minValue, int maxValue,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxPanelNameStr);

    void setColors(const wxColour& thumb, const wxColour& track);
    void setThumbType(ThumbType type);
    void setThumbSize(wxSize size);
    void setSpinControlSize(int size);
    // Value change of one arrow click. A positive step on a slider without
    // arrow areas gives it arrow areas of 10 pixels.
    void setSpinStep(int step);

    // The value limited to the range; refreshes and posts nothing.
    void setValue(int value);
    int getValue() const { return m_iValue; }
    int getMin() const { return m_iMin; }
    int getMax() const { return m_iMax; }

    int screenExtents() const;
    int valueToScreen(int value) const;
    int screenToValue(int x) const;
    void getThumbRect(wxRect& rect) const;

    // Sends a scroll event of `type` with the current value through the
    // slider's own handlers (and on to its parents as a command event).
    void postEvent(wxEventType type);

    // The clock of the track-event throttle (tests set their own).
    void setTrackClock(TrackEventThrottle::Clock clock);

private:
    SliderLayout layout() const;
    int valueAt(int x) const;

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    int m_iValue;
    int m_iMin;
    int m_iMax;
    bool m_bHover = false;
    int m_iDragState = 0; // 0 none, 1 dragging the thumb
    int m_iPressX = 0;
    int m_iThumbAtPress = 0;
    wxColour m_thumbColor{100, 100, 100};
    wxColour m_trackColor{30, 30, 30};
    int m_iThumbType = Pointer;
    wxSize m_thumbSize{10, 10};
    int m_iSpinStep = 0;
    int m_iSpinControlSize = 0;
    TrackEventThrottle m_throttle;
};

} // namespace TorviKastelworksWidgets

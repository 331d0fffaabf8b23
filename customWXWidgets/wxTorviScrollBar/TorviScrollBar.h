#pragma once

#include "ScrollBarGeometry.h"

#include <wx/window.h>

class wxScrollHelperBase;

namespace TorviKastelworksWidgets
{

// A thin overlay scroll bar that paints itself and scrolls a scrolled target
// window in place of the target's own bars, which it hides. Its thumb follows
// the target's size, scroll events and repaints; dragging the thumb and
// clicking beside it scroll the target directly. It posts no events of its
// own. The target is not owned; the bar lets go of it when either is
// destroyed first.
class TorviScrollBar : public wxWindow
{
public:
    enum Orientation
    {
        Horizontal = 0,
        Vertical = 1,
    };

    TorviScrollBar(wxWindow* parent, Orientation orientation, wxWindow* target, bool refreshAfterTargetPaint,
                   int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxString& name = wxPanelNameStr);
    ~TorviScrollBar() override;

    void setColors(const wxColour& thumb, const wxColour& track);
    Orientation orientation() const { return m_orientation; }

    // Recomputes the thumb from the target's scrolling and refreshes.
    void updateScroll();
    void getThumbRect(wxRect& rect) const;
    // Moves the thumb by delta pixels from base and scrolls the target to match.
    void shiftThumb(int delta, int base);

    // Thumb corner radius; negative: a quarter of the thumb's smaller side.
    static double m_dDefaultCornersRadius;

private:
    wxScrollHelperBase* scrolledTarget() const;
    // The thumb from the target's scrolling, without a refresh.
    void computeThumb();
    int along(const wxPoint& point) const;
    int alongSize(const wxSize& size) const;

    void releaseTarget();
    void OnTargetChanged(wxEvent& event);
    void OnTargetPaint(wxPaintEvent& event);
    void OnTargetDestroyed(wxWindowDestroyEvent& event);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    Orientation m_orientation;
    wxWindow* m_target;
    wxWindow* m_paintedTarget = nullptr; // the window the target scrolls, while its paints are watched
    bool m_bRefreshAfterTargetPaint;
    int m_iLastViewStart = 0;
    wxSize m_lastVirtualSize;
    ScrollThumb m_thumb;
    int m_iTrackLength = 0;
    int m_iRange = 0;
    bool m_bHover = false;
    int m_iDragState = 0; // 0 none, 1 dragging
    int m_iPressPosition = 0;
    int m_iThumbStartAtPress = 0;
    wxColour m_thumbColor{40, 40, 40};
    wxColour m_trackColor{60, 60, 60};
};

} // namespace TorviKastelworksWidgets

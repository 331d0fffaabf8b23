/*
 * Paints a scroll bar for one axis and keeps its thumb in step with a scrolled target.
 * computeThumb reads the target's view start and virtual size into m_thumb, which painting, hit
 * testing and dragging share. Control runs the other way in shiftThumb, which moves the thumb
 * first and then scrolls the target to match. The bar binds its handlers on the target's windows
 * as well as on itself, so those bindings have to end before the bar does, and its pointers have
 * to be cleared when a target window goes first.
 */
#include "TorviScrollBar.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>

#include <memory>

namespace TorviKastelworksWidgets
{

// Shared by all bars; OnPaint reads it afresh, so a change shows at each bar's next paint.
double TorviScrollBar::m_dDefaultCornersRadius = -1.0;

namespace
{

// The constructor binds from this list and releaseTarget unbinds from it, so an event added here
// gets both.
const wxEventType targetScrollEvents[] = {
    wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
    wxEVT_SCROLLWIN_PAGEDOWN,   wxEVT_SCROLLWIN_TOP,    wxEVT_SCROLLWIN_BOTTOM};

} // namespace

TorviScrollBar::TorviScrollBar(wxWindow* parent, Orientation orientation, wxWindow* target,
                               bool refreshAfterTargetPaint, int id, const wxPoint& pos, const wxSize& size,
                               long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name), m_orientation(orientation), m_target(target),
      m_bRefreshAfterTargetPaint(refreshAfterTargetPaint)
{
    // A null target or one without a scroll helper fails this cast, so target is dereferenced only
    // when it is set.
    if (wxScrollHelperBase* scrolled = scrolledTarget())
    {
        const bool scrollsOtherWay =
            m_orientation == Vertical ? target->HasFlag(wxHSCROLL) : target->HasFlag(wxVSCROLL);
        // The target's own bars are hidden only when it does not scroll on the other axis as well,
        // because this bar stands in for one axis only.
        if (!scrollsOtherWay)
            scrolled->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
        if (m_bRefreshAfterTargetPaint && scrolled->GetTargetWindow())
        {
            m_paintedTarget = scrolled->GetTargetWindow();
            m_paintedTarget->Bind(wxEVT_PAINT, &TorviScrollBar::OnTargetPaint, this);
            // The painted window can be destroyed separately from the target, so its end is
            // watched too. When both are the same window, the binding further down already covers
            // it, and a second one would call the handler twice.
            if (m_paintedTarget != m_target)
                m_paintedTarget->Bind(wxEVT_DESTROY, &TorviScrollBar::OnTargetDestroyed, this);
        }
    }
    if (m_target)
    {
        m_target->Bind(wxEVT_SIZE, &TorviScrollBar::OnTargetChanged, this);
        for (wxEventType type : targetScrollEvents)
            m_target->Bind(type, &TorviScrollBar::OnTargetChanged, this);
        m_target->Bind(wxEVT_DESTROY, &TorviScrollBar::OnTargetDestroyed, this);
    }
    Bind(wxEVT_PAINT, &TorviScrollBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TorviScrollBar::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &TorviScrollBar::OnLeftUp, this);
    Bind(wxEVT_MOTION, &TorviScrollBar::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &TorviScrollBar::OnCaptureLost, this);
    Bind(wxEVT_MOUSEWHEEL, &TorviScrollBar::OnMouseWheel, this);
    Bind(wxEVT_ENTER_WINDOW, &TorviScrollBar::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &TorviScrollBar::OnLeave, this);
}

TorviScrollBar::~TorviScrollBar()
{
    releaseTarget();
}

// A target that outlives the bar must never call into it.
void TorviScrollBar::releaseTarget()
{
    // This has to come before m_target is cleared, because the comparison decides whether a second
    // destroy binding was made. Each pointer is set to null after its unbinding, so calling this
    // again does nothing.
    if (m_paintedTarget)
    {
        m_paintedTarget->Unbind(wxEVT_PAINT, &TorviScrollBar::OnTargetPaint, this);
        if (m_paintedTarget != m_target)
            m_paintedTarget->Unbind(wxEVT_DESTROY, &TorviScrollBar::OnTargetDestroyed, this);
        m_paintedTarget = nullptr;
    }
    if (m_target)
    {
        m_target->Unbind(wxEVT_SIZE, &TorviScrollBar::OnTargetChanged, this);
        for (wxEventType type : targetScrollEvents)
            m_target->Unbind(type, &TorviScrollBar::OnTargetChanged, this);
        m_target->Unbind(wxEVT_DESTROY, &TorviScrollBar::OnTargetDestroyed, this);
        m_target = nullptr;
    }
}

// Only red, green and blue take effect: OnPaint sets its own alpha for rest and hover. Nothing is
// refreshed here, so the colours show from the next paint on.
void TorviScrollBar::setColors(const wxColour& thumb, const wxColour& track)
{
    m_thumbColor = thumb;
    m_trackColor = track;
}

wxScrollHelperBase* TorviScrollBar::scrolledTarget() const
{
    // The scroll helper is a separate base class beside wxWindow, so this is a cross-cast that
    // needs the run-time type. It gives null for a null target as well.
    return dynamic_cast<wxScrollHelperBase*>(m_target);
}

int TorviScrollBar::along(const wxPoint& point) const
{
    return m_orientation == Horizontal ? point.x : point.y;
}

int TorviScrollBar::alongSize(const wxSize& size) const
{
    return m_orientation == Horizontal ? size.x : size.y;
}

// Without a scroll helper the previous thumb stays as it is. The method never refreshes, which
// lets OnPaint call it without asking for another paint.
void TorviScrollBar::computeThumb()
{
    wxScrollHelperBase* scrolled = scrolledTarget();
    if (!scrolled)
        return;
    int viewX = 0;
    int viewY = 0;
    scrolled->GetViewStart(&viewX, &viewY);
    int unitX = 0;
    int unitY = 0;
    scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    // The scroll helper may scroll a window other than the target itself. The virtual size belongs
    // to that window, while the visible size is taken from the target.
    wxWindow* scrolledWindow = scrolled->GetTargetWindow() ? scrolled->GetTargetWindow() : m_target;
    const wxSize virtualSize = scrolledWindow->GetVirtualSize();
    const wxSize targetSize = m_target->GetSize();

    // View start, in scroll units, and virtual size are remembered so that OnPaint can tell
    // whether the thumb is out of date.
    m_iLastViewStart = m_orientation == Horizontal ? viewX : viewY;
    m_lastVirtualSize = virtualSize;
    m_iRange = alongSize(virtualSize) - alongSize(targetSize);
    m_iTrackLength = alongSize(GetClientSize());
    m_thumb = scrollBarThumb(alongSize(virtualSize), alongSize(targetSize), m_iTrackLength, m_iLastViewStart,
                             m_orientation == Horizontal ? unitX : unitY);
}

void TorviScrollBar::updateScroll()
{
    if (!scrolledTarget())
        return;
    computeThumb();
    Refresh();
}

void TorviScrollBar::getThumbRect(wxRect& rect) const
{
    const wxPoint origin = GetClientAreaOrigin();
    const wxSize client = GetClientSize();
    const int length = m_thumb.end - m_thumb.start;
    if (m_orientation == Horizontal)
        rect = wxRect(m_thumb.start, origin.y, length, client.y - 1);
    else
        rect = wxRect(origin.x, m_thumb.start, client.x - 1, length);
}

void TorviScrollBar::shiftThumb(int delta, int base)
{
    if (!m_thumb.scrollable)
        return;
    const int length = m_thumb.end - m_thumb.start;
    const wxSize client = GetClientSize();
    const int limit = m_orientation == Horizontal ? client.x : client.y - 1;
    const int start = scrollBarShiftedStart(delta, base, length, limit);
    // The thumb takes the exact pixel position before the target scrolls, since the target can
    // only move in whole scroll units. If the view start changes, the next OnPaint computes the
    // thumb from it again.
    m_thumb.start = start;
    m_thumb.end = start + length;

    if (wxScrollHelperBase* scrolled = scrolledTarget())
    {
        int unitX = 0;
        int unitY = 0;
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        // Without a resulting view start the target is left where it is.
        if (const auto units = scrollBarViewStart(m_thumb, start, m_orientation == Horizontal ? unitX : unitY))
        {
            int viewX = 0;
            int viewY = 0;
            // Scroll takes both axes, so the current position of the other one is read and passed
            // back unchanged.
            scrolled->GetViewStart(&viewX, &viewY);
            if (m_orientation == Horizontal)
                scrolled->Scroll(*units, viewY);
            else
                scrolled->Scroll(viewX, *units);
        }
    }
    // Update paints at once, so the thumb keeps up with the pointer during a drag. In the other
    // mode the refresh is left to OnTargetPaint, after the target has repainted.
    if (!m_bRefreshAfterTargetPaint)
    {
        Refresh();
        Update();
    }
}

void TorviScrollBar::OnTargetChanged(wxEvent& event)
{
    // Without Skip the target would not get its own size and scroll events, and would stop
    // scrolling. The view start read here may still be the one from before the scroll; OnPaint
    // compares again and catches up.
    event.Skip();
    updateScroll();
}

void TorviScrollBar::OnTargetPaint(wxPaintEvent& event)
{
    event.Skip();
    // Handlers added with Bind run before the target's own paint handling, so the refresh is put
    // off until the current event is done.
    CallAfter([this] { Refresh(); });
}

void TorviScrollBar::OnTargetDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events propagate from child windows to their parents, so this handler may also see
    // the end of a target's child. Comparing the event object keeps the bar attached in that case.
    if (event.GetEventObject() == m_target)
    {
        // Its bindings die with it; what it scrolls goes with it too.
        if (m_paintedTarget && m_paintedTarget != m_target)
            m_paintedTarget->Unbind(wxEVT_DESTROY, &TorviScrollBar::OnTargetDestroyed, this);
        m_paintedTarget = nullptr;
        m_target = nullptr;
    }
    else if (event.GetEventObject() == m_paintedTarget)
        m_paintedTarget = nullptr;
}

void TorviScrollBar::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (wxScrollHelperBase* scrolled = scrolledTarget())
    {
        int viewX = 0;
        int viewY = 0;
        scrolled->GetViewStart(&viewX, &viewY);
        wxWindow* scrolledWindow = scrolled->GetTargetWindow() ? scrolled->GetTargetWindow() : m_target;
        // Scrolling or resizing the virtual area from code need not send any of the bound events,
        // so the thumb is checked at each paint. The remembered values start at 0 and an empty
        // size, so a target with a non-empty virtual size gets its thumb at the first paint.
        if ((m_orientation == Horizontal ? viewX : viewY) != m_iLastViewStart ||
            scrolledWindow->GetVirtualSize() != m_lastVirtualSize)
            computeThumb();
    }

    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc)
        return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const bool hasThumb = m_thumb.start != m_thumb.end;
    // A drag keeps the bar highlighted even when the pointer has left it; hovering counts only
    // while there is a thumb.
    const bool active = (m_bHover && hasThumb) || m_iDragState == 1;
    const unsigned char alpha = active ? 255 : 100;
    // At rest the thumb stays plain to see, so that a column that scrolls shows that it does; the
    // pointer over it makes it opaque.
    const unsigned char thumbAlpha = active ? 255 : 200;
    const wxColour thumb(m_thumbColor.Red(), m_thumbColor.Green(), m_thumbColor.Blue(), thumbAlpha);
    const wxColour track(m_trackColor.Red(), m_trackColor.Green(), m_trackColor.Blue(), alpha);
    const wxPoint origin = GetClientAreaOrigin();
    const wxSize client = GetClientSize();

    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(track));
    if (m_orientation == Horizontal)
        gc->DrawRectangle(origin.x, origin.y + (client.y - 1) * 0.5 - 1, client.x, 2);
    else
        gc->DrawRectangle(origin.x + (client.x - 1) * 0.5 - 1, origin.y, 2, client.y);

    if (!hasThumb)
        return;
    wxRect rect;
    getThumbRect(rect);
    if (m_orientation == Horizontal)
        rect.width -= 1;
    // With the negative default, a thumb drawn 9 by 40 pixels gets a radius of 9 / 4.0 = 2.25.
    const double radius = m_dDefaultCornersRadius < 0.0 ? std::min(rect.width, rect.height) / 4.0
                                                         : m_dDefaultCornersRadius;
    gc->SetBrush(wxBrush(thumb));
    gc->DrawRoundedRectangle(rect.x, rect.y, rect.width, rect.height, radius);
}

void TorviScrollBar::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    const int position = along(event.GetPosition());
    // Equal start and end mean there is no thumb. Both ends count as part of it: for a thumb from
    // 20 to 50, presses at 20 and 50 start a drag and one at 51 does not.
    if (m_thumb.start == m_thumb.end || position < m_thumb.start || position > m_thumb.end)
        return;
    m_iDragState = 1;
    m_iPressPosition = position;
    m_iThumbStartAtPress = m_thumb.start;
    // Capture keeps motion and the button release coming while the pointer is outside the bar.
    if (!HasCapture())
        CaptureMouse();
}

void TorviScrollBar::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (m_iDragState == 1)
    {
        if (HasCapture())
            ReleaseMouse();
        m_iDragState = 0;
        Refresh();
        // Returning here keeps the end of a drag from also counting as a click beside the thumb.
        return;
    }
    // A click moves the thumb by its own length. For a thumb from 20 to 50, a click at 80 shifts
    // it by 30 from 20, and a click at 10 shifts it by -30.
    const int length = m_thumb.end - m_thumb.start;
    if (along(event.GetPosition()) > m_thumb.start)
        shiftThumb(length, m_thumb.start);
    else
        shiftThumb(-length, m_thumb.start);
}

void TorviScrollBar::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    // The shift is measured from the press, not from the last motion, because repaints may move
    // m_thumb.start in between. Pressed at 35 with the thumb at 20, a pointer at 45 gives a delta
    // of 10 from base 20.
    if (m_iDragState == 1)
        shiftThumb(along(event.GetPosition()) - m_iPressPosition, m_iThumbStartAtPress);
}

void TorviScrollBar::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone, so it must not be released here; only the drag ends.
    m_iDragState = 0;
    Refresh();
}

void TorviScrollBar::OnMouseWheel(wxMouseEvent& event)
{
    event.Skip();
}

void TorviScrollBar::OnEnter(wxMouseEvent& event)
{
    event.Skip();
    m_bHover = true;
    Refresh();
}

void TorviScrollBar::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    m_bHover = false;
    Refresh();
}

} // namespace TorviKastelworksWidgets

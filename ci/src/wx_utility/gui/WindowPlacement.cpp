#include "wx_utility/gui/WindowPlacement.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <optional>

namespace ci::wx
{

namespace
{

// A window manager places a window within moments of its showing; a move
// later than this is the user's.
constexpr std::chrono::milliseconds placementTime(2000);
// A window manager that insists is given the last word after these.
constexpr int maximumCorrections = 5;

// Asks a window whether a hold keeps it: a hold answers by taking the event.
wxDEFINE_EVENT(EVT_PLACEMENT_HOLD_ASKED, wxCommandEvent);

} // namespace

wxRect besidePanelRect(const wxRect& screen, const wxRect& mainClient, const std::vector<wxRect>& panels,
                       const wxRect& anchor, const wxSize& size)
{
    const wxRect room = placementRoom(screen, mainClient);
    const int screenRight = screen.x + screen.width;
    const int screenBottom = room.y + room.height;
    wxSize placed(std::min(size.x, room.width), std::min(size.y, room.height));
    const std::vector<wxRect> clear = panels.empty() ? std::vector<wxRect>{anchor} : panels;
    std::optional<int> x;
    // The innermost panel is given up first: a window may cover the window
    // it was opened from, but not the panel that window explains in turn.
    for (std::size_t first = 0; first < clear.size() && !x; ++first)
    {
        int left = clear[first].x;
        int right = clear[first].x + clear[first].width;
        for (std::size_t i = first + 1; i < clear.size(); ++i)
        {
            left = std::min(left, clear[i].x);
            right = std::max(right, clear[i].x + clear[i].width);
        }
        // A gap keeps the window manager's frame, which may reach beyond the
        // rectangle by its borders, off the panels.
        const int panelRight = right + besidePanelGap;
        const int panelLeft = left - besidePanelGap;
        const int rightRoom = screenRight - panelRight;
        const int leftRoom = panelLeft - screen.x;
        if (placed.x <= rightRoom)
            x = panelRight;
        else if (placed.x <= leftRoom)
            x = panelLeft - placed.x;
        else if (std::max(rightRoom, leftRoom) >= besidePanelMinimumWidth)
        {
            placed.x = std::max(rightRoom, leftRoom);
            x = rightRoom >= leftRoom ? panelRight : screen.x;
        }
    }
    if (!x)
        x = std::min(anchor.x + anchor.width, screenRight - placed.x);
    // A window keeps its title bar, and so its move and close, on the screen.
    x = std::max(*x, screen.x);

    int y = std::min(anchor.y + anchor.height, screenBottom) - placed.y;
    y = std::max(std::min(y, screenBottom - placed.y), room.y);
    return {*x, y, placed.x, placed.y};
}

wxRect placementRoom(const wxRect& screen, const wxRect& mainClient)
{
    if (mainClient.IsEmpty() || !screen.Intersects(mainClient))
        return screen;
    const int top = std::max(screen.y, mainClient.y);
    return {screen.x, top, screen.width, screen.y + screen.height - top};
}

wxRect fittedInto(const wxRect& room, const wxRect& rect)
{
    const int width = std::min(rect.width, room.width);
    const int height = std::min(rect.height, room.height);
    const int x = std::clamp(rect.x, room.x, room.x + room.width - width);
    const int y = std::clamp(rect.y, room.y, room.y + room.height - height);
    return {x, y, width, height};
}

wxRect paneRect(const wxWindow& control)
{
    if (control.IsTopLevel())
        return {control.ClientToScreen(wxPoint(0, 0)), control.GetClientSize()};
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&control));
    const wxWindow* pane = &control;
    while (pane->GetParent() != nullptr && pane->GetParent() != top)
        pane = pane->GetParent();
    wxRect rect = pane->GetScreenRect();
    if (top != nullptr)
        rect.Intersect(wxRect(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize()));
    return rect.IsEmpty() ? pane->GetScreenRect() : rect;
}

std::vector<wxRect> panelsToKeepClear(const wxWindow& control, const wxRect& panel)
{
    std::vector<wxRect> panels{panel};
    const wxWindow* window = wxGetTopLevelParent(const_cast<wxWindow*>(&control));
    while (window != nullptr && window->GetParent() != nullptr)
    {
        const wxWindow* opener = window->GetParent();
        // A window of the main window itself explains no pane of it.
        if (opener->IsTopLevel())
            break;
        if (opener->IsShownOnScreen())
            panels.push_back(paneRect(*opener));
        window = wxGetTopLevelParent(const_cast<wxWindow*>(opener));
    }
    return panels;
}

wxRect besideControl(const wxWindow& control, const wxRect& panel, const wxSize& size)
{
    return besidePanelRect(workAreaOf(control), rootClientRect(control), panelsToKeepClear(control, panel),
                           control.GetScreenRect(), size);
}

wxRect besidePaneLevelWith(const wxWindow& window, const wxSize& size)
{
    const wxRect pane = paneRect(window);
    const wxRect anchor(pane.x, window.GetScreenPosition().y, pane.width, size.y);
    return besidePanelRect(workAreaOf(window), rootClientRect(window), panelsToKeepClear(window, pane), anchor,
                           size);
}

wxRect toolWindowRect(const wxRect& screen, const wxRect& mainClient, const wxSize& size,
                      ToolWindowCorner corner)
{
    wxRect area = mainClient;
    area.Intersect(screen);
    if (area.IsEmpty())
        area = screen;
    const wxSize placed(std::min(size.x, area.width), std::min(size.y, area.height));
    if (corner == ToolWindowCorner::BottomRight)
        return {area.x + area.width - placed.x, area.y + area.height - placed.y, placed.x, placed.y};
    return {area.x + (area.width - placed.x) / 2, area.y + (area.height - placed.y) / 2, placed.x, placed.y};
}

wxRect workAreaOf(const wxWindow& window)
{
    const int display = wxDisplay::GetFromWindow(&window);
    return wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0U).GetClientArea();
}

wxRect rootClientRect(const wxWindow& window)
{
    const wxWindow* root = &window;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    // A dialog made without a parent (the template chooser) still opens
    // from the main window.
    if (dynamic_cast<const wxDialog*>(root) != nullptr && wxTheApp != nullptr)
        if (const wxWindow* top = wxTheApp->GetTopWindow(); top != nullptr && top != root && top->IsShown())
            root = top;
    return {root->ClientToScreen(wxPoint(0, 0)), root->GetClientSize()};
}

wxRect placementRoomOf(const wxWindow& window)
{
    return placementRoom(workAreaOf(window), rootClientRect(window));
}

wxRect placeInRoom(wxTopLevelWindow& window, const wxRect& rect)
{
    const wxRect room = placementRoomOf(window);
    const wxRect placed = fittedInto(room, rect);
    const wxSize minimum = window.GetMinSize();
    if (minimum.x > placed.width || minimum.y > placed.height)
        window.SetMinSize(wxSize(std::min(minimum.x, placed.width), std::min(minimum.y, placed.height)));
    window.SetSize(placed);
    return placed;
}

wxRect centredOnMainWindow(const wxWindow& window, const wxSize& size)
{
    // Centred on the main window's client area, but shrunk only to the room:
    // a main window smaller than the screen does not squeeze the window.
    const wxRect client = rootClientRect(window);
    const wxRect room = placementRoom(workAreaOf(window), client);
    const wxRect over = client.Intersects(room) ? client : room;
    return fittedInto(room, {over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2, size.x, size.y});
}

PlacementHold::PlacementHold(wxTopLevelWindow& window) : m_window(window)
{
    m_window.Bind(wxEVT_MOVE, &PlacementHold::OnMove, this);
    m_window.Bind(wxEVT_SIZE, &PlacementHold::OnSize, this);
    m_window.Bind(wxEVT_SHOW, &PlacementHold::OnShow, this);
    m_window.Bind(EVT_PLACEMENT_HOLD_ASKED, &PlacementHold::OnAsked, this);
}

PlacementHold::~PlacementHold()
{
    m_window.Unbind(wxEVT_MOVE, &PlacementHold::OnMove, this);
    m_window.Unbind(wxEVT_SIZE, &PlacementHold::OnSize, this);
    m_window.Unbind(wxEVT_SHOW, &PlacementHold::OnShow, this);
    m_window.Unbind(EVT_PLACEMENT_HOLD_ASKED, &PlacementHold::OnAsked, this);
}

bool PlacementHold::holds(wxTopLevelWindow& window)
{
    wxCommandEvent asked(EVT_PLACEMENT_HOLD_ASKED);
    asked.SetEventObject(&window);
    // The window's own answer, not that of the window it was opened from.
    asked.StopPropagation();
    return window.GetEventHandler()->ProcessEvent(asked);
}

void PlacementHold::OnAsked(wxCommandEvent& event)
{
    // A hold that never placed its window leaves it to the check.
    if (!m_bPlaced)
        event.Skip();
}

void PlacementHold::place(const wxRect& rect)
{
    // Held before the size changes: the window's size event checks the place.
    hold(fittedInto(placementRoomOf(m_window), rect));
    placeInRoom(m_window, m_rect);
}

void PlacementHold::placeForShow(const wxRect& first)
{
    if (!m_bPlaced || m_lastSeen.IsEmpty())
    {
        place(first);
        return;
    }
    // Only the place comes back: the window keeps its own size while it is
    // hidden. The size seen on screen counts the frame the window manager
    // draws around it, which GTK leaves out of a hidden window's size, so
    // giving it back would make the window larger by that frame at every
    // showing. Nor is the hidden size given back through a resize, which
    // the toolkit would take as the size with the frame: the window is
    // moved, and resized only where the room has become smaller than it.
    const wxSize own = m_window.GetSize();
    hold(fittedInto(placementRoomOf(m_window), wxRect(m_lastSeen.GetPosition(), own)));
    if (m_rect.GetSize() == own)
        m_window.Move(m_rect.GetPosition());
    else
        placeInRoom(m_window, m_rect);
}

void PlacementHold::hold(const wxRect& rect)
{
    m_rect = rect;
    m_lastSeen = rect;
    m_bPlaced = true;
    m_bHolding = true;
    m_iCorrections = 0;
    m_bSeenShown = m_window.IsShown();
    m_shownAt = std::chrono::steady_clock::now();
}

void PlacementHold::OnMove(wxMoveEvent& event)
{
    event.Skip();
    check();
}

void PlacementHold::OnSize(wxSizeEvent& event)
{
    event.Skip();
    check();
}

void PlacementHold::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown() && m_bHolding)
    {
        m_bSeenShown = true;
        m_shownAt = std::chrono::steady_clock::now();
    }
}

void PlacementHold::check()
{
    if (!m_window.IsShown())
        return;
    if (!m_bHolding)
    {
        m_lastSeen = m_window.GetRect();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!m_bSeenShown)
    {
        m_bSeenShown = true;
        m_shownAt = now;
    }
    if (m_window.GetPosition() == m_rect.GetPosition() || now - m_shownAt > placementTime ||
        m_iCorrections >= maximumCorrections)
    {
        m_bHolding = false;
        m_lastSeen = m_window.GetRect();
        return;
    }
    if (m_bCorrectionQueued)
        return;
    m_bCorrectionQueued = true;
    // Not from inside the toolkit's own configure handling, and once the
    // window manager's burst of events has passed. The toolkit drops a
    // request to move to where it was last asked to move, which is where
    // the window should be: a step beside it goes first.
    m_window.CallAfter(
        [this]
        {
            m_bCorrectionQueued = false;
            if (!m_bHolding || m_window.GetPosition() == m_rect.GetPosition())
                return;
            ++m_iCorrections;
            // The window keeps the size it has now: its content may have
            // asked for another since it was placed.
            const wxPoint corner = m_rect.GetPosition();
            m_window.Move(corner + wxPoint(1, 1));
            m_window.Move(corner);
        });
}

} // namespace ci::wx

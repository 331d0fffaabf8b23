// The main window's event filter and its own key and wheel handlers.
//
// The filter runs for every event of the program, so an event it has no rule
// for costs a few comparisons of its type and nothing more; the window under
// the pointer is looked up only for a wheel turn and the keys that follow the
// canvas. GTK hands a key to the focused control and not to the frame, so the
// frame's keys reach handleFrameKey from the filter whatever has the focus;
// the frame's own OnKeyDown then leaves that key alone. The window's own
// shortcuts act from the filter alone, also for the canvas and the frame,
// whose keys do not always come up to the frame's handler.

#include "MainFrame.h"

#include "GLCanvas.h"
#include "LabelToolFrame.h"
#include "LinesPanel.h"
#include "MainFrameEventRules.h"
#include "MainFrameIds.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "SimulationTimePanel.h"
#include "TaskManager.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include <wx/accel.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stockitem.h>
#include <wx/textentry.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <vector>

namespace Veltrin
{

namespace main_frame_events
{

using event_rules::EventKind;
using event_rules::WindowKind;

EventKind kindOf(const wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN)
        return EventKind::keyDown;
    if (type == wxEVT_MOUSEWHEEL)
        return EventKind::mouseWheel;
    if (type == wxEVT_LEFT_DOWN)
        return EventKind::leftDown;
    if (type == wxEVT_RIGHT_DOWN)
        return EventKind::rightDown;
    if (type == wxEVT_MENU)
        return EventKind::command;
    return EventKind::other;
}

WindowKind windowKind(const wxWindow* window, const wxWindow* canvas)
{
    if (window == nullptr)
        return WindowKind::none;
    if (window == canvas)
        return WindowKind::canvas;
    // On GTK a combo box is a choice too.
    if (dynamic_cast<const wxChoice*>(window) != nullptr)
        return WindowKind::choice;
    if (dynamic_cast<const wxTextEntry*>(window) != nullptr)
        return WindowKind::textControl;
    return WindowKind::other;
}

bool takesTyping(const wxWindow* window)
{
    return dynamic_cast<const wxTextEntry*>(window) != nullptr;
}

bool isInside(const wxWindow* window, const wxWindow* ancestor)
{
    for (; window != nullptr && ancestor != nullptr; window = window->GetParent())
        if (window == ancestor)
            return true;
    return false;
}

// The screen point of a mouse event: its position in the window it was sent to.
wxPoint screenPosition(const wxMouseEvent& event)
{
    if (const auto* window = dynamic_cast<const wxWindow*>(event.GetEventObject()))
        return window->ClientToScreen(event.GetPosition());
    return wxGetMousePosition();
}

bool pressedInside(const wxWindow* button, const wxPoint& screen)
{
    return button != nullptr && button->GetScreenRect().Contains(screen);
}

} // namespace main_frame_events

wxWindow* MainFrame::windowAtPointer() const
{
    wxPoint pointer;
    return wxFindWindowAtPointer(pointer);
}

int MainFrame::filterEvent(wxEvent& event)
{
    // The event the filter itself is handing on.
    if (&event == m_pFilteredEvent)
        return -1;
    switch (main_frame_events::kindOf(event))
    {
    case event_rules::EventKind::keyDown:
        return filterKeyDown(static_cast<wxKeyEvent&>(event));
    case event_rules::EventKind::mouseWheel:
        return filterMouseWheel(static_cast<wxMouseEvent&>(event));
    case event_rules::EventKind::leftDown:
        return filterLeftDown(static_cast<wxMouseEvent&>(event));
    case event_rules::EventKind::rightDown:
    case event_rules::EventKind::command:
        return m_taskManager && m_taskManager->hasRunningTasks() ? 1 : -1;
    case event_rules::EventKind::other:
        break;
    }
    return -1;
}

int MainFrame::filterKeyDown(wxKeyEvent& event)
{
    namespace rules = event_rules;
    m_pRoutedKey = nullptr;
    const wxWindow* focus = wxWindow::FindFocus();
    rules::EventFacts facts;
    facts.kind = rules::EventKind::keyDown;
    facts.keyCode = event.GetKeyCode();
    facts.commandDown = event.CmdDown();
    facts.focused = main_frame_events::windowKind(focus, m_glCanvas);
    facts.labelToolShown = m_labelToolFrame != nullptr && m_labelToolFrame->IsShown();
    if (rules::needsWindowUnderPointer(facts.kind, facts.keyCode))
        facts.underPointer = main_frame_events::windowKind(windowAtPointer(), m_glCanvas);
    const rules::FilterDecision decision = rules::decideFilter(facts);

    if (decision.closeReportChildren)
        closeReportChildren();
    switch (decision.target)
    {
    case rules::Target::canvas:
        event.SetEventObject(m_glCanvas);
        deliverFiltered(event, *m_glCanvas);
        return decision.result;
    case rules::Target::labelTool:
        deliverFiltered(event, *m_labelToolFrame);
        break;
    case rules::Target::keyboardEntry:
    case rules::Target::none:
        break;
    }

    auto* keyWindow = dynamic_cast<wxWindow*>(event.GetEventObject());
    const wxWindow* topLevel = keyWindow != nullptr ? wxGetTopLevelParent(keyWindow) : nullptr;
    const bool inMainWindow = topLevel == this;
    const rules::KeyPlace place = inMainWindow ? rules::KeyPlace::mainWindow
                                  : topLevel != nullptr && topLevel == m_pythonConsole
                                      ? rules::KeyPlace::console
                                      : rules::KeyPlace::elsewhere;
    const rules::FrameKey key = rules::frameKey(event.GetKeyCode(), event.CmdDown(), event.ShiftDown());
    if (rules::actsAsWindowShortcut(key, place))
        applyWindowShortcut(key);
    if (rules::routesToFrameKeys(decision, inMainWindow, keyWindow == this || keyWindow == m_glCanvas))
    {
        m_pRoutedKey = &event;
        handleFrameKey(event, true);
    }
    return decision.result;
}

int MainFrame::filterMouseWheel(wxMouseEvent& event)
{
    namespace rules = event_rules;
    rules::EventFacts facts;
    facts.kind = rules::EventKind::mouseWheel;
    facts.underPointer = main_frame_events::windowKind(windowAtPointer(), m_glCanvas);
    // The focus matters only when the pointer is not over the canvas or a choice.
    if (facts.underPointer != rules::WindowKind::canvas && facts.underPointer != rules::WindowKind::choice)
        facts.focused = main_frame_events::windowKind(wxWindow::FindFocus(), m_glCanvas);
    const rules::FilterDecision decision = rules::decideFilter(facts);
    if (decision.target == rules::Target::canvas)
    {
        // The canvas zooms about the pointer: the position becomes the canvas's own.
        const wxPoint screen = main_frame_events::screenPosition(event);
        event.SetPosition(m_glCanvas->ScreenToClient(screen));
        event.SetEventObject(m_glCanvas);
        deliverFiltered(event, *m_glCanvas);
    }
    return decision.result;
}

int MainFrame::filterLeftDown(wxMouseEvent& event)
{
    namespace rules = event_rules;
    rules::EventFacts facts;
    facts.kind = rules::EventKind::leftDown;
    const wxPoint screen = main_frame_events::screenPosition(event);
    facts.taskRunning = m_taskManager && m_taskManager->hasRunningTasks();
    facts.inStopButton = main_frame_events::pressedInside(m_stopButton, screen);
    if (m_linesPanel != nullptr)
        if (const auto* palette = m_linesPanel->getGraph2DPrimitivesPanel())
        {
            const wxBitmapButton* keyboard =
                palette->toolButton(TorviKastelworksWidgets::palette::Tool::keyboard);
            // A hidden page keeps its buttons' rectangles: only the button on screen counts.
            // The press counts by its place because the canvas may hold the mouse, but only
            // a press in this window: a dialog or a choice list over the button takes its own.
            auto* pressed = dynamic_cast<wxWindow*>(event.GetEventObject());
            const bool inThisWindow = pressed != nullptr && wxGetTopLevelParent(pressed) == this;
            facts.inKeyboardEntryButton = inThisWindow && keyboard != nullptr && keyboard->IsEnabled() &&
                                          keyboard->IsShownOnScreen() &&
                                          main_frame_events::pressedInside(keyboard, screen);
        }
    const rules::FilterDecision decision = rules::decideFilter(facts);
    if (decision.target == rules::Target::keyboardEntry)
        m_linesPanel->enterKeyPressed();
    return decision.result;
}

void MainFrame::deliverFiltered(wxEvent& event, wxWindow& target)
{
    // Restored however the target's handlers leave.
    struct Guard
    {
        const wxEvent*& slot;
        const wxEvent* previous;
        ~Guard() { slot = previous; }
    } guard{m_pFilteredEvent, m_pFilteredEvent};
    m_pFilteredEvent = &event;
    target.GetEventHandler()->ProcessEvent(event);
}

void MainFrame::closeReportChildren()
{
    if (m_reportFrame == nullptr)
        return;
    // Closing may take a frame off the list.
    const wxWindowList children = m_reportFrame->GetChildren();
    for (wxWindow* child : children)
        if (auto* frame = dynamic_cast<wxFrame*>(child))
            frame->Close(false);
}

void MainFrame::OnKeyDown(wxKeyEvent& event)
{
    if (&event != m_pRoutedKey)
        handleFrameKey(event, false);
    event.Skip();
}

void MainFrame::applyWindowShortcut(event_rules::FrameKey key)
{
    switch (key)
    {
    case event_rules::FrameKey::enableScriptEditor:
        m_menubar->Enable(ID_VIEW_SCRIPT_EDITOR, true);
        break;
    case event_rules::FrameKey::analysisMode1:
        ci::heat_conduction_2d::SimulationAnalysisBase<double>::enableQuarvelTrick1();
        if (m_bVerbose)
            wxMessageBox(wxT("Mode 1: on"), wxT("Message"), wxOK | wxCENTRE);
        break;
    case event_rules::FrameKey::escape:
    case event_rules::FrameKey::none:
        break;
    }
}

void MainFrame::handleFrameKey(wxKeyEvent& event, bool fromFilter)
{
    // The window's shortcuts acted from the filter already (applyWindowShortcut).
    if (event_rules::frameKey(event.GetKeyCode(), event.CmdDown(), event.ShiftDown()) ==
        event_rules::FrameKey::escape)
        stopOperations(true);

    // The pages' keys: the Lines page, or the Simulation page and the time strip.
    const int page = selectedPageId();
    const wxWindow* focus = fromFilter ? wxWindow::FindFocus() : nullptr;
    const bool typing = main_frame_events::takesTyping(focus);
    const auto handOn = [&](wxWindow* handler)
    {
        if (handler != nullptr &&
            event_rules::handsKeyToPage(typing, main_frame_events::isInside(focus, handler)))
            handler->GetEventHandler()->ProcessEventLocally(event);
    };
    if (page == ID_LINES_PANEL)
        handOn(m_linesPanel);
    else if (page == ID_SIMULATION_PANEL)
    {
        handOn(m_simulationPanel);
        handOn(m_simulationTimePanel);
    }
}

std::vector<event_rules::MenuShortcut> MainFrame::menuShortcuts() const
{
    std::vector<event_rules::MenuShortcut> shortcuts;
    const std::function<void(const wxMenu&)> collect = [&](const wxMenu& menu)
    {
        for (const wxMenuItem* item : menu.GetMenuItems())
        {
            if (item->IsSubMenu())
            {
                collect(*item->GetSubMenu());
                continue;
            }
            const std::unique_ptr<wxAcceleratorEntry> own(item->GetAccel());
            const wxAcceleratorEntry entry = own ? *own : wxGetStockAccelerator(item->GetId());
            if (entry.IsOk())
                shortcuts.push_back({item->GetId(), entry.GetKeyCode(), entry.GetFlags()});
        }
    };
    if (m_menubar != nullptr)
        for (std::size_t i = 0; i < m_menubar->GetMenuCount(); ++i)
            collect(*m_menubar->GetMenu(i));
    return shortcuts;
}

void MainFrame::OnMenuShortcutInList(wxKeyEvent& event)
{
    event.Skip();
    // GTK hands a key to the focused control before the menus: every control passes a shortcut on,
    // but a list's native widget keeps Ctrl+N, Ctrl+P, Ctrl+F and Ctrl+A for its cursor and search.
    wxWindow* focus = wxWindow::FindFocus();
    if (dynamic_cast<wxListBox*>(focus) == nullptr || wxGetTopLevelParent(focus) != this)
        return;
    if (!event.CmdDown() && !event.AltDown())
        return;
    const int command =
        event_rules::shortcutCommand(menuShortcuts(), event.GetKeyCode(), event.GetModifiers());
    if (command == -1 || m_menubar == nullptr || !m_menubar->IsEnabled(command))
        return;
    // A key the filter hands on (Ctrl+Z and Ctrl+Y to the shown label tool) stays the filter's.
    event_rules::EventFacts facts;
    facts.kind = event_rules::EventKind::keyDown;
    facts.keyCode = event.GetKeyCode();
    facts.commandDown = event.CmdDown();
    facts.focused = event_rules::WindowKind::other;
    facts.labelToolShown = m_labelToolFrame != nullptr && m_labelToolFrame->IsShown();
    if (event_rules::decideFilter(facts).target != event_rules::Target::none)
        return;
    event.Skip(false);
    wxCommandEvent menuCommand(wxEVT_MENU, command);
    menuCommand.SetEventObject(this);
    ProcessWindowEvent(menuCommand);
}

void MainFrame::OnMouseWheel(wxMouseEvent& event)
{
    if (m_glCanvas != nullptr)
    {
        const wxPoint screen = ClientToScreen(event.GetPosition());
        const wxPoint inCanvas = m_glCanvas->ScreenToClient(screen);
        if (wxRect(m_glCanvas->GetClientSize()).Contains(inCanvas))
        {
            m_glCanvas->SetFocus();
            return;
        }
    }
    event.Skip();
}

} // namespace Veltrin

#pragma once

// Pointer and key input for an editor, played as the GL canvas delivers it:
// a script of timestamped presses, motions, releases, double-clicks and keys
// with the modifier keys held at each. Before every event the player sets
// what the canvas sets: the editor's selection and axis modes from the keys
// held (the first of Ctrl, Alt, Shift, X, Y decides), the clock to the
// event's time, and before an arrow key the unit shift (one pixel in world
// units). With snapping on, pointer positions go through the editor's
// computeSnappedPosition first, as the canvas does. Each event's answer is
// recorded: handled, not handled, or refused with an OperationError code.
//
// Headless: the editor is driven through its interface only, so the same
// script can later be replayed through a real canvas window.

#include "geometry/graph2D/gui_manager/EditorClock.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <vector>

namespace editor_input_test
{

using EditorBase = ci::geometry::Graph2DGUIManagerBase<double>;
using Vec2 = EditorBase::vec2_t;
using Vec3 = EditorBase::vec3_t;

enum class Input
{
    Press,
    Release,
    DoubleClick,
    RightPress,
    RightRelease,
    Motion,
    LeftKey,
    RightKey,
    UpKey,
    DownKey,
    Escape,
    Delete, // the Lines panel's confirmed Delete
};

// Keys held during an event.
enum Held : unsigned
{
    NoKey = 0,
    Ctrl = 1u << 0,
    Alt = 1u << 1,
    Shift = 1u << 2,
    KeyX = 1u << 3,
    KeyY = 1u << 4,
};

struct Event
{
    int ms = 0; // since the script's start
    Input input = Input::Motion;
    double x = 0;
    double y = 0;
    unsigned held = NoKey;
};

inline Event press(int ms, double x, double y, unsigned held = NoKey)
{
    return {ms, Input::Press, x, y, held};
}
inline Event release(int ms, double x, double y, unsigned held = NoKey)
{
    return {ms, Input::Release, x, y, held};
}
inline Event move(int ms, double x, double y, unsigned held = NoKey)
{
    return {ms, Input::Motion, x, y, held};
}
inline Event doubleClick(int ms, double x, double y, unsigned held = NoKey)
{
    return {ms, Input::DoubleClick, x, y, held};
}
inline Event rightPress(int ms, double x, double y)
{
    return {ms, Input::RightPress, x, y, NoKey};
}
inline Event rightRelease(int ms, double x, double y)
{
    return {ms, Input::RightRelease, x, y, NoKey};
}
inline Event key(int ms, Input input, unsigned held = NoKey)
{
    return {ms, input, 0, 0, held};
}

// What a handler answered.
struct Answer
{
    enum Kind
    {
        Ignored,
        Handled,
        Refused,
    } kind = Ignored;
    std::int32_t code = 0; // OperationError code when refused

    static Answer handled() { return {Handled, 0}; }
    static Answer ignored() { return {Ignored, 0}; }
    static Answer refused(std::int32_t code) { return {Refused, code}; }
    bool operator==(const Answer& other) const { return kind == other.kind && code == other.code; }
};

inline std::ostream& operator<<(std::ostream& out, const Answer& answer)
{
    switch (answer.kind)
    {
    case Answer::Handled:
        return out << "handled";
    case Answer::Ignored:
        return out << "ignored";
    case Answer::Refused:
        return out << "refused " << answer.code;
    }
    return out;
}

// Which of the canvas's snap switches are on (all off: positions as given).
struct SnapSwitches
{
    bool vertices = false;
    bool lines = false;
    bool intersections = false;
    bool ortho = false;
    bool any() const { return vertices || lines || intersections || ortho; }
};

class ScriptPlayer
{
public:
    // tolerance: the pick distance in world units; pixel: one screen pixel
    // in world units (the arrow keys' step).
    ScriptPlayer(EditorBase& editor, const boost::shared_ptr<ci::geometry::ManualEditorClock>& clock,
                 double tolerance, double pixel = 0.01, SnapSwitches snap = SnapSwitches())
        : m_editor(editor), m_clock(clock), m_tolerance(tolerance), m_pixel(pixel), m_snap(snap),
          m_start(clock->now())
    {
    }

    Answer play(const Event& event)
    {
        m_clock->set(m_start + std::chrono::milliseconds(event.ms));
        setModes(event.held);
        try
        {
            return dispatch(event) ? Answer::handled() : Answer::ignored();
        }
        catch (const EditorBase::OperationError& error)
        {
            return Answer::refused(error.getCode());
        }
    }

    std::vector<Answer> play(const std::vector<Event>& events)
    {
        std::vector<Answer> answers;
        answers.reserve(events.size());
        for (const Event& event : events)
            answers.push_back(play(event));
        return answers;
    }

    // Where the canvas would hand the pointer to the editor.
    Vec3 pointer(double x, double y) const
    {
        const Vec2 p(x, y);
        if (!m_snap.any())
            return Vec3(x, y, 0);
        Vec2 snapped = p;
        Vec2 marker = p;
        bool perpendicular = false;
        m_editor.computeSnappedPosition(p, p, snapped, marker, m_tolerance, 0.2, false, m_snap.vertices,
                                        m_snap.lines, m_snap.intersections, m_snap.ortho, &perpendicular);
        return Vec3(snapped.x, snapped.y, 0);
    }

private:
    void setModes(unsigned held)
    {
        m_editor.setSelectionMode(EditorBase::SelectionReplace);
        m_editor.setAxisMode(EditorBase::AxisFree);
        if (held & Ctrl)
            m_editor.setSelectionMode(EditorBase::SelectionAdd);
        else if (held & Alt)
            m_editor.setSelectionMode(EditorBase::SelectionRemove);
        else if (held & Shift)
            m_editor.setAxisMode(EditorBase::AxisDominant);
        else if (held & KeyX)
            m_editor.setAxisMode(EditorBase::AxisX);
        else if (held & KeyY)
            m_editor.setAxisMode(EditorBase::AxisY);
    }

    bool dispatch(const Event& event)
    {
        switch (event.input)
        {
        case Input::Press:
            m_leftDown = true;
            return m_editor.OnMouseLeftDown(pointer(event.x, event.y), m_tolerance);
        case Input::Release:
            m_leftDown = false;
            return m_editor.OnMouseLeftUp(pointer(event.x, event.y), m_tolerance);
        case Input::DoubleClick:
            return m_editor.OnMouseLeftDClick(pointer(event.x, event.y), m_tolerance);
        case Input::RightPress:
            m_rightDown = true;
            return m_editor.OnMouseRightDown(pointer(event.x, event.y), m_tolerance);
        case Input::RightRelease:
            m_rightDown = false;
            return m_editor.OnMouseRightUp(pointer(event.x, event.y), m_tolerance);
        case Input::Motion:
            return m_editor.OnMouseMotion(pointer(event.x, event.y), m_leftDown, m_rightDown, m_tolerance);
        case Input::LeftKey:
            m_editor.setUnitShift(m_pixel);
            return m_editor.OnLeftKey();
        case Input::RightKey:
            m_editor.setUnitShift(m_pixel);
            return m_editor.OnRightKey();
        case Input::UpKey:
            m_editor.setUnitShift(m_pixel);
            return m_editor.OnUpKey();
        case Input::DownKey:
            m_editor.setUnitShift(m_pixel);
            return m_editor.OnDownKey();
        case Input::Escape:
            return m_editor.OnEscapeKey();
        case Input::Delete:
            return m_editor.OnDelete();
        }
        return false;
    }

    EditorBase& m_editor;
    boost::shared_ptr<ci::geometry::ManualEditorClock> m_clock;
    double m_tolerance;
    double m_pixel;
    SnapSwitches m_snap;
    ci::geometry::EditorClock::time_point m_start;
    bool m_leftDown = false;
    bool m_rightDown = false;
};

} // namespace editor_input_test

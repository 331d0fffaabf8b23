#pragma once

// The camera animation of the drawing area: the repeating timer that drives a move and the three
// states around it (where the move began, where it ends, what is drawn now). The camera blends its
// own views from the progress kept here; everything else the canvas fades (grid, axis, text and
// specular colours, the gradient transparency, the dynamic step, the graph height) is blended here.
//
// Time is taken from the steady clock by the canvas and handed to advance(): a change of the wall
// clock (daylight saving, a user setting the time) cannot move a running animation.
//
// GUI thread only; copies share the timer.

#include "CameraInterpolationData.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

class wxEvtHandler;
class wxTimer;

namespace Veltrin
{

class GLCanvasCameraAnimation
{
public:
    using clock = std::chrono::steady_clock;

    static constexpr int timerId = 1;
    // Milliseconds between two ticks.
    static constexpr int timerStep = 20;
    // Milliseconds of a move when the view asks for nothing else.
    static constexpr double defaultDuration = 800.0;

    enum class Tick
    {
        // The current state is a blend; the move goes on.
        Blended,
        // The move is over: the current state is the target, progress 1.
        Ended,
    };

    // No timer, elapsed 0, progress 1, default states.
    GLCanvasCameraAnimation() = default;
    // As above, with a timer (id 1) whose events go to `owner`.
    explicit GLCanvasCameraAnimation(wxEvtHandler* owner);
    GLCanvasCameraAnimation(const GLCanvasCameraAnimation&) = default;
    GLCanvasCameraAnimation& operator=(const GLCanvasCameraAnimation&) = default;
    ~GLCanvasCameraAnimation() = default;

    bool running() const;
    // Starts the timer at 20 ms, repeating; nothing without a timer.
    void startTimer();
    void stopTimer();
    int getTimerID() const { return timerId; }
    int getTimerStep() const { return timerStep; }

    // Starts a move from the current state: elapsed and progress 0, start := current.
    void begin();
    // One tick: adds the whole milliseconds of `sinceLastTick` (a negative span counts as 0, the
    // fraction of a millisecond is dropped) and blends the current state at progress
    // elapsed / `duration`, at most 1. The move ends one tick after the progress first reached 1;
    // a duration that is not a positive finite number ends it at once.
    Tick advance(clock::duration sinceLastTick, double duration);
    // Ends the move at once: timer stopped, progress 1, elapsed `duration`, current := target.
    void finish(double duration);

    // Milliseconds of the move that have passed.
    double elapsed = 0.0;
    // 0 at the start of a move, 1 when it is done; always within [0, 1].
    double progress = 1.0;
    CameraInterpolationData start;
    CameraInterpolationData target;
    CameraInterpolationData current;

private:
    boost::shared_ptr<wxTimer> m_timer;
};

} // namespace Veltrin

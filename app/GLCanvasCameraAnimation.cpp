/*
 * Blends from the start fixed by begin() on every advance(), not from the previous blend, so
 * rounding does not build up in the state. The timer only sends events; the caller measures the
 * time and passes it in.
 */
#include "GLCanvasCameraAnimation.h"

#include <wx/timer.h>

#include <algorithm>
#include <cmath>

namespace Veltrin
{

GLCanvasCameraAnimation::GLCanvasCameraAnimation(wxEvtHandler* owner)
    : m_timer(boost::shared_ptr<wxTimer>(new wxTimer(owner, timerId)))
{
}

bool GLCanvasCameraAnimation::running() const
{
    return m_timer && m_timer->IsRunning();
}

void GLCanvasCameraAnimation::startTimer()
{
    if (m_timer)
        m_timer->Start(timerStep, wxTIMER_CONTINUOUS);
}

void GLCanvasCameraAnimation::stopTimer()
{
    if (m_timer)
        m_timer->Stop();
}

void GLCanvasCameraAnimation::begin()
{
    elapsed = 0.0;
    progress = 0.0;
    // A move begun during another continues from the blend reached so far; target is left as it
    // is.
    start = current;
}

GLCanvasCameraAnimation::Tick GLCanvasCameraAnimation::advance(clock::duration sinceLastTick, double duration)
{
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(sinceLastTick).count();
    const double before = elapsed;
    elapsed += static_cast<double>(std::max<decltype(micro)>(0, micro) / 1000);
    // A move without a positive length has nothing to blend: 0/0 would make every state NaN.
    const bool instant = !(duration > 0.0) || !std::isfinite(duration);
    // With duration 800, a tick from 790 to 830 still returns Blended at progress 1; the next
    // returns Ended. The timer keeps running until stopTimer() or finish().
    if (instant || (elapsed > duration && before >= duration))
    {
        current.interpolate(start, target, 1.0);
        progress = 1.0;
        return Tick::Ended;
    }
    progress = std::min(1.0, elapsed / duration);
    current.interpolate(start, target, progress);
    return Tick::Blended;
}

void GLCanvasCameraAnimation::finish(double duration)
{
    stopTimer();
    progress = 1.0;
    elapsed = duration;
    current = target;
}

} // namespace Veltrin

#pragma once

// The clock the editors read press and release times from. It is monotonic:
// setting the computer's wall clock between a press and its release must not
// turn a drag into a click or the other way round. Every editor reads the
// steady clock unless a test (or a recorded-input replay) gives it another one.

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <chrono>

namespace ci::geometry
{

class EditorClock
{
public:
    using clock_type = std::chrono::steady_clock;
    using time_point = clock_type::time_point;
    using duration = clock_type::duration;

    EditorClock() = default;
    EditorClock(const EditorClock&) = delete;
    EditorClock& operator=(const EditorClock&) = delete;
    virtual ~EditorClock() = default;

    virtual time_point now() const = 0;

    // The process's steady clock, shared by every editor that was given no other.
    static boost::shared_ptr<const EditorClock> steady();
};

class SteadyEditorClock final : public EditorClock
{
public:
    time_point now() const override { return clock_type::now(); }
};

// A clock that stands still until it is told the time: tests set the moments
// of presses and releases exactly.
class ManualEditorClock final : public EditorClock
{
public:
    explicit ManualEditorClock(time_point start = time_point()) : m_now(start) {}

    time_point now() const override { return m_now; }
    void set(time_point t) { m_now = t; }
    void advance(duration d) { m_now += d; }

private:
    time_point m_now;
};

inline boost::shared_ptr<const EditorClock> EditorClock::steady()
{
    // Immutable after its thread-safe initialisation.
    static const boost::shared_ptr<const EditorClock> clock = boost::make_shared<SteadyEditorClock>();
    return clock;
}

static_assert(EditorClock::clock_type::is_steady, "the editor clock must not follow wall-clock changes");

} // namespace ci::geometry

// The camera animation's ticks: how whole milliseconds add up, when a move ends, what a zero or
// broken duration does, and the 2D/3D appearance a move fades to.

#include "GLCanvasCameraAnimation.h"
#include "GLCanvasUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace gl_canvas_camera_animation_test
{
namespace
{

using Veltrin::GLCanvasCameraAnimation;
using Tick = GLCanvasCameraAnimation::Tick;
using namespace std::chrono;
using Colour = ci::math::vec4<float>;

// Ticks of `step` until the move ends; the number of the ending tick (0 when it did not end within
// `limit` ticks), with every progress seen.
int ticksToEnd(GLCanvasCameraAnimation& a, GLCanvasCameraAnimation::clock::duration step, double duration,
               std::vector<double>* progress = nullptr, int limit = 10000)
{
    // The move starts from whatever `current` holds when begin() is called, so a caller sets
    // `current` and `target` before calling this helper.
    a.begin();
    for (int n = 1; n <= limit; ++n)
    {
        // The progress is recorded after the tick but before the check for the end, so the vector
        // also holds the value of the ending tick.
        const Tick t = a.advance(step, duration);
        if (progress)
            progress->push_back(a.progress);
        if (t == Tick::Ended)
            return n;
    }
    // Ticks are numbered from 1, so 0 cannot be mistaken for an ending tick.
    return 0;
}

TEST(GLCanvasCameraAnimationTest, WhenAMoveEnds)
{
    // Each span is cut to whole milliseconds before it is added: ten ticks of 1.9 ms make 10 ms,
    // not 19, so the 10 ms move reaches its target on tick 10 and ends on tick 11. By the same
    // rule 999 microseconds add 0 and that move never gets on. A duration that is zero, negative
    // or not finite ends the move at once, whatever the tick adds.
    const struct
    {
        const char* what;
        GLCanvasCameraAnimation::clock::duration step;
        double duration;
        int endingTick;
    } rows[] = {
        {"800 ms in exact 20 ms ticks: t reaches 1 on tick 40, the move ends on the next", milliseconds(20),
         800.0, 41},
        {"ticks of 1.9 ms add 1 ms each", microseconds(1900), 10.0, 11},
        {"duration 0 ends at the first tick", milliseconds(20), 0.0, 1},
        {"also a first tick adding no millisecond", microseconds(400), 0.0, 1},
        {"a negative duration", milliseconds(20), -5.0, 1},
        {"a duration that is not a number", milliseconds(20), std::numeric_limits<double>::quiet_NaN(), 1},
        {"an infinite duration", milliseconds(20), std::numeric_limits<double>::infinity(), 1},
        {"a 1 ms move in ticks adding nothing never ends", microseconds(999), 1.0, 0},
    };
    for (const auto& row : rows)
    {
        GLCanvasCameraAnimation a;
        std::vector<double> progress;
        // The longest move that ends takes 41 ticks, so 200 are enough to tell it from the row
        // that never ends.
        EXPECT_EQ(ticksToEnd(a, row.step, row.duration, &progress, 200), row.endingTick) << row.what;
        for (const double t : progress)
        {
            // A progress that is not a number fails this comparison too, so the broken durations
            // cannot leak into the blend unnoticed.
            EXPECT_GE(t, 0.0) << row.what;
            EXPECT_LE(t, 1.0) << row.what;
        }
        if (row.endingTick > 0)
        {
            // Compared exactly: the end sets the progress to 1 even where dividing by the duration
            // could not give it.
            EXPECT_EQ(a.progress, 1.0) << row.what;
        }
    }
}

TEST(GLCanvasCameraAnimationTest, BlendsFromStartToTargetAndNeverBack)
{
    GLCanvasCameraAnimation a;
    a.current.alphaValue = 0.0f;
    a.current.dynamicStep = 0;
    a.target.alphaValue = 1.0f;
    a.target.dynamicStep = 40;
    a.begin();
    EXPECT_EQ(a.start.alphaValue, 0.0f);

    // 200 of 800 ms is a quarter of the way, which takes the step count from 0 to 10 of 40.
    EXPECT_EQ(a.advance(milliseconds(200), 800.0), Tick::Blended);
    EXPECT_DOUBLE_EQ(a.progress, 0.25);
    EXPECT_FLOAT_EQ(a.current.alphaValue, 0.25f);
    EXPECT_EQ(a.current.dynamicStep, 10);

    // The steady clock cannot go back, but a span computed across a clock change could: it adds nothing.
    EXPECT_EQ(a.advance(-hours(1), 800.0), Tick::Blended);
    EXPECT_DOUBLE_EQ(a.progress, 0.25) << "a negative span counts as 0";
    // The elapsed time is 200 + 0 + 600 = 800 ms. Reaching the duration still counts as a blend,
    // and only the next tick reports the end.
    EXPECT_EQ(a.advance(milliseconds(600), 800.0), Tick::Blended) << "t reaches 1 on this tick";
    EXPECT_DOUBLE_EQ(a.progress, 1.0);
    EXPECT_EQ(a.advance(milliseconds(20), 800.0), Tick::Ended);
    EXPECT_EQ(a.current.dynamicStep, 40);

    // A kept copy (a paused animation) goes on from its own elapsed time and states.
    GLCanvasCameraAnimation kept;
    kept.target.alphaValue = 0.5f;
    kept.begin();
    kept.advance(milliseconds(400), 800.0);
    // The copy carries 400 ms with it, so 200 more give 600 / 800 = 0.75, while `kept` stays at
    // 0.5 because the two share no state.
    GLCanvasCameraAnimation resumed = kept;
    EXPECT_EQ(resumed.advance(milliseconds(200), 800.0), Tick::Blended);
    EXPECT_DOUBLE_EQ(resumed.progress, 0.75);
    EXPECT_DOUBLE_EQ(kept.progress, 0.5);

    // finish() jumps to the end without ticks: elapsed time, progress and current state all take
    // their final values.
    resumed.finish(800.0);
    EXPECT_EQ(resumed.progress, 1.0);
    EXPECT_EQ(resumed.elapsed, 800.0);
    EXPECT_EQ(resumed.current.alphaValue, 0.5f);
    EXPECT_FALSE(resumed.running()) << "no timer without an owner";
}

TEST(GLCanvasCameraAnimationTest, MovesIntoAndOutOf3DFadeTheAids)
{
    Veltrin::canvas::Appearance colours;
    colours.background = Colour(0.12f, 0.12f, 0.12f, 1.0f);
    colours.grid = Colour(0.3f, 0.3f, 0.3f, 1.0f);
    colours.axis = Colour(0.4f, 0.3f, 0.3f, 1.0f);
    colours.text = Colour(1.0f, 1.0f, 1.0f, 1.0f);

    GLCanvasCameraAnimation a;
    Veltrin::canvas::targetAppearance(false, colours, a.current);
    Veltrin::canvas::targetAppearance(true, colours, a.target);
    a.begin();
    a.advance(milliseconds(400), 800.0);
    EXPECT_FLOAT_EQ(a.current.specularColor.x, 0.15f) << "half way up to 0.3";
    // The grid fades from 0.3 towards the background's 0.12, and half way is 0.21.
    EXPECT_FLOAT_EQ(a.current.gridColor.x, 0.21f);
    // 400 ms are already done, so 20 ticks reach 800 ms and the 21st ends the move.
    while (a.advance(milliseconds(20), 800.0) != Tick::Ended)
    {
    }
    EXPECT_EQ(a.current.gridColor, colours.background);
    EXPECT_EQ(a.current.axisColor, colours.background);
    EXPECT_EQ(a.current.textColor, colours.background);
    EXPECT_FLOAT_EQ(a.current.specularColor.x, 0.3f);
    EXPECT_EQ(a.current.lightDirection, (ci::math::vec3<float>(0.0f, 0.0f, 1.0f)));

    // Only the target changes. `current` still holds the 3D look, and begin() makes it the start
    // of the way back.
    Veltrin::canvas::targetAppearance(false, colours, a.target);
    a.begin();
    while (a.advance(milliseconds(20), 800.0) != Tick::Ended)
    {
    }
    EXPECT_EQ(a.current.gridColor, colours.grid);
    EXPECT_EQ(a.current.axisColor, colours.axis);
    EXPECT_EQ(a.current.textColor, colours.text);
    EXPECT_EQ(a.current.specularColor.x, 0.0f);
}

} // namespace
} // namespace gl_canvas_camera_animation_test

// Chaining of loose segments into strips: the grid rounding that decides where ends meet, the
// orientation flags, degenerate segments, and a fixed order of strips on every run.

#include "geometry/SegmentStrip.h"
#include "math/vec2.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace segment_strip_test
{
namespace
{

using Vec = ci::math::vec2<double>;
using Segments = std::vector<std::pair<Vec, Vec>>;

struct Strips
{
    std::vector<std::list<int>> strips;
    std::vector<std::list<bool>> orientations;
};

Strips chain(const Segments& segments, double tolerance)
{
    Strips out;
    ci::geometry::generateSegmentStrip(segments, out.strips, out.orientations, tolerance);
    EXPECT_EQ(out.strips.size(), out.orientations.size());
    for (std::size_t i = 0; i < out.strips.size() && i < out.orientations.size(); ++i)
        EXPECT_EQ(out.strips[i].size(), out.orientations[i].size());
    return out;
}

// Rounding is int(x / t + 0.5) · t with truncation towards zero.
TEST(SegmentStripTest, RoundingTruncatesTowardsZero)
{
    struct Case
    {
        double quotient;
        double rounded; // in units of t
    };
    const double t = 0.5;
    for (const Case c : {Case{-0.7, 0.0}, Case{-1.7, -1.0}, Case{0.5, 1.0}, Case{0.49, 0.0}, Case{2.3, 2.0},
                         Case{-0.2, 0.0}})
    {
        EXPECT_EQ(ci::geometry::segment_strip_detail::roundToGrid(c.quotient * t, t), c.rounded * t)
            << "x / t = " << c.quotient;
    }
    // Ends on either side of 0 that both round to 0 meet (no -0 / +0 split).
    const Strips s = chain({{Vec(-1, 0), Vec(-0.35, 0)}, {Vec(0.2, 0), Vec(1, 0)}}, t);
    ASSERT_EQ(s.strips.size(), 1u);
    EXPECT_EQ(s.strips[0].size(), 2u);
}

// A to B and C to B: one strip through B, run A->B then B->C, so the second segment is run backwards.
TEST(SegmentStripTest, OppositeOrdersFormOneStripWithDifferentFlags)
{
    const Strips s = chain({{Vec(0, 0), Vec(1, 0)}, {Vec(2, 0), Vec(1, 0)}}, 0.01);
    ASSERT_EQ(s.strips.size(), 1u);
    const std::vector<int> order(s.strips[0].begin(), s.strips[0].end());
    const std::vector<bool> flags(s.orientations[0].begin(), s.orientations[0].end());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(flags[0], flags[1]);
    // Walking the strip: each entry starts where the previous one ended.
    const Segments segments{{Vec(0, 0), Vec(1, 0)}, {Vec(2, 0), Vec(1, 0)}};
    const auto end = [&](int i) { return flags[i] ? segments[order[i]].second : segments[order[i]].first; };
    const auto start = [&](int i) { return flags[i] ? segments[order[i]].first : segments[order[i]].second; };
    EXPECT_EQ(end(0), start(1));
}

TEST(SegmentStripTest, EndsWithinOneCellMeetAndDegenerateSegmentsJoinNothing)
{
    // Ends 0.3 t apart round together; the second segment's ends both round to one point.
    const double t = 0.1;
    const Strips s =
        chain({{Vec(0, 0), Vec(1.0, 0)}, {Vec(1.0, 0.0), Vec(1.02, 0.01)}, {Vec(1.03, 0), Vec(2, 0)}}, t);
    ASSERT_EQ(s.strips.size(), 1u);
    EXPECT_EQ(s.strips[0], (std::list<int>{0, 2}));
    EXPECT_EQ(s.orientations[0], (std::list<bool>{true, true}));

    EXPECT_TRUE(chain({{Vec(0.5, 0.5), Vec(0.51, 0.5)}}, t).strips.empty());
    EXPECT_TRUE(chain({}, t).strips.empty());
}

TEST(SegmentStripTest, ClosedLoopAndSeparateRuns)
{
    // A square given in scrambled order and direction, and a separate segment.
    const Segments segments{{Vec(1, 0), Vec(1, 1)},
                            {Vec(5, 5), Vec(6, 5)},
                            {Vec(0, 0), Vec(1, 0)},
                            {Vec(0, 1), Vec(1, 1)},
                            {Vec(0, 1), Vec(0, 0)}};
    const Strips s = chain(segments, 0.01);
    ASSERT_EQ(s.strips.size(), 2u);
    EXPECT_EQ(s.strips[0].size(), 4u);
    EXPECT_EQ(s.strips[1], (std::list<int>{1}));
    // The loop closes on itself: consecutive entries share points, and the last ends where the first began.
    std::vector<std::pair<Vec, Vec>> run;
    auto flag = s.orientations[0].begin();
    for (const int k : s.strips[0])
    {
        const bool forward = *flag++;
        run.emplace_back(forward ? segments[k].first : segments[k].second,
                         forward ? segments[k].second : segments[k].first);
    }
    for (std::size_t i = 1; i < run.size(); ++i)
        EXPECT_EQ(run[i - 1].second, run[i].first);
    EXPECT_EQ(run.back().second, run.front().first);
}

// A later segment between the same two points replaces the earlier one.
TEST(SegmentStripTest, DuplicateSegmentKeepsTheLast)
{
    const Strips s = chain({{Vec(0, 0), Vec(1, 0)}, {Vec(1, 0), Vec(0, 0)}}, 0.01);
    ASSERT_EQ(s.strips.size(), 1u);
    EXPECT_EQ(s.strips[0], (std::list<int>{1}));
}

// The same segments give the same strips whatever the heap looks like: nodes are visited in the
// order the segment list reaches them, not by address.
TEST(SegmentStripTest, SameStripsOnEveryRun)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> coordinate(0.0, 1.0);
    std::uniform_int_distribution<int> pick(0, 39);
    std::vector<Vec> points;
    for (int i = 0; i < 40; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    Segments segments;
    for (int i = 0; i < 120; ++i)
        segments.emplace_back(points[pick(random)], points[pick(random)]);

    const Strips reference = chain(segments, 1e-6);
    ASSERT_FALSE(reference.strips.empty());
    std::vector<std::unique_ptr<std::vector<char>>> noise;
    for (int run = 0; run < 20; ++run)
    {
        noise.push_back(std::make_unique<std::vector<char>>(static_cast<std::size_t>(17 + 31 * run)));
        const Strips again = chain(segments, 1e-6);
        EXPECT_EQ(again.strips, reference.strips) << "run " << run;
        EXPECT_EQ(again.orientations, reference.orientations) << "run " << run;
    }
}

} // namespace
} // namespace segment_strip_test

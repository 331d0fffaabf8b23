// Marching squares on plain functions: the case table, the saddle pairing, corners on the level,
// points without a value, degenerate grids and the order of the samples.

#include "iso/marching_squares.h"
#include "math/vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace marching_squares_test
{

using Vec = ci::math::vec2<double>;
using Function = std::function<double(const Vec&)>;
using Squares = sim::iso::marching_squares<double, Vec, Function>;
using Segments = Squares::segments_t;

struct Point
{
    double x, y;
};

void expectSegments(const std::vector<Squares::segment_t>& actual,
                    const std::vector<std::pair<Point, Point>>& expected, const std::string& label)
{
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_DOUBLE_EQ(actual[k].first.x, expected[k].first.x) << label << " segment " << k;
        EXPECT_DOUBLE_EQ(actual[k].first.y, expected[k].first.y) << label << " segment " << k;
        EXPECT_DOUBLE_EQ(actual[k].second.x, expected[k].second.x) << label << " segment " << k;
        EXPECT_DOUBLE_EQ(actual[k].second.y, expected[k].second.y) << label << " segment " << k;
    }
}

// One cell [0, 1]²; corners below the level are 0, the others 1, the level 0.5, so every crossing
// lies at an edge's middle.
TEST(MarchingSquaresTest, EveryCaseGivesItsSegmentsInItsPointOrder)
{
    const Point left{0, 0.5}, bottom{0.5, 0}, top{0.5, 1}, right{1, 0.5};
    struct Case
    {
        int index;
        std::vector<std::pair<Point, Point>> segments;
    };
    const Case cases[] = {
        {0, {}},
        {1, {{left, top}}},
        {2, {{right, top}}},
        {3, {{left, right}}},
        {4, {{bottom, right}}},
        {5, {{left, bottom}, {top, right}}},
        {6, {{bottom, top}}},
        {7, {{left, bottom}}},
        {8, {{left, bottom}}},
        {9, {{bottom, top}}},
        {10, {{left, top}, {bottom, right}}},
        {11, {{bottom, right}}},
        {12, {{left, right}}},
        {13, {{top, right}}},
        {14, {{left, top}}},
        {15, {}},
    };
    for (const Case& c : cases)
    {
        // Bit 1 TL, 2 TR, 4 BR, 8 BL.
        const Function f = [&c](const Vec& p)
        {
            const int bit = p.y > 0.5 ? (p.x < 0.5 ? 1 : 2) : (p.x > 0.5 ? 4 : 8);
            return (c.index & bit) != 0 ? 0.0 : 1.0;
        };
        Segments out;
        Squares().doit(Vec(0, 0), Vec(1, 1), 2, 2, f, {0.5}, out);
        ASSERT_EQ(out.size(), 1u);
        expectSegments(out[0], c.segments, "case " + std::to_string(c.index));
    }
}

TEST(MarchingSquaresTest, SaddlesArePairedAsTheTableSays)
{
    // f = x·y on [-1, 1]² at 0: TL and BR below, left→bottom then top→right; -x·y: TR and BL below,
    // left→top then bottom→right.
    Segments out;
    Squares().doit(
        Vec(-1, -1), Vec(1, 1), 2, 2, [](const Vec& p) { return p.x * p.y; }, {0.0}, out);
    expectSegments(out[0], {{{-1, 0}, {0, -1}}, {{0, 1}, {1, 0}}}, "x·y");
    out.clear();
    Squares().doit(
        Vec(-1, -1), Vec(1, 1), 2, 2, [](const Vec& p) { return -p.x * p.y; }, {0.0}, out);
    expectSegments(out[0], {{{-1, 0}, {0, 1}}, {{0, -1}, {1, 0}}}, "-x·y");
}

TEST(MarchingSquaresTest, ACornerOnTheLevelIsNotBelowAndTheCrossingLiesOnIt)
{
    // BL on the level, TL below: case 1, and the left crossing is BL itself.
    const Function f = [](const Vec& p)
    { return p.y > 0.5 ? (p.x < 0.5 ? 0.0 : 1.0) : (p.x < 0.5 ? 0.5 : 1.0); };
    Segments out;
    Squares().doit(Vec(0, 0), Vec(2, 2), 2, 2, f, {0.5}, out);
    expectSegments(out[0], {{{0, 0}, {2 * 0.5 / 1.0, 2}}}, "BL on the level");

    // All four corners on or above the level: nothing.
    out.clear();
    Squares().doit(
        Vec(0, 0), Vec(1, 1), 2, 2, [](const Vec& p) { return p.x > 0.5 ? 1.0 : 0.5; }, {0.5}, out);
    EXPECT_TRUE(out[0].empty());
}

TEST(MarchingSquaresTest, ACornerWithoutValueSkipsItsCellOnly)
{
    // Three columns of samples at x = 0, 1, 2; the sample (0, 0) has no value. Level x = 1.5 crosses
    // the right cell only, x = 0.5 the left one, which is skipped.
    const Function f = [](const Vec& p)
    { return p.x == 0 && p.y == 0 ? std::numeric_limits<double>::max() : p.x; };
    Segments out;
    Squares().doit(Vec(0, 0), Vec(2, 1), 3, 2, f, {0.5, 1.5}, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].empty());
    expectSegments(out[1], {{{1.5, 0}, {1.5, 1}}}, "right cell");
}

TEST(MarchingSquaresTest, FewerThanTwoSamplesAlongAnAxisGiveNoCellsAndNoSamples)
{
    for (const auto& counts : {std::pair<int, int>{1, 5}, {5, 1}, {0, 0}, {-3, 4}})
    {
        int calls = 0;
        Segments out(1);
        out[0].emplace_back(Vec(7, 7), Vec(8, 8));
        const Function f = [&calls](const Vec& p)
        {
            ++calls;
            return p.x;
        };
        Squares().doit(Vec(0, 0), Vec(1, 1), counts.first, counts.second, f, {0.1, 0.2, 0.3}, out);
        EXPECT_EQ(calls, 0);
        // The output has an entry per level; what it held stays.
        ASSERT_EQ(out.size(), 3u);
        ASSERT_EQ(out[0].size(), 1u);
        EXPECT_EQ(out[0][0].first.x, 7);
    }
}

TEST(MarchingSquaresTest, SamplesAreTakenOnceRowByRowAtAccumulatedCoordinates)
{
    // Steps of 0.1: x = 0.1 + 0.1 + 0.1 differs from 3 · 0.1 in its last bit, so the order and the way
    // the coordinates are formed show in the sampled points.
    std::vector<Vec> calls;
    const Function f = [&calls](const Vec& p)
    {
        calls.push_back(p);
        return p.x + p.y;
    };
    Segments out(2);
    out[1].emplace_back(Vec(9, 9), Vec(9, 9));
    Squares().doit(Vec(0, 0), Vec(0.5, 0.7), 6, 8, f, {0.25, 0.55}, out);
    ASSERT_EQ(calls.size(), 48u);
    const double dx = 0.5 / 5;
    const double dy = 0.7 / 7;
    std::size_t k = 0;
    double y = 0.0;
    for (int j = 0; j < 8; ++j, y += dy)
    {
        double x = 0.0;
        for (int i = 0; i < 6; ++i, x += dx, ++k)
        {
            EXPECT_EQ(calls[k].x, x) << "sample " << k;
            EXPECT_EQ(calls[k].y, y) << "sample " << k;
        }
    }
    // Both levels come from the same samples; segments are appended after what the entry held.
    EXPECT_FALSE(out[0].empty());
    ASSERT_GT(out[1].size(), 1u);
    EXPECT_EQ(out[1][0].first.x, 9);
    const auto onLevel = [](const Squares::segment_t& s, double level)
    {
        return std::abs(s.first.x + s.first.y - level) < 1e-12 &&
               std::abs(s.second.x + s.second.y - level) < 1e-12;
    };
    for (const auto& s : out[0])
        EXPECT_TRUE(onLevel(s, 0.25));
    for (std::size_t s = 1; s < out[1].size(); ++s)
        EXPECT_TRUE(onLevel(out[1][s], 0.55));
}

} // namespace marching_squares_test

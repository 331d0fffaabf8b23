// The isotherm extraction: the region search over the triangle index, the grid-step factors, and whole
// extractions on sections with known fields (straight isotherms of a linear field, the walk of the ends
// to a notch's edges, what leaves the output untouched, the calculation log).

#include "IsothermFixtures.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <cmath>
#include <regex>

namespace isotherms_segments_test
{
using namespace isotherm_fixtures;

TEST(IsothermRegionSearchTest, KeepsTheCellsWhoseCornerTemperaturesMeetTheLevels)
{
    // Ten by ten unit squares with T = x: the search cells are the squares, and the triangles reaching
    // into cell column l (its own and those touching its border) have corners at x = l - 1 .. l + 2.
    Section section = grid(10, 1.0);
    const auto result = section.result(1, [](const Vec& p) { return p.x; });
    section.mesh->generateTriangleQuadtree();

    struct Case
    {
        std::vector<double> levels;
        std::vector<int> columns;
        std::vector<double> ranges;
    };
    const Case cases[] = {
        {{0.5, 1.2}, {0, 1, 2}, {2, 3, 3}},
        {{9.8}, {8, 9}, {3, 2}},
        {{11.0}, {}, {}},
        {{-0.5}, {}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<hc::IsothermRegion> regions;
        std::vector<double> ranges;
        double largest = 0.5;
        hc::findRegions(*section.mesh, *result, c.levels, Vec(10, 10), Vec(0, 0), 10, 10, regions, ranges,
                        largest);
        // Column by column, each column bottom to top.
        ASSERT_EQ(regions.size(), 10 * c.columns.size()) << c.levels.front();
        ASSERT_EQ(ranges.size(), regions.size());
        double expectedLargest = 0.5;
        for (std::size_t k = 0; k < regions.size(); ++k)
        {
            const int l = c.columns[k / 10];
            const int i = static_cast<int>(k % 10);
            EXPECT_EQ(regions[k].first, Vec(l, i)) << k;
            EXPECT_EQ(regions[k].second, Vec(l + 1, i + 1)) << k;
            EXPECT_DOUBLE_EQ(ranges[k], c.ranges[k / 10]) << k;
            expectedLargest = std::max(expectedLargest, c.ranges[k / 10]);
        }
        EXPECT_EQ(largest, expectedLargest);
    }
}

TEST(IsothermRegionSearchTest, StepFactorsAreClampedAndKeepTheUniformCellCount)
{
    const auto squares = [](std::size_t n)
    {
        std::vector<hc::IsothermRegion> r;
        for (std::size_t k = 0; k < n; ++k)
            r.emplace_back(Vec(double(k), 0), Vec(double(k) + 1, 1));
        return r;
    };
    struct Case
    {
        std::vector<hc::IsothermRegion> regions;
        std::vector<double> ranges;
        double largest;
        std::vector<double> raw; // before the common scale
    };
    const Case cases[] = {
        {squares(3), {1, 0.5, 0.01}, 1, {1, 2, 10}},
        // Uniform: 1; a range above the largest: at least 0.1.
        {squares(3), {1, 0, 50}, 1, {1, 1, 0.1}},
        // Regions of different sizes weigh by their areas.
        {{{Vec(0, 0), Vec(2, 1)}, {Vec(0, 1), Vec(1, 1.5)}}, {4, 1}, 4, {1, 4}},
    };
    for (const Case& c : cases)
    {
        const std::vector<double> factors = hc::isothermStepFactors(c.regions, c.ranges, c.largest);
        ASSERT_EQ(factors.size(), c.regions.size());
        double uniformCells = 0.0, cells = 0.0;
        for (std::size_t k = 0; k < factors.size(); ++k)
        {
            const double w = c.regions[k].second.x - c.regions[k].first.x;
            const double h = c.regions[k].second.y - c.regions[k].first.y;
            uniformCells += w * h;
            cells += (w / factors[k]) * (h / factors[k]);
            // One common scale over the clamped ratios.
            EXPECT_NEAR(factors[k] / factors[0], c.raw[k] / c.raw[0], 1e-12) << k;
        }
        EXPECT_NEAR(cells, uniformCells, 1e-12 * uniformCells);
    }
}

double endY(const hc::IsothermPolyline& line, bool top)
{
    return top ? std::max(line.front().y, line.back().y) : std::min(line.front().y, line.back().y);
}

TEST(IsothermExtractionTest, ALinearFieldGivesOneStraightPolylinePerLevel)
{
    // T = 10 x + 1 on [0, 2] x [0, 1], first order: the isotherm of L is the line x = (L - 1) / 10, met
    // by the linear interpolation of exact samples. Its pieces from the ten rows of search cells join
    // into one polyline.
    Section section;
    section.add(rect(0, 0, 2, 1), material(1, 1)).build();
    refined(section, 0.01);
    const auto result = section.result(1, [](const Vec& p) { return 10.0 * p.x + 1.0; });
    const std::vector<double> levels = {6.0, 13.5, 2.0};
    const Extraction run = extract(section, result, 0.02, levels);
    ASSERT_EQ(run.polylines.size(), levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k)
    {
        const double x = (levels[k] - 1.0) / 10.0;
        ASSERT_EQ(run.polylines[k].size(), 1u) << levels[k];
        const hc::IsothermPolyline& line = run.polylines[k].front();
        ASSERT_GT(line.size(), 10u);
        for (const Vec& p : line)
        {
            EXPECT_NEAR(p.x, x, 2e-9) << levels[k];
            EXPECT_GE(p.y, -1e-9);
            EXPECT_LE(p.y, 1.0 + 1e-9);
        }
        // From the bottom to the top of the mesh; a first-order result keeps the ends the grid gave.
        EXPECT_LT(endY(line, false), 0.05);
        EXPECT_GT(endY(line, true), 0.95);
    }
}

TEST(IsothermExtractionTest, SecondOrderEndsAreWalkedOntoTheEdgesOfANotch)
{
    // [0, 3] x [0, 2] with the notch [1.2, 1.8] x [1.1037, 2] cut from the top; T = x², whose isotherm
    // at 2.56 is the line x = 1.6 from the bottom up to the notch. Grid cells with a corner in the notch
    // give nothing, so the grid's polyline stops short of the notch's edge.
    Section section;
    const double notch = 1.1037;
    section.add(rect(0, 0, 1.2, 2), material(1, 1))
        .add(rect(1.2, 0, 1.8, notch), material(1, 1))
        .add(rect(1.8, 0, 3, 2), material(1, 1))
        .build();
    refined(section, 0.004);
    const auto field = [](const Vec& p) { return p.x * p.x; };
    const std::vector<double> levels = {2.56};

    const Extraction second = extract(section, section.result(2, field), 0.02, levels);
    ASSERT_EQ(second.polylines.size(), 1u);
    ASSERT_EQ(second.polylines[0].size(), 1u);
    const hc::IsothermPolyline& walked = second.polylines[0].front();
    const Vec& top = walked.front().y > walked.back().y ? walked.front() : walked.back();
    EXPECT_NEAR(top.y, notch, 1e-9);
    EXPECT_NEAR(top.x, 1.6, 1e-9);

    const Extraction first = extract(section, section.result(1, field), 0.02, levels);
    ASSERT_EQ(first.polylines.size(), 1u);
    ASSERT_EQ(first.polylines[0].size(), 1u);
    const double firstTop = endY(first.polylines[0].front(), true);
    EXPECT_LT(firstTop, notch - 1e-6);
    EXPECT_GT(firstTop, notch - 0.05);
}

TEST(IsothermExtractionTest, NothingToExtractLeavesTheOutputUntouched)
{
    Section section;
    section.add(rect(0, 0, 2, 1), material(1, 1)).build();
    const auto linear = section.result(2, [](const Vec& p) { return 10.0 * p.x; });
    const auto uniform = section.result(2, [](const Vec&) { return 3.0; });
    struct Case
    {
        const char* what;
        boost::shared_ptr<Result> result;
        std::vector<double> levels;
        double step;
        const char* log;
    };
    const char* started = "Isotherms' segment generation algorithm started\n";
    const Case cases[] = {
        {"levels above every temperature", linear, {25.0, 30.0}, 0.05, started},
        {"levels below every temperature", linear, {-1.0}, 0.05, started},
        {"a uniform field", uniform, {3.0}, 0.05, started},
        {"no levels", linear, {}, 0.05, ""},
        // A grid without cells, not an endless one.
        {"a step of 0", linear, {5.0}, 0.0, started},
        {"a step that is not a number", linear, {5.0}, std::nan(""), started},
    };
    for (const Case& c : cases)
    {
        Polylines initial(1,
                          std::vector<hc::IsothermPolyline>(1, hc::IsothermPolyline{Vec(7, 7), Vec(8, 8)}));
        const Extraction run = extract(section, c.result, c.step, c.levels, Options(), initial);
        EXPECT_EQ(run.polylines, initial) << c.what;
        EXPECT_EQ(run.log, c.log) << c.what;
    }

    // A mesh without nodes: nothing logged either.
    Section empty;
    empty.mesh = boost::make_shared<Mesh>();
    Polylines out;
    hc::generateIsothermsSegments(*empty.mesh, *linear, 0.05, Sampler(), {1.0}, out);
    EXPECT_TRUE(out.empty());
}

TEST(IsothermExtractionTest, ARunLogsItsStartAndItsTimeInWholeMilliseconds)
{
    Section section;
    section.add(rect(0, 0, 2, 1), material(1, 1)).build();
    const auto result = section.result(2, [](const Vec& p) { return 10.0 * p.x + p.y * p.y; });
    const Extraction run = extract(section, result, 0.05, {5.0});
    EXPECT_TRUE(std::regex_match(
        run.log, std::regex("Isotherms' segment generation algorithm started\ntotal time: [0-9]+\n\n")))
        << run.log;
}

TEST(IsothermExtractionTest, ALevelGivenTwiceGivesTwoIdenticalPolylineLists)
{
    Section section = grid(3, 1.0, true);
    refined(section, 0.02);
    const auto result = section.result(2, [](const Vec& p) { return p.x * p.x + 0.5 * p.x * p.y; });
    const Extraction run = extract(section, result, 0.03, {4.0, 2.5, 4.0});
    ASSERT_EQ(run.polylines.size(), 3u);
    EXPECT_FALSE(run.polylines[0].empty());
    EXPECT_EQ(run.polylines[0], run.polylines[2]);
    EXPECT_NE(run.polylines[0], run.polylines[1]);
}

TEST(IsothermExtractionTest, ASamplerThatThrowsReachesTheCallerAfterEveryWorkerEnded)
{
    Section section = grid(3, 1.0);
    const auto result = section.result(2, [](const Vec& p) { return p.x * p.x; });
    Polylines out;
    for (const int workers : {1, 4})
    {
        Options options;
        options.workers = workers;
        EXPECT_THROW(
            hc::generateIsothermsSegments(*section.mesh, *result, 0.1, Sampler(), {2.0}, out, options),
            boost::bad_function_call);
        EXPECT_TRUE(out.empty());
    }
}

} // namespace isotherms_segments_test

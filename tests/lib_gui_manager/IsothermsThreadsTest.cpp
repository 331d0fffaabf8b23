// The isotherm extraction on several workers: the same output, bit for bit, for any worker count and
// on every run; and a worker that cannot be started leaves no thread running and no worker behind.

#include "IsothermFixtures.h"

#include <gtest/gtest.h>

#include <boost/thread/exceptions.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace isotherms_threads_test
{
using namespace isotherm_fixtures;

// Unit squares with a hole; the search cells are half squares, so every region's first row and column
// of samples lie on mesh edges, where two triangles give their own last bits.
struct HoledGrid
{
    Section section = grid(5, 1.0, true);
    boost::shared_ptr<Result> result =
        section.result(2, [](const Vec& p) { return 3.0 * p.x - p.y + 0.4 * p.x * p.x - 0.3 * p.x * p.y; });
    double step = 0.02;
};

Extraction runWith(const HoledGrid& g, const std::vector<double>& levels, int workers)
{
    Options options;
    options.workers = workers;
    return extract(g.section, g.result, g.step, levels, options);
}

TEST(IsothermThreadsTest, AnyWorkerCountGivesTheSameOutput)
{
    const HoledGrid g;
    struct Case
    {
        const char* what;
        std::vector<double> levels;
    };
    const Case cases[] = {
        {"levels across the whole section", {0.5, 2.0, 4.5, 7.0, 9.0, 12.5}},
        // Only the cells near the hottest corner: fewer regions than most worker counts.
        {"a level few cells reach", {23.4}},
    };
    for (const Case& c : cases)
    {
        const Extraction reference = runWith(g, c.levels, 1);
        std::size_t polylines = 0;
        for (const auto& level : reference.polylines)
            polylines += level.size();
        ASSERT_GT(polylines, 0u) << c.what;
        for (const int workers : {2, 3, 8, 13})
            EXPECT_TRUE(runWith(g, c.levels, workers).polylines == reference.polylines)
                << c.what << ", " << workers << " workers";
    }
}

TEST(IsothermThreadsTest, RepeatedRunsGiveTheSameOutput)
{
    const HoledGrid g;
    const std::vector<double> levels = {1.0, 3.3, 6.0, 10.0};
    const Extraction first = runWith(g, levels, 8);
    for (int run = 1; run < 20; ++run)
        ASSERT_TRUE(runWith(g, levels, 8).polylines == first.polylines) << "run " << run;
}

// Counts the samples taken and holds a token that every copy of the sampler shares.
struct CountingSampler
{
    Sampler inner;
    std::shared_ptr<std::atomic<long>> calls;
    double operator()(const ci::math::vec3<double>& p, int caller) const
    {
        ++*calls;
        return inner(p, caller);
    }
};

TEST(IsothermThreadsTest, AWorkerThatCannotStartLeavesNoWorkerBehind)
{
    const HoledGrid g;
    const auto calls = std::make_shared<std::atomic<long>>(0);
    Polylines out;
    Options options;
    options.workers = 4;
    options.failingWorker = 2;
    {
        const Sampler sampler = CountingSampler{samplerFor(g.section, g.result, g.step), calls};
        EXPECT_THROW(hc::generateIsothermsSegments(*g.section.mesh, *g.result, g.step, sampler, {2.0, 5.0},
                                                   out, options),
                     boost::thread_resource_error);
    }
    // The first two workers ran and have ended: no sample is taken any more, and no worker holds a
    // copy of the sampler.
    const long taken = calls->load();
    EXPECT_GT(taken, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(calls->load(), taken);
    EXPECT_EQ(calls.use_count(), 1);
    EXPECT_TRUE(out.empty());
}

} // namespace isotherms_threads_test

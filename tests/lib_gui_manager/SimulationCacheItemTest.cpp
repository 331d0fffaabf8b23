// The cache item through its states (empty, bound, inflated, reduced, cleared) with its three memory
// counts, on a solved square and on a result double that reports chosen memory sizes.

#include "ResultRenderingFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

namespace simulation_cache_item_test
{
namespace
{

using namespace result_rendering_fixtures;
// Named here so that a name of another test in the same unity batch cannot make them ambiguous.
using Manager = result_rendering_fixtures::Manager;
using Mesh = result_rendering_fixtures::Mesh;
using Result = result_rendering_fixtures::Result;
using Analysis = result_rendering_fixtures::Analysis;
using Vec = result_rendering_fixtures::Vec;
using Colour = result_rendering_fixtures::Colour;
using Field = result_rendering_fixtures::Field;
using Section = result_rendering_fixtures::Section;
using ManagerSetup = result_rendering_fixtures::ManagerSetup;
using Item = hc::SimulationCacheItem2D;
using Base = hc::SimulationRenderingDataManagerBase<double>;

struct Bound
{
    Section section = square();
    boost::shared_ptr<Result> result = section.result(1, [](const Vec& p) { return 20.0 * p.x; });
    boost::shared_ptr<Analysis> analysis = boost::make_shared<Analysis>(
        section.mesh, result, boost::make_shared<Analysis>(Vec(1, 0)), false, 1, 3);
    ci::ParameterMap simulation;
    Item item;

    Bound()
    {
        simulation = {{"simulation_data", section.mesh},
                      {"simulation_result", result},
                      {"simulation_analysis", analysis}};
        EXPECT_TRUE(item.init(2, -1, simulation, simulation));
    }
    // Builds the triangulation record through the item's manager; the growth it reports.
    std::int64_t buildTriangulation()
    {
        auto manager = boost::dynamic_pointer_cast<Manager>(item.renderingDataManager);
        EXPECT_TRUE(manager);
        manager->simulationData = section.mesh;
        manager->simulationResult = result;
        manager->simulationAnalysis = analysis;
        std::int64_t built = 0;
        manager->getData(Base::TRIANGULATION, built, true, false);
        EXPECT_GT(built, 0);
        return built;
    }
};

// A result whose memory figures are scripted: each computeUsedMemory() call takes the next value
// (the last one repeats).
class ScriptedResult : public Result
{
public:
    explicit ScriptedResult(std::deque<std::size_t> sizes) : m_sizes(std::move(sizes)) {}
    std::size_t computeUsedMemory() const override
    {
        const std::size_t v = m_sizes.front();
        if (m_sizes.size() > 1)
            m_sizes.pop_front();
        return v;
    }

private:
    mutable std::deque<std::size_t> m_sizes;
};

TEST(SimulationCacheItemTest, EmptyItem)
{
    const Item item;
    EXPECT_EQ(item.simulation, 0);
    EXPECT_EQ(item.step, -1);
    EXPECT_FALSE(item.data || item.result || item.analysis);
    EXPECT_TRUE(boost::dynamic_pointer_cast<Manager>(item.renderingDataManager));
    EXPECT_EQ(item.usedMemory(), 0);
    EXPECT_FALSE(item.validRenderingData());
}

TEST(SimulationCacheItemTest, BindingNeedsAllThreePointers)
{
    Bound b;
    EXPECT_EQ(b.item.simulation, 2);
    EXPECT_EQ(b.item.step, -1);
    EXPECT_TRUE(b.item.validRenderingData());
    EXPECT_EQ(b.item.result, b.result);

    // The analysis missing from the step's map: false, though the mesh and the result were read.
    Item item;
    ci::ParameterMap step{{"simulation_result", b.result}};
    EXPECT_FALSE(item.init(1, 3, step, b.simulation));
    EXPECT_EQ(item.data, b.section.mesh);
    EXPECT_EQ(item.result, b.result);
    EXPECT_FALSE(item.analysis);
    EXPECT_EQ(item.simulation, 0) << "the indices stay";
    EXPECT_EQ(item.step, -1);

    // A value of another type counts as missing.
    Item wrong;
    ci::ParameterMap other{
        {"simulation_data", b.section.mesh}, {"simulation_result", 5}, {"simulation_analysis", b.analysis}};
    EXPECT_FALSE(wrong.initSimulationPointers(other, other));
    EXPECT_FALSE(wrong.result);
}

TEST(SimulationCacheItemTest, InflateReduceAndClear)
{
    Bound b;
    b.result->makeMinimal();
    ASSERT_FALSE(b.result->initialized);

    // Inflated: the result ready for sampling again, its growth counted.
    const auto minimal = std::int64_t(b.result->computeUsedMemory());
    std::int64_t delta = 0;
    b.item.checkResult(delta);
    EXPECT_TRUE(b.result->initialized);
    EXPECT_EQ(delta, std::int64_t(b.result->computeUsedMemory()) - minimal);
    EXPECT_GT(delta, 0);
    EXPECT_EQ(b.item.resultMemory, delta);

    b.analysis->makeMinimal();
    ASSERT_FALSE(b.analysis->inited());
    const auto bare = std::int64_t(b.analysis->computeUsedMemory());
    b.item.checkAnalysis(delta);
    EXPECT_TRUE(b.analysis->inited());
    EXPECT_EQ(delta, std::int64_t(b.analysis->computeUsedMemory()) - bare);
    EXPECT_GT(delta, 0);
    EXPECT_EQ(b.item.analysisMemory, delta);

    // Reduced: the result minimal again, the count down by what was freed.
    const std::int64_t counted = b.item.resultMemory;
    b.item.clearResult(delta);
    EXPECT_LT(delta, 0);
    EXPECT_FALSE(b.result->initialized);
    EXPECT_EQ(b.item.resultMemory, counted + delta);

    // Rendering data counted by the editor; clear() gives everything back and releases the pointers.
    b.item.renderingMemory = b.buildTriangulation();
    const std::int64_t before = b.item.usedMemory();
    b.item.clear(delta);
    EXPECT_EQ(delta, -before);
    EXPECT_EQ(b.item.usedMemory(), 0);
    EXPECT_FALSE(b.item.data || b.item.result || b.item.analysis);
    EXPECT_FALSE(b.item.validRenderingData());
    EXPECT_TRUE(b.item.renderingDataManager->triangulationData->dirty);
    EXPECT_EQ(b.item.simulation, 2) << "the manager and the indices stay";
    EXPECT_TRUE(b.item.renderingDataManager);
}

TEST(SimulationCacheItemTest, NothingCountedNothingReduced)
{
    Bound b;
    ASSERT_TRUE(b.result->initialized);
    std::int64_t delta = 99;
    b.item.clearResult(delta);
    EXPECT_EQ(delta, 0);
    EXPECT_TRUE(b.result->initialized) << "a result with a count of 0 is left alone";
    b.item.clearAnalysis(delta);
    EXPECT_EQ(delta, 0);

    // Without rendering memory, clear() leaves the manager's records alone.
    b.buildTriangulation();
    b.item.clear(delta);
    EXPECT_EQ(delta, 0);
    EXPECT_FALSE(b.item.renderingDataManager->triangulationData->dirty);
    EXPECT_FALSE(b.item.data);
}

// Counts are 64-bit and never negative: a result above 2 GiB is counted as it is, and a change that
// frees more than was counted leaves 0.
TEST(SimulationCacheItemTest, CountsAreSixtyFourBitAndNeverNegative)
{
    Bound b;
    const std::size_t big = std::size_t(5) << 30;
    b.item.result = boost::make_shared<ScriptedResult>(std::deque<std::size_t>{1000, 1000 + big});
    std::int64_t delta = 0;
    b.item.checkResult(delta);
    EXPECT_EQ(delta, std::int64_t(big));
    EXPECT_EQ(b.item.resultMemory, std::int64_t(big));

    b.item.result = boost::make_shared<ScriptedResult>(std::deque<std::size_t>{5000, 100});
    b.item.resultMemory = 50;
    b.item.checkResult(delta);
    EXPECT_EQ(delta, -4900);
    EXPECT_EQ(b.item.resultMemory, 0);

    b.item.result = boost::make_shared<ScriptedResult>(std::deque<std::size_t>{3 * big, big});
    b.item.resultMemory = std::int64_t(big);
    b.item.clearResult(delta);
    EXPECT_EQ(delta, -2 * std::int64_t(big));
    EXPECT_EQ(b.item.resultMemory, 0);
}

} // namespace
} // namespace simulation_cache_item_test

// Storage of the per-element analysis records: records made in place in their initial state, storage
// reused, pages mapped ahead without touching what they hold, and the slim triangle record.

#include "heat_conduction_2d/primitive_analysis_def/RecordStorage.h"
#include "heat_conduction_2d/primitive_analysis_def/TriangleAnalysis.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

namespace record_storage_test
{
namespace hc = ci::heat_conduction_2d;
using Vec = ci::math::vec2<double>;

// Checks that resetRecords leaves a vector of records in their initial state whatever it held
// before, that prefaultPages changes no byte of a buffer, and that the slim triangle record agrees
// with the full one. The initial state is written out once, in expectInitial, and compared with
// each record after a reset. Minima start at the largest double and maxima at its negative, so
// that the first real value replaces either.
constexpr double kLargest = std::numeric_limits<double>::max();

void expectInitial(const hc::PrimitiveAnalysis& r)
{
    EXPECT_EQ(r.dimension, 0.0);
    EXPECT_EQ(r.min_t, kLargest);
    EXPECT_EQ(r.max_t, -kLargest);
    EXPECT_EQ(r.q, 0.0);
    EXPECT_EQ(r.min_flow, kLargest);
    EXPECT_EQ(r.max_flow, -kLargest);
    EXPECT_EQ(r.v_av_flow, Vec(0, 0));
    EXPECT_EQ(r.min_t_position, Vec(1000000.0, 1000000.0));
    EXPECT_TRUE(r.condensation_segments.empty());
    EXPECT_TRUE(r.condensation_factors.empty());
    EXPECT_TRUE(r.condensation_cycles.empty());
    EXPECT_EQ(r.dew_length, 0.0);
}

TEST(RecordStorageTest, RecordsStartInTheirInitialStateWhetherStorageIsNewOrReused)
{
    struct Case
    {
        const char* name;
        std::size_t first;
        std::size_t second;
    };
    // Growing needs new storage; shrinking and an equal count reuse the old.
    const Case cases[] = {{"grow", 3, 5000}, {"shrink", 5000, 3}, {"same", 40, 40}, {"to none", 40, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<hc::PrimitiveAnalysis> records;
        hc::resetRecords(records, c.first);
        ASSERT_EQ(records.size(), c.first);
        // Every record is made dirty, including its three lists, which own memory, so a record
        // taken over without being renewed fails the comparison below.
        for (auto& r : records)
        {
            r.dimension = 2.0;
            r.min_t = -4.0;
            r.q = 7.0;
            r.condensation_segments.emplace_back(Vec(0, 0), Vec(1, 0));
            r.condensation_factors.emplace_back(0.5, 1.0);
            r.condensation_cycles.push_back(3);
        }
        // Taken before the second reset, to tell reuse from a new allocation.
        const std::size_t capacity = records.capacity();
        hc::resetRecords(records, c.second);
        ASSERT_EQ(records.size(), c.second);
        if (c.second <= c.first)
        {
            EXPECT_EQ(records.capacity(), capacity) << "the storage it had is kept";
        }
        // With a second count of 0 this loop has nothing to visit; the size and capacity checks
        // carry that case.
        for (const auto& r : records)
            expectInitial(r);
    }
}

TEST(RecordStorageTest, MappingPagesAheadKeepsWhatTheyHold)
{
    // Large enough for whole pages inside, with a ragged start and end; and a buffer below one page.
    for (const std::size_t count : {std::size_t(100000), std::size_t(7)})
    {
        SCOPED_TRACE(count);
        std::vector<double> values(count);
        for (std::size_t i = 0; i < count; ++i)
            values[i] = 0.5 + static_cast<double>(i);
        // Starts 8 bytes into the buffer and ends 3 bytes before its end, inside the last double.
        // For 7 values that is 6 * 8 - 3 = 45 bytes. No value is 0, so a cleared page would be
        // noticed.
        hc::prefaultPages(values.data() + 1, (count - 1) * sizeof(double) - 3);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(values[i], 0.5 + static_cast<double>(i)) << i;
    }
    // A null pointer with a nonzero size must simply return; reaching the end of the test is the
    // check.
    hc::prefaultPages(nullptr, 1 << 20);
}

TEST(RecordStorageTest, TriangleRecordHoldsTheTriangleFieldsOfAFullRecord)
{
    const hc::TriangleAnalysis fresh;
    const hc::PrimitiveAnalysis full;
    EXPECT_EQ(fresh.dimension, full.dimension);
    EXPECT_EQ(fresh.min_t, full.min_t);
    EXPECT_EQ(fresh.max_t, full.max_t);
    EXPECT_EQ(fresh.av_t, full.av_t);
    EXPECT_EQ(fresh.min_flow, full.min_flow);
    EXPECT_EQ(fresh.max_flow, full.max_flow);
    EXPECT_EQ(fresh.av_flow, full.av_flow);
    EXPECT_EQ(fresh.v_av_flow, full.v_av_flow);

    hc::PrimitiveAnalysis r;
    // All values differ, so two fields swapped in the copy would be noticed.
    r.dimension = 0.125;
    r.min_t = 1.5;
    r.max_t = 9.25;
    r.av_t = 4.0;
    r.min_flow = 0.5;
    r.max_flow = 3.0;
    r.av_flow = 2.0;
    r.v_av_flow = Vec(-1.0, 2.5);
    r.q = 11.0;
    const hc::TriangleAnalysis slim(r);
    EXPECT_EQ(slim.dimension, 0.125);
    EXPECT_EQ(slim.min_t, 1.5);
    EXPECT_EQ(slim.max_t, 9.25);
    EXPECT_EQ(slim.av_t, 4.0);
    EXPECT_EQ(slim.min_flow, 0.5);
    EXPECT_EQ(slim.max_flow, 3.0);
    EXPECT_EQ(slim.av_flow, 2.0);
    EXPECT_EQ(slim.v_av_flow, Vec(-1.0, 2.5));
    // A bound on size, not layout: it fails once the slim record grows to a third of the full one.
    EXPECT_LT(sizeof(hc::TriangleAnalysis), sizeof(hc::PrimitiveAnalysis) / 3);
}

} // namespace record_storage_test

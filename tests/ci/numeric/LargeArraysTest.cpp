// Large arrays filled into blocks whose pages are mapped on the caller's
// threads first: the values are those of a plain assign, whatever block the
// vector held before.

#include "numeric/LargeArrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace
{

// Runs the parts on threads of its own, as the step's part runner does, and
// counts the calls.
struct CountingRunner
{
    mutable int calls = 0;
    mutable std::size_t parts = 0;

    template <class Body> void operator()(std::size_t count, const Body& body) const
    {
        ++calls;
        parts += count;
        std::vector<std::thread> threads;
        for (std::size_t part = 0; part < count; ++part)
            threads.emplace_back([&body, part] { body(0u, part); });
        for (std::thread& thread : threads)
            thread.join();
    }
};

TEST(LargeArraysTest, AssignOnThreadsGivesThePlainAssignsValuesInEveryCase)
{
    // Large enough to have its pages mapped in parts, then a smaller count
    // into the same block, then a larger one, then one below the large size.
    const std::size_t large = 2 * ci::numeric::kLargeArrayBytes / sizeof(double) + 123;
    struct Case
    {
        std::size_t count;
        double value;
        bool mapsPages;
    };
    const Case cases[] = {
        {large, 2.5, true}, {large / 3, -1.0, false}, {2 * large, 7.0, true}, {100, 0.25, false}};
    std::vector<double> values;
    for (const Case& c : cases)
    {
        const CountingRunner runner;
        ci::numeric::assignLargeOnThreads(values, c.count, c.value, runner);
        ASSERT_EQ(values.size(), c.count);
        EXPECT_TRUE(std::all_of(values.begin(), values.end(), [&](double v) { return v == c.value; }))
            << c.count;
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
        EXPECT_EQ(runner.calls, c.mapsPages ? 1 : 0) << c.count;
        if (c.mapsPages)
        {
            EXPECT_GT(runner.parts, 1u) << c.count;
        }
#endif
    }
}

TEST(LargeArraysTest, AssignOnThreadsFillsRecordsOfSeveralValues)
{
    struct Record
    {
        double x = 0, y = 0, z = 0;
    };
    const std::size_t count = ci::numeric::kLargeArrayBytes / sizeof(Record) + 1;
    std::vector<Record> records(10, Record{1, 2, 3});
    ci::numeric::assignLargeOnThreads(records, count, Record{4, 5, 6}, CountingRunner());
    ASSERT_EQ(records.size(), count);
    EXPECT_TRUE(std::all_of(records.begin(), records.end(),
                            [](const Record& r) { return r.x == 4 && r.y == 5 && r.z == 6; }));
}

} // namespace

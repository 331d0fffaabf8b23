#include "AlignedMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{

constexpr std::size_t kTwoMegabytes = std::size_t(2) << 20;

std::uintptr_t addressOf(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block);
}

} // namespace

TEST(AlignedMemoryTest, ContainerKeepsItsValuesAsItGrowsFromTheHeapOntoPagesOfItsOwn)
{
    // Growth releases each smaller block the way it was had: from the heap
    // below 2 MB, from a mapping of its own from there on.
    std::vector<double, torvi::AlignedAllocator<double>> values;
    const std::size_t count = 3 * kTwoMegabytes / sizeof(double) + 5;
    for (std::size_t i = 0; i < count; ++i)
    {
        values.push_back(static_cast<double>(i) * 0.5);
        const std::uintptr_t address = addressOf(values.data());
        ASSERT_EQ(address % torvi::kMinimumAlignment, 0u) << values.capacity() << " values";
        if (values.capacity() * sizeof(double) >= torvi::kLargeBlock)
        {
            ASSERT_EQ(address % torvi::kLargeBlock, 0u) << values.capacity() << " values";
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(values[i], static_cast<double>(i) * 0.5) << i;
}

TEST(AlignedMemoryTest, AskingForHugePagesKeepsEveryValueOfTheRange)
{
    // The caller's arrays are moved onto huge pages in place: ranges that
    // start and end anywhere, shorter than one huge page, or empty.
    std::vector<std::uint32_t> values(7 * kTwoMegabytes / sizeof(std::uint32_t) + 13);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::uint32_t>(i * 2654435761u);
    struct Range
    {
        std::size_t first, count;
    };
    const std::size_t all = values.size();
    for (const Range range : {Range{0, all}, Range{3, all - 7}, Range{1001, 100}, Range{all / 2, 0}})
    {
        torvi::preferHugePages(values.data() + range.first, range.count * sizeof(std::uint32_t));
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(values[i], static_cast<std::uint32_t>(i * 2654435761u))
                << i << " after the range from " << range.first;
    }
    // A range that would wrap around the address space is ignored.
    torvi::preferHugePages(reinterpret_cast<const void*>(std::numeric_limits<std::uintptr_t>::max() - 64),
                           1024);
    torvi::preferHugePages(nullptr, 0);
}

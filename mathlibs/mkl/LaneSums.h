#pragma once

#include <cstdint>

// Sums over a range of vector elements in a fixed order that vectorises: the
// term of element begin + t goes into lane t % kSumLanes, each lane adds its
// terms by ascending t, and the lanes are added pairwise at the end. The order
// depends on the range alone, never on the thread count or on what else a
// loop does, so a kernel that fuses a sum into another pass gives the very
// bits of the separate kernel over the same range.
namespace torvi::mkl
{

constexpr int kSumLanes = 8;

struct LaneSums
{
    double lane[kSumLanes] = {};

    double total() const
    {
        double half[kSumLanes / 2];
        for (int k = 0; k < kSumLanes / 2; ++k)
            half[k] = lane[k] + lane[k + kSumLanes / 2];
        return (half[0] + half[2]) + (half[1] + half[3]);
    }
};

// Runs body(i, k) for every i in [begin, end) by ascending i, k being the
// lane of element i.
template <class Body> inline void forLanes(std::int64_t begin, std::int64_t end, const Body& body)
{
    std::int64_t i = begin;
    for (; i + kSumLanes <= end; i += kSumLanes)
        for (int k = 0; k < kSumLanes; ++k)
            body(i + k, k);
    for (int k = 0; i + k < end; ++k)
        body(i + k, k);
}

} // namespace torvi::mkl

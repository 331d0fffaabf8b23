#pragma once

#include <cstdint>
#include <cstring>

// Sums over a range of vector elements in a fixed order that vectorises: the
// term of element begin + t goes into lane t % kSumLanes, each lane adds its
// terms by ascending t, and the lanes are added pairwise at the end. The order
// depends on the range alone, never on the thread count or on what else a
// loop does, so a kernel that fuses a sum into another pass gives the very
// bits of the separate kernel over the same range.
namespace torvi::mkl
{

constexpr int kSumLanes = 8;

// Two neighbouring elements (or lanes); each half does exactly the scalar
// operations of its element.
using Pack = double __attribute__((vector_size(16)));
constexpr int kPacksPerGroup = kSumLanes / 2;

inline Pack loadPack(const double* p)
{
    Pack v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void storePack(double* p, Pack v)
{
    std::memcpy(p, &v, sizeof v);
}

inline Pack splat(double value)
{
    return Pack{value, value};
}

// Lane 2 j + h is half h of pack j.
struct LaneSums
{
    Pack pack[kPacksPerGroup] = {};

    void add(int lane, double term) { pack[lane / 2][lane % 2] += term; }

    double total() const
    {
        const Pack half0 = pack[0] + pack[2];
        const Pack half1 = pack[1] + pack[3];
        // Lanes (0 + 4) + (2 + 6) and (1 + 5) + (3 + 7), then the two added.
        const Pack quarter = half0 + half1;
        return quarter[0] + quarter[1];
    }
};

// Runs packs(i, j) for the elements i and i + 1 of pack j of every whole
// group of kSumLanes elements from begin, then scalar(i, lane) for each
// element left over, by ascending i.
template <class Packs, class Scalar>
inline void forLanes(std::int64_t begin, std::int64_t end, const Packs& packs, const Scalar& scalar)
{
    std::int64_t i = begin;
    for (; i + kSumLanes <= end; i += kSumLanes)
        for (int j = 0; j < kPacksPerGroup; ++j)
            packs(i + 2 * j, j);
    for (int lane = 0; i + lane < end; ++lane)
        scalar(i + lane, lane);
}

} // namespace torvi::mkl

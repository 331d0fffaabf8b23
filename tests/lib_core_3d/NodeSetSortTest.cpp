// Grouping by node sets through sorting, as the topology builders use it,
// against the hash index that matched sides and faces before: the same edge
// numbers by first use, the same first face of every node set, on random
// meshes with shared sides and faces and node indices of 13 to 31 bits.

#include "../ci/support/PinnedThread.h"
#include "MeshInst.h"

#include "geometry/graph_extrusion/MeshTopology.h"
#include "geometry/graph_extrusion/NodeSetIndex.h"
#include "geometry/graph_extrusion/NodeSetSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace
{

using ci::geometry::NodePairIndex;
using ci::geometry::NodeTripleIndex;
using ci::geometry::mesh_detail::CornerList;

// Random polygons over `nodeCount` nodes: mostly triangles, a quarter of
// them copies of earlier ones in another node order, some with a repeated
// node, some with four nodes or one, and the faces of tetrahedra.
CornerList randomCorners(std::mt19937& random, int nodeCount, int polygons)
{
    std::uniform_int_distribution<int> anyNode(0, nodeCount - 1);
    std::vector<std::vector<int>> list;
    for (int t = 0; t < polygons; ++t)
    {
        const int kind = static_cast<int>(random() % 16);
        if (kind < 4 && t > 0)
        {
            std::vector<int> copy = list[random() % static_cast<unsigned>(t)];
            std::rotate(copy.begin(), copy.begin() + 1, copy.end());
            if (kind == 0)
                std::reverse(copy.begin(), copy.end());
            list.push_back(copy);
            continue;
        }
        // Near neighbours, so that sides repeat.
        const int a = anyNode(random);
        const int b = (a + 1 + static_cast<int>(random() % 40)) % nodeCount;
        const int c = (a + 1 + static_cast<int>(random() % 40)) % nodeCount;
        if (kind == 4)
            list.push_back({a, b, a});
        else if (kind == 5)
            list.push_back({a, b, c, (c + 7) % nodeCount});
        else if (kind == 6)
            list.push_back({a});
        else if (kind < 10)
        {
            // The four faces of a tetrahedron in a row, sharing their sides
            // in pairs.
            const int d = (c + 1 + static_cast<int>(random() % 40)) % nodeCount;
            list.push_back({a, c, b});
            list.push_back({b, d, a});
            list.push_back({c, d, b});
            list.push_back({d, c, a});
        }
        else
            list.push_back({a, b, c});
    }
    CornerList corners;
    corners.from.push_back(0);
    for (const auto& polygon : list)
    {
        corners.nodes.insert(corners.nodes.end(), polygon.begin(), polygon.end());
        corners.from.push_back(static_cast<int>(corners.nodes.size()));
    }
    return corners;
}

int largestNode(const CornerList& corners)
{
    return *std::max_element(corners.nodes.begin(), corners.nodes.end());
}

const int kNodeCounts[] = {6000, 1 << 20, 1 << 30};

TEST(NodeSetSortTest, SortedSidesNumberEdgesAsTheHashDoes)
{
    std::mt19937 random(120);
    for (const int nodeCount : kNodeCounts)
    {
        const CornerList corners = randomCorners(random, nodeCount, 30000);
        // The hash numbering: first use in side order.
        std::vector<int> expectedEdges;
        std::vector<std::pair<int, int>> expectedEnds;
        NodePairIndex index(corners.nodes.size());
        for (std::size_t t = 0; t + 1 < corners.from.size(); ++t)
        {
            const int* n = corners.of(t);
            const std::size_t k = corners.count(t);
            for (std::size_t i = 0; i < k; ++i)
            {
                const int fresh = static_cast<int>(expectedEnds.size());
                const int e = index.findOrInsert(NodePairIndex::key(n[i], n[(i + 1) % k]), fresh);
                if (e == fresh)
                    expectedEnds.emplace_back(n[i], n[(i + 1) % k]);
                expectedEdges.push_back(e);
            }
        }
        ASSERT_LT(expectedEnds.size(), expectedEdges.size()) << "sides must repeat";
        const unsigned bits = ci::geometry::indexBits(static_cast<std::size_t>(largestNode(corners)));
        for (const bool pack : {true, false})
        {
            ci::geometry::mesh_detail::SortBuffers buffers;
            std::vector<int> edgeOfSide;
            std::vector<std::pair<int, int>> ends;
            ci::geometry::mesh_detail::numberEdgesOfSides(corners, bits, buffers, edgeOfSide, ends, pack);
            EXPECT_EQ(edgeOfSide, expectedEdges) << nodeCount << " nodes, packed " << pack;
            EXPECT_EQ(ends, expectedEnds) << nodeCount << " nodes, packed " << pack;
        }
    }
}

TEST(NodeSetSortTest, SortedFacesGroupBehindTheFirstTheHashFinds)
{
    std::mt19937 random(121);
    for (const int nodeCount : kNodeCounts)
    {
        const CornerList corners = randomCorners(random, nodeCount, 30000);
        const unsigned bits = ci::geometry::indexBits(static_cast<std::size_t>(largestNode(corners)));
        NodeTripleIndex index(corners.nodes.size());
        std::vector<ci::geometry::NodeSetItem> items;
        std::vector<int> expectedFirst(corners.from.size() - 1, -1);
        for (std::size_t t = 0; t + 1 < corners.from.size(); ++t)
            if (corners.count(t) == 3)
            {
                const int* n = corners.of(t);
                expectedFirst[t] =
                    index.findOrInsert(NodeTripleIndex::key(n[0], n[1], n[2]), static_cast<int>(t));
                items.push_back(
                    ci::geometry::nodeSetItem<3>({n[0], n[1], n[2]}, bits, static_cast<std::uint32_t>(t)));
            }
        std::vector<ci::geometry::NodeSetItem> scratch;
        ci::geometry::sortNodeSetItems(items, scratch, 3 * bits);
        std::vector<int> first(expectedFirst.size(), -1);
        std::size_t shared = 0;
        ci::geometry::forEachGroup(items, ci::geometry::packedNodes,
                                   [&](std::size_t begin, std::size_t end)
                                   {
                                       shared += end - begin > 1 ? 1 : 0;
                                       for (std::size_t i = begin; i < end; ++i)
                                       {
                                           if (i > begin)
                                           {
                                               EXPECT_LT(items[i - 1].index, items[i].index);
                                           }
                                           first[items[i].index] = static_cast<int>(items[begin].index);
                                       }
                                   });
        EXPECT_GT(shared, 1000u);
        EXPECT_EQ(first, expectedFirst) << nodeCount << " nodes";
    }
}

TEST(NodeSetSortTest, RadixSortKeepsTheOrderOfEqualDigits)
{
    std::mt19937_64 random(122);
    // Bit ranges of one pass, of several and of passes a shared digit skips.
    const std::pair<unsigned, unsigned> ranges[] = {{0, 8}, {5, 30}, {3, 25}, {20, 44}, {0, 64}};
    for (const auto& [from, bits] : ranges)
    {
        std::vector<std::uint64_t> values(20000);
        for (auto& v : values)
            v = random() & 0xFFFF00FF00FFFFFFull;
        const auto key = [&](std::uint64_t v)
        { return bits == 64 ? v : (v >> from) & ((std::uint64_t(1) << bits) - 1); };
        std::vector<std::uint64_t> expected = values;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](std::uint64_t a, std::uint64_t b) { return key(a) < key(b); });
        std::vector<std::uint64_t> scratch;
        ci::geometry::radixSort(values, scratch, from, bits, [](std::uint64_t v) { return v; });
        EXPECT_EQ(values, expected) << "bits " << from << " to " << from + bits;
    }
}

// The passes that run by chunks on several threads (large inputs only) give
// exactly what they give on one: the radix sort over ranges with skipped
// digits, the groups of equal keys, and the edge numbering, whose window of
// recent sides reaches across the chunks' starts.
TEST(NodeSetSortTest, ChunkedPassesGiveTheOneThreadResult)
{
    std::mt19937_64 random(123);
    std::vector<std::uint64_t> values(300000);
    for (auto& v : values)
        v = random() & 0xFFFF00FF0000FFFFull;
    std::mt19937 cornerRandom(124);
    const CornerList corners = randomCorners(cornerRandom, 1 << 20, 150000);
    const unsigned bits = ci::geometry::indexBits(static_cast<std::size_t>(largestNode(corners)));

    struct Result
    {
        std::vector<std::vector<std::uint64_t>> sorted;
        std::vector<std::pair<std::size_t, std::size_t>> groups;
        std::vector<std::vector<int>> edgeOfSide;
        std::vector<std::vector<std::pair<int, int>>> ends;
    };
    const auto run = [&]
    {
        Result result;
        for (const auto& [from, width] : {std::pair<unsigned, unsigned>{0, 16}, {4, 40}, {0, 64}})
        {
            std::vector<std::uint64_t> sorted = values;
            std::vector<std::uint64_t> scratch;
            ci::geometry::radixSort(sorted, scratch, from, width, [](std::uint64_t v) { return v; });
            result.sorted.push_back(sorted);
        }
        // Small keys: long runs that chunks start in the middle of.
        std::mutex guard;
        ci::geometry::forEachGroupInChunks(
            result.sorted[0], [](std::uint64_t v) { return v & 0xFFF; },
            [&](std::size_t begin, std::size_t end)
            {
                const std::lock_guard<std::mutex> lock(guard);
                result.groups.emplace_back(begin, end);
            });
        std::sort(result.groups.begin(), result.groups.end());
        for (const bool pack : {true, false})
        {
            ci::geometry::mesh_detail::SortBuffers buffers;
            result.edgeOfSide.emplace_back();
            result.ends.emplace_back();
            ci::geometry::mesh_detail::numberEdgesOfSides(corners, bits, buffers, result.edgeOfSide.back(),
                                                          result.ends.back(), pack);
        }
        return result;
    };

    Result one;
    {
        const ci::test::PinnedThread pinned(1);
        ASSERT_TRUE(pinned.ok());
        one = run();
    }
    // The one-thread result itself: a stable sort, and groups of equal keys.
    std::vector<std::uint64_t> expected = values;
    std::stable_sort(expected.begin(), expected.end(),
                     [](std::uint64_t a, std::uint64_t b) { return (a & 0xFFFF) < (b & 0xFFFF); });
    EXPECT_EQ(one.sorted[0], expected);
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    ci::geometry::forEachGroup(
        one.sorted[0], [](std::uint64_t v) { return v & 0xFFF; },
        [&](std::size_t begin, std::size_t end) { groups.emplace_back(begin, end); });
    EXPECT_EQ(one.groups, groups);
    EXPECT_EQ(one.edgeOfSide[0], one.edgeOfSide[1]);

    for (const int threads : {3, 8})
    {
        const ci::test::PinnedThread pinned(threads);
        if (!pinned.ok())
            continue; // fewer CPUs than that here
        const Result many = run();
        EXPECT_EQ(many.sorted, one.sorted) << threads << " threads";
        EXPECT_EQ(many.groups, one.groups) << threads << " threads";
        EXPECT_EQ(many.edgeOfSide, one.edgeOfSide) << threads << " threads";
        EXPECT_EQ(many.ends, one.ends) << threads << " threads";
    }
}

} // namespace

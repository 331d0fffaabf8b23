// The hash index of sides and triangles by their nodes.

#include "geometry/graph_extrusion/NodeSetIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

namespace
{

using ci::geometry::NodePairIndex;
using ci::geometry::NodeTripleIndex;

TEST(NodeSetIndexTest, FindsEveryKeyInAnyNodeOrderPastItsFirstSize)
{
    // Sized for 4 keys, given 5000: the table grows on the way.
    NodeTripleIndex triples(4);
    NodePairIndex pairs(4);
    std::map<std::array<int, 3>, int> expected;
    std::map<std::array<int, 2>, int> expectedPairs;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> node(0, 60);
    for (int value = 0; value < 5000; ++value)
    {
        const int a = node(random);
        const int b = node(random);
        const int c = node(random);
        const auto key = NodeTripleIndex::key(c, a, b);
        const auto stored = expected.emplace(key, value).first->second;
        EXPECT_EQ(triples.findOrInsert(NodeTripleIndex::key(a, b, c), value), stored);
        const auto storedPair = expectedPairs.emplace(NodePairIndex::key(b, a), value).first->second;
        EXPECT_EQ(pairs.findOrInsert(NodePairIndex::key(a, b), value), storedPair);
    }
    for (const auto& [key, value] : expected)
    {
        EXPECT_EQ(triples.find(NodeTripleIndex::key(key[2], key[0], key[1])), value);
        EXPECT_EQ(triples.find(NodeTripleIndex::key(key[1], key[2], key[0])), value);
    }
    for (const auto& [key, value] : expectedPairs)
        EXPECT_EQ(pairs.find(NodePairIndex::key(key[1], key[0])), value);
    EXPECT_EQ(triples.find(NodeTripleIndex::key(61, 0, 1)), -1);
    EXPECT_EQ(pairs.find(NodePairIndex::key(3, 61)), -1);
    EXPECT_EQ(NodeTripleIndex::key(3, 1, 2), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(NodePairIndex::key(5, -1), (std::array<int, 2>{-1, 5}));
}

} // namespace

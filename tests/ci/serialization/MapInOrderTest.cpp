// A map written in an order of the caller's is the map Boost writes, item for
// item: with the map's own order the bytes are Boost's, and in any order
// Boost's own reader reads the same map; reading gives back the order written.

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/map_in_order.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/string.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Map = std::map<int, std::set<std::string>>;
using Order = std::vector<int>;

// Each map is written twice into one archive, so that the second copy is
// written without the class information of its items.
std::string boostBytes(const Map& map)
{
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        archive << map << map;
    }
    return stream.str();
}

std::string bytesInOrder(Map map, Order order)
{
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        const ci::serialization::MapInOrder view(map, order);
        archive << view << view;
    }
    return stream.str();
}

Map loadWithBoost(const std::string& bytes)
{
    std::istringstream stream(bytes, std::ios::binary);
    boost::archive::binary_iarchive archive(stream, boost::archive::no_header);
    Map first;
    Map second;
    archive >> first >> second;
    EXPECT_EQ(first, second);
    return first;
}

template <class Archive> Order loadInOrder(const std::string& bytes, Map& map)
{
    std::istringstream stream(bytes, std::ios::binary);
    Archive archive(stream, boost::archive::no_header);
    Map first;
    Order firstOrder;
    ci::serialization::MapInOrder firstView(first, firstOrder);
    archive >> firstView;
    Order order;
    ci::serialization::MapInOrder view(map, order);
    archive >> view;
    EXPECT_EQ(first, map);
    EXPECT_EQ(firstOrder, order);
    return order;
}

const Map kMap{{1, {"b", "c"}}, {2, {}}, {3, {"a"}}};

TEST(MapInOrderTest, TheMapsOwnOrderGivesBoostsBytes)
{
    EXPECT_EQ(bytesInOrder(kMap, {1, 2, 3}), boostBytes(kMap));
    EXPECT_EQ(bytesInOrder(Map(), {}), boostBytes(Map()));
}

TEST(MapInOrderTest, AnyOrderReadsAsTheSameMapAndComesBackInThatOrder)
{
    for (const Order& order : {Order{1, 2, 3}, Order{3, 1, 2}, Order{2, 3, 1}})
    {
        SCOPED_TRACE(::testing::PrintToString(order));
        const std::string bytes = bytesInOrder(kMap, order);
        EXPECT_EQ(loadWithBoost(bytes), kMap);
        Map loaded;
        EXPECT_EQ(loadInOrder<boost::archive::binary_iarchive>(bytes, loaded), order);
        EXPECT_EQ(loaded, kMap);
        EXPECT_EQ(bytesInOrder(loaded, order), bytes);
        EXPECT_EQ(loadInOrder<ci::serialization::CheckedBinaryIArchive>(bytes, loaded), order);
        EXPECT_EQ(loaded, kMap);
    }
    // What Boost wrote reads in the map's order.
    Map loaded;
    EXPECT_EQ(loadInOrder<boost::archive::binary_iarchive>(boostBytes(kMap), loaded), (Order{1, 2, 3}));
    EXPECT_EQ(loaded, kMap);
}

TEST(MapInOrderTest, AnOrderThatDoesNotListEveryKeyOnceIsRefused)
{
    for (const Order& order : {Order{1, 2}, Order{1, 2, 3, 3}, Order{1, 2, 4}})
    {
        SCOPED_TRACE(::testing::PrintToString(order));
        EXPECT_THROW(bytesInOrder(kMap, order), std::logic_error);
    }
}

} // namespace

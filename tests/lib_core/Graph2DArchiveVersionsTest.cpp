// Graph records of older and newer class versions, written by hand with
// stand-in record types that have the members and versions of those forms,
// then read into the real graphs: older forms load with their documented
// defaults, newer forms are refused with "Obsolete software".

#include "Graph2DCyclicConsistency.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DExportKeys.h"
#include "Graph2DInst.h"

#include "geometry/graph2D/Graph2DCyclicSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <gtest/gtest.h>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/version.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

VELTRIN_GRAPH2D_RECORD_VERSIONS(ci::geometry::LinesGraph2D)
VELTRIN_GRAPH2D_CYCLIC_RECORD_VERSIONS(ci::geometry::AreasGraph2D)

namespace graph2d_archive_versions_test
{

using Vec = ci::math::vec2<double>;
using boost::serialization::make_nvp;

// The graph base record: version 1 without, version 2 with "class_version".
template <int Version> struct BaseRecord
{
    boost::shared_ptr<ci::ParameterMap> parameterMap = boost::make_shared<ci::ParameterMap>();
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& make_nvp("parameterMap", parameterMap);
        if (Version >= 2)
        {
            int classVersion = 2;
            ar& make_nvp("class_version", classVersion);
        }
    }
};

template <int Version> struct NodeRecord
{
    ci::heat_conduction_2d::BaseVertex<Vec> vertex;
    template <class Archive> void serialize(Archive& ar, unsigned int) { ar& make_nvp("vertex", vertex); }
};

template <class Segment> struct ArchRecord
{
    Segment segment;
    template <class Archive> void serialize(Archive& ar, unsigned int) { ar& make_nvp("segment", segment); }
};

// The store record of the given version over the given node and segment records.
template <int Version, class Base, class Node, class Segment> struct StoreRecord
{
    Base base;
    std::vector<Vec> nodes;
    std::vector<std::pair<int, int>> arches;

    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        Vec startSize(4, 4);
        bool overlap = true;
        bool dynamic = true;
        Vec min(0, 0);
        Vec max(0, 0);
        for (const Vec& p : nodes)
        {
            max.x = std::max(max.x, p.x);
            max.y = std::max(max.y, p.y);
        }
        ar& make_nvp("graph2DBase", base);
        ar& make_nvp("startSize", startSize) & make_nvp("allowArchesOverlap", overlap);
        ar& make_nvp("dynamicQuadtrees", dynamic) & make_nvp("min", min) & make_nvp("min", max);
        int n = static_cast<int>(nodes.size());
        ar& make_nvp("nodes", n);
        for (const Vec& p : nodes)
        {
            Node node;
            node.vertex.position = p;
            ar& make_nvp("node", node);
        }
        int m = static_cast<int>(arches.size());
        ar& make_nvp("arches", m);
        for (const auto& arch : arches)
        {
            int node1 = arch.first;
            int node2 = arch.second;
            ArchRecord<Segment> record;
            record.segment.init(nodes[static_cast<std::size_t>(node1)], nodes[static_cast<std::size_t>(node2)]);
            ar& make_nvp("node1", node1) & make_nvp("node2", node2) & make_nvp("arch", record);
        }
        if (Version >= 2)
        {
            auto groups = boost::make_shared<ci::geometry::Graph2DGroupsManager>();
            ar& make_nvp("groups_manager", groups);
        }
    }
};

// A version-1 cycle: no unique id.
struct CycleRecordV1
{
    ci::heat_conduction_2d::Material material;
    std::list<Vec> containedPoints;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& make_nvp("cycle", material) & make_nvp("contained_points", containedPoints);
    }
};

using AreaSegment = ci::heat_conduction_2d::AreaSegment<double, Vec>;
using LineArchRecord = ArchRecord<ci::geometry::Segment2D<double, Vec>>;
using LinesV1 = StoreRecord<1, BaseRecord<1>, NodeRecord<1>, ci::geometry::Segment2D<double, Vec>>;
using LinesWithNewNode = StoreRecord<2, BaseRecord<2>, NodeRecord<2>, ci::geometry::Segment2D<double, Vec>>;
using AreasStoreV1 = StoreRecord<1, BaseRecord<1>, NodeRecord<1>, AreaSegment>;

// Two squares side by side, as a version-1 cyclic record (no counter).
template <int Version> struct CyclicRecord
{
    AreasStoreV1 store;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        store.nodes = {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1), Vec(2, 0), Vec(2, 1)};
        store.arches = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}, {4, 5}, {5, 2}, {2, 1}};
        ar& make_nvp("graph2D", store);
        int cycles = 2;
        ar& make_nvp("cycles", cycles);
        for (int c = 0; c < 2; ++c)
        {
            CycleRecordV1 cycle;
            ar& make_nvp("cycle", cycle);
            int archCount = 4;
            ar& make_nvp("arches", archCount);
            for (int k = 0; k < 4; ++k)
            {
                int id = 4 * c + k;
                ar& make_nvp("archID", id);
            }
            int holes = 0;
            ar& make_nvp("subcycles", holes);
        }
        // Arches 1 and 7 join the same two nodes and share list 1.
        const std::vector<std::pair<int, int>> connections = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                                              {5, 5}, {6, 6}, {7, 1}};
        int count = static_cast<int>(connections.size());
        ar& make_nvp("archAdjacencyConnections", count);
        for (auto connection : connections)
            ar& make_nvp("archID", connection.first) & make_nvp("adjacencyID", connection.second);
        int lists = 7;
        ar& make_nvp("archAdjacencies", lists);
        for (int id = 0; id < 7; ++id)
        {
            int listID = id;
            int pairs = id == 1 ? 2 : 1;
            ar& make_nvp("adjacencyID", listID) & make_nvp("archAdjacencyPairs", pairs);
            std::vector<std::pair<int, int>> members;
            if (id < 4)
                members.push_back({0, id});
            if (id == 1)
                members.push_back({1, 7});
            if (id >= 4)
                members.push_back({1, id});
            for (auto member : members)
                ar& make_nvp("cycleID", member.first) & make_nvp("archID", member.second);
        }
    }
};

template <class Record> std::string write(const Record& record)
{
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << make_nvp("graph", record);
    }
    return out.str();
}

template <class Archive, class Graph> void readWith(const std::string& bytes, Graph& graph)
{
    std::istringstream in(bytes, std::ios::binary);
    Archive archive(in);
    archive >> make_nvp("graph", graph);
}

// Reads through the checked archive that project files are read with; a copy
// of the graph as it was reads the same bytes through Boost's own archive.
// Both must accept or refuse the bytes alike.
template <class Graph> void read(const std::string& bytes, Graph& graph)
{
    Graph viaBoost(graph);
    std::string boostRefusal;
    try
    {
        readWith<boost::archive::binary_iarchive>(bytes, viaBoost);
    }
    catch (const std::runtime_error& e)
    {
        boostRefusal = e.what();
    }
    try
    {
        readWith<ci::serialization::CheckedBinaryIArchive>(bytes, graph);
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(boostRefusal, e.what()) << "the two archives refuse the bytes differently";
        throw;
    }
    EXPECT_EQ(boostRefusal, "") << "only Boost's own archive refused the bytes";
}

} // namespace graph2d_archive_versions_test

BOOST_CLASS_VERSION(graph2d_archive_versions_test::BaseRecord<1>, 1)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::BaseRecord<2>, 2)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::NodeRecord<1>, 1)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::NodeRecord<2>, 2)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::LineArchRecord, 1)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::ArchRecord<graph2d_archive_versions_test::AreaSegment>, 1)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::LinesV1, 1)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::LinesWithNewNode, 2)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::AreasStoreV1, 1)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::CycleRecordV1, 1)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::CyclicRecord<1>, 1)
BOOST_CLASS_VERSION(graph2d_archive_versions_test::CyclicRecord<3>, 3)

namespace graph2d_archive_versions_test
{

TEST(Graph2DArchiveVersionsTest, StoreWithoutGroupsPutsEveryNodeInTheRoot)
{
    LinesV1 record;
    record.nodes = {Vec(0, 0), Vec(1, 0), Vec(1, 1)};
    record.arches = {{0, 1}, {1, 2}};
    ci::geometry::LinesGraph2D graph(true, true);
    read(write(record), graph);
    ASSERT_EQ(graph.getNodes().size(), 3u);
    ASSERT_EQ(graph.getArches().size(), 2u);
    EXPECT_EQ(graph.getClassVersion(), 0);
    EXPECT_EQ(graph.getGroupsManager()->getRootGroup()->getNodes(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(graph.getGroupsManager()->getCurrentGroup(), graph.getGroupsManager()->getRootGroup());
    EXPECT_EQ(graph2d_test::checkGraphConsistency(graph), "");
}

TEST(Graph2DArchiveVersionsTest, CyclesWithoutUniqueIDsAreNumberedInOrder)
{
    ci::geometry::AreasGraph2D graph(true);
    read(write(CyclicRecord<1>()), graph);
    ASSERT_EQ(graph.getCycles().size(), 2u);
    EXPECT_EQ(graph.getCycles()[0]->getUniqueID(), 0);
    EXPECT_EQ(graph.getCycles()[1]->getUniqueID(), 1);
    EXPECT_EQ(graph.getNextUniqueCycleID(), 2);
    EXPECT_EQ(graph.getArchAdjacencyMap().at(1), graph.getArchAdjacencyMap().at(7));
    EXPECT_EQ(graph2d_test::checkCyclicConsistency(graph), "");
}

TEST(Graph2DArchiveVersionsTest, NewerRecordsAreRefused)
{
    ci::geometry::AreasGraph2D areas(true);
    try
    {
        read(write(CyclicRecord<3>()), areas);
        ADD_FAILURE() << "a version 3 cyclic record was read";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }

    LinesWithNewNode record;
    record.nodes = {Vec(0, 0)};
    ci::geometry::LinesGraph2D lines(Vec(2, 2), true, true);
    lines.addNode(Vec(5, 5), false, 0);
    try
    {
        read(write(record), lines);
        ADD_FAILURE() << "a version 2 node record was read";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
    // Nothing half-read stays behind.
    EXPECT_TRUE(lines.empty());
}

} // namespace graph2d_archive_versions_test

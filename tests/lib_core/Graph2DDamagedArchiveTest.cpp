// Damaged copies of graphs the program saved, each made by changing one stored
// number: a load through the checked archive either refuses the copy with the
// one error of a damaged file ("Unsupported file format", or "Obsolete
// software" for a newer version) and leaves its target as it was, or gives a
// graph whose derived data (arch geometry, extents) follows its nodes again.

#include "BoostLeakPause.h"
#include "DamagedReadLimit.h"
#include "Graph2DArchiveTestSupport.h"
#include "Graph2DCyclicConsistency.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "any_serialization/AnySerializer.h"
#include "serialization/required_pointer.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <list>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace graph2d_damaged_archive_test
{

using Lines = ci::geometry::LinesGraph2D;
using Areas = ci::geometry::AreasGraph2D;
using Vec = Lines::vec2_t;

class Graph2DDamagedArchiveTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ci::AnySerializer<boost::archive::binary_oarchive>::init();
        ci::AnySerializer<boost::archive::binary_iarchive>::init();
        ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    }
};

template <class T> std::string bytesOf(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T> std::string bytesOf(std::initializer_list<T> values)
{
    std::string bytes;
    for (const T& value : values)
        bytes += bytesOf(value);
    return bytes;
}

// Offset of the one occurrence of `pattern` at or after `from`.
std::size_t findOnce(const std::string& bytes, const std::string& pattern, std::size_t from = 0)
{
    const std::size_t at = bytes.find(pattern, from);
    EXPECT_NE(at, std::string::npos) << "pattern not in the archive";
    EXPECT_EQ(bytes.find(pattern, at + 1), std::string::npos) << "pattern found twice";
    return at;
}

template <class T> void overwrite(std::string& bytes, std::size_t at, T value)
{
    ASSERT_LE(at + sizeof value, bytes.size());
    std::memcpy(&bytes[at], &value, sizeof value);
}

// Offset of an arch's stored segment, which follows the ids of its end nodes.
template <class A> std::size_t archSegment(const std::string& bytes, const A& arch)
{
    const std::string pattern = bytesOf({arch.getNode1()->getID(), arch.getNode2()->getID()}) +
                                bytesOf({arch.v1.x, arch.v1.y, arch.v2.x, arch.v2.y});
    return findOnce(bytes, pattern) + 8;
}

// Loads the bytes through the checked archive into a pointer that already
// holds a small graph; the load must be refused with `expected` and leave the
// pointer, and the graph it holds, as they were.
void expectRefused(const std::string& bytes, const std::string& expected = "Unsupported file format")
{
    auto existing = boost::make_shared<Lines>(Vec(4, 4), true, true);
    existing->addArch(existing->addNode(Vec(0, 0), false, 0), existing->addNode(Vec(1, 1), false, 0));
    const graph2d_test::GraphSnapshot<Lines> before(*existing);
    boost::shared_ptr<ci::geometry::Graph2DBase> target = existing;

    std::string outcome = "loaded";
    try
    {
        const graph2d_test::BoostLeakPause pause;
        const graph2d_test::DamagedReadLimit limit;
        std::istringstream in(bytes, std::ios::binary);
        ci::serialization::CheckedBinaryIArchive archive(in);
        ci::serialization::loadRequiredPointer(archive, "graph", target);
    }
    catch (const std::exception& e)
    {
        outcome = typeid(e) == typeid(std::runtime_error) ? e.what() : std::string(typeid(e).name()) + ": " + e.what();
    }
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(target.get(), existing.get()) << "the target was replaced";
    EXPECT_TRUE(graph2d_test::GraphSnapshot<Lines>(*existing) == before) << "the target's graph changed";
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*existing), "");
}

// Five nodes on a line; the first group holds {0, 1}, the second {2, 3} and
// the root node 4.
boost::shared_ptr<Lines> groupedLines()
{
    auto lines = boost::make_shared<Lines>(Vec(8, 8), false, true);
    std::vector<Lines::node_t*> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.push_back(lines->addNode(Vec(i, 0.5 * i), false, 0));
    for (int i = 0; i + 1 < 5; ++i)
        lines->addArch(nodes[static_cast<std::size_t>(i)], nodes[static_cast<std::size_t>(i) + 1]);
    int first = 0;
    int second = 0;
    EXPECT_TRUE(lines->getGroupsManager()->group({0, 1}, Vec(0, 0), Vec(1, 0.5), first));
    EXPECT_TRUE(lines->getGroupsManager()->group({2, 3}, Vec(2, 1), Vec(3, 1.5), second));
    lines->getGroupsManager()->getGroup(first)->setName("first group");
    lines->getGroupsManager()->getGroup(second)->setName("second group");
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*lines), "");
    return lines;
}

// The stored node ids {2, 3} of the second group.
std::size_t secondGroupIDs(const std::string& bytes)
{
    return findOnce(bytes, bytesOf({2, 3}), findOnce(bytes, "second group"));
}

TEST_F(Graph2DDamagedArchiveTest, NodeGroupsMustHoldEveryNodeOnce)
{
    const std::string saved = graph2d_test::saveGraph(groupedLines());
    ASSERT_TRUE(graph2d_test::loadGraph(saved));

    struct Case
    {
        const char* damage;
        int firstID;
    };
    for (const Case& c : {Case{"node 1 in both groups (second group {1, 3}), node 2 in none", 1},
                          Case{"a node id that is not a node (second group {99, 3})", 99},
                          Case{"a negative node id (second group {-1, 3})", -1}})
    {
        SCOPED_TRACE(c.damage);
        std::string damaged = saved;
        overwrite(damaged, secondGroupIDs(damaged), c.firstID);
        expectRefused(damaged);
    }
}

TEST_F(Graph2DDamagedArchiveTest, AGraphThatManagesGroupsRefusesANodeOfNoGroup)
{
    // Saved while the graph did not keep its groups in step: node 5 is in no group.
    auto lines = groupedLines();
    lines->manageGroups(false);
    lines->addNode(Vec(6, 0), false, 0);
    const std::string saved = graph2d_test::saveGraph(lines);
    expectRefused(saved);

    // The same graph with the node in the root group loads.
    lines->getGroupsManager()->addNode(5);
    const auto loaded = boost::dynamic_pointer_cast<Lines>(graph2d_test::loadGraph(graph2d_test::saveGraph(lines)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*loaded), "");
}

// The editing that used to fail far from the load: with a node id in two
// groups, the second erasure threw from the extents update.
TEST_F(Graph2DDamagedArchiveTest, TheUndamagedGroupedGraphSurvivesRepeatedErasures)
{
    const auto loaded =
        boost::dynamic_pointer_cast<Lines>(graph2d_test::loadGraph(graph2d_test::saveGraph(groupedLines())));
    ASSERT_TRUE(loaded);
    loaded->eraseNodes({loaded->getNodes()[1]}, false, nullptr);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*loaded), "");
    loaded->eraseNodes({loaded->getNodes()[0]}, false, nullptr);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*loaded), "");
    EXPECT_NO_THROW(graph2d_test::saveGraph(loaded));
}

std::list<Vec> square(double x0, double y0, double size, bool counterClockwise)
{
    if (counterClockwise)
        return {Vec(x0, y0), Vec(x0 + size, y0), Vec(x0 + size, y0 + size), Vec(x0, y0 + size)};
    return {Vec(x0, y0), Vec(x0, y0 + size), Vec(x0 + size, y0 + size), Vec(x0 + size, y0)};
}

TEST_F(Graph2DDamagedArchiveTest, EveryCycleAndHoleMustBeAClosedChain)
{
    auto areas = boost::make_shared<Areas>(Vec(4, 4), true);
    auto* outer = areas->addCycle(square(0, 0, 1, true), nullptr);
    auto* hole = areas->addCycle(square(0.25, 0.25, 0.5, false), nullptr);
    areas->addSubcycles(outer, {hole});
    ASSERT_EQ(graph2d_test::checkCyclicConsistency(*areas), "");
    const std::string saved = graph2d_test::saveGraph(areas);
    ASSERT_TRUE(graph2d_test::loadGraph(saved));

    // The start node of one arch, stored just before its segment, is changed
    // to another node of the same loop.
    for (const auto* cycle : {static_cast<const Areas::cycle_t*>(hole), static_cast<const Areas::cycle_t*>(outer)})
    {
        SCOPED_TRACE(cycle == hole ? "hole" : "outer cycle");
        const auto* arch = *std::next(cycle->getArches().begin());
        const auto* other = *std::next(cycle->getArches().begin(), 2);
        std::string damaged = saved;
        const std::size_t segment = archSegment(damaged, *arch);
        std::int32_t storedStart = 0;
        std::memcpy(&storedStart, &damaged[segment - 8], sizeof storedStart);
        ASSERT_EQ(storedStart, arch->getNode1()->getID());
        overwrite(damaged, segment - 8, static_cast<std::int32_t>(other->getNode2()->getID()));
        expectRefused(damaged);
    }
}

TEST_F(Graph2DDamagedArchiveTest, ArchGeometryAndExtentsAreComputedFromTheNodes)
{
    auto lines = groupedLines();
    Vec min, max;
    lines->getExtents(min, max, true);
    const auto* arch = lines->getArches()[1];
    const std::string saved = graph2d_test::saveGraph(lines);

    struct Case
    {
        const char* damage;
        std::size_t at;
        double value;
    };
    const std::size_t segment = archSegment(saved, *arch);
    const std::size_t extents = findOnce(saved, bytesOf({min.x, min.y, max.x, max.y}));
    for (const Case& c : {Case{"arch start x", segment, 7.0}, Case{"arch end y", segment + 24, -3.0},
                          Case{"arch direction", segment + 32, 0.25}, Case{"arch line offset", segment + 64, 9.0},
                          Case{"upper extent x inside the nodes", extents + 16, 1.0},
                          Case{"lower extent y above the nodes", extents + 8, 1.0}})
    {
        SCOPED_TRACE(c.damage);
        std::string damaged = saved;
        overwrite(damaged, c.at, c.value);
        const auto loaded = boost::dynamic_pointer_cast<Lines>(graph2d_test::loadGraph(damaged));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(graph2d_test::checkGraphConsistency(*loaded), "");
        const auto* reloaded = loaded->getArches()[1];
        EXPECT_TRUE(reloaded->v1 == Vec(1, 0.5) && reloaded->v2 == Vec(2, 1));
        EXPECT_DOUBLE_EQ(reloaded->dir.x, 2 / std::sqrt(5.0));
        EXPECT_DOUBLE_EQ(reloaded->dir.y, 1 / std::sqrt(5.0));
        EXPECT_DOUBLE_EQ(reloaded->length, std::sqrt(1.25));
        Vec loadedMin, loadedMax;
        EXPECT_FALSE(loaded->getExtents(loadedMin, loadedMax, false));
        EXPECT_TRUE(loadedMin == Vec(0, 0) && loadedMax == Vec(4, 2));
        EXPECT_EQ(graph2d_test::saveGraph(loaded), saved) << "saving again gives the undamaged bytes";
    }
}

// The archive's own records: header, stream and the pointer record of the
// graph. Offsets of the header are those of Boost's binary archive: the
// signature's length (8 bytes) and text (22), the library version (2), the
// sizes of int, long, float and double (1 each), and the int 1.
TEST_F(Graph2DDamagedArchiveTest, DamagedHeadersStreamsAndPointerRecordsEndInOneError)
{
    const std::string saved = graph2d_test::saveGraph(groupedLines());
    ASSERT_EQ(saved.compare(8, 22, "serialization::archive"), 0);
    const std::size_t name = findOnce(saved, "lines_graph_t");
    const std::size_t classID = name - 8 - 2;
    const std::size_t tracking = name + 13;
    const std::size_t version = tracking + 1;
    std::uint64_t nameLength = 0;
    std::memcpy(&nameLength, &saved[name - 8], sizeof nameLength);
    ASSERT_EQ(nameLength, 13u);

    const std::string unsupported = "Unsupported file format";
    struct Case
    {
        const char* damage;
        std::function<void(std::string&)> apply;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"signature text", [](std::string& b) { b[11] = 'X'; }, unsupported},
        {"signature length", [](std::string& b) { b[0] = 21; }, unsupported},
        {"signature length huge", [](std::string& b) { b[7] = 0x40; }, unsupported},
        {"size of int", [](std::string& b) { b[32] = 2; }, unsupported},
        {"size of double", [](std::string& b) { b[35] = 4; }, unsupported},
        {"byte order", [](std::string& b) { overwrite(b, 36, std::int32_t(0x01000000)); }, unsupported},
        {"newer archive library", [](std::string& b) { overwrite(b, 30, std::uint16_t(0x7fff)); },
         "Obsolete software"},
        {"empty stream", [](std::string& b) { b.clear(); }, unsupported},
        {"header only", [](std::string& b) { b.resize(40); }, unsupported},
        {"cut in the middle", [](std::string& b) { b.resize(b.size() / 2); }, unsupported},
        {"last byte missing", [](std::string& b) { b.pop_back(); }, unsupported},
        {"class id made the null-pointer tag",
         [classID](std::string& b) { overwrite(b, classID, std::int16_t(-1)); }, unsupported},
        {"class id of no class", [classID](std::string& b) { overwrite(b, classID, std::int16_t(77)); },
         unsupported},
        {"class name of no class", [name](std::string& b) { b[name] = 'x'; }, unsupported},
        {"class name length", [name](std::string& b) { overwrite(b, name - 8, std::uint64_t(1) << 40); },
         unsupported},
        {"tracking flag", [tracking](std::string& b) { b[tracking] = 2; }, unsupported},
        {"graph class version 3", [version](std::string& b) { overwrite(b, version, std::uint32_t(3)); },
         "Obsolete software"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.damage);
        std::string damaged = saved;
        c.apply(damaged);
        expectRefused(damaged, c.expected);
    }

    // A null graph pointer, as the program never writes one where a graph belongs.
    expectRefused(graph2d_test::saveGraph(boost::shared_ptr<ci::geometry::Graph2DBase>()));

    // A file that could not be opened reads as an empty stream.
    std::ifstream missing("/nonexistent/graph.bin", std::ios::binary);
    ASSERT_FALSE(missing.is_open());
    std::string outcome = "loaded";
    try
    {
        ci::serialization::CheckedBinaryIArchive archive(missing);
    }
    catch (const std::exception& e)
    {
        outcome = typeid(e) == typeid(std::runtime_error) ? e.what() : typeid(e).name();
    }
    EXPECT_EQ(outcome, unsupported);
}

} // namespace graph2d_damaged_archive_test

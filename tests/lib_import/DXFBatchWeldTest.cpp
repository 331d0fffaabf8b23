// The import's batch path: the end points welded in flat arrays
// (weldSegmentEnds) and the result taken by the graph at once
// (Graph2D::addBatch) must leave the graph that inserting every segment as
// two nodes and an arch and then welding the whole graph (weldNodes) leaves,
// down to the archive bytes: on an empty graph, on one that holds lines and
// groups, on drawings built to weld in awkward ways and on corpus files.

#include "DXFDrawing.h"

#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/PlanarCleanup.h"
#include "geometry/graph2D/algorithm/WeldSegmentEnds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

namespace
{

using namespace dxf_test;
using Graph = ci::geometry::LinesGraph2D;
using Segments = std::vector<std::pair<Vec, Vec>>;
using GraphPtr = boost::shared_ptr<Graph>;

constexpr double kWeld = 0.0002;

GraphPtr copyOf(const GraphPtr& graph)
{
    return boost::make_shared<Graph>(*graph);
}

GraphPtr oneByOne(const GraphPtr& base, const Segments& segments, double tol)
{
    auto graph = copyOf(base);
    for (const auto& [p, q] : segments)
    {
        auto* from = graph->addNode(p, false, 0);
        auto* to = graph->addNode(q, false, 0);
        graph->addArch(from, to);
    }
    ci::geometry::weldNodes(*graph, tol);
    return graph;
}

// Null when the batch weld declines (existing nodes take part).
GraphPtr batch(const GraphPtr& base, const Segments& segments, double tol)
{
    auto graph = copyOf(base);
    ci::geometry::WeldedSegments<Graph> welded;
    if (!ci::geometry::weldSegmentEnds(*graph, segments, tol, welded))
        return nullptr;
    EXPECT_TRUE(graph->addBatch(welded.nodes, welded.arches, welded.merged));
    return graph;
}

void expectSameGraph(const GraphPtr& base, const Segments& segments, double tol, bool batchExpected = true)
{
    const GraphPtr expected = oneByOne(base, segments, tol);
    const GraphPtr got = batch(base, segments, tol);
    ASSERT_EQ(got != nullptr, batchExpected);
    if (!got)
        return;
    ASSERT_EQ(got->getNodes().size(), expected->getNodes().size());
    ASSERT_EQ(got->getArches().size(), expected->getArches().size());
    EXPECT_EQ(graphBytes(got), graphBytes(expected));
    // The node index answers as for the graph built one by one.
    for (const auto* node : expected->getNodes())
    {
        Graph::node_list_t found;
        got->findNodes(node->position, node->position, found, false);
        EXPECT_FALSE(found.empty());
    }
}

// A graph holding a few lines and a group (the current one), far from the
// drawings below (which lie in the first quadrant within 100 m).
GraphPtr withLinesAndGroups()
{
    auto graph = emptyLines();
    // Joined at (-40, -45) through one node (snapped).
    ci::geometry::addLine(*graph, Vec(-50, -50), Vec(-40, -45), nullptr, nullptr, false, 0.0);
    ci::geometry::addLine(*graph, Vec(-40, -45), Vec(-30, -50), nullptr, nullptr, true, 1e-9);
    ci::geometry::addLine(*graph, Vec(-60, -10), Vec(-60, -20), nullptr, nullptr, false, 0.0);
    int id = -1;
    EXPECT_TRUE(graph->getGroupsManager()->group({0, 1}, Vec(-50, -50), Vec(-40, -45), id));
    graph->getGroupsManager()->makeGroupCurrent(id);
    return graph;
}

TEST(DXFBatchWeldTest, EqualsOneByOneInsertionAndWeldOnBuiltCases)
{
    const double t = kWeld;
    Segments star;
    // Four arms of one length meeting near the origin: every end point at the
    // centre has the same incident length (a tie, to the lowest id).
    for (int k = 0; k < 4; ++k)
    {
        const double a = k * M_PI / 2;
        star.push_back({Vec(0.1 * t * k, 0), Vec(std::cos(a), std::sin(a))});
    }
    Segments chain;
    // End points 0.6 t apart in a row: each box holds its neighbours but not
    // the next but one, so the clusters depend on the order.
    for (int k = 0; k < 8; ++k)
        chain.push_back({Vec(0.6 * t * k, 0), Vec(0.6 * t * k, 1 + k)});
    Segments fan;
    // Arms of different lengths into one point, and a short arm whose both
    // ends weld (it disappears), and the same segment twice (both stay).
    for (int k = 1; k <= 6; ++k)
        fan.push_back({Vec(5, 5), Vec(5 + k, 5 + 0.5 * k)});
    fan.push_back({Vec(5, 5), Vec(5 + 0.5 * t, 5)});
    fan.push_back({Vec(2, 2), Vec(3, 3)});
    fan.push_back({Vec(2, 2), Vec(3, 3)});
    fan.push_back({Vec(3, 3), Vec(2, 2)});
    Segments boundary;
    // End points exactly the tolerance apart in x, in y and on both.
    boundary.push_back({Vec(10, 10), Vec(11, 10)});
    boundary.push_back({Vec(10 + t, 10), Vec(10 + t, 11)});
    boundary.push_back({Vec(10, 10 + t), Vec(9, 10 + t)});
    boundary.push_back({Vec(10 + t, 10 + t), Vec(10 + t, 12)});
    Segments closed;
    // A closed polygon drawn as segments, each end a hair off the next start.
    for (int k = 0; k < 12; ++k)
    {
        const double a = 2 * M_PI * k / 12, b = 2 * M_PI * (k + 1) / 12;
        closed.push_back({Vec(20 + std::cos(a), 20 + std::sin(a)),
                          Vec(20 + std::cos(b) + 1e-5 * k, 20 + std::sin(b) - 1e-5)});
    }
    Segments dense;
    // A random cloud on a lattice of half the tolerance: many ties, chains
    // and shared clusters.
    std::mt19937 random(129);
    std::uniform_int_distribution<int> cell(0, 40);
    for (int k = 0; k < 600; ++k)
        dense.push_back({Vec(50 + 0.5 * t * cell(random), 50 + 0.5 * t * cell(random)),
                         Vec(50 + 0.5 * t * cell(random), 50 + 0.5 * t * cell(random))});
    Segments degenerate{{Vec(1, 1), Vec(1, 1)}, {Vec(1, 1), Vec(2, 1)}};

    const struct
    {
        const char* name;
        const Segments& segments;
    } cases[] = {
        {"star", star},   {"chain", chain},          {"fan", fan}, {"boundary", boundary}, {"closed", closed},
        {"dense", dense}, {"degenerate", degenerate}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectSameGraph(emptyLines(), c.segments, t);
        expectSameGraph(withLinesAndGroups(), c.segments, t);
    }
    Segments all;
    for (const auto& c : cases)
        all.insert(all.end(), c.segments.begin(), c.segments.end());
    expectSameGraph(emptyLines(), all, t);
    // The weld tolerance 0: only coincident end points weld.
    expectSameGraph(emptyLines(), all, 0.0);
    expectSameGraph(emptyLines(), Segments{}, t);
}

TEST(DXFBatchWeldTest, DeclinesWhereExistingNodesTakePart)
{
    const Segments touching{{Vec(-40 + 0.5 * kWeld, -45), Vec(-35, -40)}};
    // An import end point within the tolerance of an existing node.
    expectSameGraph(withLinesAndGroups(), touching, kWeld, false);
    // Two existing nodes within the tolerance of each other, far from the
    // import: the weld over the whole graph welds them too.
    auto close = withLinesAndGroups();
    ci::geometry::addLine(*close, Vec(-60 + 0.5 * kWeld, -10), Vec(-70, -10), nullptr, nullptr, false, 0.0);
    expectSameGraph(close, Segments{{Vec(1, 1), Vec(2, 2)}}, kWeld, false);
    expectSameGraph(close, Segments{}, kWeld, false);
}

TEST(DXFBatchWeldTest, RefusesABatchItCannotTakeAndChangesNothing)
{
    const auto graph = withLinesAndGroups();
    const std::string before = graphBytes(graph);
    const std::vector<Vec> none;
    EXPECT_FALSE(graph->addBatch({Vec(0, 0), Vec(Graph::kMaxCoordinate * 2, 0)}, {{6, 7}}, none));
    EXPECT_FALSE(graph->addBatch({Vec(0, 0), Vec(1, 0)}, {{6, 8}}, none));
    EXPECT_FALSE(graph->addBatch({Vec(0, 0)}, {}, {Vec(NAN, 0)}));
    EXPECT_EQ(graphBytes(graph), before);
    EXPECT_EQ(graph->getNodeQuadtree()->size(), graph->getNodes().size());
}

// The fixtures and a sample of the corpus, imported through the node (the
// batch path) into an empty graph, into one holding lines and groups away
// from the drawing, and into one whose lines overlap the drawing.
TEST(DXFBatchWeldTest, ImportEqualsOneByOneInsertionAndWeldOnFixturesAndCorpusFiles)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const char* name : {"polylines.dxf", "polylines-bom.dxf"})
        files.push_back(fs::path(VELTRIN_TEST_DATA_DIR) / "dxf" / name);
    const fs::path library = "/usr/share/librecad/library";
    ASSERT_TRUE(fs::is_directory(library)) << "install Debian's librecad-data";
    std::vector<fs::path> corpus;
    for (const auto& entry : fs::recursive_directory_iterator(library))
        if (entry.path().extension() == ".dxf")
            corpus.push_back(entry.path());
    std::sort(corpus.begin(), corpus.end());
    for (std::size_t k = 0; k < corpus.size(); k += 40)
        corpus[k / 40] = corpus[k];
    corpus.resize((corpus.size() + 39) / 40);
    files.insert(files.end(), corpus.begin(), corpus.end());
    files.push_back(library / "sheets/A0H.dxf");

    const Settings settings{0.001, 0.0002, 0.05, kWeld};
    std::size_t imported = 0;
    for (const fs::path& path : files)
    {
        SCOPED_TRACE(path.string());
        const ReadResult read = readText(
            [&]
            {
                std::ifstream in(path, std::ios::binary);
                return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }(),
            settings);
        if (!read.error.empty())
            continue; // one of the malformed files: its failure is tested elsewhere
        ++imported;
        // Lines of the existing graph over the drawing's first segments.
        const auto overlapping = [&read]
        {
            auto graph = withLinesAndGroups();
            for (std::size_t k = 0; k < std::min<std::size_t>(read.segments.size(), 5); ++k)
                ci::geometry::addLine(*graph, read.segments[k].first, read.segments[k].second, nullptr,
                                      nullptr, false, 0.0);
            return graph;
        };
        for (const GraphPtr& base : {emptyLines(), withLinesAndGroups(), overlapping()})
        {
            auto imported = copyOf(base);
            ci::geometry::DXFImportAlgorithmValidator2D node("dxf_import", path.wstring(), imported,
                                                             settings.scale, settings.lengthStep,
                                                             settings.angleStep, false, settings.weld);
            ASSERT_TRUE(node.validate());
            EXPECT_EQ(graphBytes(imported), graphBytes(oneByOne(base, read.segments, settings.weld)));
        }
    }
    EXPECT_GT(imported, 20u);
}

} // namespace

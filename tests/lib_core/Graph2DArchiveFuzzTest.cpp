// Damaged graph archives: every graph document is cut short at many lengths
// and has single bits flipped and bytes overwritten anywhere in the archive
// (the archive's own class, object and tracking records included), with extra
// weight on the graph's own fields (fixed seed, bounded count). Read through
// the checked archive that project files are read with, loading must either
// fail with "Unsupported file format" (or "Obsolete software") or give a graph
// that passes the consistency checks of the editing tests, survives erasing
// everything and undoing it, and saves again; the program must not crash,
// read out of bounds, take memory for a damaged count or keep a half-built graph.

#include "AddressSpaceLimit.h"
#include "BoostLeakPause.h"
#include "DamagedReadLimit.h"
#include "Graph2DArchiveTestSupport.h"
#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicConsistency.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "any_serialization/AnySerializer.h"

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>

#include <cstdio>
#include <fstream>
#include <list>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace graph2d_archive_fuzz_test
{

using Vec = ci::math::vec2<double>;

std::list<Vec> squareAt(double x0, double y0, double size, bool counterClockwise = true)
{
    if (counterClockwise)
        return {Vec(x0, y0), Vec(x0 + size, y0), Vec(x0 + size, y0 + size), Vec(x0, y0 + size)};
    return {Vec(x0, y0), Vec(x0, y0 + size), Vec(x0 + size, y0 + size), Vec(x0 + size, y0)};
}

template <class G> void fillRegions(G& graph)
{
    auto* outer = graph.addCycle(squareAt(0, 0, 1), nullptr);
    graph.addSubcycles(outer, {graph.addCycle(squareAt(0.25, 0.25, 0.5, false), nullptr)});
    graph.addCycle(squareAt(1, 0, 1), nullptr);
    outer->setContainedPoints({Vec(0.1, 0.1)});
}

// One damaged-archive source: the bytes and the ranges that damage may hit.
struct Document
{
    std::string bytes;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
};

std::string rawBytes(const void* data, std::size_t size)
{
    return std::string(static_cast<const char*>(data), size);
}

// Where damage goes: the whole archive, and again the graph's own fields: the
// node and arch records (from after the stored extents to the end of the last
// segment), the node-group records, everything after the node groups (cycles,
// adjacency, counter) and, on its own, the adjacency connections and lists.
template <class G> Document describe(const boost::shared_ptr<G>& graph, bool nodesAndArches, bool afterGroups)
{
    Document document;
    Vec min, max;
    graph->getExtents(min, max, true);
    document.bytes = graph2d_test::saveGraph(graph);
    graph->getGroupsManager()->setAutoEraseEmptyGroups(!graph->getGroupsManager()->getAutoEraseEmptyGroups());
    const std::string toggled = graph2d_test::saveGraph(graph);
    graph->getGroupsManager()->setAutoEraseEmptyGroups(!graph->getGroupsManager()->getAutoEraseEmptyGroups());
    std::size_t groupsEnd = 0;
    while (groupsEnd < toggled.size() && toggled[groupsEnd] == document.bytes[groupsEnd])
        ++groupsEnd;
    ++groupsEnd;

    const auto* last = graph->getArches().back();
    const double segment[10] = {last->v1.x,  last->v1.y, last->v2.x, last->v2.y, last->dir.x,
                                last->dir.y, last->a,    last->b,    last->c,    last->sqrtA2B2};
    const std::size_t archesEnd = document.bytes.rfind(rawBytes(segment, sizeof segment)) + sizeof segment;
    if (nodesAndArches)
    {
        const double extents[4] = {min.x, min.y, max.x, max.y};
        const std::size_t nodesStart =
            document.bytes.find(rawBytes(extents, sizeof extents)) + sizeof extents;
        document.ranges.emplace_back(nodesStart, archesEnd);
    }
    document.ranges.emplace_back(archesEnd, groupsEnd);
    if (afterGroups)
    {
        document.ranges.emplace_back(groupsEnd, document.bytes.size());
        if constexpr (graph2d_test::IsCyclic<G>::value)
        {
            // Connections, lists and the counter close the record: 4 bytes per
            // count and id, 8 per connection and per (cycle, arch) pair.
            std::set<const void*> lists;
            std::size_t pairs = 0;
            for (const auto& entry : graph->getArchAdjacencyMap())
            {
                if (lists.insert(entry.second).second)
                    pairs += entry.second->size();
            }
            const std::size_t tail =
                4 + 8 * graph->getArchAdjacencyMap().size() + 4 + 8 * lists.size() + 8 * pairs + 4;
            document.ranges.emplace_back(document.bytes.size() - tail, document.bytes.size());
        }
    }
    document.ranges.emplace_back(0, document.bytes.size());
    return document;
}

std::vector<Document> documents()
{
    std::vector<Document> result;

    auto lines = boost::make_shared<ci::geometry::LinesGraph2D>(Vec(4, 4), false, true);
    auto* a = lines->addNode(Vec(0, 0), false, 0);
    auto* b = lines->addNode(Vec(2, 0), false, 0);
    auto* c = lines->addNode(Vec(2, 2), false, 0);
    lines->addArch(a, b);
    lines->addArch(b, c);
    lines->addArch(c, a);
    int groupID = 0;
    lines->getGroupsManager()->group({0, 1}, Vec(0, 0), Vec(2, 0), groupID);
    lines->getParameterMap()["width"] = 1.5;
    result.push_back(describe(lines, true, false));

    auto elements = boost::make_shared<ci::geometry::ElementsGraph2D>(Vec(4, 4), false);
    fillRegions(*elements);
    result.push_back(describe(elements, true, true));

    auto areas = boost::make_shared<ci::geometry::AreasGraph2D>(Vec(4, 4), true);
    fillRegions(*areas);
    result.push_back(describe(areas, false, true));

    auto boundary = boost::make_shared<ci::geometry::BoundaryGraph2D>(true);
    fillRegions(*boundary);
    for (auto* arch : boundary->getArches())
        arch->boundaryID = 3;
    result.push_back(describe(boundary, false, true));
    return result;
}

// Erases every node, checks, undoes it as edit records do, checks again.
template <class G> std::string eraseAllAndUndo(G& graph)
{
    const graph2d_test::GraphSnapshot<G> before(graph);
    const typename G::node_list_t all(graph.getNodes().begin(), graph.getNodes().end());
    typename G::node_list_t erased;
    graph.eraseNodes(all, true, &erased);
    if (!graph.getNodes().empty() || !graph.getArches().empty())
        return "erasing every node left content";
    std::string problem = graph2d_test::checkGraphConsistency(graph);
    if (!problem.empty())
        return "after erasing everything: " + problem;
    if (!graph.addSubgraph(erased) || !(graph2d_test::GraphSnapshot<G>(graph) == before))
        return "undoing the erasure did not restore the graph";
    problem = graph2d_test::checkGraphConsistency(graph);
    return problem.empty() ? "" : "after undoing the erasure: " + problem;
}

// Erases every cycle, checks, puts each top-level cycle back (its holes come
// with it), checks again.
template <class G> std::string eraseAllCyclesAndUndo(G& graph)
{
    const std::size_t cycleCount = graph.getCycles().size();
    std::vector<typename G::cycle_t*> outer;
    for (auto* cycle : graph.getCycles())
    {
        if (cycle->getParent() == nullptr)
            outer.push_back(cycle);
    }
    graph.eraseAllCycles();
    std::string problem = graph2d_test::checkCyclicConsistency(graph);
    if (!graph.getCycles().empty() || !problem.empty())
        return "after erasing every cycle: " + (problem.empty() ? std::string("cycles left") : problem);
    for (auto* cycle : outer)
    {
        if (!graph.addCycle(cycle))
            return "undoing the erasure of a cycle was refused";
    }
    if (graph.getCycles().size() != cycleCount)
        return "undoing the erasure restored " + std::to_string(graph.getCycles().size()) + " of " +
               std::to_string(cycleCount) + " cycles";
    problem = graph2d_test::checkCyclicConsistency(graph);
    return problem.empty() ? "" : "after undoing the erasure: " + problem;
}

// A loaded graph must be consistent and stay so through edits and a save.
template <class G> std::string exercise(G& graph)
{
    std::string problem;
    if constexpr (graph2d_test::IsCyclic<G>::value)
    {
        problem = graph2d_test::checkCyclicConsistency(graph);
        if (problem.empty())
            problem = eraseAllCyclesAndUndo(graph);
    }
    else
    {
        problem = graph2d_test::checkGraphConsistency(graph);
        if (problem.empty())
            problem = eraseAllAndUndo(graph);
    }
    return problem;
}

std::string exerciseLoaded(const boost::shared_ptr<ci::geometry::Graph2DBase>& graph)
{
    if (auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(graph))
        return exercise(*lines);
    if (auto boundary = boost::dynamic_pointer_cast<ci::geometry::BoundaryGraph2D>(graph))
        return exercise(*boundary);
    if (auto areas = boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(graph))
        return exercise(*areas);
    if (auto elements = boost::dynamic_pointer_cast<ci::geometry::ElementsGraph2D>(graph))
        return exercise(*elements);
    return "loaded a graph of an unknown type";
}

// Loads damaged bytes; returns an empty string when the outcome is acceptable.
std::string tryLoad(const std::string& bytes)
{
    const graph2d_test::BoostLeakPause pause;
    const graph2d_test::DamagedReadLimit limit;
    try
    {
        const auto graph = graph2d_test::loadGraph(bytes);
        if (!graph)
            return "loaded a null graph";
        const std::string problem = exerciseLoaded(graph);
        if (!problem.empty())
            return "loaded a broken graph: " + problem;
        graph2d_test::saveGraph(graph);
        graph->clear();
        return "";
    }
    catch (const std::exception& e)
    {
        const std::string text = e.what();
        if (typeid(e) == typeid(std::runtime_error) &&
            (text == "Unsupported file format" || text == "Obsolete software"))
            return "";
        return std::string("unexpected exception (") + typeid(e).name() + "): " + text;
    }
}

TEST(Graph2DArchiveFuzzTest, DamagedArchivesFailCleanly)
{
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<boost::archive::binary_iarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    const std::vector<Document> sources = documents();
    const test_limits::AddressSpaceLimit limit(1ull << 28);
    std::mt19937 random(20261216u);

    for (std::size_t d = 0; d < sources.size(); ++d)
    {
        const std::string& source = sources[d].bytes;
        ASSERT_TRUE(graph2d_test::loadGraph(source)) << "document " << d << " undamaged";
        ASSERT_EQ(tryLoad(source), "");
        ASSERT_FALSE(sources[d].ranges.empty());

        // Cut short anywhere: always a clean failure.
        const std::size_t step = std::max<std::size_t>(1, source.size() / 400);
        for (std::size_t length = 0; length < source.size(); length += step)
            EXPECT_EQ(tryLoad(source.substr(0, length)), "") << "document " << d << " cut at " << length;

        for (const auto& range : sources[d].ranges)
        {
            ASSERT_LT(range.first, range.second);
            ASSERT_LE(range.second, source.size());
            std::uniform_int_distribution<std::size_t> position(range.first, range.second - 1);
            std::uniform_int_distribution<int> bit(0, 7);
            std::uniform_int_distribution<int> byte(0, 255);
            for (int i = 0; i < 600; ++i)
            {
                std::string damaged = source;
                const std::size_t at = position(random);
                if (i % 4 == 3)
                    damaged[at] = static_cast<char>(byte(random));
                else
                    damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit(random)));
                EXPECT_EQ(tryLoad(damaged), "") << "document " << d << " damaged at byte " << at;
            }
        }
    }
}

} // namespace graph2d_archive_fuzz_test

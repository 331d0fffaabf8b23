// Damaged and hostile first-generation streams, made by a fixed-seed mutation
// of files our writers produce: every input ends quickly in a refusal or in a
// project that meets the model's invariants, takes an edit, is written and
// read back equal and converts into a section with finite positions; a
// refused input leaves the section it was imported into as it was.

#include "AddressSpaceLimit.h"
#include "FirstGenerationInst.h"
#include "ImportSection.h"
#include "LegacyStreamBuilder.h"
#include "ProjectStreamFixtures.h"
#include "StoredEquality.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using stream_fixtures::load;

bool finite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

template <class List> bool within(long long index, const List& list)
{
    return index >= 0 && static_cast<unsigned long long>(index) < list.size();
}

// The stored points in [lo, hi), by the tree and by a scan.
template <class Tree, class Vertices>
bool treeAnswersAsAScan(const Tree& tree, const Vertices& vertices, Point lo, Point hi)
{
    std::vector<int> found;
    tree.findElements(lo, hi, found, vertices);
    std::set<int> scanned;
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Point& p = vertices[i].position;
        if (lo.x <= p.x && p.x < hi.x && lo.y <= p.y && p.y < hi.y)
            scanned.insert(static_cast<int>(i));
    }
    return std::set<int>(found.begin(), found.end()) == scanned && found.size() == scanned.size();
}

template <class Tree, class Vertices> bool treeAnswers(const Tree& tree, const Vertices& vertices)
{
    if (vertices.empty())
        return true;
    Point lo = vertices.front().position;
    Point hi = lo;
    for (const auto& v : vertices)
    {
        lo = Point(std::min(lo.x, v.position.x), std::min(lo.y, v.position.y));
        hi = Point(std::max(hi.x, v.position.x), std::max(hi.y, v.position.y));
    }
    const Point mid((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    return treeAnswersAsAScan(tree, vertices, Point(lo.x - 1, lo.y - 1), Point(hi.x + 1, hi.y + 1)) &&
           treeAnswersAsAScan(tree, vertices, lo, mid) && treeAnswersAsAScan(tree, vertices, mid, hi);
}

// The first invariant a loaded project breaks, or an empty text.
std::string brokenInvariant(const ProjectDataD& project)
{
    for (const ConstructionLinesD* lines : {&project.constructionLines, &project.optimizedLines})
    {
        for (const auto& line : lines->lines)
        {
            if (!within(line.vertex1, lines->vertices) || !within(line.vertex2, lines->vertices))
                return "line vertex";
            if (!(line.v1 == lines->vertices[line.vertex1].position) ||
                !(line.v2 == lines->vertices[line.vertex2].position))
                return "line ends";
        }
        for (const auto& vertex : lines->vertices)
        {
            if (!finite(vertex.position))
                return "vertex position";
            for (const int id : vertex.lineIds)
                if (!within(id, lines->lines))
                    return "vertex line";
        }
        if (!treeAnswers(lines->vertexTree, lines->vertices))
            return "lines tree";
    }
    for (const AreasD* areas : {&project.fillAreas, &project.boundingAreas, &project.simulationAreas})
    {
        for (const auto* list : {&areas->areas, &areas->areas2})
            for (const auto& area : *list)
                for (const auto& triangle : area.triangles)
                    for (const int id : triangle.vertexIds)
                        if (!within(id, areas->vertices))
                            return "triangle vertex";
        for (const auto& vertex : areas->vertices)
            if (!finite(vertex.position))
                return "area vertex";
        for (const auto& border : areas->borders)
            for (const auto& line : border.lines)
                if (!within(line.vertex1, areas->borderVertices) ||
                    !within(line.vertex2, areas->borderVertices) || !finite(line.v1) || !finite(line.v2))
                    return "border line";
        for (const auto& vertex : areas->borderVertices)
        {
            if (!finite(vertex.position))
                return "border vertex";
            for (const int id : vertex.lineIds)
                if (!within(id, areas->borderLineIds))
                    return "border vertex line";
        }
        for (const auto& id : areas->borderLineIds)
            if (!within(id.borderIndex, areas->borders) ||
                !within(id.lineIndex, areas->borders[id.borderIndex].lines))
                return "border line id";
        if (!treeAnswers(areas->vertexTree, areas->vertices))
            return "areas tree";
    }
    const auto& simulation = project.simulationData;
    for (const auto& node : simulation.nodes)
        if (!finite(node))
            return "node";
    for (const auto& triangle : simulation.triangles)
        for (const auto node : triangle.nodes)
            if (!within(node, simulation.nodes))
                return "triangle node";
    for (const auto& strip : simulation.lineStrips)
        for (const int node : strip)
            if (!within(node, simulation.nodes))
                return "strip node";
    for (const auto& b : simulation.phiBoundaries)
        if (!within(b.node, simulation.nodes))
            return "phi node";
    for (const auto& b : simulation.qBoundaries)
        if (!within(b.nodes[0], simulation.nodes) || !within(b.nodes[1], simulation.nodes))
            return "q node";
    for (const auto& b : simulation.hBoundaries)
        if (!within(b.nodes[0], simulation.nodes) || !within(b.nodes[1], simulation.nodes))
            return "h node";
    return "";
}

template <class Graph> bool finitePositions(const Graph& graph)
{
    for (const auto* node : graph.getNodes())
        if (!finite(node->position))
            return false;
    return true;
}

class MutationRun
{
public:
    MutationRun() : m_strFreshSection(m_emptySection.state()) {}

    void check(const std::string& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        const auto start = std::chrono::steady_clock::now();
        auto project = std::make_unique<ProjectDataD>();
        int status = 0;
        {
            const test_limits::AddressSpaceLimit limit(1ull << 28);
            status = load(bytes, *project).status;
        }
        ++m_iRuns;
        if (status != 1)
        {
            // The entry reads the whole file before it converts anything;
            // a sample of the refused inputs shows the section untouched.
            if (m_iRefused++ % 8 != 0)
                return;
            const auto node = m_emptySection.ox1Node();
            EXPECT_EQ(importBytes(bytes, *node), status);
            EXPECT_EQ(m_emptySection.state(), m_strFreshSection);
        }
        else
            checkLoaded(bytes, *project);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }

    int runs() const { return m_iRuns; }
    int refused() const { return m_iRefused; }

private:
    static int importBytes(const std::string& bytes, ci::geometry::OX1ImportAlgorithmValidator2D& node)
    {
        test_stream::MemoryStream stream;
        stream.bytes = bytes;
        std::FILE* file = test_stream::openForReading(stream);
        const int status = ci::geometry::importOX1(file, node);
        if (!stream.closed)
            std::fclose(file);
        return status;
    }

    void checkLoaded(const std::string& bytes, ProjectDataD& project)
    {
        ASSERT_EQ(brokenInvariant(project), "");
        auto& lines = project.constructionLines;
        const Point at = lines.vertices.empty() ? Point(0, 0) : lines.vertices.front().position;
        const int added = lines.addLine(at.x + 0.25, at.y + 0.125, at.x - 0.125, at.y + 0.5);
        EXPECT_TRUE(added == 1 || added == 0 || added == 175) << added;
        EXPECT_TRUE(lines.indicesValid());

        auto again = std::make_unique<ProjectDataD>();
        ASSERT_EQ(load(stream_fixtures::save(project), *again).status, 1);
        EXPECT_TRUE(stored_equality::sameStored(project, *again));

        if (m_iLoaded++ % 3 != 0)
            return;
        const import_section::Section section;
        const auto node = section.ox1Node();
        const int imported = importBytes(bytes, *node);
        EXPECT_TRUE(imported == 1 || imported == 0) << imported;
        EXPECT_TRUE(finitePositions(section.lines()));
        EXPECT_TRUE(finitePositions(section.areas()));
    }

    import_section::Section m_emptySection;
    std::string m_strFreshSection;
    int m_iRuns = 0;
    int m_iRefused = 0;
    int m_iLoaded = 0;
};

void patchInt(std::string& bytes, std::size_t at, std::int32_t value)
{
    if (at + 4 <= bytes.size())
        std::memcpy(&bytes[at], &value, 4);
}

void patchDouble(std::string& bytes, std::size_t at, double value)
{
    if (at + 8 <= bytes.size())
        std::memcpy(&bytes[at], &value, 8);
}

std::vector<std::pair<std::string, std::string>> sources()
{
    ProjectDataD populated;
    stream_fixtures::populate(populated);
    legacy_stream::Versions old;
    old.project = 1;
    old.lines = 1;
    old.line = 1;
    old.vertex = 1;
    old.areas = 3;
    old.material = 1;
    old.border = 1;
    old.borderLine = 1;
    old.ambient = 1;
    old.label = 1;
    old.simulation = 5;
    old.isotherm = 1;
    return {{"populated", stream_fixtures::save(populated)},
            {"newest records", legacy_stream::Builder({}).project()},
            {"old records", legacy_stream::Builder(old).project()}};
}

TEST(ProjectStreamMutationTest, DamagedStreamsAreRefusedOrLoadIntoSoundProjects)
{
    validator_graph_test::initValueSerializer();
    MutationRun run;
    std::mt19937 random(20261219u);
    const std::int32_t hostileInts[] = {std::numeric_limits<std::int32_t>::max(), -1, 4, 14, 99, 1000, 3};
    const double hostileDoubles[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(), 1e308, -1e300};

    for (const auto& [name, source] : sources())
    {
        SCOPED_TRACE(name);
        run.check(source, "undamaged");
        // Cut short at every byte of the header and the first records, then
        // in steps.
        for (std::size_t length = 0; length < source.size();
             length += length < 300 ? 1 : source.size() / 200 + 1)
            run.check(source.substr(0, length), "cut at " + std::to_string(length));

        std::uniform_int_distribution<std::size_t> position(37, source.size() - 1);
        for (int i = 0; i < 200; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (i % 8)));
            run.check(damaged, "bit flipped at " + std::to_string(at));
        }
        for (int i = 0; i < 200; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            patchInt(damaged, at, hostileInts[i % std::size(hostileInts)]);
            run.check(damaged, "int " + std::to_string(hostileInts[i % std::size(hostileInts)]) + " at " +
                                   std::to_string(at));
        }
        for (int i = 0; i < 120; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            patchDouble(damaged, at, hostileDoubles[i % std::size(hostileDoubles)]);
            run.check(damaged, "double at " + std::to_string(at));
        }
    }
    // Both outcomes must have been reached, or the mutations test nothing.
    EXPECT_GT(run.refused(), run.runs() / 4);
    EXPECT_LT(run.refused(), run.runs());
}

} // namespace

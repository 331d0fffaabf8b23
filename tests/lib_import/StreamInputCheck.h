/*
 * Judges the outcome of one load and answers with a text that names the first failure, where an
 * empty text means that all checks passed. The caller loads the bytes first and then calls refused
 * with the status, or loaded with the project that was filled. The second runs its checks from
 * cheap to costly, each relying on the one before: indices and positions, then an edit, then
 * writing and reading back, then the import into a section. It changes the project it is given, so
 * the caller must not expect the loaded state afterwards.
 */
#pragma once

// What a first-generation stream from outside must come to, shared by the
// mutation test and the fuzz target: a refusal that leaves the section it
// was imported into as it was, or a project that meets the model's
// invariants (indices within their lists, finite positions, vertex trees
// answering as a scan), takes an edit, is written and read back equal and
// converts into a section whose graphs hold only finite positions.

#include "FirstGenerationInst.h"
#include "ImportSection.h"
#include "MemoryStream.h"
#include "ProjectStreamFixtures.h"
#include "StoredEquality.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace stream_input_check
{

using namespace ci::heat_conduction_2d::first_generation;

inline bool finite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The wide signed parameter takes both the int ids and the std::uint32_t node numbers without
// changing their value. An index equal to the size is outside, and an empty list refuses every
// index.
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
        // Half-open on both axes: a point on the lower edge belongs to the box, one on the upper
        // edge does not.
        if (lo.x <= p.x && p.x < hi.x && lo.y <= p.y && p.y < hi.y)
            scanned.insert(static_cast<int>(i));
    }
    // The sets alone would hide a vertex reported twice: found {3, 3, 5} gives the same set as
    // scanned {3, 5}, and only the sizes 3 and 2 tell them apart.
    return std::set<int>(found.begin(), found.end()) == scanned && found.size() == scanned.size();
}

template <class Tree, class Vertices> bool treeAnswers(const Tree& tree, const Vertices& vertices)
{
    // Without vertices there is no front() to start the bounds from.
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
    // Three boxes are asked for: everything, the lower left quarter and the upper right quarter.
    // The first is widened by 1 because the upper edge is excluded and the outermost points would
    // otherwise be missed. With a single vertex lo, mid and hi coincide, so the two quarters are
    // empty and must find nothing.
    return treeAnswersAsAScan(tree, vertices, Point(lo.x - 1, lo.y - 1), Point(hi.x + 1, hi.y + 1)) &&
           treeAnswersAsAScan(tree, vertices, lo, mid) && treeAnswersAsAScan(tree, vertices, mid, hi);
}

// The first invariant a loaded project breaks, or an empty text.
inline std::string brokenInvariant(const ProjectDataD& project)
{
    for (const ConstructionLinesD* lines : {&project.constructionLines, &project.optimizedLines})
    {
        for (const auto& line : lines->lines)
        {
            // Has to come before the comparison of the ends, which uses both numbers as indices.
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
        // Asked last, once every position is known to be finite: a NaN would fail all comparisons
        // of the scan and spoil the bounds.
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
        // Border lines refer to borderVertices, a list separate from the vertices that the area
        // triangles use.
        for (const auto& border : areas->borders)
            for (const auto& line : border.lines)
                if (!within(line.vertex1, areas->borderVertices) ||
                    !within(line.vertex2, areas->borderVertices) || !finite(line.v1) || !finite(line.v2))
                    return "border line";
        for (const auto& vertex : areas->borderVertices)
        {
            if (!finite(vertex.position))
                return "border vertex";
            // A border vertex does not name its lines directly. Its ids point into borderLineIds,
            // whose entries give a border and a line within that border, and the loop below checks
            // that second step.
            for (const int id : vertex.lineIds)
                if (!within(id, areas->borderLineIds))
                    return "border vertex line";
        }
        // The border index is tested first, and || stops there if it fails, so
        // borders[id.borderIndex] is reached only with a valid index.
        for (const auto& id : areas->borderLineIds)
            if (!within(id.borderIndex, areas->borders) ||
                !within(id.lineIndex, areas->borders[id.borderIndex].lines))
                return "border line id";
        if (!treeAnswers(areas->vertexTree, areas->vertices))
            return "areas tree";
    }
    // For the simulation the positions of the nodes and every reference to a node are checked.
    // Flows, node values and boundary values are not looked at and may be NaN.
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

// The first property an input breaks after its load gave `status`, or an
// empty text.
class StreamInputCheck
{
public:
    // The state is taken once, before any import, and serves as the reference for all later calls
    // of refused.
    StreamInputCheck() : m_strFreshSection(m_emptySection.state()) {}

    std::string refused(const std::string& bytes, int status)
    {
        if (status == 1)
            return "refusal reported as success";
        const auto node = m_emptySection.ox1Node();
        // The same bytes go through the import entry, which must give the very status the caller
        // got from its own load.
        if (import_section::importBytes(bytes, *node) != status)
            return "the entry refused with another status";
        // The section is shared by all calls, so a refusal that leaves something behind is
        // reported here and would go on failing for later inputs.
        if (m_emptySection.state() != m_strFreshSection)
            return "a refused file changed the section";
        return "";
    }

    // withSection: also convert the file into a fresh section.
    static std::string loaded(const std::string& bytes, ProjectDataD& project, bool withSection)
    {
        const std::string broken = brokenInvariant(project);
        if (!broken.empty())
            return "loaded with a broken invariant: " + broken;
        auto& lines = project.constructionLines;
        // The new line is placed near the first vertex so that it falls among the existing
        // geometry. For a project without lines it runs from (0.25, 0.125) to (-0.125, 0.5).
        const Point at = lines.vertices.empty() ? Point(0, 0) : lines.vertices.front().position;
        const int added = lines.addLine(at.x + 0.25, at.y + 0.125, at.x - 0.125, at.y + 0.5);
        // Three answers are accepted, since the edit may be turned down. The indices have to hold
        // in each of these cases, so they are checked next whatever the answer was.
        if (added != 1 && added != 0 && added != 175)
            return "an edit failed with " + std::to_string(added);
        if (!lines.indicesValid())
            return "an edit broke the indices";
        auto again = std::make_unique<ProjectDataD>();
        // Writes the project after the edit, so the added line has to survive the round trip as
        // well.
        if (stream_fixtures::load(stream_fixtures::save(project), *again).status != 1)
            return "the written project does not read back";
        if (!stored_equality::sameStored(project, *again))
            return "the written project reads back different";
        if (!withSection)
            return "";
        // A new section for each call, so that what is found in it comes from this file alone.
        const import_section::Section section;
        const auto node = section.ox1Node();
        // Imports the original bytes, not the edited project. Both 1 and 0 count as accepted here,
        // unlike the reading back above, which must give 1.
        const int imported = import_section::importBytes(bytes, *node);
        if (imported != 1 && imported != 0)
            return "the entry refused a file the reader took: " + std::to_string(imported);
        if (!finitePositions(section.lines()) || !finitePositions(section.areas()))
            return "the section holds a position that is not finite";
        return "";
    }

private:
    // Must stay declared before m_strFreshSection: members are initialised in order of
    // declaration, and the constructor reads the state of this section to fill the text.
    import_section::Section m_emptySection;
    std::string m_strFreshSection;
};

} // namespace stream_input_check

#pragma once

// The construction-line editor on real lines graphs, for its tests: an
// editor that lets a test set the state a tool would leave, a line drawn the
// way the drawing tools record it, and the content of a graph as positions
// for comparing graphs whose node objects differ.

#include "Graph2DGUIManagerInst.h"

#include "../lib_core/Graph2DConsistency.h"

#include "geometry/ConstructionAxes.h"
#include "geometry/graph2D/Graph2DPrimitives.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace lines_editor_test
{

using Lines = ci::geometry::LinesGraph2D;
using Node = Lines::node_t;
using Vec = Lines::vec2_t;
using Vec3 = ci::math::vec3<double>;
using Axes = ci::geometry::ConstructionAxes<double>;
using Editor = ci::geometry::LinesGUIManager;
using Record = ci::geometry::LinesOperationResult;
using Root = ci::geometry::Graph2DOperationResultRoot;
using Mode = Editor::OperationMode;

// The editor with the running tool's state open to the test.
class ProbeEditor : public Editor
{
public:
    using Editor::Editor;

    void setToolState(std::int32_t step, const std::vector<Vec>& points, const std::vector<Vec>& preview)
    {
        m_operationStep = step;
        m_operationPositions = points;
        m_operationGUIPositions = preview;
        m_operationGUILabels.emplace_back(vec3_t(1, 2, 0), L"1.00 mm");
        m_operationGUIStatusText = L"l: 1.00 mm";
    }
};

inline boost::shared_ptr<Lines> emptyLines()
{
    return boost::make_shared<Lines>(Vec(16, 16), true, true);
}

// Unit squares side by side: nodes 4k..4k+3 are the corners of square k at x = 2k.
inline boost::shared_ptr<Lines> squares(int count)
{
    auto graph = emptyLines();
    for (int k = 0; k < count; ++k)
    {
        const double x = 2.0 * k;
        const Vec corners[] = {Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)};
        Node* nodes[4];
        for (int i = 0; i < 4; ++i)
            nodes[i] = graph->addNode(corners[i], false, 0);
        for (int i = 0; i < 4; ++i)
            graph->addArch(nodes[i], nodes[(i + 1) % 4]);
    }
    return graph;
}

inline boost::shared_ptr<ProbeEditor>
makeEditor(const boost::shared_ptr<Lines>& graph,
           const boost::shared_ptr<Axes>& axes = boost::make_shared<Axes>(), int undoDepth = 40)
{
    return boost::make_shared<ProbeEditor>(boost::shared_ptr<ci::UnitsManager>(), graph, axes,
                                           Editor::sync_validators_t(), undoDepth, 120, 0.0001, true);
}

// A line added as the drawing tools add one: a composite step that clears the
// selection and adds two new nodes and their arch, pushed unless a batch is
// open.
inline void drawLine(Editor& editor, const Vec& a, const Vec& b)
{
    const auto step = editor.makeOperationResult(Root::OperationBatch);
    editor.addUpdateSelectionOperation(step, true);
    const auto added = editor.makeOperationResult(Root::OperationAdd);
    ci::geometry::addLine(*editor.getGraph(), a, b, &added->m_nodes, nullptr, false, 0.0);
    editor.invalidateGraph();
    step->addChild(added);
    editor.recordOperation(step);
    editor.invalidateRenderingData();
}

// A graph's content independent of its node objects: node positions in table
// order and each arch as the positions of its ends in table order.
struct Drawing
{
    std::vector<std::pair<double, double>> nodes;
    std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> arches;

    explicit Drawing(const Lines& graph)
    {
        for (const Node* node : graph.getNodes())
            nodes.emplace_back(node->position.x, node->position.y);
        for (const auto* arch : graph.getArches())
            arches.push_back({{arch->getNode1()->position.x, arch->getNode1()->position.y},
                              {arch->getNode2()->position.x, arch->getNode2()->position.y}});
    }
    bool operator==(const Drawing& other) const { return nodes == other.nodes && arches == other.arches; }
};

// The selection as a user sees it.
inline std::vector<int> selectedIDs(const Editor& editor)
{
    std::vector<int> ids = editor.getNodeSelection().getSelectedIDs();
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline std::vector<std::pair<double, double>> sorted(const std::vector<Vec>& points)
{
    std::vector<std::pair<double, double>> pairs;
    for (const Vec& p : points)
        pairs.emplace_back(p.x, p.y);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Problems of the graph's tables, indexes and groups; empty when sound.
inline std::string graphProblems(const Lines& graph)
{
    return graph2d_test::checkGraphConsistency(graph);
}

} // namespace lines_editor_test

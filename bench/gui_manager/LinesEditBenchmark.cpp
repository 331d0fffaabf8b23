// Erasing and offsetting on a lines graph of 50,000 arches (unit squares two
// units apart, 12,500 squares on a 125 x 100 grid):
//   - the recorded erase of 10,000 selected nodes (eraseSelectedNodes) and
//     its undo;
//   - the offset of a selection of 10,000 lines (2,500 squares, the mesh
//     taken with getSelectedMesh, merge on) by 0.1, replacing the lines, and
//     its undo;
// side by side in the same run with the floor: the graph's bare eraseNodes
// of the same 10,000 nodes on a copy of the graph.
//
// Run: lines_edit_bench [repeats] (default 5). Prints the median of each and
// the ratio of the recorded erase (without and with its undo) to the bare one.

#include "Graph2DGUIManagerInst.h"
#include "geometry/ConstructionAxes.h"
#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

using Lines = ci::geometry::LinesGraph2D;
using Node = Lines::node_t;
using Vec = Lines::vec2_t;
using Editor = ci::geometry::LinesGUIManager;
using bench::Clock;
using bench::median;

constexpr int kColumns = 125;
constexpr int kRows = 100;
constexpr std::size_t kSelected = 10000;

boost::shared_ptr<Lines> drawing()
{
    auto graph = boost::make_shared<Lines>(Vec(16, 16), true, true);
    for (int row = 0; row < kRows; ++row)
    {
        for (int column = 0; column < kColumns; ++column)
        {
            const double x = 2.0 * column;
            const double y = 2.0 * row;
            const Vec corners[] = {Vec(x, y), Vec(x + 1, y), Vec(x + 1, y + 1), Vec(x, y + 1)};
            Node* nodes[4];
            for (int i = 0; i < 4; ++i)
                nodes[i] = graph->addNode(corners[i], false, 0);
            for (int i = 0; i < 4; ++i)
                graph->addArch(nodes[i], nodes[(i + 1) % 4]);
        }
    }
    return graph;
}

boost::shared_ptr<Editor> editorOf(const boost::shared_ptr<Lines>& graph)
{
    return boost::make_shared<Editor>(boost::shared_ptr<ci::UnitsManager>(), graph,
                                      boost::make_shared<ci::geometry::ConstructionAxes<double>>(),
                                      Editor::sync_validators_t(), 40, 120, 0.0001, true);
}

// Every fifth node: 10,000 nodes spread over the whole drawing.
std::vector<Node*> spreadNodes(const Lines& graph)
{
    std::vector<Node*> nodes;
    for (std::size_t id = 0; id < graph.getNodes().size() && nodes.size() < kSelected; id += 5)
        nodes.push_back(graph.getNodes()[id]);
    return nodes;
}

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> bare, erase, eraseUndo, offset, offsetUndo;
    for (int r = 0; r < repeats; ++r)
    {
        {
            auto graph = drawing();
            const std::vector<Node*> nodes = spreadNodes(*graph);
            const Lines::node_list_t list(nodes.begin(), nodes.end());
            const auto start = Clock::now();
            graph->eraseNodes(list, true, nullptr);
            bare.push_back(seconds(start));
        }
        {
            auto graph = drawing();
            auto editor = editorOf(graph);
            const std::vector<Node*> nodes = spreadNodes(*graph);
            editor->addNodesToSelection(nodes);
            auto start = Clock::now();
            editor->eraseSelectedNodes();
            erase.push_back(seconds(start));
            start = Clock::now();
            editor->undo();
            eraseUndo.push_back(seconds(start));
        }
        {
            auto graph = drawing();
            auto editor = editorOf(graph);
            std::vector<Node*> nodes(graph->getNodes().begin(), graph->getNodes().begin() + kSelected);
            editor->addNodesToSelection(nodes);
            auto start = Clock::now();
            std::vector<Vec> points;
            std::vector<int> indices;
            editor->getSelectedMesh(points, indices, true);
            editor->offsetLinesImmediate(points, indices, 0.1);
            offset.push_back(seconds(start));
            start = Clock::now();
            editor->undo();
            offsetUndo.push_back(seconds(start));
        }
    }
    const double b = median(bare);
    const double e = median(erase);
    const double eu = median(eraseUndo);
    const double o = median(offset);
    const double ou = median(offsetUndo);
    std::printf("bare eraseNodes of 10,000 nodes:        %8.4f s\n", b);
    std::printf("recorded erase of 10,000 nodes:         %8.4f s (ratio %.2f)\n", e, e / b);
    std::printf("  its undo:                             %8.4f s (erase + undo %.4f s)\n", eu, e + eu);
    std::printf("offset of 10,000 lines:                 %8.4f s\n", o);
    std::printf("  its undo:                             %8.4f s (offset + undo %.4f s)\n", ou, o + ou);
    return 0;
}

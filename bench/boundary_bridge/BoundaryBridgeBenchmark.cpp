// The boundary bridge's updateBoundarySolvers, which runs on the GUI thread
// after every click and keystroke of the boundary panel, with 20, 100 and 300
// conditions with climatic data (internal, external on a city of a synthetic
// country, unheated, in turn), three variants, on the real panel and a real
// boundary editor; side by side in the same run with the three solvers built
// and precomputed alone from the same maps and callbacks (what the rebuild
// cannot do without; the rest is copies and displays). Then 10,000
// connectedBoundaries and usedBoundary calls of the bridge on the unchanged
// graph, against the same calls made on the morphology directly.
// Targets: 100 conditions under 60 ms; the 10,000 queries under 5 ms.
//
// The graph: 100 squares in a 10 x 10 grid, apart, each side in 25 arches
// (10,000 arches), arch i carrying condition i modulo the count.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' boundary_bridge_bench [repeats] (default 11)

#include "LayoutColours.h"
#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "GUIBridgesInst.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "heat_conduction_2d/ClimaticTestData.h"

#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphologyBase.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Editor = ci::geometry::BoundaryGUIManager;
using Vec = Graph::vec2_t;
using bench::Clock;
using bench::milliseconds;

constexpr int kGrid = 10;
constexpr int kPieces = 25;
constexpr int kQueries = 10000;

std::list<Vec> square(double x, double y)
{
    std::list<Vec> points;
    for (int i = 0; i < kPieces; ++i)
        points.emplace_back(x + double(i) / kPieces, y);
    for (int i = 0; i < kPieces; ++i)
        points.emplace_back(x + 1, y + double(i) / kPieces);
    for (int i = kPieces; i > 0; --i)
        points.emplace_back(x + double(i) / kPieces, y + 1);
    for (int i = kPieces; i > 0; --i)
        points.emplace_back(x, y + double(i) / kPieces);
    return points;
}

boost::shared_ptr<Graph> buildGraph()
{
    auto graph = boost::make_shared<Graph>();
    hc::Material material;
    material.m_strName = L"solid";
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c)
        {
            auto* cycle = graph->addCycle(square(2.0 * c, 2.0 * r), nullptr);
            if (cycle == nullptr)
            {
                std::fprintf(stderr, "a square could not be placed\n");
                std::exit(2);
            }
            graph->updateCycle(cycle, material);
        }
    return graph;
}

ci::ParameterMap condition(int id)
{
    const std::wstring name = L"Condition " + std::to_wstring(id);
    switch (id % 3)
    {
    case 0:
        return hc::Boundary::createDefaultISO13788Internal(id, name, 20.0)->getParameterMap();
    case 1:
        return hc::Boundary::createDefaultISO13788External(id, name, 0.0, 2, L"AA", -1, 0.0f, true, true)
            ->getParameterMap();
    default:
        return hc::Boundary::createDefaultISO13788Unheated(id, name, 15.0)->getParameterMap();
    }
}

boost::shared_ptr<ci::DictionaryAlgorithmValidator> sectionDictionary()
{
    auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    const auto file = [&](const char* key, const ci::DescriptorList& descriptors, ci::ParameterMap map)
    {
        auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>(key, descriptors);
        node->setParameterMap(map, false);
        dictionary->connect(node, hc::algorithmParametersDictionaryGroup, key);
    };
    std::vector<ci::ParameterMap> couples{ci::ParameterMap{{"internal_id", 0}, {"external_id", 1}}};
    file(hc::boundaryCouplingKey, hc::Boundary::getCouplingParamDescriptors(),
         ci::ParameterMap{{"couples", couples}, {"int_ext_couple", 0}, {"third_env_heated", false}});
    file(hc::boundaryGroupingKey, hc::Boundary::getGroupingParamDescriptors(), ci::ParameterMap{});
    file(hc::boundaryTimingKey, hc::Boundary::getTimingParamDescriptors(), ci::ParameterMap{});
    return dictionary;
}

template <class F> double median(int repeats, F&& run)
{
    std::vector<double> times;
    for (int k = 0; k < repeats; ++k)
    {
        const Clock::time_point start = Clock::now();
        run();
        times.push_back(milliseconds(Clock::now() - start));
    }
    return bench::median(times);
}

int runBenchmark(int repeats)
{
    wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
    hc::Boundary::applyStartUpLayouts();
    const auto graph = buildGraph();
    const auto node = boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("boundary", graph);
    const auto climatic = ci::test::climatic::countriesWithTestland();

    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "boundary bridge benchmark", wxPoint(0, 0), wxSize(560, 900));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* panel = new TorviKastelworksWidgets::TorviBoundaryPanel(frame, ci::test::themedLayout(wxColour(80, 82, 84)));
    frame->GetSizer()->Add(panel, 1, wxEXPAND);
    frame->Show();
    wxTheApp->Yield(true);
    auto bridge = boost::make_shared<Veltrin::BoundaryBridge>(panel, climatic);

    std::printf("graph: %zu arches; median of %d\n", graph->getArches().size(), repeats);
    std::printf("conditions  updateBoundarySolvers  three solvers alone  ratio\n");
    double rebuild100 = 0;
    for (const int count : {20, 100, 300})
    {
        ci::ParameterMap defaults;
        hc::Boundary::makeDefault(defaults);
        const auto editor = boost::make_shared<Editor>(
            boost::shared_ptr<ci::UnitsManager>(), node, sectionDictionary(), defaults,
            hc::Boundary::getParamDescriptors(), hc::Boundary::getCouplingParamDescriptors(),
            hc::Boundary::getGroupingParamDescriptors(), 40);
        for (int id = 0; id < count; ++id)
        {
            editor->addBoundary(L"");
            editor->setBoundary(id, condition(id));
        }
        const auto& arches = graph->getArches();
        for (std::size_t i = 0; i < arches.size(); ++i)
            arches[i]->boundaryID = static_cast<int>(i % static_cast<std::size_t>(count));
        editor->invalidateUI();
        bridge->setGraphManager(editor);
        if (bridge->getBoundarySolvers().size() != 3)
        {
            std::fprintf(stderr, "the rebuild failed with %d conditions\n", count);
            return 2;
        }

        const double rebuild = median(repeats, [&] { bridge->updateBoundarySolvers(); });
        const auto morphology = editor->getBoundaryMorphology();
        const double alone =
            median(repeats,
                   [&]
                   {
                       std::vector<ci::ParameterMap> boundaries;
                       for (int id = 0; id < count; ++id)
                           boundaries.push_back(editor->getBoundary(id));
                       for (const char* variant : {"flows", "dew", "mold"})
                       {
                           hc::BoundarySolver solver(
                               {}, boundaries, editor->getBoundaryCoupling(), editor->getBoundaryGrouping(),
                               editor->getBoundaryTiming(), climatic,
                               [&](int i, int j) { return morphology->touching(i, j); },
                               [&](int i) { return morphology->used(i); }, variant, L"", false);
                           solver.precompute();
                       }
                   });
        std::printf("%10d  %18.2f ms  %16.2f ms  %5.2f\n", count, rebuild, alone, rebuild / alone);
        if (count == 100)
            rebuild100 = rebuild;

        if (count == 300)
        {
            int hits = 0;
            const double queries =
                median(repeats,
                       [&]
                       {
                           for (int q = 0; q < kQueries; ++q)
                               hits += (bridge->connectedBoundaries(q % count, (q + 1) % count) ? 1 : 0) +
                                       (bridge->usedBoundary(q % count) ? 1 : 0);
                       });
            const double direct =
                median(repeats,
                       [&]
                       {
                           for (int q = 0; q < kQueries; ++q)
                               hits += (morphology->touching(q % count, (q + 1) % count) ? 1 : 0) +
                                       (morphology->used(q % count) ? 1 : 0);
                       });
            std::printf("%d connectedBoundaries + usedBoundary calls (300 conditions): bridge %.3f ms, "
                        "morphology %.3f ms, ratio %.2f (target < 5 ms; %d hits)\n",
                        kQueries, queries, direct, queries / direct, hits);
        }
    }
    std::printf("100 conditions: %.2f ms (target < 60 ms)\n", rebuild100);
    frame->Destroy();
    wxTheApp->Yield(true);
    bridge.reset();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    return bench::runWithToolkit(argv, [repeats] { return runBenchmark(repeats); });
}

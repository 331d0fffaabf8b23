// Times Veltrin::Merger::merge, as the merge step calls it, on a source
// section of a grid of square regions (1,000 and 4,000 of them) whose outer
// arches carry three boundary conditions and whose bottom arches carry a
// segment material, merged into an empty project. Prints both times and their
// ratio: with a merge linear in the number of regions the ratio is 4.
//
//   merger_bench [repetitions]

#include "common/Timing.h"

#include "AnySerializationTypes.h"
#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Merger.h"
#include "ProjectData.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/Material.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using Vec = ci::math::vec2<double>;
using ci::geometry::AreasGraph2D;
using ci::geometry::BoundaryGraph2D;
using ci::geometry::LinesGraph2D;
using ci::heat_conduction_2d::Material;
using Document = boost::shared_ptr<Veltrin::ProjectData>;

// Expects a validator that holds a graph; a graph of another type than G yields an empty pointer.
// Callers change the graph through the result, bypassing the validator, so they have to call
// invalidate afterwards.
template <class G> boost::shared_ptr<G> graphOf(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    return boost::dynamic_pointer_cast<G>(
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node)->getGraph());
}

// Makes the project for both roles: gridSource fills one as the source, and timeMerge takes an
// untouched one as the target.
Document newDocument()
{
    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    auto document = boost::make_shared<Veltrin::ProjectData>(countries, Veltrin::Settings(),
                                                             Veltrin::ProjectDataSettings{});
    document->clear(true, false, std::string());
    return document;
}

// Starts from the default parameters and replaces only the ID, name, type and air temperature. The
// double parameter matters: callers pass integers such as 20, which become doubles before they are
// stored.
void fileCondition(ci::DictionaryAlgorithmValidator& dictionary, int id, const wchar_t* name, double air)
{
    auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
    ci::ParameterMap map = node->getParameterMap();
    ci::heat_conduction_2d::Boundary::makeDefault(map);
    map["id"] = id;
    map["name"] = std::wstring(name);
    // The map keeps the exact type it is given, so the text is wrapped in std::string; a bare
    // literal would be stored as a character pointer.
    map["type"] = std::string("environment_air");
    // The cast returns a copy of the nested map, so the changed copy has to be put back below or
    // the temperature would be lost.
    ci::ParameterMap flows = boost::any_cast<ci::ParameterMap>(map["flows"]);
    flows["air_temperature"] = air;
    map["flows"] = flows;
    node->setParameterMap(map, true);
    dictionary.connect(node, "boundaries", "boundary" + std::to_string(id));
}

// A grid of columns x rows unit squares of 0.1 m, every one filled.
Document gridSource(int columns, int rows)
{
    Document document = newDocument();
    auto& graph = *document->getValidatorGraph();
    const auto lines = graphOf<LinesGraph2D>(graph.getConstructionLinesValidator(0));
    const double h = 0.1;
    std::vector<LinesGraph2D::node_t*> nodes;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i)
            nodes.push_back(lines->addNode(Vec(i * h, j * h), false, 0));
    // Nodes were added row by row with columns + 1 in each row. With 40 columns, at(2, 1) is node
    // 43.
    const auto at = [&](int i, int j) { return nodes[static_cast<std::size_t>(j * (columns + 1) + i)]; };
    // Horizontal lines first, then vertical ones. A grid of 40 x 25 gets 26 * 40 = 1040 horizontal
    // and 25 * 41 = 1025 vertical arches.
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i < columns; ++i)
            lines->addArch(at(i, j), at(i + 1, j));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i <= columns; ++i)
            lines->addArch(at(i, j), at(i, j + 1));
    // The nodes and arches were added directly to the graph, so the validator has to be told
    // before the areas that depend on it are validated.
    graph.getConstructionLinesValidator(0)->invalidate();

    // The areas are worked out from the lines here, so the planar graph and the area graph are
    // fetched only afterwards. Without them there is nothing to measure, hence the abort.
    if (!graph.getAreasValidator(0, 0)->validate())
        std::abort();
    const auto planar = graphOf<LinesGraph2D>(graph.getPSLGConstructionLinesValidator(0));
    const auto areas = graphOf<AreasGraph2D>(graph.getAreasValidator(0, 0));
    Material material;
    material.m_strName = L"block";
    material.m_conductivity = ci::math::vec3<double>(1, 1, 1);
    // One fill per square, started at its centre so that the point lies on no line: square (0, 0)
    // starts at (0.05, 0.05).
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            ci::geometry::floodFill(*planar, *areas, Vec((i + 0.5) * h, (j + 0.5) * h), material,
                                    boost::function1<void, AreasGraph2D::cycle_set_t&>());
    ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
    Material paint;
    paint.m_strName = L"paint";
    // Both ends of a horizontal arch come from the same j * h, so the exact comparison holds. Each
    // of these arches gets its own copy of the paint material.
    for (auto* arch : areas->getArches())
        if (arch->v1.y == arch->v2.y)
            arch->material = boost::make_shared<Material>(paint);
    graph.getAreasValidator(0, 0)->invalidate();

    const auto dictionary =
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph.getDictionaryValidator(0, 0, 0));
    // The IDs 0, 1 and 2 are the values that the arches receive as boundaryID below.
    fileCondition(*dictionary, 0, L"Internal", 20);
    fileCondition(*dictionary, 1, L"External", 0);
    fileCondition(*dictionary, 2, L"Side", 10);
    if (!graph.getBoundaryValidator(0, 0, 0)->validate())
        std::abort();
    const auto boundary = graphOf<BoundaryGraph2D>(graph.getBoundaryValidator(0, 0, 0));
    // The tests run in order: both ends at x = 0 gives 0, any other vertical arch gives 1, and the
    // rest give 2. The left edge would pass the second test too, so it has to come first. An arch
    // from x = 0 to x = 0.1 fails both and gets 2.
    for (auto* arch : boundary->getArches())
        arch->boundaryID = arch->v1.x == 0 && arch->v2.x == 0 ? 0 : arch->v1.x == arch->v2.x ? 1 : 2;
    graph.getBoundaryValidator(0, 0, 0)->invalidate();
    return document;
}

// One merge of the source into a new empty project, timed from the merger's
// construction to the end of merge (the merge step's work).
double timeMerge(const Document& source)
{
    // A new target for each call keeps earlier merges out of the measurement, while the source is
    // shared by all repetitions.
    const Document target = newDocument();
    const auto& graph = *target->getValidatorGraph();
    const auto lines = graphOf<LinesGraph2D>(graph.getConstructionLinesValidator(0));
    // Both editors are built on the target's own graphs, and before the clock starts, so their
    // construction is not counted.
    const auto linesEditor = boost::make_shared<ci::geometry::LinesGUIManager>(
        nullptr, lines, nullptr, ci::geometry::LinesGUIManager::sync_validators_t(), 10, 32, 1e-4, false);
    const auto areasEditor = boost::make_shared<ci::geometry::AreasGUIManager>(
        nullptr, graphOf<LinesGraph2D>(graph.getPSLGConstructionLinesValidator(0)),
        graphOf<AreasGraph2D>(graph.getAreasValidator(0, 0)),
        boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
            graph.getGroupsCyclesSyncValidator(0, 0)),
        10);
    const auto start = bench::Clock::now();
    Veltrin::Merger merger(target, source, nullptr, linesEditor, areasEditor, ci::ParameterMap{}, {});
    merger.merge(0, 0, 0, 0, 0, 0, 0, 0, false);
    const double seconds = bench::secondsSince(start);
    // The target began empty, so it should now have at least as many regions as the source. Fewer
    // only print a warning; the time is still returned.
    if (graphOf<AreasGraph2D>(graph.getAreasValidator(0, 0))->getCycles().size() <
        graphOf<AreasGraph2D>(source->getValidatorGraph()->getAreasValidator(0, 0))->getCycles().size())
        std::fprintf(stderr, "the merge lost regions\n");
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    // Three repetitions without an argument; zero, a negative number or text gives one.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Veltrin::addAnySerializationTypes();
    ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
    struct Size
    {
        int columns;
        int rows;
    };
    std::vector<double> medians;
    // 40 x 25 = 1000 and 80 x 50 = 4000 squares. Doubling both sides keeps the shape, so only the
    // number of regions changes.
    for (const Size size : {Size{40, 25}, Size{80, 50}})
    {
        // Built once per size and outside the timed part, as the grid itself is not what is
        // measured.
        const Document source = gridSource(size.columns, size.rows);
        std::vector<double> times;
        for (int r = 0; r < repetitions; ++r)
            times.push_back(timeMerge(source));
        medians.push_back(bench::median(times));
        std::printf("%d regions: %.3f s (median of %d)\n", size.columns * size.rows, medians.back(),
                    repetitions);
    }
    // With four times the regions, a merge of quadratic cost would come out near 16, far from the
    // 4 of a linear one.
    std::printf("ratio 4000 / 1000: %.2f (at most about 5 wanted)\n", medians[1] / medians[0]);
    return 0;
}

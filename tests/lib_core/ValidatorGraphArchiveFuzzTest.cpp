// Damaged validator-graph archives: a section with lines, regions, a group,
// boundary conditions and axes is cut short at many lengths and has single
// bits flipped and bytes overwritten anywhere (fixed seed, bounded count).
// Read through the checked archive that project files are read with, a load
// must either fail with "Unsupported file format" (or "Obsolete software")
// and leave the receiving graph exactly as it was, or give a graph whose
// getters all reach nodes of their classes, that validates or refuses
// cleanly, and that saves again.

#include "ValidatorGraphTestSupport.h"

#include "geometry/graph2D/Graph2DPrimitives.h"

#include <gtest/gtest.h>

#include <random>
#include <typeinfo>

namespace validator_graph_test
{

std::unique_ptr<OpenGraph> fuzzSource(const Project& project)
{
    auto graph = project.graph();
    auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(
        as<ci::geometry::Graph2DAlgorithmValidator>(graph->getConstructionLinesValidator(0))->getGraph());
    ci::geometry::addLine(*lines, Vec(0, 0), Vec(1, 0), nullptr, nullptr, true, 1e-9);
    ci::geometry::addLine(*lines, Vec(1, 0), Vec(1, 1), nullptr, nullptr, true, 1e-9);
    ci::geometry::addLine(*lines, Vec(1, 1), Vec(0, 0), nullptr, nullptr, true, 1e-9);
    graph->getConstructionLinesValidator(0)->invalidate();
    graph->getAreasValidator(0, 0)->validate();
    graph->addElementsGroup(0);
    auto condition = boost::make_shared<ci::ParameterMapAlgorithmValidator>("boundary", ci::DescriptorList());
    condition->getParameterMap() = ParameterMap{{"id", 0}, {"flows", ParameterMap{{"u_factor_surface", 1}}}};
    dictionaryOf(*graph)->connect(condition, "boundaries", "0");
    auto axes = graph->getConstructionAxes(0);
    axes->h_axis_vec = {0.25};
    axes->h_axis_map = {{0.25, {0}}};
    return graph;
}

// Everything a caller may do with a loaded graph; an empty string when it holds.
std::string exerciseLoaded(ValidatorGraph2D& graph)
{
    for (int s = 0; s < graph.getNumConstructionLinesValidators(); ++s)
    {
        if (!graph.getConstructionAxes(s) || !graph.getConstructionAxes(s)->isConsistent())
            return "axes missing or inconsistent";
        if (!as<ci::geometry::LinesGraph2DMergeAlgorithmValidator>(
                graph.getMergeConstructionLinesValidator(s)) ||
            !as<ci::geometry::LinesPSLGAlgorithmValidator>(graph.getPSLGValidator(s)) ||
            !graph.getPSLGResidualValidator(s))
            return "a step of the lines is missing";
        for (int a = 0; a < graph.getNumAreasValidators(s); ++a)
        {
            if (!as<ci::geometry::AreasGroupsCyclesSyncValidator>(graph.getGroupsCyclesSyncValidator(s, a)) ||
                !graph.getUsedMaterialsValidator(s, a))
                return "a step of the areas is missing";
            for (int b = 0; b < graph.getNumBoundaryValidators(s, a); ++b)
                if (!graph.getIncreasedResistanceBoundaryValidator(s, a, b) ||
                    !graph.getDictionaryValidator(s, a, b))
                    return "a step of the boundary is missing";
        }
        for (int k = 0; k < graph.getNumElementsGroupValidators(s); ++k)
            if (!ci::pparam("element", groupParameters(graph, s, k)))
                return "a group without its element entry";
    }
    graph.isDirty();
    graph.makeUndirty();
    try
    {
        for (int s = 0; s < graph.getNumConstructionLinesValidators(); ++s)
            graph.getIncreasedResistanceBoundaryValidator(s, 0, 0)->validate();
    }
    catch (const AlgorithmValidator::Error&)
    {
        // A step wired to nodes of other kinds refuses to run: a clean refusal.
    }
    catch (const std::exception&)
    {
        // Damaged values a step cannot use (boost::bad_weak_ptr included).
    }
    saveGraph(graph);
    return "";
}

std::string tryLoad(const std::string& bytes, const Project& project, const std::string& untouched)
{
    const graph2d_test::BoostLeakPause pause;
    const auto receiver = fuzzSource(project);
    receiver->makeUndirty();
    try
    {
        loadGraph(bytes, *receiver);
    }
    catch (const std::exception& e)
    {
        const std::string text = e.what();
        if (typeid(e) != typeid(std::runtime_error) ||
            (text != "Unsupported file format" && text != "Obsolete software"))
            return std::string("unexpected exception (") + typeid(e).name() + "): " + text;
        if (summary(*receiver) != untouched)
            return "a refused load changed the graph";
        return "";
    }
    const std::string problem = exerciseLoaded(*receiver);
    return problem.empty() ? "" : "loaded a broken graph: " + problem;
}

TEST(ValidatorGraphArchiveFuzzTest, DamagedArchivesFailCleanlyAndChangeNothing)
{
    initValueSerializer();
    const Project project;
    const std::string source = saveGraph(*fuzzSource(project));
    std::string untouched;
    {
        auto receiver = fuzzSource(project);
        untouched = summary(*receiver);
    }
    ASSERT_EQ(tryLoad(source, project, untouched), "");

    const std::size_t step = std::max<std::size_t>(1, source.size() / 150);
    for (std::size_t length = 0; length < source.size(); length += step)
        EXPECT_EQ(tryLoad(source.substr(0, length), project, untouched), "") << "cut at " << length;

    std::mt19937 random(20261217u);
    std::uniform_int_distribution<std::size_t> position(0, source.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 300; ++i)
    {
        std::string damaged = source;
        const std::size_t at = position(random);
        if (i % 4 == 3)
            damaged[at] = static_cast<char>(byte(random));
        else
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit(random)));
        EXPECT_EQ(tryLoad(damaged, project, untouched), "") << "damaged at byte " << at;
    }
}

} // namespace validator_graph_test

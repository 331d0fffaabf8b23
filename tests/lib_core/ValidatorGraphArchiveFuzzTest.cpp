// Damaged validator-graph archives: a section with lines, regions, a group,
// boundary conditions and axes, read through the checked archive that project
// files are read with. The archive reads every byte it wrote, so every copy
// cut short is refused ("Unsupported file format") and leaves the receiving
// graph exactly as it was. A copy with one bit flipped or one byte overwritten
// (fixed seed, bounded count) is refused the same way, or may read as other
// values: the graph it gives must then have every step of its pipeline in
// place, consistent graph documents, and take an edit, a run and a save.

#include "ValidatorGraphTestSupport.h"

#include "DamagedReadLimit.h"
#include "LoadedValidatorGraphCheck.h"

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

// A loaded graph is checked, edited and saved; an empty string when it holds.
std::string exerciseLoaded(ValidatorGraph2D& graph)
{
    std::string problem = loaded_graph_check::checkLoadedGraph(graph);
    if (problem.empty())
        problem = loaded_graph_check::editLoadedGraph(graph);
    if (!problem.empty())
        return problem;
    saveGraph(graph);
    return "";
}

// The outcome of one load: "" when it was refused cleanly with the receiving
// graph untouched, "loaded" when it loaded a graph that passed the checks,
// otherwise what went wrong.
std::string tryLoad(const std::string& bytes, const Project& project, const std::string& untouched)
{
    const graph2d_test::BoostLeakPause pause;
    const graph2d_test::DamagedReadLimit limit;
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
    return problem.empty() ? "loaded" : "loaded a broken graph: " + problem;
}

TEST(ValidatorGraphArchiveFuzzTest, EveryCutIsRefusedAndChangesNothing)
{
    initValueSerializer();
    const Project project;
    const std::string source = saveGraph(*fuzzSource(project));
    const std::string untouched = summary(*fuzzSource(project));
    ASSERT_EQ(tryLoad(source, project, untouched), "loaded");

    // The archive reads every byte it wrote: a copy cut short anywhere lacks some.
    const std::size_t step = std::max<std::size_t>(1, source.size() / 150);
    for (std::size_t length = 0; length < source.size(); length += step)
        EXPECT_EQ(tryLoad(source.substr(0, length), project, untouched), "") << "cut at " << length;
    for (std::size_t length = source.size() - std::min<std::size_t>(source.size(), 64);
         length < source.size(); ++length)
        EXPECT_EQ(tryLoad(source.substr(0, length), project, untouched), "") << "cut at " << length;
}

TEST(ValidatorGraphArchiveFuzzTest, FlippedBitsAndBytesFailCleanlyOrGiveAWorkingGraph)
{
    initValueSerializer();
    const Project project;
    const std::string source = saveGraph(*fuzzSource(project));
    const std::string untouched = summary(*fuzzSource(project));

    std::mt19937 random(20261217u);
    std::uniform_int_distribution<std::size_t> position(0, source.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    std::uniform_int_distribution<int> byte(0, 255);
    int loaded = 0;
    for (int i = 0; i < 300; ++i)
    {
        std::string damaged = source;
        const std::size_t at = position(random);
        if (i % 4 == 3)
            damaged[at] = static_cast<char>(byte(random));
        else
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit(random)));
        const std::string outcome = tryLoad(damaged, project, untouched);
        loaded += outcome == "loaded" ? 1 : 0;
        EXPECT_TRUE(outcome.empty() || outcome == "loaded") << "damaged at byte " << at << ": " << outcome;
    }
    // Values change without breaking the framing in part of the copies: those must work.
    EXPECT_GT(loaded, 0);
}

} // namespace validator_graph_test

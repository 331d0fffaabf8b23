/*
 * Checks two pipeline steps: a merge that copies its input graphs into one lines graph, and a
 * bands step that adds adiabatic rectangles beside a drawing. The tests wire steps and graph
 * holders with connect(), validate the last node of interest so that the steps before it run, and
 * then look at the graph objects through pointers they kept. The bands step has two outputs: new
 * geometry goes into the graph it shares with the merge, and fill positions and materials go into
 * the parameter map of a results node. Wrong wiring, repeated runs and archives are covered for
 * both steps.
 */
#include "Graph2DAutoAdiabaticAlgorithmValidatorInst.h"
#include "Graph2DMergeAlgorithmValidatorInst.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Lines = ci::geometry::LinesGraph2D;
using Elements = ci::geometry::ElementsGraph2D;
using Areas = ci::geometry::AreasGraph2D;
using Vec = Lines::vec2_t;
using Merge = ci::geometry::LinesGraph2DMergeAlgorithmValidator;
using Bands = ci::geometry::LinesGraph2DAutoAdiabaticAlgorithmValidator;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using ci::AlgorithmValidator;
using ci::ParameterMapAlgorithmValidator;

boost::shared_ptr<Lines> newLines()
{
    return boost::make_shared<Lines>(Vec(1, 1), true, true);
}

// Takes lo and hi as opposite corners and goes lo, (hi.x, lo.y), hi, (lo.x, hi.y), so an undamaged
// copy always has four nodes and four arches to count.
void addRectangle(Lines& graph, Vec lo, Vec hi)
{
    Lines::Node* n[4] = {graph.addNode(lo, false, 0), graph.addNode(Vec(hi.x, lo.y), false, 0),
                         graph.addNode(hi, false, 0), graph.addNode(Vec(lo.x, hi.y), false, 0)};
    // The modulo closes the loop: for i = 3 the arch runs from n[3] back to n[0].
    for (int i = 0; i < 4; ++i)
        graph.addArch(n[i], n[(i + 1) % 4]);
}

// The first corner is not repeated at the end of the list, because addCycle closes the outline
// itself: a square contributes four arches, which the count of five in the corner test relies on.
boost::shared_ptr<Elements> elementSquare(Vec lo, double size)
{
    auto graph = boost::make_shared<Elements>(Vec(1, 1), true);
    graph->addCycle(std::list<Vec>{lo, Vec(lo.x + size, lo.y), Vec(lo.x + size, lo.y + size), Vec(lo.x, lo.y + size)},
                    nullptr);
    return graph;
}

// Keeps the order of getNodes(), so a caller can check which node comes first as well as which
// nodes exist.
std::vector<std::pair<double, double>> positions(const Lines& graph)
{
    std::vector<std::pair<double, double>> result;
    for (const auto* node : graph.getNodes())
        result.emplace_back(node->position.x, node->position.y);
    return result;
}

// Members are initialised in the order they are declared, so the output graph has to stay above
// the holder that is built from it. A test keeps its own access to the graph through output and
// never has to ask the node for it.
struct MergeSetup
{
    boost::shared_ptr<Lines> output = newLines();
    boost::shared_ptr<Merge> merge = boost::make_shared<Merge>("merge");
    boost::shared_ptr<Holder> outputNode = boost::make_shared<Holder>("merged_construction_lines", output);
    std::vector<boost::shared_ptr<AlgorithmValidator>> inputs;
    // One entry for each call of the step notifier, in the order of the calls, so both the size of
    // the shares and their sequence can be compared.
    std::vector<int> reported;

    MergeSetup()
    {
        AlgorithmValidator::connect(merge, outputNode);
        // The lambda captures this, so a setup has to stay where it was built; a copy would still
        // report into the first object's vector.
        merge->setStepNotifier([this](int steps, const std::wstring&) { reported.push_back(steps); });
    }
    // The order of the calls matters: the merge copies its inputs in the order they were
    // connected, and the corner test expects the first input's nodes at the front.
    void addInput(const boost::shared_ptr<ci::geometry::Graph2DBase>& graph)
    {
        inputs.push_back(boost::make_shared<Holder>("input", graph));
        AlgorithmValidator::connect(inputs.back(), merge);
    }
};

// Ten steps are divided among the graph inputs by integer division and a remainder is reported at
// the end. Three inputs give 10 / 3 = 3 each and then 1, two give 5 and 5 with nothing left, and
// none gives a single report of 10.
TEST(Graph2DMergeAlgorithmValidatorTest, InputsAreCopiedSideBySideWithTheirShares)
{
    struct Case
    {
        int graphInputs;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{1, {10}}, Case{2, {5, 5}}, Case{3, {3, 3, 3, 1}}, Case{0, {10}}})
    {
        SCOPED_TRACE(c.graphInputs);
        MergeSetup s;
        for (int i = 0; i < c.graphInputs; ++i)
        {
            auto lines = newLines();
            // Neighbouring rectangles touch: input 0 ends at x = 1, where input 1 begins. Three
            // inputs must still give 12 nodes and 12 arches, so coinciding corners and sides of
            // different inputs are not joined.
            addRectangle(*lines, Vec(i, 0), Vec(i + 1, 1));
            s.addInput(lines);
        }
        // The section's parameters: validated, not read.
        const auto parameters = boost::make_shared<ParameterMapAlgorithmValidator>("global", ci::DescriptorList());
        // With zero graph inputs this is the only connection into the merge, and validation must
        // still succeed. A merge with no input whatever throws instead, as the wiring test shows.
        AlgorithmValidator::connect(parameters, s.merge, "parameters", "merge");
        ASSERT_TRUE(s.outputNode->validate());
        EXPECT_EQ(s.reported, c.expected);
        EXPECT_EQ(s.output->getNodes().size(), 4u * c.graphInputs);
        EXPECT_EQ(s.output->getArches().size(), 4u * c.graphInputs);
    }
}

// The merge copies and does not weld. The line's end and the square's corner both lie at (0, 0)
// and stay separate nodes, and the arches add up to 1 + 4 = 5.
TEST(Graph2DMergeAlgorithmValidatorTest, LineEndOnAnElementCornerGivesTwoNodes)
{
    MergeSetup s;
    auto lines = newLines();
    Lines::Node* free = lines->addNode(Vec(-1, 0), false, 0);
    Lines::Node* end = lines->addNode(Vec(0, 0), false, 0);
    lines->addArch(free, end);
    s.addInput(lines);
    s.addInput(elementSquare(Vec(0, 0), 1));
    ASSERT_TRUE(s.outputNode->validate());
    const auto p = positions(*s.output);
    EXPECT_EQ(std::count(p.begin(), p.end(), std::make_pair(0.0, 0.0)), 2);
    EXPECT_EQ(s.output->getArches().size(), 5u);
    // The lines come first, in their own order.
    EXPECT_EQ(p.front(), std::make_pair(-1.0, 0.0));
}

TEST(Graph2DMergeAlgorithmValidatorTest, EmptyLinesAndElementsGiveTheElementsOutline)
{
    MergeSetup s;
    s.addInput(newLines());
    const auto elements = elementSquare(Vec(2, 3), 1);
    s.addInput(elements);
    ASSERT_TRUE(s.outputNode->validate());
    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(s.output->getArches().size(), elements->getArches().size());
    for (std::size_t i = 0; i < elements->getArches().size(); ++i)
    {
        const auto* in = elements->getArches()[i];
        const auto* out = s.output->getArches()[i];
        // The fields can be compared directly only because the empty first input puts nothing
        // ahead of the square in the output.
        EXPECT_EQ(out->v1, in->v1);
        EXPECT_EQ(out->v2, in->v2);
        EXPECT_EQ(out->length, in->length);
        EXPECT_EQ(out->c, in->c);
    }
}

TEST(Graph2DMergeAlgorithmValidatorTest, RecomputingDropsWhatWasAddedSince)
{
    MergeSetup s;
    auto lines = newLines();
    addRectangle(*lines, Vec(0, 0), Vec(1, 1));
    s.addInput(lines);
    ASSERT_TRUE(s.outputNode->validate());
    s.output->addNode(Vec(5, 5), false, 0);
    // The extra node was put straight into the graph, past the step. Invalidating the merge makes
    // the next validation run it again, and the result is 4 nodes, not 5, because the output is
    // rebuilt and not appended to.
    s.merge->invalidate();
    ASSERT_TRUE(s.outputNode->validate());
    EXPECT_EQ(s.output->getNodes().size(), 4u);
}

TEST(Graph2DMergeAlgorithmValidatorTest, WrongWiringLeavesTheOutputUntouched)
{
    {
        MergeSetup s;
        auto lines = newLines();
        addRectangle(*lines, Vec(0, 0), Vec(1, 1));
        s.addInput(lines);
        // The refused graph comes second, behind a good one. A merge that checked each input only
        // when copying it would already have replaced the node at (7, 7).
        s.addInput(boost::make_shared<Areas>(Vec(1, 1), true));
        s.output->addNode(Vec(7, 7), false, 0);
        try
        {
            // Called on the merge itself inside a try block, because the error code is checked too
            // and EXPECT_THROW looks only at the type.
            s.merge->validate();
            FAIL() << "an areas graph input must be refused";
        }
        catch (const AlgorithmValidator::Error& e)
        {
            EXPECT_EQ(e.code, 1);
        }
        EXPECT_EQ(positions(*s.output), (std::vector<std::pair<double, double>>{{7, 7}}));
    }
    {
        const auto merge = boost::make_shared<Merge>("merge");
        const auto output = boost::make_shared<Holder>("out", newLines());
        AlgorithmValidator::connect(merge, output);
        EXPECT_THROW(merge->validate(), AlgorithmValidator::Error) << "no input";
    }
}

TEST(Graph2DMergeAlgorithmValidatorTest, ArchiveRoundTripsAndRefusesNewerVersions)
{
    // Saved through a pointer to the base class, so loading has to recreate the derived type; the
    // cast below checks that it did.
    const boost::shared_ptr<AlgorithmValidator> node = boost::make_shared<Merge>("merge");
    const std::string bytes = ci::test::saveToBytes(node);
    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
    ASSERT_NE(dynamic_cast<Merge*>(loaded.get()), nullptr);
    EXPECT_EQ(ci::test::saveToBytes(loaded), bytes);
    const std::string raw = ci::test::saveToBytes(node, boost::archive::no_header);
    // A control for the next check: writing version 1 must give back identical bytes, so the
    // refused archive differs only in announcing version 2.
    ASSERT_EQ(ci::test::withVersionAt(raw, "graph2D_merge_validator_t", 1, 1), raw);
    const graph2d_test::BoostLeakPause pause;
    EXPECT_THROW(ci::test::loadFromBytes(ci::test::withVersionAt(raw, "graph2D_merge_validator_t", 1, 2), loaded,
                                         boost::archive::no_header),
                 std::runtime_error);
}

// The bands step wired as in a section's pipeline: the graph is shared by
// "merged_construction_lines" and "auto_adiabatic_construction_lines".
struct BandsSetup
{
    // Both holders below are built from this one graph, so it has to be declared first. The step
    // edits it in place: validating merged gives the bare drawing, validating output gives the
    // drawing with its bands.
    boost::shared_ptr<Lines> graph = newLines();
    boost::shared_ptr<Holder> merged = boost::make_shared<Holder>("merged_construction_lines", graph);
    boost::shared_ptr<ParameterMapAlgorithmValidator> global =
        boost::make_shared<ParameterMapAlgorithmValidator>("global", ci::DescriptorList());
    boost::shared_ptr<Bands> bands = boost::make_shared<Bands>("auto_adiabatic");
    boost::shared_ptr<Holder> output = boost::make_shared<Holder>("auto_adiabatic_construction_lines", graph);
    boost::shared_ptr<ParameterMapAlgorithmValidator> results =
        boost::make_shared<ParameterMapAlgorithmValidator>("results", ci::DescriptorList());

    BandsSetup()
    {
        AlgorithmValidator::connect(merged, bands, "graph", "auto_adiabatic");
        AlgorithmValidator::connect(global, bands, "parameters", "auto_adiabatic");
        AlgorithmValidator::connect(bands, output);
        // The results node is a consumer of the step, not an input. The step fills its map while
        // running, so validating output is enough to make the results readable.
        AlgorithmValidator::connect(bands, results, "auto_adiabatic", "results");
    }
    // Only usable after the step has run: before that the key does not exist and at() throws, and
    // any_cast throws if the stored type differs.
    std::vector<Vec> fillPositions() const
    {
        return boost::any_cast<std::vector<Vec>>(results->getParameterMap().at("fill_positions"));
    }
};

// Accepts either direction, so the expected sides need not follow the way the step draws them.
bool hasArch(const Lines& graph, Vec a, Vec b)
{
    for (const auto* arch : graph.getArches())
        if ((arch->getNode1()->position == a && arch->getNode2()->position == b) ||
            (arch->getNode1()->position == b && arch->getNode2()->position == a))
            return true;
    return false;
}

TEST(Graph2DAutoAdiabaticAlgorithmValidatorTest, BandsFollowTheFlowDirectionHint)
{
    struct Case
    {
        const char* what;
        // When false the key is left out of the map entirely, and hint is not used.
        bool setHint;
        int hint;
        std::vector<Vec> expected;
        std::vector<std::pair<Vec, Vec>> someSides;
    };
    // The drawing spans 0 to 2 by 0 to 0.5 and a band is 0.2 wide. The lower band covers y from
    // -0.2 to 0 with its centre at (1, -0.1), the upper one 0.5 to 0.7 with its centre at (1,
    // 0.6). Left and right bands have their centres at x = -0.1 and 2.1, at half height 0.25. A
    // missing hint acts like 0, and -1 acts like 2.
    const std::vector<Case> cases{
        {"hint 2: below and above", true, 2, {Vec(1, -0.1), Vec(1, 0.6)},
         {{Vec(0, -0.2), Vec(2, -0.2)}, {Vec(2, 0.7), Vec(0, 0.7)}}},
        {"hint 0: left and right", true, 0, {Vec(-0.1, 0.25), Vec(2.1, 0.25)},
         {{Vec(-0.2, 0), Vec(-0.2, 0.5)}, {Vec(2.2, 0), Vec(2.2, 0.5)}}},
        {"no hint: left and right", false, 0, {Vec(-0.1, 0.25), Vec(2.1, 0.25)}, {}},
        {"hint -1: below and above", true, -1, {Vec(1, -0.1), Vec(1, 0.6)}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BandsSetup s;
        addRectangle(*s.graph, Vec(0, 0), Vec(2, 0.5));
        s.global->getParameterMap()["adiabatic_areas_autogeneration"] = true;
        if (c.setHint)
            s.global->getParameterMap()["flow_direction_hint"] = c.hint;
        ASSERT_TRUE(s.output->validate());
        const std::vector<Vec> positions = s.fillPositions();
        ASSERT_EQ(positions.size(), 2u);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(positions[i].x, c.expected[i].x, 1e-12);
            EXPECT_NEAR(positions[i].y, c.expected[i].y, 1e-12);
        }
        for (const auto& [a, b] : c.someSides)
            EXPECT_TRUE(hasArch(*s.graph, a, b));
        // Four drawing corners, two of them shared with each band: 8 nodes.
        EXPECT_EQ(s.graph->getNodes().size(), 8u) << "band corners on drawing corners reuse those nodes";
        // Four arches of the drawing and four for each band: 4 + 2 * 4 = 12. The side where a band
        // touches the drawing is therefore present twice between the same two nodes.
        EXPECT_EQ(s.graph->getArches().size(), 12u);
        const auto materials = boost::any_cast<std::vector<ci::heat_conduction_2d::Material>>(
            s.results->getParameterMap().at("fill_base_cycles"));
        ASSERT_EQ(materials.size(), 2u);
        EXPECT_EQ(materials[0].m_type, ci::heat_conduction_2d::Material::Adiabatic);
        EXPECT_EQ(materials[0].m_color.y, 0.7f);
        EXPECT_EQ(materials[0].m_dThickness, 0.2);
        EXPECT_EQ(materials[0], materials[1]);
    }
}

TEST(Graph2DAutoAdiabaticAlgorithmValidatorTest, RequestOffAndEmptyDrawingAddNothing)
{
    // The one flag drives both cases: false is a drawing with the request off, true is the request
    // on with nothing drawn.
    for (const bool emptyDrawing : {false, true})
    {
        SCOPED_TRACE(emptyDrawing);
        BandsSetup s;
        if (!emptyDrawing)
            addRectangle(*s.graph, Vec(0, 0), Vec(2, 0.5));
        s.global->getParameterMap()["adiabatic_areas_autogeneration"] = emptyDrawing;
        // A marker of one default material. The step clears the positions but leaves this entry
        // alone, so the number of materials does not tell how many bands exist; the number of
        // positions does.
        s.results->getParameterMap()["fill_base_cycles"] = std::vector<ci::heat_conduction_2d::Material>(1);
        ASSERT_TRUE(s.output->validate());
        EXPECT_TRUE(s.fillPositions().empty());
        EXPECT_EQ(s.graph->getNodes().size(), emptyDrawing ? 0u : 4u);
        EXPECT_EQ(boost::any_cast<std::vector<ci::heat_conduction_2d::Material>>(
                      s.results->getParameterMap().at("fill_base_cycles"))
                      .size(),
                  1u)
            << "the last materials stay";
    }
}

TEST(Graph2DAutoAdiabaticAlgorithmValidatorTest, WiringWithoutResultsThrowsBeforeTheGraphIsTouched)
{
    const auto graph = newLines();
    addRectangle(*graph, Vec(0, 0), Vec(2, 0.5));
    const auto merged = boost::make_shared<Holder>("merged", graph);
    const auto global = boost::make_shared<ParameterMapAlgorithmValidator>("global", ci::DescriptorList());
    // The request is on and the drawing is not empty, so a step that got as far as the geometry
    // would have raised the node count from 4 to 8.
    global->getParameterMap()["adiabatic_areas_autogeneration"] = true;
    const auto bands = boost::make_shared<Bands>("auto_adiabatic");
    const auto output = boost::make_shared<Holder>("out", graph);
    AlgorithmValidator::connect(merged, bands, "graph", "auto_adiabatic");
    AlgorithmValidator::connect(global, bands, "parameters", "auto_adiabatic");
    AlgorithmValidator::connect(bands, output);
    EXPECT_THROW(bands->validate(), AlgorithmValidator::Error);
    EXPECT_EQ(graph->getNodes().size(), 4u);

    const auto unbound = boost::make_shared<Bands>("auto_adiabatic");
    // Connected without slot names, so the lookup of "graph" finds nothing. This fails with a
    // different exception type than the absent results node above.
    AlgorithmValidator::connect(merged, unbound);
    EXPECT_THROW(unbound->validate(), boost::bad_weak_ptr) << "no input bound as \"graph\"";
}

TEST(Graph2DAutoAdiabaticAlgorithmValidatorTest, ReMergeDropsTheBandsUntilTheStepRunsAgain)
{
    const auto lines = newLines();
    addRectangle(*lines, Vec(0, 0), Vec(2, 0.5));
    const auto linesNode = boost::make_shared<Holder>("construction_lines", lines);
    const auto merge = boost::make_shared<Merge>("merge");
    BandsSetup s;
    AlgorithmValidator::connect(linesNode, merge);
    AlgorithmValidator::connect(merge, s.merged);
    s.global->getParameterMap()["adiabatic_areas_autogeneration"] = true;
    ASSERT_TRUE(s.output->validate());
    EXPECT_EQ(s.graph->getArches().size(), 12u);
    merge->invalidate();
    // Validation stops at the node before the bands step, so the merge has rewritten the shared
    // graph while the step has not run again. Only validating output brings the bands back: 12
    // arches, then 4, then 12.
    ASSERT_TRUE(s.merged->validate());
    EXPECT_EQ(s.graph->getArches().size(), 4u) << "the merge rebuilt the shared graph";
    ASSERT_TRUE(s.output->validate());
    EXPECT_EQ(s.graph->getArches().size(), 12u);
}

TEST(Graph2DAutoAdiabaticAlgorithmValidatorTest, ArchiveRoundTripsAndRefusesNewerVersions)
{
    const boost::shared_ptr<AlgorithmValidator> node = boost::make_shared<Bands>("auto_adiabatic");
    const std::string bytes = ci::test::saveToBytes(node);
    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
    ASSERT_NE(dynamic_cast<Bands*>(loaded.get()), nullptr);
    EXPECT_EQ(ci::test::saveToBytes(loaded), bytes);
    const std::string key = "graph2D_auto_adiabatic_validator_t";
    const std::string raw = ci::test::saveToBytes(node, boost::archive::no_header);
    ASSERT_EQ(ci::test::withVersionAt(raw, key, 1, 1), raw);
    // Lives until the end of the test, so it spans the version check and all the failing loads in
    // the loop.
    const graph2d_test::BoostLeakPause pause;
    EXPECT_THROW(ci::test::loadFromBytes(ci::test::withVersionAt(raw, key, 1, 2), loaded, boost::archive::no_header),
                 std::runtime_error);
    // Tries every proper prefix of the archive, from no bytes to one byte short. Each must be
    // refused by an exception.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        bool refused = false;
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes.substr(0, length), loaded);
        }
        catch (const std::runtime_error&)
        {
            refused = true;
        }
        catch (const boost::archive::archive_exception&)
        {
            refused = true;
        }
        EXPECT_TRUE(refused) << length;
    }
}

} // namespace

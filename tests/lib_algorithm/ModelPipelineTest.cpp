/*
 * Runs the front of a section's pipeline as a whole, from drawn lines and an element group to
 * named areas. Edits go into the source graphs or the parameter map and are announced with
 * invalidate(); validating the areas node then pulls the work through merge, bands, clean-up and
 * fill. The tests read the outcome from the graphs the nodes share, and from the calculation log
 * when they need to know whether a step ran.
 */
#include "Graph2DAutoAdiabaticAlgorithmValidatorInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Graph2DMergeAlgorithmValidatorInst.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "ProcessLog.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace model_pipeline_test
{

using ci::AlgorithmValidator;
using ci::ParameterMapAlgorithmValidator;
using ci::geometry::AreasGraph2D;
using ci::geometry::ElementsGraph2D;
using ci::geometry::LinesGraph2D;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using Vec = ci::math::vec2<double>;
using Material = ci::heat_conduction_2d::Material;

// The front of a section's pipeline, wired as a section's validator graph
// wires it, from the construction lines and one element group to "areas".
struct Section
{
    // The graphs come before the nodes because members are initialised in declaration order and
    // each holder is built from its graph.
    boost::shared_ptr<LinesGraph2D> construction = boost::make_shared<LinesGraph2D>(Vec(1, 1), true, true);
    boost::shared_ptr<ElementsGraph2D> elements = boost::make_shared<ElementsGraph2D>(Vec(1, 1), true);
    // Held by two nodes, mergedNode and bandsNode, since the bands step adds to the merged lines
    // in place and does not make a graph of its own.
    boost::shared_ptr<LinesGraph2D> merged = boost::make_shared<LinesGraph2D>(Vec(1, 1), true, true);
    boost::shared_ptr<LinesGraph2D> pslgLines = boost::make_shared<LinesGraph2D>(Vec(1, 1), true, true);
    boost::shared_ptr<LinesGraph2D> residual = boost::make_shared<LinesGraph2D>(Vec(1, 1), true, true);
    boost::shared_ptr<AreasGraph2D> areas = boost::make_shared<AreasGraph2D>(Vec(1, 1), true);

    boost::shared_ptr<Holder> constructionNode = boost::make_shared<Holder>("construction_lines", construction);
    boost::shared_ptr<Holder> elementsNode = boost::make_shared<Holder>("elements_group", elements);
    boost::shared_ptr<ParameterMapAlgorithmValidator> global =
        boost::make_shared<ParameterMapAlgorithmValidator>("global_parameters", ci::DescriptorList());
    boost::shared_ptr<ci::geometry::LinesGraph2DMergeAlgorithmValidator> merge =
        boost::make_shared<ci::geometry::LinesGraph2DMergeAlgorithmValidator>("merge");
    boost::shared_ptr<Holder> mergedNode = boost::make_shared<Holder>("merged_construction_lines", merged);
    boost::shared_ptr<ci::geometry::LinesGraph2DAutoAdiabaticAlgorithmValidator> bands =
        boost::make_shared<ci::geometry::LinesGraph2DAutoAdiabaticAlgorithmValidator>("auto_adiabatic");
    boost::shared_ptr<Holder> bandsNode = boost::make_shared<Holder>("auto_adiabatic_construction_lines", merged);
    boost::shared_ptr<ParameterMapAlgorithmValidator> results =
        boost::make_shared<ParameterMapAlgorithmValidator>("results", ci::DescriptorList());
    boost::shared_ptr<ci::geometry::LinesPSLGAlgorithmValidator> pslg =
        boost::make_shared<ci::geometry::LinesPSLGAlgorithmValidator>("pslg");
    boost::shared_ptr<Holder> pslgNode = boost::make_shared<Holder>("pslg_construction_lines", pslgLines);
    boost::shared_ptr<Holder> residualNode = boost::make_shared<Holder>("pslg_residual", residual);
    boost::shared_ptr<ci::geometry::AreasPSLGFillAlgorithmValidator> fill =
        boost::make_shared<ci::geometry::AreasPSLGFillAlgorithmValidator>("pslg_fill");
    boost::shared_ptr<Holder> areasNode = boost::make_shared<Holder>("areas", areas);
    boost::shared_ptr<ci::geometry::AreasGroupsCyclesSyncValidator> sync =
        boost::make_shared<ci::geometry::AreasGroupsCyclesSyncValidator>("groups_cycles_sync");

    // The bands step reaches the fill by two routes: its lines go through the clean-up, and its
    // positions and materials go through the results node. The construction lines likewise feed
    // both the merge and the sync step, which is a further input of the fill. The slot names tell
    // inputs and outputs of one step apart, such as the two graphs the clean-up writes.
    Section()
    {
        AlgorithmValidator::connect(constructionNode, merge);
        AlgorithmValidator::connect(elementsNode, merge);
        AlgorithmValidator::connect(merge, mergedNode);
        AlgorithmValidator::connect(global, merge, "parameters", "merge");
        AlgorithmValidator::connect(mergedNode, bands, "graph", "auto_adiabatic");
        AlgorithmValidator::connect(global, bands, "parameters", "auto_adiabatic");
        AlgorithmValidator::connect(bands, bandsNode);
        AlgorithmValidator::connect(bands, results, "auto_adiabatic", "results");
        AlgorithmValidator::connect(bandsNode, pslg);
        AlgorithmValidator::connect(pslg, pslgNode, "pslg_validator", "pslg_graph");
        AlgorithmValidator::connect(pslg, residualNode, "pslg_validator", "pslg_residual");
        AlgorithmValidator::connect(pslgNode, fill);
        AlgorithmValidator::connect(results, fill, "additional_fill_parameters", "pslg_fill");
        AlgorithmValidator::connect(fill, areasNode, "pslg_fill", "areas");
        AlgorithmValidator::connect(constructionNode, sync, "lines", "groups_cycles_sync");
        AlgorithmValidator::connect(sync, fill, "groups_cycles_sync", "pslg_fill");
    }

    void line(Vec a, Vec b)
    {
        ci::geometry::addLine(*construction, a, b, nullptr, nullptr, true, 1e-9);
        // The line was added to the graph directly, so the node has to be told; otherwise the
        // steps after it would still count as up to date.
        constructionNode->invalidate();
    }

    // What the area editor does for a click with a material: a region of the
    // planar lines, with sample points as its rendering gives them.
    void paint(Vec p, const wchar_t* name)
    {
        Material material;
        material.m_strName = name;
        // Works on the cleaned lines, not on the drawn ones, so a validation has to come between
        // the last line() and a paint(). The empty function means that no callback is passed.
        ci::geometry::floodFill(*pslgLines, *areas, p, material,
                                boost::function1<void, AreasGraph2D::cycle_set_t&>());
        ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
        areasNode->invalidate();
    }

    // Returns the name of the first outer cycle that contains the point, or "none". Characters are
    // narrowed one by one, which suits plain ASCII names such as those used here.
    std::string nameAt(Vec p) const
    {
        for (const auto* cycle : areas->getCycles())
            if (!cycle->isSubcycle() && cycle->containsCheckSubcycles(p, 1e-12))
                return std::string(cycle->m_strName.begin(), cycle->m_strName.end());
        return "none";
    }
};

// The search starts at the old length, so a message from an earlier run is not counted. It relies
// on the log being appended to: if the log has not become longer, the answer is false.
bool logGrew(const std::string& before, const char* text)
{
    const std::string after = calculationLogText();
    return after.size() > before.size() && after.find(text, before.size()) != std::string::npos;
}

TEST(ModelPipelineTest, LinesAndElementsBecomeAreasInOneValidation)
{
    Section s;
    // Two squares drawn with a stroke through the middle that overshoots: the
    // clean-up splits the crossings and moves the stubs to the residual graph.
    s.line(Vec(0, 0), Vec(2, 0));
    s.line(Vec(2, 0), Vec(2, 1));
    s.line(Vec(2, 1), Vec(0, 1));
    s.line(Vec(0, 1), Vec(0, 0));
    // The outline runs from y = 0 to 1 and the stroke from -0.2 to 1.2, so a stub of 0.2 sticks
    // out at each end. At x = 1 it divides the outline into two unit squares.
    s.line(Vec(1, -0.2), Vec(1, 1.2));
    s.elements->addCycle(std::list<Vec>{Vec(3, 0), Vec(4, 0), Vec(4, 1), Vec(3, 1)}, nullptr);

    // Has to come before the painting, because this run produces the cleaned lines that the clicks
    // are filled against.
    ASSERT_TRUE(s.areasNode->validate());
    EXPECT_TRUE(s.areas->getCycles().empty()) << "nothing painted yet, no bands asked for";
    EXPECT_GT(s.residual->getArches().size(), 0u);

    s.paint(Vec(0.5, 0.5), L"A");
    s.paint(Vec(1.5, 0.5), L"B");
    s.paint(Vec(3.5, 0.5), L"E");
    ASSERT_TRUE(s.areasNode->validate());
    EXPECT_EQ(s.nameAt(Vec(0.5, 0.5)), "A");
    EXPECT_EQ(s.nameAt(Vec(1.5, 0.5)), "B");

    // A new line splits "B"; both parts keep it, the other regions stay.
    s.line(Vec(1, 0.5), Vec(2, 0.5));
    ASSERT_TRUE(s.areasNode->validate());
    EXPECT_EQ(s.nameAt(Vec(1.5, 0.25)), "B");
    EXPECT_EQ(s.nameAt(Vec(1.5, 0.75)), "B");
    EXPECT_EQ(s.nameAt(Vec(0.5, 0.5)), "A");
    EXPECT_EQ(s.nameAt(Vec(3.5, 0.5)), "E");
    // "A", the two parts of "B", and "E".
    EXPECT_EQ(s.areas->getCycles().size(), 4u);
}

TEST(ModelPipelineTest, WithBandsASecondValidationRecomputesNothing)
{
    Section s;
    s.line(Vec(0, 0), Vec(2, 0));
    s.line(Vec(2, 0), Vec(2, 0.5));
    s.line(Vec(2, 0.5), Vec(0, 0.5));
    s.line(Vec(0, 0.5), Vec(0, 0));
    s.global->getParameterMap()["adiabatic_areas_autogeneration"] = true;
    s.global->getParameterMap()["flow_direction_hint"] = 2;
    // Writing into the map does not announce itself, so the node is invalidated by hand after both
    // values are set.
    s.global->invalidate();

    std::string log = calculationLogText();
    ASSERT_TRUE(s.areasNode->validate());
    // Shows that the message does appear when the fill runs; without this, its absence after the
    // second validation would prove nothing.
    EXPECT_TRUE(logGrew(log, "PSLG fill algorithm started"));
    // The inside of the drawing was never painted, so the two bands are the only cycles.
    ASSERT_EQ(s.areas->getCycles().size(), 2u) << "one band below, one above";
    EXPECT_EQ(s.areas->getCycles()[0]->m_type, Material::Adiabatic);

    log = calculationLogText();
    ASSERT_TRUE(s.areasNode->validate());
    EXPECT_FALSE(logGrew(log, "PSLG fill algorithm started"));
    // The bands step writes into the results node, which the fill reads, in the middle of a
    // validation. That write must not leave the fill or its inputs out of date, or each validation
    // would compute everything again; no required steps may remain.
    EXPECT_TRUE(s.fill->isValid());
    EXPECT_TRUE(s.sync->isValid());
    EXPECT_TRUE(s.pslg->isValid());
    EXPECT_EQ(s.areasNode->getTotalRequiredSteps(), 0);
}

} // namespace model_pipeline_test

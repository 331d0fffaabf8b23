#include "PSLGAlgorithmValidatorInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"
#include "../lib_core/Graph2DConsistency.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Step = ci::geometry::LinesPSLGAlgorithmValidator;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using ci::AlgorithmValidator;

boost::shared_ptr<Graph> newGraph()
{
    return boost::make_shared<Graph>(Vec(1, 1), true, true);
}

void addSquare(Graph& graph, double x0, double y0, double size)
{
    Graph::Node* n[4] = {graph.addNode(Vec(x0, y0), false, 0), graph.addNode(Vec(x0 + size, y0), false, 0),
                         graph.addNode(Vec(x0 + size, y0 + size), false, 0),
                         graph.addNode(Vec(x0, y0 + size), false, 0)};
    for (int i = 0; i < 4; ++i)
        graph.addArch(n[i], n[(i + 1) % 4]);
}

// The clean-up wired as in a section's pipeline.
struct Pipeline
{
    boost::shared_ptr<Graph> input = newGraph();
    boost::shared_ptr<Graph> output = newGraph();
    boost::shared_ptr<Graph> residual = newGraph();
    boost::shared_ptr<Holder> inputNode = boost::make_shared<Holder>("auto_adiabatic_construction_lines", input);
    boost::shared_ptr<Step> step = boost::make_shared<Step>("pslg");
    boost::shared_ptr<Holder> outputNode = boost::make_shared<Holder>("pslg_construction_lines", output);
    boost::shared_ptr<Holder> residualNode = boost::make_shared<Holder>("pslg_residual", residual);
    std::vector<int> reported;

    Pipeline()
    {
        AlgorithmValidator::connect(inputNode, step);
        AlgorithmValidator::connect(step, outputNode, "pslg_validator", "pslg_graph");
        AlgorithmValidator::connect(step, residualNode, "pslg_validator", "pslg_residual");
        step->setStepNotifier([this](int steps, const std::wstring& text) {
            EXPECT_TRUE(text.empty());
            reported.push_back(steps);
        });
    }
};

int sum(const std::vector<int>& values)
{
    int total = 0;
    for (int v : values)
        total += v;
    return total;
}

TEST(PSLGAlgorithmValidatorTest, CleanGraphStopsAfterTheFirstPassWithEightSteps)
{
    Pipeline p;
    addSquare(*p.input, 0, 0, 1);
    EXPECT_EQ(p.step->getRequiredSteps(), 8);
    ASSERT_TRUE(p.outputNode->validate());
    EXPECT_EQ(p.reported, (std::vector<int>{1, 1, 1, 1, 4}));
    EXPECT_EQ(p.step->getRequiredSteps(), 0);
    EXPECT_EQ(p.output->getNodes().size(), 4u);
    EXPECT_EQ(p.output->getArches().size(), 4u);
    EXPECT_TRUE(p.residual->empty());
    EXPECT_EQ(p.input->getNodes().size(), 4u) << "the input is never changed";
}

TEST(PSLGAlgorithmValidatorTest, ACleanUpThatKeepsChangingReportsEightStepsInAll)
{
    Pipeline p;
    // Crossings, a doubled arch and a tail: pass 1 changes, pass 2 settles.
    addSquare(*p.input, 0, 0, 1);
    addSquare(*p.input, 0.5, 0.5, 1);
    addSquare(*p.input, 0.5, 0.5, 1);
    Graph::Node* a = p.input->addNode(Vec(3, 3), false, 0);
    Graph::Node* b = p.input->addNode(Vec(1.5, 1.5), false, 0);
    p.input->addArch(a, b);
    ASSERT_TRUE(p.outputNode->validate());
    EXPECT_EQ(sum(p.reported), 8);
    EXPECT_EQ(p.reported.size(), 8u) << "passes 1 and 2 report four steps each";
    EXPECT_EQ(p.output->getArches().size(), 12u) << "two squares crossing twice, the doubled one folded";
    EXPECT_EQ(p.residual->getArches().size(), 1u);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*p.output, false), "");
}

TEST(PSLGAlgorithmValidatorTest, AGraphThatChangesInEveryPassStopsAfterTwenty)
{
    Pipeline p;
    addSquare(*p.input, 0, 0, 1);
    // Every pass finds a fresh crossing: two arches drawn as an X beside the square.
    std::vector<int> passes;
    p.step->setPassHook(
        [&passes](Graph& graph, int pass)
        {
            passes.push_back(pass);
            const double x = 2.0 + 0.2 * pass;
            graph.addArch(graph.addNode(Vec(x, 2.0), false, 0), graph.addNode(Vec(x + 0.1, 2.1), false, 0));
            graph.addArch(graph.addNode(Vec(x, 2.1), false, 0), graph.addNode(Vec(x + 0.1, 2.0), false, 0));
        });
    ASSERT_TRUE(p.outputNode->validate());
    EXPECT_EQ(p.step->getLastPassCount(), Step::kMaxPasses);
    std::vector<int> expectedPasses(20);
    for (int i = 0; i < 20; ++i)
        expectedPasses[std::size_t(i)] = i + 1;
    EXPECT_EQ(passes, expectedPasses);
    // Four steps a pass until the eight of the node are used up, nothing after.
    EXPECT_EQ(p.reported, std::vector<int>(8, 1));
    EXPECT_EQ(p.step->getRequiredSteps(), 0);
    EXPECT_EQ(p.output->getArches().size(), 4u) << "the open X's go into the residual";
    EXPECT_EQ(p.residual->getArches().size(), 80u) << "each X split at its crossing into four";
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*p.output, false), "");
}

TEST(PSLGAlgorithmValidatorTest, OutputsAreIndexedAfterACleanUpAndAfterOneThatFails)
{
    // The clean-up edits with the arch indexes deferred; whether it ends or
    // throws, both outputs come back with a full arch index.
    for (const bool fail : {false, true})
    {
        SCOPED_TRACE(fail);
        Pipeline p;
        addSquare(*p.input, 0, 0, 1);
        addSquare(*p.input, 0.5, 0.5, 1);
        p.input->addArch(p.input->addNode(Vec(3, 3), false, 0), p.input->addNode(Vec(4, 3), false, 0));
        if (fail)
            p.step->setPassHook(
                [](Graph& graph, int pass)
                {
                    EXPECT_TRUE(graph.isArchIndexDeferred());
                    if (pass == 2)
                        throw std::runtime_error("stop");
                });
        if (fail)
            EXPECT_THROW(p.outputNode->validate(), std::runtime_error);
        else
            ASSERT_TRUE(p.outputNode->validate());
        for (const Graph* graph : {p.output.get(), p.residual.get()})
        {
            EXPECT_FALSE(graph->isArchIndexDeferred());
            EXPECT_EQ(graph2d_test::checkGraphConsistency(*graph, false), "");
            Graph::arch_list_t found;
            graph->findArches(Vec(-10, -10), Vec(10, 10), found, true);
            EXPECT_EQ(found.size(), graph->getArches().size());
        }
        EXPECT_EQ(p.residual->getArches().size(), 1u);
    }
}

TEST(PSLGAlgorithmValidatorTest, EmptyInputGivesEmptyOutputs)
{
    Pipeline p;
    addSquare(*p.output, 5, 5, 1);
    p.residual->addNode(Vec(1, 1), false, 0);
    ASSERT_TRUE(p.outputNode->validate());
    EXPECT_TRUE(p.output->empty());
    EXPECT_TRUE(p.residual->empty());
    EXPECT_TRUE(p.step->isValid());
}

TEST(PSLGAlgorithmValidatorTest, OutputHasNoNodeGroups)
{
    Pipeline p;
    addSquare(*p.input, 0, 0, 1);
    int id = -1;
    ASSERT_TRUE(p.input->getGroupsManager()->group({0, 1, 2, 3}, Vec(0, 0), Vec(1, 1), id));
    ASSERT_FALSE(p.input->getGroupsManager()->empty());
    ASSERT_TRUE(p.outputNode->validate());
    EXPECT_TRUE(p.output->getGroupsManager()->empty());
    EXPECT_FALSE(p.output->isManagingGroups());
    EXPECT_FALSE(p.input->getGroupsManager()->empty());
}

TEST(PSLGAlgorithmValidatorTest, SecondValidationRecomputesNothing)
{
    Pipeline p;
    addSquare(*p.input, 0, 0, 1);
    ASSERT_TRUE(p.outputNode->validate());
    p.reported.clear();
    p.output->addNode(Vec(7, 7), false, 0);
    ASSERT_TRUE(p.outputNode->validate());
    EXPECT_TRUE(p.reported.empty());
    EXPECT_EQ(p.output->getNodes().size(), 5u) << "the output was not rebuilt";
}

TEST(PSLGAlgorithmValidatorTest, SettersKeepTheNodeValidAndSetParametersInvalidates)
{
    Pipeline p;
    ASSERT_TRUE(p.outputNode->validate());
    p.step->setThreshold(1e-4);
    p.step->setAngularThreshold(1e-3);
    p.step->setPreserveArches(true);
    EXPECT_TRUE(p.step->isValid());
    EXPECT_EQ(p.step->getThreshold(), 1e-4);

    p.step->setParameters(p.step->getParameters());
    EXPECT_FALSE(p.step->isValid()) << "the same values still invalidate";
    EXPECT_TRUE(p.step->isDirty());
}

TEST(PSLGAlgorithmValidatorTest, SetParametersAcceptsOnlyFiniteNonNegativeNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        boost::any threshold;
        double expected;
    };
    const std::vector<Case> cases{
        {"a double", 2e-4, 2e-4},
        {"an integer is converted", 3, 3.0},
        {"zero", 0.0, 0.0},
        {"a text leaves it", std::string("0.1"), 5e-05},
        {"NaN leaves it", nan, 5e-05},
        {"infinity leaves it", inf, 5e-05},
        {"a negative value leaves it", -1e-4, 5e-05},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Step step("pslg");
        ci::ParameterMap map;
        map["threshold"] = c.threshold;
        map["angular_threshold"] = c.threshold;
        step.setParameters(map);
        EXPECT_EQ(step.getThreshold(), c.expected);
        const double expectedAngular = c.expected == 5e-05 ? 0.0001 : c.expected;
        EXPECT_EQ(step.getAngularThreshold(), expectedAngular);
    }
    Step step;
    step.setThreshold(nan);
    step.setAngularThreshold(-1);
    EXPECT_EQ(step.getThreshold(), 5e-05);
    EXPECT_EQ(step.getAngularThreshold(), 0.0001);
}

TEST(PSLGAlgorithmValidatorTest, DescriptorsDescribeBothThresholds)
{
    const ci::DescriptorList& descriptors = Step::getParamDescriptors();
    ASSERT_EQ(descriptors.size(), 2u);
    EXPECT_EQ(boost::any_cast<std::string>(descriptors[0].at("bind")), "threshold");
    EXPECT_EQ(boost::any_cast<std::wstring>(descriptors[0].at("unit")), L"mm");
    EXPECT_EQ(boost::any_cast<double>(descriptors[0].at("default")), 5e-05);
    EXPECT_EQ(boost::any_cast<double>(descriptors[0].at("min")), 1e-06);
    EXPECT_EQ(boost::any_cast<double>(descriptors[0].at("max")), 0.0005);
    EXPECT_EQ(boost::any_cast<std::string>(descriptors[1].at("bind")), "angular_threshold");
    EXPECT_EQ(descriptors[1].count("unit"), 0u);
    EXPECT_EQ(boost::any_cast<std::wstring>(descriptors[1].at("format")), L"%.6f");
    EXPECT_EQ(&descriptors, &Step::getParamDescriptors()) << "one list shared by every instance";
}

TEST(PSLGAlgorithmValidatorTest, WrongWiringThrowsBeforeAnyGraphIsTouched)
{
    struct Case
    {
        const char* what;
        const char* outputBind;
        const char* residualBind;
        bool connectResidual;
    };
    for (const Case& c : {Case{"one output only", "pslg_graph", "", false},
                          Case{"outputs with other names", "a", "b", true},
                          Case{"both bound alike", "pslg_graph", "c", true}})
    {
        SCOPED_TRACE(c.what);
        const auto input = newGraph();
        addSquare(*input, 0, 0, 1);
        const auto output = newGraph();
        const auto residual = newGraph();
        residual->addNode(Vec(9, 9), false, 0);
        const auto inputNode = boost::make_shared<Holder>("in", input);
        const auto step = boost::make_shared<Step>("pslg");
        const auto outputNode = boost::make_shared<Holder>("out", output);
        const auto residualNode = boost::make_shared<Holder>("res", residual);
        AlgorithmValidator::connect(inputNode, step);
        AlgorithmValidator::connect(step, outputNode, "pslg_validator", c.outputBind);
        if (c.connectResidual)
            AlgorithmValidator::connect(step, residualNode, "pslg_validator", c.residualBind);
        try
        {
            step->validate();
            FAIL() << "wrong wiring must throw";
        }
        catch (const AlgorithmValidator::Error& e)
        {
            EXPECT_EQ(e.code, 1);
        }
        EXPECT_TRUE(output->empty());
        EXPECT_EQ(residual->getNodes().size(), 1u);
    }
}

TEST(PSLGAlgorithmValidatorTest, ArchiveKeepsThresholdsButNotPreserve)
{
    auto step = boost::make_shared<Step>("pslg");
    step->setThreshold(1e-4);
    step->setAngularThreshold(2e-4);
    step->setPreserveArches(true);
    const boost::shared_ptr<AlgorithmValidator> base = step;
    const std::string bytes = ci::test::saveToBytes(base);
    for (int checked = 0; checked < 2; ++checked)
    {
        boost::shared_ptr<AlgorithmValidator> loaded;
        if (checked != 0)
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
        else
            ci::test::loadFromBytes(bytes, loaded);
        const auto* node = dynamic_cast<const Step*>(loaded.get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getName(), "pslg");
        EXPECT_EQ(node->getThreshold(), 1e-4);
        EXPECT_EQ(node->getAngularThreshold(), 2e-4);
        EXPECT_FALSE(node->getPreserveArches());
        EXPECT_EQ(ci::test::saveToBytes(loaded), bytes);
    }
}

// The stored thresholds follow the node's export key: tracking (1 byte),
// version (4), object id (4), the base's tracking (1) and version (4), the
// base's members, then the two doubles at the end of the record.
TEST(PSLGAlgorithmValidatorTest, StoredThresholdsThatAreNotNumbersTakeTheDefaults)
{
    auto step = boost::make_shared<Step>("pslg");
    step->setThreshold(0.25);
    step->setAngularThreshold(0.5);
    const boost::shared_ptr<AlgorithmValidator> base = step;
    std::string bytes = ci::test::saveToBytes(base);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double negative = -0.25;
    for (const double bad : {0.25, 0.5})
    {
        const std::string pattern(reinterpret_cast<const char*>(&bad), sizeof bad);
        const std::size_t at = bytes.rfind(pattern);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, sizeof bad, reinterpret_cast<const char*>(bad == 0.25 ? &nan : &negative), sizeof bad);
    }
    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
    const auto* node = dynamic_cast<const Step*>(loaded.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getThreshold(), 5e-05);
    EXPECT_EQ(node->getAngularThreshold(), 0.0001);
}

TEST(PSLGAlgorithmValidatorTest, NewerClassVersionIsRefused)
{
    const boost::shared_ptr<AlgorithmValidator> base = boost::make_shared<Step>("pslg");
    const std::string bytes = ci::test::saveToBytes(base, boost::archive::no_header);
    const std::string original = ci::test::withVersionAt(bytes, "pslg_validator_t", 1, 1);
    ASSERT_EQ(original, bytes);
    boost::shared_ptr<AlgorithmValidator> loaded;
    const graph2d_test::BoostLeakPause pause;
    try
    {
        ci::test::loadFromBytes(ci::test::withVersionAt(bytes, "pslg_validator_t", 1, 2), loaded,
                                boost::archive::no_header);
        FAIL() << "a newer version must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

TEST(PSLGAlgorithmValidatorTest, DamagedArchivesFailCleanly)
{
    auto step = boost::make_shared<Step>("pslg");
    const boost::shared_ptr<AlgorithmValidator> base = step;
    const std::string bytes = ci::test::saveToBytes(base);
    int refused = 0;
    const auto attempt = [&](const std::string& damaged) {
        boost::shared_ptr<AlgorithmValidator> loaded;
        const graph2d_test::BoostLeakPause pause;
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, loaded);
        }
        catch (const std::runtime_error&)
        {
            ++refused;
            return;
        }
        catch (const boost::archive::archive_exception&)
        {
            ++refused;
            return;
        }
        // A damage that still loads must give a usable node.
        const auto* node = dynamic_cast<const Step*>(loaded.get());
        if (node != nullptr)
        {
            EXPECT_TRUE(std::isfinite(node->getThreshold()) && node->getThreshold() >= 0);
            EXPECT_TRUE(std::isfinite(node->getAngularThreshold()) && node->getAngularThreshold() >= 0);
        }
    };
    for (std::size_t length = 0; length < bytes.size(); ++length)
        attempt(bytes.substr(0, length));
    EXPECT_EQ(refused, static_cast<int>(bytes.size())) << "every truncation is refused";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (int bit : {0, 3, 7})
        {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
            attempt(damaged);
        }
}

} // namespace

// The simplify step on a section of a project built here. Expected counts
// come from the drawings' construction: the clean-up welds a reversed copy of
// an arch into the arch, drops a spur ending in a free node and erases an arch
// shorter than its distance tolerance, and leaves closed convex outlines as
// they are. Percentages are the removed counts over the counts before.

#include "SimplifyValidator.h"

#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "ProjectDataTestSupport.h"

#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace simplify_validator_test
{

using namespace Veltrin;
using ci::ParameterMap;
using Vec = ci::math::vec2<double>;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;
namespace geo = ci::geometry;
using Sync = geo::AreasGroupsCyclesSyncValidator;

// An input whose validation always fails: the clean-up that reads the lines
// below it fails with it.
class FailingNode : public ci::AlgorithmValidator
{
public:
    FailingNode() : AlgorithmValidator("failing") {}
    bool validate() override { return false; }
    int getRequiredSteps() const override { return 0; }
};

ParameterMap parameters(double threshold, double angle)
{
    ParameterMap map;
    map["threshold"] = threshold;
    map["ang_threshold"] = angle;
    return map;
}

ParameterMap defaults()
{
    ParameterMap map;
    for (const ParameterMap& descriptor : SimplifyValidator::getParamDescriptors())
        map[test::valueOf<std::string>(descriptor, "bind")] = descriptor.at("default");
    return map;
}

class SimplifyValidatorTest : public ::testing::Test
{
public:
    SimplifyValidatorTest() { reset(); }

    // A new empty section 0.
    void reset()
    {
        graph.clear(true);
        lines = boost::dynamic_pointer_cast<geo::LinesGraph2D>(
            boost::dynamic_pointer_cast<geo::Graph2DAlgorithmValidator>(linesNode())->getGraph());
        sync = boost::dynamic_pointer_cast<Sync>(graph.getGroupsCyclesSyncValidator(0, 0));
    }

    NodePtr linesNode() const { return graph.getConstructionLinesValidator(0); }

    geo::LinesGraph2D::Node* node(double x, double y) { return lines->addNode(Vec(x, y), false, 0); }

    // A closed outline through the points, in order.
    std::vector<geo::LinesGraph2D::Node*> outline(const std::vector<Vec>& points)
    {
        std::vector<geo::LinesGraph2D::Node*> nodes;
        for (const Vec& p : points)
            nodes.push_back(node(p.x, p.y));
        for (std::size_t i = 0; i < nodes.size(); ++i)
            lines->addArch(nodes[i], nodes[(i + 1) % nodes.size()]);
        return nodes;
    }

    // 100 nodes and 120 arches; cleaned, 90 nodes and 100 arches: ten unit
    // squares with a diagonal (40 nodes, 50 arches), each with a reversed copy
    // of its bottom side (10 arches welded away), and ten regular pentagons
    // (50 nodes, 50 arches), each with an outward spur to a free node (10
    // nodes and 10 arches removed as open paths).
    void drawDetailedSection()
    {
        for (int i = 0; i < 10; ++i)
        {
            const double x = 3.0 * i;
            const auto square = outline({Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)});
            lines->addArch(square[0], square[2]);
            lines->addArch(square[1], square[0]);
        }
        const double pi = std::acos(-1.0);
        for (int i = 0; i < 10; ++i)
        {
            std::vector<Vec> corners;
            for (int k = 0; k < 5; ++k)
                corners.emplace_back(3.0 * i + 0.5 + 0.5 * std::cos(2 * pi * k / 5 + pi / 2),
                                     5.0 + 0.5 * std::sin(2 * pi * k / 5 + pi / 2));
            const auto pentagon = outline(corners);
            lines->addArch(pentagon[0], node(3.0 * i + 0.5, 6.0));
        }
    }

    // A unit square whose last side ends 0.1 mm short of the first corner and
    // is closed by a 0.1 mm arch: 5 nodes and 5 arches, which a threshold of
    // 0.2 mm folds into the plain square.
    void drawSquareWithShortArch()
    {
        const auto a = node(0, 0);
        const auto b = node(1, 0);
        const auto c = node(1, 1);
        const auto d = node(0, 1);
        const auto e = node(0, 0.0001);
        lines->addArch(a, b);
        lines->addArch(b, c);
        lines->addArch(c, d);
        lines->addArch(d, e);
        lines->addArch(e, a);
    }

    // Three nodes and no arch: the clean-up drops nodes without arches.
    void drawLoneNodes()
    {
        node(0, 0);
        node(1, 0);
        node(0, 1);
    }

    std::wstring run(const ParameterMap& map, bool expected = true)
    {
        SimplifyValidator step(0, project, map);
        EXPECT_EQ(step.validate(), expected);
        return step.getReport();
    }

    test::ScopedResourceFolder resources;
    boost::shared_ptr<ProjectData> project = test::makeDocument();
    ProjectData::ValidatorGraph2D& graph = *project->getValidatorGraph();
    boost::shared_ptr<geo::LinesGraph2D> lines;
    boost::shared_ptr<Sync> sync;
};

TEST(SimplifyDescriptorsTest, OneSharedListOfThresholdThenAngle)
{
    const ci::DescriptorList& descriptors = SimplifyValidator::getParamDescriptors();
    EXPECT_EQ(&descriptors, &SimplifyValidator::getParamDescriptors());
    ASSERT_EQ(descriptors.size(), 2u);
    const ParameterMap& threshold = descriptors[0];
    EXPECT_EQ(test::valueOf<std::string>(threshold, "bind"), "threshold");
    EXPECT_EQ(test::valueOf<std::string>(threshold, "type"), "double");
    EXPECT_EQ(test::valueOf<std::wstring>(threshold, "unit"), L"mm");
    EXPECT_EQ(test::valueOf<std::wstring>(threshold, "format"), L"%.3f");
    EXPECT_DOUBLE_EQ(test::valueOf<double>(threshold, "default"), 0.0002);
    EXPECT_DOUBLE_EQ(test::valueOf<double>(threshold, "min"), 0.0);
    EXPECT_DOUBLE_EQ(test::valueOf<double>(threshold, "max"), 1.0);
    const ParameterMap& angle = descriptors[1];
    EXPECT_EQ(test::valueOf<std::string>(angle, "bind"), "ang_threshold");
    EXPECT_EQ(test::valueOf<std::wstring>(angle, "unit"), L"\u00b0");
    EXPECT_DOUBLE_EQ(test::valueOf<double>(angle, "default"), 2.0);
    EXPECT_DOUBLE_EQ(test::valueOf<double>(angle, "max"), 45.0);
}

TEST(SimplifyDescriptorsTest, AngularToleranceIsOneMinusTheCosine)
{
    // 1 - cos(2 deg) = 2 sin^2(1 deg) = 6.0917298e-4; 1 - cos(45 deg) = 1 - sqrt(2)/2. Pi is taken
    // in single precision (8.7e-8 above pi), which moves the 45 degree value by 1.5e-8.
    const struct
    {
        double degrees;
        double tolerance;
    } rows[] = {{2.0, 6.0917298e-4}, {0.0, 0.0}, {45.0, 1.0 - std::sqrt(2.0) / 2.0}};
    for (const auto& row : rows)
        EXPECT_NEAR(SimplifyValidator::angularTolerance(row.degrees), row.tolerance, 3e-8) << row.degrees;
    EXPECT_EQ(SimplifyValidator::angularTolerance(0.0), 0.0);
}

TEST_F(SimplifyValidatorTest, ReportsWhatTheThresholdsRemove)
{
    const struct
    {
        const char* what;
        void (SimplifyValidatorTest::*draw)();
        ParameterMap map;
        std::wstring report;
    } rows[] = {
        {"a detailed drawing with the defaults", &SimplifyValidatorTest::drawDetailedSection, defaults(),
         L"Removed vertices: 10 (10.00%)\nRemoved segments: 20 (16.67%)\n"},
        {"the same with no angle tolerance", &SimplifyValidatorTest::drawDetailedSection,
         parameters(0.0002, 0.0), L"Removed vertices: 10 (10.00%)\nRemoved segments: 20 (16.67%)\n"},
        {"a short arch with the default threshold", &SimplifyValidatorTest::drawSquareWithShortArch,
         defaults(), L"Removed vertices: 1 (20.00%)\nRemoved segments: 1 (20.00%)\n"},
        {"a short arch with threshold 0", &SimplifyValidatorTest::drawSquareWithShortArch,
         parameters(0.0, 0.0), L"Removed vertices: 0 (0.00%)\nRemoved segments: 0 (0.00%)\n"},
        {"a short arch without parameters", &SimplifyValidatorTest::drawSquareWithShortArch, ParameterMap(),
         L"Removed vertices: 0 (0.00%)\nRemoved segments: 0 (0.00%)\n"},
        {"an empty section", nullptr, defaults(),
         L"Removed vertices: 0 (0.00%)\nRemoved segments: 0 (0.00%)\n"},
        {"nodes without arches", &SimplifyValidatorTest::drawLoneNodes, defaults(),
         L"Removed vertices: 3 (100.00%)\nRemoved segments: 0 (0.00%)\n"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        reset();
        if (row.draw)
            (this->*row.draw)();
        EXPECT_EQ(run(row.map), row.report);
    }
}

TEST_F(SimplifyValidatorTest, ReplacesTheLinesWithOneRootGroupAndRecomputesDownstream)
{
    drawDetailedSection();
    int groupId = -1;
    ASSERT_TRUE(lines->getGroupsManager()->group({0, 1, 2, 3}, Vec(0, 0), Vec(1, 1), groupId));
    Sync::bind_t bind;
    bind.group_id = groupId;
    bind.cycle_id = 0;
    sync->addBind(bind);
    const NodePtr pslg = graph.getPSLGValidator(0);
    ASSERT_TRUE(pslg->validate());
    ASSERT_TRUE(linesNode()->isValid());

    SimplifyValidator step(0, project, defaults());
    ASSERT_TRUE(step.validate());

    EXPECT_EQ(lines->getNodes().size(), 90u);
    EXPECT_EQ(lines->getArches().size(), 100u);
    const auto& groups = *lines->getGroupsManager();
    EXPECT_TRUE(lines->isManagingGroups());
    EXPECT_TRUE(groups.empty());
    std::vector<int> expected(90);
    for (int i = 0; i < 90; ++i)
        expected[static_cast<std::size_t>(i)] = i;
    const auto& held = groups.getRootGroup()->getNodes();
    EXPECT_EQ(std::vector<int>(held.begin(), held.end()), expected);
    EXPECT_FALSE(sync->isGroupBinded(groupId));

    // The section's own clean-up sees the simplified lines on its next run.
    EXPECT_FALSE(linesNode()->isValid());
    ASSERT_TRUE(pslg->validate());
    const auto pslgLines = boost::dynamic_pointer_cast<geo::LinesGraph2D>(
        boost::dynamic_pointer_cast<geo::Graph2DAlgorithmValidator>(
            graph.getPSLGConstructionLinesValidator(0))
            ->getGraph());
    EXPECT_EQ(pslgLines->getNodes().size(), 90u);

    // A second validation does no work.
    lines->addArch(lines->getNodes()[0], lines->addNode(Vec(-5, -5), false, 0));
    EXPECT_TRUE(step.validate());
    EXPECT_EQ(lines->getNodes().size(), 91u);
}

TEST_F(SimplifyValidatorTest, AFailingCleanupChangesNothing)
{
    drawDetailedSection();
    int groupId = -1;
    ASSERT_TRUE(lines->getGroupsManager()->group({0, 1, 2, 3}, Vec(0, 0), Vec(1, 1), groupId));
    Sync::bind_t bind;
    bind.group_id = groupId;
    bind.cycle_id = 0;
    sync->addBind(bind);
    const auto failing = boost::make_shared<FailingNode>();
    ci::AlgorithmValidator::connect(failing, linesNode());

    std::vector<Vec> before;
    for (const auto* n : lines->getNodes())
        before.push_back(n->position);

    SimplifyValidator step(0, project, defaults());
    EXPECT_FALSE(step.validate());
    EXPECT_TRUE(step.getReport().empty());

    std::vector<Vec> after;
    for (const auto* n : lines->getNodes())
        after.push_back(n->position);
    EXPECT_EQ(after, before);
    EXPECT_EQ(lines->getArches().size(), 120u);
    EXPECT_EQ(lines->getGroupsManager()->getGroupByNode(0), groupId);
    EXPECT_TRUE(sync->isGroupBinded(groupId));
}

TEST_F(SimplifyValidatorTest, RunsLeaveTheLinesNodeWithTheOutputsItHad)
{
    drawSquareWithShortArch();
    const std::vector<NodePtr> outputs = linesNode()->getOutValidators();
    const std::map<std::string, int> bound = linesNode()->getOutBindMap();
    const auto failing = boost::make_shared<FailingNode>();
    for (int i = 0; i < 100; ++i)
    {
        // Every tenth run fails, the others succeed.
        if (i % 10 == 9)
            ci::AlgorithmValidator::connect(failing, linesNode());
        run(defaults(), i % 10 != 9);
        if (i % 10 == 9)
            ci::AlgorithmValidator::disconnect(failing, linesNode());
    }
    EXPECT_EQ(linesNode()->getOutValidators(), outputs);
    EXPECT_EQ(linesNode()->getOutBindMap(), bound);
}

} // namespace simplify_validator_test

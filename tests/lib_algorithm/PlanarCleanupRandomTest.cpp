// Random and near-degenerate drawings through the clean-up step, checking the
// properties of a planar straight-line graph on the result.

#include "PSLGAlgorithmValidatorInst.h"
#include "geometry/graph2D/algorithm/PlanarCleanup.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include "../lib_core/Graph2DConsistency.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Geometry = Graph::segment_type;
using Step = ci::geometry::LinesPSLGAlgorithmValidator;
using Holder = ci::geometry::Graph2DAlgorithmValidator;

constexpr double kThreshold = 1e-3;

// Long random strokes, with copies shifted below the threshold, strokes
// ending near others, nearly parallel overlaps and tiny pieces.
void drawRandom(Graph& graph, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Shifting a point by this along both axes moves it at most about 0.57 of the threshold.
    std::uniform_real_distribution<double> small(-0.4 * kThreshold, 0.4 * kThreshold);
    std::uniform_int_distribution<int> kind(0, 5);
    // Each stroke gets two nodes of its own, so strokes that touch or coincide are not connected
    // until the clean-up does it.
    const auto line = [&graph](Vec a, Vec b) {
        Graph::Node* n1 = graph.addNode(a, false, 0);
        Graph::Node* n2 = graph.addNode(b, false, 0);
        graph.addArch(n1, n2);
    };
    std::vector<std::pair<Vec, Vec>> drawn;
    for (int i = 0; i < 40; ++i)
    {
        Vec a(unit(random), unit(random));
        Vec b(unit(random), unit(random));
        const int k = drawn.empty() ? 0 : kind(random);
        // The conditional yields a copy of the pair, kept alive by the reference, so p and q do
        // not refer into drawn. Copies are stored in drawn as well, so a stroke may derive from a
        // copy and the small shifts can add up.
        const auto& [p, q] = drawn.empty() ? std::pair<Vec, Vec>{a, b} : drawn[random() % drawn.size()];
        // Kinds 0 and 5 both reach the default and keep the two free random ends, which makes
        // about a third of the strokes unrelated to earlier ones.
        switch (k)
        {
        case 1: // a shifted copy
            a = p + Vec(small(random), small(random));
            b = q + Vec(small(random), small(random));
            break;
        case 2: // ending near the middle of another
            b = (p + q) * 0.5 + Vec(small(random), small(random));
            break;
        case 3: // overlapping part of another, nearly parallel
        {
            const double s = unit(random);
            const double t = unit(random);
            // The overlap starts in the first half of the other stroke and ends between 0.5 and
            // 1.5 of its length, so it may run past the end. With s = 0.4 and t = 0.8 it covers
            // 0.2 to 1.3.
            a = p + (q - p) * (0.5 * s) + Vec(small(random), small(random));
            b = p + (q - p) * (0.5 + t) + Vec(small(random), small(random));
            break;
        }
        case 4: // a tiny piece
            b = a + Vec(small(random), small(random));
            break;
        default:
            break;
        }
        line(a, b);
        drawn.emplace_back(a, b);
    }
}

double totalLength(const Graph& graph)
{
    double sum = 0;
    for (const auto* arch : graph.getArches())
        sum += arch->length;
    return sum;
}

// Returns one line of text per fault, so an empty string means that none was found and a failed
// comparison prints the list.
std::string planarityFaults(const Graph& graph)
{
    std::ostringstream faults;
    for (const auto* node : graph.getNodes())
    {
        // A single arch at a node is the end of an open path. Nodes without arches are not
        // reported.
        if (node->getInArches().size() + node->getOutArches().size() == 1)
            faults << "node " << node->getID() << " has degree 1\n";
        Graph::node_list_t near;
        // The search takes a square, whose corners reach beyond the threshold, so the true
        // distance is checked below. A close pair is reported twice, once from each node.
        graph.findNodes(node->position - Vec(kThreshold, kThreshold), node->position + Vec(kThreshold, kThreshold),
                        near, false);
        for (const auto* other : near)
            if (other != node && std::sqrt((other->position - node->position).dot(other->position - node->position)) < kThreshold)
                faults << "nodes " << node->getID() << " and " << other->getID() << " lie within the threshold\n";
    }
    for (const auto* arch : graph.getArches())
    {
        Graph::arch_list_t candidates;
        const Vec lo(std::min(arch->v1.x, arch->v2.x), std::min(arch->v1.y, arch->v2.y));
        const Vec hi(std::max(arch->v1.x, arch->v2.x), std::max(arch->v1.y, arch->v2.y));
        graph.findArches(lo, hi, candidates, true);
        for (const auto* other : candidates)
        {
            // Takes each pair once, from the arch with the lower id, and leaves out the arch
            // itself.
            if (other->getID() <= arch->getID())
                continue;
            // Arches with a common node meet there by design, so they are not tested for crossing.
            const bool shared = other->getNode1() == arch->getNode1() || other->getNode1() == arch->getNode2() ||
                                other->getNode2() == arch->getNode1() || other->getNode2() == arch->getNode2();
            Vec x;
            double u = 0;
            double v = 0;
            if (!shared && Geometry::intersect(*arch, *other, x, u, v, 0.0))
                faults << "arches " << arch->getID() << " and " << other->getID() << " cross\n";
        }
    }
    return faults.str();
}

TEST(PlanarCleanupRandomTest, CleanedDrawingsArePlanarStraightLineGraphs)
{
    // One generator serves all the trials, so a trial's drawing depends on those before it and
    // cannot be reproduced from the seed alone without running them.
    std::mt19937 random(20261217);
    std::size_t keptArches = 0;
    std::size_t residualArches = 0;
    for (int trial = 0; trial < 60; ++trial)
    {
        SCOPED_TRACE(trial);
        const auto input = boost::make_shared<Graph>(Vec(1, 1), true, true);
        drawRandom(*input, random);
        const auto output = boost::make_shared<Graph>(Vec(1, 1), true, true);
        const auto residual = boost::make_shared<Graph>(Vec(1, 1), true, true);
        const auto inputNode = boost::make_shared<Holder>("in", input);
        const auto step = boost::make_shared<Step>("pslg");
        step->setThreshold(kThreshold);
        const auto outputNode = boost::make_shared<Holder>("out", output);
        const auto residualNode = boost::make_shared<Holder>("res", residual);
        // The input feeds the step, and the step feeds two holders through its named outputs. The
        // links and the threshold have to be in place before validate is called.
        ci::AlgorithmValidator::connect(inputNode, step);
        ci::AlgorithmValidator::connect(step, outputNode, "pslg_validator", "pslg_graph");
        ci::AlgorithmValidator::connect(step, residualNode, "pslg_validator", "pslg_residual");
        // Only the output holder is validated, yet the residual is examined as well, so this one
        // run has to fill both graphs.
        ASSERT_TRUE(outputNode->validate());
        EXPECT_EQ(planarityFaults(*output), "");
        EXPECT_EQ(graph2d_test::checkGraphConsistency(*output, false), "");
        EXPECT_EQ(graph2d_test::checkGraphConsistency(*residual), "");
        keptArches += output->getArches().size();
        residualArches += residual->getArches().size();
    }
    // 60 trials of 40 strokes draw 2400 arches, so the kept ones must outnumber the drawn ones
    // even after the removals.
    EXPECT_GT(keptArches, 60u * 40u) << "the strokes cross into many pieces";
    EXPECT_GT(residualArches, 0u);
}

TEST(PlanarCleanupRandomTest, ResidualHoldsExactlyTheRemovedLength)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 60; ++trial)
    {
        SCOPED_TRACE(trial);
        Graph graph(Vec(1, 1), true, true);
        drawRandom(graph, random);
        // The operations run one by one, with the clean-up's tolerances, to leave a graph just
        // before its open paths are removed.
        ci::geometry::weldNodes(graph, 0.1 * kThreshold);
        ci::geometry::weldArches(graph, 0.75 * kThreshold, 1e-4, false);
        ci::geometry::intersectArches(graph, kThreshold);
        ci::geometry::weldNodes(graph, 1.25 * kThreshold);
        // Measured only now, because welding and cutting change the total length themselves.
        const double before = totalLength(graph);
        Graph residual(Vec(1, 1), true, true);
        const int removed = ci::geometry::removeOpenPaths(graph, &residual);
        EXPECT_EQ(static_cast<std::size_t>(removed), residual.getArches().size());
        // The two sides add the same lengths in different orders, so they may differ by rounding.
        // The allowance grows with the total, and the 1 keeps it above zero for an empty graph.
        EXPECT_NEAR(before - totalLength(graph), totalLength(residual), 1e-12 * (1 + before));
        // Removing an open end can expose another behind it, so the whole remaining graph is
        // checked. Nodes left without arches are accepted.
        for (const auto* node : graph.getNodes())
            EXPECT_NE(node->getInArches().size() + node->getOutArches().size(), 1u);
    }
}

} // namespace

// A whole section through its validator graph: drawn, filled, saved, read
// into another project's graph and validated again, it gives the regions and
// boundary arches it gave before saving.

#include "ValidatorGraphTestSupport.h"

#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "heat_conduction_2d/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <tuple>
#include <vector>

namespace validator_graph_test
{

using ci::geometry::AreasGraph2D;
using ci::geometry::BoundaryGraph2D;
using ci::geometry::LinesGraph2D;

// Gives null when the node is not a graph step or its graph is not a G. The callers here
// dereference the result at once, so G has to match the step they ask for.
template <class G> boost::shared_ptr<G> documentOf(const NodePtr& node)
{
    const auto holder = as<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

// Two materials side by side, the first around an empty square that the
// boundary step finds as a cavity.
void drawAndFill(ValidatorGraph2D& graph)
{
    const auto lines = documentOf<LinesGraph2D>(graph.getConstructionLinesValidator(0));
    const auto line = [&](Vec a, Vec b)
    { ci::geometry::addLine(*lines, a, b, nullptr, nullptr, true, 1e-9); };
    // The outline is a 2 by 1 rectangle, drawn as a closed loop.
    line(Vec(0, 0), Vec(2, 0));
    line(Vec(2, 0), Vec(2, 1));
    line(Vec(2, 1), Vec(0, 1));
    line(Vec(0, 1), Vec(0, 0));
    // The divider ends inside the long bottom and top edges, not at their corners, and cuts the
    // rectangle into two unit squares.
    line(Vec(1, 0), Vec(1, 1));
    // The small square lies wholly in the left half and touches no other line.
    line(Vec(0.3, 0.3), Vec(0.6, 0.3));
    line(Vec(0.6, 0.3), Vec(0.6, 0.6));
    line(Vec(0.6, 0.6), Vec(0.3, 0.6));
    line(Vec(0.3, 0.6), Vec(0.3, 0.3));
    // The lines were added straight to the graph, so the step has to be told that its content
    // changed before the areas are validated.
    graph.getConstructionLinesValidator(0)->invalidate();
    ASSERT_TRUE(graph.getAreasValidator(0, 0)->validate());

    // Filling works on the lines of the PSLG step, not on the drawn ones, so the validation above
    // has to come first.
    const auto pslgLines = documentOf<LinesGraph2D>(graph.getPSLGConstructionLinesValidator(0));
    const auto areas = documentOf<AreasGraph2D>(graph.getAreasValidator(0, 0));
    const auto paint = [&](Vec p, const wchar_t* name)
    {
        ci::heat_conduction_2d::Material material;
        material.m_strName = name;
        ci::geometry::floodFill(*pslgLines, *areas, p, material,
                                boost::function1<void, AreasGraph2D::cycle_set_t&>());
    };
    // The point only selects the area around it: (0.1, 0.1) is left of the divider and outside the
    // small square, which therefore stays unpainted.
    paint(Vec(0.1, 0.1), L"brick");
    paint(Vec(1.5, 0.5), L"insulation");
    ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
    // The fills also changed the graph directly; invalidating this step makes the later ones take
    // up the materials.
    graph.getAreasValidator(0, 0)->invalidate();
}

using ArchRecord = std::tuple<double, double, double, double, int>;
using RegionRecord = std::tuple<std::wstring, std::size_t, int>;

// Plain values that can be compared between two projects, whose graphs hold different objects. An
// arch is its two end points and boundary number; a region is its name, arch count and type.
struct Outcome
{
    std::vector<RegionRecord> regions;
    std::vector<ArchRecord> arches;
};

// The boundary graph that the simulator reads, in an order of its own.
Outcome outcome(const ValidatorGraph2D& graph)
{
    Outcome result;
    const auto boundary = documentOf<BoundaryGraph2D>(graph.getIncreasedResistanceBoundaryValidator(0, 0, 0));
    for (const auto* cycle : boundary->getCycles())
        result.regions.emplace_back(cycle->m_strName, cycle->getArches().size(),
                                    static_cast<int>(cycle->m_type));
    for (const auto* arch : boundary->getArches())
    {
        auto a = arch->v1;
        auto b = arch->v2;
        // The end with the smaller x, then the smaller y, goes first, so direction does not
        // matter: an arch from (2, 1) to (2, 0) is recorded as 2, 0, 2, 1.
        if (std::tie(b.x, b.y) < std::tie(a.x, a.y))
            std::swap(a, b);
        result.arches.emplace_back(a.x, a.y, b.x, b.y, arch->boundaryID);
    }
    // Sorting removes the iteration order of the graph from the comparison.
    std::sort(result.regions.begin(), result.regions.end());
    std::sort(result.arches.begin(), result.arches.end());
    return result;
}

TEST(ValidatorGraphPipelineTest, ASavedSectionValidatesToTheSameBoundaryGraph)
{
    initValueSerializer();
    const Project writer;
    const auto source = writer.graph();
    drawAndFill(*source);
    const NodePtr end = source->getIncreasedResistanceBoundaryValidator(0, 0, 0);
    ASSERT_TRUE(end->validate());

    // Boundary conditions as the boundary tab assigns them: the step carries
    // them over when the model is built again.
    const auto boundary = documentOf<BoundaryGraph2D>(source->getBoundaryValidator(0, 0, 0));
    for (auto* arch : boundary->getArches())
    {
        // Both ends must lie on the side: the left edge from (0, 1) to (0, 0) gets 0, while a
        // bottom piece from (0, 0) to (1, 0) is left alone.
        if (arch->v1.x == 0 && arch->v2.x == 0)
            arch->boundaryID = 0;
        if (arch->v1.x == 2 && arch->v2.x == 2)
            arch->boundaryID = 1;
    }
    // The numbers were set on the boundary step, but outcome reads the increased resistance step
    // after it, so the model is built again before the reference is taken.
    source->getConstructionLinesValidator(0)->invalidate();
    ASSERT_TRUE(end->validate());
    const Outcome before = outcome(*source);
    ASSERT_EQ(before.regions.size(), 3u) << "brick, insulation and the cavity";
    for (const wchar_t* name : {L"brick", L"insulation"})
        EXPECT_EQ(std::count_if(before.regions.begin(), before.regions.end(),
                                [name](const RegionRecord& r) { return std::get<0>(r) == name; }),
                  1);
    // The drawing has two bottom and two top pieces, two sides, the divider and four edges of the
    // small square, 11 in all, or 10 without the divider.
    ASSERT_GE(before.arches.size(), 10u);
    // Without this check the comparisons below would also pass if the boundary numbers had been
    // lost before saving.
    EXPECT_TRUE(std::any_of(before.arches.begin(), before.arches.end(),
                            [](const ArchRecord& a) { return std::get<4>(a) == 1; }));

    const Project reader;
    const auto receiver = reader.graph();
    const std::string bytes = saveGraph(*source);
    loadGraph(bytes, *receiver);
    // Read before any validation of the receiver, so this compares what loading itself restored.
    const Outcome stored = outcome(*receiver);
    EXPECT_EQ(stored.regions, before.regions);
    EXPECT_EQ(stored.arches, before.arches);

    // Built again from the construction lines, after loading.
    receiver->getConstructionLinesValidator(0)->invalidate();
    // With the first step invalidated, the last one has to be worked out anew from the loaded
    // lines and cannot just hand back its stored graph.
    ASSERT_TRUE(receiver->getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate());
    EXPECT_TRUE(receiver->getPSLGValidator(0)->isValid());
    const Outcome rebuilt = outcome(*receiver);
    EXPECT_EQ(rebuilt.regions, before.regions);
    EXPECT_EQ(rebuilt.arches, before.arches);
    // The outcome covers only the boundary graph, so the areas are compared separately, by their
    // number of cycles.
    EXPECT_EQ(documentOf<AreasGraph2D>(receiver->getAreasValidator(0, 0))->getCycles().size(),
              documentOf<AreasGraph2D>(source->getAreasValidator(0, 0))->getCycles().size());
}

} // namespace validator_graph_test

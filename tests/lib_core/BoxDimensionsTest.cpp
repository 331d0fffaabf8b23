// The section elements placed automatically for the frame transmittance of a window section: one
// across each insulation panel, one along the frame. Expected positions are read off the drawn
// rectangles by hand.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "SimulationMeshFixtures.h"

#include "geometry/graph2D/algorithm/GroupCycles.h"
#include "heat_conduction_2d/special_elements/BoxDimensions.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <vector>

namespace box_dimensions_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using simulation_mesh_fixtures::material;
using simulation_mesh_fixtures::rect;
using simulation_mesh_fixtures::region;
using BoundaryGraph = ci::geometry::BoundaryGraph2D;
using ElementsGraph = ci::geometry::ElementsGraph2D;
using Vec = ci::math::vec2<double>;
using Material = hc::Material;

constexpr int kHorizontal = 3;
constexpr double kTol = 1e-12;

// A vertical window section, heat flowing along x: a 24 mm panel from y = 0.02 m up to 0.2 m, drawn
// as two touching insulation regions, standing on the frame (0 to 0.07 m wide, 0.02 m high) between
// two beads that reach 0.04 m up its faces.
struct Window
{
    boost::shared_ptr<BoundaryGraph> graph = boost::make_shared<BoundaryGraph>();
    boost::shared_ptr<ElementsGraph> shapes = boost::make_shared<ElementsGraph>(Vec(1.0, 1.0), false);

    explicit Window(bool insulationRegions = true, bool frame = true)
    {
        const Material panel =
            material(insulationRegions ? Material::Insulation10077 : Material::Standard, L"p");
        region(*graph, rect(0.02, 0.02, 0.044, 0.1), panel);
        region(*graph, rect(0.02, 0.1, 0.044, 0.2), panel);
        if (!frame)
            return;
        region(*graph, rect(0.0, 0.0, 0.07, 0.02), material(Material::Standard, L"frame"));
        region(*graph, rect(0.0, 0.02, 0.02, 0.04), material(Material::Standard, L"bead"));
        region(*graph, rect(0.044, 0.02, 0.07, 0.04), material(Material::Standard, L"bead"));
    }
};

std::wstring nameOf(const hc::SectionElement& element)
{
    std::wstring name;
    ci::get_param("name", element.m_parameterMap, name);
    return name;
}

std::string typeOf(const hc::SectionElement& element)
{
    std::string type;
    ci::get_param("type", element.m_parameterMap, type);
    return type;
}

// A section line from v1 to v2 with its width.
struct Line
{
    Vec v1, v2;
    double width;
};

void expectLine(const hc::SectionElement& element, const Line& line)
{
    EXPECT_NEAR(element.getV1(0).x, line.v1.x, kTol);
    EXPECT_NEAR(element.getV1(0).y, line.v1.y, kTol);
    EXPECT_NEAR(element.getV2(0).x, line.v2.x, kTol);
    EXPECT_NEAR(element.getV2(0).y, line.v2.y, kTol);
    EXPECT_NEAR(element.m_width, line.width, kTol);
}

hc::SectionElementList generate(const Window& window, int hint = kHorizontal)
{
    hc::SectionElementList elements{boost::make_shared<hc::SectionElement>()};
    hc::generateBoxDimensions<double>(window.graph, window.shapes, hint, elements);
    return elements;
}

// The panel measured above the beads, 10 % wider than thick; the frame line up the frame and beads.
const Line kPanelLine{Vec(0.032, 0.04), Vec(0.032, 0.2), 1.1 * 0.024};
const Line kFrameLine{Vec(0.035, 0.0), Vec(0.035, 0.04), 0.07};

TEST(BoxDimensionsTest, TwoTouchingInsulationRegionsGiveOnePanelAndTheFrame)
{
    const Window window;
    const hc::SectionElementList elements = generate(window);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(typeOf(*elements[0]), "10077_insulation_glazing");
    EXPECT_EQ(nameOf(*elements[0]), L"Insulation panel / Glazing");
    expectLine(*elements[0], kPanelLine);
    EXPECT_EQ(typeOf(*elements[1]), "10077_frame");
    EXPECT_EQ(nameOf(*elements[1]), L"Frame");
    expectLine(*elements[1], kFrameLine);
}

TEST(BoxDimensionsTest, DrawnPanelShapesReplaceTheInsulationRegions)
{
    // Standard regions inside a drawn shape count as panel: neither frame nor trimming.
    Window window(false);
    ASSERT_NE(window.shapes->addCycle(rect(0.02, 0.02, 0.044, 0.2), nullptr), nullptr);
    hc::SectionElementList elements = generate(window);
    ASSERT_EQ(elements.size(), 2u);
    expectLine(*elements[0], kPanelLine);
    expectLine(*elements[1], kFrameLine);
    EXPECT_EQ(nameOf(*elements[1]), L"Frame");

    // A clockwise shape is the same panel.
    window.shapes->invertAllCycles();
    elements = generate(window);
    ASSERT_EQ(elements.size(), 2u);
    expectLine(*elements[0], kPanelLine);
    expectLine(*elements[1], kFrameLine);
}

TEST(BoxDimensionsTest, PanelElementSpansTheLongSideAndIsTenPercentWiderThanThick)
{
    // 20 mm x 200 mm panel with the frame below, not reaching up its faces.
    const auto panelOnFrame = []
    {
        Window w(true, false);
        w.graph = boost::make_shared<BoundaryGraph>();
        region(*w.graph, rect(0.1, 0.0, 0.12, 0.2), material(Material::Insulation10077));
        region(*w.graph, rect(0.1, -0.05, 0.12, 0.0), material(Material::Standard, L"frame"));
        return w;
    };
    const Window window = panelOnFrame();
    const hc::SectionElementList elements = generate(window);
    ASSERT_EQ(elements.size(), 2u);
    expectLine(*elements[0], Line{Vec(0.11, 0.0), Vec(0.11, 0.2), 0.022});
    EXPECT_NEAR(elements[0]->getLength(0), 0.2, kTol);
}

TEST(BoxDimensionsTest, FrameRegionOverlappingThePanelBoxMovesItsEnd)
{
    // Without the beads the panel starts on the frame; with them it starts at their top.
    Window bare(true, false);
    region(*bare.graph, rect(0.0, 0.0, 0.07, 0.02), material(Material::Standard, L"frame"));
    hc::SectionElementList elements = generate(bare);
    ASSERT_EQ(elements.size(), 2u);
    expectLine(*elements[0], Line{Vec(0.032, 0.02), Vec(0.032, 0.2), 1.1 * 0.024});
    expectLine(*elements[1], Line{Vec(0.035, 0.0), Vec(0.035, 0.02), 0.07});

    elements = generate(Window());
    ASSERT_EQ(elements.size(), 2u);
    expectLine(*elements[0], kPanelLine);

    // The trimmed box comes back to the caller.
    const Window window;
    std::vector<hc::CycleBox> boxes;
    for (const auto* cycle : window.graph->getCycles())
    {
        hc::CycleBox box;
        for (const auto* arch : cycle->getArches())
        {
            box.min = Vec(std::min(box.min.x, arch->v1.x), std::min(box.min.y, arch->v1.y));
            box.max = Vec(std::max(box.max.x, arch->v1.x), std::max(box.max.y, arch->v1.y));
        }
        boxes.push_back(box);
    }
    Vec min(0.02, 0.02), max(0.044, 0.2);
    const auto panel = hc::generateInsulationPanelBoxDimension<double>(
        min, max, window.graph, boxes, boost::dynamic_bitset<>(boxes.size()), false);
    EXPECT_NEAR(min.y, 0.04, kTol);
    EXPECT_NEAR(max.y, 0.2, kTol);
    EXPECT_NEAR(min.x, 0.02, kTol);
    expectLine(*panel, kPanelLine);

    // A region flagged inside a drawn shape does not trim.
    min = Vec(0.02, 0.02);
    max = Vec(0.044, 0.2);
    boost::dynamic_bitset<> inside(boxes.size());
    inside.set();
    hc::generateInsulationPanelBoxDimension<double>(min, max, window.graph, boxes, inside, false);
    EXPECT_NEAR(min.y, 0.02, kTol);
}

TEST(BoxDimensionsTest, AdiabaticRegionAtOneEndShortensTheFrameLine)
{
    Window window;
    region(*window.graph, rect(0.07, 0.0, 0.09, 0.01), material(Material::Adiabatic, L"cut"));
    const hc::SectionElementList elements = generate(window);
    ASSERT_EQ(elements.size(), 2u);
    expectLine(*elements[0], kPanelLine);
    expectLine(*elements[1], Line{Vec(0.035, 0.01), Vec(0.035, 0.04), 0.07});
}

TEST(BoxDimensionsTest, HintsZeroAndOneMeanVerticalFlowAnyOtherHorizontal)
{
    // A vertical flow reads the same panel across its thickness in x and the frame along x.
    const Line panelVertical{Vec(0.02, 0.12), Vec(0.044, 0.12), 1.1 * 0.16};
    const Line frameVertical{Vec(0.0, 0.02), Vec(0.07, 0.02), 0.04};
    struct Case
    {
        int hint;
        bool vertical;
    };
    const std::vector<Case> cases = {{0, true},  {1, true},   {2, false},  {3, false},
                                     {4, false}, {-1, false}, {99, false}, {-7, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hint);
        const hc::SectionElementList elements = generate(Window(), c.hint);
        ASSERT_EQ(elements.size(), 2u);
        if (!c.vertical)
        {
            expectLine(*elements[0], kPanelLine);
            expectLine(*elements[1], kFrameLine);
            continue;
        }
        // The panel box is taller than wide, so the beads still trim its lower end.
        expectLine(*elements[0], panelVertical);
        expectLine(*elements[1], frameVertical);
    }
}

TEST(BoxDimensionsTest, GroupingThatRejectsEverythingGivesNoGroupAndLeavesMarksZero)
{
    const Window window;
    // Marks left over from elsewhere are cleared too.
    for (auto* cycle : window.graph->getCycles())
        cycle->mark = 7;
    ci::geometry::CycleGroups<BoundaryGraph> groups;
    ci::geometry::groupCycles<BoundaryGraph>(
        *window.graph, [](const BoundaryGraph::Cycle*) { return false; }, groups);
    EXPECT_TRUE(groups.empty());
    for (const auto* cycle : window.graph->getCycles())
        EXPECT_EQ(cycle->mark, 0);

    // The insulation filter gathers the two touching panel regions into one group and clears the marks.
    ci::geometry::groupCycles<BoundaryGraph>(
        *window.graph,
        [](const BoundaryGraph::Cycle* c)
        { return hc::cyclesGroupFunction<double>(c, Material::Insulation10077); },
        groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].size(), 2u);
    for (const auto* cycle : window.graph->getCycles())
        EXPECT_EQ(cycle->mark, 0);
}

TEST(BoxDimensionsTest, NothingToPlaceGivesNoElement)
{
    // Only panel regions: no region is left to make up the frame, so there is no frame line.
    hc::SectionElementList elements = generate(Window(true, false));
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(typeOf(*elements[0]), "10077_insulation_glazing");
    for (const auto& element : elements)
    {
        EXPECT_TRUE(std::isfinite(element->getV1(0).x) && std::isfinite(element->getV1(0).y));
        EXPECT_TRUE(std::isfinite(element->getV2(0).x) && std::isfinite(element->getV2(0).y));
    }

    // No panel at all: the frame line alone, without a name.
    Window noPanel(false);
    elements = generate(noPanel);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(typeOf(*elements[0]), "10077_frame");
    EXPECT_EQ(nameOf(*elements[0]), L"");

    // An empty graph: the list is emptied.
    Window empty(false, false);
    empty.graph = boost::make_shared<BoundaryGraph>();
    elements = generate(empty);
    EXPECT_TRUE(elements.empty());
}

} // namespace
} // namespace box_dimensions_test

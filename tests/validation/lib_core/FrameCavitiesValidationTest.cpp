// The cavities of a window frame section with a screw through a chamber and a glazing pocket
// (FrameSectionDrawing.h), drawn and filled as a project, through the model-building chain of its
// validator graph (merge, clean-up, fill, boundary detection with the cavities at screws, increased
// surface resistance) with cavity detection by EN ISO 10077-2:2017 (single equivalent
// conductivity).
//
// Expected cavities, by hand from the rules of EN ISO 10077-2:2017, 6.4.2 and 6.4.3 (openings of
// width b to the outside: b <= 2 mm unventilated, 2 mm < b <= 10 mm slightly ventilated, above
// 10 mm well ventilated; cavities joined only through a slit of at most 2 mm are separate
// cavities):
// - Chamber B (40 x 10 mm, closed on every side by PVC): one unventilated cavity, 400 mm².
// - The glazing pocket: the air under and beside the panel's edge, closed on both sides by the
//   gaskets; its narrowest passage is the 4 mm slot beside the panel, wider than 2 mm, so it is one
//   unventilated cavity: 32 x 5 + 2 x (4 x 11) = 248 mm².
// - Chamber A (40 x 15 mm) is crossed by the screw, a solid: it is split at the screw into two
//   cavities (40 - w) / 2 x 15 mm each, one on each side. The screw's end lies flush in the frame's
//   outer face, so its bore is an opening of the chamber to the outside as wide as the screw
//   (screws as the curtain-walling rules treat them, EN ISO 12631): with w = 4 mm both halves are
//   slightly ventilated (2 < 4 <= 10), 18 x 15 = 270 mm² each; with w = 1.5 mm both stay
//   unventilated (1.5 <= 2), 19.25 x 15 = 288.75 mm² each.
// Four cavities in all, and no other: the outline of the section has no groove (the gaskets fill
// the glazing slots flush with the lips).

#include "DriverProjectFixture.h"
#include "FrameSectionDrawing.h"

#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace frame_cavities_validation
{
using namespace driver_project;

struct Cavity
{
    int cavityType;
    double areaMm2;
    // Where its centroid lies: "left of the screw", "right of the screw", or elsewhere.
    int side;

    bool operator<(const Cavity& other) const
    {
        return std::tie(cavityType, areaMm2, side) < std::tie(other.cavityType, other.areaMm2, other.side);
    }
};

// The cavity regions of the section's final boundary graph (after the increased surface
// resistance step), area rounded to 0.01 mm², side -1 / +1 for a centroid in chamber A left / right
// of the screw's axis (x = 30 mm), 0 elsewhere.
std::vector<Cavity> cavitiesOf(DriverProject& project)
{
    const auto node = project.graph->getIncreasedResistanceBoundaryValidator(0, 0, 0);
    EXPECT_TRUE(node->validate());
    const auto graph = documentOf<BoundaryGraph2D>(node);
    std::vector<Cavity> found;
    for (const auto* cycle : graph->getCycles())
        if (cycle->m_type == Material::Cavity && cycle->getParent() == nullptr)
        {
            double cx = 0, cy = 0, n = 0;
            for (const auto* arch : cycle->getArches())
            {
                cx += arch->v1.x;
                cy += arch->v1.y;
                n += 1;
            }
            cx *= 1000.0 / n;
            cy *= 1000.0 / n;
            const int side = cy > 10 && cy < 25 ? (cx < 30 ? -1 : 1) : 0;
            found.push_back({static_cast<int>(cycle->m_cavityType),
                             std::round(std::abs(ci::geometry::getCycleArea(*cycle)) * 1e8) / 100.0, side});
        }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(FrameCavitiesValidationTest, ScrewSplitsItsChamberAndOpensItByTheScrewWidthGlazingPocketIsOneCavity)
{
    constexpr int unventilated = Material::Cavity10077Unventilated;
    constexpr int slightly = Material::Cavity10077SlightlyVentilated;
    struct Case
    {
        double screwWidth;
        std::vector<Cavity> expected;
    };
    const Case cases[] = {
        {4.0,
         {{unventilated, 248.0, 0}, {unventilated, 400.0, 0}, {slightly, 270.0, -1}, {slightly, 270.0, 1}}},
        {1.5,
         {{unventilated, 248.0, 0},
          {unventilated, 288.75, -1},
          {unventilated, 288.75, 1},
          {unventilated, 400.0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("screw " + std::to_string(c.screwWidth) + " mm wide");
        DriverProject project;
        ASSERT_TRUE(frame_section::drawFrameSection(*project.graph, c.screwWidth));
        const std::vector<Cavity> found = cavitiesOf(project);
        std::vector<Cavity> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t k = 0; k < found.size(); ++k)
        {
            EXPECT_EQ(found[k].cavityType, expected[k].cavityType) << "cavity " << k;
            EXPECT_NEAR(found[k].areaMm2, expected[k].areaMm2, 0.01) << "cavity " << k;
            EXPECT_EQ(found[k].side, expected[k].side) << "cavity " << k;
        }
    }
}

} // namespace frame_cavities_validation

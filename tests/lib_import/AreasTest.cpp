// The first-generation areas document: clearing with and without its
// settings, and the colour of a material whose file stores none.

#include "FirstGenerationInst.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using Material = AreasD::Material;

// Gives nearly every field that clear touches a value it does not have after construction, so an
// empty list or a default seen later must come from clear itself. Index 6 of settingValues becomes
// 7, for example, where a new document holds 0.04.
void fill(AreasD& document)
{
    AreasD::Vertex v;
    v.position = Point(1, 2);
    document.vertices = {v};
    document.areas.resize(2);
    document.areas2.resize(1);
    document.borders.resize(1);
    document.borderVertices = {v};
    document.borderLineIds.resize(1);
    document.ambientLines.resize(1);
    document.textLabels.resize(1);
    document.sectionLines.resize(1);
    document.flowDirection = Point(1, 0);
    document.option = 3;
    document.settingValues = {1, 2, 3, 4, 5, 6, 7};
    document.cavityModel = 2;
    document.extraValues = {8, 9};
    document.extraOption = 4;
    document.boundaryConditions.resize(3);
    document.indexList = {1, 2};
    document.optionFlags = {true, true};
    document.cachedIndex1 = document.cachedIndex2 = 5;
    document.modified = true;
}

TEST(AreasTest, ClearResetsSettingsOnlyWhenAsked)
{
    AreasD document;
    // Pins the construction values as plain numbers. The later comparison with document.defaults
    // would still pass if the defaults themselves changed.
    EXPECT_EQ(document.settingValues[4], 0.13);
    EXPECT_EQ(document.settingValues[6], 0.04);
    EXPECT_EQ(document.extraValues[1], 1.0);

    fill(document);
    document.clear(true, true);
    EXPECT_TRUE(document.vertices.empty() && document.areas.empty() && document.areas2.empty() &&
                document.borders.empty() && document.borderVertices.empty() &&
                document.borderLineIds.empty() && document.ambientLines.empty() &&
                document.textLabels.empty());
    // Section lines go the opposite way to the settings: clear(true, true) keeps them and resets
    // the settings, clear(false, false) empties them and leaves the settings alone.
    EXPECT_EQ(document.sectionLines.size(), 1u);
    EXPECT_EQ(document.flowDirection.x, 0.0);
    EXPECT_EQ(document.flowDirection.y, -1.0);
    EXPECT_EQ(document.option, 0);
    EXPECT_EQ(document.settingValues, document.defaults.settingValues);
    EXPECT_EQ(document.cavityModel, 0);
    EXPECT_EQ(document.extraValues[0], 0.0);
    EXPECT_EQ(document.extraValues[1], 1.0);
    EXPECT_TRUE(document.boundaryConditions.empty());
    EXPECT_TRUE(document.indexList.empty());
    EXPECT_FALSE(document.optionFlags[0]);
    EXPECT_EQ(document.cachedIndex1, -1);
    EXPECT_EQ(document.cachedIndex2, -1);
    EXPECT_FALSE(document.modified);

    // The first clear left defaults behind, so the document is filled again; otherwise a kept
    // setting could not be told from a reset one.
    fill(document);
    document.clear(false, false);
    EXPECT_TRUE(document.sectionLines.empty());
    EXPECT_EQ(document.flowDirection.x, 1.0);
    EXPECT_EQ(document.settingValues[6], 7.0);
    EXPECT_EQ(document.boundaryConditions.size(), 3u);
    // The cached index falls back to -1 in both modes, even though the settings and boundary
    // conditions survive here.
    EXPECT_EQ(document.cachedIndex2, -1);
}

TEST(AreasTest, NewRecordsCarryTheirMarkers)
{
    const AreasD::AreaBorder::BorderLine line;
    EXPECT_EQ(line.values[0], -1.0);
    EXPECT_EQ(line.color.x, -1.0f);
    EXPECT_EQ(line.boundaryIndex, -1);
    EXPECT_EQ(AreasD::AmbientLine().kind, 7);
    const AreasD::BoundaryConditions conditions;
    EXPECT_EQ(conditions.color.w, 0.0f);
    EXPECT_EQ(conditions.color2.w, -1.0f);
}

TEST(AreasTest, ComputeColorFollowsTypeAndConductivity)
{
    // Every ordered comparison with NaN is false, so the NaN row pins the colour that remains when
    // no range matches: the same one as for 300 and above.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        int type;
        double k;
        Colour expected;
    };
    // Type 5 is grey at any conductivity. Otherwise zero and below give dark green; up to 2 the
    // green part is 1 - k / 2, so 0.04 gives 0.98 and 1 gives 0.5. Red holds at 5, blue starts at
    // 10, and from there the red part is (k - 10) / 290: 155 gives 145 / 290 = 0.5, and 300 or
    // more stays at 1.
    const Case cases[] = {
        {5, 1.0, Colour(0.8f, 0.8f, 0.8f, 0.8f)},
        {5, 500.0, Colour(0.8f, 0.8f, 0.8f, 0.8f)},
        {0, 0.0, Colour(0, 0.6f, 0, 1)},
        {0, -2.0, Colour(0, 0.6f, 0, 1)},
        {0, 1.0, Colour(1, 0.5f, 0, 1)},
        {0, 2.0, Colour(1, 0, 0, 1)},
        {0, 0.04, Colour(1, 0.98f, 0, 1)},
        {0, 5.0, Colour(1, 0, 0, 1)},
        {0, 10.0, Colour(0, 0, 1, 1)},
        {0, 155.0, Colour(0.5f, 0, 1, 1)},
        {0, 300.0, Colour(1, 0, 1, 1)},
        {2, 1e6, Colour(1, 0, 1, 1)},
        {0, nan, Colour(1, 0, 1, 1)},
    };
    for (const Case& c : cases)
    {
        Material material;
        material.type = c.type;
        material.conductivity = c.k;
        material.computeColor();
        EXPECT_FLOAT_EQ(material.color.x, c.expected.x) << c.type << " " << c.k;
        EXPECT_FLOAT_EQ(material.color.y, c.expected.y) << c.type << " " << c.k;
        EXPECT_FLOAT_EQ(material.color.z, c.expected.z) << c.type << " " << c.k;
        EXPECT_FLOAT_EQ(material.color.w, c.expected.w) << c.type << " " << c.k;
    }
}

} // namespace

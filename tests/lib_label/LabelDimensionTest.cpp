// Dimension labels, headless: the length text in the SI unit set, the
// placement of the dimension line and its text, the point drags with and
// without a locked direction, and the animation of the extension offsets.

#include "LabelKindsSupport.h"

#include "WorldDimensionLabelValidator.h"

#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace label_kinds_test;
using Veltrin::LabelScreenSettings;
using Dimension = Open<Veltrin::WorldDimensionLabelValidator>;

boost::shared_ptr<Dimension> dimension(const Vec3f& p0, const Vec3f& p1)
{
    auto label = makeLabel<Veltrin::WorldDimensionLabelValidator>("__world_dimension__");
    label->setLabelParam("point_position_0", p0);
    label->setLabelParam("point_position_1", p1);
    label->setUnitsManager(boost::make_shared<ci::UnitsManager>());
    return label;
}

std::wstring dimensionText(const Dimension& label)
{
    std::wstring text = L"(none)";
    ci::get_param("dimension", label.getLabelParams(), text);
    return text;
}

TEST(DimensionLabelTest, LengthTextInTheUnitShown)
{
    const struct
    {
        const char* what;
        Vec3f p1;
        std::string unit;
        int decimals;
        std::wstring text;
    } rows[] = {
        {"1.5 m in mm", {1.5f, 0, 0}, "mm", 2, L"1500.00 mm"},
        {"a foil of 0.3 mm", {0, 0.0003f, 0}, "mm", 2, L"0.30 mm"},
        {"measured in three dimensions", {0.3f, 0, 0.4f}, "mm", 1, L"500.0 mm"},
        {"coincident points", {0, 0, 0}, "mm", 2, L"0.00 mm"},
        {"no decimals", {1.5f, 0, 0}, "mm", 0, L"1500 mm"},
        {"a damaged count, limited", {1.5f, 0, 0}, "mm", 99, L"1500.000000000000000 mm"},
        {"a negative count, limited", {1.5f, 0, 0}, "mm", -3, L"1500 mm"},
        {"metres", {1.5f, 0, 0}, "m", 3, L"1.500 m"},
    };
    for (const auto& row : rows)
    {
        const auto label = dimension(Vec3f(0, 0, 0), row.p1);
        label->setLabelParam("unit", row.unit);
        label->setLabelParam("decimal_figures", row.decimals);
        EXPECT_TRUE(label->validate()) << row.what;
        EXPECT_EQ(dimensionText(*label), row.text) << row.what;
        EXPECT_EQ(label->getText(label->getLabelParams()), row.text) << row.what;
        EXPECT_EQ(label->getUnprocessedText(label->getLabelParams()), row.text) << row.what;
    }

    // The unit as a wide string, in a US set: the set's unit and factor.
    const auto us = dimension(Vec3f(0, 0, 0), Vec3f(1.5f, 0, 0));
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"US");
    us->setUnitsManager(units);
    us->setLabelParam("unit", std::wstring(L"m"));
    ASSERT_TRUE(us->validate());
    EXPECT_EQ(dimensionText(*us), L"4.92 ft") << "1.5 m x 3.28084";
}

TEST(DimensionLabelTest, WithoutUnitsTheLabelStaysInvalidAndKeepsItsText)
{
    const auto label = dimension(Vec3f(0, 0, 0), Vec3f(1.5f, 0, 0));
    label->setLabelParam("unit", std::string("mm"));
    ASSERT_TRUE(label->validate());
    label->setUnitsManager({});
    label->setLabelParam("point_position_1", Vec3f(3.0f, 0, 0));
    label->invalidate();
    EXPECT_FALSE(label->validate());
    EXPECT_FALSE(label->isValid());
    EXPECT_EQ(dimensionText(*label), L"1500.00 mm");
    label->setUnitsManager(boost::make_shared<ci::UnitsManager>());
    EXPECT_TRUE(label->validate()) << "measures at the next validation with units";
    EXPECT_EQ(dimensionText(*label), L"3000.00 mm");
}

TEST(DimensionLabelTest, DimensionLineBesideTheSegmentUnchangedByZooms)
{
    const struct
    {
        double zoom;
        float distance;
        Vec2f middle;
    } rows[] = {
        // Points at pixels (200, 300) and (600, 300) at zoom 1; left of the
        // screen direction is up.
        {1.0, 0.05f, {400, 340}},
        {1.0, -0.05f, {400, 260}},
        {2.0, 0.05f, {400, 340}},
        {0.5, 0.05f, {400, 340}},
    };
    for (const auto& row : rows)
    {
        const auto label = dimension(Vec3f(2, 3, 0), Vec3f(6, 3, 0));
        label->setLabelParam("orthogonal_distance", row.distance);
        Vec2f text;
        label->getTextScreenPosition(label->getLabelParams(), settings(camera(row.zoom)), text);
        EXPECT_NEAR(text.x, row.middle.x, 1e-3) << row.zoom << " " << row.distance;
        EXPECT_NEAR(text.y, row.middle.y, 1e-3) << row.zoom << " " << row.distance;
    }

    // Measured from right to left the line is on the other side; coincident points have no side.
    const auto back = dimension(Vec3f(6, 3, 0), Vec3f(2, 3, 0));
    Vec2f text;
    back->getTextScreenPosition(back->getLabelParams(), settings(), text);
    EXPECT_NEAR(text.y, 260.0f, 1e-3);
    const auto same = dimension(Vec3f(2, 3, 0), Vec3f(2, 3, 0));
    same->setLabelParam("point_ortho_distance0", 1.0f);
    same->getTextScreenPosition(same->getLabelParams(), settings(), text);
    EXPECT_EQ(text, Vec2f(200.0f, 300.0f)) << "the text sits at the points";
    Vec3f visible;
    ASSERT_TRUE(same->getPointWorldPosition(0, visible, settings()));
    EXPECT_EQ(visible, Vec3f(2, 3, 0)) << "an offset has no effect without a direction";
}

TEST(DimensionLabelTest, VisiblePointsStandOffByTheirOffsets)
{
    const auto label = dimension(Vec3f(2, 3, 0), Vec3f(6, 3, 0));
    label->setLabelParam("point_ortho_distance0", 0.5f);
    label->setLabelParam("point_ortho_distance1", -0.25f);
    EXPECT_EQ(label->getNumWorldPositions(), 3);
    Vec3f p;
    label->getWorldPosition(1, p, settings());
    EXPECT_EQ(p, Vec3f(2, 3.5f, 0)) << "along the normal (-f.y, f.x)";
    label->getWorldPosition(2, p, settings());
    EXPECT_EQ(p, Vec3f(6, 2.75f, 0));
    ASSERT_TRUE(label->validate());
    EXPECT_EQ(dimensionText(*label), L"4.00 m") << "the measured points are measured";
    label->layOut(settings(), label_layout_test::testFont());
    std::vector<Vec3f> snaps;
    ASSERT_TRUE(label->getWorldSnapPositions(snaps, settings()));
    ASSERT_EQ(snaps.size(), 11u) << "the box's nine and the two visible points";
    EXPECT_EQ(snaps[9], Vec3f(2, 3.5f, 0));
    EXPECT_EQ(snaps[10], Vec3f(6, 2.75f, 0));
    // The measured direction is the same when a point is only read.
    label->setWorldPosition(2, Vec3f(6, 5, 0), settings());
    EXPECT_EQ(vec3(label->getLabelParams(), "point_position_1"), Vec3f(6, 5, 0)) << "stored as measured";
}

TEST(DimensionLabelTest, DragsOfThePoints)
{
    struct Case
    {
        const char* what;
        bool locked;
        int index;
        Vec3f move;
        Vec3f p0, p1;
        float offset0;
    };
    // Measured from (2, 3) to (6, 3), point 0 standing 0.5 above its measured point.
    const Case cases[] = {
        {"free: the offset folds into the point", false, 0, {1, 1, 0.5f}, {3, 4.5f, 0.5f}, {6, 3, 0}, 0.0f},
        {"free: the other point", false, 1, {0, 1, 0}, {2, 3, 0}, {6, 4, 0}, 0.5f},
        {"locked: across only lengthens the extension", true, 0, {0, 1, 0}, {2, 3, 0}, {6, 3, 0}, 1.5f},
        {"locked: along changes the length", true, 0, {1, 0, 0}, {3, 3, 0}, {6, 3, 0}, 0.5f},
        {"locked: a diagonal move splits", true, 0, {-1, -2, 0}, {1, 3, 0}, {6, 3, 0}, -1.5f},
        {"the text does not move", false, -1, {1, 1, 0}, {2, 3, 0}, {6, 3, 0}, 0.5f},
        {"nor an unknown index", false, 2, {1, 1, 0}, {2, 3, 0}, {6, 3, 0}, 0.5f},
    };
    for (const Case& c : cases)
    {
        const auto label = dimension(Vec3f(2, 3, 0), Vec3f(6, 3, 0));
        label->setLabelParam("point_ortho_distance0", 0.5f);
        label->setLabelParam("lock_direction", c.locked);
        const Vec3f position = vec3(label->getLabelParams(), "position");
        label->validate();
        label->shiftPosition({}, c.move, c.index, settings());
        const ci::ParameterMap& params = label->getLabelParams();
        EXPECT_EQ(vec3(params, "point_position_0"), c.p0) << c.what;
        EXPECT_EQ(vec3(params, "point_position_1"), c.p1) << c.what;
        EXPECT_FLOAT_EQ(ci::fparam("point_ortho_distance0", params), c.offset0) << c.what;
        EXPECT_EQ(vec3(params, "position"), position) << c.what;
        EXPECT_EQ(label->isValid(), c.index != 0 && c.index != 1) << c.what;
        if (c.locked)
        {
            const Vec3f d = vec3(params, "point_position_1") - vec3(params, "point_position_0");
            EXPECT_EQ(d.y, 0.0f) << c.what << ": the direction stays";
        }
    }
    EXPECT_FALSE(dimension({}, {})->canMoveText());

    // An absent point: nothing is dragged.
    const auto half = dimension(Vec3f(2, 3, 0), Vec3f(6, 3, 0));
    half->setLabelParam("point_position_1", 5);
    half->shiftPosition({}, Vec3f(1, 1, 0), 0, settings());
    EXPECT_EQ(vec3(half->getLabelParams(), "point_position_0"), Vec3f(2, 3, 0));
}

TEST(DimensionLabelTest, AnOffsetIsAnimatedExactlyWhenItsPointIs)
{
    const auto label = dimension({}, {});
    const struct
    {
        const char* key;
        ci::ParameterMap params;
        bool animated;
    } rows[] = {
        {"point_ortho_distance1", ci::ParameterMap{{"point_position_1_animation", true}}, true},
        {"point_ortho_distance1", ci::ParameterMap{{"point_position_0_animation", true}}, false},
        {"point_ortho_distance1", ci::ParameterMap{{"point_ortho_distance1_animation", true}}, false},
        {"point_ortho_distance0", ci::ParameterMap{{"point_position_0_animation", true}}, true},
        {"point_position_0", ci::ParameterMap{{"point_position_0_animation", true}}, true},
        {"position", ci::ParameterMap{{"position_animation", false}}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(label->isParameterAnimated(row.key, row.params), row.animated) << row.key;

    // Between two views the offset follows its point's flag.
    label->setAnimationKey(1);
    label->setLabelParam("point_ortho_distance0", 0.5f);
    label->setAnimationKey(2);
    label->setLabelParam("point_ortho_distance0", 2.0f);
    label->setLabelParam("point_position_0_animation", true);
    label->setAnimationKey(1);
    EXPECT_FLOAT_EQ(ci::fparam("point_ortho_distance0", label->getLabelParams()), 0.5f);
}

} // namespace

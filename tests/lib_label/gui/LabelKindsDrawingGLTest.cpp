// Directed and dimension labels drawn into a framebuffer object on the shared
// GL canvas through an orthographic camera of 40 pixels per world unit,
// probed at the pixels where the leader, dot, dimension strip, arrowheads and
// markers must be; the GL state is read back after every label.

#include <GL/glew.h>

#include "LabelGLSupport.h"
#include "LabelKindsSupport.h"

#include "WorldDimensionLabelValidator.h"
#include "WorldDirectedLabelValidator.h"

#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using namespace label_gl_test;
using label_kinds_test::camera;
using label_kinds_test::makeLabel;
using Vec2f = ci::math::vec2<float>;
using Vec3f = ci::math::vec3<float>;
using Veltrin::LabelValidator;

// The world window x in [0, 8] and y in [0, 6] over the 320 x 240 framebuffer.
Veltrin::LabelScreenSettings screen()
{
    // 320 / 8 and 240 / 6 both give 40 pixels per unit, so the expected pixels are the world
    // coordinates times 40: (6, 1.5) falls on (240, 60).
    return label_kinds_test::settings(camera(), kWidth, kHeight);
}

// With the box's own background and border switched off, a green pixel can only come from the
// leader, the dimension strip or a marker, which use the border colour too.
void colour(LabelValidator& label)
{
    label.setLabelParam("border_color", ci::math::vec4<float>(0, 1, 0, 1));
    label.setLabelParam("foreground_color", ci::math::vec4<float>(1, 0, 0, 1));
    label.setLabelParam("background_active", false);
    label.setLabelParam("border_active", false);
}

// Any pixel of colour c within `r` pixels of (x, y).
bool near(const Framebuffer& target, int x, int y, const Rgb& c, int r = 1)
{
    // Searches a square of 2r + 1 pixels a side, 9 pixels for the default, to allow for how a thin
    // line is rasterised. With r = 0 it tests the one pixel.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (target.is(x + dx, y + dy, c))
                return true;
    return false;
}

TEST(LabelKindsDrawingGLTest, DirectedLeaderFromItsRootToTheDot)
{
    const Font font = solidFont();
    ASSERT_TRUE(font);
    const LabelValidator::Fonts fonts{font};
    struct Case
    {
        const char* what;
        bool point;
        bool selected;
    };
    for (const Case& c : {Case{"not selected", true, false}, Case{"selected", true, true},
                          Case{"without its point", false, false}})
    {
        Framebuffer target;
        ASSERT_TRUE(target.complete());
        const auto label = makeLabel<Veltrin::WorldDirectedLabelValidator>("__world_directed__");
        colour(*label);
        label->setLabelParam("text", std::wstring(L"AB"));
        label->setLabelParam("position", Vec3f(2.0f, 4.0f, 0.0f));
        // An integer where a vector is expected leaves the label without a point to lead to, and
        // its dot then falls back to the world origin.
        if (c.point)
            label->setLabelParam("point_position_0", Vec3f(6.0f, 1.5f, 0.0f));
        else
            label->setLabelParam("point_position_0", 0);
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label->drawGL(fonts, screen(), c.selected, kSelection, false);
        expectStateAfterDrawing(before, c.what);
        target.read();

        // The dot at pixel (240, 60) or, without a point, at the origin's projection.
        const Vec2f dot = c.point ? Vec2f(240.0f, 60.0f) : Vec2f(0.0f, 0.0f);
        Vec2f root;
        // Asked after drawGL, so that the root and the box read below come from the layout that
        // was drawn.
        label->getDirectionRootPoint(dot, root);
        const Vec2f& box = label->layout().boxPosition;
        const Vec2f& size = label->layout().boxSize;
        // The leader starts at the lower corner nearer to the dot. The box begins around (80,
        // 160): a dot at (240, 60) lies to its right and takes the right corner, one at (0, 0)
        // takes the left corner.
        EXPECT_EQ(root, Vec2f(c.point ? box.x + size.x : box.x, box.y)) << c.what << ": a lower corner";
        // Samples the inside of the line only, because its ends touch the box and the dot. From a
        // root at (100, 160) to (240, 60), the middle sample is (170, 110).
        for (const float t : {0.25f, 0.5f, 0.75f})
        {
            const Vec2f on = root + (dot - root) * t;
            EXPECT_TRUE(near(target, static_cast<int>(on.x), static_cast<int>(on.y), kGreen))
                << c.what << ": the leader at " << t;
        }
        if (!c.point)
        {
            // Just the upper right quarter of this dot is inside the frame. Four pixels around 0
            // cover -2 to 1, so (1, 1) is its outermost visible corner.
            EXPECT_TRUE(target.is(1, 1, kGreen)) << c.what << ": the dot at the origin";
            continue;
        }
        EXPECT_TRUE(target.is(240, 60, kGreen)) << c.what;
        // A dot of 4 pixels covers 238 to 241, one of 6 pixels 237 to 242.
        EXPECT_EQ(target.is(242, 60, kGreen), c.selected) << c.what << ": the dot's size";
        // The same distinction downwards: 57 is the lowest row of a 6-pixel dot, while a 4-pixel
        // one ends at 58. The leader arrives from above and cannot light this pixel.
        EXPECT_EQ(target.is(240, 57, kGreen), c.selected) << c.what;
        EXPECT_FALSE(target.is(244, 60, kGreen)) << c.what;
    }
    deleteFontTexture(font);
}

class DimensionDrawing : public ::testing::Test
{
protected:
    boost::shared_ptr<label_kinds_test::Open<Veltrin::WorldDimensionLabelValidator>>
    dimension(double scale = 1.0)
    {
        const auto label = makeLabel<Veltrin::WorldDimensionLabelValidator>("__world_dimension__");
        colour(*label);
        // Measured from pixel (80, 80) to (240, 80); the line 32 pixels above.
        label->setLabelParam("point_position_0", Vec3f(2.0f, 2.0f, 0.0f));
        label->setLabelParam("point_position_1", Vec3f(6.0f, 2.0f, 0.0f));
        // The 32 pixels are 0.1 of the frame's width of 320, which puts the dimension line at y =
        // 80 + 32 = 112.
        label->setLabelParam("orthogonal_distance", 0.1f);
        label->setLabelParam("scale", scale);
        label->setUnitsManager(boost::make_shared<ci::UnitsManager>());
        // EXPECT is used because ASSERT may only appear in functions returning void. A failure is
        // reported and the test goes on with the label.
        EXPECT_TRUE(label->validate());
        return label;
    }
    // Loaded anew for each test of the fixture, which therefore has to check it and delete its
    // texture at the end.
    Font font = programFont();
};

TEST_F(DimensionDrawing, StripArrowheadsAndMarkers)
{
    ASSERT_TRUE(font);
    const LabelValidator::Fonts fonts{font};
    for (const bool selected : {false, true})
    {
        Framebuffer target;
        const auto label = dimension();
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label->drawGL(fonts, screen(), selected, kSelection, false);
        expectStateAfterDrawing(before, selected ? "selected" : "not selected");
        target.read();
        const Rgb line = selected ? kYellow : kGreen;
        const char* what = selected ? "selected" : "not selected";

        // Extension lines at x = 80 and 240 from y = 80 up to 112; the dimension line at y = 112.
        EXPECT_TRUE(near(target, 80, 96, line)) << what;
        EXPECT_TRUE(near(target, 240, 96, line)) << what;
        // Per column the rows of the line's colour around y = 112.
        int lit = 0;
        // The 40 columns start beyond the arrowhead, whose wings end near x = 84, and stop well
        // before the text around x = 160. For each column the lit rows give the line's thickness,
        // and the columns without any show the stipple gaps.
        int dark = 0;
        int widest = 0;
        for (int x = 90; x < 130; ++x)
        {
            int rows = 0;
            for (int y = 106; y <= 118; ++y)
                rows += target.is(x, y, line) ? 1 : 0;
            (rows > 0 ? lit : dark) += 1;
            widest = std::max(widest, rows);
        }
        if (selected)
        {
            EXPECT_GT(lit, 8) << "the highlight colour";
            EXPECT_GT(dark, 4) << "stippled";
            EXPECT_EQ(widest, 3) << "3 pixels wide";
        }
        else
        {
            EXPECT_EQ(lit, 40) << "one solid line in the border colour";
            EXPECT_EQ(widest, 1) << "1 pixel wide";
        }
        EXPECT_FALSE(near(target, 160, 80, line, 2)) << what << ": nothing between the measured points";

        // The arrowheads open inwards: wings 6 pixels long at 45 degrees.
        EXPECT_TRUE(near(target, 84, 116, line)) << what;
        // A wing of 6 pixels at 45 degrees spans 6 * 0.707, about 4 pixels, in each direction:
        // from the tip at (80, 112) to (84, 116) and (84, 108), mirrored at x = 240.
        EXPECT_TRUE(near(target, 84, 108, line)) << what;
        EXPECT_TRUE(near(target, 236, 116, line)) << what;
        EXPECT_TRUE(near(target, 236, 108, line)) << what;
        EXPECT_FALSE(near(target, 76, 116, line, 0)) << what << ": not outwards";

        // Markers: 4 pixels (78 to 81), 6 when selected (77 to 82).
        EXPECT_TRUE(target.is(78, 78, line)) << what;
        // Column and row 77 belong to the larger marker only, so this pixel tells the sizes apart,
        // while 78 above is lit for both.
        EXPECT_EQ(target.is(77, 77, line), selected) << what;
        EXPECT_TRUE(target.is(241, 78, line)) << what;

        // The text in the middle of the dimension line.
        const auto reddish = [&target](int x, int y)
        {
            const Rgb p = target.at(x, y);
            // Glyphs are blended over black here, so red fades without gaining another colour. The
            // limit on green keeps yellow lines out of the count when the label is selected.
            return p[0] > 150 && p[1] < 80;
        };
        const Vec2f& box = label->layout().boxPosition;
        const Vec2f& size = label->layout().boxSize;
        EXPECT_LT(box.x, 160.0f);
        EXPECT_GT(box.x + size.x, 160.0f);
        const auto text =
            target.count(reddish, static_cast<int>(box.x) - 1, static_cast<int>(box.y) - 1,
                         static_cast<int>(box.x + size.x) + 2, static_cast<int>(box.y + size.y) + 2);
        EXPECT_GT(text[0], 10) << what << ": the length drawn in the foreground colour";
        EXPECT_EQ(text[1], 0) << what << ": inside its box";
    }
    deleteFontTexture(font);
}

// Two equal points give no direction from which to derive the strip or its offset. Drawing must
// still succeed, stay at the points and leave the GL state intact.
TEST_F(DimensionDrawing, CoincidentPointsCollapseOntoTheirProjection)
{
    ASSERT_TRUE(font);
    const LabelValidator::Fonts fonts{font};
    Framebuffer target;
    const auto label = dimension();
    label->setLabelParam("point_position_0", Vec3f(4.0f, 3.0f, 0.0f));
    label->setLabelParam("point_position_1", Vec3f(4.0f, 3.0f, 0.0f));
    label->setLabelParam("point_ortho_distance1", 1.0f);
    // dimension() has already validated the label with its original points, so that result is
    // discarded before validating again with the equal ones.
    label->invalidate();
    ASSERT_TRUE(label->validate());
    const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
    label->drawGL(fonts, screen(), false, kSelection, false);
    expectStateAfterDrawing(before, "coincident points");
    target.read();
    // Lines, wings and markers all at pixel (160, 120).
    const auto lines = target.count(kGreen, 155, 115, 166, 126);
    // The rectangle reaches 5 pixels to each side of (160, 120), enough for wings spanning about
    // 4. The second count covers the rest of the frame, where a line drawn with an invalid
    // direction would show up.
    EXPECT_GT(lines[0], 0);
    EXPECT_EQ(lines[1], 0) << "nothing drawn away from the points";
    deleteFontTexture(font);
}

TEST_F(DimensionDrawing, ScaleTwoDoublesTheTextAndItsBox)
{
    ASSERT_TRUE(font);
    const LabelValidator::Fonts fonts{font};
    Vec2f sizes[2];
    Vec2f boxes[2];
    int index = 0;
    for (const double scale : {1.0, 2.0})
    {
        Framebuffer target;
        const auto label = dimension(scale);
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label->drawGL(fonts, screen(), false, kSelection, false);
        expectStateAfterDrawing(before, "scaled");
        // Copied out while the label exists, since each pass builds its own label, and read after
        // drawGL has laid it out.
        sizes[index] = label->layout().textSize;
        boxes[index] = label->layout().boxSize;
        ++index;
    }
    // Without this check a text of zero size would pass the comparisons below, as twice zero is
    // zero.
    ASSERT_GT(sizes[0].x, 0.0f);
    EXPECT_FLOAT_EQ(sizes[1].x, 2.0f * sizes[0].x);
    EXPECT_FLOAT_EQ(sizes[1].y, 2.0f * sizes[0].y);
    // The box width separates scaled padding from fixed padding: a text of 40 with 6 on each side
    // is 52 wide and must become 104, while fixed padding would give 92.
    EXPECT_FLOAT_EQ(boxes[1].x, 2.0f * boxes[0].x) << "the padding scales with the text";
    deleteFontTexture(font);
}

} // namespace

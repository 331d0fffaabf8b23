// The 3D boundary view drawn into a framebuffer object through the real
// camera from a boundary mesh built here: the picking frame's hand-over to
// the editor, the boundary colours over or without the material volumes, the
// hidden assigned boundaries, the underlined volumes and the GL state.

#include "DrawingStateCheck.h"
#include "DrawingTestSupport.h"
#include "GraphExtrusionDoubles.h"
#include "ShaderTestSupport.h"

#include "Camera2DGUIManager.h"
#include "RenderingBoundary.h"
#include "rendering/GLPicking.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using rendering_test::expectStateKept;
using rendering_test::near;
using shader_test::Rgba;
using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Colour = ci::math::vec4<float>;
using Triangles = ci::geometry::BoundaryGraphExtrusionRenderingTriangleData;
using Volume = ci::geometry::BoundaryGraphExtrusionRenderingVolumeData;

constexpr int side = 200;
const Rgba white{255, 255, 255, 255};
const Rgba black{0, 0, 0, 255};

std::string show(const Rgba& c)
{
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

// The 3D boundary editor, recording the press a picking frame hands it.
class PickingEditor : public gui_manager_test::BoundaryMeshEditorDouble
{
public:
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override
    {
        presses.emplace_back(position, tolerance);
        return true;
    }
    std::vector<std::pair<vec3_t, double>> presses;
};

// Two triangles over the square [x0, x1] x [y0, y1] at height z.
void square(double x0, double y0, double x1, double y1, double z, std::vector<Vec3>& positions,
            std::vector<unsigned int>& indices)
{
    const auto first = static_cast<unsigned int>(positions.size());
    positions.insert(positions.end(), {Vec3(x0, y0, z), Vec3(x1, y0, z), Vec3(x1, y1, z), Vec3(x0, y1, z)});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

Triangles group(double x0, double x1, const Colour& colour, unsigned int id)
{
    Triangles g;
    square(x0, 1, x1, 4, 0.1, g.positions, g.indices);
    g.colors.assign(4, colour);
    Colour picking(0, 0, 0, 1);
    ci::rendering::toGLPickingColor(id, picking);
    g.pickingColors.assign(4, picking);
    return g;
}

Volume volume(double x0, double x1, const Colour& colour)
{
    Volume v;
    square(x0, 1, x1, 9, 0.0, v.positions, v.indices);
    v.normals.assign(4, Vec3(0, 0, 1));
    v.material.m_color = colour;
    return v;
}

class BoundaryDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.complete());
        text.textScale = 1.0;
        text.screenWidth = side;
        text.screenHeight = side;
        camera = world.camera();
        objects.camera = camera;
        // Red boundaries to assign, a faint (assigned) blue one; a green and
        // a grey volume under them.
        editor->data->triangles = {group(1, 4, {1, 0, 0, 1}, 7), group(6, 9, {0, 0, 1, 0.15f}, 9)};
        editor->data->volumes = {volume(1, 4, {0, 1, 0, 1}), volume(6, 9, {0.5f, 0.5f, 0.5f, 1})};

        shader_test::plainState();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LIGHT0);
        glLineWidth(1.0f);
        world.begin();
    }
    void TearDown() override
    {
        world.end();
        glDisable(GL_LIGHT0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void draw()
    {
        world.clear();
        expectStateKept([&] { Veltrin::renderBoundary(settings, objects, text, editor, {}); });
        world.read();
    }
    Rgba at(const Vec& p, int dx = 0, int dy = 0) const { return world.at(p, dx, dy); }
    // Of two neighbouring pixels one shows a, the other b (a half tone).
    bool halfTone(const Vec& p, const Rgba& a, bool (*isB)(const Rgba&)) const
    {
        const Rgba p0 = at(p);
        const Rgba p1 = at(p, 1, 0);
        return (near(p0, a) && isB(p1)) || (near(p1, a) && isB(p0));
    }

    rendering_test::WorldTarget world{side};
    Veltrin::RenderingSettings settings;
    Veltrin::RenderingObjects objects;
    Veltrin::TextData text;
    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera;
    boost::shared_ptr<PickingEditor> editor = boost::make_shared<PickingEditor>();
};

TEST_F(BoundaryDrawingTest, PickingFrameHandsTheIdsAroundTheCursorToTheEditor)
{
    settings.pickRequested = true;
    settings.pointSize = 5.0;
    settings.pointSizeWorld = 0.25;
    const struct
    {
        const char* what;
        Vec cursor;
        std::vector<int> ids;
    } cases[] = {
        {"inside the red group", Vec(2.5, 2.5), {7}},
        {"across the gap between the groups", Vec(5.0, 2.5), {0}},
        {"on the faint group, picked all the same", Vec(7.5, 2.5), {9}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vec pixel;
        camera->worldToScreen(c.cursor, pixel);
        camera->OnMouseMotion({static_cast<int>(pixel.x), static_cast<int>(pixel.y)}, 0.0, false);
        editor->presses.clear();
        world.clear(0, 0, 0);
        expectStateKept([&] { Veltrin::renderBoundary(settings, objects, text, editor, {}); });
        EXPECT_EQ(editor->picked, c.ids);
        ASSERT_EQ(editor->presses.size(), 1u);
        EXPECT_EQ(editor->presses[0].second, 0.25);
    }

    SCOPED_TRACE("a cursor at the border reads only the viewport's pixels");
    camera->OnMouseMotion({0, 100}, 0.0, false);
    world.clear(0, 0, 0);
    Veltrin::renderBoundary(settings, objects, text, editor, {});
    EXPECT_EQ(editor->picked, std::vector<int>{0});
    EXPECT_EQ(editor->data->generated, 4) << "each frame rebuilds what is out of date";
}

TEST_F(BoundaryDrawingTest, WithoutMaterialsBlackEdgesAndOpaqueBoundaryColours)
{
    draw();
    EXPECT_TRUE(near(at(Vec(2.0, 3.0)), {255, 0, 0, 255})) << show(at(Vec(2.0, 3.0)));
    EXPECT_TRUE(near(at(Vec(7.0, 3.0)), {0, 0, 255, 255}))
        << "alpha 0.15 above 0.1: " << show(at(Vec(7.0, 3.0)));
    // The diagonal of each square is an edge.
    EXPECT_TRUE(world.seen(Vec(2.5, 2.5), black)) << show(at(Vec(2.5, 2.5)));
    EXPECT_TRUE(near(at(Vec(2.5, 6.0)), white)) << "no volumes: " << show(at(Vec(2.5, 6.0)));
}

TEST_F(BoundaryDrawingTest, WithMaterialsLitVolumesUnderAHalfToneOfTheBoundaryColours)
{
    settings.showMaterials = true;
    draw();
    const auto greenish = [](const Rgba& c) { return c[1] > 200 && c[0] < c[1] && c[2] < c[1]; };
    EXPECT_TRUE(greenish(at(Vec(2.5, 6.0)))) << "the lit volume: " << show(at(Vec(2.5, 6.0)));
    EXPECT_TRUE(halfTone(Vec(2.2, 3.1), {255, 0, 0, 255}, +greenish)) << show(at(Vec(2.2, 3.1)));
    EXPECT_FALSE(world.seen(Vec(2.5, 2.5), black)) << "no edges over the materials";
}

TEST_F(BoundaryDrawingTest, HiddenAssignedBoundariesDisappearAndTheOthersGetRedEdges)
{
    settings.hideAssignedBoundaries = true;
    draw();
    EXPECT_TRUE(near(at(Vec(7.0, 3.0)), white)) << "alpha 0.15 at or below 0.2: " << show(at(Vec(7.0, 3.0)));
    EXPECT_TRUE(near(at(Vec(2.0, 3.0)), {255, 0, 0, 255})) << show(at(Vec(2.0, 3.0)));
    // The red channel written over the black edges of the red group only.
    EXPECT_TRUE(world.seen(Vec(2.5, 2.5), {255, 0, 0, 255})) << show(at(Vec(2.5, 2.5)));
    EXPECT_FALSE(world.seen(Vec(2.5, 2.5), black)) << show(at(Vec(2.5, 2.5)));
    EXPECT_TRUE(world.seen(Vec(7.5, 2.5), black)) << show(at(Vec(7.5, 2.5)));
    EXPECT_TRUE(editor->data->hideAssigned);
}

TEST_F(BoundaryDrawingTest, UnderlinedVolumesSolidRedOthersGreyHalfTone)
{
    objects.underlinedElements = {0};
    world.clear();
    expectStateKept([&] { Veltrin::renderUnderlinedElements3D(settings, objects, editor); });
    world.read();
    const auto reddish = [](const Rgba& c) { return c[0] > 200 && c[1] < c[0] && c[2] < c[0]; };
    const auto greyish = [](const Rgba& c)
    { return c[0] > 100 && c[0] < 250 && c[0] == c[1] && c[1] == c[2]; };
    EXPECT_TRUE(reddish(at(Vec(2.5, 6.0))) && reddish(at(Vec(2.5, 6.0), 1, 0))) << show(at(Vec(2.5, 6.0)));
    EXPECT_TRUE(halfTone(Vec(7.5, 6.0), white, +greyish)) << show(at(Vec(7.5, 6.0)));
    EXPECT_FALSE(editor->data->hideAssigned);

    SCOPED_TRACE("another editor: nothing");
    world.clear();
    Veltrin::renderUnderlinedElements3D(settings, objects, {});
    world.read();
    EXPECT_TRUE(near(at(Vec(2.5, 6.0)), white));
}

} // namespace

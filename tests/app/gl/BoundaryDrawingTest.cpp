// The 3D boundary view drawn into a framebuffer object through the real
// camera, from the real 3D boundary editor on two boxes made by the real
// boundary copy step: the picking frame's hand-over to the editor, the
// boundary colours over or without the material volumes, the hidden assigned
// boundaries, the underlined volumes and the GL state.

#include "BoundaryMeshEditorScene.h"
#include "DrawingStateCheck.h"
#include "DrawingTestSupport.h"
#include "ShaderTestSupport.h"

#include "Camera2DGUIManager.h"
#include "RenderingBoundary.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using boundary_mesh_test::Editor;
using rendering_test::expectStateKept;
using rendering_test::near;
using shader_test::Rgba;
using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Colour = ci::math::vec4<float>;

// Edge length in pixels of the square target. The same value goes to text.screenWidth and
// text.screenHeight, so the three must change together.
constexpr int side = 200;
const Rgba white{255, 255, 255, 255};
const Rgba black{0, 0, 0, 255};
const Rgba red{255, 0, 0, 255};

using rendering_test::show;

// Box "A" over [1, 4] x [1, 4] (green) and box "B" over [6, 9] x [1, 4]
// (grey), 0.3 deep.
boost::shared_ptr<ci::test3d::BoundaryGraph> twoSeparateBoxes()
{
    // The gap from x = 4 to x = 6 matters to the tests: x = 5 separates the triangles of A from
    // those of B by centroid, and a cursor at (5, 2.5) lies over neither box.
    auto graph = ci::test3d::newGraph();
    ci::test3d::addArea(*graph, ci::test3d::rectangle(1, 1, 4, 4), L"A")->m_color = Colour(0, 1, 0, 1);
    ci::test3d::addArea(*graph, ci::test3d::rectangle(6, 1, 9, 4), L"B")->m_color =
        Colour(0.5f, 0.5f, 0.5f, 1);
    return graph;
}

// Each test gets a fresh fixture, so the settings and condition ids it changes do not reach the
// next one. OpenGL state belongs to the context and outlives the fixture, which is why SetUp and
// TearDown handle it explicitly.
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
        // Condition 0 red, 1 blue; every face of box A carries 0, box B none.
        for (int id = 0; id < 2; ++id)
        {
            // The map is read, given a new colour and written back whole, so the condition's other
            // parameters keep their values.
            ci::ParameterMap map = scene.editor->getBoundary(id);
            ci::set_param("color", map, id == 0 ? Colour(1, 0, 0, 1) : Colour(0, 0, 1, 1));
            scene.editor->setBoundary(id, map);
        }
        boxA = scene.faces([&](int t) { return scene.takesConditions(t) && scene.centroidOf(t).x < 5.0; });
        ASSERT_FALSE(boxA.empty());
        scene.setIDs(boxA, 0);

        shader_test::plainState();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LIGHT0);
        glLineWidth(1.0f);
        world.begin(1.0);
    }
    void TearDown() override
    {
        // This also runs when an assertion in SetUp has failed. The error check comes last, so it
        // covers the test's own calls and the clean-up above it.
        world.end();
        glDisable(GL_LIGHT0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // The pixel probes look at what world.read() fetched, so a test that renders by itself must
    // call read() before probing.
    void draw()
    {
        world.clear();
        expectStateKept([&] { Veltrin::renderBoundary(settings, objects, text, scene.editor, {}); });
        world.read();
    }
    Rgba at(const Vec& p, int dx = 0, int dy = 0) const { return world.at(p, dx, dy); }
    // Of two neighbouring pixels one shows a, the other b (a half tone).
    bool halfTone(const Vec& p, const Rgba& a, bool (*isB)(const Rgba&)) const
    {
        // Both orders are accepted because p may fall on either phase of the pattern. isB is a
        // plain function pointer, so only lambdas without captures can be passed.
        const Rgba p0 = at(p);
        const Rgba p1 = at(p, 1, 0);
        return (near(p0, a) && isB(p1)) || (near(p1, a) && isB(p0));
    }
    // The top face triangle (outward normal +z) whose plan contains p.
    int topFaceAt(const Vec& p) const
    {
        for (const int t : scene.side(Vec3(0, 0, 1)))
        {
            const auto& n = scene.mesh().triangles[static_cast<std::size_t>(t)].node_indices;
            const auto& q = scene.mesh().positions;
            double sign[3];
            for (int k = 0; k < 3; ++k)
            {
                const Vec3& a = q[static_cast<std::size_t>(n[k])];
                const Vec3& b = q[static_cast<std::size_t>(n[(k + 1) % 3])];
                // The sign tells on which side of edge a-b the point p lies. Three equal signs
                // mean inside, for either winding. For (1, 1), (4, 1), (1, 4) and p = (1.8, 3.5)
                // the values are 7.5, -0.9 and 2.4, so p is outside. A point exactly on an edge
                // gives zero and is not matched, so probes must keep off the triangle edges.
                sign[k] = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            }
            if ((sign[0] > 0 && sign[1] > 0 && sign[2] > 0) || (sign[0] < 0 && sign[1] < 0 && sign[2] < 0))
                return t;
        }
        return -1;
    }

    rendering_test::WorldTarget world{side};
    Veltrin::RenderingSettings settings;
    Veltrin::RenderingObjects objects;
    Veltrin::TextData text;
    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera;
    boundary_mesh_test::Scene scene{twoSeparateBoxes(), 2};
    std::vector<int> boxA;
};

TEST_F(BoundaryDrawingTest, PickingFrameHandsTheFaceUnderTheCursorToTheEditor)
{
    settings.pickRequested = true;
    settings.pointSize = 5.0;
    settings.pointSizeWorld = 0.25;
    // Box A already carries condition 0, so assigning condition 1 makes a press visible in the
    // ids.
    scene.editor->startOperation(Editor::OperationAssign);
    scene.editor->setCurrentBoundaryID(1);
    // The face is found from the mesh geometry alone, which makes the expected picking id
    // independent of the frame that is drawn.
    const int face = topFaceAt(Vec(1.8, 3.5));
    ASSERT_NE(face, -1);
    const struct
    {
        const char* what;
        Vec cursor;
        std::vector<int> ids;
        std::vector<int> changed;
    } cases[] = {
        {"inside box A's top", Vec(1.8, 3.5), {scene.pickingIDOf(face)}, {face}},
        {"across the gap: white names no face", Vec(5.0, 2.5), {0xFFFFFF}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Taken anew for each row, so the second row also expects the face assigned by the first
        // to keep its 1.
        std::vector<int> expected = scene.allIDs();
        for (const int t : c.changed)
            expected[static_cast<std::size_t>(t)] = 1;
        Vec pixel;
        camera->worldToScreen(c.cursor, pixel);
        camera->OnMouseMotion({static_cast<int>(pixel.x), static_cast<int>(pixel.y)}, 0.0, false);
        // The target starts black, so the 0xFFFFFF expected over the gap has to come from the
        // picking frame's own background and not from this clear.
        world.clear(0, 0, 0);
        expectStateKept([&] { Veltrin::renderBoundary(settings, objects, text, scene.editor, {}); });
        const auto& picked = scene.editor->getPickedTriangleIDs();
        EXPECT_EQ(std::vector<int>(picked.begin(), picked.end()), c.ids);
        EXPECT_EQ(scene.allIDs(), expected) << "the press assigned the picked face only";
    }
    // The colours and ids set in SetUp count as well: the single generation is the first build of
    // the data.
    EXPECT_EQ(scene.data().getGenerationCount(), 1u) << "a click patches the data, no rebuild";

    SCOPED_TRACE("a cursor at the border reads only the viewport's pixels");
    // A pick area around column 0 would reach past the left edge, where OpenGL leaves the pixel
    // values undefined. Exactly one white id shows that none of them got into the list.
    camera->OnMouseMotion({0, 100}, 0.0, false);
    world.clear(0, 0, 0);
    Veltrin::renderBoundary(settings, objects, text, scene.editor, {});
    EXPECT_EQ(scene.editor->getPickedTriangleIDs(), std::vector<unsigned int>{0xFFFFFF});
}

TEST_F(BoundaryDrawingTest, WithoutMaterialsBlackEdgesAndBoundaryColours)
{
    draw();
    EXPECT_TRUE(near(at(Vec(1.8, 3.5)), red)) << show(at(Vec(1.8, 3.5)));
    // White is also the background, so it is the black edge at x = 6 below that shows box B was
    // drawn.
    EXPECT_TRUE(near(at(Vec(6.8, 3.5)), white)) << "unassigned: " << show(at(Vec(6.8, 3.5)));
    EXPECT_TRUE(world.seen(Vec(1.0, 2.5), black)) << show(at(Vec(1.0, 2.5)));
    EXPECT_TRUE(world.seen(Vec(6.0, 2.5), black)) << show(at(Vec(6.0, 2.5)));
    EXPECT_TRUE(near(at(Vec(2.5, 6.0)), white)) << "nothing outside the boxes: " << show(at(Vec(2.5, 6.0)));
}

TEST_F(BoundaryDrawingTest, WithMaterialsLitVolumesUnderAHalfToneOfTheBoundaryColours)
{
    settings.showMaterials = true;
    draw();
    // Lighting changes the shade of the green material, so the test asks for dominant green
    // instead of one exact colour. Red (255, 0, 0) and white (255, 255, 255) both fail it.
    const auto greenish = [](const Rgba& c) { return c[1] > 150 && c[0] < c[1] && c[2] < c[1]; };
    EXPECT_TRUE(halfTone(Vec(1.8, 3.5), red, +greenish))
        << show(at(Vec(1.8, 3.5))) << " / " << show(at(Vec(1.8, 3.5), 1, 0));
    EXPECT_FALSE(world.seen(Vec(1.0, 2.5), black)) << "no edges over the materials";
}

TEST_F(BoundaryDrawingTest, HiddenAssignedBoundariesDisappearAndTheOthersGetRedEdges)
{
    settings.hideAssignedBoundaries = true;
    draw();
    EXPECT_TRUE(near(at(Vec(1.8, 3.5)), white)) << "box A is assigned: " << show(at(Vec(1.8, 3.5)));
    EXPECT_FALSE(world.seen(Vec(1.0, 2.5), black));
    // This red is the edge colour, not condition 0, since box B has no condition. With nothing
    // hidden the same edge is black.
    EXPECT_TRUE(world.seen(Vec(6.0, 2.5), red)) << show(at(Vec(6.0, 2.5)));
    EXPECT_TRUE(scene.data().isUnassignedOnly());
}

TEST_F(BoundaryDrawingTest, UnderlinedVolumesSolidRedOthersGreyHalfTone)
{
    // The volume is looked up by the position of its first triangle, so the test does not depend
    // on the order in which the boxes became volumes.
    int volumeA = -1;
    for (std::size_t v = 0; v < scene.mesh().volumes.size(); ++v)
        if (scene.centroidOf(scene.mesh().volumes[v].indices.front()).x < 5.0)
            volumeA = static_cast<int>(v);
    ASSERT_NE(volumeA, -1);
    objects.underlinedElements = {volumeA};
    world.clear();
    expectStateKept([&] { Veltrin::renderUnderlinedElements3D(settings, objects, scene.editor); });
    world.read();
    const auto reddish = [](const Rgba& c) { return c[0] > 150 && c[1] < c[0] && c[2] < c[0]; };
    // Equal channels identify the grey, and the upper limit of 250 keeps the white background
    // (255, 255, 255) from passing as grey.
    const auto greyish = [](const Rgba& c)
    { return c[0] > 60 && c[0] < 250 && c[0] == c[1] && c[1] == c[2]; };
    // Two neighbouring pixels are checked because a half tone would leave one of them white.
    EXPECT_TRUE(reddish(at(Vec(2.5, 2.0))) && reddish(at(Vec(2.5, 2.0), 1, 0))) << show(at(Vec(2.5, 2.0)));
    EXPECT_TRUE(halfTone(Vec(7.5, 2.0), white, +greyish))
        << show(at(Vec(7.5, 2.0))) << " / " << show(at(Vec(7.5, 2.0), 1, 0));
    EXPECT_FALSE(scene.data().isUnassignedOnly());

    SCOPED_TRACE("another editor: nothing");
    world.clear();
    // With an empty editor pointer the call must draw nothing: the point that was red a moment ago
    // stays at the cleared white.
    Veltrin::renderUnderlinedElements3D(settings, objects, {});
    world.read();
    EXPECT_TRUE(near(at(Vec(2.5, 2.0)), white));
}

} // namespace

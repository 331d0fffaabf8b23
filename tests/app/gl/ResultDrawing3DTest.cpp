// The 3D temperature, isotherm and flow views with the real result programs,
// through the canvas camera in a 3D view from above: the surface of a block
// (x 1 to 9, y 1 to 9, z 0 to 2) whose temperature rises with x, T = x over
// the colour range [1, 9], put into a results editor's records as the 3D
// rendering data lay it out (every face with its own vertices, the face
// normal per vertex, the element origin in the offsets).

#include "DrawingStateCheck.h"
#include "DrawingTestSupport.h"
#include "ResultDrawingSupport.h"
#include "ShaderTestSupport.h"

#include "Camera2DGUIManager.h"
#include "GLShaders.h"
#include "RenderingResults.h"
#include "RenderingText.h"
#include "SimulationIsothermsSubRenderingData.h"
#include "rendering/DeviceInfoOGL.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using namespace result_drawing_test;
using rendering_test::DrawingState;
using rendering_test::expectStateKept;
using shader_test::Rgba;
using Isotherms3D = ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>;
using SubData = Records::SubRenderingData;

constexpr int side = 200;
const Colour flowGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Colour edgeMagenta{1.0f, 0.0f, 1.0f, 1.0f};

using rendering_test::show;

// The six faces of the block, counter-clockwise seen from outside, each with
// its outward normal; T = x as a linear polynomial about the origin.
void fillBlock(SubData& data, const Colour& colour)
{
    const float x0 = 1, x1 = 9, y0 = 1, y1 = 9, z0 = 0, z1 = 2;
    const std::array<std::array<Vec3f, 5>, 6> faces{{
        {Vec3f(x0, y0, z1), Vec3f(x1, y0, z1), Vec3f(x1, y1, z1), Vec3f(x0, y1, z1), Vec3f(0, 0, 1)},
        {Vec3f(x0, y0, z0), Vec3f(x0, y1, z0), Vec3f(x1, y1, z0), Vec3f(x1, y0, z0), Vec3f(0, 0, -1)},
        {Vec3f(x0, y0, z0), Vec3f(x1, y0, z0), Vec3f(x1, y0, z1), Vec3f(x0, y0, z1), Vec3f(0, -1, 0)},
        {Vec3f(x0, y1, z0), Vec3f(x0, y1, z1), Vec3f(x1, y1, z1), Vec3f(x1, y1, z0), Vec3f(0, 1, 0)},
        {Vec3f(x0, y0, z0), Vec3f(x0, y0, z1), Vec3f(x0, y1, z1), Vec3f(x0, y1, z0), Vec3f(-1, 0, 0)},
        {Vec3f(x1, y0, z0), Vec3f(x1, y1, z0), Vec3f(x1, y1, z1), Vec3f(x1, y0, z1), Vec3f(1, 0, 0)},
    }};
    data.clear();
    for (const auto& face : faces)
        for (const int corner : {0, 1, 2, 0, 2, 3})
        {
            data.indices.push_back(static_cast<unsigned int>(data.positions.size()));
            data.positions.push_back(face[static_cast<std::size_t>(corner)]);
            data.normals.push_back(face[4]);
            data.auxPositions.emplace_back(0.0f, 0.0f, 0.0f);
            data.colors.push_back(colour);
            data.coefficients.insert(data.coefficients.end(), {0.0f, 1.0f, 0.0f, 0.0f});
        }
    data.gradientMin = 1.0;
    data.gradientMax = 9.0;
    data.dirty = false;
}

// An isotherm texture of 256 texels in black whose alpha flips at the texel
// of gradient coordinate `at`.
std::vector<unsigned char> isothermTexture(double at)
{
    std::vector<unsigned char> texels(4 * 256, 0);
    for (int t = static_cast<int>(at * 256); t < 256 && at <= 1.0; ++t)
        texels[static_cast<std::size_t>(4 * t + 3)] = 255;
    return texels;
}

class ResultDrawing3DTest : public rendering_test::WorldDrawingSuite<ResultDrawing3DTest, side>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startDrawing(2.0));
        settings.triangulationColor = edgeMagenta;
        settings.results3D = true;
        // The camera at rest in its 3D view.
        settings.viewInterpolation = 1.0;
        camera->setView(L"3d", Veltrin::CameraView(Vec3(5, 5, 0), 1.0, 0.0, 0.0, 0.0, 0.0, Vec3(5, 5, 0), true));
        camera->setCurrentView(L"3d");
        camera->zoomExtent(Vec3(0, 0, 0), Vec3(10, 10, 2), 1.0, 0.0);
        objects.unitsManager = boost::make_shared<ci::UnitsManager>();

        // The canvas's frame state.
        shader_test::plainState();
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glAlphaFunc(GL_ALWAYS, 0.0f);
        glLineWidth(1.0f);
        glPointSize(1.0f);
        world.begin(2.0);
        ASSERT_TRUE(camera->isInterpolatedView3D());
        // The label drawing binds the frame's framebuffer again when it is done.
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        settings.screenshotFramebuffer = framebuffer;

        records = scene.records();
        fillBlock(*records->temperatureData, Colour(0, 0, 0, 1));
        fillBlock(*records->flowData, flowGreen);
        isotherms = boost::make_shared<Isotherms3D>();
        isotherms->textures = {isothermTexture(0.5), std::vector<unsigned char>(4 * 128, 0)};
        isotherms->textureIds = {nextId(), nextId()};
        isotherms->dirty = false;
        records->isothermsData = isotherms;
    }
    void TearDown() override
    {
        world.end();
        objects.isothermLabels3D->releaseGL();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    static int nextId() { return ++s_textureId; }

    void draw(const ci::ParameterMap& params, Veltrin::SubRenderMode mode, bool stipple = true,
              bool force = false, bool labels = true)
    {
        world.clear();
        Veltrin::renderTemperatureFlowIsotherms3D(settings, objects, text, params, scene.editor, {}, {}, mode,
                                                  stipple, force, labels);
        world.read();
    }
    // The pixel of the block's top face at (x, y).
    Rgba top(double x, double y) const { return world.at(Vec3(x, y, 2)); }
    // The top face at (x, y) or a pixel beside it, whichever passes: a
    // stippled map leaves every other pixel out.
    template <class P> bool topIs(double x, double y, P passes) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (passes(world.at(Vec(x, y), dx, dy)))
                    return true;
        return false;
    }
    // Pixels of the top face's inner part near the colour.
    int countOnTop(const Rgba& colour, int tolerance) const
    {
        int n = 0;
        for (double x = 1.2; x < 8.8; x += 0.05)
            for (double y = 1.2; y < 8.8; y += 0.4)
                n += rendering_test::near(top(x, y), colour, tolerance) ? 1 : 0;
        return n;
    }

    static inline int s_textureId = 1000;

    ResultScene scene;
    boost::shared_ptr<Records> records;
    boost::shared_ptr<Isotherms3D> isotherms;
};

bool blueish(const Rgba& c)
{
    return c[2] > c[0] + 60;
}
bool reddish(const Rgba& c)
{
    return c[0] > c[2] + 60;
}

// What each mode, see-through setting and key draws, and the state each
// leaves: the canvas's frame state with line width 1, nothing else changed.
TEST_F(ResultDrawing3DTest, ModesTransparencyAndKeysDrawAndLeaveTheState)
{
    const Rgba black{0, 0, 0, 255};
    const Rgba magenta{255, 0, 255, 255};
    const struct
    {
        const char* name;
        Veltrin::SubRenderMode mode;
        ci::ParameterMap params;
        bool stipple;
        bool force;
        bool temperature;
        bool lines;
        bool flow;
        bool edges;
    } cases[] = {
        {"temperature", Veltrin::subRenderTemperature, {}, true, false, true, false, false, true},
        {"temperature without edges", Veltrin::subRenderTemperature, {{"show_triangulation_in_3d", false}}, true,
         false, true, false, false, false},
        {"isotherms", Veltrin::subRenderIsotherms, {}, true, false, true, true, false, false},
        {"isotherms with edges", Veltrin::subRenderIsotherms, {{"show_triangulation_in_3d", true}}, true, false,
         true, true, false, true},
        {"flow", Veltrin::subRenderFlow, {}, true, false, false, false, true, true},
        {"areas only", Veltrin::SubRenderMode(3), {}, true, false, false, false, false, true},
        {"stippled", Veltrin::subRenderTemperature, {{"transparency", true}}, true, false, true, false, false,
         true},
        {"blended", Veltrin::subRenderTemperature, {{"transparency", true}}, false, false, true, false, false,
         true},
        {"forced, blended", Veltrin::subRenderIsotherms, {}, false, true, true, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        glLineWidth(3.0f);
        DrawingState expected = DrawingState::capture();
        draw(c.params, c.mode, c.stipple, c.force);
        const DrawingState after = DrawingState::capture();
        // What the drawing promises to leave; line width 1 only after an opaque map.
        const bool seeThrough = c.force || c.params.count("transparency") > 0;
        if (!seeThrough)
            expected.lineWidth = 1.0f;
        EXPECT_EQ(after, expected);
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &src);
        glGetIntegerv(GL_BLEND_DST_RGB, &dst);
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

        const Rgba cold = top(2.0, 5.3);
        const Rgba warm = top(8.0, 5.3);
        if (c.temperature)
        {
            EXPECT_TRUE(topIs(2.0, 5.3, blueish)) << show(cold);
            EXPECT_TRUE(topIs(8.0, 5.3, reddish)) << show(warm);
        }
        else if (c.flow)
        {
            EXPECT_TRUE(rendering_test::near(cold, {0, 255, 0, 255}, 40)) << show(cold);
        }
        else
            EXPECT_TRUE(rendering_test::near(cold, {255, 255, 255, 255}, 3)) << show(cold);
        // Blended at one half over the white background, the black lines turn grey.
        const Rgba line = seeThrough && !c.stipple ? Rgba{128, 128, 128, 255} : black;
        EXPECT_EQ(countOnTop(line, seeThrough && !c.stipple ? 20 : 60) > 0, c.lines);
        // The block's outer edges in the triangulation colour.
        EXPECT_EQ(countOnTop(magenta, 60) > 0, c.edges) << countOnTop(magenta, 60);
        glLineWidth(1.0f);
    }
}

TEST_F(ResultDrawing3DTest, SeeThroughMapShowsTheBackground)
{
    draw({}, Veltrin::subRenderTemperature);
    const Rgba opaque = top(5.0, 5.3);
    draw({{"transparency", true}}, Veltrin::subRenderTemperature, false);
    const Rgba blended = top(5.0, 5.3);
    // Half of the white background through the map.
    EXPECT_GT(blended[0] + blended[2], opaque[0] + opaque[2] + 80) << show(opaque) << " / " << show(blended);
    draw({{"transparency", true}}, Veltrin::subRenderTemperature, true);
    int white = 0;
    for (int dx = 0; dx < 4; ++dx)
        white += rendering_test::near(world.at(Vec(5.0, 5.3), dx, 0), {255, 255, 255, 255}, 3) ? 1 : 0;
    EXPECT_GT(white, 0) << "the stipple leaves holes";
}

// Without labels (the areas-and-isotherms view): the label drawing puts its
// index gradient into slot 1 after the map, so with labels every frame
// uploads the isotherm texture again.
TEST_F(ResultDrawing3DTest, IsothermTextureSlotsAndUploadOncePerId)
{
    const Rgba black{0, 0, 0, 255};
    Veltrin::GLShaders& shaders = *objects.shaders;
    const auto draw = [&] { this->draw({}, Veltrin::subRenderIsotherms, true, false, false); };
    draw();
    ASSERT_GE(shaders.getGradientIds().size(), 2u);
    EXPECT_EQ(shaders.getGradientIds()[0], -1);
    EXPECT_EQ(shaders.getGradientIds()[1], isotherms->textureIds[0]);
    const int lines = countOnTop(black, 60);
    EXPECT_GT(lines, 0);

    // New bytes under the same id are not uploaded again: the old lines stay.
    isotherms->textures[0] = isothermTexture(2.0);
    draw();
    EXPECT_EQ(countOnTop(black, 60), lines);
    // A new id is uploaded: no isotherm in range, no lines.
    isotherms->textureIds[0] = nextId();
    draw();
    EXPECT_EQ(shaders.getGradientIds()[1], isotherms->textureIds[0]);
    EXPECT_EQ(countOnTop(black, 60), 0);
}

TEST_F(ResultDrawing3DTest, IsothermRecordWithoutTexturesDrawsTheTemperatureOnly)
{
    const Rgba black{0, 0, 0, 255};
    // Lines in slot 1 from an earlier frame must not show through another record.
    draw({}, Veltrin::subRenderIsotherms);
    ASSERT_GT(countOnTop(black, 60), 0);
    const int slotId = objects.shaders->getGradientIds()[1];

    const boost::shared_ptr<Records::IsothermsData> records2D[] = {
        boost::make_shared<Records::IsothermsData>(), boost::make_shared<Isotherms3D>()};
    for (const auto& record : records2D)
    {
        record->dirty = false;
        records->isothermsData = record;
        draw({}, Veltrin::subRenderIsotherms);
        EXPECT_EQ(countOnTop(black, 60), 0);
        EXPECT_TRUE(blueish(top(2.0, 5.3))) << show(top(2.0, 5.3));
        EXPECT_TRUE(reddish(top(8.0, 5.3))) << show(top(8.0, 5.3));
        EXPECT_EQ(objects.shaders->getGradientIds()[1], slotId);
    }
}

TEST_F(ResultDrawing3DTest, MinimumTemperatureMarkersOnlyOverAnOpaqueTemperatureMap)
{
    const Rgba blue{0, 0, 255, 255};
    records->minTemperaturePointList = {{Vec3(5, 5, 2), 5.0}};
    const auto markers = [&](Veltrin::SubRenderMode mode, const ci::ParameterMap& params)
    {
        draw(params, mode);
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                n += rendering_test::near(world.at(Vec(5, 5), dx, dy), blue, 30) ? 1 : 0;
        return n > 0;
    };
    const ci::ParameterMap on{{"min_temperature_points", true}, {"show_triangulation_in_3d", false}};
    const ci::ParameterMap seeThrough{{"min_temperature_points", true}, {"transparency", true}};
    EXPECT_TRUE(markers(Veltrin::subRenderTemperature, on));
    EXPECT_TRUE(markers(Veltrin::subRenderIsotherms, on));
    EXPECT_FALSE(markers(Veltrin::subRenderFlow, on));
    EXPECT_FALSE(markers(Veltrin::subRenderTemperature, seeThrough));
    EXPECT_FALSE(markers(Veltrin::subRenderTemperature, {{"show_triangulation_in_3d", false}}));
}

// The labels are placed from an offscreen image whose pixels the drawing
// allocates on its first call: none allocated means no label drawing ran.
TEST_F(ResultDrawing3DTest, IsothermLabelsOnlyAtRestInTheIsothermView)
{
    ASSERT_TRUE(objects.shaders->getDeviceInfo().m_bFramebufferObject);
    const struct
    {
        const char* name;
        Veltrin::SubRenderMode mode;
        bool labels;
        Veltrin::Camera2DGUIManager::OperationMode operation;
        bool animating;
        bool called;
    } cases[] = {
        {"temperature", Veltrin::subRenderTemperature, true, Veltrin::Camera2DGUIManager::OperationNone, false,
         false},
        {"not asked", Veltrin::subRenderIsotherms, false, Veltrin::Camera2DGUIManager::OperationNone, false,
         false},
        {"panning", Veltrin::subRenderIsotherms, true, Veltrin::Camera2DGUIManager::OperationPan, false, false},
        {"turning", Veltrin::subRenderIsotherms, true, Veltrin::Camera2DGUIManager::OperationRotate, false,
         false},
        {"animating", Veltrin::subRenderIsotherms, true, Veltrin::Camera2DGUIManager::OperationNone, true,
         false},
        {"at rest", Veltrin::subRenderIsotherms, true, Veltrin::Camera2DGUIManager::OperationNone, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        objects.isothermLabels3D->releaseGL();
        camera->startOperation(c.operation);
        settings.cameraAnimationRunning = c.animating;
        draw({}, c.mode, true, false, c.labels);
        EXPECT_EQ(!objects.isothermLabels3D->pixels.empty(), c.called);
    }
    camera->startOperation(Veltrin::Camera2DGUIManager::OperationNone);
}

TEST_F(ResultDrawing3DTest, NothingToDrawChangesNoState)
{
    const auto untouched = [&](const Veltrin::EditorPtr& editor, Veltrin::SubRenderMode mode)
    {
        const std::vector<int> ids = objects.shaders->getGradientIds();
        world.clear();
        expectStateKept(
            [&]
            {
                Veltrin::renderTemperatureFlowIsotherms3D(settings, objects, text, {}, editor, {}, {}, mode, false,
                                                          true, true);
            });
        world.read();
        EXPECT_EQ(objects.shaders->getGradientIds(), ids);
        EXPECT_TRUE(rendering_test::near(top(5, 5), {255, 255, 255, 255}, 0)) << show(top(5, 5));
    };
    {
        SCOPED_TRACE("no editor");
        untouched({}, Veltrin::subRenderIsotherms);
    }
    {
        SCOPED_TRACE("a record without positions");
        records->flowData->clear();
        records->flowData->dirty = false;
        untouched(scene.editor, Veltrin::subRenderFlow);
    }
    {
        SCOPED_TRACE("no current simulation");
        scene.editor->setCurrentSimulation(-1, 0);
        untouched(scene.editor, Veltrin::subRenderIsotherms);
    }
}

} // namespace

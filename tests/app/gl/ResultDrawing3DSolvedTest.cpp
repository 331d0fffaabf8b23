// The 3D result drawing over the 3D results editor of a block solved by the
// real 3D driver, seen from above in a 3D view: its top face (z = 1) runs from
// the warm room face at x = 0 to the cold outside face at x = 0.3.

#include "DrawingStateCheck.h"
#include "DrawingTestSupport.h"
#include "ResultDrawingSupport.h"
#include "ShaderTestSupport.h"
#include "Solved3DBlock.h"

#include "Camera2DGUIManager.h"
#include "GLShaders.h"
#include "RenderingResults.h"
#include "RenderingText.h"
#include "SimulationIsothermsSubRenderingData.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using results_3d_test::Solved3DBlock;
using rendering_test::DrawingState;
using rendering_test::expectStateKept;
using shader_test::Rgba;
using Vec3 = ci::math::vec3<double>;
using Vec2 = ci::math::vec2<double>;
using Isotherms3D = ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>;

constexpr int side = 240;

using rendering_test::show;

// The solved block is shared by all tests of the suite, while camera, GL state and settings are
// set up for each test. A test that changes the block's simulation or settings therefore has to
// put them back.
class ResultDrawing3DSolvedTest : public rendering_test::WorldDrawingSuite<ResultDrawing3DSolvedTest, side>
{
protected:
    static void SetUpTestSuite()
    {
        WorldDrawingSuite::SetUpTestSuite();
        s_block = new Solved3DBlock();
        // An unsolved block is left alone here; SetUp() then fails each test with the solver's
        // error.
        if (s_block->solved)
        {
            // One black isotherm at 5 °C: x = 15 / q - 0.13 in the block.
            ci::ParameterMap& isotherms = s_block->settings("isotherms");
            // With the sequence off, the custom entry is the only isotherm, so black pixels can be
            // traced to one temperature.
            isotherms["sequence"] = ci::ParameterMap{{"active", false}};
            isotherms["custom"] = ci::ParameterMap{
                {"a", ci::ParameterMap{{"temperature", 5.0}, {"color", ci::math::vec4<float>(0, 0, 0, 1)},
                                       {"labels", false}}}};
        }
    }
    static void TearDownTestSuite()
    {
        // Deleted before the base class tears down, the reverse of the order in which the two were
        // set up.
        delete s_block;
        s_block = nullptr;
        WorldDrawingSuite::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_block->solved) << s_block->error;
        // A failed ASSERT inside startDrawing() returns only from that function; the wrapper makes
        // SetUp() stop as well.
        ASSERT_NO_FATAL_FAILURE(startDrawing(1.0));
        settings.results3D = true;
        settings.viewInterpolation = 1.0;
        camera->setView(L"3d",
                        Veltrin::CameraView(Vec3(0.15, 0.5, 0), 1.0, 0.0, 0.0, 0.0, 0.0, Vec3(0.15, 0.5, 0), true));
        camera->setCurrentView(L"3d");
        // The extent is the block's 0..0.3 by 0..1 with a margin of 0.05 on each side, so its
        // edges are inside the image.
        camera->zoomExtent(Vec3(-0.05, -0.05, 0), Vec3(0.35, 1.05, 1), 1.0, 0.0);
        objects.unitsManager = boost::make_shared<ci::UnitsManager>();

        shader_test::plainState();
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glLineWidth(1.0f);
        // White is the background that the tests compare against; those that need black set it
        // themselves and then return to white.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->startGL(1.0, Vec3(0.15, 0.5, 0.5), Vec3(0, 0, 0), Vec3(0.3, 1, 1), false);
        ASSERT_TRUE(camera->isInterpolatedView3D());
        GLint framebuffer = 0;
        // The label drawing binds this framebuffer again when it is done. Without the id, the
        // drawing and read-back after it could go to another one.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        settings.screenshotFramebuffer = framebuffer;
    }
    void TearDown() override
    {
        world.end();
        // Released before the error check, so that an error from the release counts too.
        objects.isothermLabels3D->releaseGL();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void clear()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void drawMap(Veltrin::SubRenderMode mode, const ci::ParameterMap& params = {})
    {
        clear();
        // The last three flags are stipple, force and labels: nothing is forced see-through, and
        // labels are asked for.
        Veltrin::renderTemperatureFlowIsotherms3D(settings, objects, text, params, editor(), {}, {}, mode, true,
                                                  false, true);
        world.read();
    }
    Veltrin::EditorPtr editor() const { return s_block->editor; }
    Rgba top(double x, double y) const { return world.at(Vec3(x, y, 1.0)); }
    int countOnTop(const Rgba& colour, int tolerance) const
    {
        int n = 0;
        // The steps are fine in x because an isotherm is a thin line of constant x, and coarse
        // along it. Pixels can be counted more than once, so the result is good for comparing with
        // zero, not as an area.
        for (double x = 0.01; x < 0.29; x += 0.002)
            for (double y = 0.1; y < 0.9; y += 0.1)
                n += rendering_test::near(top(x, y), colour, tolerance) ? 1 : 0;
        return n;
    }

    // Owned by the suite: created in SetUpTestSuite() and deleted in TearDownTestSuite().
    static inline Solved3DBlock* s_block = nullptr;
};

TEST_F(ResultDrawing3DSolvedTest, TemperatureMapRunsFromTheColdFaceToTheWarmFace)
{
    // The triangulation edges are off because one of them could cross a probed pixel.
    drawMap(Veltrin::subRenderTemperature, {{"show_triangulation_in_3d", false}});
    const Rgba warm = top(0.02, 0.5);
    const Rgba middle = top(0.15, 0.5);
    const Rgba cold = top(0.28, 0.5);
    // Differences between channels are compared, not exact colours, so the test fixes the
    // direction of the gradient and not its shades.
    EXPECT_GT(warm[0], middle[0] + 40) << show(warm) << " / " << show(middle);
    EXPECT_GT(cold[2], middle[2] + 40) << show(cold) << " / " << show(middle);
    EXPECT_GT(cold[2], cold[0] + 100) << show(cold);
    EXPECT_GT(warm[0], warm[2] + 100) << show(warm);
}

TEST_F(ResultDrawing3DSolvedTest, IsothermViewAddsTheIsothermWhereTheFieldCrossesIt)
{
    const Rgba black{0, 0, 0, 255};
    drawMap(Veltrin::subRenderTemperature, {{"show_triangulation_in_3d", false}});
    // The baseline: the map itself has nothing near black, so black pixels in the next drawing
    // come from the isotherm.
    EXPECT_EQ(countOnTop(black, 40), 0);
    drawMap(Veltrin::subRenderIsotherms);
    EXPECT_GT(countOnTop(black, 40), 0);
    // On the line T = 5 °C of the exact field, within a few pixels.
    const double x = (Solved3DBlock::inside - 5.0) / Solved3DBlock::flux() - Solved3DBlock::rsi;
    bool onLine = false;
    // The search moves only in x, across the line; moving along y would stay on it.
    for (int dx = -3; dx <= 3; ++dx)
        onLine = onLine || rendering_test::near(world.at(Vec2(x, 0.5), dx, 0), black, 40);
    EXPECT_TRUE(onLine) << "x = " << x;
    const auto& record = s_block->editor->getCurrentIsothermsData(false);
    // The getter returns the general record type, and the textures belong to the 3D one. Casting a
    // pointer gives null on a mismatch, where a reference cast would throw.
    const auto* isotherms = dynamic_cast<const Isotherms3D*>(&record);
    ASSERT_NE(isotherms, nullptr);
    ASSERT_FALSE(isotherms->textureIds.empty());
    // Slot 1 held the isotherm texture for the map; the labels put their index gradient there after it.
    EXPECT_EQ(objects.shaders->getGradientIds()[0], -1);
}

TEST_F(ResultDrawing3DSolvedTest, CondensationOnlyForThe3DEditor)
{
    // Starts as true, so the false expected below can only come from the call.
    bool drawn = true;
    expectStateKept(
        [&] { drawn = Veltrin::renderCondensation3D(settings, objects, text, {}, Veltrin::EditorPtr(), true); });
    EXPECT_FALSE(drawn);
    // A real editor of the other kind: having an editor is not enough, it must be the 3D one.
    result_drawing_test::ResultScene scene2D;
    expectStateKept([&] { drawn = Veltrin::renderCondensation3D(settings, objects, text, {}, scene2D.editor, true); });
    EXPECT_FALSE(drawn);

    // Out of range: reported as the 3D editor's, nothing drawn.
    s_block->editor->setCurrentSimulation(-1, 0);
    clear();
    expectStateKept([&] { drawn = Veltrin::renderCondensation3D(settings, objects, text, {}, editor(), true); });
    world.read();
    // The shared block gets its shown step back before the results are checked.
    s_block->editor->setCurrentSimulation(0, -1);
    EXPECT_TRUE(drawn);
    // Tolerance 0 against the clear colour: even a faint trace of the model or the map would fail.
    EXPECT_TRUE(rendering_test::near(top(0.15, 0.5), {255, 255, 255, 255}, 0));
}

TEST_F(ResultDrawing3DSolvedTest, CondensationDrawsOverTheModelWithItsGroupTextures)
{
    // The model's material is white as a new material shows: on black.
    glClearColor(0, 0, 0, 1);
    glEnable(GL_LIGHT0);
    // Captured after the light and clear colour are set, so that these preparations are not taken
    // for changes made by the drawing.
    const DrawingState before = DrawingState::capture();
    clear();
    EXPECT_TRUE(Veltrin::renderCondensation3D(settings, objects, text, {{"min_temperature_points", false}},
                                              editor(), true));
    world.read();
    glDisable(GL_LIGHT0);
    EXPECT_EQ(DrawingState::capture(), before) << "blending off, depth test on as the frame had them";
    glClearColor(1, 1, 1, 1);
    // The background is black here, so a green value above 100 must come from the drawn model.
    EXPECT_GT(top(0.15, 0.5)[1], 100) << "the model under the map: " << show(top(0.15, 0.5));

    const auto& record = s_block->editor->getCurrentCondensationIsothermsData(false);
    const auto* condensation = dynamic_cast<const Isotherms3D*>(&record);
    ASSERT_NE(condensation, nullptr);
    ASSERT_FALSE(condensation->textureIds.empty());
    const std::vector<int>& ids = objects.shaders->getGradientIds();
    // Keeps the index in the loop below within the slot list.
    ASSERT_GE(ids.size(), condensation->textureIds.size());
    for (std::size_t i = 0; i < condensation->textureIds.size(); ++i)
        EXPECT_EQ(ids[i], condensation->textureIds[i]) << "slot " << i;
}

// A manual extent shows the temperature map over another range; the
// condensation textures span the result's value range, so a band must stay
// at its temperature whatever the map's extent.
TEST_F(ResultDrawing3DSolvedTest, CondensationBandsStayAtTheirTemperaturesUnderAManualExtent)
{
    ci::ParameterMap& temperature = s_block->settings("temperature");
    temperature["gradient_auto_extent"] = false;
    temperature["gradient_extent_min"] = -20.0;
    temperature["gradient_extent_max"] = 40.0;
    // Drops the records made under the automatic extent, so the getter below answers for the new
    // settings.
    s_block->editor->invalidateRenderingData();
    const auto& data = s_block->editor->getCurrentTemperatureData();
    // Makes sure that the manual extent has arrived; otherwise both ranges could agree and the
    // test would show nothing.
    ASSERT_NEAR(data.gradientMin, -20.0, 1e-9);
    // Also keeps the division for the band's edge well away from zero.
    ASSERT_GT(data.valueMax, data.valueMin + 1.0);
    ASSERT_FALSE(data.indices2.empty());

    // Every group opaque red below 5 °C and clear above, over the value range.
    const int texels = 256;
    // The position of 5 °C within the value range as a fraction. If the values ran from -5 to 20,
    // it would be 10 / 25 = 0.4, and texels 0 to 101 of 256 would be red.
    const double edge = (5.0 - data.valueMin) / (data.valueMax - data.valueMin);
    std::vector<unsigned char> band(4 * texels, 0);
    for (int t = 0; t < static_cast<int>(edge * texels); ++t)
    {
        band[static_cast<std::size_t>(4 * t)] = 255;
        // Alpha is set together with red; the texels above the edge stay all zero, so the model
        // shows through there.
        band[static_cast<std::size_t>(4 * t + 3)] = 255;
    }
    auto record = boost::make_shared<Isotherms3D>();
    for (std::size_t g = 0; g < data.indices2.size(); ++g)
    {
        // Every group gets the same band, so the outcome does not depend on the group a triangle
        // belongs to.
        record->textures.push_back(band);
        // The ids must be new to the slots, as new bytes under an id that a slot already holds are
        // not uploaded again.
        record->textureIds.push_back(900000 + static_cast<int>(g));
    }
    record->dirty = false;
    // The records of the shown step (the 3D editor's own getRenderingDataManager is its stacked sections').
    const ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>& base = *s_block->editor;
    // Simulation 0 and step -1 are the pair that the editor is showing, so the drawing picks up
    // this record.
    base.getRenderingDataManager(0, -1)->condensationIsothermsData = record;

    glClearColor(0, 0, 0, 1);
    clear();
    EXPECT_TRUE(Veltrin::renderCondensation3D(settings, objects, text, {}, editor(), true));
    world.read();
    glClearColor(1, 1, 1, 1);
    const auto xAt = [](double t) { return (Solved3DBlock::inside - t) / Solved3DBlock::flux() - Solved3DBlock::rsi; };
    // Low green and blue are required as well, because the pale model alone can be high in red.
    const auto red = [](const Rgba& c) { return c[0] > 200 && c[1] < 60 && c[2] < 60; };
    // 3 and 7 °C are each two degrees from the edge, which leaves room for the width of a texel
    // and for the solver's deviation from the exact field.
    EXPECT_TRUE(red(top(xAt(3.0), 0.5))) << "below 5 °C: " << show(top(xAt(3.0), 0.5));
    EXPECT_FALSE(red(top(xAt(7.0), 0.5))) << "above 5 °C: " << show(top(xAt(7.0), 0.5));

    // Later tests share these settings and the cached records, so both go back to the automatic
    // extent.
    temperature["gradient_auto_extent"] = true;
    s_block->editor->invalidateRenderingData();
}

} // namespace

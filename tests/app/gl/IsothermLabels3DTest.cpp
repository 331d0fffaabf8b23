// The 3D isotherm labels with the real result programs: a temperature field
// rising left to right (t = x / 10 over the world square) drawn into the
// offscreen index image through the canvas camera, an index gradient built
// here, and the labels placed from the image read back.

#include "DrawingStateCheck.h"
#include "DrawingTestSupport.h"
#include "ResultDrawingSupport.h"
#include "ShaderTestSupport.h"

#include "GLShaders.h"
#include "RenderingResults.h"
#include "RenderingText.h"
#include "SimulationIsothermsSubRenderingData.h"
#include "rendering/DeviceInfoOGL.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace result_drawing_test;
using shader_test::Mesh;
using Isotherms3D = ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>;
using IsothermSettings = ci::heat_conduction_2d::SimulationRenderingDataIsothermSettings<double>;

constexpr int side = 200;

class IsothermLabels3DTest : public rendering_test::RenderingObjectsSuite<IsothermLabels3DTest>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_ready);
        ASSERT_TRUE(s_objects->shaders->getDeviceInfo().m_bFramebufferObject);
        ASSERT_TRUE(world.complete());
        font = rendering_test::shippedFont();
        ASSERT_TRUE(font);
        rendering_test::useFont(text, font, 1.0, side);
        objects = *s_objects;
        objects.camera = world.camera();
        objects.unitsManager = boost::make_shared<ci::UnitsManager>();
        shader_test::plainState();
        world.begin();
        fillField(scene);
    }

    // The field over more than the view: t = x / 10.
    static void fillField(ResultScene& into)
    {
        Mesh mesh;
        const std::vector<float> linear{0.0f, 0.1f, 0.0f, 0.0f};
        using V = shader_test::Vec3d;
        mesh.addTriangle({V(-5, -5, 0), V(15, -5, 0), V(15, 15, 0)}, linear);
        mesh.addTriangle({V(-5, -5, 0), V(15, 15, 0), V(-5, 15, 0)}, linear);
        auto& temperature = *into.records()->temperatureData;
        temperature.clear();
        for (std::size_t k = 0; k < mesh.positions.size() / 3; ++k)
        {
            temperature.positions.emplace_back(mesh.positions[3 * k], mesh.positions[3 * k + 1],
                                               mesh.positions[3 * k + 2]);
            temperature.normals.emplace_back(0.0f, 0.0f, 1.0f);
            temperature.colors.emplace_back(0.0f, 0.0f, 0.0f, 1.0f);
            temperature.auxPositions.emplace_back(0.0f, 0.0f, 0.0f);
        }
        temperature.coefficients = mesh.coefficients;
        temperature.indices = mesh.indices;
        temperature.coefficientsOffset = {0.0f, 0.0f, 0.0f};
        temperature.dirty = false;
    }
    void TearDown() override
    {
        world.end();
        objects.isothermLabels3D->releaseGL();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // The 3D record of isotherms at world x = 10·value each, labelled unless
    // `labelled` says otherwise, with `gradient` (default: theirs) at entry 1.
    boost::shared_ptr<Isotherms3D> isotherms(const std::vector<double>& values,
                                             const std::vector<bool>& labelled = {},
                                             std::size_t settingsCount = 0)
    {
        auto record = boost::make_shared<Isotherms3D>();
        record->textures = {std::vector<unsigned char>(4 * 256, 0), shader_test::indexTexture(values)};
        record->textureIds = {-1, ++s_gradientId};
        const std::size_t n = std::max(values.size(), settingsCount);
        for (std::size_t j = 0; j < n; ++j)
        {
            IsothermSettings iso;
            iso.temperature = 10.0 * (j < values.size() ? values[j] : 0.0);
            iso.showLabels = j < labelled.size() ? labelled[j] : true;
            record->settings.push_back(iso);
        }
        record->labels.color = {0.0f, 0.0f, 0.0f, 1.0f};
        record->dirty = false;
        return record;
    }
    void use(const boost::shared_ptr<Records::IsothermsData>& record) { use(scene, record); }
    static void use(ResultScene& in, const boost::shared_ptr<Records::IsothermsData>& record)
    {
        in.records()->isothermsData = record;
    }

    // The labels of a frame drawn into the world target, as a screenshot
    // draws; the 3D view has the depth test on.
    void label(const Veltrin::EditorPtr& editor)
    {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        settings.screenshotFramebuffer = framebuffer;
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        rendering_test::expectStateKept(
            [&] { Veltrin::renderIsothermsLabels3D(settings, objects, text, editor, 0.0, 1.0); });
        GLint after[4];
        glGetIntegerv(GL_VIEWPORT, after);
        EXPECT_EQ(std::vector<GLint>(after, after + 4), std::vector<GLint>(viewport, viewport + 4));
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 1.0f}));
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, framebuffer);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        glDisable(GL_DEPTH_TEST);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    void label() { label(scene.editor); }

    // (x, y, width) of the labels placed, left to right.
    std::vector<std::array<double, 3>> placed() const
    {
        std::vector<std::array<double, 3>> out;
        for (const Veltrin::LabelBox& box : text.placedLabels.boxes())
            out.push_back({box.x, box.y, box.width});
        std::sort(out.begin(), out.end());
        return out;
    }

    // The centre of the text of placed label i (its box less the margins of
    // a background behind it).
    ci::math::vec2<double> centreOf(std::size_t i) const
    {
        const Veltrin::LabelBox& box = text.placedLabels.boxes()[i];
        float w = 0.0f;
        float h = 0.0f;
        Veltrin::getStringExtent(text.placedLabels.texts()[i], text, w, h);
        const auto* record = dynamic_cast<const Isotherms3D*>(scene.records()->isothermsData.get());
        const bool boxed = record && record->labels.background;
        const Veltrin::LabelBox cover = Veltrin::writtenBox({}, w, h, text.textScale, boxed);
        return {box.x - cover.x + w / 2.0, box.y - cover.y + h / 2.0};
    }

    // The gradient coordinate of the isotherm seen at screen column `pixel`.
    double valueAtColumn(double pixel) const
    {
        ci::math::vec2<double> at;
        world.camera()->screenToWorld(ci::math::vec2<double>(pixel, side / 2.0), at, false, 0.0, false);
        return at.x / 10.0;
    }

    static inline int s_gradientId = 7000;
    rendering_test::WorldTarget world{side};
    Veltrin::FontPtr font;
    Veltrin::TextData text;
    Veltrin::RenderingSettings settings;
    Veltrin::RenderingObjects objects;
    ResultScene scene;
};

TEST_F(IsothermLabels3DTest, AValueStandsOnItsIsothermOrNotAtAll)
{
    // An isotherm at the right border leaves its value no room to stand on
    // it inside the window; one a label's half-width in has it centred there.
    use(isotherms({valueAtColumn(side - 1.0)}));
    label();
    ASSERT_FALSE(objects.isothermLabels3D->pixels.empty());
    EXPECT_TRUE(placed().empty()) << "not moved off its line";

    const double width = Veltrin::getStringExtentX(L"0.0 °C", text);
    const double column = side - 2.0 - width;
    use(isotherms({valueAtColumn(column)}));
    text.placedLabels.clear();
    label();
    ASSERT_EQ(text.placedLabels.size(), 1u);
    EXPECT_NEAR(centreOf(0).x, column, 1.0);
}

TEST_F(IsothermLabels3DTest, EachIsothermOnceCentredOnItsLowestPlaceInTheWindow)
{
    const std::vector<double> values{valueAtColumn(150.0), valueAtColumn(50.0)};
    use(isotherms(values));
    label();
    ASSERT_EQ(text.placedLabels.size(), 2u);
    // The scan meets each isotherm at the bottom of its column first; its
    // value goes up the column until it lies wholly inside the window.
    std::vector<double> columns;
    for (std::size_t i = 0; i < 2; ++i)
    {
        const Veltrin::LabelBox& box = text.placedLabels.boxes()[i];
        columns.push_back(centreOf(i).x);
        EXPECT_LE(box.bottom(), side);
        EXPECT_GT(box.bottom(), side - 2.0) << "the lowest place that fits";
    }
    std::sort(columns.begin(), columns.end());
    EXPECT_NEAR(columns[0], 50.0, 1.0);
    EXPECT_NEAR(columns[1], 150.0, 1.0);
}

TEST_F(IsothermLabels3DTest, WithoutLabelledIsothermsTheImageIsReadAndNothingWritten)
{
    use(isotherms({valueAtColumn(100.0)}, {false}));
    label();
    const std::vector<unsigned char>& pixels = objects.isothermLabels3D->pixels;
    ASSERT_EQ(pixels.size(), 512u * 512u * 4u) << "the image is drawn and read";
    int isothermPixels = 0;
    for (int i = 0; i < 512 * 512; ++i)
        isothermPixels += pixels[4 * i] == 0 ? 1 : 0;
    EXPECT_GT(isothermPixels, 100) << "isotherm 0 in the read image";
    EXPECT_TRUE(placed().empty());
}

TEST_F(IsothermLabels3DTest, TheBackgroundIsNeverTakenForAnIsothermEvenWithThreeHundred)
{
    // One isotherm visible, 300 in the list: pixels off the isotherm hold 255
    // (white background), which is not isotherm 255.
    use(isotherms({valueAtColumn(100.0)}, {}, 300));
    label();
    ASSERT_EQ(text.placedLabels.size(), 1u);
    EXPECT_NEAR(centreOf(0).x, 100.0, 1.0) << "only isotherm 0's label, on its own column";
}

TEST_F(IsothermLabels3DTest, AValueUnderAnotherLabelMovesUpItsIsotherm)
{
    const double column = 100.0;
    use(isotherms({valueAtColumn(column), valueAtColumn(160.0)}));
    // A label already placed where isotherm 0's value would go: across the
    // bottom of its column.
    const double h = Veltrin::getStringExtentY(L"0", text);
    const Veltrin::LabelBox earlier{column - 10.0, side - h, 30.0, h};
    text.placedLabels.add(earlier);
    label();
    ASSERT_EQ(text.placedLabels.size(), 3u) << "the earlier label and both values";
    EXPECT_NEAR(centreOf(1).x, column, 1.0) << "still on its own column";
    EXPECT_LE(text.placedLabels.boxes()[1].bottom(), earlier.y - Veltrin::labelGap(text) + 1e-9);
    EXPECT_GT(text.placedLabels.boxes()[1].bottom(), earlier.y - Veltrin::labelGap(text) - 2.0)
        << "just above it";
    EXPECT_NEAR(centreOf(2).x, 160.0, 1.0);
}

// A frame at rest after a pass writes the same labels without drawing and
// reading the image again, and with the same image targets; a moved camera,
// another unit or new isotherms make a new pass, other labels of the frame
// do not (the kept places are laid out with them again).
TEST_F(IsothermLabels3DTest, APlacementIsKeptWhileNothingItDependsOnChanges)
{
    Veltrin::IsothermLabels3DState& state = *objects.isothermLabels3D;
    use(isotherms({valueAtColumn(60.0), valueAtColumn(140.0)}));
    label();
    const int first = state.passes;
    const unsigned int image = state.imageTexture;
    const auto labels = placed();
    ASSERT_EQ(labels.size(), 2u);

    const auto again = [&]
    {
        text.placedLabels.clear();
        label();
        return state.passes - first;
    };
    EXPECT_EQ(again(), 0) << "at rest";
    EXPECT_EQ(placed(), labels) << "the same labels in the same places";
    EXPECT_EQ(state.imageTexture, image);

    objects.unitsManager->setCurrentUnitsSet(L"US");
    EXPECT_EQ(again(), 1) << "the labels read in another unit";
    objects.unitsManager->setCurrentUnitsSet(L"SI");
    EXPECT_EQ(again(), 2);

    world.end();
    world.camera()->zoomIn();
    world.begin();
    EXPECT_EQ(again(), 3) << "the camera moved";
    EXPECT_EQ(again(), 3) << "and rests again";

    use(isotherms({valueAtColumn(100.0)}));
    EXPECT_EQ(again(), 4) << "new isotherms";

    text.placedLabels.clear();
    text.placedLabels.add({0.0, 0.0, 5.0, 5.0});
    label();
    EXPECT_EQ(state.passes - first, 4) << "after a label of the frame";
    EXPECT_EQ(placed().size(), 2u) << "that label and the value";
    EXPECT_EQ(again(), 4) << "and on the next frame without it";
    EXPECT_EQ(state.imageTexture, image) << "one image target all along";
}

TEST_F(IsothermLabels3DTest, NothingHappensWithoutWhatTheLabelsNeed)
{
    const auto good = isotherms({valueAtColumn(100.0)});
    auto noGradient = isotherms({valueAtColumn(100.0)});
    noGradient->textures.resize(1);
    auto oddGradient = isotherms({valueAtColumn(100.0)});
    oddGradient->textures[1].resize(oddGradient->textures[1].size() - 2);
    auto flat = boost::make_shared<Records::IsothermsData>();
    flat->dirty = false;

    struct Case
    {
        const char* what;
        std::function<void(ResultScene&)> arrange;
        bool withEditor = true;
    };
    const std::vector<Case> cases = {
        {"no framebuffer objects",
         [&](ResultScene& in)
         {
             use(in, good);
             objects.shaders = boost::make_shared<Veltrin::GLShaders>();
         }},
        {"no results editor", [&](ResultScene& in) { use(in, good); }, false},
        {"no positions",
         [&](ResultScene& in)
         {
             use(in, good);
             in.records()->temperatureData->positions.clear();
         }},
        {"fewer than two gradients", [&](ResultScene& in) { use(in, noGradient); }},
        {"gradient bytes not whole texels", [&](ResultScene& in) { use(in, oddGradient); }},
        {"a 2D isotherm record", [&](ResultScene& in) { use(in, flat); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResultScene local;
        fillField(local);
        objects.shaders = s_objects->shaders;
        objects.isothermLabels3D->releaseGL();
        text.placedLabels.clear();
        c.arrange(local);
        label(c.withEditor ? Veltrin::EditorPtr(local.editor) : Veltrin::EditorPtr());
        EXPECT_TRUE(objects.isothermLabels3D->pixels.empty()) << "nothing drawn or read";
        EXPECT_TRUE(placed().empty());
    }
    // The same scene with all it needs is labelled.
    ResultScene local;
    fillField(local);
    objects.shaders = s_objects->shaders;
    use(local, good);
    label(local.editor);
    EXPECT_EQ(placed().size(), 1u);
}

} // namespace

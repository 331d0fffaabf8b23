// The model drawing functions drawn into a framebuffer object through the
// real camera from graphs and editors built here: colours at known pixels,
// the label records they leave, and the GL state they must hand back.

#include "DrawingStateCheck.h"
#include "DrawingTestSupport.h"
#include "ModelDrawingFixture.h"
#include "ShaderTestSupport.h"

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "CyclicRenderingDataManagerInst.h"
#include "GLCanvasHitTest.h"
#include "GLShaders.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Rendering.h"
#include "RenderingSectionElements.h"
#include "font/OgfTestFont.h"
#include "geometry/ConstructionAxes.h"
#include "image/bmp_image.h"
#include "image/gl/ImageLibraryOGL.h"
#include "rendering/OGLText.h"
#include "support/ScratchFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace
{

using rendering_test::expectStateKept;
using rendering_test::near;
using shader_test::OffscreenTarget;
using shader_test::Rgba;
using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Color = ci::math::vec4<float>;
using Lines = ci::geometry::LinesGraph2D;
using Areas = ci::geometry::AreasGraph2D;
using Elements = ci::geometry::ElementsGraph2D;
using AreasData = ci::geometry::CyclicRenderingDataManager<Areas>;

using rendering_test::blue;
using rendering_test::green;
using rendering_test::red;
using rendering_test::show;
using rendering_test::side;
using rendering_test::white;

// The lines editor with the state a running tool leaves open to the test.
using LinesEditor = ci::geometry::LinesGUIManager;
class ProbeLinesEditor : public LinesEditor
{
public:
    using LinesEditor::LinesEditor;
    void setGuide(const std::vector<Vec>& preview, const std::wstring& label)
    {
        m_operationGUIPositions = preview;
        m_operationGUILabels.emplace_back(vec3_t(5, 5, 0), label);
    }
};

class ModelDrawingTest : public rendering_test::ModelDrawingFixture
{
};

// ---------------------------------------------------------------- lines

boost::shared_ptr<Lines> linesGraph()
{
    auto graph = boost::make_shared<Lines>(Vec(16, 16), true, true);
    auto* a = graph->addNode(Vec(1, 2), false, 0);
    auto* b = graph->addNode(Vec(9, 2), false, 0);
    graph->addArch(a, b);
    return graph;
}

boost::shared_ptr<ProbeLinesEditor>
linesEditor(const boost::shared_ptr<Lines>& graph,
            const boost::shared_ptr<ci::geometry::ConstructionAxes<double>>& axes)
{
    return boost::make_shared<ProbeLinesEditor>(boost::shared_ptr<ci::UnitsManager>(), graph, axes,
                                                ci::geometry::LinesGUIManager::sync_validators_t(), 10, 120,
                                                0.0001, true);
}

TEST_F(ModelDrawingTest, ConstructionLinesAndGuides)
{
    auto editor = linesEditor(linesGraph(), boost::make_shared<ci::geometry::ConstructionAxes<double>>());
    // Only the vertical stretch of the guide lies away from the line.
    editor->setGuide({Vec(8, 4), Vec(8, 9)}, L"AAA");

    expectStateKept([&] { Veltrin::renderConstructionLines(settings, objects, text, editor); });
    read();
    EXPECT_TRUE(seen(Vec(5, 2), red));
    // The guide is dashed: along its column some pixels are red, some not.
    Vec top;
    camera->worldToScreen(Vec(8, 9), top);
    int best = 0;
    int bestGaps = 0;
    for (int dx = -1; dx <= 1; ++dx)
    {
        int dashed = 0;
        int gaps = 0;
        for (double y = 4.5; y < 8.5; y += 0.05)
        {
            Vec p;
            camera->worldToScreen(Vec(8, y), p);
            (near(world.at(Vec(8, y), static_cast<int>(top.x) - static_cast<int>(p.x) + dx, 0), red)
                 ? dashed
                 : gaps) += 1;
        }
        if (dashed > best)
        {
            best = dashed;
            bestGaps = gaps;
        }
    }
    EXPECT_GT(best, 5);
    EXPECT_GT(bestGaps, 5);
    EXPECT_TRUE(near(at(Vec(6, 5)), white));
}

// The active lines show their nodes as points of the point size, drawn from
// the same pairs: a pixel just past either end of the line is in the line
// colour, three pixels past it is background.
TEST_F(ModelDrawingTest, ConstructionLinesShowTheirNodes)
{
    auto editor = linesEditor(linesGraph(), boost::make_shared<ci::geometry::ConstructionAxes<double>>());
    expectStateKept([&] { Veltrin::renderConstructionLines(settings, objects, text, editor); });
    read();
    for (const auto& [end, outwards] : {std::pair{Vec(1, 2), -1}, std::pair{Vec(9, 2), 1}})
    {
        EXPECT_TRUE(near(world.at(end, outwards, 0), red))
            << end.x << ": " << show(world.at(end, outwards, 0));
        EXPECT_TRUE(near(world.at(end, 3 * outwards, 0), white))
            << end.x << ": " << show(world.at(end, 3 * outwards, 0));
    }
}

// The current axis in the highlight colour, the others in the axes colour; an
// axis index that names no axis (axes made outside the editor) highlights none.
TEST_F(ModelDrawingTest, ConstructionAxesAndTheCurrentOne)
{
    const Rgba cyan{0, 255, 255, 255};
    for (const bool throughEditor : {true, false})
    {
        auto axes = boost::make_shared<ci::geometry::ConstructionAxes<double>>();
        if (!throughEditor)
        {
            axes->addAxis(ci::geometry::ConstructionAxes<double>::Horizontal, 7.0);
            axes->addAxis(ci::geometry::ConstructionAxes<double>::Vertical, 3.0);
        }
        auto editor = linesEditor(linesGraph(), axes);
        if (throughEditor)
        {
            editor->addHorizontalConstructionAxis(7.0);
            editor->addVerticalConstructionAxis(3.0); // becomes the current axis
        }
        ASSERT_EQ(editor->getVerticalConstructionAxes().size(), 1u);
        world.clear();
        expectStateKept([&] { Veltrin::renderConstructionLines(settings, objects, text, editor); });
        read();
        EXPECT_TRUE(seen(Vec(5, 7), cyan)) << throughEditor;
        EXPECT_TRUE(seen(Vec(3, 5), throughEditor ? red : cyan)) << throughEditor;
        EXPECT_FALSE(seen(Vec(3, 5), throughEditor ? cyan : red)) << throughEditor;
    }
}

TEST_F(ModelDrawingTest, EmptyOrOtherEditorsDrawNothing)
{
    const Veltrin::EditorPtr none;
    auto lines = linesEditor(linesGraph(), boost::make_shared<ci::geometry::ConstructionAxes<double>>());
    expectStateKept(
        [&]
        {
            Veltrin::renderConstructionLines(settings, objects, text, none);
            Veltrin::renderAreas(settings, objects, text, none, lines, none);
            Veltrin::renderAreas(settings, objects, text, lines, lines, none);
            Veltrin::renderSectionElements(settings, objects, text, lines, ci::ParameterMap(), true,
                                           {1, 1, 1, 1}, {0, 0, 0, 1}, true);
            Veltrin::renderOperationPositions(std::vector<Vec>(), {1, 0, 0, 1});
            Veltrin::renderOperationPositions(std::vector<Vec3>(), {1, 0, 0, 1});
            EXPECT_FALSE(Veltrin::renderElementsGroups3D(settings, objects, text, lines, false));
        });
    read();
    for (const Vec& p : {Vec(5, 2), Vec(5, 5), Vec(1, 1)})
        EXPECT_TRUE(near(at(p), white)) << show(at(p));
}

// ---------------------------------------------------------------- areas

struct AreasFixture
{
    boost::shared_ptr<Lines> lines = boost::make_shared<Lines>(Vec(16, 16), true, true);
    boost::shared_ptr<Areas> areas = boost::make_shared<Areas>(Vec(64, 64), true);
    boost::shared_ptr<ci::geometry::AreasGroupsCyclesSyncValidator> sync =
        boost::make_shared<ci::geometry::AreasGroupsCyclesSyncValidator>("groups_cycles_sync");
    Areas::Cycle* opaque = nullptr;
    Areas::Cycle* translucent = nullptr;
    Areas::Cycle* cavity = nullptr;
    boost::shared_ptr<ci::geometry::AreasGUIManager> editor;

    explicit AreasFixture(double cavityOpacity = 1.0)
    {
        opaque = square(1, 1, {1, 0, 0, 1}, 1.0);
        translucent = square(6, 1, {0, 0, 1, 1}, 0.5);
        cavity = square(1, 6, {0, 1, 0, 1}, cavityOpacity);
        cavity->m_type = ci::heat_conduction_2d::Material::Cavity;
        editor = boost::make_shared<ci::geometry::AreasGUIManager>(nullptr, lines, areas, sync, 10);
        editor->invalidateRenderingData();
    }
    // A green edge material of that thickness on the bottom edge of the opaque
    // square; false when the edge was not found.
    bool greenBottomEdge(double thickness)
    {
        for (auto* arch : opaque->getArches())
            if (arch->getNode1()->position.y == 1.0 && arch->getNode2()->position.y == 1.0)
            {
                auto edge = boost::make_shared<ci::heat_conduction_2d::Material>();
                edge->m_type = ci::heat_conduction_2d::Material::StandardSegment;
                edge->m_color = {0, 1, 0, 1};
                edge->m_dThickness = thickness;
                arch->material = edge;
                editor->invalidateRenderingData();
                return true;
            }
        return false;
    }
    Areas::Cycle* square(double x, double y, Color color, double opacity)
    {
        auto* cycle = areas->addCycle(
            std::list<Vec>{Vec(x, y), Vec(x + 3, y), Vec(x + 3, y + 3), Vec(x, y + 3)}, nullptr);
        cycle->m_color = color;
        cycle->m_dOpacity = opacity;
        return cycle;
    }
};

TEST_F(ModelDrawingTest, AreasFillTranslucencyAndCavities)
{
    AreasFixture fixture;
    ASSERT_NE(fixture.opaque, nullptr);
    expectStateKept([&] { Veltrin::renderAreas(settings, objects, text, fixture.editor, {}, {}); });
    read();
    EXPECT_TRUE(near(at(Vec(2.5, 2.5)), red)) << show(at(Vec(2.5, 2.5)));
    EXPECT_TRUE(near(at(Vec(2.5, 7.5)), green)) << show(at(Vec(2.5, 7.5)));
    // Half way between the white background and blue.
    EXPECT_TRUE(near(at(Vec(7.5, 2.5)), {128, 128, 255, 255}, 4)) << show(at(Vec(7.5, 2.5)));
}

// The see-through hit test reads each region's opacity and outline through the camera: the
// translucent square is found, with a point inside it beside its first edge; the opaque one and
// the empty gap are not.
TEST_F(ModelDrawingTest, SeeThroughAreaUnderTheCursor)
{
    AreasFixture fixture;
    auto& data = fixture.editor->getRenderingDataManager();
    const auto pixelOf = [this](const Vec& p)
    {
        Vec pixel;
        camera->worldToScreen(p, pixel);
        return ci::math::vec2<int>(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    };
    ci::math::vec3<double> position;
    ASSERT_TRUE(Veltrin::canvas::seeThroughAreaAt(data, *camera, pixelOf(Vec(7.5, 2.5)), position, 0.5));
    EXPECT_GE(position.x, 6.0);
    EXPECT_LE(position.x, 9.0);
    EXPECT_GE(position.y, 1.0);
    EXPECT_LE(position.y, 4.0);
    EXPECT_EQ(position.z, 0.0);
    EXPECT_FALSE(Veltrin::canvas::seeThroughAreaAt(data, *camera, pixelOf(Vec(2.5, 2.5)), position, 0.5));
    EXPECT_FALSE(Veltrin::canvas::seeThroughAreaAt(data, *camera, pixelOf(Vec(5.0, 5.0)), position, 0.5));
}

// The flat fill is drawn from arrays kept between frames: a material colour changed without a rebuild
// shows on the next frame, a region added to the model after the editor's invalidation too, and a
// selection between plain regions leaves those on both sides of it drawn.
TEST_F(ModelDrawingTest, AreasRedrawFollowsColoursModelAndSelection)
{
    AreasFixture fixture;
    const auto draw = [&]
    {
        world.clear();
        expectStateKept([&] { Veltrin::renderAreas(settings, objects, text, fixture.editor, {}, {}); });
        read();
    };
    draw();
    EXPECT_TRUE(near(at(Vec(2.5, 2.5)), red)) << show(at(Vec(2.5, 2.5)));

    fixture.opaque->m_color = {0, 0, 1, 1};
    draw();
    EXPECT_TRUE(near(at(Vec(2.5, 2.5)), blue)) << "a new colour: " << show(at(Vec(2.5, 2.5)));

    fixture.square(6, 6, {1, 0, 0, 1}, 1.0);
    fixture.editor->invalidateRenderingData();
    draw();
    EXPECT_TRUE(near(at(Vec(7.5, 7.5)), red)) << "an added region: " << show(at(Vec(7.5, 7.5)));
    EXPECT_TRUE(near(at(Vec(2.5, 2.5)), blue)) << show(at(Vec(2.5, 2.5)));

    objects.selection = fixture.cavity;
    draw();
    EXPECT_TRUE(near(at(Vec(2.5, 2.5)), blue)) << "before the selection: " << show(at(Vec(2.5, 2.5)));
    EXPECT_TRUE(near(at(Vec(7.5, 7.5)), red)) << "after the selection: " << show(at(Vec(7.5, 7.5)));
    EXPECT_TRUE(world.seen(Vec(2.5, 7.5), green)) << "the selection itself: " << show(at(Vec(2.5, 7.5)));
}

// A cavity with cavities hidden: left out when opaque, still drawn in the
// translucent pass when translucent.
TEST_F(ModelDrawingTest, HiddenCavitiesKeepTranslucentOnes)
{
    struct Case
    {
        double opacity;
        Rgba expected;
    };
    for (const Case& c : {Case{1.0, white}, Case{0.5, {128, 255, 128, 255}}})
    {
        AreasFixture fixture(c.opacity);
        world.clear();
        expectStateKept(
            [&]
            {
                Veltrin::renderCyclicData<AreasData>(settings, objects, text,
                                                     fixture.editor->getRenderingDataManager(), false,
                                                     settings.constructionLinesColor, false, false, false);
            });
        read();
        EXPECT_TRUE(near(at(Vec(2.5, 7.5)), c.expected, 4)) << c.opacity << ": " << show(at(Vec(2.5, 7.5)));
        EXPECT_TRUE(near(at(Vec(2.5, 2.5)), red));
    }
}

// An 8 x 8 image in quadrants: bottom rows red left, green right; top rows
// blue left, white right.
ci::image::bmp_image quadrantImage()
{
    std::vector<unsigned char> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const Rgba c = y < 4 ? (x >= 4 ? green : red) : (x >= 4 ? white : blue);
            for (int i = 0; i < 3; ++i)
                rgb.push_back(static_cast<unsigned char>(c[i]));
        }
    ci::image::bmp_image image;
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 8, 8, rgb.data());
    return image;
}

TEST_F(ModelDrawingTest, TexturedAreaRepeatsEveryTextureSize)
{
    AreasFixture fixture;
    objects.imageLibrary = boost::make_shared<ci::image::ImageLibraryOGL>();
    const int index =
        objects.imageLibrary->addImage(quadrantImage(), ci::image::ImageID(1, 192, "quadrants"), true);
    ASSERT_GE(index, 0);
    auto* textured = fixture.square(6, 6, {1, 1, 1, 1}, 1.0);
    textured->m_iTextureID = index;
    textured->m_dTextureSize = 1.5; // two repeats across the 3 m square
    fixture.editor->invalidateRenderingData();
    expectStateKept([&] { Veltrin::renderAreas(settings, objects, text, fixture.editor, {}, {}); });
    read();
    // u = x / 1.5 and v = -y / 1.5, repeated: (6.375, 6.375) falls on the
    // image's upper left quarter, 0.75 further right on its upper right, 0.75
    // further up on its lower left; 1.5 further right repeats the first.
    EXPECT_TRUE(near(at(Vec(6.375, 6.375)), blue)) << show(at(Vec(6.375, 6.375)));
    EXPECT_TRUE(near(at(Vec(7.125, 6.375)), white)) << show(at(Vec(7.125, 6.375)));
    EXPECT_TRUE(near(at(Vec(6.375, 7.125)), red)) << show(at(Vec(6.375, 7.125)));
    EXPECT_TRUE(near(at(Vec(7.875, 6.375)), blue)) << show(at(Vec(7.875, 6.375)));
    // The untextured areas keep their colours.
    EXPECT_TRUE(near(at(Vec(2.5, 2.5)), red));
    EXPECT_TRUE(near(at(Vec(2.5, 7.5)), green));
}

// A material edge of the flat view: its top edge in the edge colour, three
// line widths wide, over the areas.
TEST_F(ModelDrawingTest, MaterialEdgeInItsColour)
{
    AreasFixture fixture;
    ASSERT_TRUE(fixture.greenBottomEdge(0.0));
    ASSERT_EQ(fixture.editor->getRenderingDataManager().getArchesData().size(), 1u);
    expectStateKept([&] { Veltrin::renderAreas(settings, objects, text, fixture.editor, {}, {}); });
    read();
    EXPECT_TRUE(seen(Vec(2.5, 1), green));
    EXPECT_TRUE(near(at(Vec(2.5, 1.5)), red));
}

// In a 3D view the material edge is a lit wall in its colour, standing on the
// edge as high as its material is thick, over the lit areas.
TEST_F(ModelDrawingTest, MaterialEdgeAsAWallIn3D)
{
    AreasFixture fixture;
    ASSERT_TRUE(fixture.greenBottomEdge(0.5));

    world.end();
    camera->setView(L"3d", Veltrin::CameraView(Vec3(5, 5, 0), 1.0, 0.0, -1.0, 0.0, 0.0, Vec3(5, 5, 0), true));
    camera->setCurrentView(L"3d");
    camera->zoomExtent(Vec3(0, 0, 0), Vec3(10, 10, 2), 1.0, 0.0);
    world.begin(2.0);
    ASSERT_TRUE(camera->isInterpolatedView3D());
    glEnable(GL_LIGHT0);
    expectStateKept([&] { Veltrin::renderAreas(settings, objects, text, fixture.editor, {}, {}); });
    glDisable(GL_LIGHT0);
    read();
    const Rgba wall = world.at(Vec3(2.5, 1, 0.25));
    EXPECT_TRUE(wall[1] > 100 && wall[0] < 80 && wall[2] < 80) << show(wall);
    const Rgba area = world.at(Vec3(2.5, 3.5, 0));
    EXPECT_TRUE(area[0] > 100 && area[1] < 80 && area[2] < 80) << show(area);
}

TEST_F(ModelDrawingTest, UnderlinedElementsInRedOthersStippledGrey)
{
    AreasFixture fixture;
    objects.underlinedElements = {fixture.translucent->getID()};
    glPolygonStipple(Veltrin::getPolygonHalfTone().data());
    expectStateKept([&] { Veltrin::renderAreas(settings, objects, text, fixture.editor, {}, {}); });
    read();
    EXPECT_TRUE(near(at(Vec(7.5, 2.5)), red)) << show(at(Vec(7.5, 2.5)));
    // The others: light grey where the half tone lets it through, background elsewhere.
    int grey = 0;
    int other = 0;
    for (double x = 1.5; x < 3.5; x += 0.05)
    {
        const Rgba c = at(Vec(x, 2.5));
        if (near(c, {230, 230, 230, 255}))
            ++grey;
        else if (!near(c, white))
            ++other;
    }
    EXPECT_GT(grey, 5);
    EXPECT_EQ(other, 0);
}

TEST_F(ModelDrawingTest, SelectedCycleIsStippledWithItsOutline)
{
    AreasFixture fixture;
    objects.selection = fixture.opaque;
    glPolygonStipple(Veltrin::getPolygonHalfTone().data());
    settings.constructionLinesColor = {0, 0, 0, 1};
    expectStateKept([&] { Veltrin::renderAreas(settings, objects, text, fixture.editor, {}, {}); });
    read();
    int filled = 0;
    int holes = 0;
    for (double x = 1.5; x < 3.5; x += 0.05)
        (near(at(Vec(x, 2.5)), red) ? filled : holes) += 1;
    EXPECT_GT(filled, 5);
    EXPECT_GT(holes, 5);
    // The outline, 4 pixels wide, covers a pixel just inside the edge.
    EXPECT_FALSE(near(world.at(Vec(1, 2.5), 1, 0), red));
    EXPECT_TRUE(near(at(Vec(7.5, 2.5)), {128, 128, 255, 255}, 4));
}

// ---------------------------------------------------------------- section elements

TEST(SectionElementPartsTest, LengthsAndWidthFromNeedsAndResults)
{
    struct Case
    {
        bool needsLength, needsWidth, resultsFound, lengthResults;
        bool lengths, width;
    };
    const Case cases[] = {
        {true, true, false, false, true, true},    {true, false, false, false, true, false},
        {true, false, true, false, false, true},   {true, false, true, true, true, false},
        {false, false, false, false, false, true}, {false, true, true, true, false, true},
    };
    for (const Case& c : cases)
    {
        const auto parts = Veltrin::section_elements::partsDrawn(c.needsLength, c.needsWidth, c.resultsFound,
                                                                 c.lengthResults);
        EXPECT_EQ(parts.lengths, c.lengths)
            << c.needsLength << c.needsWidth << c.resultsFound << c.lengthResults;
        EXPECT_EQ(parts.width, c.width) << c.needsLength << c.needsWidth << c.resultsFound << c.lengthResults;
    }
}

TEST(SectionElementPartsTest, ResultsInElementOrderSkipTheDescriptorName)
{
    ci::ParameterMap first{{"length_q", 1.0}};
    ci::ParameterMap second{{"u", 0.5}};
    const ci::ParameterMap results{
        {"__descriptor_name__", std::string("x")}, {"a", first}, {"b", second}, {"c", 3.0}};
    ASSERT_NE(Veltrin::section_elements::elementResults(results, 0), nullptr);
    EXPECT_TRUE(
        Veltrin::section_elements::hasLengthResults(*Veltrin::section_elements::elementResults(results, 0)));
    EXPECT_FALSE(
        Veltrin::section_elements::hasLengthResults(*Veltrin::section_elements::elementResults(results, 1)));
    EXPECT_EQ(Veltrin::section_elements::elementResults(results, 2), nullptr); // not a map
    EXPECT_EQ(Veltrin::section_elements::elementResults(results, 3), nullptr); // no entry
}

TEST(SectionElementPartsTest, ArrowheadsOfASection)
{
    struct Case
    {
        double width, length, size;
    };
    // 10 mm wide and 1000 mm long: s = 0.05 x 10 mm; each arrowhead stroke is s / sqrt(2) long.
    const Case cases[] = {{0.01, 1.0, 0.0005}, {2.0, 1.0, 0.05}, {0.0, 1.0, 0.0}};
    const Vec u(0.6, 0.8);
    const Vec v(-0.8, 0.6);
    for (const Case& c : cases)
    {
        const auto arrows = Veltrin::section_elements::arrowVectors(u, v, c.width, c.length);
        EXPECT_NEAR(arrows.size, c.size, 1e-15);
        for (const Vec& tip : arrows.tips)
            EXPECT_NEAR(std::sqrt(tip.dot(tip)), c.size / std::sqrt(2.0), 1e-15) << c.width;
        // The tips at V1 point forward (along +u), those at V2 backward.
        EXPECT_GE(arrows.tips[0].dot(u), 0.0);
        EXPECT_GE(arrows.tips[1].dot(u), 0.0);
        EXPECT_LE(arrows.tips[2].dot(u), 0.0);
        EXPECT_LE(arrows.tips[3].dot(u), 0.0);
    }
}

struct ElementsFixture
{
    boost::shared_ptr<Lines> lines = boost::make_shared<Lines>(Vec(16, 16), true, true);
    boost::shared_ptr<Elements> elements = boost::make_shared<Elements>(Vec(64, 64), true);
    boost::shared_ptr<ci::geometry::ElementsGUIManager> editor =
        boost::make_shared<ci::geometry::ElementsGUIManager>(nullptr, lines, elements, 10);

    // A horizontal element from (2, y) to (8, y), `width` across.
    void add(double y, double width, bool doubleLength, const std::wstring& name, double distance = 0.0)
    {
        auto element = boost::make_shared<ci::heat_conduction_2d::SectionElement>();
        ci::ParameterMap options = element->m_parameterMap;
        options["name"] = name;
        options["double_length"] = doubleLength;
        options["double_length_d"] = distance;
        element->setParameterMap(options);
        element->m_v1 = {Vec(2, y), Vec(2, y)};
        element->m_v2 = {Vec(8, y), Vec(8, y)};
        element->m_width = width;
        editor->getSectionElements().push_back(element);
    }
};

std::vector<std::pair<int, int>> labelsById(const Veltrin::TextData& text)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& info : text.labelScreenInfos)
        out.emplace_back(info.labelId, info.y);
    return out;
}

TEST_F(ModelDrawingTest, SectionElementTextsFollowTheResults)
{
    ElementsFixture fixture;
    fixture.add(3, 2, false, L"AA");
    fixture.add(7, 2, true, L"");
    struct Case
    {
        const char* what;
        ci::ParameterMap results;
        int first;  // texts of element 0: name, U (with length results), L1
        int second; // element 1: L1 and L2, none when its results hold no lengths
    };
    const ci::ParameterMap withLengths{{"length_flow", 1.0}, {"u", 0.25}};
    const ci::ParameterMap withoutLengths{{"u", 0.25}};
    const Case cases[] = {
        {"no results", {}, 2, 2},
        {"length results", {{"e0", withLengths}, {"e1", withLengths}}, 3, 3},
        {"no length keys", {{"e0", withoutLengths}, {"e1", withoutLengths}}, 1, 0},
    };
    for (const Case& c : cases)
    {
        text.labelScreenInfos.clear();
        expectStateKept(
            [&]
            {
                Veltrin::renderSectionElements(settings, objects, text, fixture.editor, c.results, false,
                                               {1, 1, 1, 1}, {0, 0, 0, 1}, true);
            });
        int first = 0;
        int second = 0;
        for (const auto& [id, y] : labelsById(text))
            (id == 0 ? first : second) += 1;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(second, c.second) << c.what;
    }
    // The double section stacks its two length labels upwards.
    text.labelScreenInfos.clear();
    Veltrin::renderSectionElements(settings, objects, text, fixture.editor, {}, false, {1, 1, 1, 1},
                                   {0, 0, 0, 1}, true);
    std::vector<int> ys;
    for (const auto& [id, y] : labelsById(text))
        if (id == 1)
            ys.push_back(y);
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_LT(ys[1], ys[0]);
}

TEST_F(ModelDrawingTest, SectionElementLinesAndSecondLength)
{
    ElementsFixture fixture;
    fixture.add(5, 4, true, L"", 1.0);
    expectStateKept(
        [&]
        {
            Veltrin::renderSectionElements(settings, objects, text, fixture.editor, {}, true, {1, 1, 1, 1},
                                           {0, 0, 0, 1}, false);
        });
    read();
    // The width segment across the centre and the band of length 0 in the
    // elements colour; the second length in the second colour.
    Vec u;
    Vec v;
    fixture.editor->getSectionElements()[0]->getDir(u, v);
    const Vec second = (fixture.editor->getSectionElements()[0]->getV1(1) +
                        fixture.editor->getSectionElements()[0]->getV2(1)) /
                       2;
    EXPECT_NEAR(second.y, 6.0, 1e-12);
    EXPECT_TRUE(seen(Vec(3.5, 5), blue));
    EXPECT_TRUE(seen(Vec(3.5, 6), green));
    EXPECT_TRUE(seen(Vec(5, 4), blue));
    EXPECT_FALSE(seen(Vec(3.5, 5.5), blue));
}

TEST_F(ModelDrawingTest, ElementGroupsOutlinesAndElements)
{
    ElementsFixture fixture;
    fixture.elements->addCycle(std::list<Vec>{Vec(1, 1), Vec(9, 1), Vec(9, 9), Vec(1, 9)}, nullptr);
    fixture.editor->invalidateRenderingData();
    fixture.add(5, 2, false, L"AA");
    text.labelScreenInfos.clear();
    expectStateKept([&] { Veltrin::renderElementsGroups(settings, objects, text, fixture.editor, {}); });
    read();
    EXPECT_TRUE(near(at(Vec(1, 5)), blue)) << show(at(Vec(1, 5)));
    EXPECT_TRUE(near(at(Vec(5, 1)), blue));
    EXPECT_FALSE(text.labelScreenInfos.empty());
    for (const auto& info : text.labelScreenInfos)
        EXPECT_EQ(info.labelId, 0);
}

// ---------------------------------------------------------------- report paper

TEST_F(ModelDrawingTest, ReportPaperGridAndPrinting)
{
    struct Case
    {
        int divisions;
        bool printing;
        Rgba quarter, half, pageEdge;
    };
    const Rgba dark{217, 217, 217, 255};
    const Rgba light{242, 242, 242, 255};
    const Rgba black{0, 0, 0, 255};
    const Case cases[] = {
        {4, false, dark, light, black},
        {2, false, white, dark, black},
        {1, false, white, white, black},
        {4, true, white, white, white},
    };
    for (const Case& c : cases)
    {
        world.clear(0.5f, 0.5f, 0.5f);
        expectStateKept(
            [&] {
                Veltrin::renderReportPaper(Vec(1, 1), Vec(9, 9), Vec(5, 5), Vec(5, 5), c.divisions,
                                           c.printing);
            });
        read();
        const std::string what = std::to_string(c.divisions) + (c.printing ? " printing" : "");
        // Lines are one pixel wide: look within a pixel, and for none of the
        // other colours where the page stays white.
        const auto expectLine = [&](const Vec& p, const Rgba& expected)
        {
            if (expected == white)
                for (const Rgba& other : {dark, light, black})
                    EXPECT_FALSE(seen(p, other)) << what << " at " << p.x;
            else
                EXPECT_TRUE(seen(p, expected)) << what << " at " << p.x;
        };
        expectLine(Vec(3, 6.3), c.quarter);
        expectLine(Vec(5, 6.3), c.half);
        expectLine(Vec(1, 6.3), c.pageEdge);
        // The 3 % margin stays white outside the page, the background beyond it.
        EXPECT_TRUE(near(at(Vec(0.9, 6.3)), white)) << what;
        EXPECT_TRUE(near(at(Vec(0.5, 6.3)), {128, 128, 128, 255})) << what;
    }
}

} // namespace

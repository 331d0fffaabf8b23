// The canvas's own frame in a real window under Xvfb: every view mode over the editors and results
// of the drawing tests, drawn on screen and into framebuffer objects through the screenshot path.
// Pixels are probed at known points and colours counted, never compared whole.

#include <GL/glew.h>

#include "GLCanvas.h"

#include "GuiTestEnvironment.h"

#include "BoundaryMeshEditorScene.h"
#include "Camera2DGUIManager.h"
#include "CyclicRenderingDataManagerInst.h"
#include "DrawingTestSupport.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "GraphExtrusionStack.h"
#include "LabelDoubles.h"
#include "NullEditor.h"
#include "RenderingContext.h"
#include "ReportLabelDouble.h"
#include "ReportViewDoubles.h"
#include "ResultDrawingSupport.h"
#include "Settings.h"
#include "geometry/ConstructionAxes.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace gl_canvas_render_test
{
namespace
{

using Veltrin::GLCanvas;
using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Color = ci::math::vec4<float>;
using Rgba = std::array<int, 4>;
namespace TKW = TorviKastelworksWidgets;

constexpr int width = 800;
constexpr int height = 600;

const Color background(0.0f, 0.0f, 0.4f, 1.0f);
const Rgba backgroundPixel{0, 0, 102, 255};
const Rgba gridPixel{0, 153, 153, 255};
const Rgba inactiveGridPixel{255, 255, 0, 255};
const Rgba axisPixel{255, 0, 255, 255};
const Rgba whitePixel{255, 255, 255, 255};

using rendering_test::near;
using rendering_test::show;

struct Image : rendering_test::CanvasPixels
{
    // Pixels of exactly that colour within [x0, x1) x [y0, y1), the whole frame by default.
    int count(const Rgba& c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1, int tolerance = 1) const
    {
        int n = 0;
        for (int y = y0; y < (y1 < 0 ? h : y1); ++y)
            for (int x = x0; x < (x1 < 0 ? w : x1); ++x)
                if (near(at(x, y), c, tolerance))
                    ++n;
        return n;
    }
};

// Counts its frames and whether each was to be shown.
class CountingCanvas : public GLCanvas
{
public:
    using GLCanvas::GLCanvas;
    void render() override
    {
        GLCanvas::render();
        ++frames;
        skippedSwaps.push_back(m_bSkipNextSwap);
    }
    int frames = 0;
    std::vector<bool> skippedSwaps;
};

// The label editor, counting the report arrangements and able to paint the canvas in the middle
// of a frame.
class ReportLabelEditor : public gui_manager_test::LabelEditorDouble
{
public:
    void arrangeReport(const ReportOrdering&) override { ++arranged; }
    void preArrangeReport(ReportOrdering&) const override
    {
        ++prepared;
        if (paintDuringFrame)
            paintDuringFrame();
    }
    int arranged = 0;
    mutable int prepared = 0;
    boost::function<void()> paintDuringFrame;
};

using report_view_test::ReportView;
using report_view_test::ViewsDouble;

ci::ParameterMap canvasSettings()
{
    return ci::ParameterMap{
        {"localization", ci::ParameterMap{{"language", std::string("en_US")}}},
        {"color", ci::ParameterMap{{"background", background},
                                   {"construction_lines", Color(1, 0, 0, 1)},
                                   {"grid", Color(0, 0.6f, 0.6f, 1)},
                                   {"inactive_grid", Color(1, 1, 0, 1)},
                                   {"axis", Color(1, 0, 1, 1)}}},
        {"grid_and_axis",
         ci::ParameterMap{{"grid_visible", true}, {"axis_visible", true}, {"grid_size", 0.5f}}}};
}

using Lines = ci::geometry::LinesGraph2D;
using Areas = ci::geometry::AreasGraph2D;

// The construction lines: one line from (-4, -3) to (4, 3), so that the fit shows the origin.
boost::shared_ptr<ci::geometry::LinesGUIManager> linesEditor(const boost::shared_ptr<Lines>& graph)
{
    auto* a = graph->addNode(Vec(-4, -3), false, 0);
    auto* b = graph->addNode(Vec(4, 3), false, 0);
    graph->addArch(a, b);
    return boost::make_shared<ci::geometry::LinesGUIManager>(
        boost::shared_ptr<ci::UnitsManager>(), graph,
        boost::make_shared<ci::geometry::ConstructionAxes<double>>(),
        ci::geometry::LinesGUIManager::sync_validators_t(), 10, 120, 0.0001, true);
}

// The real 3D boundary editor, counting the presses a picking frame hands it.
class PickingEditor : public boundary_mesh_test::Editor
{
public:
    using boundary_mesh_test::Editor::Editor;
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override
    {
        ++presses;
        return boundary_mesh_test::Editor::OnMouseLeftDown(position, tolerance);
    }
    int presses = 0;
};

// The canvas in a frame of its own, run from the folder of the generated fonts, with the editors
// of every view mode and a solved result.
class GLCanvasRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
        frame = new wxFrame(nullptr, wxID_ANY, "render", wxDefaultPosition, wxSize(width + 40, height + 60));
        const std::unique_ptr<int[]> attributes(
            TorviGLCanvas::newAttributesList(TKW::kGLDoubleBuffer, 24, 0));
        canvas =
            new CountingCanvas(frame, wxID_ANY, attributes.get(), wxDefaultPosition, wxSize(width, height));
        settings->m_parameters = canvasSettings();
        canvas->setSettings(settings);
        canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);

        lines = linesEditor(linesGraph);
        areas = boost::make_shared<ci::geometry::AreasGUIManager>(
            nullptr, linesGraph, areasGraph,
            boost::make_shared<ci::geometry::AreasGroupsCyclesSyncValidator>("groups_cycles_sync"), 10);
        auto* cycle =
            areasGraph->addCycle(std::list<Vec>{Vec(-3, -2), Vec(3, -2), Vec(3, 2), Vec(-3, 2)}, nullptr);
        cycle->m_color = Color(0.5f, 0.25f, 0.0f, 1.0f);
        areas->invalidateRenderingData();
        stack.addGraph(extrusion_test::rectangleGraph<extrusion_test::Areas>(-3, -2, 6, 4));
        stack.addSection(0, 1.0);
        // Hidden: it gives the 3D views their box without covering the grid.
        ci::ParameterMap section = stack.input->getGraphParams(0);
        section["visible"] = false;
        stack.input->setGraphParams(0, section);
        extrusion =
            boost::make_shared<ci::geometry::GraphExtrusionGUIManager>(nullptr, stack.input, stack.step, 40);
        canvas->setConstructionLinesEditor(lines);
        canvas->setGraphExtrusionEditor(extrusion);
        canvas->setElementsGroupsEditor(boost::make_shared<gui_manager_test::NullEditor>());
        canvas->setAreasEditor(areas);
        canvas->setBoundaryEditor(boost::make_shared<gui_manager_test::NullEditor>());
        canvas->setResultsManager(scene.editor);
        canvas->setLabelManager(labels);
        canvas->setViewsManager(views);
        // The canvas, the frame's only child, fills its client area.
        frame->SetClientSize(width, height);
        frame->Show();
        paint();
        ASSERT_EQ(canvas->GetClientSize(), wxSize(width, height));
        ASSERT_GE(canvas->frames, 1) << "the canvas never painted";
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxSetWorkingDirectory(previousFolder);
    }

    // Paints once on screen (GL starts at the first paint).
    void paint() { rendering_test::paintNewFrame(*canvas, canvas->frames); }
    void showMode(int mode)
    {
        canvas->setViewMode(mode, false);
        canvas->zoomExtent(false, 1.0, false);
    }
    // One frame of the canvas's size into a framebuffer object.
    Image shot(int w = width, int h = height) { return rendering_test::canvasShot<Image>(*canvas, w, h); }
    // The window pixel of a world point in the canvas's last frame.
    ci::math::vec2<int> pixelOf(const Vec& world) const
    {
        Vec pixel;
        canvas->getCamera()->worldToScreen(world, pixel);
        return {static_cast<int>(pixel.x), static_cast<int>(pixel.y)};
    }
    void addLabel(const std::string& name, bool onReport)
    {
        labelObjects.push_back(
            boost::make_shared<gui_manager_test::LabelDouble>(name, 0, 0, onReport, labelLog));
        labels->add(labelObjects.back());
    }

    wxString previousFolder = wxGetCwd();
    wxFrame* frame = nullptr;
    CountingCanvas* canvas = nullptr;
    boost::shared_ptr<Veltrin::Settings> settings = boost::make_shared<Veltrin::Settings>();
    boost::shared_ptr<Lines> linesGraph = boost::make_shared<Lines>(Vec(16, 16), true, true);
    boost::shared_ptr<Areas> areasGraph = boost::make_shared<Areas>(Vec(64, 64), true);
    boost::shared_ptr<ci::geometry::LinesGUIManager> lines;
    boost::shared_ptr<ci::geometry::AreasGUIManager> areas;
    extrusion_test::Stack stack;
    boost::shared_ptr<ci::geometry::GraphExtrusionGUIManager> extrusion;
    result_drawing_test::ResultScene scene;
    boost::shared_ptr<ReportLabelEditor> labels = boost::make_shared<ReportLabelEditor>();
    boost::shared_ptr<ViewsDouble> views = boost::make_shared<ViewsDouble>();
    std::vector<boost::shared_ptr<gui_manager_test::LabelDouble>> labelObjects;
    std::vector<gui_manager_test::LabelDraw> labelLog;
};

TEST_F(GLCanvasRenderTest, EveryViewModeDrawsAFrameWithoutAGLError)
{
    for (int mode = 0; mode < Veltrin::viewModeCount; ++mode)
    {
        showMode(mode);
        testing::internal::CaptureStderr();
        const Image image = shot();
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_FALSE(image.empty()) << mode;
        EXPECT_EQ(errors.find("OpenGL error"), std::string::npos) << mode << ": " << errors;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << mode;
        EXPECT_FALSE(canvas->isRendering()) << mode;
        // The corner lies outside every model: the background of the settings.
        EXPECT_TRUE(near(image.at(2, height - 30), backgroundPixel))
            << mode << ": " << show(image.at(2, height - 30));
    }
    // Content of a few modes at known points: the line, the area, the temperature map.
    showMode(Veltrin::ViewConstructionLines);
    Image image = shot();
    ci::math::vec2<int> p = pixelOf(Vec(2.0, 1.5));
    EXPECT_TRUE(near(image.at(p.x, p.y), Rgba{255, 0, 0, 255}) ||
                near(image.at(p.x, p.y + 1), Rgba{255, 0, 0, 255}) ||
                near(image.at(p.x, p.y - 1), Rgba{255, 0, 0, 255}))
        << show(image.at(p.x, p.y));
    showMode(Veltrin::ViewAreas);
    image = shot();
    p = pixelOf(Vec(1.5, 1.0));
    EXPECT_TRUE(near(image.at(p.x, p.y), Rgba{127, 63, 0, 255}, 4)) << show(image.at(p.x, p.y));
    showMode(Veltrin::ViewTemperature);
    image = shot();
    p = pixelOf(Vec(5.0, 5.0));
    EXPECT_FALSE(near(image.at(p.x, p.y), backgroundPixel, 10)) << "the map covers the section";
}

TEST_F(GLCanvasRenderTest, GridAndAxesAsTheSettingsAndTheSpaceBarSay)
{
    showMode(Veltrin::ViewConstructionLines);
    Image image = shot();
    EXPECT_GT(image.count(gridPixel), 50) << "grid points in the grid colour";
    EXPECT_EQ(image.count(inactiveGridPixel), 0);
    EXPECT_GT(image.count(axisPixel), width / 2) << "the x and y axes through the origin";
    // The axis lines pass through the origin's pixel.
    const ci::math::vec2<int> origin = pixelOf(Vec(0, -2));
    EXPECT_GT(image.count(axisPixel, origin.x - 1, 0, origin.x + 2, height), height / 2);

    // The space bar held (as the input handlers see it on a motion): the inactive grid colour.
    bool spaceHeld = true;
    canvas->setKeyStateSource([&spaceHeld](int code) { return spaceHeld && code == WXK_SPACE; });
    const auto move = [this](int x)
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.m_x = x;
        motion.m_y = 30;
        motion.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(motion);
    };
    move(30);
    ASSERT_FALSE(canvas->isSpaceNotHeld());
    image = shot();
    EXPECT_EQ(image.count(gridPixel), 0);
    EXPECT_GT(image.count(inactiveGridPixel), 50) << "the inactive colour while the space bar is held";
    spaceHeld = false;
    move(31);
    ASSERT_TRUE(canvas->isSpaceNotHeld());

    ci::ParameterMap& grid = *ci::pparam("grid_and_axis", settings->m_parameters);
    grid["grid_visible"] = false;
    grid["axis_visible"] = false;
    image = shot();
    EXPECT_EQ(image.count(gridPixel), 0);
    EXPECT_EQ(image.count(axisPixel), 0);
    grid["grid_visible"] = true;
    grid["axis_visible"] = true;
    // A grid step that is no positive number draws no grid, and no error.
    for (const float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        grid["grid_size"] = step;
        testing::internal::CaptureStderr();
        EXPECT_EQ(shot().count(gridPixel), 0) << step;
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("OpenGL error"), std::string::npos) << step;
    }
    grid["grid_size"] = 0.5f;

    // Printing hides grid, axes and overlays.
    views->beginPrintView(false, false);
    image = shot();
    EXPECT_EQ(image.count(gridPixel), 0);
    EXPECT_EQ(image.count(axisPixel), 0);
    views->endPrintView();

    // A 3D view at rest shows neither; while the camera moves into it, both are drawn.
    showMode(Veltrin::ViewGraphExtrusion);
    canvas->enable3DView(true, false);
    image = shot();
    EXPECT_EQ(image.count(gridPixel), 0) << "3D at rest";
    EXPECT_EQ(image.count(axisPixel), 0) << "3D at rest";
    EXPECT_GT(image.count(Rgba{255, 0, 0, 255}) + image.count(Rgba{0, 0, 255, 255}), 20)
        << "the 3D axis indicator in its own colours";
    canvas->enable3DView(false, false);
    EXPECT_GT(shot().count(gridPixel), 50) << "back in the flat view";
    canvas->stopOperations();
}

TEST_F(GLCanvasRenderTest, ReportPaperGridAndPrintMetricsReachTheLabels)
{
    // A blank A4 portrait page (0.21 m) at 96 dpi: the scene's box (1, 1)-(9, 9) at half scale
    // needs 16 by 16; the width decides, so the page is 16 wide and 16 x 1.4142135 high, centred
    // on (5, 5); a blank page has no model image.
    auto view = boost::make_shared<ReportView>();
    view->setBlank(true);
    boost::any_cast<ci::ParameterMap&>(view->m_viewSettings.m_parameters.at("report"))["layout"] =
        std::string("a4_vertical");
    const double halfHeight = 8.0 * static_cast<double>(1.4142135f);
    views->selected = view;
    showMode(Veltrin::ViewTemperature);
    const Image image = shot();
    ASSERT_FALSE(image.empty());

    const Veltrin::LabelScreenSettings& screen = labels->getLabelScreenSettings();
    ASSERT_TRUE(screen.m_report);
    EXPECT_EQ(screen.m_paperWidth, 0.21f);
    EXPECT_EQ(screen.m_dpi, 96);
    EXPECT_EQ(screen.m_reportGridDivisions, 40);
    EXPECT_DOUBLE_EQ(screen.m_pageMin.x, -3.0);
    EXPECT_DOUBLE_EQ(screen.m_pageMax.x, 13.0);
    EXPECT_NEAR(screen.m_pageMin.y, 5.0 - halfHeight, 1e-9);
    EXPECT_NEAR(screen.m_pageMax.y, 5.0 + halfHeight, 1e-9);
    EXPECT_EQ(screen.m_imageMin.x, 0.0);
    EXPECT_EQ(screen.m_imageMax.y, 0.0);
    // The page's width on the screen, and screen pixels per printed dot: an A4 width is
    // 0.21 x 39.3701 = 8.2677 inches, 793.7 dots at 96 dpi.
    const double pagePixels = pixelOf(Vec(13, 0)).x - pixelOf(Vec(-3, 0)).x;
    EXPECT_NEAR(screen.m_pageWidthPixels, pagePixels, 2.0) << "each end rounded to a pixel";
    EXPECT_NEAR(screen.m_reportPixelScale, pagePixels / 793.7, 0.01);

    // The paper's grid has the settings' 40 steps across the page width: on a row that crosses the
    // vertical lines, neighbouring lines lie a fortieth of the page's screen width apart and
    // alternate darker and lighter grey.
    const Rgba dark{217, 217, 217, 255};
    const Rgba light{242, 242, 242, 255};
    struct Line
    {
        double x;
        bool dark;
    };
    std::vector<Line> best;
    for (int y = 0; y < image.h; ++y)
    {
        std::vector<Line> lines;
        bool crossing = true;
        for (int x = 0; x < image.w && crossing;)
        {
            const bool isDark = near(image.at(x, y), dark, 2);
            if (!isDark && !near(image.at(x, y), light, 2))
            {
                // An outline: no gap is measured across it.
                if (near(image.at(x, y), Rgba{0, 0, 0, 255}, 2) && (lines.empty() || lines.back().x >= 0))
                    lines.push_back({-1.0, false});
                ++x;
                continue;
            }
            int end = x;
            while (end < image.w && near(image.at(end, y), isDark ? dark : light, 2))
                ++end;
            crossing = end - x <= 3;
            lines.push_back({(x + end - 1) / 2.0, isDark});
            x = end;
        }
        const auto count = [](const std::vector<Line>& l)
        { return std::count_if(l.begin(), l.end(), [](const Line& line) { return line.x >= 0; }); };
        if (crossing && count(lines) > count(best))
            best = lines;
    }
    const double step = screen.m_pageWidthPixels / 40.0;
    int gaps = 0;
    for (std::size_t i = 1; i < best.size(); ++i)
    {
        if (best[i - 1].x < 0 || best[i].x < 0)
            continue;
        EXPECT_NEAR(best[i].x - best[i - 1].x, step, 1.5) << "between lines at " << best[i - 1].x;
        EXPECT_NE(best[i].dark, best[i - 1].dark) << "at " << best[i].x;
        ++gaps;
    }
    EXPECT_GE(gaps, 10) << "the page shows its grid";
}

TEST_F(GLCanvasRenderTest, SectionElementsOverTheResultViews)
{
    // One section element of the simulated section's first elements group, along y = 5 from x = 2
    // to 8, and the run's U of it: drawn over the temperature view (shown there by default) and,
    // once their rendering settings show section elements, over the isotherm, flow and result-area
    // views, in the elements colour with its name, U and length texts; never over the others.
    auto linesOfElements = boost::make_shared<Lines>(Vec(16, 16), true, true);
    auto elementsGraph = boost::make_shared<ci::geometry::ElementsGraph2D>(Vec(64, 64), true);
    auto elements =
        boost::make_shared<ci::geometry::ElementsGUIManager>(nullptr, linesOfElements, elementsGraph, 10);
    auto element = boost::make_shared<ci::heat_conduction_2d::SectionElement>();
    element->m_v1 = {Vec(2, 5), Vec(2, 5)};
    element->m_v2 = {Vec(8, 5), Vec(8, 5)};
    element->m_width = 2.0;
    elements->getSectionElements().push_back(element);
    const ci::ParameterMap groupResults{{"element_0", ci::ParameterMap{{"length", 6.0}, {"u", 0.25}}}};
    result_drawing_test::ResultScene withElements(L"Winter", true, {{"elements_1", groupResults}});
    const Color elementsColor(0.2f, 1.0f, 0.6f, 1.0f);
    ci::pparam("color", settings->m_parameters)->emplace("elements", elementsColor);
    ci::pparam("grid_and_axis", settings->m_parameters)->at("grid_visible") = false;
    canvas->setResultsManager(withElements.editor);
    canvas->setElementsGroupsEditors({elements});

    const Rgba elementsPixel{51, 255, 153, 255};
    const auto alongTheElement = [&](const Image& image)
    {
        const auto from = pixelOf(Vec(3, 5));
        const auto to = pixelOf(Vec(7, 5));
        int found = 0;
        for (int x = from.x; x <= to.x; ++x)
            found += image.count(elementsPixel, x, from.y - 2, x + 1, from.y + 3, 3) > 0 ? 1 : 0;
        return static_cast<double>(found) / static_cast<double>(to.x - from.x + 1);
    };
    const auto texts = [&]
    {
        int n = 0;
        for (const auto& info : canvas->getTextData()->labelScreenInfos)
            n += info.labelId == 0 ? 1 : 0;
        return n;
    };
    ci::ParameterMap& rendering = withElements.editor->getCurrentRenderingSettings()->getParameterMap();
    const auto setShown = [&rendering](std::vector<const char*> group, bool shown)
    {
        ci::ParameterMap* map = &rendering;
        for (const char* key : group)
            map = &boost::any_cast<ci::ParameterMap&>(map->at(key));
        (*map)["show_section_elements"] = shown;
    };
    const struct
    {
        int mode;
        std::vector<const char*> group; // its rendering settings, none for a view without the setting
        bool byDefault;
    } modes[] = {{Veltrin::ViewTemperature, {"temperature"}, true},
                 {Veltrin::ViewIsotherms, {"isotherms", "general"}, false},
                 {Veltrin::ViewFlow, {"flow"}, false},
                 {Veltrin::ViewResultAreas, {"areas"}, false},
                 {Veltrin::ViewFlowDirection, {}, false},
                 {Veltrin::ViewSubdivision, {}, false}};
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.mode);
        for (const bool shown : {m.byDefault, !m.byDefault})
        {
            if (shown != m.byDefault && !m.group.empty())
                setShown(m.group, shown);
            showMode(m.mode);
            const Image image = shot();
            ASSERT_FALSE(image.empty());
            if (shown && !m.group.empty())
            {
                EXPECT_GT(alongTheElement(image), 0.9);
                EXPECT_EQ(texts(), 3) << "name, U and length";
            }
            else
                EXPECT_EQ(alongTheElement(image), 0.0) << shown;
        }
    }

    // Without the elements editors nothing of the element is drawn.
    setShown({"temperature"}, true);
    canvas->setElementsGroupsEditors({});
    showMode(Veltrin::ViewTemperature);
    EXPECT_EQ(alongTheElement(shot()), 0.0);
    canvas->setResultsManager(scene.editor);
}

TEST_F(GLCanvasRenderTest, ZoomExtentFramesAShownReportPage)
{
    // The A4 portrait page of a blank view, 16 by 22.6 around the scene's box (1, 1)-(9, 9): on the
    // 800 x 600 canvas its height limits the fit, so the page spans the canvas from top to bottom,
    // centred; the model alone would fill the canvas with the box instead.
    auto view = boost::make_shared<ReportView>();
    view->setBlank(true);
    boost::any_cast<ci::ParameterMap&>(view->m_viewSettings.m_parameters.at("report"))["layout"] =
        std::string("a4_vertical");
    views->selected = view;
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    for (const double factor : {1.0, 1.1})
    {
        SCOPED_TRACE(factor);
        canvas->zoomExtent(false, factor, false);
        ASSERT_FALSE(shot().empty());
        const Veltrin::LabelScreenSettings& screen = labels->getLabelScreenSettings();
        ASSERT_TRUE(screen.m_report);
        // The page with its margin of (factor - 1) of its size on each side fills the height.
        const auto bottom = pixelOf(screen.m_pageMin);
        const auto top = pixelOf(screen.m_pageMax);
        EXPECT_NEAR(std::abs(bottom.y - top.y), height / (1.0 + 2.0 * (factor - 1.0)), 2.0);
        EXPECT_NEAR((bottom.x + top.x) / 2.0, width / 2.0, 2.0);
        EXPECT_NEAR((bottom.y + top.y) / 2.0, height / 2.0, 2.0);
    }

    views->selected.reset();
    canvas->zoomExtent(false, 1.0, false);
    ASSERT_FALSE(shot().empty());
    EXPECT_GT(std::abs(pixelOf(Vec(1, 1)).y - pixelOf(Vec(9, 9)).y), 0.9 * height)
        << "without a page the scene's box fills the canvas";
}

TEST_F(GLCanvasRenderTest, ReportPageOnWhiteArrangedOnceWithOnlyItsLabels)
{
    addLabel("on screen", false);
    addLabel("on the page", true);
    showMode(Veltrin::ViewTemperature);
    Image image = shot();
    ASSERT_EQ(labelLog.size(), 1u);
    EXPECT_EQ(labelLog.front().name, "on screen");
    const ci::math::vec2<int> model = pixelOf(Vec(5.0, 5.0));
    const Rgba mapColour = image.at(model.x, model.y);

    auto view = boost::make_shared<ReportView>();
    view->m_iID = 7;
    views->selected = view;
    labelLog.clear();
    image = shot();
    EXPECT_TRUE(near(image.at(1, 1), whitePixel)) << "white beside the page: " << show(image.at(1, 1));
    ASSERT_EQ(labelLog.size(), 1u);
    EXPECT_EQ(labelLog.front().name, "on the page");
    EXPECT_TRUE(labelLog.front().report);
    EXPECT_EQ(labels->arranged, 1);
    EXPECT_EQ(labels->prepared, 1);
    shot();
    EXPECT_EQ(labels->arranged, 1) << "arranged on the first frame only";
    EXPECT_EQ(labels->prepared, 2);
    EXPECT_EQ(canvas->getArrangedReportViews(), std::set<int>{7});

    // A blank report: the paper without the model.
    view->setBlank(true);
    image = shot();
    const Rgba blank = image.at(model.x, model.y);
    EXPECT_FALSE(near(blank, mapColour, 10)) << show(blank);
    EXPECT_TRUE(blank[0] == blank[1] && blank[1] == blank[2]) << "paper or its grid: " << show(blank);

    // Not in an editing mode, and arranged again after a project reset.
    canvas->clear();
    EXPECT_TRUE(canvas->getArrangedReportViews().empty());
    showMode(Veltrin::ViewTemperature);
    shot();
    EXPECT_EQ(labels->arranged, 2);
    showMode(Veltrin::ViewConstructionLines);
    image = shot();
    EXPECT_TRUE(near(image.at(1, 1), backgroundPixel)) << "editing modes have no report page";
}

TEST_F(GLCanvasRenderTest, AReportPageKeepsTheGapBelowALabelThatGrewWithANewResult)
{
    // The real arrangement of the label editor over two stacked report labels.
    const auto editor = boost::make_shared<gui_manager_test::LabelEditorDouble>();
    const auto upper = boost::make_shared<gui_manager_test::ReportLabelDouble>(0.2f, 20.0f, 0.0f, 200.0f);
    const auto lower = boost::make_shared<gui_manager_test::ReportLabelDouble>(0.0f, 20.0f, 50.0f, 100.0f);
    editor->add(upper);
    editor->add(lower);
    canvas->setLabelManager(editor);
    auto view = boost::make_shared<ReportView>();
    view->m_iID = 3;
    views->selected = view;
    showMode(Veltrin::ViewTemperature);
    shot();
    shot();
    ASSERT_EQ(view->m_orderedLabels.size(), 2u) << "recorded at every frame";
    EXPECT_FLOAT_EQ(lower->top(), 0.0f);

    // A new result: the upper label's content grows by 30 pixels and the views are arranged anew.
    upper->grow(50.0f);
    canvas->clearArrangedReportViews();
    shot();
    // A report unit is the page's width.
    const Veltrin::LabelScreenSettings& screen = editor->getLabelScreenSettings();
    ASSERT_GT(screen.m_pageMax.x - screen.m_pageMin.x, 0.0);
    const double growth = canvas->getCamera()->screenToWorld(30.0) / (screen.m_pageMax.x - screen.m_pageMin.x);
    EXPECT_NEAR(lower->top(), -growth, 1e-5) << "moved down by the growth on the first frame";
    EXPECT_FLOAT_EQ(upper->top(), 0.2f);
    shot();
    EXPECT_NEAR(lower->top(), -growth, 1e-5) << "and not again on the second";
    EXPECT_EQ(canvas->getArrangedReportViews(), std::set<int>{3});
}

TEST_F(GLCanvasRenderTest, SimulationNameFollowsTheSetting)
{
    ci::pparam("grid_and_axis", settings->m_parameters)->at("grid_visible") = false;
    showMode(Veltrin::ViewTemperature);
    const auto inCorner = [](const Image& image)
    { return 60 * 30 - image.count(backgroundPixel, width - 60, 0, width, 30); };
    EXPECT_GT(inCorner(shot()), 0) << "shown when the setting is missing";
    settings->m_parameters["gui"] = ci::ParameterMap{{"simulation_name_on_viewport", false}};
    EXPECT_EQ(inCorner(shot()), 0) << "nothing but the background";
    settings->m_parameters["gui"] = ci::ParameterMap{{"simulation_name_on_viewport", true}};
    EXPECT_GT(inCorner(shot()), 0);
}

TEST_F(GLCanvasRenderTest, PrecomputationBuildsTheDataOfTheViewMode)
{
    // What each view mode asks for is built (building one record may build others with it); the
    // modes without lazy data ask for nothing.
    const struct
    {
        int mode;
        bool temperature, isotherms, flow, direction, condensation, condensationIsotherms;
    } rows[] = {
        {5, true, false, false, false, false, false},  {6, true, true, false, false, false, false},
        {7, false, false, true, false, false, false},  {8, false, false, false, true, false, false},
        {9, false, false, false, false, true, true},   {12, false, false, false, false, false, false},
        {3, false, false, false, false, false, false}, {14, false, false, false, false, false, false},
    };
    for (const auto& row : rows)
    {
        result_drawing_test::ResultScene fresh;
        canvas->setResultsManager(fresh.editor);
        canvas->setViewMode(row.mode, false);
        canvas->performRenderPrecomputation();
        const auto records = fresh.editor->getRenderingDataManager(0, -1);
        ASSERT_TRUE(records) << row.mode;
        const bool asked = row.temperature || row.isotherms || row.flow || row.direction || row.condensation;
        const auto built = [&](bool wanted, const auto& record, const char* what)
        {
            if (wanted || !asked)
            {
                EXPECT_EQ(!record->dirty, wanted) << row.mode << " " << what;
            }
        };
        built(row.temperature, records->temperatureData, "temperature");
        built(row.isotherms, records->isothermsData, "isotherms");
        built(row.flow, records->flowData, "flow");
        built(row.direction, records->flowDirectionData, "flow direction");
        built(row.condensation, records->condensationData, "condensation");
        built(row.condensationIsotherms, records->condensationIsothermsData, "condensation isotherms");
    }
    canvas->setResultsManager(scene.editor);
}

TEST_F(GLCanvasRenderTest, PaintsThatDrawNothing)
{
    const Veltrin::LabelScreenInfo kept{3, 1, 2, 3, 4};
    canvas->getTextData()->labelScreenInfos = {kept};
    ASSERT_TRUE(canvas->setContextCurrent());

    // Drawing disabled (a task writes the model): only the viewport follows the size.
    canvas->enableDrawing(false);
    glViewport(0, 0, 10, 10);
    canvas->render();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
    EXPECT_EQ(canvas->getTextData()->labelScreenInfos.size(), 1u) << "no frame handed records back";
    canvas->enableDrawing(true);

    // A canvas without area draws nothing.
    canvas->resize(0, height);
    canvas->render();
    EXPECT_FALSE(canvas->isRendering());
    EXPECT_EQ(canvas->getTextData()->labelScreenInfos.size(), 1u);
    canvas->resize(width, height);

    // A paint arriving while a frame is drawn only sets the viewport; the frame goes on.
    auto view = boost::make_shared<ReportView>();
    views->selected = view;
    showMode(Veltrin::ViewTemperature);
    int nested = 0;
    labels->paintDuringFrame = [&]
    {
        ++nested;
        EXPECT_TRUE(canvas->isRendering());
        canvas->render();
        EXPECT_TRUE(canvas->isRendering()) << "the nested paint leaves the frame's flag";
    };
    testing::internal::CaptureStderr();
    const Image image = shot();
    const std::string errors = testing::internal::GetCapturedStderr();
    labels->paintDuringFrame.clear();
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(image.empty());
    EXPECT_EQ(errors.find("OpenGL error"), std::string::npos) << errors;
    EXPECT_FALSE(canvas->isRendering());
    EXPECT_TRUE(canvas->getTextData()->labelScreenInfos.empty()) << "the frame's own records";
}

TEST_F(GLCanvasRenderTest, PickingFrameIsNotShownAndANormalFrameFollows)
{
    const boundary_mesh_test::Scene scene;
    auto boundary = boost::make_shared<PickingEditor>(nullptr, scene.pipeline.copy->mesh, scene.dictionary,
                                                      ci::ParameterMap(), ci::DescriptorList(),
                                                      ci::DescriptorList(), ci::DescriptorList(), 40);
    canvas->setBoundaryEditor(boundary);
    showMode(Veltrin::ViewBoundary);
    canvas->enable3DView(true, false);
    paint();
    EXPECT_EQ(boundary->presses, 0) << "a normal frame hands nothing over";

    canvas->requestPick();
    const int before = canvas->frames;
    paint();
    ASSERT_GT(canvas->frames, before);
    EXPECT_EQ(boundary->presses, 1) << "the picking frame hands the press to the editor";
    EXPECT_TRUE(canvas->skippedSwaps.at(static_cast<std::size_t>(before))) << "not swapped";
    EXPECT_FALSE(canvas->isPickRequested());
    // The queued repaint draws a normal frame.
    for (int i = 0; i < 200 && canvas->frames < before + 2; ++i)
    {
        ci::test::processPendingEvents();
        canvas->Update();
        wxMilliSleep(5);
    }
    ASSERT_GE(canvas->frames, before + 2);
    EXPECT_FALSE(canvas->skippedSwaps.at(static_cast<std::size_t>(before + 1)));
    EXPECT_EQ(boundary->presses, 1);
}

TEST_F(GLCanvasRenderTest, DepthOfTheShownFrameOutlivesTheSwap)
{
    // The 3D cursor reads the depth buffer between frames: after the swap it still holds the
    // backdrop behind the construction lines, and the far plane beside them.
    showMode(Veltrin::ViewConstructionLines);
    paint();
    paint();
    ASSERT_TRUE(canvas->setContextCurrent());
    const auto depthAt = [](const ci::math::vec2<int>& p)
    {
        GLfloat depth = -1.0f;
        glReadBuffer(GL_BACK);
        glReadPixels(p.x, height - 1 - p.y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    };
    EXPECT_LT(depthAt(pixelOf(Vec(1, -1))), 1.0f) << "the backdrop";
    EXPECT_EQ(depthAt({2, 2}), 1.0f) << "outside the model";
}

TEST_F(GLCanvasRenderTest, HighResolutionScreenshotShowsTheSamePictureAndRestoresTheCanvas)
{
    showMode(Veltrin::ViewTemperature);
    const Image normal = shot();
    const ci::math::vec2<int> viewport = canvas->getCamera()->getViewportSize();
    std::vector<ci::math::vec2<int>> probes;
    for (const Vec& world : {Vec(2.0, 5.0), Vec(5.0, 3.0), Vec(8.0, 7.0), Vec(0.2, 1.5)})
        probes.push_back(pixelOf(world));

    // As the saved-views manager takes it: text scale raised, camera resized, one frame, restored.
    canvas->setTextScale(2.0);
    canvas->getCamera()->setViewportSize({2 * width, 2 * height});
    const Image large = shot(2 * width, 2 * height);
    canvas->getCamera()->setViewportSize(viewport);
    canvas->setTextScale(1.0);
    ASSERT_FALSE(large.empty());
    for (const auto& p : probes)
        EXPECT_TRUE(near(normal.at(p.x, p.y), large.at(2 * p.x, 2 * p.y), 8))
            << p.x << "," << p.y << ": " << show(normal.at(p.x, p.y)) << " vs "
            << show(large.at(2 * p.x, 2 * p.y));

    const Image again = shot();
    EXPECT_EQ(canvas->getCamera()->getViewportSize(), viewport);
    EXPECT_EQ(canvas->getTextScale(), 1.0);
    for (const auto& p : probes)
        EXPECT_EQ(normal.at(p.x, p.y), again.at(p.x, p.y)) << "the canvas as it was";
    EXPECT_EQ(pixelOf(Vec(8.0, 7.0)), probes[2]);
}

} // namespace
} // namespace gl_canvas_render_test

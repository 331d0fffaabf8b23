// Road test of the 3D result views on the real canvas in a window under Xvfb:
// the 3D results editor of a block solved by the 3D driver, the temperature
// view in a 3D camera view, turned by a right drag with Control held sent
// through the toolkit's input simulator, the isotherm view, and the
// temperature eyedropper on a face.

#include <GL/glew.h>

#include "GLCanvas.h"

#include "GuiTestEnvironment.h"
#include "Solved3DBlock.h"
#include "DrawingTestSupport.h"
#include "ResultDrawingSupport.h"

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "GLCanvasUtil.h"
#include "Settings.h"
#include "SimulatorEvent.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using results_3d_test::Solved3DBlock;
using Veltrin::GLCanvas;
using Vec3 = ci::math::vec3<double>;
using Color = ci::math::vec4<float>;
using Rgba = std::array<int, 4>;
namespace TKW = TorviKastelworksWidgets;

constexpr int width = 400;
constexpr int height = 400;
const Color background(0.0f, 0.0f, 0.0f, 1.0f);

using rendering_test::show;

struct Image : rendering_test::CanvasPixels
{
    // Pixels that pass, below the value labels along the top border.
    int count(bool (*test)(const Rgba&)) const
    {
        int n = 0;
        for (int y = 30; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

// The isotherm's colour: magenta, which the temperature ramp never shows.
bool isIsotherm(const Rgba& c)
{
    return c[0] > 200 && c[1] < 60 && c[2] > 200;
}
// The ends of the temperature ramp: the warm and the cold face, each at one temperature.
bool isRampEnd(const Rgba& c)
{
    return (c[0] > 200 && c[1] < 60 && c[2] < 60) || (c[2] > 200 && c[0] < 60 && c[1] < 60);
}

class Results3DCanvasRoadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_block = new Solved3DBlock();
        if (s_block->solved)
        {
            // One magenta isotherm at 5 °C, the triangulation off for clear faces.
            ci::ParameterMap& isotherms = s_block->settings("isotherms");
            isotherms["sequence"] = ci::ParameterMap{{"active", false}};
            isotherms["custom"] = ci::ParameterMap{
                {"a", ci::ParameterMap{{"temperature", 5.0}, {"color", Color(1, 0, 1, 1)}, {"labels", false}}}};
            s_block->settings("temperature")["show_triangulation_in_3d"] = false;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_block;
        s_block = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_block->solved) << s_block->error;
        wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
        frame = new wxFrame(nullptr, wxID_ANY, "3D results", wxPoint(0, 0), wxSize(width + 40, height + 60));
        canvas = GLCanvas::create(frame, wxID_ANY, TKW::kGLDoubleBuffer, 24, 0, wxDefaultPosition,
                                  wxSize(width, height), 0, "Torvi GL Canvas");
        settings->m_parameters = ci::ParameterMap{
            {"localization", ci::ParameterMap{{"language", std::string("en_US")}}},
            {"color", ci::ParameterMap{{"background", background}}},
            {"grid_and_axis", ci::ParameterMap{{"grid_visible", false}, {"axis_visible", false}}}};
        canvas->setSettings(settings);
        canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);
        canvas->setRenderCallback([this] { ++frames; });
        canvas->setResultsManager(s_block->editor);
        // The 3D structure's editor, as the 3D panel sets it: the 3D views take their box from it.
        const auto stack = s_block->project.graph->getExtrusionValidator();
        extrusion = boost::make_shared<ci::geometry::GraphExtrusionGUIManager>(
            nullptr, stack->getGraphExtrusionInput(), stack, 40);
        canvas->setGraphExtrusionEditor(extrusion);
        frame->SetClientSize(width, height);
        frame->Show();
        frame->Raise();
        paint();
        ASSERT_GE(frames, 1) << "the canvas never painted";

        // The user's way in: the temperature view, then the 3D view; seen from
        // above so that the block's top face (z = 1) fills the middle.
        canvas->setViewMode(Veltrin::ViewTemperature, false);
        ASSERT_TRUE(canvas->is3DSimulation());
        canvas->enable3DView(true, false);
        const Vec3 centre(0.15, 0.5, 0.5);
        canvas->getCamera()->setView(L"default_3d",
                                     Veltrin::CameraView(centre, 1.0, 0.0, 0.0, 0.0, 0.0, centre, true));
        canvas->getCamera()->setCurrentView(L"default_3d");
        canvas->zoomExtent(false, 1.0, false);
        paint();
    }
    void TearDown() override
    {
        s_block->editor->stopOperations();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxSetWorkingDirectory(previousFolder);
    }

    void paint() { rendering_test::paintNewFrame(*canvas, frames); }
    Image shot() { return rendering_test::canvasShot<Image>(*canvas, width, height); }
    // The window pixel of a world point in the canvas's last frame.
    wxPoint pixelOf(const Vec3& world) const
    {
        Vec3 pixel;
        canvas->getCamera()->worldToScreen(world, pixel);
        return wxPoint(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    // Waits for the toolkit to deliver what the simulator sent.
    void settle(int rounds = 20)
    {
        for (int i = 0; i < rounds; ++i)
        {
            ci::test::processPendingEvents();
            wxMilliSleep(5);
        }
    }

    static inline Solved3DBlock* s_block = nullptr;
    wxString previousFolder = wxGetCwd();
    wxFrame* frame = nullptr;
    GLCanvas* canvas = nullptr;
    int frames = 0;
    boost::shared_ptr<ci::geometry::GraphExtrusionGUIManager> extrusion;
    boost::shared_ptr<Veltrin::Settings> settings = boost::make_shared<Veltrin::Settings>();
};

TEST_F(Results3DCanvasRoadTest, TemperatureViewTurnedByTheUserThenIsothermsAndTheEyedropper)
{
    // The top face: the room side (x = 0) warm, the outside (x = 0.3) cold.
    Image image = shot();
    ASSERT_FALSE(image.bytes.empty());
    const wxPoint warmAt = pixelOf(Vec3(0.02, 0.5, 1.0));
    const wxPoint middleAt = pixelOf(Vec3(0.15, 0.5, 1.0));
    const wxPoint coldAt = pixelOf(Vec3(0.28, 0.5, 1.0));
    const Rgba warm = image.at(warmAt.x, warmAt.y);
    const Rgba middle = image.at(middleAt.x, middleAt.y);
    const Rgba cold = image.at(coldAt.x, coldAt.y);
    EXPECT_GT(warm[0], middle[0] + 40) << show(warm) << " / " << show(middle);
    EXPECT_GT(cold[2], middle[2] + 40) << show(cold) << " / " << show(middle);
    EXPECT_GT(cold[2], cold[0] + 100) << show(cold);
    EXPECT_GT(warm[0], warm[2] + 100) << show(warm);
    // Seen from above, the room and outside faces stand edge-on: the ramp's
    // ends show only along the top face's edges.
    const int endsFromAbove = image.count(isRampEnd);

    // A right drag with Control held, as the user turns the model.
    wxUIActionSimulator simulator;
    const wxPoint start = canvas->ClientToScreen(wxPoint(width / 2, height / 2));
    simulator.MouseMove(start);
    settle();
    simulator.KeyDown(WXK_CONTROL);
    settle();
    simulator.MouseDown(wxMOUSE_BTN_RIGHT);
    settle();
    // Down (the model tips towards the user), then across (it turns about
    // its vertical axis), so that a face across the heat flow comes into view.
    for (int step = 1; step <= 8; ++step)
    {
        simulator.MouseMove(start + wxPoint(0, 10 * step));
        settle(4);
    }
    for (int step = 1; step <= 12; ++step)
    {
        simulator.MouseMove(start + wxPoint(10 * step, 80));
        settle(4);
    }
    simulator.MouseUp(wxMOUSE_BTN_RIGHT);
    settle();
    simulator.KeyUp(WXK_CONTROL);
    settle();
    paint();
    const Veltrin::CameraView* view = canvas->getCamera()->getCurrentView();
    ASSERT_NE(view, nullptr);
    // The view's rotation is no longer the identity of the view from above.
    EXPECT_LT(std::fabs(view->q.w), 1.0 - 1e-4) << "the drag did not turn the camera";
    image = shot();
    // Another face shows: the room face (one warm colour) or the outside face
    // (one cold colour) now covers a band of its own.
    const int endsTurned = image.count(isRampEnd);
    EXPECT_GT(endsTurned, endsFromAbove + 1000) << endsFromAbove << " -> " << endsTurned;
    bool faceSeen = false;
    for (const Vec3& face : {Vec3(0.0, 0.5, 0.5), Vec3(0.3, 0.5, 0.5)})
    {
        const wxPoint p = pixelOf(face);
        faceSeen = faceSeen ||
                   (p.x >= 0 && p.y >= 0 && p.x < width && p.y < height && isRampEnd(image.at(p.x, p.y)));
    }
    EXPECT_TRUE(faceSeen);

    // The isotherm view adds the white isotherm at 5 °C.
    EXPECT_EQ(image.count(isIsotherm), 0);
    canvas->setViewMode(Veltrin::ViewIsotherms, false);
    paint();
    image = shot();
    EXPECT_GT(image.count(isIsotherm), 0);

    // The eyedropper: the temperature sampled under the cursor on the top face.
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    canvas->getCamera()->setCurrentView(
        Veltrin::CameraView(Vec3(0.15, 0.5, 0.5), view->zoom, 0.0, 0.0, 0.0, 0.0, Vec3(0.15, 0.5, 0.5), true));
    paint();
    s_block->editor->startOperation(results_3d_test::Results3D::SAMPLE_TEMPERATURE);
    const Vec3 probe(0.1, 0.4, 1.0);
    const wxPoint at = canvas->ClientToScreen(pixelOf(probe));
    simulator.MouseMove(at + wxPoint(1, 0));
    settle();
    simulator.MouseMove(at);
    settle();
    simulator.MouseClick();
    settle();
    const auto& labels = s_block->editor->getOperationGUILabels();
    ASSERT_EQ(labels.size(), 1u) << "no sample under the cursor";
    const Vec3& picked = labels[0].first;
    EXPECT_NEAR(picked.z, 1.0, 0.01);
    EXPECT_NEAR(picked.x, probe.x, 0.01);
    const double shown = std::stod(std::wstring(labels[0].second));
    // Two decimals of the exact field at the picked point.
    EXPECT_NEAR(shown, Solved3DBlock::temperature(picked.x), 0.006 + 1e-9)
        << std::string(labels[0].second.begin(), labels[0].second.end());
}

// Each standard view of the 3D window, as its keys set it: the face of the
// block turned to the viewer shows the result over all of it. A pixel where
// the model's own faces win the depth test over the result shows the colour
// the result-areas view draws there; none may.
TEST_F(Results3DCanvasRoadTest, EveryStandardViewShowsTheResultOverTheWholeFace)
{
    using Camera = Veltrin::Camera2DGUIManager;
    const struct
    {
        const char* name;
        Camera::StandardView view;
        bool rampAcross;
    } views[] = {{"left", Camera::Left, false},  {"right", Camera::Right, false},
                 {"front", Camera::Front, true}, {"back", Camera::Back, true},
                 {"top", Camera::Top, true},     {"bottom", Camera::Bottom, true}};
    // Only the faces: no area numbers or minimum-temperature values over them.
    ci::ParameterMap& temperature = s_block->settings("temperature");
    ci::ParameterMap& areas = s_block->settings("areas");
    const ci::ParameterMap keptTemperature = temperature;
    const ci::ParameterMap keptAreas = areas;
    temperature["min_temperature_points"] = false;
    areas["show_labels"] = false;
    for (const auto& v : views)
    {
        SCOPED_TRACE(v.name);
        canvas->getCamera()->setStandardView(v.view);
        canvas->zoomExtent(false, 1.0, true);
        canvas->setViewMode(Veltrin::ViewResultAreas, false);
        paint();
        const Image model = shot();
        canvas->setViewMode(Veltrin::ViewTemperature, false);
        paint();
        const Image result = shot();
        ASSERT_FALSE(model.bytes.empty());
        ASSERT_FALSE(result.bytes.empty());

        // The block's outline on screen, a few pixels in from its edges.
        int left = width, right = 0, top = height, bottom = 0;
        for (const double x : {0.0, 0.3})
            for (const double y : {0.0, 1.0})
                for (const double z : {0.0, 1.0})
                {
                    const wxPoint p = pixelOf(Vec3(x, y, z));
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                    top = std::min(top, p.y);
                    bottom = std::max(bottom, p.y);
                }
        left = std::max(left + 4, 0);
        top = std::max(top + 4, 30);
        right = std::min(right - 4, width - 1);
        bottom = std::min(bottom - 4, height - 1);
        ASSERT_GT(right - left, 10);
        ASSERT_GT(bottom - top, 10);
        int faces = 0;
        int modelColour = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
            {
                // The axis triad in the bottom left corner lies over the model in both.
                if (x < 40 && y > height - 40)
                    continue;
                const Rgba m = model.at(x, y);
                const Rgba r = result.at(x, y);
                faces += m[0] + m[1] + m[2] > 30 ? 1 : 0;
                modelColour += std::abs(m[0] - r[0]) + std::abs(m[1] - r[1]) + std::abs(m[2] - r[2]) <= 6 ? 1 : 0;
            }
        EXPECT_GT(faces, (right - left) * (bottom - top) / 2) << "the model fills its outline";
        EXPECT_EQ(modelColour, 0) << "pixels of the model's colour inside the face";
        if (v.rampAcross)
        {
            // Across the heat flow: warm at the room face x = 0, cold at x = 0.3.
            const Vec3 centre(0.15, 0.5, 0.5);
            Vec3 direction;
            canvas->getCamera()->getCameraDirection(direction);
            // The middle of the face turned to the viewer.
            const Vec3 face(0.15, 0.5 - 0.5 * direction.y, 0.5 - 0.5 * direction.z);
            const wxPoint warmAt = pixelOf(Vec3(0.02, face.y, face.z));
            const wxPoint coldAt = pixelOf(Vec3(0.28, face.y, face.z));
            const Rgba warm = result.at(warmAt.x, warmAt.y);
            const Rgba cold = result.at(coldAt.x, coldAt.y);
            EXPECT_GT(warm[0], warm[2] + 100) << show(warm);
            EXPECT_GT(cold[2], cold[0] + 100) << show(cold);
        }
    }
    temperature = keptTemperature;
    areas = keptAreas;
}

// The status bar's read-out of the pointer in a 3D view: a position over the
// model; over empty space the point of the working plane z = 0 where the view
// meets it (from above), and nothing where the view runs along that plane
// (from the front or the side), which a ray would meet only far off screen.
TEST_F(Results3DCanvasRoadTest, ThePointerReadOutShowsOnlyWhereThePointerMeetsSomething)
{
    std::vector<wxString> readings;
    frame->Bind(Veltrin::SIMULATOR_EVT,
                [&readings](Veltrin::SimulatorEvent& e)
                {
                    if (e.m_command == Veltrin::SimulatorEvent::STATUS_LABEL && e.m_iValue == 0)
                        readings.push_back(e.m_strText);
                    e.Skip();
                });
    const struct
    {
        Veltrin::Camera2DGUIManager::StandardView view;
        bool planeUnderThePointer;
    } views[] = {{Veltrin::Camera2DGUIManager::Front, false},
                 {Veltrin::Camera2DGUIManager::Left, false},
                 {Veltrin::Camera2DGUIManager::Top, true}};
    wxUIActionSimulator simulator;
    for (const auto& v : views)
    {
        SCOPED_TRACE(int(v.view));
        canvas->getCamera()->setStandardView(v.view);
        canvas->zoomExtent(false, 1.0, true);
        paint();
        const auto moveTo = [&](const wxPoint& client)
        {
            readings.clear();
            simulator.MouseMove(canvas->ClientToScreen(client));
            settle();
            simulator.MouseMove(canvas->ClientToScreen(client + wxPoint(1, 1)));
            settle();
        };
        moveTo(pixelOf(Vec3(0.15, 0.5, 0.5)));
        ASSERT_FALSE(readings.empty());
        EXPECT_EQ(readings.back().Freq(';'), 2) << "over the model: x; y; z, " << readings.back();
        moveTo(wxPoint(3, 3));
        ASSERT_FALSE(readings.empty());
        if (v.planeUnderThePointer)
            EXPECT_TRUE(readings.back().EndsWith("; 0.00 mm")) << readings.back();
        else
            EXPECT_EQ(readings.back(), "") << "over empty space";
    }
}

} // namespace

namespace
{

// Every view mode with the 3D results editor: the result modes are 3D ones
// and draw the model at the block's top face, the editing modes are not; a
// 2D results editor makes no mode a 3D one.
TEST_F(Results3DCanvasRoadTest, ResultViewsOfThe3DEditorDrawTheModel)
{
    for (int mode = 0; mode < Veltrin::viewModeCount; ++mode)
    {
        SCOPED_TRACE(mode);
        canvas->setViewMode(mode, false);
        EXPECT_EQ(canvas->is3DSimulation(), Veltrin::canvas::isResultMode(mode));
    }
    for (const int mode : {Veltrin::ViewTemperature, Veltrin::ViewIsotherms, Veltrin::ViewFlow,
                           Veltrin::ViewCondensation, Veltrin::ViewResultAreas, Veltrin::ViewAreasIsotherms})
    {
        SCOPED_TRACE(mode);
        canvas->setViewMode(mode, false);
        canvas->getCamera()->setCurrentView(L"default_3d");
        paint();
        const Image image = shot();
        ASSERT_FALSE(image.bytes.empty());
        // Off the diagonal of the top face, where the flow view's edges run.
        const wxPoint p = pixelOf(Vec3(0.1, 0.3, 1.0));
        const Rgba c = image.at(p.x, p.y);
        EXPECT_GT(c[0] + c[1] + c[2], 60) << "the block's top face: " << show(c);
    }
    result_drawing_test::ResultScene scene2D;
    canvas->setResultsManager(scene2D.editor);
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    EXPECT_FALSE(canvas->is3DSimulation());
    canvas->setResultsManager(s_block->editor);
}

} // namespace

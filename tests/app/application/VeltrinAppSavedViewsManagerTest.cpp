// Saved views in the real application: the two-layer wall simulated with Simulate, two views saved
// through the Simulation tab's views manager with the camera zoomed between them (the views window
// that will offer these commands comes later), the first selected again and the camera animating
// back to it, then the second printed at twice the canvas size through the manager's print scope:
// a white picture without grid, and afterwards the canvas on the user's background with its grid
// again, and the user's colours in the settings file written at closing.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "View.h"
#include "ViewsGUIManager.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/tooltip.h>

#include <chrono>
#include <cstdlib>
#include <ostream>

namespace veltrin_app_saved_views_manager_test
{
using namespace veltrin_app_test;
namespace
{

using Veltrin::test::findIn;
using Clock = std::chrono::steady_clock;

wxBitmapButton* buttonWithTip(wxWindow& window, const wxString& tip)
{
    return findIn<wxBitmapButton>(&window, [&tip](wxBitmapButton& b)
                                  { return b.GetToolTip() && b.GetToolTip()->GetTip() == tip; });
}

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb at(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

Rgb colourOf(const ci::ParameterMap& settings, const char* key)
{
    ci::math::vec4<float> c;
    ci::get_param(key, *ci::pparam("color", settings), c);
    const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {byte(c.x), byte(c.y), byte(c.z)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance = 2)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of a block beside the top-right corner that are not `background`: grid points, in a
// part of the picture the wall does not reach.
int pointsBesides(const wxImage& image, const Rgb& background)
{
    int count = 0;
    const int w = image.GetWidth();
    for (int y = 10; y < 10 + image.GetHeight() / 8; ++y)
        for (int x = w - 10 - w / 8; x < w - 10; ++x)
            if (!near(at(image, x, y), background))
                ++count;
    return count;
}

void savedViews(Veltrin::MainFrame& frame)
{
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
    const boost::shared_ptr<Veltrin::ViewsGUIManager> views = panel.getViewsManager();
    ASSERT_TRUE(views);
    ci::ParameterMap& settings = frame.getSettings()->m_parameters;

    // The grid on, as the tool bar's grid button shows it.
    wxBitmapButton* grid = buttonWithTip(frame, "Toggle grid");
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i < 2 && !ci::bparam("grid_visible", *ci::pparam("grid_and_axis", settings)); ++i)
        click(*grid);
    ASSERT_TRUE(ci::bparam("grid_visible", *ci::pparam("grid_and_axis", settings)));
    wxBitmapButton* temperature = buttonWithTip(panel, "Temperature visualization");
    ASSERT_NE(temperature, nullptr);
    click(*temperature);

    // The first view: the whole wall.
    viewWall(canvas);
    paint(canvas);
    ASSERT_EQ(views->addView(-1), 0);
    const Veltrin::View first = *views->getViews().at(0);
    const Vec2 inWall(0.01, 0.5);
    const wxPoint wallPixel = pixelOf(canvas, inWall);

    // The second: zoomed in twice.
    clickTool(frame, Veltrin::ID_ZOOM_IN);
    clickTool(frame, Veltrin::ID_ZOOM_IN);
    paint(canvas);
    ASSERT_EQ(views->addView(-1), 1);
    EXPECT_EQ(views->getSelectedViewIndex(), 1);
    EXPECT_NEAR(views->getViews().at(1)->zoom, first.zoom * 1.44, 1e-9 * first.zoom);
    EXPECT_NE(pixelOf(canvas, inWall), wallPixel);

    // Back to the first: the camera animates there within its interpolation time.
    const auto start = Clock::now();
    views->selectView(0, false, false);
    EXPECT_TRUE(canvas.getAnimation().running());
    while (canvas.getAnimation().running() && Clock::now() - start < std::chrono::seconds(10))
        paint(canvas);
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EXPECT_FALSE(canvas.getAnimation().running());
    EXPECT_GE(took, 800.0) << "animated, not jumped";
    EXPECT_LT(took, 800.0 + 2000.0) << "the time the frames took aside";
    paint(canvas);
    EXPECT_DOUBLE_EQ(canvas.getCamera()->getInterpolatedView().zoom, first.zoom);
    EXPECT_EQ(pixelOf(canvas, inWall), wallPixel);
    wxImage shown;
    canvas.getScreenshot(shown, 0, 0);
    ASSERT_TRUE(shown.IsOk());
    const Rgb warm = at(shown, wallPixel.x, wallPixel.y);
    EXPECT_GT(warm.r, 200) << "the warm face of the wall, red on the temperature ramp";
    EXPECT_LT(warm.b, 60);

    // The second view printed at twice the canvas size.
    const Rgb background = colourOf(settings, "background");
    const ci::ParameterMap userSettings = settings;
    const wxSize size = canvas.GetClientSize();
    wxImage printed;
    {
        const Veltrin::ViewsGUIManager::PrintScope printing(*views, false, false);
        EXPECT_TRUE(views->hasPushedViews());
        views->selectView(1, true, true);
        views->getScreenshot(printed, 2 * size.x, 2 * size.y);
    }
    ASSERT_TRUE(printed.IsOk());
    EXPECT_EQ(printed.GetWidth(), 2 * size.x);
    EXPECT_EQ(printed.GetHeight(), 2 * size.y);
    const Rgb white{255, 255, 255};
    for (const wxPoint& corner : {wxPoint(2, 2), wxPoint(printed.GetWidth() - 3, 2),
                                  wxPoint(printed.GetWidth() - 3, printed.GetHeight() - 3)})
        EXPECT_EQ(at(printed, corner.x, corner.y), white) << corner.x << "," << corner.y;
    EXPECT_EQ(pointsBesides(printed, white), 0) << "no grid in the printout";

    // The user's display again: the first view, the background and the grid.
    EXPECT_FALSE(views->hasPushedViews());
    EXPECT_EQ(views->getSelectedViewIndex(), 0);
    EXPECT_TRUE(canvas.isDrawingEnabled());
    EXPECT_EQ(canvas.GetClientSize(), size);
    EXPECT_EQ(colourOf(settings, "background"), background);
    EXPECT_TRUE(ci::bparam("grid_visible", *ci::pparam("grid_and_axis", settings)));
    paint(canvas);
    EXPECT_DOUBLE_EQ(canvas.getCamera()->getInterpolatedView().zoom, first.zoom);
    wxImage after;
    canvas.getScreenshot(after, 0, 0);
    ASSERT_TRUE(after.IsOk());
    EXPECT_EQ(after.GetWidth(), size.x);
    EXPECT_TRUE(near(at(after, after.GetWidth() - 3, after.GetHeight() / 3), background) ||
                pointsBesides(after, background) > 0);
    EXPECT_GT(pointsBesides(after, background), 0) << "the grid is drawn again";
    EXPECT_LT(pointsBesides(after, background), (size.x / 8) * (size.y / 8) / 2) << "on the user's background";
}

TEST(VeltrinAppSavedViewsManagerTest, SavedViewsAnimateBackAndPrintWithoutTouchingTheUsersDisplay)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    Rgb background{};

    const int result =
        runWithTheEmptyStartWindow(dialogs,
                                   [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
                                   {
                                       ASSERT_TRUE(drawAndSimulateDefaultWall(running));
                                       background = colourOf(frame.getSettings()->m_parameters, "background");
                                       savedViews(frame);
                                       EXPECT_EQ(frame.getProject()->getViews().size(), 2u);
                                       dialogs.answer(wxID_NO);
                                       ci::test::requestClose(frame);
                                   });
    EXPECT_EQ(result, 0);

    // The settings written at closing hold the user's colours, not the printout's.
    Veltrin::Settings stored;
    ASSERT_EQ(stored.load((user.configFolder("veltrin_application_tests") / "settings.bin").wstring()), 1);
    EXPECT_EQ(colourOf(stored.m_parameters, "background"), background);
    EXPECT_NE(colourOf(stored.m_parameters, "background"), (Rgb{255, 255, 255}));
    EXPECT_TRUE(ci::bparam("grid_visible", *ci::pparam("grid_and_axis", stored.m_parameters)));
}

} // namespace
} // namespace veltrin_app_saved_views_manager_test

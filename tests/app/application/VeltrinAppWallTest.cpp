// The program's whole road on a plane wall of two layers, in the real
// application object's run: the empty project of the start, the wall put
// into the Lines, Areas and Boundary editors, the Simulation tab with its
// re-simulation hint, one press of Simulate running the default scripts, and
// the results against the hand computation:
//   R = Rsi + d1/λ1 + d2/λ2 + Rse with the EN ISO 6946 surface resistances
//   for horizontal heat flow (Rsi 0.13, Rse 0.04 m²K/W), q = ΔT / R,
//   L2D = 1 m · q / ΔT = 1/R W/(m K) for a wall 1 m high, and the
//   one-dimensional profile T(x) falling linearly through each layer from
//   20 − Rsi·q at the warm face to 0 + Rse·q at the cold one, which linear
//   finite elements reproduce exactly.
// With VELTRIN_SCREENSHOT_DIR set, the window with the temperature field is
// written there as main-window.png (tools/screenshot.sh).

#include "ApplicationTestSupport.h"

#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"

#include "../validation/lib_core/DriverProjectFixture.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstdlib>

namespace veltrin_app_test
{
namespace
{

using Veltrin::test::findIn;

// The first "l2d" below `map`, depth first.
bool findNumber(const ci::ParameterMap& map, const std::string& key, double& value)
{
    if (ci::get_param(key.c_str(), map, value))
        return true;
    for (const auto& entry : map)
        if (const auto* inner = boost::any_cast<ci::ParameterMap>(&entry.second))
            if (findNumber(*inner, key, value))
                return true;
    return false;
}

void click(wxWindow& target)
{
    wxCommandEvent event(wxEVT_BUTTON, target.GetId());
    event.SetEventObject(&target);
    target.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

void selectPage(Veltrin::MainFrame& frame, int id)
{
    frame.getMainNotebook()->SetSelection(static_cast<std::size_t>(frame.pagePosition(id)));
    Veltrin::test::settleTasks(frame);
}

// The window as it shows: the controls as they draw themselves, the canvas
// as it renders.
wxImage windowPicture(Veltrin::MainFrame& frame)
{
    wxImage picture = ci::test::drawnImage(frame);
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    wxImage drawing;
    canvas.getScreenshot(drawing, 0, 0);
    if (picture.IsOk() && drawing.IsOk())
    {
        const wxPoint at = frame.ScreenToClient(canvas.GetScreenPosition()) +
                           (frame.GetClientAreaOrigin() - wxPoint(0, 0));
        picture.Paste(drawing, at.x, at.y);
    }
    return picture;
}

TEST(VeltrinAppWallTest, ATwoLayerWallFromTheEmptyProjectToItsResults)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);

    driver_project::PlaneWall wall;
    const double lambda1 = 0.8;  // masonry
    const double lambda2 = 0.04; // insulation
    wall.layers = {{0.2, lambda1, L"masonry"}, {0.1, lambda2, L"insulation"}};
    wall.insideAir = 20.0;
    wall.outsideAir = 0.0;
    const double r = 0.13 + 0.2 / lambda1 + 0.1 / lambda2 + 0.04;
    const double q = 20.0 / r;
    const double warmFace = 20.0 - 0.13 * q;
    const double interface = 20.0 - (0.13 + 0.2 / lambda1) * q;
    const double coldFace = 0.04 * q;

    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            // The start: the Lines tab of an empty project of one section.
            EXPECT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));
            EXPECT_EQ(frame.getCurrentConstructionLines(), 0);
            EXPECT_TRUE(frame.getCurrentConstructionLinesManager());

            driver_project::DriverProject editors;
            editors.graph = frame.getProject()->getValidatorGraph();
            wall.build(editors);
            frame.generateProjectManagers(true, true);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            // Not simulated on entry by default: the hint says so.
            EXPECT_TRUE(findIn<wxStaticText>(&frame,
                                             [](wxStaticText& text)
                                             { return text.GetLabel().StartsWith("WARNING: project has to be"); }));

            Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
            wxButton* simulate =
                findIn<wxButton>(&panel, [](wxButton& b) { return b.GetLabel() == "Simulate"; });
            ASSERT_TRUE(simulate);
            click(*simulate);
            EXPECT_FALSE(frame.getMainNotebook()->IsEnabled()) << "locked while the run goes";
            Veltrin::test::settleTasks(frame);
            EXPECT_TRUE(frame.getMainNotebook()->IsEnabled());

            const auto* run = ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
            ASSERT_TRUE(run);
            double l2d = 0.0;
            ASSERT_TRUE(findNumber(*run, "l2d", l2d));
            EXPECT_NEAR(l2d, 1.0 / r, 1e-3 / r);

            const auto results =
                boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>(
                    panel.getCurrentSimulationManager());
            ASSERT_TRUE(results);
            using Vec3 = ci::math::vec3<double>;
            EXPECT_NEAR(results->sampleTemperature(Vec3(0.0005, 0.5, 0), 1e-4), 20.0 - 0.13 * q - 0.0005 / lambda1 * q,
                        0.01);
            EXPECT_NEAR(results->sampleTemperature(Vec3(0.2, 0.5, 0), 1e-4), interface, 0.01);
            EXPECT_NEAR(results->sampleTemperature(Vec3(0.2995, 0.5, 0), 1e-4), coldFace + 0.0005 / lambda2 * q,
                        0.01);

            Veltrin::SimulationGradientBitmap* legend =
                findIn<Veltrin::SimulationGradientBitmap>(&panel, [](Veltrin::SimulationGradientBitmap&) { return true; });
            ASSERT_TRUE(legend);
            panel.updateSimulationGradientControls();
            EXPECT_EQ(legend->getMinText(), wxString::Format("%.2f", coldFace));
            EXPECT_EQ(legend->getMaxText(), wxString::Format("%.2f", warmFace));

            if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
            {
                for (int i = 0; i < 5; ++i)
                {
                    frame.getGLCanvas()->Refresh();
                    ci::test::processPendingEvents();
                }
                const wxImage picture = windowPicture(frame);
                EXPECT_TRUE(picture.IsOk() && picture.SaveFile(wxString(folder) + "/main-window.png",
                                                               wxBITMAP_TYPE_PNG));
            }
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(dialogs.titles().empty()) << (dialogs.titles().empty() ? "" : dialogs.titles()[0].utf8_string());
}

} // namespace
} // namespace veltrin_app_test

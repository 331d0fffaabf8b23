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
//   finite elements reproduce exactly; the temperature view's row at
//   mid-height from the ramp's warm end to its cold end, and the isotherm
//   view's row crossing each level of the isotherm sequence where that
//   profile reaches it.
// With VELTRIN_SCREENSHOT_DIR set, the window with the temperature field is
// written there as main-window.png (tools/screenshot.sh).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "RenderingContext.h"
#include "Settings.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace veltrin_app_test
{
namespace
{

using Veltrin::test::findIn;

// A view button of the Simulation tab, by its tooltip.
wxBitmapButton* viewButton(Veltrin::SimulationPanel& panel, const char* tooltip)
{
    return findIn<wxBitmapButton>(&panel, [tooltip](wxBitmapButton& b)
                                  { return b.GetToolTip() && b.GetToolTip()->GetTip() == tooltip; });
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
        // The drawn image starts at the frame's own corner, above its menu bar.
        const wxPoint at = canvas.GetScreenPosition() - frame.GetScreenPosition();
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
    // The start without a file shows the template chooser; "Load project" keeps the empty project.

    // Two materials of the default library's "Default materials": the
    // standard material and the EN 10077-2 insulation panel, with their
    // conductivities as the library gives them.
    const double lambda1 = conductivityAt20(defaultWallMaterials().standard);
    const double lambda2 = conductivityAt20(defaultWallMaterials().insulation);
    // The surface resistances of the default conditions (internalSurfaceResistance): Rsi 0.131 here,
    // where the standard's table rounds to 0.13, and Rse 0.04.
    const double layers = 0.2 / lambda1 + 0.1 / lambda2;
    const double rse = externalSurfaceResistance;
    const double rsi = internalSurfaceResistance(layers);
    const double r = rsi + layers + rse;
    const double q = 20.0 / r;
    const double warmFace = 20.0 - rsi * q;
    const double interface = 20.0 - (rsi + 0.2 / lambda1) * q;
    const double coldFace = rse * q;
    // The table's 0.13 gives the same coupling coefficient within 0.1 %.
    const double tableR = 0.13 + layers + rse;

    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            // The start: the Lines tab of an empty project of one section.
            EXPECT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));
            EXPECT_EQ(frame.getCurrentConstructionLines(), 0);
            EXPECT_TRUE(frame.getCurrentConstructionLinesManager());

            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            drawDefaultWall(running);
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            // Not simulated on entry by default: the hint says so.
            EXPECT_TRUE(
                findIn<wxStaticText>(&frame, [](wxStaticText& text)
                                     { return text.GetLabel().StartsWith("WARNING: project has to be"); }));

            Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
            wxButton* simulate =
                findIn<wxButton>(&panel, [](wxButton& b) { return b.GetLabel() == "Simulate"; });
            ASSERT_TRUE(simulate);
            wxCommandEvent press(wxEVT_BUTTON, simulate->GetId());
            press.SetEventObject(simulate);
            simulate->ProcessWindowEvent(press);
            EXPECT_FALSE(frame.getMainNotebook()->IsEnabled()) << "locked while the run goes";
            Veltrin::test::settleTasks(frame);
            EXPECT_TRUE(frame.getMainNotebook()->IsEnabled());

            const auto* run =
                ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
            ASSERT_TRUE(run);
            double l2d = 0.0;
            ASSERT_TRUE(findNumber(*run, "l2d", l2d));
            EXPECT_NEAR(l2d, 1.0 / r, 1e-3 / r);
            EXPECT_NEAR(l2d, 1.0 / tableR, 1e-3 / tableR);

            const auto results =
                boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>(
                    panel.getCurrentSimulationManager());
            ASSERT_TRUE(results);
            using Vec3 = ci::math::vec3<double>;
            EXPECT_NEAR(results->sampleTemperature(Vec3(0.0005, 0.5, 0), 1e-4),
                        warmFace - 0.0005 / lambda1 * q, 0.01);
            EXPECT_NEAR(results->sampleTemperature(Vec3(0.2, 0.5, 0), 1e-4), interface, 0.01);
            EXPECT_NEAR(results->sampleTemperature(Vec3(0.2995, 0.5, 0), 1e-4),
                        coldFace + 0.0005 / lambda2 * q, 0.01);

            Veltrin::SimulationGradientBitmap* legend = findIn<Veltrin::SimulationGradientBitmap>(
                &panel, [](Veltrin::SimulationGradientBitmap&) { return true; });
            ASSERT_TRUE(legend);
            panel.updateSimulationGradientControls();
            EXPECT_EQ(legend->getMinText(), wxString::Format("%.2f", coldFace));
            EXPECT_EQ(legend->getMaxText(), wxString::Format("%.2f", warmFace));

            // The temperature view: along the row at mid-height the ramp runs
            // from its warm end (red) near the warm face to its cold end (blue)
            // near the cold face.
            wxBitmapButton* temperatureView = viewButton(panel, "Temperature visualization");
            ASSERT_TRUE(temperatureView);
            click(*temperatureView);
            paint(canvas);
            wxImage field;
            canvas.getScreenshot(field, 0, 0);
            ASSERT_TRUE(field.IsOk());
            const wxPoint warmPixel = pixelOf(canvas, {0.01, 0.5});
            const wxPoint coldPixel = pixelOf(canvas, {0.29, 0.5});
            EXPECT_GT(field.GetRed(warmPixel.x, warmPixel.y), 200);
            EXPECT_LT(field.GetBlue(warmPixel.x, warmPixel.y), 60);
            EXPECT_GT(field.GetBlue(coldPixel.x, coldPixel.y), 200);
            EXPECT_LT(field.GetRed(coldPixel.x, coldPixel.y), 60);

            // The isotherm view: the rendering settings' sequence of nine levels
            // between the surface temperatures, min + k/10·(max − min), each
            // crossed by the row once, where the hand profile reaches it:
            // x = (T_warm − T)·λ1/q in the left layer, 0.2 + (T_interface − T)·λ2/q
            // in the right one. In a window of a desktop's size, where the
            // values standing on the lines leave rows of the wall free.
            frame.SetSize(0, 0, 1600, 1000);
            ci::test::processPendingEvents();
            wxBitmapButton* isothermView = viewButton(panel, "Isotherms visualization");
            ASSERT_TRUE(isothermView);
            click(*isothermView);
            paint(canvas);
            wxImage isotherms;
            canvas.getScreenshot(isotherms, 0, 0);
            ASSERT_TRUE(isotherms.IsOk());
            std::vector<double> expectedColumns;
            for (int k = 1; k <= 9; ++k)
            {
                const double level = coldFace + k / 10.0 * (warmFace - coldFace);
                const double x = level >= interface ? (warmFace - level) * lambda1 / q
                                                    : 0.2 + (interface - level) * lambda2 / q;
                Vec2 pixel;
                canvas.getCamera()->worldToScreen(Vec2(x, 0.5), pixel);
                expectedColumns.push_back(pixel.x);
            }
            std::sort(expectedColumns.begin(), expectedColumns.end()); // warm (left) first
            const int first = pixelOf(canvas, {0.0, 0.5}).x + 1;
            const int last = pixelOf(canvas, {0.3, 0.5}).x - 2;
            // The row nearest mid-height that no isotherm value covers (the values stand on their
            // lines, moved along them to keep clear of each other).
            const auto covered = [&](int y)
            {
                const auto& boxes = canvas.getTextData()->placedLabels.boxes();
                return std::any_of(boxes.begin(), boxes.end(),
                                   [&](const Veltrin::LabelBox& box)
                                   {
                                       // With the outline drawn around the box.
                                       return y >= box.y - 2.0 && y < box.bottom() + 2.0 && box.x < last &&
                                              box.right() > first;
                                   });
            };
            int row = pixelOf(canvas, {0.0, 0.5}).y;
            for (int step = 0; covered(row) && step < 400; ++step)
                row += step % 2 == 0 ? step + 1 : -(step + 1);
            ASSERT_FALSE(covered(row));
            ASSERT_GT(row, pixelOf(canvas, {0.0, 1.0}).y);
            ASSERT_LT(row, pixelOf(canvas, {0.0, 0.0}).y);
            std::vector<double> crossings;
            for (int x = first; x <= last; ++x)
            {
                const auto dark = [&](int column)
                {
                    return std::max({isotherms.GetRed(column, row), isotherms.GetGreen(column, row),
                                     isotherms.GetBlue(column, row)}) < 60;
                };
                if (!dark(x))
                    continue;
                int end = x;
                while (end + 1 <= last && dark(end + 1))
                    ++end;
                crossings.push_back(0.5 * (x + end));
                x = end;
            }
            ASSERT_EQ(crossings.size(), expectedColumns.size());
            for (std::size_t i = 0; i < crossings.size(); ++i)
                EXPECT_NEAR(crossings[i], expectedColumns[i], 2.0) << "isotherm " << i;

            if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
            {
                // The display of the shot has no window manager to maximise the window.
                frame.SetSize(0, 0, 1280, 800);
                canvas.getCamera()->zoomExtent({-0.3, -0.1, 0.0}, {0.6, 1.1, 0.0}, 1.0, 0.0);
                for (int i = 0; i < 20; ++i)
                    paint(canvas);
                const wxImage picture = windowPicture(frame);
                EXPECT_TRUE(picture.IsOk() &&
                            picture.SaveFile(wxString(folder) + "/main-window.png", wxBITMAP_TYPE_PNG));
            }
            // The wall was never saved: closing asks, and No lets the window go.
            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.classes(),
              (std::vector<wxString>{"Veltrin::TemplateDlg", "wxFileDialog", "wxMessageDialog"}));
}

} // namespace
} // namespace veltrin_app_test

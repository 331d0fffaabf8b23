// The labels the canvas writes over a solved detail, checked in the real window of 1600 x 1000
// as a user reaches it: the T and the L corner generated from the Edit menu with their defaults
// and simulated show every name, U and length of their section elements, none over another
// (the top wall's "L2" used to cover its "U"), and the generator's preview of the eaves writes
// its dimensions apart from its layer numbers; the THERM example frame imported from the File
// menu and simulated shows its minimum temperatures apart and inside the view (two equal values
// used to touch, the second cut); the example wall simulated and shown in the isotherm view
// writes every isotherm value centred on the isotherm of that value (a value used to stand beside
// its line's end, over the next isotherm), none over another.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BridgeGeneratorControl.h"
#include "BridgeGeneratorDlgDriving.h"
#include "BridgeGeneratorPreviewLayout.h"
#include "Camera2DGUIManager.h"
#include "CanvasFrames.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "RenderingText.h"
#include "SimulationIsothermsSubRenderingData.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "VeltrinApp.h"
#include "geometry/LabelBoxLayout.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace veltrin_app_canvas_labels_test
{
using namespace veltrin_app_test;
using namespace Veltrin::test::bridge_dialog;
namespace
{

using ci::geometry::LabelBox;

// What the canvas's last frame wrote: the boxes its automatic labels took,
// the texts recorded with a label id (the section elements' texts, by
// element), and the picture of the same view.
struct Written
{
    std::vector<LabelBox> boxes;
    std::vector<Veltrin::LabelScreenInfo> texts;
    wxImage picture;
    wxSize client;
    double gap = 0.0;
};

Written writtenOn(Veltrin::GLCanvas& canvas)
{
    Written written;
    canvas.getScreenshot(written.picture, 0, 0);
    paint(canvas);
    const Veltrin::TextData& text = *canvas.getTextData();
    written.boxes = text.placedLabels.boxes();
    written.texts = text.labelScreenInfos;
    written.client = canvas.GetClientSize();
    written.gap = Veltrin::labelGap(text);
    return written;
}

// Every two boxes at least the gap apart, each inside the view and drawn on
// its dark background (not the temperature map) where it was recorded.
void expectApartInsideAndDrawn(const Written& written)
{
    const LabelBox view{0.0, 0.0, static_cast<double>(written.client.x),
                        static_cast<double>(written.client.y)};
    const bool samePicture = written.picture.IsOk() && written.picture.GetSize() == written.client;
    EXPECT_TRUE(samePicture);
    for (std::size_t i = 0; i < written.boxes.size(); ++i)
    {
        const LabelBox& box = written.boxes[i];
        EXPECT_TRUE(ci::geometry::labelBoxInside(box, view)) << i << " at " << box.x << ", " << box.y;
        for (std::size_t j = i + 1; j < written.boxes.size(); ++j)
            EXPECT_FALSE(ci::geometry::labelBoxesConflict(box, written.boxes[j], written.gap))
                << i << " at " << box.x << ", " << box.y << " and " << j << " at " << written.boxes[j].x
                << ", " << written.boxes[j].y;
        if (samePicture)
        {
            // Left of the text, inside the box's outline.
            const int x = static_cast<int>(box.x) + 1;
            const int y = static_cast<int>(box.y + box.height / 2);
            const int light =
                written.picture.GetRed(x, y) + written.picture.GetGreen(x, y) + written.picture.GetBlue(x, y);
            EXPECT_LT(light, 3 * 60) << "no label box drawn at " << x << ", " << y;
        }
    }
}

void expectPreviewTextsApart(Veltrin::BridgeGeneratorDlg& dialog)
{
    Veltrin::BridgeGeneratorControl& preview = *dialog.getPreview();
    preview.Refresh();
    preview.Update();
    ci::test::processPendingEvents();
    const Veltrin::BridgeGeneratorOutput& output = preview.m_output;
    const std::vector<wxRect>& texts = preview.m_textRects;
    EXPECT_EQ(texts.size(), output.labels.size() + output.dimensionLabels.size());
    const wxRect client(preview.GetClientSize());
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_TRUE(client.Contains(texts[i])) << "preview text " << i;
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(wxRect(texts[i]).Inflate(Veltrin::PreviewTextLayout::gap - 1).Intersects(texts[j]))
                << "preview texts " << i << " and " << j;
    }
}

TEST(VeltrinAppCanvasLabelsTest, TheGeneratedTAndLWriteEveryTextOfTheirSectionElementsApart)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            frame.SetSize(0, 0, 1600, 1000);
            ci::test::processPendingEvents();
            for (const char* node : {"__t1__", "__l1__"})
            {
                SCOPED_TRACE(node);
                // Edit > "Generate bridge...", the node with its defaults, OK; then "Simulate".
                if (frame.getProject()->isDirty())
                    dialogs.answer(wxID_NO);
                dialogs.whileShown(
                    [&](wxDialog& shown)
                    {
                        auto& dialog = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                        // On the way, the eaves ("Ceiling 1") in the dialog's preview: every layer
                        // number, letter and dimension written, none over another, all inside.
                        ASSERT_TRUE(chooseNodeType(dialog, "__ceiling1__"));
                        expectPreviewTextsApart(dialog);
                        ASSERT_TRUE(chooseNodeType(dialog, node));
                        expectPreviewTextsApart(dialog);
                        EXPECT_TRUE(dialog.m_output.warnings.empty());
                        press(*dialog.getOkButton());
                    });
                command(frame, menuItem(frame, "Edit", "Generate bridge..."));
                ASSERT_GT(arches(frame), 0u);
                pressSimulate(frame);
                ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());

                const Written written = writtenOn(*frame.getGLCanvas());
                // Two double section elements, each with its name, U, L1 and L2.
                std::map<int, int> perElement;
                for (const auto& info : written.texts)
                    ++perElement[info.labelId];
                EXPECT_EQ(perElement, (std::map<int, int>{{0, 4}, {1, 4}}));
                expectApartInsideAndDrawn(written);
                // Each text is written inside a box of its own.
                for (const auto& info : written.texts)
                {
                    const LabelBox text{static_cast<double>(info.x), static_cast<double>(info.y),
                                        static_cast<double>(info.width), static_cast<double>(info.height)};
                    EXPECT_EQ(std::count_if(written.boxes.begin(), written.boxes.end(),
                                            [&](const LabelBox& box)
                                            { return ci::geometry::labelBoxInside(text, box); }),
                              1)
                        << "text of element " << info.labelId << " at " << info.x << ", " << info.y;
                }
            }
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(VeltrinAppCanvasLabelsTest, TheImportedThermFrameShowsItsMinimumTemperaturesApartAndInside)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path therm =
        std::filesystem::path(VELTRIN_TEST_DATA_DIR) / "therm" / "cma_example.thmx";
    const int result =
        driveTheEmptyStartWindow(dialogs,
                                 [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
                                 {
                                     frame.SetSize(0, 0, 1600, 1000);
                                     ci::test::processPendingEvents();
                                     // File > "Import..." of the frame, then "Simulate": the temperature view
                                     // with the minimum temperatures of its boundary groups.
                                     if (frame.getProject()->isDirty())
                                         dialogs.answer(wxID_NO);
                                     dialogs.chooseFile(wxString(therm.wstring()));
                                     command(frame, Veltrin::ID_IMPORT);
                                     ASSERT_GT(arches(frame), 0u);
                                     pressSimulate(frame);
                                     ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());

                                     const Written written = writtenOn(*frame.getGLCanvas());
                                     // -17.98 °C outside, and 14.99 °C twice at the inner corner of the
                                     // frame.
                                     EXPECT_GE(written.boxes.size(), 3u);
                                     expectApartInsideAndDrawn(written);
                                 });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The distance in pixels from `p` to a strip of isotherm points seen through the canvas's camera.
double pixelsToStrip(Veltrin::GLCanvas& canvas, const std::vector<ci::math::vec3<double>>& strip, double x,
                     double y)
{
    double best = std::numeric_limits<double>::infinity();
    ci::math::vec3<double> previous;
    for (std::size_t k = 0; k < strip.size(); ++k)
    {
        ci::math::vec3<double> at;
        canvas.getCamera()->worldToScreen(strip[k], at);
        if (k > 0)
        {
            const double dx = at.x - previous.x;
            const double dy = at.y - previous.y;
            const double span2 = dx * dx + dy * dy;
            const double u =
                span2 > 0.0 ? std::clamp(((x - previous.x) * dx + (y - previous.y) * dy) / span2, 0.0, 1.0)
                            : 0.0;
            best = std::min(best, std::hypot(previous.x + u * dx - x, previous.y + u * dy - y));
        }
        previous = at;
    }
    return best;
}

TEST(VeltrinAppCanvasLabelsTest, TheExampleWallsIsothermValuesStandOnTheirOwnIsotherms)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            frame.SetSize(0, 0, 1600, 1000);
            ci::test::processPendingEvents();
            pressSimulate(frame);
            Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
            wxBitmapButton* isothermView = Veltrin::test::findIn<wxBitmapButton>(
                &panel, [](wxBitmapButton& b)
                { return b.GetToolTip() && b.GetToolTip()->GetTip() == "Isotherms visualization"; });
            ASSERT_TRUE(isothermView);
            click(*isothermView);
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            // The view blends into the isotherm view over a few frames.
            paintedUntilSteady(canvas,
                               [&canvas]
                               {
                                   wxImage shot;
                                   canvas.getScreenshot(shot, 0, 0);
                                   return shot;
                               });
            const Written written = writtenOn(canvas);

            const auto results =
                boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>(
                    panel.getCurrentSimulationManager());
            ASSERT_TRUE(results);
            const auto& isotherms = results->getCurrentIsothermsData(false);
            // Measured as the frame measured them: its font and text scale.
            Veltrin::TextData text = *canvas.getTextData();
            text.textScale = canvas.getTextScale();
            const Veltrin::TextDataFontSelector font(text, isotherms.labels.fontId);
            std::size_t values = 0;
            for (std::size_t n = 0; n < written.boxes.size(); ++n)
            {
                const std::wstring& label = canvas.getTextData()->placedLabels.texts()[n];
                if (label.size() < 3 || label.compare(label.size() - 3, 3, L" °C") != 0)
                    continue;
                ++values;
                const double value = std::stod(label.substr(0, label.size() - 3));
                // The text's centre: its box less the margins of a background drawn behind it.
                float w = 0.0f;
                float h = 0.0f;
                Veltrin::getStringExtent(label, text, w, h);
                const LabelBox cover =
                    Veltrin::writtenBox({}, w, h, text.textScale, isotherms.labels.background);
                const double cx = written.boxes[n].x - cover.x + w / 2.0;
                const double cy = written.boxes[n].y - cover.y + h / 2.0;
                // The isotherm nearest the centre is the one of the value, within a pixel.
                double nearest = std::numeric_limits<double>::infinity();
                std::size_t nearestIsotherm = 0;
                for (std::size_t i = 0; i < isotherms.points.size(); ++i)
                    for (const auto& strip : isotherms.points[i])
                    {
                        const double d = pixelsToStrip(canvas, strip, cx, cy);
                        if (d < nearest)
                        {
                            nearest = d;
                            nearestIsotherm = i;
                        }
                    }
                ASSERT_FALSE(isotherms.labelAnchors[nearestIsotherm].empty());
                ASSERT_FALSE(isotherms.labelAnchors[nearestIsotherm].front().empty());
                const double own = isotherms.labelAnchors[nearestIsotherm].front().front().first;
                EXPECT_LE(nearest, 1.0) << "off its line at " << cx << ", " << cy;
                EXPECT_NEAR(own, value, 0.05 + 1e-9)
                    << "the value at " << cx << ", " << cy << " stands on the isotherm of " << own;
                // Drawn there: pixels of the label's colour in the text's place.
                const auto near = [](unsigned char byte, float component)
                { return std::abs(static_cast<int>(byte) - static_cast<int>(255.0f * component)) < 60; };
                int ink = 0;
                for (int y = static_cast<int>(cy - h / 2.0); y < static_cast<int>(cy + h / 2.0); ++y)
                    for (int x = static_cast<int>(cx - w / 2.0); x < static_cast<int>(cx + w / 2.0); ++x)
                        ink += near(written.picture.GetRed(x, y), isotherms.labels.color.x) &&
                               near(written.picture.GetGreen(x, y), isotherms.labels.color.y) &&
                               near(written.picture.GetBlue(x, y), isotherms.labels.color.z);
                EXPECT_GT(ink, 20) << "no text drawn at " << cx << ", " << cy;
            }
            // Nine isotherms, each with a value at either end of the wall, room for most of them.
            EXPECT_GE(values, 9u);
            for (std::size_t i = 0; i < written.boxes.size(); ++i)
                for (std::size_t j = i + 1; j < written.boxes.size(); ++j)
                    EXPECT_FALSE(
                        ci::geometry::labelBoxesConflict(written.boxes[i], written.boxes[j], written.gap))
                        << i << " and " << j;
        });
}

} // namespace
} // namespace veltrin_app_canvas_labels_test

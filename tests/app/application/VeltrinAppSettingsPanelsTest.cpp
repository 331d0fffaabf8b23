// The settings panels of the Simulation tab on the real application's road:
// the two-layer wall simulated, the rendering settings opened with their
// toggle, the isotherms' width typed as a user types it (the node takes it
// and the isotherm lines of the view are drawn wider where they cross the
// wall's mid-height row), a text that is no number typed into the same field,
// and Edit > Undo of a line drawn on the Lines tab.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "GLCanvas.h"
#include "KeyboardInput.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "VeltrinApp.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <vector>

namespace veltrin_app_test
{
namespace
{

using Veltrin::test::findIn;

const std::vector<std::string> sequenceWidth{"isotherms", "sequence", "width"};

struct DarkRun
{
    int first;
    int last;
    int width() const { return last - first + 1; }
    int centre() const { return (first + last) / 2; }
};

// The dark runs of a picture's row between two columns: where the isotherm
// lines cross it.
std::vector<DarkRun> darkRuns(const wxImage& picture, int row, int first, int last)
{
    const auto dark = [&](int column)
    {
        return std::max({picture.GetRed(column, row), picture.GetGreen(column, row),
                         picture.GetBlue(column, row)}) < 60;
    };
    std::vector<DarkRun> runs;
    for (int x = first; x <= last; ++x)
    {
        if (!dark(x))
            continue;
        int end = x;
        while (end + 1 <= last && dark(end + 1))
            ++end;
        runs.push_back({x, end});
        x = end;
    }
    return runs;
}

void menuCommand(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    const int id = frame.GetMenuBar()->FindMenuItem(menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << menu.utf8_string() << " > " << item.utf8_string();
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

double sequenceWidthOf(const ci::ParameterMapAlgorithmValidator& node)
{
    return ci::dparam("width", *ci::pparam("sequence", *ci::pparam("isotherms", node.getParameterMap())));
}

TEST(VeltrinAppSettingsPanelsTest, TheIsothermWidthTypedInTheRenderingSettingsRedrawsTheView)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;

    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            ASSERT_TRUE(simulateDefaultWall(running));
            Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            const auto node = panel.getCurrentSimulationManager()->getCurrentRenderingSettings();
            ASSERT_TRUE(node);

            // The rendering settings shown with their toggle, beside "Default".
            wxButton* defaultButton = buttonLabelled(panel, "Default");
            ASSERT_TRUE(defaultButton);
            auto* toggle = dynamic_cast<wxBitmapButton*>(defaultButton->GetNextSibling());
            ASSERT_TRUE(toggle);
            if (!panel.getShowRenderingSettings())
                click(*toggle);
            ASSERT_TRUE(panel.getShowRenderingSettings());

            // The isotherm view before: thin lines across the mid-height row.
            const auto viewButton = [&](const char* tooltip)
            {
                return findIn<wxBitmapButton>(&panel, [tooltip](wxBitmapButton& b)
                                              { return b.GetToolTip() && b.GetToolTip()->GetTip() == tooltip; });
            };
            wxBitmapButton* temperatureView = viewButton("Temperature visualization");
            wxBitmapButton* isothermView = viewButton("Isotherms visualization");
            ASSERT_TRUE(temperatureView && isothermView);
            click(*temperatureView);
            paint(canvas);
            click(*isothermView);
            const auto picture = [&]
            {
                paint(canvas);
                wxImage shot;
                canvas.getScreenshot(shot, 0, 0);
                return shot;
            };
            // The insulation layer across the view, where the lines of the
            // isotherm sequence lie a few millimetres apart.
            settleView(canvas, {0.19, 0.4}, {0.31, 0.6}, {0.3, 0.5});
            const int row = pixelOf(canvas, {0.25, 0.5}).y;
            const int first = pixelOf(canvas, {0.205, 0.5}).x;
            const int last = pixelOf(canvas, {0.295, 0.5}).x;
            const wxImage before = picture();
            ASSERT_TRUE(before.IsOk());
            const std::vector<DarkRun> thin = darkRuns(before, row, first, last);
            ASSERT_GE(thin.size(), 5u) << "the sequence's levels in the insulation";
            ASSERT_DOUBLE_EQ(sequenceWidthOf(*node), 1.0);

            // "4" typed into the sequence's width field.
            TorviKastelworksWidgets::TorviParamsPanel* rendering = panel.getRenderingSettingsParamsPanel();
            ASSERT_TRUE(rendering->showParameter(sequenceWidth));
            ci::test::processPendingEvents();
            auto* width = dynamic_cast<wxTextCtrl*>(rendering->getParameterMainWidget(sequenceWidth));
            ASSERT_TRUE(width);
            width->SetFocus();
            width->SelectAll();
            ci::test::typeInto(*width, "4\r");
            ci::test::processPendingEvents();
            EXPECT_DOUBLE_EQ(sequenceWidthOf(*node), 4.0);

            // Drawn at once: the same lines, each wider around its place.
            const wxImage after = picture();
            ASSERT_TRUE(after.IsOk());
            const std::vector<DarkRun> wide = darkRuns(after, row, first, last);
            ASSERT_EQ(wide.size(), thin.size());
            for (std::size_t i = 0; i < thin.size(); ++i)
            {
                SCOPED_TRACE(i);
                EXPECT_LE(thin[i].width(), 2);
                EXPECT_GE(wide[i].width(), 3);
                EXPECT_NEAR(wide[i].centre(), thin[i].centre(), 2);
                for (const int x : {thin[i].centre() - 1, thin[i].centre() + 1})
                    EXPECT_LT(std::max({after.GetRed(x, row), after.GetGreen(x, row), after.GetBlue(x, row)}), 60)
                        << "column " << x;
            }

            // A text that is no number: the field's own rule makes it the
            // width's default, 1 pixel; no message is left open and nothing breaks.
            const std::size_t shown = dialogs.titles().size();
            width->SetFocus();
            width->SelectAll();
            ci::test::typeInto(*width, "wide\r");
            ci::test::processPendingEvents();
            EXPECT_DOUBLE_EQ(sequenceWidthOf(*node), 1.0);
            EXPECT_EQ(dialogs.titles().size(), shown);
            EXPECT_TRUE(frame.IsEnabled());
            const std::vector<DarkRun> again = darkRuns(picture(), row, first, last);
            ASSERT_EQ(again.size(), thin.size());
            for (std::size_t i = 0; i < thin.size(); ++i)
                EXPECT_LE(again[i].width(), 2) << "thin again: " << i;

            // A line drawn on the Lines tab, and Edit > Undo takes it away.
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            paint(canvas);
            const std::size_t drawn = arches(frame);
            auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
            click(*palette->toolButton(TorviKastelworksWidgets::palette::Tool::createLine));
            drag(canvas, {0.1, 0.0}, {0.1, 1.0});
            EXPECT_GT(arches(frame), drawn);
            menuCommand(frame, "Edit", "Undo");
            EXPECT_EQ(arches(frame), drawn);

            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.classes(),
              (std::vector<wxString>{"Veltrin::TemplateDlg", "wxFileDialog", "wxMessageDialog"}));
}

} // namespace
} // namespace veltrin_app_test

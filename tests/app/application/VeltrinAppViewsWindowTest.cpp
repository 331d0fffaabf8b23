// The views window on the road: the real main window of the application
// object, the plane wall drawn and simulated as a user does, views added from
// what the canvas shows, one clicked to fly back to, renamed and timed in the
// settings panel, played, photographed and saved and opened with the project.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "FrameIds.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "VeltrinApp.h"
#include "View.h"
#include "ViewsFrame.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "support/ScratchFolder.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/Descriptors.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrin_app_views_window_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::TorviParamsPanel;
using Vec2 = ci::math::vec2<double>;

// Copies the labels from top to bottom, so one comparison checks the number, the order and the
// names of the rows. An empty list gives an empty vector.
std::vector<std::string> rows(const wxListBox& list)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetString(i).ToStdString());
    return out;
}

// Picks the panel by its content: the first one with a descriptor whose "bind" text is "duration".
// The caller checks the pointer before using it.
TorviParamsPanel* viewSettingsPanel(Veltrin::ViewsFrame& views)
{
    return Veltrin::test::findIn<TorviParamsPanel>(
        &views,
        [](TorviParamsPanel& panel)
        {
            for (const auto& descriptor : panel.getDescriptors())
                if (ci::descriptorText(descriptor, "bind") == "duration")
                    return true;
            return false;
        });
}

// Replaces the whole text of a field through typed keys. A "\r" at the end of `text` is typed as
// Return, which the settings panel's callers use to finish an entry.
void retype(wxWindow& field, const wxString& text)
{
    auto* control = dynamic_cast<wxTextCtrl*>(&field);
    // ASSERT_NE leaves only this helper when the field is no text control; the calling test goes
    // on after it.
    ASSERT_NE(control, nullptr);
    control->SetFocus();
    // ChangeValue sends no text event, so emptying the field does not reach the panel as an edit
    // of its own; only the typed keys do.
    control->ChangeValue(wxString());
    control->SetInsertionPointEnd();
    ci::test::typeInto(*control, text);
    ci::test::processPendingEvents();
}

// Events and paints for `milliseconds`, as the camera animation needs.
void wait(Veltrin::GLCanvas& canvas, int milliseconds)
{
    // The steady clock keeps the length right even if the system time is changed meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
    {
        paint(canvas);
        wxMilliSleep(10);
    }
}

// A left click of the pointer, through the X server, on the middle of `row`.
bool clickRow(wxListBox& list, int row)
{
    // The row's place is found by probing down the middle column of the visible area, so a row
    // scrolled out of view is not found and gives false.
    const wxSize size = list.GetClientSize();
    for (int y = 1; y < size.y; ++y)
        if (list.HitTest(wxPoint(size.x / 2, y)) == row)
        {
            // From the first pixel that hits the row, go down to its last one: a row covering y 1
            // to 20 is clicked at (1 + 20) / 2 = 10, well away from its neighbours.
            int bottom = y;
            while (bottom + 1 < size.y && list.HitTest(wxPoint(size.x / 2, bottom + 1)) == row)
                ++bottom;
            const wxPoint at = list.ClientToScreen(wxPoint(size.x / 2, (y + bottom) / 2));
            // At most four clicks, ending as soon as the row is selected. A row that is selected
            // beforehand gets no click and still gives true.
            for (int attempt = 0; attempt < 4 && !list.IsSelected(row); ++attempt)
            {
                // The simulated pointer works in screen coordinates and hits whichever window lies
                // on top there, so the list's window has to come to the front first.
                list.GetParent()->Raise();
                wxUIActionSimulator pointer;
                pointer.MouseMove(at);
                ci::test::processPendingEvents();
                pointer.MouseClick();
                // The click comes back as an event some time after the call, so up to 20 rounds of
                // 10 ms are allowed before the next attempt.
                for (int i = 0; i < 20 && !list.IsSelected(row); ++i)
                {
                    wxMilliSleep(10);
                    ci::test::processPendingEvents();
                }
            }
            return list.IsSelected(row);
        }
    return false;
}

TEST(VeltrinAppViewsWindowTest, ViewsAreMadeFlownToRenamedPlayedPhotographedSavedAndOpened)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    // These objects stand outside the callback because it captures them by reference and the
    // answers are still counted after the run.
    ci::test::ScratchFolder folder;
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path project = folder.path() / "views.plz";
    const std::filesystem::path picture = folder.path() / "view.png";

    // A failed ASSERT inside the callback returns from the callback alone; the checks on `result`
    // and the pending answers still follow.
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            drawDefaultWall(running);
            frame.enableToolsAndMenus(-1);
            wxMenuItem* viewsItem = frame.GetMenuBar()->FindItem(Veltrin::ID_VIEW_VIEWS);
            ASSERT_TRUE(viewsItem);
            EXPECT_FALSE(viewsItem->IsEnabled()) << "no views before the Simulation tab";

            pressSimulate(frame);
            ASSERT_TRUE(viewsItem->IsEnabled());
            command(frame, Veltrin::ID_VIEW_VIEWS);
            Veltrin::ViewsFrame& views = *frame.getViewsFrame();
            ASSERT_TRUE(views.IsShown());
            // The widgets found here are used to the end, and `list` is read again after the
            // project has been reopened, so the views window must keep the same list box.
            wxListBox* list = Veltrin::test::findIn<wxListBox>(&views, [](wxListBox&) { return true; });
            wxAuiToolBar* bar = Veltrin::test::findIn<wxAuiToolBar>(&views, [](wxAuiToolBar&) { return true; });
            wxBitmapButton* play = Veltrin::test::findIn<wxBitmapButton>(
                &views, [](wxBitmapButton& b) { return b.GetToolTipText() == "Play views"; });
            TorviParamsPanel* settings = viewSettingsPanel(views);
            ASSERT_TRUE(list && bar && play && settings);

            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            paint(canvas);
            // The camera is judged by the pixel on which this fixed point of the wall lands: the
            // same pixel before and after means the same view.
            const Vec2 wallPoint(0.1, 0.5);
            const wxPoint firstPlace = pixelOf(canvas, wallPoint);
            sendCommand(*bar, Veltrin::ID_VIEWS_ADD);
            EXPECT_EQ(rows(*list), std::vector<std::string>{"View 0"});

            // A wheel turn over the canvas zooms in; the second view keeps that.
            wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
            wheel.SetEventObject(&canvas);
            const wxSize canvasSize = canvas.GetClientSize();
            wheel.SetPosition(wxPoint(canvasSize.x / 3, canvasSize.y / 3));
            // Rotation divided by delta is 120 / 120, one notch of the wheel.
            wheel.m_wheelRotation = 120;
            wheel.m_wheelDelta = 120;
            canvas.ProcessWindowEvent(wheel);
            // The zoom must have come to rest before the point is measured and the second view is
            // added, or that view could hold a camera still on its way.
            wait(canvas, 300);
            const wxPoint zoomed = pixelOf(canvas, wallPoint);
            ASSERT_GT(std::abs(zoomed.x - firstPlace.x) + std::abs(zoomed.y - firstPlace.y), 4) << "zoomed";
            sendCommand(*bar, Veltrin::ID_VIEWS_ADD);
            EXPECT_EQ(rows(*list), (std::vector<std::string>{"View 0", "View 1"}));

            // A click on "View 0" flies the camera back.
            ASSERT_TRUE(clickRow(*list, 0)) << "the click reached the list";
            EXPECT_EQ(views.getSelectionViewIdx(), 0);
            wait(canvas, 1500);
            const wxPoint back = pixelOf(canvas, wallPoint);
            // One pixel of tolerance on each axis allows for rounding to whole pixels.
            EXPECT_LE(std::abs(back.x - firstPlace.x), 1);
            EXPECT_LE(std::abs(back.y - firstPlace.y), 1);

            // The name typed in the settings panel renames the row.
            wxWindow* name = settings->getParameterMainWidget({"name"});
            ASSERT_TRUE(name);
            retype(*name, "Front\r");
            EXPECT_EQ(rows(*list), (std::vector<std::string>{"Front", "View 1"}));
            EXPECT_EQ(views.getSelectionViewIdx(), 0);

            // A negative duration is not taken: the field holds it to its lower limit.
            const auto& saved = frame.getProject()->getViews();
            // Durations are read from the project's views, so the checks show what the panel wrote
            // there and not just what its field displays.
            EXPECT_DOUBLE_EQ(saved[0]->m_viewSettings.getDuration(), 3.0) << "a new view's duration";
            wxWindow* duration = settings->getParameterMainWidget({"duration"});
            ASSERT_TRUE(duration);
            retype(*duration, "-5\r");
            // Zero shows that the entry was limited: had it been dropped, the 3.0 from before
            // would still stand.
            EXPECT_DOUBLE_EQ(saved[0]->m_viewSettings.getDuration(), 0.0);
            EXPECT_FALSE(dynamic_cast<wxTextCtrl&>(*duration).GetValue().StartsWith("-"));
            retype(*settings->getParameterMainWidget({"duration"}), "0.5\r");
            EXPECT_DOUBLE_EQ(saved[0]->m_viewSettings.getDuration(), 0.5);
            ASSERT_TRUE(clickRow(*list, 1));
            // With row 1 selected the panel edits the second view. The widget is asked for again,
            // so no pointer from before the change of selection is relied on.
            retype(*settings->getParameterMainWidget({"duration"}), "0.5\r");
            EXPECT_DOUBLE_EQ(saved[1]->m_viewSettings.getDuration(), 0.5);

            // Play shows "Front", then "View 1", then ends.
            click(*play);
            std::vector<int> shown;
            // The deadline keeps a play that never ends from hanging the test; the isPlaying check
            // after the loop then fails.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (views.isPlaying() && std::chrono::steady_clock::now() < deadline)
            {
                // Only changes of the selection are recorded: polls of 0, 0, 0, 1, 1 leave {0, 1}.
                if (shown.empty() || shown.back() != views.getSelectionViewIdx())
                    shown.push_back(views.getSelectionViewIdx());
                paint(canvas);
            }
            EXPECT_FALSE(views.isPlaying());
            EXPECT_EQ(shown, (std::vector<int>{0, 1}));
            EXPECT_TRUE(play->IsEnabled());

            // A screenshot of 640 x 480 as a PNG file.
            dialogs.whileShown(
                [](wxDialog& shownDialog)
                {
                    // This runs while the modal dialog is open, so it has to be registered before
                    // the command that opens it. The cast to a reference throws if another kind of
                    // dialog appears.
                    auto& size = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(shownDialog);
                    EXPECT_EQ(size.GetTitle(), "Screenshot resolution");
                    // No Return is typed here; the OK button takes both numbers together.
                    retype(*size.getParameterMainWidget({"w"}), "640");
                    retype(*size.getParameterMainWidget({"h"}), "480");
                    click(*size.getOkButton());
                });
            dialogs.chooseFile(wxString(picture.wstring()));
            sendCommand(*bar, Veltrin::ID_VIEWS_SCREENSHOT);
            wxImage written;
            // Naming the type makes the load fail for a file in another format, whatever its
            // extension.
            ASSERT_TRUE(written.LoadFile(wxString(picture.wstring()), wxBITMAP_TYPE_PNG));
            EXPECT_EQ(written.GetWidth(), 640);
            EXPECT_EQ(written.GetHeight(), 480);

            // Saved and opened again: both views in order with their names.
            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            ASSERT_TRUE(std::filesystem::exists(project));
            // The save has to clear the modified mark, as only a file choice is queued for the
            // opening that follows.
            EXPECT_FALSE(frame.getProject()->isDirty()) << "saved";
            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, Veltrin::ID_OPEN_PROJECT);
            // The views are fetched anew from the project, since opening replaced the document
            // that `saved` was taken from.
            std::vector<std::wstring> names;
            for (const auto& view : frame.getProject()->getViews())
            {
                std::wstring viewName;
                view->m_viewSettings.getName(viewName);
                names.push_back(viewName);
            }
            EXPECT_EQ(names, (std::vector<std::wstring>{L"Front", L"View 1"}));
            EXPECT_FALSE(frame.getProject()->isDirty()) << "opened";
            EXPECT_EQ(views.getSelectionViewIdx(), -1) << "no view of the previous document selected";
            // The Simulation tab comes first because the views command is disabled before it, as
            // checked at the start.
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            command(frame, Veltrin::ID_VIEW_VIEWS);
            EXPECT_EQ(rows(*list), (std::vector<std::string>{"Front", "View 1"}));
            // Entering the Simulation tab of an opened project marks it modified (the tab's own
            // doing, with or without the views window); the question is answered No.
        });
    EXPECT_EQ(result, 0);
    // An answer left over would mean that an expected dialog never appeared.
    EXPECT_EQ(dialogs.pending(), 0u);

}

} // namespace
} // namespace veltrin_app_views_window_test

// Road test of the label tool window: after the plane wall is simulated the
// user opens View > Label tool, creates a world label, gives it a text in the
// panel, tries a scale below its limit, hides and shows its layer by clicking
// the layer row, removes it and brings it back with Edit > Undo, and saves and
// opens the project with the label.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrin_app_label_tool_test
{
using namespace veltrin_app_test;
namespace
{

using LabelPtr = boost::shared_ptr<Veltrin::LabelValidator>;

// Command ids as plain numbers: they have to be changed here too if the label tool's commands are
// renumbered.
constexpr int createWorldTool = 10009;
constexpr int removeTool = 10013;

// The texts from top to bottom, an empty vector for an empty list. Comparing the whole vector
// checks the number of rows, their order and their texts at once.
std::vector<std::wstring> rows(const wxListBox& list)
{
    std::vector<std::wstring> texts;
    for (unsigned int row = 0; row < list.GetCount(); ++row)
        texts.push_back(list.GetString(row).ToStdWstring());
    return texts;
}

// Walks down the middle of the list until HitTest reports the wanted row, then clicks three pixels
// lower, inside the row and not on its edge. If row 0 first answers at y = 1, the click lands at y
// = 4.
void clickRow(wxListBox& list, int row)
{
    const wxSize size = list.GetClientSize();
    for (int y = 1; y < size.y; ++y)
        if (list.HitTest(wxPoint(size.x / 2, y)) == row)
        {
            ci::test::sendMouse(list, wxEVT_LEFT_DOWN, wxPoint(size.x / 2, y + 3));
            ci::test::processPendingEvents();
            return;
        }
    // Records a failure without ending the test, so the checks after the call still run.
    ADD_FAILURE() << "row " << row << " is not on screen";
}

// Empty when there are no labels or several, or when the one label has expired. Asserting the
// result therefore checks the number of labels too.
LabelPtr onlyLabel(const Veltrin::LabelGUIManager& editor)
{
    return editor.getLabels().size() == 1 ? boost::dynamic_pointer_cast<Veltrin::LabelValidator>(
                                                editor.getLabels().begin()->second.lock())
                                          : LabelPtr();
}

// Dark pixels (the label's black text) inside the label's box on the canvas.
int textPixels(Veltrin::GLCanvas& canvas, const Veltrin::LabelGUIManager& editor, const LabelPtr& label)
{
    // Painted first, so that the layout and the screenshot show the present state of the label.
    paint(canvas);
    ci::math::vec2<float> text;
    ci::math::vec2<float> textSize;
    ci::math::vec2<float> box;
    ci::math::vec2<float> boxSize;
    const bool laidOut = label->getExtents(editor.getFonts(), editor.getLabelScreenSettings(), text, textSize,
                                           box, boxSize, true, -1);
    // -1 means that nothing could be measured, while 0 means that the text area was searched and
    // held no dark pixel. The two must stay apart: the check for a hidden label wants exactly 0,
    // and the checks for a drawn one want more than 0, so -1 fails both.
    if (!laidOut || textSize.x < 5.0f || textSize.y < 5.0f)
        return -1;
    wxImage shot;
    canvas.getScreenshot(shot, 0, 0);
    if (!shot.IsOk())
        return -1;
    // A pixel counts when red, green and blue are all below 80: black passes, pure red (255, 0, 0)
    // does not. Positions outside the picture are skipped, as wxImage can be read only within its
    // size.
    int dark = 0;
    // The limits are cut to whole pixels and the end is left out: a text at x = 10.7 with a width
    // of 20.5 is searched from column 10 to column 30.
    for (int y = static_cast<int>(text.y); y < static_cast<int>(text.y + textSize.y); ++y)
        for (int x = static_cast<int>(text.x); x < static_cast<int>(text.x + textSize.x); ++x)
            if (x >= 0 && y >= 0 && x < shot.GetWidth() && y < shot.GetHeight() && shot.GetRed(x, y) < 80 &&
                shot.GetGreen(x, y) < 80 && shot.GetBlue(x, y) < 80)
                ++dark;
    return dark;
}

std::wstring textOf(const LabelPtr& label)
{
    std::wstring text;
    ci::get_param("text", label->getLabelParams(), text);
    return text;
}

TEST(VeltrinAppLabelToolTest, ALabelIsCreatedWrittenHiddenRemovedRestoredAndSaved)
{
    // The rest runs only where this gives true, so the scratch user and the dialog answers are not
    // even set up otherwise.
    if (!inOwnProcess())
        return;
    ScratchUser user;
    // Lives outside the callback so that leftover answers can be counted after the application has
    // ended.
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path project = user.home() / "label-tool.plz";

    // A failed ASSERT inside the callback leaves only the callback; the two checks after this call
    // are still reached.
    const int result = runFromAnEmptyStart(
        dialogs,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            Veltrin::test::settleTasks(frame);
            // Menu entries get their enabled state from update events. Sending them now keeps
            // IsEnabled from reporting an older state; the same is needed again after the
            // simulation.
            frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
            EXPECT_FALSE(frame.GetMenuBar()->IsEnabled(Veltrin::ID_VIEW_LABEL_TOOL)) << "no simulation yet";

            ASSERT_TRUE(drawAndSimulateDefaultWall(running));
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            viewWall(canvas);
            frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
            EXPECT_TRUE(frame.GetMenuBar()->IsEnabled(Veltrin::ID_VIEW_LABEL_TOOL));

            command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
            Veltrin::LabelToolFrame* tool = frame.getLabelToolFrame();
            ASSERT_NE(tool, nullptr);
            EXPECT_TRUE(tool->IsShown());
            EXPECT_EQ(tool->GetTitle(), "Labels");
            const auto editor = tool->getLabelManager();
            ASSERT_TRUE(editor);

            // A world label, listed, selected and drawn at the view centre.
            sendCommand(*tool, createWorldTool);
            LabelPtr label = onlyLabel(*editor);
            ASSERT_TRUE(label);
            EXPECT_EQ(editor->getLabels().begin()->first, "label 0");
            // The row is compared with the label's own text, so the check does not depend on what
            // a new label says.
            EXPECT_EQ(rows(*tool->getLabelsListBox()), std::vector<std::wstring>{textOf(label)});
            EXPECT_EQ(tool->getSingleSelection(), label);
            const int drawn = textPixels(canvas, *editor, label);
            EXPECT_GT(drawn, 10) << "the text is drawn";

            // Its text typed into the panel.
            frame.getProject()->makeUndirty();
            // The project was marked clean just before this, so the dirty flag checked below can
            // only come from the typing.
            wxWindow* field = tool->getParamsPanel()->getParameterMainWidget({"label", "text"});
            ASSERT_NE(field, nullptr);
            auto* textField = dynamic_cast<wxTextCtrl*>(field);
            ASSERT_NE(textField, nullptr);
            // Typing then replaces the text the label was created with and does not add to it.
            textField->SelectAll();
            // No Enter is typed, so the label has to follow the field as it is edited. The scale
            // entries below end with "\r".
            ci::test::typeInto(*textField, "Wall A");
            ci::test::processPendingEvents();
            EXPECT_EQ(textOf(label), L"Wall A");
            EXPECT_EQ(rows(*tool->getLabelsListBox()), std::vector<std::wstring>{L"Wall A"});
            EXPECT_TRUE(frame.getProject()->isDirty());
            EXPECT_GT(textPixels(canvas, *editor, label), 0);

            // A scale below the field's limit is held at the limit.
            wxWindow* scale = tool->getParamsPanel()->getParameterMainWidget({"label", "scale"});
            ASSERT_NE(scale, nullptr);
            auto* scaleField = dynamic_cast<wxTextCtrl*>(scale);
            ASSERT_NE(scaleField, nullptr);
            scaleField->SelectAll();
            ci::test::typeInto(*scaleField, "0.001\r");
            ci::test::processPendingEvents();
            EXPECT_DOUBLE_EQ(ci::dparam("scale", label->getLabelParams()), 0.01) << "held at its lower limit";
            scaleField->SelectAll();
            // Back to full size for the pixel counts that follow: at a scale of 0.01 the text
            // could fall under the five pixel minimum of textPixels, which would then give -1.
            ci::test::typeInto(*scaleField, "1\r");
            ci::test::processPendingEvents();
            EXPECT_DOUBLE_EQ(ci::dparam("scale", label->getLabelParams()), 1.0);

            // Its layer row hides it on the canvas and in the list; a second click shows it.
            wxListBox& layers = *tool->getLayersListBox();
            // With a single layer, row 0 of the list is layer 0 of the editor.
            ASSERT_EQ(layers.GetCount(), 1u);
            clickRow(layers, 0);
            EXPECT_FALSE(editor->isLayerVisible(0));
            // Hiding takes the label out of the list only. The editor still has it, so its box can
            // still be measured for the next check.
            EXPECT_TRUE(rows(*tool->getLabelsListBox()).empty());
            EXPECT_EQ(textPixels(canvas, *editor, label), 0) << "hidden on the canvas";
            clickRow(layers, 0);
            EXPECT_TRUE(editor->isLayerVisible(0));
            EXPECT_EQ(rows(*tool->getLabelsListBox()), std::vector<std::wstring>{L"Wall A"});
            EXPECT_GT(textPixels(canvas, *editor, label), 0);

            // Removed after Yes, back with Edit > Undo.
            tool->getLabelsListBox()->SetSelection(0);
            // SetSelection sends no event in wx, so the choice is announced by hand, as a user's
            // click would do.
            wxCommandEvent picked(wxEVT_LISTBOX, tool->getLabelsListBox()->GetId());
            picked.SetEventObject(tool->getLabelsListBox());
            tool->getLabelsListBox()->GetEventHandler()->ProcessEvent(picked);
            // Queued before the command, because the question opens while the command runs.
            dialogs.answer(wxID_YES);
            sendCommand(*tool, removeTool);
            EXPECT_TRUE(editor->getLabels().empty());
            EXPECT_TRUE(rows(*tool->getLabelsListBox()).empty());
            command(frame, Veltrin::ID_UNDO);
            // Looked up again, since the label that undo brings back need not be the object the
            // old pointer holds.
            label = onlyLabel(*editor);
            ASSERT_TRUE(label);
            EXPECT_EQ(textOf(label), L"Wall A");
            EXPECT_EQ(rows(*tool->getLabelsListBox()), std::vector<std::wstring>{L"Wall A"});

            // Saved and opened again with the label.
            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            ASSERT_TRUE(std::filesystem::exists(project));
            // The save dialog has used up the first answer, so the same path is queued once more
            // for the open dialog.
            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, Veltrin::ID_OPEN_PROJECT);
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            // Opening the project brings a new label manager. From here on the checks must use
            // this one and the label found in it, not the earlier editor and label.
            const auto reopened = frame.getLabelToolFrame()->getLabelManager();
            ASSERT_TRUE(reopened);
            EXPECT_NE(reopened, editor);
            command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
            const LabelPtr loaded = onlyLabel(*reopened);
            ASSERT_TRUE(loaded);
            EXPECT_EQ(textOf(loaded), L"Wall A");
            // Read through the tool pointer taken before the project was opened: the window stays
            // and must now list the labels of the new manager.
            EXPECT_EQ(rows(*tool->getLabelsListBox()), std::vector<std::wstring>{L"Wall A"});
            // Sets the view again so that the label is on the canvas when its pixels are counted.
            viewWall(canvas);
            EXPECT_GT(textPixels(canvas, *reopened, loaded), 0) << "drawn again";
            // Has to come last, as it closes the frame that everything above works with.
            closeWithoutSaving(dialogs, frame);
        });
    EXPECT_EQ(result, 0);
    // Nothing left over means that each dialog an answer was queued for did appear, such as the
    // question before the label is removed.
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_label_tool_test

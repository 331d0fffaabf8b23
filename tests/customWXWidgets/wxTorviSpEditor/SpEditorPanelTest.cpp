// The curve key editor on real windows: field editing, tangent and infinity
// choices, undo and redo, zoom, picking and the mouse modes, the drawing read
// back in pixels, and the Load and Save tools with their file dialogs.

#include <GL/glew.h>

#include "SpEditorTestPanel.h"

#include "../CurveKeys.h"
#include "../DarkTestLayout.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviSpEditor/CurveFile.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibar.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>

namespace sp_editor_test
{

void TestCanvas::glPreDraw()
{
    ++preDraws;
    if (!drawMarker)
        return;
    // Half a unit either way in world coordinates: only the current world
    // transform puts it where the test looks.
    glColor3f(0, 1, 0);
    glBegin(GL_QUADS);
    glVertex2f(markerX - 0.5f, markerY - 0.5f);
    glVertex2f(markerX + 0.5f, markerY - 0.5f);
    glVertex2f(markerX + 0.5f, markerY + 0.5f);
    glVertex2f(markerX - 0.5f, markerY + 0.5f);
    glEnd();
}

namespace
{

using Builder = SpEditorMainPanel::Builder;

using curve_keys::curveOf;
using curve_keys::key;

class SpEditorPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = wxGetCwd();
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        frame = new wxFrame(nullptr, wxID_ANY, "curve", wxDefaultPosition, wxSize(700, 600));
        panel = new TestPanel(frame);
        frame->Show();
        ci::test::processPendingEvents();
        std::string pattern = (std::filesystem::temp_directory_path() / "sp-editor-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
    }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(savedFolder);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void type(int field, const wxString& text)
    {
        panel->field(field)->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, panel->field(field)->GetId());
        enter.SetEventObject(panel->field(field));
        panel->field(field)->GetEventHandler()->ProcessEvent(enter);
    }
    void choose(TorviComboBox* choice, int entry)
    {
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, choice->GetId());
        event.SetInt(entry);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    void tool(int id)
    {
        wxAuiToolBar* bar = panel->getToolBar();
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(bar);
        if (bar->FindTool(id)->GetKind() == wxITEM_CHECK)
            event.SetInt(bar->GetToolToggled(id) ? 1 : 0);
        bar->GetEventHandler()->ProcessEvent(event);
    }
    void toggle(int id, bool on)
    {
        panel->getToolBar()->ToggleTool(id, on);
        tool(id);
    }
    void select(int index)
    {
        panel->canvas->m_selectedKeys.assign(1, index);
        panel->canvas->updateKeyControls();
    }
    wxPoint at(double time, double value) const
    {
        int x = 0;
        int y = 0;
        panel->canvas->worldToClient(float(time), float(value), x, y);
        return {x, y};
    }
    void click(wxPoint p)
    {
        ci::test::sendMouse(*panel->canvas, wxEVT_LEFT_DOWN, p);
        ci::test::sendMouse(*panel->canvas, wxEVT_LEFT_UP, p);
    }
    int undoSteps()
    {
        int steps = 0;
        while (panel->canUndo())
        {
            panel->undo();
            ++steps;
        }
        return steps;
    }
    wxImage frameImage()
    {
        panel->canvas->Refresh(false);
        panel->canvas->Update();
        ci::test::processPendingEvents();
        wxImage image;
        panel->canvas->getScreenshot(image, 0, 0);
        return image;
    }
    static std::string contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    wxString savedFolder;
    wxFrame* frame = nullptr;
    TestPanel* panel = nullptr;
    std::filesystem::path folder;
};

TEST_F(SpEditorPanelTest, FieldEditsOfTheSelectedKey)
{
    panel->set_curve_builder(curveOf({{0, 0}, {10, 5}, {20, 1}}));
    const sp_editor::View view = panel->canvas->view();
    select(1);
    EXPECT_EQ(panel->field(0)->GetValue(), "10.0000");

    using Key = Builder::key_t;
    // In order, each on the key as the rows before left it.
    const struct
    {
        const char* what;
        int field;
        const char* text;
        double Key::*member;
        double stored;
    } cases[] = {
        {"leading number", 0, "12abc", &Key::time, 12},
        {"no number keeps the time", 0, "abc", &Key::time, 12},
        {"another key's time keeps this one's", 0, "20", &Key::time, 12},
        {"value", 1, "7.5", &Key::value, 7.5},
        {"degrees to radians, pi in single precision", 2, "90", &Key::in_angle,
         90 * 3.1415927410125732 / 180},
        {"outgoing angle", 4, "-45", &Key::out_angle, -45 * 3.1415927410125732 / 180},
        {"negative weight as typed", 3, "-0.5", &Key::in_weight, -0.5},
        {"outgoing weight", 5, "3", &Key::out_weight, 3},
        {"not finite keeps the weight", 5, "1e999", &Key::out_weight, 3},
    };
    for (const auto& c : cases)
    {
        type(c.field, c.text);
        ASSERT_EQ(panel->curve().keys.size(), 3u) << c.what;
        EXPECT_EQ(panel->curve().keys[1].*c.member, c.stored) << c.what;
        EXPECT_EQ(panel->canvas->m_selectedKeys, std::vector<int>{1}) << c.what;
    }
    // A typed time goes through the hook on its way in.
    panel->timeCalls.clear();
    type(0, "12");
    EXPECT_EQ(panel->timeCalls, std::vector<bool>{true});
    // The other keys are untouched.
    EXPECT_EQ(panel->curve().keys[2].time, 20);
    EXPECT_EQ(panel->curve().keys[2].value, 1);

    // Shown at the next update: degrees with the ten-digit pi, the time through the hook.
    panel->canvas->updateKeyControls();
    EXPECT_EQ(panel->field(2)->GetValue(), "90.00");
    EXPECT_EQ(panel->field(3)->GetValue(), "-0.50");
    EXPECT_EQ(panel->timeCalls.back(), false);

    // A conversion that overflows leaves the value as it was.
    panel->valueScale = 1e300;
    type(1, "1e10");
    EXPECT_EQ(panel->curve().keys[1].value, 7.5);
    panel->valueScale = 1;

    // Field edits never move the view.
    const sp_editor::View after = panel->canvas->view();
    EXPECT_EQ(after.scaleX, view.scaleX);
    EXPECT_EQ(after.offsetX, view.offsetX);
    EXPECT_EQ(after.scaleY, view.scaleY);
    EXPECT_EQ(after.offsetY, view.offsetY);

    // With nothing selected the fields are emptied and edits are ignored.
    panel->canvas->m_selectedKeys.clear();
    panel->canvas->updateKeyControls();
    EXPECT_TRUE(panel->field(0)->GetValue().empty());
    EXPECT_FALSE(panel->field(0)->IsEditable());
    const Builder before = panel->curve();
    type(1, "99");
    EXPECT_EQ(panel->curve(), before);
}

TEST_F(SpEditorPanelTest, TangentAndInfinityChoices)
{
    Builder b = curveOf({{0, 0}, {10, 5}});
    b.keys[0].in_tangent_type = 3; // a code without an incoming entry
    panel->set_curve_builder(b);
    select(0);
    EXPECT_EQ(panel->inTangent()->GetSelection(), -1);
    EXPECT_EQ(panel->outTangent()->GetSelection(), 4);

    const struct
    {
        bool incoming;
        int entry;
        int code;
    } cases[] = {{true, 3, 6}, {false, 3, 3}, {true, 0, 0}, {false, 2, 2}, {true, 9, 0}};
    for (const auto& c : cases)
    {
        choose(c.incoming ? panel->inTangent() : panel->outTangent(), c.entry);
        const auto& k = panel->curve().keys[0];
        EXPECT_EQ(c.incoming ? k.in_tangent_type : k.out_tangent_type, c.code) << c.entry;
    }
    choose(panel->preInfinity(), 4);
    EXPECT_EQ(panel->curve().pre_infinity, 4);
    choose(panel->postInfinity(), 2);
    EXPECT_EQ(panel->curve().post_infinity, 2);
    toggle(MainPanel::ID_WEIGHTED, true);
    EXPECT_TRUE(panel->curve().weighted);
}

TEST_F(SpEditorPanelTest, UndoRedoAndDeleteAll)
{
    const Builder first = curveOf({{0, 0}, {10, 5}});
    panel->set_curve_builder(first);
    EXPECT_FALSE(panel->canUndo());
    panel->undo(); // one snapshot: nothing happens
    EXPECT_EQ(panel->curve(), first);

    select(1);
    for (int i = 0; i < 200; ++i)
        type(1, wxString::Format("%d", i + 100));
    EXPECT_EQ(panel->curve().keys[1].value, 299);
    EXPECT_EQ(undoSteps(), 200);
    EXPECT_EQ(panel->curve(), first);
    panel->redo();
    EXPECT_EQ(panel->curve().keys[1].value, 100);
    select(1);
    type(1, "7");
    panel->redo(); // the edit dropped what followed
    EXPECT_EQ(panel->curve().keys[1].value, 7);

    ci::test::ModalDialogAnswers answers;
    answers.answer(wxID_NO);
    const Builder kept = panel->curve();
    tool(MainPanel::ID_DELETE_ALL_KEYS);
    EXPECT_EQ(panel->curve(), kept);
    // Nothing recorded: one Undo goes back past the last edit.
    panel->undo();
    EXPECT_EQ(panel->curve().keys[1].value, 100);
    panel->redo();
    EXPECT_EQ(panel->curve(), kept);
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Do you really want to delete all keys?");
    answers.answer(wxID_YES);
    tool(MainPanel::ID_DELETE_ALL_KEYS);
    EXPECT_TRUE(panel->curve().keys.empty());
    EXPECT_EQ(panel->canvas->getNumKeys(), 0);
    EXPECT_EQ(panel->canvas->pickKey(at(10, 7).x, at(10, 7).y), -1);
    tool(MainPanel::ID_UNDO);
    EXPECT_EQ(panel->curve(), kept);
}

TEST_F(SpEditorPanelTest, ZoomExtentsAndLocks)
{
    SpEditorGLCanvas& canvas = *panel->canvas;
    const struct
    {
        Builder curve;
        sp_editor::View expected;
    } cases[] = {
        {Builder(), {1, 1, 0, 0}},
        {curveOf({{3600, 20}}), {1, 1, -3600, -20}},
        {curveOf({{0, 5}, {10, 5}}), {0.08f, 1, -5, -5}},
    };
    for (const auto& c : cases)
    {
        panel->set_curve_builder(c.curve);
        canvas.setView({3, 3, 7, 7});
        canvas.ComputeZoomExtents();
        const sp_editor::View v = canvas.view();
        EXPECT_FLOAT_EQ(v.scaleX, c.expected.scaleX);
        EXPECT_FLOAT_EQ(v.scaleY, c.expected.scaleY);
        EXPECT_FLOAT_EQ(v.offsetX, c.expected.offsetX);
        EXPECT_FLOAT_EQ(v.offsetY, c.expected.offsetY);
    }

    panel->getToolBar()->ToggleTool(MainPanel::ID_LOCK_ZOOM_X, true);
    canvas.setView({2, 2, 1, 1});
    tool(MainPanel::ID_ZOOM_IN);
    EXPECT_FLOAT_EQ(canvas.view().scaleX, 2);
    EXPECT_FLOAT_EQ(canvas.view().scaleY, 2.4f);
    tool(MainPanel::ID_ZOOM_OUT);
    EXPECT_FLOAT_EQ(canvas.view().scaleX, 2);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    canvas.GetEventHandler()->ProcessEvent(wheel);
    EXPECT_FLOAT_EQ(canvas.view().scaleX, 2);
    tool(MainPanel::ID_ZOOM_EXTENTS);
    EXPECT_FLOAT_EQ(canvas.view().scaleX, 2);
    EXPECT_FLOAT_EQ(canvas.view().offsetX, 1);
    EXPECT_FLOAT_EQ(canvas.view().offsetY, -5);
    panel->getToolBar()->ToggleTool(MainPanel::ID_LOCK_ZOOM_X, false);

    // The wheel holds the scales within 1e-8 to 1e7; the tools do not.
    canvas.setView({9.9e6f, 1.1e-8f, 0, 0});
    canvas.GetEventHandler()->ProcessEvent(wheel);
    EXPECT_FLOAT_EQ(canvas.view().scaleX, 1e7f);
    wheel.m_wheelRotation = -120;
    canvas.GetEventHandler()->ProcessEvent(wheel);
    canvas.GetEventHandler()->ProcessEvent(wheel);
    EXPECT_FLOAT_EQ(canvas.view().scaleY, 1e-8f);
    canvas.setView({1e7f, 1, 0, 0});
    tool(MainPanel::ID_ZOOM_IN);
    EXPECT_FLOAT_EQ(canvas.view().scaleX, 1.2e7f);
}

TEST_F(SpEditorPanelTest, MouseModes)
{
    SpEditorGLCanvas& canvas = *panel->canvas;
    wxAuiToolBar* bar = panel->getToolBar();
    for (int id = MainPanel::ID_ADD_KEY; id <= MainPanel::ID_MOVE_TANGENT; ++id)
        EXPECT_FALSE(bar->GetToolToggled(id));
    panel->set_curve_builder(curveOf({{0, 0}, {10, 5}}));
    const sp_editor::View view = canvas.view();

    // No tool: a click on empty space adds a key there, with the mouse key's defaults.
    const wxPoint empty = at(5, 0);
    click(empty);
    EXPECT_TRUE(bar->GetToolToggled(MainPanel::ID_ADD_KEY));
    ASSERT_EQ(panel->curve().keys.size(), 3u);
    const auto& added = panel->curve().keys[1];
    EXPECT_NEAR(added.time, 5, 0.2);
    EXPECT_EQ(added.in_tangent_type, 6);
    EXPECT_EQ(added.in_weight, 0.20000000298023224);
    EXPECT_EQ(canvas.m_selectedKeys.front(), 1);

    // Delete key on empty space records nothing.
    bar->ToggleTool(MainPanel::ID_DELETE_KEY, true);
    const Builder three = panel->curve();
    click(at(2, 3));
    EXPECT_EQ(panel->curve(), three);
    panel->undo();
    EXPECT_EQ(panel->curve().keys.size(), 2u); // the add was the last step
    panel->redo();

    // A drag is one snapshot; onto another key's exact time it keeps its place for that step.
    bar->ToggleTool(MainPanel::ID_MOVE, true);
    canvas.setView(view);
    const wxPoint from = at(10, 5);
    ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, from);
    EXPECT_EQ(canvas.getMode(), SpEditorGLCanvas::MODE_MOVE_KEY);
    ci::test::sendMouse(canvas, wxEVT_MOTION, from + wxPoint(0, -10));
    const double movedValue = panel->curve().keys[2].value;
    EXPECT_GT(movedValue, 5);
    const float w = float(canvas.GetClientSize().x);
    ci::test::sendMouse(canvas, wxEVT_MOTION, from + wxPoint(-20, 0));
    ci::test::sendMouse(canvas, wxEVT_LEFT_UP, from + wxPoint(-20, 0));
    EXPECT_EQ(canvas.getMode(), SpEditorGLCanvas::MODE_IDLE);
    EXPECT_LT(panel->curve().keys[2].time, 10);
    panel->undo();
    EXPECT_EQ(panel->curve(), three);

    // Dragged onto the exact time of another key: for that step the key stays
    // where it was, the other key is untouched, and the drag goes on with the
    // same key. The other key sits where a 40-pixel move lands, computed as
    // the canvas computes it.
    {
        const sp_editor::View v = canvas.view();
        const int dx = -40;
        const float landing = float(dx) / (w * v.scaleX) + 10.0f;
        ASSERT_LT(landing, 10.0f);
        const Builder blocked = curveOf({{double(landing), 0}, {10, 5}});
        panel->set_curve_builder(blocked);
        canvas.setView(v);
        const wxPoint press = at(10, 5);
        ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, press);
        ASSERT_EQ(canvas.getMode(), SpEditorGLCanvas::MODE_MOVE_KEY);
        ci::test::sendMouse(canvas, wxEVT_MOTION, press + wxPoint(dx, 0));
        EXPECT_EQ(panel->curve(), blocked);
        EXPECT_EQ(canvas.m_selectedKeys, std::vector<int>{1});
        ci::test::sendMouse(canvas, wxEVT_MOTION, press + wxPoint(dx + 5, -10));
        ASSERT_EQ(panel->curve().keys.size(), 2u);
        EXPECT_EQ(panel->curve().keys[0], blocked.keys[0]);
        EXPECT_GT(panel->curve().keys[1].time, double(landing));
        EXPECT_LT(panel->curve().keys[1].time, 10);
        EXPECT_GT(panel->curve().keys[1].value, 5);
        ci::test::sendMouse(canvas, wxEVT_LEFT_UP, press + wxPoint(dx + 5, -10));
        panel->undo();
        EXPECT_EQ(panel->curve(), blocked);

        // Losing the mouse to another window ends the drag with its one snapshot.
        ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, press);
        ci::test::sendMouse(canvas, wxEVT_MOTION, press + wxPoint(5, 5));
        wxMouseCaptureLostEvent lost(canvas.GetId());
        canvas.GetEventHandler()->ProcessEvent(lost);
        if (canvas.HasCapture())
            canvas.ReleaseMouse();
        EXPECT_EQ(canvas.getMode(), SpEditorGLCanvas::MODE_IDLE);
        EXPECT_NE(panel->curve(), blocked);
        panel->undo();
        EXPECT_EQ(panel->curve(), blocked);
    }

    // A view zoomed out to nothing places no key.
    bar->ToggleTool(MainPanel::ID_ADD_KEY, true);
    const Builder beforeAdd = panel->curve();
    canvas.setView({0, 0, 0, 0});
    click(wxPoint(50, 50));
    EXPECT_EQ(panel->curve(), beforeAdd);
    EXPECT_TRUE(panel->canRedo()); // no snapshot recorded, which would have dropped the redo

    // A handle dragged back onto its key stores the weight floor.
    Builder fixed = curveOf({{0, 0}, {10, 5}});
    fixed.keys[1].out_tangent_type = 0;
    fixed.keys[1].out_weight = 2;
    panel->set_curve_builder(fixed);
    bar->ToggleTool(MainPanel::ID_MOVE_TANGENT, true);
    // Pressed a little beyond the handle's end, so that coming back onto
    // the key shortens the handle by more than its length.
    const wxPoint handle = at(12, 5) + wxPoint(6, 0);
    ASSERT_EQ(canvas.pickTangent(handle.x, handle.y), 3);
    ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, handle);
    EXPECT_EQ(canvas.getMode(), SpEditorGLCanvas::MODE_MOVE_TANGENT);
    ci::test::sendMouse(canvas, wxEVT_MOTION, at(10, 5));
    ci::test::sendMouse(canvas, wxEVT_LEFT_UP, at(10, 5));
    EXPECT_EQ(panel->curve().keys[1].out_weight, 0.0010000000474974513);
    EXPECT_EQ(panel->curve().keys.size(), 2u);

    // Right drag pans.
    const sp_editor::View before = canvas.view();
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetPosition(wxPoint(100, 100));
    canvas.GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(canvas.getMode(), SpEditorGLCanvas::MODE_PAN);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(130, 100));
    canvas.GetEventHandler()->ProcessEvent(motion);
    wxMouseEvent rightUp(wxEVT_RIGHT_UP);
    canvas.GetEventHandler()->ProcessEvent(rightUp);
    EXPECT_EQ(canvas.getMode(), SpEditorGLCanvas::MODE_IDLE);
    EXPECT_FLOAT_EQ(canvas.view().offsetX, before.offsetX + 30.0f / (w * before.scaleX));
}

TEST_F(SpEditorPanelTest, PickingSquaresAndOrder)
{
    const struct
    {
        int width;
        int side;
    } squares[] = {{300, 10}, {90, 6}, {900, 20}, {30, 6}};
    for (const auto& s : squares)
        EXPECT_EQ(sp_editor::pickSquareSide(s.width), s.side) << s.width;

    SpEditorGLCanvas& canvas = *panel->canvas;
    panel->set_curve_builder(curveOf({{0, 0}, {0.001, 0}, {10, 0}}));
    canvas.setView({1, 1, 0, 0});
    const wxPoint p = at(0.0005, 0);
    EXPECT_EQ(canvas.pickKey(p.x, p.y), 0);
    const int half = sp_editor::pickSquareSide(canvas.GetClientSize().x) / 2;
    EXPECT_EQ(canvas.pickKey(p.x + half + 2, p.y), -1);
}

TEST_F(SpEditorPanelTest, DrawingReadBack)
{
    Builder b = curveOf({{-0.3, -0.2}, {0.3, 0.2}});
    panel->set_curve_builder(b);
    TestCanvas& canvas = *panel->canvas;
    canvas.setView({1, 1, 0, 0});
    select(1);
    canvas.drawMarker = true;
    canvas.markerX = -0.3f;
    canvas.markerY = 0.3f;
    const wxImage image = frameImage();
    ASSERT_TRUE(image.IsOk());
    const auto colour = [&](wxPoint p)
    { return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)); };
    EXPECT_EQ(colour(at(-0.3, -0.2)), wxColour(255, 255, 0)); // a key
    EXPECT_EQ(colour(at(0.3, 0.2)), wxColour(255, 0, 0));     // the selected key
    // The axis lies on a pixel boundary: either row next to it.
    const wxPoint onAxis = at(0.2, 0);
    const wxColour axis = colour(onAxis).Blue() == 255 ? colour(onAxis) : colour(onAxis + wxPoint(0, 1));
    EXPECT_NEAR(axis.Red(), 178.5, 1.0);
    EXPECT_NEAR(axis.Green(), 178.5, 1.0);
    EXPECT_EQ(axis.Blue(), 255);
    // The curve, where the sampled curve says it is.
    const wxPoint onCurve = at(-0.15, panel->sampled().sample(-0.15));
    bool white = false;
    for (int dy = -1; dy <= 1; ++dy)
        white = white || colour(onCurve + wxPoint(0, dy)) == wxColour(255, 255, 255);
    EXPECT_TRUE(white);
    // The hooks ran, the marker under the world transform.
    EXPECT_GT(canvas.preDraws, 0);
    EXPECT_GT(canvas.postDraws, 0);
    EXPECT_EQ(colour(at(-0.3, 0.3)), wxColour(0, 255, 0));
    EXPECT_EQ(colour(at(-0.3 + 0.49, 0.3)), wxColour(0, 255, 0));
    EXPECT_EQ(colour(wxPoint(image.GetWidth() - 3, image.GetHeight() - 3)), wxColour(0, 0, 0));
}

TEST_F(SpEditorPanelTest, CanvasOnADisplayThatRefusesTheSampleCount)
{
    auto* other = new wxFrame(nullptr, wxID_ANY, "refused", wxDefaultPosition, wxSize(400, 400));
    auto* refused = new TestPanel(other, 64);
    other->Show();
    ci::test::processPendingEvents();
    refused->set_curve_builder(curveOf({{-0.2, 0}, {0.2, 0}}));
    refused->canvas->setView({1, 1, 0, 0});
    refused->canvas->Refresh(false);
    refused->canvas->Update();
    ci::test::processPendingEvents();
    wxImage image;
    refused->canvas->getScreenshot(image, 0, 0);
    ASSERT_TRUE(image.IsOk());
    int x = 0;
    int y = 0;
    refused->canvas->worldToClient(-0.2f, 0.0f, x, y);
    EXPECT_GT(image.GetRed(x, y), 200);
    EXPECT_GT(image.GetGreen(x, y), 200);
    other->Destroy();
    ci::test::processPendingEvents();
}

TEST_F(SpEditorPanelTest, LoadAndSaveTools)
{
    ci::test::ModalDialogAnswers answers;
    const Builder shown = curveOf({{0, 1}, {10, 2}});
    panel->set_curve_builder(shown);

    // Cancelled dialogs do nothing.
    answers.answer(wxID_CANCEL);
    tool(MainPanel::ID_SAVE_CURVE);
    answers.answer(wxID_CANCEL);
    tool(MainPanel::ID_LOAD_CURVE);
    EXPECT_EQ(panel->curve(), shown);
    EXPECT_EQ(answers.titles().size(), 2u);
    EXPECT_FALSE(panel->canUndo());

    // Saved under the name chosen, without an extension added.
    const auto path = folder / "curve";
    answers.chooseFile(wxString(path.string()));
    tool(MainPanel::ID_SAVE_CURVE);
    EXPECT_EQ(TorviKastelworksWidgets::curve_file::load(path.string()), shown);

    // A failed save (a file-size limit below the file's size) keeps the old
    // file, leaves no temporary file and says so.
    const std::string before = contents(path);
    Builder big;
    for (int i = 0; i < 2000; ++i)
        big.addKey(key(i, i));
    panel->set_curve_builder(big);
    struct rlimit saved
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limit = saved;
    limit.rlim_cur = 4096;
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    answers.chooseFile(wxString(path.string()));
    answers.answer(wxID_OK);
    tool(MainPanel::ID_SAVE_CURVE);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(answers.messages().back(), "Unable to save curve. Operation aborted");
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    panel->undo();

    // A load is one undo step and fits the view, also for one key.
    Builder one = curveOf({{3600, 20}});
    ASSERT_TRUE(TorviKastelworksWidgets::curve_file::save((folder / "one.vtc").string(), one));
    panel->canvas->setView({5, 5, 0, 0});
    answers.chooseFile(wxString((folder / "one.vtc").string()));
    tool(MainPanel::ID_LOAD_CURVE);
    EXPECT_EQ(panel->curve(), one);
    EXPECT_FLOAT_EQ(panel->canvas->view().offsetX, -3600);
    EXPECT_FLOAT_EQ(panel->canvas->view().scaleX, 1);
    panel->undo();
    EXPECT_EQ(panel->curve(), shown);

    // A damaged file: the message, and curve, history and view as they were.
    {
        std::ofstream bad(folder / "bad.vtc", std::ios::binary);
        bad << "not a curve";
    }
    const sp_editor::View view = panel->canvas->view();
    const bool couldRedo = panel->canRedo();
    answers.chooseFile(wxString((folder / "bad.vtc").string()));
    answers.answer(wxID_OK);
    tool(MainPanel::ID_LOAD_CURVE);
    EXPECT_EQ(answers.messages().back(), "Unable to load curve. Operation aborted");
    EXPECT_EQ(panel->curve(), shown);
    EXPECT_EQ(panel->canRedo(), couldRedo);
    EXPECT_EQ(panel->canvas->view().scaleX, view.scaleX);
    EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(SpEditorPanelTest, ThemeNamesTheToolSourcesAndMissingResourcesStillWork)
{
    auto layout = widgets_test::makeGreyLayout();
    panel->setGraphicLayout(layout);
    const auto* names = dynamic_cast<const ci::wx::ClientData*>(panel->getToolBar()->GetClientObject());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->value("original_bitmap_filename", 1000), "tiw_spe_LoadCurve_24x24.png");
    EXPECT_EQ(names->value("original_bitmap_filename", 1014), "tiw_spe_Weighted_24x24.png");
    EXPECT_EQ(panel->getToolBar()->FindTool(MainPanel::ID_UNDO)->GetShortHelp(), "");
    EXPECT_EQ(panel->getToolBar()->FindTool(MainPanel::ID_UNDO)->GetLabel(), "tool");

    // A resource folder without the pictures and cursors: the panel still works.
    wxSetWorkingDirectory(wxString(folder.string()));
    auto* bare = new TestPanel(frame);
    bare->set_curve_builder(curveOf({{0, 0}, {1, 1}}));
    bare->canvas->m_selectedKeys.assign(1, 0);
    bare->canvas->updateKeyControls();
    EXPECT_EQ(bare->field(1)->GetValue(), "0.0000");
    bare->Destroy();
}

} // namespace

} // namespace sp_editor_test

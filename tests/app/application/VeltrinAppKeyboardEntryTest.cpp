// Typed coordinates on the Lines tab of the real main window, as a user
// types them: the rectangle of "A first wall" by its corner and size through
// a press on "Use keyboard", then a line from a clicked first point by its
// length through Enter, with a text that is no number and a negative length
// refused on the way, and Edit > Undo taking the line back. The lines are
// checked in the section's lines graph and on the repainted canvas. A
// rectangle typed far outside the view brings the drawing into view.

#include "../../customWXWidgets/wxTorviParamsPanel/StrictNumberFieldInput.h"
#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "Graph2DGUIManagerInst.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "Settings.h"
#include "VeltrinApp.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"

#include "parameter/Parameters.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace veltrin_app_test
{
// Named apart: the unity build joins this file with the other road tests.
namespace keyboard_entry_road
{

using Lines = ci::geometry::LinesGUIManager;
using Tool = TorviKastelworksWidgets::palette::Tool;
using Segment = std::pair<Vec2, Vec2>;

// The type choice of the dialog, a themed combo box or a plain choice, and
// the labels it offers.
wxWindow* typeChoice(wxWindow* window)
{
    if (dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(window) != nullptr ||
        dynamic_cast<wxChoice*>(window) != nullptr)
        return window;
    for (wxWindow* child : window->GetChildren())
        if (wxWindow* found = typeChoice(child))
            return found;
    return nullptr;
}
std::vector<wxString> labelsOf(wxWindow* choice)
{
    std::vector<wxString> labels;
    if (auto* combo = dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(choice))
        for (unsigned int n = 0; n < combo->GetCount(); ++n)
            labels.push_back(combo->GetString(n));
    else if (auto* plain = dynamic_cast<wxChoice*>(choice))
        for (unsigned int n = 0; n < plain->GetCount(); ++n)
            labels.push_back(plain->GetString(n));
    return labels;
}
// The entry labelled `label` chosen as a user chooses it.
bool choose(wxWindow* choice, const wxString& label)
{
    const std::vector<wxString> labels = labelsOf(choice);
    const auto it = std::find(labels.begin(), labels.end(), label);
    if (it == labels.end())
        return false;
    ci::test::chooseEntry(choice, static_cast<int>(it - labels.begin()));
    ci::test::processPendingEvents();
    return true;
}

std::vector<Segment> linesOf(const Lines& editor)
{
    std::vector<Segment> lines;
    for (const auto* arch : editor.getGraph()->getArches())
        lines.emplace_back(arch->getNode1()->position, arch->getNode2()->position);
    return lines;
}

// True when `lines` holds a line between a and b (either way), ends within 1e-9 m.
bool holds(const std::vector<Segment>& lines, const Vec2& a, const Vec2& b)
{
    const auto near = [](const Vec2& p, const Vec2& q)
    { return std::abs(p.x - q.x) <= 1e-9 && std::abs(p.y - q.y) <= 1e-9; };
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Segment& s) {
                           return (near(s.first, a) && near(s.second, b)) ||
                                  (near(s.first, b) && near(s.second, a));
                       });
}

struct Colour
{
    int r = -1;
    int g = -1;
    int b = -1;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
};

Colour colourAt(const wxImage& shot, const wxPoint& p)
{
    if (!shot.IsOk() || p.x < 0 || p.y < 0 || p.x >= shot.GetWidth() || p.y >= shot.GetHeight())
        return {};
    return {shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y)};
}

// A pixel within two of `p` that differs from the background.
bool linePixelNear(const wxImage& shot, const wxPoint& p, const Colour& background)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
        {
            const Colour c = colourAt(shot, p + wxPoint(dx, dy));
            if (c.r >= 0 && !(c == background))
                return true;
        }
    return false;
}

TEST(VeltrinAppKeyboardEntryTest, ARectangleAndALineTypedOnTheLinesTab)
{
    roadTestFromAnEmptyStart(
        [](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            const auto walk = [&]
            {
                ASSERT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));
                Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
                viewWall(canvas);
                // Grid snapping is on by default; a 5 cm grid.
                (*ci::pparam("grid_and_axis", running.m_settings->m_parameters))["grid_size"] = 0.05f;
                const auto lines =
                    boost::dynamic_pointer_cast<Lines>(frame.getCurrentConstructionLinesManager());
                ASSERT_TRUE(lines);
                ASSERT_TRUE(lines->getGraph()->getArches().empty());
                auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
                wxBitmapButton* keyboard = palette->toolButton(Tool::keyboard);
                ASSERT_NE(keyboard, nullptr);
                wxImage empty;
                canvas.getScreenshot(empty, 0, 0);
                const Colour background = colourAt(empty, pixelOf(canvas, {0.15, 0.5}));

                // (1) The rectangle tool, then a press on "Use keyboard".
                click(*palette->toolButton(Tool::createRectangle));
                ci::test::processPendingEvents();
                ASSERT_TRUE(keyboard->IsEnabled());
                std::vector<wxString> forms;
                dialogs.whileShown(
                    [&](wxDialog& dialog)
                    {
                        EXPECT_EQ(dialog.GetTitle(), "Add Rectangle");
                        wxWindow* choice = typeChoice(&dialog);
                        ASSERT_NE(choice, nullptr);
                        forms = labelsOf(choice);
                        ASSERT_TRUE(choose(choice, "Rectangle by size"));
                        ci::test::enterInField(dialog, "Corner X", "0");
                        ci::test::enterInField(dialog, "Corner Y", "0");
                        ci::test::enterInField(dialog, "Width", "300");
                        ci::test::enterInField(dialog, "Height", "1000");
                        ci::test::pressDialogButton(dialog, wxID_OK);
                    });
                ci::test::sendMouse(*keyboard, wxEVT_LEFT_DOWN, {3, 3});
                ci::test::processPendingEvents();
                EXPECT_EQ(dialogs.pending(), 0u);
                EXPECT_EQ(forms, (std::vector<wxString>{"Rectangle by corners", "Rectangle by size"}));
                const std::vector<Segment> rectangle = linesOf(*lines);
                EXPECT_EQ(rectangle.size(), 4u);
                EXPECT_TRUE(holds(rectangle, {0, 0}, {0.3, 0}));
                EXPECT_TRUE(holds(rectangle, {0.3, 0}, {0.3, 1}));
                EXPECT_TRUE(holds(rectangle, {0.3, 1}, {0, 1}));
                EXPECT_TRUE(holds(rectangle, {0, 1}, {0, 0}));
                EXPECT_EQ(lines->getUndoStack().getStack().size(), 1u) << "one Undo step";
                EXPECT_EQ(lines->getCurrentOperationMode(), Lines::OperationRectangle);
                EXPECT_TRUE(lines->getOperationPositions().empty());
                paint(canvas);
                wxImage drawn;
                canvas.getScreenshot(drawn, 0, 0);
                for (const Vec2& side : {Vec2(0.15, 0), Vec2(0.3, 0.5), Vec2(0.15, 1), Vec2(0, 0.5)})
                    EXPECT_TRUE(linePixelNear(drawn, pixelOf(canvas, side), background))
                        << side.x << ", " << side.y;

                // (2) A line: its first point clicked at (0, 0), the pointer
                // straight above it, Enter on the Lines tab.
                click(*palette->toolButton(Tool::createLine));
                clickAt(canvas, {0.0, 0.0});
                ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, {0.0, 0.4}));
                ci::test::processPendingEvents();
                ASSERT_EQ(lines->getOperationPositions().size(), 1u);
                const std::vector<Vec2> firstPoint = lines->getOperationPositions();
                const auto pressEnter = [&]
                {
                    wxKeyEvent enter(wxEVT_KEY_DOWN);
                    enter.m_keyCode = WXK_RETURN;
                    enter.SetEventObject(frame.getLinesPanel());
                    frame.getLinesPanel()->GetEventHandler()->ProcessEvent(enter);
                    ci::test::processPendingEvents();
                };
                std::vector<wxString> refusals;
                dialogs.whileShown(
                    [&](wxDialog& dialog)
                    {
                        EXPECT_EQ(dialog.GetTitle(), "Add Line");
                        EXPECT_EQ(typeChoice(&dialog), nullptr) << "the short dialog";
                        EXPECT_NE(ci::test::fieldNamed(&dialog, "First vertex X"), nullptr);
                        ci::test::enterInField(dialog, "Length", "abc");
                        dialogs.answer(wxID_OK);
                        ci::test::pressDialogButton(dialog, wxID_OK);
                        EXPECT_TRUE(dialog.IsModal()) << "the dialog stays";
                        ci::test::enterInField(dialog, "Length", "-300");
                        dialogs.answer(wxID_OK);
                        ci::test::pressDialogButton(dialog, wxID_OK);
                        EXPECT_TRUE(dialog.IsModal()) << "the dialog stays";
                        ci::test::pressDialogButton(dialog, wxID_CANCEL);
                    });
                pressEnter();
                EXPECT_EQ(dialogs.pending(), 0u);
                ASSERT_GE(dialogs.messages().size(), 2u);
                const std::size_t m = dialogs.messages().size();
                EXPECT_EQ(dialogs.messages()[m - 2], "Length must be a number.");
                EXPECT_EQ(dialogs.messages()[m - 1], "Length must be greater than zero.");
                EXPECT_EQ(linesOf(*lines).size(), 4u);
                EXPECT_EQ(lines->getUndoStack().getStack().size(), 1u);
                EXPECT_EQ(lines->getOperationPositions(), firstPoint) << "the first point stays";

                // (3) Enter again and 500 mm.
                dialogs.whileShown(
                    [&](wxDialog& dialog)
                    {
                        ci::test::enterInField(dialog, "Length", "500");
                        ci::test::pressDialogButton(dialog, wxID_OK);
                    });
                pressEnter();
                EXPECT_EQ(dialogs.pending(), 0u);
                const std::vector<Segment> withLine = linesOf(*lines);
                EXPECT_EQ(withLine.size(), 5u);
                EXPECT_TRUE(holds(withLine, {0, 0}, {0, 0.5}));
                EXPECT_TRUE(lines->getOperationPositions().empty());

                // Edit > Undo.
                wxCommandEvent undo(wxEVT_MENU, Veltrin::ID_UNDO);
                undo.SetEventObject(&frame);
                frame.ProcessWindowEvent(undo);
                ci::test::processPendingEvents();
                const std::vector<Segment> afterUndo = linesOf(*lines);
                EXPECT_EQ(afterUndo.size(), 4u);
                EXPECT_FALSE(holds(afterUndo, {0, 0}, {0, 0.5}));
                EXPECT_TRUE(holds(afterUndo, {0.3, 0}, {0.3, 1}));
                // The canvas took the pointer with the press of the first
                // point and was given it back after the entry: it holds it
                // while the line tool runs, until a release there.
                EXPECT_TRUE(canvas.HasCapture());
                canvas.ReleaseMouse();
            };
            walk();
        });
}

// "Rectangle by size" typed on the empty project far outside the view, at
// (5000, 5000) mm, 300 x 1000 mm: the view fits the drawing, which fills a
// good part of it; a second rectangle typed inside the view leaves the
// camera where it is.
TEST(VeltrinAppKeyboardEntryTest, ARectangleTypedOutsideTheViewComesIntoView)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            Veltrin::test::settleTasks(frame);
            ASSERT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            const auto lines = boost::dynamic_pointer_cast<Lines>(frame.getCurrentConstructionLinesManager());
            ASSERT_TRUE(lines);
            auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
            click(*palette->toolButton(Tool::createRectangle));
            ci::test::processPendingEvents();
            const auto typeRectangle = [&](const char* x, const char* y, const char* width, const char* height)
            {
                dialogs.whileShown(
                    [=](wxDialog& dialog)
                    {
                        ASSERT_TRUE(choose(typeChoice(&dialog), "Rectangle by size"));
                        ci::test::enterInField(dialog, "Corner X", x);
                        ci::test::enterInField(dialog, "Corner Y", y);
                        ci::test::enterInField(dialog, "Width", width);
                        ci::test::enterInField(dialog, "Height", height);
                        ci::test::pressDialogButton(dialog, wxID_OK);
                    });
                ci::test::sendMouse(*palette->toolButton(Tool::keyboard), wxEVT_LEFT_DOWN, {3, 3});
                ci::test::processPendingEvents();
                paint(canvas);
            };
            const auto& shown = canvas.getCamera()->getVisibleRect();

            typeRectangle("5000", "5000", "300", "1000");
            ASSERT_EQ(linesOf(*lines).size(), 4u);
            EXPECT_TRUE(holds(linesOf(*lines), {5.0, 5.0}, {5.3, 5.0}));
            EXPECT_LE(shown.left, 5.0);
            EXPECT_GE(shown.right, 5.3);
            EXPECT_LE(shown.bottom, 5.0);
            EXPECT_GE(shown.top, 6.0);
            EXPECT_GE(std::max(0.3 / (shown.right - shown.left), 1.0 / (shown.top - shown.bottom)), 0.6)
                << shown.left << " " << shown.bottom << " " << shown.right << " " << shown.top;

            const Veltrin::CameraView fitted = *canvas.getCamera()->getCurrentView();
            typeRectangle("5050", "5100", "100", "200");
            EXPECT_EQ(linesOf(*lines).size(), 8u);
            const Veltrin::CameraView after = *canvas.getCamera()->getCurrentView();
            EXPECT_EQ(after.center.x, fitted.center.x);
            EXPECT_EQ(after.center.y, fitted.center.y);
            EXPECT_EQ(after.zoom, fitted.zoom);
            EXPECT_EQ(dialogs.pending(), 0u);
        });
}

} // namespace keyboard_entry_road
} // namespace veltrin_app_test

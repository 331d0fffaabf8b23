// Grouping construction lines as a user does it, in the real application
// object's run on the empty project of the start: two rectangles drawn on the
// Lines tab, the left one's vertices caught in a rubber band and grouped with
// the advanced tools, the group entered with a double-click and left with
// Escape; both areas filled on the Areas tab and the left one hidden and shown
// with a corner handle of its group's box; on the Lines tab the refusal to
// dissolve a group whose areas are hidden, the ungroup, and Edit > Undo
// bringing the group back with its bind to the area.
//
// The start-up template chooser is switched off in the user's settings file
// ("gui"/"startup_template_selection" false), so that the run starts on the
// empty project without a dialog; the advanced tools start hidden
// ("gui"/"advanced_construction_lines" false) and are shown with the
// palette's switch. Modal dialogs go through ci::test::ModalDialogAnswers.
// With VELTRIN_SCREENSHOT_DIR set, the window with the left area hidden is
// written there as grouping-hidden.png.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "Graph2DCyclicGUIManagerInst.h"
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
#include "WindowCapture.h"
#include "wxTorviConstructionMaterials2/DefaultMaterials.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "parameter/Parameters.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace veltrin_app_test
{
// Named apart: the unity build joins this file with the other road tests.
namespace grouping_road
{

using veltrin_app_test::Vec2;
using veltrin_app_test::click;
using veltrin_app_test::clickAt;
using veltrin_app_test::drag;
using veltrin_app_test::paint;
using veltrin_app_test::pixelOf;
using veltrin_app_test::selectPage;
using veltrin_app_test::settleView;
using Vec3 = ci::math::vec3<double>;
using Lines = ci::geometry::LinesGUIManager;
using Areas = ci::geometry::AreasGUIManager;
using Tool = TorviKastelworksWidgets::palette::Tool;
using Material = ci::heat_conduction_2d::Material;

const char* const kTestExecutable = "veltrin_application_tests";
const wxString kRefusal =
    "Can't ungroup hidden groups. Please go to areas tab and re-activate selected groups.";

void writeSettings(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    Veltrin::Settings settings;
    ci::ParameterMap& gui = *ci::pparam("gui", settings.m_parameters);
    gui["startup_template_selection"] = false;
    gui["advanced_construction_lines"] = false;
    ASSERT_EQ(settings.save(file.wstring()), 1);
}

// A right click ends the running tool.
void rightClickAt(Veltrin::GLCanvas& canvas, const Vec2& at)
{
    for (const wxEventType type : {wxEVT_MOTION, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP})
    {
        wxMouseEvent event(type);
        event.SetPosition(pixelOf(canvas, at));
        event.m_rightDown = type == wxEVT_RIGHT_DOWN;
        event.SetEventObject(&canvas);
        canvas.GetEventHandler()->ProcessEvent(event);
    }
    paint(canvas);
}

void pressEscape(Veltrin::GLCanvas& canvas)
{
    for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP})
    {
        wxKeyEvent event(type);
        event.m_keyCode = WXK_ESCAPE;
        event.SetEventObject(&canvas);
        canvas.GetEventHandler()->ProcessEvent(event);
    }
    paint(canvas);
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

// Whether the button is enabled once the update-UI pass has run.
bool enabled(wxWindow& button)
{
    button.GetParent()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return button.IsEnabled();
}

struct Colour
{
    int r;
    int g;
    int b;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Colour& c)
{
    return out << '(' << c.r << ',' << c.g << ',' << c.b << ')';
}

Colour colourAt(Veltrin::GLCanvas& canvas, const Vec2& world)
{
    paint(canvas);
    wxImage shot;
    canvas.getScreenshot(shot, 0, 0);
    EXPECT_TRUE(shot.IsOk());
    if (!shot.IsOk())
        return {-1, -1, -1};
    const wxPoint p = pixelOf(canvas, world);
    return {shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y)};
}

// The positions of the nodes a group holds directly, sorted.
std::vector<std::pair<double, double>> groupPositions(const Lines& editor,
                                                      const ci::geometry::Graph2DGroup& group)
{
    std::vector<std::pair<double, double>> out;
    const auto& nodes = editor.getGraph()->getNodes();
    for (const int id : group.getNodes())
        if (id >= 0 && static_cast<std::size_t>(id) < nodes.size())
            out.emplace_back(std::round(nodes[static_cast<std::size_t>(id)]->position.x * 1000) / 1000,
                             std::round(nodes[static_cast<std::size_t>(id)]->position.y * 1000) / 1000);
    std::sort(out.begin(), out.end());
    return out;
}


TEST(VeltrinAppGroupingTest, GroupHideRefuseShowUngroupAndUndoThroughTheLinesAndAreasTabs)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    writeSettings(user.configFolder(kTestExecutable) / "settings.bin");
    ci::test::ModalDialogAnswers dialogs;
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);

    Material brick;
    Material insulation;
    TorviKastelworksWidgets::makeDefaultMaterial(Material::Standard, brick, false);
    TorviKastelworksWidgets::makeDefaultMaterial(Material::Insulation10077, insulation, false);

    // The left rectangle, its group's handle (the box widened by 5 % on each
    // side) and the inside of each rectangle.
    const Vec2 leftLow(0.0, 0.0);
    const Vec2 leftHigh(1.0, 1.0);
    const Vec2 rightLow(1.5, 0.0);
    const Vec2 rightHigh(2.5, 1.0);
    const Vec2 handle(-0.05, -0.05);
    const Vec2 leftInside(0.5, 0.5);
    const Vec2 rightInside(2.0, 0.5);
    const std::vector<std::pair<double, double>> leftCorners{{0, 0}, {0, 1}, {1, 0}, {1, 1}};

    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            // A failed assertion leaves the walk, and the window still closes.
            const auto walk = [&]
            {
                Veltrin::test::settleTasks(frame);
                ASSERT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));
                EXPECT_TRUE(dialogs.titles().empty()) << "no template chooser";
                Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
                settleView(canvas, {-0.4, -0.4}, {2.9, 1.4}, rightHigh);
                (*ci::pparam("grid_and_axis", running.m_settings->m_parameters))["grid_size"] = 0.05f;

                const auto lines =
                    boost::dynamic_pointer_cast<Lines>(frame.getCurrentConstructionLinesManager());
                ASSERT_TRUE(lines);
                auto& groups = *lines->getGraph()->getGroupsManager();
                auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();

                // Lines: the advanced tools shown with the palette's switch.
                ASSERT_FALSE(palette->isAdvanced());
                ASSERT_TRUE(palette->m_pAdvancedBasic);
                click(*palette->m_pAdvancedBasic);
                ASSERT_TRUE(palette->isAdvanced());
                wxBitmapButton* group = palette->toolButton(Tool::group);
                wxBitmapButton* ungroup = palette->toolButton(Tool::ungroup);
                ASSERT_TRUE(group && ungroup);
                EXPECT_TRUE(group->IsShownOnScreen());
                EXPECT_TRUE(ungroup->IsShownOnScreen());

                click(*palette->toolButton(Tool::createRectangle));
                drag(canvas, leftLow, leftHigh);
                drag(canvas, rightLow, rightHigh);
                ASSERT_EQ(lines->getGraph()->getNodes().size(), 8u);

                // A rubber band of the move tool around the left rectangle.
                click(*palette->toolButton(Tool::moveLine));
                drag(canvas, {-0.2, -0.2}, {1.2, 1.2});
                ASSERT_EQ(lines->getNodeSelection().getSelectedNodes().size(), 4u);
                EXPECT_TRUE(enabled(*group));
                EXPECT_FALSE(enabled(*ungroup)) << "no group holds the selection yet";

                click(*group);
                ASSERT_EQ(groups.getRootGroup()->getChildren().size(), 1u);
                const ci::geometry::Graph2DGroup::ptr made = groups.getRootGroup()->getChildren().front();
                const int groupId = made->getID();
            // The handles answer a press of the whole pick radius with no tool
            // running; the fill tool picks to a hundredth of it.
            const auto pressHandle = [&]
            {
                rightClickAt(canvas, {2.0, 1.3});
                clickAt(canvas, handle);
            };
                EXPECT_EQ(groupPositions(*lines, *made), leftCorners);
                EXPECT_TRUE(made->getChildren().empty());
                EXPECT_TRUE(lines->getNodeSelection().getSelectedNodes().empty());
                // A click on one vertex of the group takes the group as a whole,
                // which can be dissolved but not grouped again on its own.
                clickAt(canvas, leftLow);
                EXPECT_EQ(lines->getNodeSelection().getSelectedNodes().size(), 4u);
                EXPECT_TRUE(enabled(*ungroup));
                EXPECT_FALSE(enabled(*group)) << "one group alone is no new group";

                // Into the group with a double-click on a vertex, out with Escape
                // once no tool runs.
                doubleClickAt(canvas, leftHigh);
                EXPECT_EQ(groups.getCurrentGroup()->getID(), groupId);
                rightClickAt(canvas, {2.0, 1.3});
                EXPECT_EQ(lines->getCurrentOperationMode(), Lines::OperationIdle);
                pressEscape(canvas);
                EXPECT_EQ(groups.getCurrentGroup(), groups.getRootGroup());

                // Areas: both rectangles filled with "Assign materials".
                selectPage(frame, Veltrin::ID_AREAS_PANEL);
                paint(canvas);
                const Colour background = colourAt(canvas, leftInside);
                frame.getAreasPanel()->setFillMaterial(brick);
                ci::test::processPendingEvents();
                clickAt(canvas, leftInside);
                frame.getAreasPanel()->setFillMaterial(insulation);
                ci::test::processPendingEvents();
                clickAt(canvas, rightInside);
                const auto areas =
                    boost::dynamic_pointer_cast<Areas>(frame.getAreasPanel()->getCurrentAreasManager());
                ASSERT_TRUE(areas);
                ASSERT_TRUE(veltrin_app_test::areaAround(*areas, leftInside));
                ASSERT_TRUE(veltrin_app_test::areaAround(*areas, rightInside));
                EXPECT_EQ(veltrin_app_test::areaAround(*areas, leftInside)->m_strName, brick.m_strName);
                // The section's one areas set: the validator both editors share.
                ASSERT_EQ(lines->getSyncValidators().size(), 1u);
                const auto validator = lines->getSyncValidators().front();
                ASSERT_TRUE(validator);
                ASSERT_TRUE(validator->isGroupBinded(groupId)) << "the left area belongs to the group";
                const Colour leftFill = colourAt(canvas, leftInside);
                const Colour rightFill = colourAt(canvas, rightInside);
                EXPECT_NE(leftFill, background);
                EXPECT_NE(rightFill, background);

                // A press at the corner handle of the group's box hides its area.
                pressHandle();
                EXPECT_FALSE(validator->isGroupVisible(groupId));
                EXPECT_FALSE(veltrin_app_test::areaAround(*areas, leftInside));
                EXPECT_EQ(colourAt(canvas, leftInside), background) << "the fill is gone";
                EXPECT_EQ(colourAt(canvas, rightInside), rightFill);
                if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
                {
                    wxImage shot = ci::test::drawnImage(frame);
                    wxImage drawing;
                    canvas.getScreenshot(drawing, 0, 0);
                    if (shot.IsOk() && drawing.IsOk())
                    {
                        const wxPoint at = canvas.GetScreenPosition() - frame.GetScreenPosition();
                        shot.Paste(drawing, at.x, at.y);
                    }
                    EXPECT_TRUE(shot.IsOk() &&
                                shot.SaveFile(wxString(folder) + "/grouping-hidden.png", wxBITMAP_TYPE_PNG));
                }

                // Lines: a hidden group is not dissolved.
                selectPage(frame, Veltrin::ID_LINES_PANEL);
                paint(canvas);
                click(*palette->toolButton(Tool::moveLine));
                clickAt(canvas, leftLow);
                ASSERT_FALSE(lines->getNodeSelection().getSelectedNodes().empty());
                dialogs.answer(wxID_OK);
                click(*ungroup);
                ASSERT_FALSE(dialogs.titles().empty());
                EXPECT_EQ(dialogs.titles().back(), "Error");
                ASSERT_FALSE(dialogs.messages().empty());
                EXPECT_EQ(dialogs.messages().back(), kRefusal);
                ASSERT_EQ(groups.getRootGroup()->getChildren().size(), 1u) << "the group stays";
                EXPECT_EQ(groups.getRootGroup()->getChildren().front()->getID(), groupId);

                // Areas: the handle again shows the area with its material.
                selectPage(frame, Veltrin::ID_AREAS_PANEL);
                paint(canvas);
                pressHandle();
                EXPECT_TRUE(validator->isGroupVisible(groupId));
                ASSERT_TRUE(veltrin_app_test::areaAround(*areas, leftInside));
                EXPECT_EQ(veltrin_app_test::areaAround(*areas, leftInside)->m_strName, brick.m_strName);
                EXPECT_EQ(colourAt(canvas, leftInside), leftFill);

                // Lines: now the group goes, and Edit > Undo brings it back.
                selectPage(frame, Veltrin::ID_LINES_PANEL);
                paint(canvas);
                click(*palette->toolButton(Tool::moveLine));
                clickAt(canvas, leftLow);
                ASSERT_FALSE(lines->getNodeSelection().getSelectedNodes().empty());
                const std::size_t shown = dialogs.titles().size();
                click(*ungroup);
                EXPECT_EQ(dialogs.titles().size(), shown) << "no message this time";
                EXPECT_TRUE(groups.getRootGroup()->getChildren().empty());
                EXPECT_FALSE(validator->isGroupBinded(groupId));
                menuCommand(frame, "Edit", "Undo");
                ASSERT_EQ(groups.getRootGroup()->getChildren().size(), 1u);
                EXPECT_EQ(groupPositions(*lines, *groups.getRootGroup()->getChildren().front()), leftCorners);
                EXPECT_TRUE(validator->isGroupBinded(groupId)) << "the bind came back with the group";

                // Areas: the handle hides the left area again.
                selectPage(frame, Veltrin::ID_AREAS_PANEL);
                paint(canvas);
                pressHandle();
                EXPECT_FALSE(validator->isGroupVisible(groupId));
                EXPECT_FALSE(veltrin_app_test::areaAround(*areas, leftInside));
                EXPECT_EQ(colourAt(canvas, leftInside), background);
                EXPECT_EQ(colourAt(canvas, rightInside), rightFill);
            };
            walk();
            // The drawing was never saved: closing asks, and No lets the window go.
            EXPECT_TRUE(frame.getProject()->isDirty());
            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.titles().size(), 2u) << "only the refusal and the unsaved-changes question";
}

} // namespace grouping_road
} // namespace veltrin_app_test

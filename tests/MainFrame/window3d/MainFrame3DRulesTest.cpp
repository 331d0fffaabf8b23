// The 3D window's rules as tables: section controls kept in step after a
// choice and after the lists were rebuilt, the rename rule, the task a tab
// change starts, where a 3D task's end leads, the "Toggle 3D view" tool and
// the View menu's items.

#include "MainFrame3DRules.h"

#include "MainFrameIds.h"
#include "TaskIds.h"
#include "ViewMode.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

#include <ostream>

namespace Veltrin::frame3d
{

// Stays in the namespace of SectionSelection, because GoogleTest finds a printer through
// argument-dependent lookup. With it a failed EXPECT_EQ shows the four numbers by name; elsewhere
// it would print raw bytes.
std::ostream& operator<<(std::ostream& out, const SectionSelection& s)
{
    return out << "{section " << s.section << ", lines snap " << s.linesSnap << ", areas snap " << s.areasSnap
               << ", 3D choice " << s.choice3D << "}";
}

} // namespace Veltrin::frame3d

namespace
{

using namespace Veltrin;
using namespace Veltrin::frame3d;

TEST(MainFrame3DRulesTest, TheLastItemStandsForTheWholeModel)
{
    // The two questions differ at the edges. Item 3 of 4 is the "3D" item and the whole model.
    // Item 5 of 4 is past the list, so it is not the "3D" item but still shows the whole model, as
    // does no selection (-1) in a list holding just "3D". An empty list answers no to both.
    const struct
    {
        int selection, count;
        bool on3D, whole;
    } cases[] = {
        {3, 4, true, true},    {2, 4, false, false}, {0, 1, true, true},   {-1, 1, false, true},
        {-1, 0, false, false}, {5, 4, false, true},  {0, 0, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(isOn3DItem(c.selection, c.count), c.on3D) << c.selection << " of " << c.count;
        EXPECT_EQ(showsWholeModel(c.selection, c.count), c.whole) << c.selection << " of " << c.count;
    }
}

// Three sections: the Elements, Boundary and Simulation choices hold the
// three names and "3D" (item 3); the snap choices "None" and the names.
TEST(MainFrame3DRulesTest, AChoiceOnOneTabMovesEveryTab)
{
    const struct
    {
        const char* what;
        SectionControl control;
        // item is the new choice in the list of the control; the rest is the state before it. Snap
        // items are shifted by one, since item 0 is "None": snap 2 means section 1.
        int item, current, linesSnap, areasSnap;
        SectionSelection expected;
        // Going to "3D" turns the tool on, and picking a section on Elements asks to leave the 3D
        // view. The Lines and Areas rows expect neither.
        bool enableTool, leave3D;
    } cases[] = {
        {"3D on Boundary keeps the section", SectionControl::Boundary, 3, 1, 2, 3, {1, 0, 0, 3}, true, false},
        {"3D on Simulation", SectionControl::Simulation, 3, 0, 0, 0, {0, 0, 0, 3}, true, false},
        {"section 2 on Elements", SectionControl::Elements, 2, 0, 1, 1, {2, 0, 0, 2}, false, true},
        {"Lines snap on the section itself resets",
         SectionControl::Lines,
         1,
         0,
         2,
         0,
         {1, 0, 0, 1},
         false,
         false},
        {"Lines keeps another snap", SectionControl::Lines, 1, 0, 3, 1, {1, 3, 1, 1}, false, false},
        {"Areas snap on itself resets", SectionControl::Areas, 2, 0, 1, 3, {2, 1, 0, 2}, false, false},
    };
    for (const auto& c : cases)
    {
        // The 4 is the length of a list that ends in "3D", so item 3 is the whole model. In the
        // fourth row Lines picks section 1 while its snap is 2, the same section, so the snap
        // falls back to 0. In the fifth row snap 3 is section 2 and stays.
        const SectionChoiceOutcome outcome =
            sectionChoiceOutcome(c.control, c.item, 4, c.current, c.linesSnap, c.areasSnap);
        EXPECT_EQ(outcome.selection, c.expected) << c.what;
        EXPECT_EQ(outcome.enable3DTool, c.enableTool) << c.what;
        EXPECT_EQ(outcome.leave3DView, c.leave3D) << c.what;
    }
}

TEST(MainFrame3DRulesTest, RebuiltListsKeepWhatStillExists)
{
    const struct
    {
        const char* what;
        // Same order as the expected value: section, Lines snap, Areas snap, 3D choice. The
        // numbers are items of the lists as they were before the rebuild.
        RememberedSelections before;
        // The number of sections after the rebuild, which is also the new item of "3D". An old
        // choice cannot be compared with it alone: {2, 0, 0, 2} with 2 sections left was a section
        // and becomes 1, while {2, 0, 0, 3} was the whole model and becomes 2.
        int sections;
        SectionSelection expected;
    } cases[] = {
        {"all kept", {1, 3, 1, 1}, 3, {1, 3, 1, 1}},
        {"the whole model stays chosen", {1, 0, 0, 3}, 3, {1, 0, 0, 3}},
        {"the removed last section gives the new last one", {2, 0, 0, 2}, 2, {1, 0, 0, 1}},
        {"a snap beyond the sections goes", {0, 3, 3, 0}, 2, {0, 0, 0, 0}},
        {"a snap on the section itself goes", {1, 2, 2, 1}, 3, {1, 0, 0, 1}},
        {"no current section starts at 0", {-1, -1, -1, -1}, 2, {0, 0, 0, 0}},
        {"3D kept after a removal points at the new last item", {2, 0, 0, 3}, 2, {1, 0, 0, 2}},
        {"an added section keeps the whole model", {0, 0, 0, 1}, 2, {0, 0, 0, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rebuiltSelection(c.before, c.sections), c.expected) << c.what;
}

TEST(MainFrame3DRulesTest, ANameIsStoredOnlyWhenItIsNew)
{
    const struct
    {
        // The typed text has to differ from both the stored name and the shown one. Comparing with
        // the stored name alone would save "Component 1" as a real name once the user clicks in
        // and out. An emptied field over a stored name counts as a change.
        const wchar_t *typed, *stored, *shown;
        bool stores;
    } cases[] = {
        {L"Wall", L"", L"Component 1", true},
        {L"Component 1", L"", L"Component 1", false}, // the default name shown, unchanged
        {L"Wall", L"Wall", L"Wall", false},
        {L"Roof", L"Wall", L"Wall", true},
        {L"", L"Wall", L"Wall", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storesSectionName(c.typed, c.stored, c.shown), c.stores) << c.typed;
}

TEST(MainFrame3DRulesTest, EnteringATabStartsItsStep)
{
    const struct
    {
        int pageId;
        // Matters for the Elements tab alone. The Boundary tab starts its copy with either value,
        // and the Lines, Areas and Simulation rows stay 2D although the flag is true.
        bool elementsIn3D;
        PageTask task;
    } cases[] = {
        {ID_ELEMENTS_PANEL, true, PageTask::Extrusion},
        {ID_ELEMENTS_PANEL, false, PageTask::As2D},
        {ID_3D_STRUCTURE_PANEL, false, PageTask::Extrusion},
        {ID_BOUNDARY_PANEL, false, PageTask::BoundaryCopy},
        {ID_BOUNDARY_PANEL, true, PageTask::BoundaryCopy},
        {ID_LINES_PANEL, true, PageTask::As2D},
        {ID_AREAS_PANEL, true, PageTask::As2D},
        {ID_SIMULATION_PANEL, true, PageTask::As2D},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageChangeTask(c.pageId, c.elementsIn3D), c.task) << c.pageId << " " << c.elementsIn3D;
}

TEST(MainFrame3DRulesTest, ATaskEndLeadsToItsViewOrBack)
{
    const struct
    {
        int taskId;
        bool elementsShown;
        // A return page of -1 means the task sends the user to no other tab when it fails.
        int returnPage, viewMode;
        bool boundaryError;
    } cases[] = {
        {GRAPH_EXTRUSION_TASK_ID, false, ID_AREAS_PANEL, ViewGraphExtrusion, false},
        {GRAPH_EXTRUSION_TASK_ID, true, ID_AREAS_PANEL, ViewElementsGroups, false},
        {BOUNDARY_COPY_GRAPH_EXTRUSION_TASK_ID, false, ID_3D_STRUCTURE_PANEL, ViewBoundary, true},
        {SIMULATION_TASK_ID, false, -1, 0, true},
        {PSLG_FILL_TASK_ID, false, -1, 0, false},
    };
    for (const auto& c : cases)
    {
        const TaskEndRoute route = taskEndRoute(c.taskId, c.elementsShown);
        EXPECT_EQ(route.returnPageId, c.returnPage) << c.taskId;
        // Without a return page the route's view mode is left unchecked, so the 0 in the last two
        // rows is a filler and no expected mode.
        if (c.returnPage != -1)
        {
            EXPECT_EQ(route.viewMode, c.viewMode) << c.taskId;
        }
        EXPECT_EQ(route.reportsBoundaryError, c.boundaryError) << c.taskId;
    }
}

TEST(MainFrame3DRulesTest, TheToggle3DViewTool)
{
    const struct
    {
        const char* what;
        // Rows are paired so that one fact decides. The two boundary rows differ in the fifth fact
        // alone, the two flow direction rows in the last one alone, and the final row differs from
        // "flow directions of a section" just in the sixth.
        ToolFacts facts;
        bool enabled;
    } cases[] = {
        {"Elements on 3D, whatever the base says", {true, true, false, 0, false, false, false}, true},
        {"Elements on a section follows the base", {true, false, false, 0, false, false, false}, false},
        {"base off", {false, false, false, ViewGraphExtrusion, true, false, false}, false},
        {"boundary view on a section", {false, false, true, ViewBoundary, false, false, false}, false},
        {"boundary view on 3D", {false, false, true, ViewBoundary, true, false, false}, true},
        {"flow directions of a section", {false, false, true, ViewFlowDirection, true, true, false}, false},
        {"flow directions of the model", {false, false, true, ViewFlowDirection, true, true, true}, true},
        {"flow view off the Simulation tab",
         {false, false, true, ViewFlowDirection, true, false, false},
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enable3DTool(c.facts), c.enabled) << c.what;
}

TEST(MainFrame3DRulesTest, TheViewMenuItems)
{
    EXPECT_TRUE(standardViewsEnabled(true));
    EXPECT_FALSE(standardViewsEnabled(false));
    const struct
    {
        // The item needs both: the 3D Structure tab in front and a yes from the tab itself. A yes
        // while another tab is shown leaves it disabled.
        bool structureTab, answer, enabled;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(levelItemEnabled(c.structureTab, c.answer), c.enabled);
}

TEST(MainFrame3DRulesTest, TheStandardViewKeys)
{
    const struct
    {
        // view is the position among the six standard views, or -1 for no view. The letter's case
        // is ignored, but the modifiers must be Ctrl exactly: Ctrl+Shift+F gives -1, so such a key
        // stays free for other commands.
        int key, modifiers, view;
    } cases[] = {
        {'L', wxMOD_CONTROL, 0}, {'R', wxMOD_CONTROL, 1}, {'F', wxMOD_CONTROL, 2},
        {'B', wxMOD_CONTROL, 3}, {'T', wxMOD_CONTROL, 4}, {'M', wxMOD_CONTROL, 5},
        {'f', wxMOD_CONTROL, 2}, {'F', wxMOD_NONE, -1},   {'F', wxMOD_CONTROL | wxMOD_SHIFT, -1},
        {'F', wxMOD_ALT, -1},    {'G', wxMOD_CONTROL, -1}, {WXK_F1, wxMOD_CONTROL, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(standardViewOfKey(c.key, c.modifiers), c.view) << c.key << " " << c.modifiers;
}

} // namespace

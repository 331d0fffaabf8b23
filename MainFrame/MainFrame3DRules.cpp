/*
 * Turns plain numbers and flags into the decisions the 3D window acts on, without touching a
 * control or the project. The window reads its selections, passes them in as indices and counts,
 * and applies the returned struct or value itself. No state is kept between calls, so a result
 * depends on the arguments alone. The counts tell the "3D" item from a section, so they have to
 * come from the same list as the selection.
 */
#include "MainFrame3DRules.h"

#include "MainFrameIds.h"
#include "TaskIds.h"
#include "ViewMode.h"

#include <wx/defs.h>

#include <cwchar>

namespace Veltrin::frame3d
{

bool isOn3DItem(int selection, int count)
{
    // The count test matters for an empty choice: selection -1 with count 0 would otherwise
    // satisfy the equality.
    return count > 0 && selection + 1 == count;
}

bool showsWholeModel(int selection, int count)
{
    return count > 0 && (selection < 0 || selection + 1 >= count);
}

namespace
{

// A snap entry that names the section itself, or none, reads as "None".
int keptSnap(int remembered, int section, int entries)
{
    // With section 1 current out of two, entry 2 is that section itself and gives 0, and entry 3
    // lies past the three entries and gives 0 too.
    int snap = (remembered == -1 || remembered == section + 1) ? 0 : remembered;
    if (snap >= entries)
        snap = 0;
    return snap;
}

} // namespace

SectionSelection rebuiltSelection(const RememberedSelections& before, int sections)
{
    SectionSelection after;
    const int current = before.current < 0 ? 0 : before.current;
    after.section = current < sections ? current : sections - 1;
    // The snap choices hold "None" and one entry per section.
    after.linesSnap = keptSnap(before.linesSnap, after.section, sections + 1);
    after.areasSnap = keptSnap(before.areasSnap, after.section, sections + 1);
    // This relies on the Boundary choice standing either on the current section or on "3D": any
    // other index is read as the whole model.
    const bool wasOnSection = before.boundaryChoice == before.current || before.boundaryChoice == -1;
    // The Boundary choice holds the sections and "3D".
    after.choice3D = wasOnSection ? after.section : sections;
    return after;
}

SectionChoiceOutcome sectionChoiceOutcome(SectionControl control, int item, int count, int current,
                                          int linesSnap, int areasSnap)
{
    SectionChoiceOutcome outcome;
    SectionSelection& selection = outcome.selection;
    switch (control)
    {
    case SectionControl::Elements:
    case SectionControl::Boundary:
    case SectionControl::Simulation:
        // With three sections the count is 4, so item 3 keeps the current section while item 1
        // makes section 1 current.
        if (isOn3DItem(item, count))
        {
            selection.section = current;
            outcome.enable3DTool = true;
        }
        else
        {
            selection.section = item;
            outcome.leave3DView = true;
        }
        selection.linesSnap = 0;
        selection.areasSnap = 0;
        selection.choice3D = item;
        break;
    case SectionControl::Lines:
    case SectionControl::Areas:
        selection.section = item;
        selection.linesSnap = linesSnap == item + 1 ? 0 : linesSnap;
        selection.areasSnap = areasSnap == item + 1 ? 0 : areasSnap;
        selection.choice3D = item;
        break;
    case SectionControl::Other:
        selection.section = current;
        selection.linesSnap = linesSnap;
        selection.areasSnap = areasSnap;
        selection.choice3D = current;
        break;
    }
    return outcome;
}

bool storesSectionName(const wchar_t* typed, const wchar_t* stored, const wchar_t* shownWhenSelected)
{
    return std::wcscmp(typed, stored) != 0 && std::wcscmp(typed, shownWhenSelected) != 0;
}

PageTask pageChangeTask(int pageId, bool elementsIn3D)
{
    switch (pageId)
    {
    case ID_ELEMENTS_PANEL:
        return elementsIn3D ? PageTask::Extrusion : PageTask::As2D;
    case ID_3D_STRUCTURE_PANEL:
        return PageTask::Extrusion;
    case ID_BOUNDARY_PANEL:
        return PageTask::BoundaryCopy;
    default:
        return PageTask::As2D;
    }
}

TaskEndRoute taskEndRoute(int taskId, bool elementsTabShown)
{
    TaskEndRoute route;
    if (taskId == GRAPH_EXTRUSION_TASK_ID)
    {
        route.returnPageId = ID_AREAS_PANEL;
        route.viewMode = elementsTabShown ? ViewElementsGroups : ViewGraphExtrusion;
    }
    else if (taskId == BOUNDARY_COPY_GRAPH_EXTRUSION_TASK_ID)
    {
        route.returnPageId = ID_3D_STRUCTURE_PANEL;
        route.viewMode = ViewBoundary;
    }
    route.reportsBoundaryError =
        taskId == BOUNDARY_COPY_GRAPH_EXTRUSION_TASK_ID || taskId == SIMULATION_TASK_ID;
    return route;
}

bool enable3DTool(const ToolFacts& facts)
{
    // The Elements tab is answered first, so its "3D" choice enables the tool even where the 2D
    // window says no.
    if (facts.elementsPage && facts.elementsIn3D)
        return true;
    if (!facts.base)
        return false;
    if (facts.viewMode == ViewBoundary && !facts.boundaryIn3D)
        return false;
    if (!facts.simulationPage || facts.viewMode != ViewFlowDirection)
        return true;
    return facts.simulationIn3D;
}

int standardViewOfKey(int keyCode, int modifiers)
{
    if (modifiers != wxMOD_CONTROL)
        return -1;
    // View 2 is 'F', and 'F' - 'A' + 'a' is 'f', so either case of the letter gives 2.
    for (int view = 0; view < 6; ++view)
        if (keyCode == standardViewKeys[view] || keyCode == standardViewKeys[view] - 'A' + 'a')
            return view;
    return -1;
}

bool standardViewsEnabled(bool cameraIn3D)
{
    return cameraIn3D;
}

bool levelItemEnabled(bool structureTabShown, bool tabAnswer)
{
    return structureTabShown && tabAnswer;
}

} // namespace Veltrin::frame3d

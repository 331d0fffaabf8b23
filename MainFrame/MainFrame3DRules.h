#pragma once

// The rules of the 3D main window apart from its controls: how the section
// controls of the tabs follow a choice or a rebuilt list, which pipeline step
// entering a tab validates, when the "Toggle 3D view" tool applies and when
// the View menu's 3D items are enabled. Plain functions, so that they are
// checked as tables.

namespace Veltrin::frame3d
{

// A choice whose last item, "3D", stands for the whole model is on that item.
bool isOn3DItem(int selection, int count);
// Whether the editors are connected for the whole model: the choice is not
// empty and stands on its last item or on none.
bool showsWholeModel(int selection, int count);

// The selections `MainFrame3D::select3DSection` sets together: the current
// section, the Lines and Areas snap entries (0 "None", k section k - 1) and
// the entry of the Elements, Boundary and Simulation choices.
struct SectionSelection
{
    int section = 0;
    int linesSnap = 0;
    int areasSnap = 0;
    int choice3D = 0;

    bool operator==(const SectionSelection& other) const
    {
        return section == other.section && linesSnap == other.linesSnap && areasSnap == other.areasSnap &&
               choice3D == other.choice3D;
    }
};

// What the section controls held before the lists were rebuilt.
struct RememberedSelections
{
    int current = 0;   // the window's current section (-1: none)
    int linesSnap = 0; // selections of the two snap choices
    int areasSnap = 0;
    int boundaryChoice = -1; // selection of the Boundary choice
};

// The selections after the lists were rebuilt for `sections` sections: the
// current section kept while it exists, else the last one; a snap kept unless
// it names the section itself or no longer exists; the whole model kept when
// the Boundary choice stood on it.
SectionSelection rebuiltSelection(const RememberedSelections& before, int sections);

// The section controls the window follows.
enum class SectionControl
{
    Lines,    // the Lines tab's sections combo box
    Areas,    // the Areas tab's section choice
    Elements, // the three choices ending with "3D"
    Boundary,
    Simulation,
    Other,
};

struct SectionChoiceOutcome
{
    SectionSelection selection;
    // Only for the choices ending with "3D": the "Toggle 3D view" tool is
    // enabled (the whole model) or the canvas leaves the 3D view and the tool
    // is untoggled (a section).
    bool enable3DTool = false;
    bool leave3DView = false;
};

// The outcome of item `item` chosen in `control` whose item count is
// `count`; `linesSnap` and `areasSnap` are the snap choices' selections.
SectionChoiceOutcome sectionChoiceOutcome(SectionControl control, int item, int count, int current,
                                          int linesSnap, int areasSnap);

// The rename rule: a typed name is stored only when it differs from the
// stored name and from the name the list showed when the section was
// selected (a default name shown for a section without a stored one).
bool storesSectionName(const wchar_t* typed, const wchar_t* stored, const wchar_t* shownWhenSelected);

// The pipeline task that entering a tab starts.
enum class PageTask
{
    Extrusion,    // the extrusion step, "Preparing extrusion"
    BoundaryCopy, // the boundary-copy step, "Performing boundary algorithms"
    As2D,         // the 2D window's task of the tab
};

// `pageId` is the tab's window id; `elementsIn3D` whether the Elements
// choice stands on "3D".
PageTask pageChangeTask(int pageId, bool elementsIn3D);

// Where a 3D task's end leads. `returnPageId` is the tab a failure returns
// to (-1: the 2D window's handling) and `viewMode` the canvas mode of a
// success.
struct TaskEndRoute
{
    int returnPageId = -1;
    int viewMode = 0;
    // The boundary step's error text is shown when the task failed.
    bool reportsBoundaryError = false;
};

TaskEndRoute taskEndRoute(int taskId, bool elementsTabShown);

// Whether the "Toggle 3D view" tool is usable on a tab.
struct ToolFacts
{
    bool elementsPage = false;
    bool elementsIn3D = false;
    bool base = false; // the 2D window's answer
    int viewMode = 0;
    bool boundaryIn3D = false;
    bool simulationPage = false;
    bool simulationIn3D = false;
};
bool enable3DTool(const ToolFacts& facts);

// The View menu: the standard views while the camera shows a 3D view; hiding
// and showing levels only on the 3D structure tab, with selected visible or
// hidden levels.
bool standardViewsEnabled(bool cameraIn3D);
bool levelItemEnabled(bool structureTabShown, bool tabAnswer);

// The letters of the standard views with Ctrl, Left to Bottom (B is Back, so
// Bottom takes M).
inline constexpr char standardViewKeys[6] = {'L', 'R', 'F', 'B', 'T', 'M'};
// The standard view (0 Left to 5 Bottom, the menu's order) that a key with its
// modifiers (wxMOD_* flags) asks for: Ctrl with L, R, F, B, T or M and no
// other modifier; -1 for any other key. The window takes these keys before
// the focused control does, so that a list's own Ctrl+F search or a field's
// keys never hide them.
int standardViewOfKey(int keyCode, int modifiers);

} // namespace Veltrin::frame3d

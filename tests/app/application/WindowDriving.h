#pragma once

// Driving the real main window as a user does, for the road tests of the
// application: buttons pressed, pages chosen, the canvas painted, and presses,
// drags and clicks at world points converted through the canvas's camera;
// and the two-layer wall those tests draw from the empty project.

#include "Graph2DCyclicGUIManagerInst.h"
#include "parameter/ParameterMap.h"
#include "math/vec2.h"

// The tool palette hands out bitmap buttons, which tests click as windows.
#include <wx/bmpbuttn.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class wxAuiNotebook;
class wxButton;
class wxListBox;
class wxWindow;

namespace ci::heat_conduction_2d
{
class Material;
}

namespace ci::test
{
class ModalDialogAnswers;
}

namespace TorviKastelworksWidgets
{
class BoundaryPropertiesPanel;
class TorviComboBox;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{
class GLCanvas;
class MainFrame;
class RichTextReportFrame;
class VeltrinApp;
} // namespace Veltrin

namespace veltrin_app_test
{

using Vec2 = ci::math::vec2<double>;

// The first number under `key` below `map`, depth first.
bool findNumber(const ci::ParameterMap& map, const std::string& key, double& value);
// An item of the File menu (or of its Print submenu) chosen by its label.
void printCommand(Veltrin::MainFrame& frame, const wxString& item);
// A command of a menu or tool bar sent to `window` (the report window, the label tool, a tool bar),
// as a click on its item sends it: to the toolkit a tool's command is a menu command.
void sendCommand(wxWindow& window, int id);
// A button's press, as its click sends it.
void click(wxWindow& target);
// A press and release of the pointer on the tool `id` of the main window's tool bar.
void clickTool(Veltrin::MainFrame& frame, int id);

// Every window of class T below `root` (not `root` itself), depth first in creation order.
template <class T> void collectBelow(wxWindow* root, std::vector<T*>& found)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* window = dynamic_cast<T*>(child))
            found.push_back(window);
        collectBelow(child, found);
    }
}
template <class T> std::vector<T*> windowsBelow(wxWindow& root)
{
    std::vector<T*> found;
    collectBelow(&root, found);
    return found;
}
// The first button below `root` with that label or id, or null.
wxButton* buttonLabelled(wxWindow& root, const wxString& label);
wxButton* buttonWithId(wxWindow& root, int id);
// The entry with that text picked, as a click in the open list does.
void pick(TorviKastelworksWidgets::TorviComboBox& box, const wxString& text);
// The user's click on a notebook tab, by its title.
void choosePage(wxAuiNotebook& notebook, const wxString& title);
// The user's click on an entry of a list, by its text.
void chooseEntry(wxListBox& list, const wxString& name);
// The menu command `id` sent to the frame, and the stage tasks it starts ended.
void command(Veltrin::MainFrame& frame, int id);
// The notebook page of window `id` chosen, and its stage task ended.
void selectPage(Veltrin::MainFrame& frame, int id);
// The canvas pixel of a world point, through the camera of the frame on screen.
wxPoint pixelOf(Veltrin::GLCanvas& canvas, const Vec2& world);
// A few rounds of refresh, update and event processing.
void paint(Veltrin::GLCanvas& canvas);
// A press at `from`, the pointer moved to `to` and released there after a
// held drag, as a user draws with the line and rectangle tools.
void drag(Veltrin::GLCanvas& canvas, const Vec2& from, const Vec2& to);
void clickAt(Veltrin::GLCanvas& canvas, const Vec2& at);
// A condition chosen in the boundary panel's list, as a click on it does.
void selectCondition(wxListBox& list, const wxString& name);
// The model's condition of that name.
std::optional<ci::ParameterMap> condition(Veltrin::MainFrame& frame, const std::wstring& name);
// The properties page of the chosen condition's flows, where it shows on screen; null where not.
TorviKastelworksWidgets::BoundaryPropertiesPanel* shownFlowsPanel(Veltrin::MainFrame& frame);
// The number of arches of the section's construction lines.
std::size_t arches(Veltrin::MainFrame& frame);
// The view zoomed to the box from `low` to `high` and painted until the pixel of `watched` stays
// put: clicks are converted through the view on screen.
void settleView(Veltrin::GLCanvas& canvas, const Vec2& low, const Vec2& high, const Vec2& watched);
// The road tests' wall, 0.3 m by 1 m from the origin, and a margin in view.
void viewWall(Veltrin::GLCanvas& canvas);
// The top-level area of the areas editor whose box holds `at` inside, or null.
const ci::geometry::AreasGUIManager::cycle_t* areaAround(const ci::geometry::AreasGUIManager& editor,
                                                         const Vec2& at);

// The outline of the road tests' wall, 0.3 m by 1 m from the origin, drawn with the rectangle tool
// of the Lines tab on a grid of 5 cm to snap to (the user's "Grid size" setting; snapping to the
// grid is on by default). The wall must be in view.
void drawWallOutline(Veltrin::VeltrinApp& running);
// The wall of the road tests, 0.2 m of `standard` and 0.1 m of `insulation`,
// 1 m high, drawn on the Lines tab with a 5 cm grid, filled on the Areas tab
// and given "Internal Environment" on the left face, "External Environment"
// on the right one and "Adiabatic" above and below on the Boundary tab.
void drawTwoLayerWall(Veltrin::VeltrinApp& running, const ci::heat_conduction_2d::Material& standard,
                      const ci::heat_conduction_2d::Material& insulation);
// One run of the program from a start without a file (the template chooser left, its answer
// queued on `dialogs`), `during` called from the event loop, where it ends the run; what the
// run returned, or -1 with a test failure when the program did not start.
int runFromAnEmptyStart(ci::test::ModalDialogAnswers& dialogs,
                        const std::function<void(Veltrin::VeltrinApp&)>& during);
// runFromAnEmptyStart with `during` handed the main window once the tasks of the start have ended.
int runWithTheEmptyStartWindow(ci::test::ModalDialogAnswers& dialogs,
                               const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&)>& during);
// A test of two runs of the program over one user, each from an empty start in a process of its own
// (runInPhases, with `phaseVariable` naming the run): the template chooser left, `during` called from
// the event loop with the run's dialog answers and whether it is the first run, then No to the question
// whether to save and the main window closed; the run must end with 0.
void runTwiceFromAnEmptyStart(
    const char* phaseVariable,
    const std::function<void(Veltrin::VeltrinApp&, ci::test::ModalDialogAnswers&, bool first)>& during);
// Simulate pressed on the Simulation tab (chosen first), and the run waited for.
void pressSimulate(Veltrin::MainFrame& frame);
// The wall of drawTwoLayerWall with the program's default standard and insulation materials.
void drawDefaultWall(Veltrin::VeltrinApp& running);
// From the start's empty project: the default wall drawn and simulated, its results shown on the
// Simulation tab with the wall in view.
void showSimulatedDefaultWall(Veltrin::VeltrinApp& running);
// The wall of drawTwoLayerWall with the program's default standard and insulation materials,
// simulated; its U value as the run stored it, or none (with a test failure) when the run stored
// none.
std::optional<double> simulateDefaultWall(Veltrin::VeltrinApp& running);

} // namespace veltrin_app_test

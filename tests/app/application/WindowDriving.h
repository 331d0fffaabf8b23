#pragma once

// Driving the real main window as a user does, for the road tests of the application: buttons pressed,
// pages chosen, the canvas painted, and presses, drags and clicks at world points through the camera;
// the runs from an empty start and on the example wall, each closed without saving; and the two-layer
// wall those tests draw from the empty project, with the hand computation of its resistance.

#include "Graph2DCyclicGUIManagerInst.h"
#include "ModalDialogAnswers.h"
#include "WindowSearch.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

// The tool palette hands out bitmap buttons, which tests click as windows.
#include <wx/bmpbuttn.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxAuiNotebook;
class wxCheckBox;
class wxButton;
class wxListBox;
class wxTopLevelWindow;
class wxWindow;

namespace TorviKastelworksWidgets
{
class BoundaryPropertiesPanel;
class TorviComboBox;
class TorviParamsPanel;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{
class BridgeGeneratorDlg;
class GLCanvas;
class MainFrame;
class RichTextReportFrame;
class VeltrinApp;
} // namespace Veltrin

namespace veltrin_app_test
{

class ScratchResources;
class ScratchUser;

using Vec2 = ci::math::vec2<double>;

// The first number under `key` below `map`, depth first.
bool findNumber(const ci::ParameterMap& map, const std::string& key, double& value);
// An item of the File menu (or of its Print submenu) chosen by its label.
void printCommand(Veltrin::MainFrame& frame, const wxString& item);
// The id of the item of the main window's menu bar that a user picks by its texts ("Edit",
// "Generate bridge..."); wxNOT_FOUND without one.
int menuItem(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item);
// A command of a menu or tool bar sent to `window` (the report window, the label tool, a tool bar),
// as a click on its item sends it: to the toolkit a tool's command is a menu command.
void sendCommand(wxWindow& window, int id);
// A button's press, as its click sends it.
void click(wxWindow& target);
// A press and release of the pointer on the tool `id` of the main window's tool bar.
void clickTool(Veltrin::MainFrame& frame, int id);

using ci::test::collectBelow;
using ci::test::windowsBelow;
// The first button below `root` with that label or id, or null.
wxButton* buttonLabelled(wxWindow& root, const wxString& label);
wxButton* buttonWithId(wxWindow& root, int id);
// The answer to the options dialog of a report tag: its option `key` set to `value`, then OK; another
// dialog is cancelled.
ci::test::ModalDialogAnswers::Answer tagOptionSet(const std::string& key, const std::string& value);
// Insert > "Tag..." on the report window's Template page: the tag chosen in the tag browser's tree
// by its full name, as a click on it chooses it, and the tag's options dialog answered by `options`.
void insertTag(Veltrin::RichTextReportFrame& report, ci::test::ModalDialogAnswers& dialogs, const wxString& tag,
               ci::test::ModalDialogAnswers::Answer options);
// The same with the tag's options dialog open for real: each text typed into the field of its
// option and the field left, as a user types, then OK pressed.
void insertTagTypingOptions(Veltrin::RichTextReportFrame& report, ci::test::ModalDialogAnswers& dialogs,
                            const wxString& tag, const std::map<std::string, wxString>& typed);
// The text put into the field `key` of a parameter panel as typing there puts it (the field's text
// event included), and confirmed with Enter.
void typeIntoPanelField(TorviKastelworksWidgets::TorviParamsPanel* panel, const char* key, const wxString& text);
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
// The canvas painted until two frames in a row read back alike through `readBack` (a change of view
// is blended over a few frames), at most 40 times; the frame read last.
wxImage paintedUntilSteady(Veltrin::GLCanvas& canvas, const std::function<wxImage()>& readBack);
// A press at `from`, the pointer moved to `to` and released there after a
// held drag, as a user draws with the line and rectangle tools.
void drag(Veltrin::GLCanvas& canvas, const Vec2& from, const Vec2& to);
// The same drag with Control held, as a user draws a section element across
// the stroke: the stroke is then the element's section line.
void controlDrag(Veltrin::GLCanvas& canvas, const Vec2& from, const Vec2& to);
void clickAt(Veltrin::GLCanvas& canvas, const Vec2& at);
// A condition chosen in the boundary panel's list, as a click on it does.
void selectCondition(wxListBox& list, const wxString& name);
// The model's condition of that name.
std::optional<ci::ParameterMap> condition(Veltrin::MainFrame& frame, const std::wstring& name);
// The properties page of the chosen condition's flows, where it shows on screen; null where not.
TorviKastelworksWidgets::BoundaryPropertiesPanel* shownFlowsPanel(Veltrin::MainFrame& frame);
// "External" chosen on the Boundary tab and its air temperature given as `type` ("Per month",
// "Curve", "By climatic zone"); the properties page of its flows as it then shows, null where none.
TorviKastelworksWidgets::BoundaryPropertiesPanel* externalAirTemperatureAs(Veltrin::MainFrame& frame,
                                                                           const wxString& type);
// The number of arches of the section's construction lines.
std::size_t arches(Veltrin::MainFrame& frame);
// Edit > "Generate bridge..." chosen: No to saving first where the project changed, then
// `inGenerator` handed the thermal-bridge generator's dialog while it shows, to end it with OK or
// Cancel.
void openTheBridgeGenerator(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                            const std::function<void(Veltrin::BridgeGeneratorDlg&)>& inGenerator);
// The view zoomed to the box from `low` to `high` and painted until the pixel of `watched` stays
// put: clicks are converted through the view on screen.
void settleView(Veltrin::GLCanvas& canvas, const Vec2& low, const Vec2& high, const Vec2& watched);
// The road tests' wall, 0.3 m by 1 m from the origin, and a margin in view.
void viewWall(Veltrin::GLCanvas& canvas);
// The top-level area of the areas editor whose box holds `at` inside, or null.
const ci::geometry::AreasGUIManager::cycle_t* areaAround(const ci::geometry::AreasGUIManager& editor,
                                                         const Vec2& at);

// The outline of the road tests' wall, 0.3 m by 1 m from the origin, drawn with the rectangle tool
// of the Lines tab (chosen first, the wall brought into view with viewWall) on a grid of 5 cm to snap
// to (the user's "Grid size" setting; snapping to the grid is on by default).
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
// The window closed as a user leaves it: No to the question whether to save, where the project changed.
void closeWithoutSaving(ci::test::ModalDialogAnswers& dialogs, Veltrin::MainFrame& frame);
// runWithTheEmptyStartWindow with `drive` called there (a failed assertion ends the drive alone), then
// the window closed without saving.
int driveTheEmptyStartWindow(ci::test::ModalDialogAnswers& dialogs,
                             const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&)>& drive);
// The "Data" folder of `resources` (made with "Data" replaced) filled as the build's, with links to
// its folders, but without a country "Example" (the tests' sample, which a user may have added).
void addTheShippedCountries(const ScratchResources& resources);
// The same, and the sample country "Example" of the test data copied beside them.
void addTheExampleCountry(const ScratchResources& resources);
// A road test from an empty start, run again alone in a process of its own (inOwnProcess) for a user
// without history (ScratchUser): `drive` handed the main window and the run's dialog answers as
// driveTheEmptyStartWindow hands it the window, which it then closes without saving; the run must end
// with 0 and every queued answer be used.
void roadTestFromAnEmptyStart(const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&,
                                                       ci::test::ModalDialogAnswers&)>& drive);
// A road test on a copy of the example wall, run again alone in a process of its own with the
// resources of `resourceFolder` (inOwnProcess) for a user without history (ScratchUser): `drive`
// handed the main window and the run's dialog answers as driveTheExampleWall hands it the window,
// which it then closes without saving; the run must end with 0 and every queued answer be used.
void roadTestOnTheExampleWall(const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&,
                                                       ci::test::ModalDialogAnswers&)>& drive,
                              const std::filesystem::path& resourceFolder = {});
// Where copyTheExampleWall puts the example wall project: "plane-wall.plq" in the user's home.
std::filesystem::path exampleWallCopy(const ScratchUser& user);
// The example wall project copied to exampleWallCopy; the copy's path.
std::filesystem::path copyTheExampleWall(const ScratchUser& user);
// One run of the program on a copy of the example wall (copyTheExampleWall), `during` handed the main
// window from the event loop once the tasks of the start have ended, where it ends the run; what the
// run returned, or -1 with a test failure when the program did not start.
int runWithTheExampleWall(const ScratchUser& user,
                          const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&)>& during);
// runWithTheExampleWall with `drive` called there (a failed assertion ends the drive alone), then the
// window closed without saving.
int driveTheExampleWall(const ScratchUser& user, ci::test::ModalDialogAnswers& dialogs,
                        const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&)>& drive);
// A test of two runs of the program over one user, each from an empty start in a process of its own
// (runInPhases, with `phaseVariable` naming the run): the template chooser left, `during` called from
// the event loop with the run's dialog answers and whether it is the first run, then No to the question
// whether to save and the main window closed; the run must end with 0.
void runTwiceFromAnEmptyStart(
    const char* phaseVariable,
    const std::function<void(Veltrin::VeltrinApp&, ci::test::ModalDialogAnswers&, bool first)>& during);
// Simulate pressed on the Simulation tab (chosen first), and the run waited for.
void pressSimulate(Veltrin::MainFrame& frame);
// The two materials of the road tests' wall as the default library's "Default materials" give them:
// the standard material and the EN 10077-2 insulation panel.
struct WallMaterials
{
    ci::heat_conduction_2d::Material standard;
    ci::heat_conduction_2d::Material insulation;
};
WallMaterials defaultWallMaterials();
// A material's conductivity at 20 °C, as the wall's hand computations take it.
double conductivityAt20(const ci::heat_conduction_2d::Material& material);
// The hand computation of the road tests' wall between 20 °C inside and 0 °C outside, where
// "External Environment" keeps Rse = 0.04 m²K/W and "Internal Environment" takes Rsi from
// EN ISO 6946:2017 Annex C at the mean of air and surface temperature, 1 / (hci + ε·4σ·Tmn³) with
// hci = 2.5 W/m²K for horizontal flow and ε = 0.9 (0.131 on the default wall, where the standard's
// table rounds to 0.13), found by fixed-point iteration. `layers` is the wall's resistance without
// its surfaces.
constexpr double externalSurfaceResistance = 0.04;
double internalSurfaceResistance(double layers);
// The wall's resistance from air to air, Rsi + 0.2 m / λ1 + 0.1 m / λ2 + Rse, as above.
double wallResistance(double lambda1, double lambda2);
// The wall of drawTwoLayerWall with the program's default standard and insulation materials.
void drawDefaultWall(Veltrin::VeltrinApp& running);
// The wall of drawDefaultWall drawn and simulated (pressSimulate); whether the run left the project's
// results valid.
bool drawAndSimulateDefaultWall(Veltrin::VeltrinApp& running);
// From the start's empty project: the default wall drawn and simulated, its results shown on the
// Simulation tab with the wall in view.
void showSimulatedDefaultWall(Veltrin::VeltrinApp& running);
// The wall of drawTwoLayerWall with the program's default standard and insulation materials,
// simulated; its U value as the run stored it, or none (with a test failure) when the run stored
// none.
std::optional<double> simulateDefaultWall(Veltrin::VeltrinApp& running);

// Runs the toolkit's events until `done` or about `seconds` have passed; whether `done` holds.
bool eventsUntil(const std::function<bool()>& done, int seconds = 5);
// A moment of events after which a window manager's placement has happened.
void settle();
// The work area of the first display.
wxRect workArea();
// The client area of the main window on screen: below its menu bar.
wxRect mainClient(Veltrin::MainFrame& frame);
// The main window maximised on the work area, with the window manager's placement done.
void maximise(Veltrin::MainFrame& frame);
// A click of the pointer through the X server, as a user's mouse gives it: keys then go where the
// window manager put the focus.
void clickAt(const wxPoint& screen);
// A click into the middle of `window`.
void clickInto(const wxWindow& window);
// A rectangle as a failure message gives it: "x, y width x height".
std::string rectText(const wxRect& rect);

// ---- The results panel's pages ----

// The titles of the Simulation tab's results pages, one a run ("Flows", "Surf. cond.", "Mold").
std::vector<wxString> resultPages(Veltrin::MainFrame& frame);

// ---- Areas of an opened drawing ----
// The box of an area's outline, its lowest corner first.
std::pair<Vec2, Vec2> boxOf(const ci::geometry::AreasGUIManager::cycle_t& area);
// The middle of the box of the editor's first top-level area; the origin without one.
Vec2 middleOfTheFirstArea(const ci::geometry::AreasGUIManager& editor);

// --- The dynamic runs' settings, as a user sets them ---

// A check box ticked or cleared as a click on it does: its value and its event.
void tick(wxCheckBox& box, bool value);
// The Boundary tab chosen and its dynamic features switched on with its "Toggle dynamic features"
// button (a new user may have them on already).
void switchOnTheDynamicFeatures(Veltrin::MainFrame& frame);
// With the dynamic features on: "By month" chosen and "Active" ticked on the Boundary tab's "Timing"
// page, so that "Simulate" runs a series; the page, or null with a test failure.
wxWindow* chooseAnActiveMonthlyTiming(Veltrin::MainFrame& frame);
// The Simulation tab's settings turned to their "Dynamic" page, as a click on its tab turns them: its
// "Compute thermal lag" box, or null with a test failure.
wxCheckBox* computeThermalLagBox(Veltrin::MainFrame& frame);

// ---- Whole windows on a desktop (openbox) ----
// The frame the window manager draws round `window` inside the work area and below the main
// window's menu bar.
void expectInsideTheWorkArea(Veltrin::MainFrame& frame, const wxTopLevelWindow& window, const std::string& what);
// A window of result tables (expectInsideTheWorkArea) beside `panel` and clear of it; over it only
// where its tables are wider than the room beside it, and then as far over it as they need (its
// right edge on the work area's), no table scrolling sideways.
void expectBesideOrWhole(Veltrin::MainFrame& frame, const wxTopLevelWindow& window, const wxRect& panel,
                         const std::string& what);

// ---- Double clicks and keys through the X server ----
// The events the toolkit sends for a double click at a world point: press, release, the double
// click itself and its release.
void doubleClickAt(Veltrin::GLCanvas& canvas, const Vec2& at);
// A key typed through the X server, as a keyboard types it: it goes where the window manager put
// the focus; then a moment of events.
void typeKey(int key);
// roadTestOnTheExampleWall on a screen of `width` x `height` with a window manager, the main window
// maximised before `drive` is handed it.
void roadTestOnTheMaximisedExampleWall(int width, int height,
                                       const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&,
                                                                ci::test::ModalDialogAnswers&)>& drive);

} // namespace veltrin_app_test

// Where the program's windows open.
namespace veltrin_app_test
{

// The program started without a file (the template chooser and what follows it answered by the
// dialogs queued before), its events run until `handled` holds, then its main window closed; what
// the run returned, or -1 with a test failure when the program did not start.
int runAStartWithoutAFileUntil(const std::function<bool()>& handled);

} // namespace veltrin_app_test

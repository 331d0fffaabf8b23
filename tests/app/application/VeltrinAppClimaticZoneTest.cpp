// A town picked for a condition as a user does it, in the real application
// with the made-up country of tests/data/climatic/Example in its resources:
// examples/plane-wall.plq open, the Boundary tab, "External" with
// "By climatic zone" as its air temperature type, ">>", the country and the
// town's city picked, ">>" again, part of the town's name typed in capitals,
// the town taken, a typo in the altitude (kept out) and OK. The condition
// then names the town, and the simulation runs on it. Unticking "Affected by
// altitude:" takes the correction away: Brindlemoor lies 200 m above
// Ardenvale, whose altitude class 1 gives 1/200 K/m and no gradient of its
// own, so the outdoor air is exactly 1.0 K warmer and the heat flow through
// the wall falls by L2D x 1.0 K. The wall's L2D is checked against EN ISO
// 6946 (clause 6, plane layers, Rsi 0.13 and Rse 0.04 m²K/W).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"
#include "NativeWindowInput.h"

#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "BoundaryPanel.h"
#include "GUIBridgesInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "LayoutCheck.h"
#include "ModalDialogAnswers.h"
#include "VeltrinApp.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviBoundaryPanel/TownDlg.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace veltrin_app_climatic_zone_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::TorviComboBox;

// The altitude field of the climatic zone dialog: the text field that is no
// combo box's own.
TorviKastelworksWidgets::TorviTextCtrl* altitudeField(wxDialog& dialog)
{
    for (auto* field : windowsBelow<TorviKastelworksWidgets::TorviTextCtrl>(dialog))
    {
        bool inBox = false;
        for (wxWindow* up = field->GetParent(); up != nullptr && up != &dialog; up = up->GetParent())
            inBox = inBox || dynamic_cast<TorviComboBox*>(up) != nullptr;
        if (!inBox)
            return field;
    }
    return nullptr;
}

// The boundary results of the run's own boundary solver at its simulation time.
const std::vector<ci::ParameterMap>* boundariesAtTime(const ci::ParameterMap& simulation)
{
    using Mesh = boost::shared_ptr<ci::heat_conduction_2d::SimulationData<ci::geometry::BoundaryGraph2D>>;
    const auto found = simulation.find("simulation_data");
    const Mesh* mesh = found == simulation.end() ? nullptr : boost::any_cast<Mesh>(&found->second);
    if (!mesh || !*mesh || !(*mesh)->getBoundarySolver())
        return nullptr;
    const ci::ParameterMap& results = (*mesh)->getBoundarySolver()->getResults();
    const auto atTime = results.find("boundaries_at_simulation_time");
    return atTime == results.end() ? nullptr
                                   : boost::any_cast<std::vector<ci::ParameterMap>>(&atTime->second);
}

// The temperatures of the run's inside and outside conditions at its time, and its L2D.
struct RunReading
{
    double inside = 0.0;
    double outside = 0.0;
    double l2d = 0.0;
};

RunReading readRun(Veltrin::MainFrame& frame, int insideId, int outsideId)
{
    RunReading run;
    const ci::ParameterMap& map = frame.getCurrentSimulatorValidator()->getParameterMap();
    const ci::ParameterMap* simulation = ci::pparam("simulation_1", map);
    EXPECT_TRUE(simulation != nullptr && findNumber(*simulation, "l2d", run.l2d));
    const std::vector<ci::ParameterMap>* atTime = simulation ? boundariesAtTime(*simulation) : nullptr;
    EXPECT_NE(atTime, nullptr) << "the run's boundary results";
    if (atTime && insideId >= 0 && outsideId >= 0 && static_cast<std::size_t>(insideId) < atTime->size() &&
        static_cast<std::size_t>(outsideId) < atTime->size())
    {
        run.inside = ci::dparam("temperature", (*atTime)[static_cast<std::size_t>(insideId)]);
        run.outside = ci::dparam("temperature", (*atTime)[static_cast<std::size_t>(outsideId)]);
    }
    return run;
}

// "External" given "By climatic zone" on the Boundary tab; its properties page.
BoundaryPropertiesPanel* externalByClimaticZone(Veltrin::MainFrame& frame)
{
    return externalAirTemperatureAs(frame, "By climatic zone");
}

// The message under the Boundary tab's list of conditions, its wrapped lines joined again.
wxString boundaryMessage(Veltrin::MainFrame& frame)
{
    ci::test::processPendingEvents();
    wxString text = frame.getBoundaryPanel()->getBoundaryParamsPanel()->outputText();
    text.Replace("\n", " ");
    return text;
}

// In "Climatic Zone" (opened by ">>"), the country "Example" and its city Ardenvale, OK.
void chooseArdenvale(BoundaryPropertiesPanel& panel, ci::test::ModalDialogAnswers& dialogs)
{
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            const std::vector<TorviComboBox*> boxes = windowsBelow<TorviComboBox>(dialog);
            ASSERT_GE(boxes.size(), 2u);
            pick(*boxes[0], "Example");
            pick(*boxes[1], "Ardenvale (100 m a.s.l.)");
            click(*buttonWithId(dialog, wxID_OK));
        });
    click(*panel.button("air_temperature_type"));
}

TEST(VeltrinAppClimaticZoneTest, ATownPickedForTheOutdoorAirIsStoredShownAndSimulated)
{
    ScratchResources resources({"Data"});
    addTheExampleCountry(resources);
    const double ufactor = 1.0 / (0.13 + 0.25 / 0.8 + 0.10 / 0.04 + 0.02 / 0.9 + 0.04);
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // A failed assertion ends the drive, and the window still closes.
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            const auto controls = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls();
            ASSERT_NE(controls.boundaries->FindString("External"), wxNOT_FOUND)
                << wxJoin(controls.boundaries->GetStrings(), ',').utf8_string();
            selectCondition(*controls.boundaries, "External");
            BoundaryPropertiesPanel* panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            pick(*panel->choice("air_temperature_type"), "By climatic zone");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            wxButton* more = panel->button("air_temperature_type");
            ASSERT_TRUE(more != nullptr && more->IsShownOnScreen());

            std::vector<wxString> found;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    EXPECT_EQ(dialog.GetTitle(), "Climatic Zone");
                    EXPECT_NE(dynamic_cast<TorviKastelworksWidgets::ClimaticZoneDlg*>(&dialog), nullptr);
                    const std::vector<TorviComboBox*> boxes = windowsBelow<TorviComboBox>(dialog);
                    ASSERT_GE(boxes.size(), 2u);
                    pick(*boxes[0], "Example");
                    pick(*boxes[1], "Ardenvale (100 m a.s.l.)");
                    auto* altitude = altitudeField(dialog);
                    ASSERT_NE(altitude, nullptr);
                    EXPECT_EQ(altitude->GetValue(), "100");
                    dialogs.whileShown(
                        [&](wxDialog& towns)
                        {
                            EXPECT_EQ(towns.GetTitle(), "Towns");
                            EXPECT_NE(dynamic_cast<TorviKastelworksWidgets::TownDlg*>(&towns), nullptr);
                            auto* search = windowsBelow<TorviKastelworksWidgets::TorviTextCtrl>(towns).at(0);
                            ci::test::typeInto(*search, "BRINDLE");
                            ci::test::processPendingEvents();
                            wxListBox* list = windowsBelow<wxListBox>(towns).at(0);
                            const wxArrayString lines = list->GetStrings();
                            found.assign(lines.begin(), lines.end());
                            list->SetSelection(0);
                            click(*buttonWithId(towns, wxID_OK));
                        });
                    click(*buttonLabelled(dialog, ">>"));
                    EXPECT_EQ(altitude->GetValue(), "300");
                    // A typo: the town's altitude stays.
                    altitude->ChangeValue(wxEmptyString);
                    ci::test::typeInto(*altitude, "abc");
                    ci::test::processPendingEvents();
                    click(*buttonWithId(dialog, wxID_OK));
                });
            click(*more);
            EXPECT_EQ(found, std::vector<wxString>{"AV1, Brindlemoor, 300 m a.s.l."});

            std::optional<ci::ParameterMap> outside = condition(frame, L"External");
            ASSERT_TRUE(outside);
            const ci::ParameterMap* flows = ci::pparam("flows", *outside);
            ASSERT_NE(flows, nullptr);
            // "Example" follows the three built-in countries.
            EXPECT_EQ(boost::any_cast<int>(flows->at("air_temperature_climatic_country")), 3);
            EXPECT_EQ(boost::any_cast<std::wstring>(flows->at("air_temperature_climatic_city_id")), L"EXA");
            EXPECT_EQ(boost::any_cast<int>(flows->at("air_temperature_climatic_town_id")), 0);
            EXPECT_FLOAT_EQ(boost::any_cast<float>(flows->at("air_temperature_climatic_altitude")), 300.0f);
            EXPECT_TRUE(boost::any_cast<bool>(flows->at("air_temperature_affected_by_altitude")));
            EXPECT_EQ(panel->textField("air_temperature_info")->GetValue(),
                      "Brindlemoor, Ardenvale (300 m), Example");
            // The row reads in full, the country at its end too, inside the tab.
            ci::test::processPendingEvents();
            const wxTextCtrl& info = *panel->textField("air_temperature_info");
            EXPECT_GE(info.GetSize().x, info.GetTextExtent(info.GetValue()).x);
            EXPECT_LE(info.GetScreenRect().GetRight(), frame.getBoundaryPanel()->GetScreenRect().GetRight());
            EXPECT_TRUE(ci::test::laidOutInFull(*frame.getBoundaryPanel()));

            const int insideId = ci::iparam("id", *condition(frame, L"Internal"));
            const int outsideId = ci::iparam("id", *outside);
            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            const RunReading corrected = readRun(frame, insideId, outsideId);
            EXPECT_NEAR(corrected.l2d, ufactor * 1.0, 1e-3 * ufactor);

            // Without the altitude correction.
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            selectCondition(*controls.boundaries, "External");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    wxCheckBox* affected = windowsBelow<wxCheckBox>(dialog).at(0);
                    EXPECT_TRUE(affected->GetValue());
                    affected->SetValue(false);
                    wxCommandEvent untick(wxEVT_CHECKBOX, affected->GetId());
                    untick.SetEventObject(affected);
                    affected->ProcessWindowEvent(untick);
                    EXPECT_FALSE(altitudeField(dialog)->IsEditable());
                    EXPECT_EQ(altitudeField(dialog)->GetValue(), "300");
                    click(*buttonWithId(dialog, wxID_OK));
                });
            click(*panel->button("air_temperature_type"));
            outside = condition(frame, L"External");
            ASSERT_TRUE(outside);
            EXPECT_FALSE(ci::bparam("air_temperature_affected_by_altitude", *ci::pparam("flows", *outside)));

            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            const RunReading plain = readRun(frame, insideId, outsideId);
            EXPECT_NEAR(plain.outside - corrected.outside, 1.0, 1e-9);
            EXPECT_NEAR(plain.inside, corrected.inside, 1e-12);
            // The wall is linear: L2D is the same in both runs up to the stop
            // tolerance of the iterative solve (measured 3.6e-5 of it).
            EXPECT_NEAR(plain.l2d, corrected.l2d, 1e-4 * corrected.l2d);
            // The heat flow through the wall, L2D times the difference of the two air temperatures.
            const double before = corrected.l2d * (corrected.inside - corrected.outside);
            const double after = plain.l2d * (plain.inside - plain.outside);
            EXPECT_NEAR(after - before, -corrected.l2d * 1.0, 1e-3 * corrected.l2d);
        },
        resources.path());
}

// Choosing "By climatic zone" shows no message while the zone is still to be
// chosen (the tab showed "Can't load climatic data ..." at once); a simulation
// started before the choice says what to do.
TEST(VeltrinAppClimaticZoneTest, NoMessageShowsBeforeAZoneIsChosenAndSimulateSaysWhatToDo)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ASSERT_EQ(boundaryMessage(frame), wxString()) << "the example wall loads cleanly";
            BoundaryPropertiesPanel* panel = externalByClimaticZone(frame);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(boundaryMessage(frame), wxString());
            EXPECT_TRUE(panel->button("air_temperature_type")->IsShownOnScreen())
                << "\">>\" to choose the zone";

            dialogs.answer(wxID_OK);
            pressSimulate(frame);
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(
                dialogs.messages().back(),
                "No climatic zone chosen for boundary condition \"External\". Choose its country and city "
                "with \">>\" beside its \"By climatic zone\" type on the Boundary tab.");
            EXPECT_FALSE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
        });
}

// A zone chosen with the sample country installed, the project saved; the next run without that
// country in the resources opens it: the tab names the condition and says where the data goes.
namespace missing_country
{

constexpr const char* phaseVariable = "VELTRIN_CLIMATIC_PHASE";
constexpr const char* folderVariable = "VELTRIN_CLIMATIC_HOME";

fs::path projectIn(const fs::path& folder)
{
    return folder / "zone-wall.plz";
}

void chooseRun(const fs::path& folder)
{
    const fs::path wall = folder / "plane-wall.plq";
    fs::copy_file(VELTRIN_EXAMPLE_PROJECT, wall, fs::copy_options::overwrite_existing);
    ci::test::ModalDialogAnswers dialogs;
    Veltrin::VeltrinApp* app = startApplication({wall.string()});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(*app,
                                      [&](Veltrin::VeltrinApp& running)
                                      {
                                          Veltrin::MainFrame& frame = *running.mainFrame();
                                          Veltrin::test::settleTasks(frame);
                                          [&]
                                          {
                                              BoundaryPropertiesPanel* panel = externalByClimaticZone(frame);
                                              ASSERT_NE(panel, nullptr);
                                              chooseArdenvale(*panel, dialogs);
                                              EXPECT_EQ(boundaryMessage(frame), wxString())
                                                  << "the chosen zone loads";
                                              dialogs.chooseFile(wxString(projectIn(folder).wstring()));
                                              command(frame, Veltrin::ID_SAVE_PROJECT_AS);
                                              EXPECT_TRUE(fs::exists(projectIn(folder)));
                                          }();
                                          closeWithoutSaving(dialogs, frame);
                                      });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

void openRun(const fs::path& folder)
{
    ci::test::ModalDialogAnswers dialogs;
    Veltrin::VeltrinApp* app = startApplication({projectIn(folder).string()});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            const auto controls = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls();
            selectCondition(*controls.boundaries, "External");
            const wxString message = boundaryMessage(frame);
            EXPECT_TRUE(message.StartsWith("Can't load climatic data for boundary condition \"External\". "))
                << message.utf8_string();
            EXPECT_NE(message.Find("climaticCities.csv and climaticTowns.csv into the \"Data\" folder of the "
                                   "program's resources and start the program again"),
                      wxNOT_FOUND)
                << message.utf8_string();
            // The message reads in full inside the tab.
            EXPECT_TRUE(ci::test::laidOutInFull(*frame.getBoundaryPanel()));
            closeWithoutSaving(dialogs, frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace missing_country

TEST(VeltrinAppClimaticZoneTest, AChosenZoneWhoseCountryIsMissingSaysWhereTheDataGoes)
{
    ScratchResources resources({"Data"});
    addTheExampleCountry(resources);
    // The second run's resources lack the sample even where a user added it to the build's.
    ScratchResources without({"Data"});
    addTheShippedCountries(without);
    runInPhases(missing_country::phaseVariable, missing_country::folderVariable,
                {{"choose", missing_country::chooseRun, resources.path()},
                 {"open", missing_country::openRun, without.path()}});
}

} // namespace
} // namespace veltrin_app_climatic_zone_test

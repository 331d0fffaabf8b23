// Monthly values, a curve import and a surrounding environment given to the
// outdoor air as a user does it, in the real application with the made-up
// country of tests/data/climatic/Example in its resources and
// examples/plane-wall.plq: on the Boundary tab, "External" with "Per month"
// as its air temperature type, ">>", "Import from climatic zone", ">>", the
// country "Example" and Ardenvale, OK, the rule "Ground", OK: the twelve rows
// show the ground rule of ISO 13788:2012 applied by hand below to Ardenvale's
// monthly means from the sample file (half-sum of the month and the annual
// mean, one month late), OK stores them and Simulate runs. Then "Curve",
// ">>", "Import from climatic zone" gives the 13 month-start keys, "Compute
// average" "Daily" with the end day 36501 is refused with its message and
// leaves them. Last "Proportional to internal/external", ">>" and a click on
// "Attic - airy" store the factor 1.0, which the factor field shows.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "BoundaryPanel.h"
#include "GUIBridgesInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "NativeWindowInput.h"
#include "ModalDialogAnswers.h"
#include "VeltrinApp.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/PerMonthTemperatureDlg.h"
#include "wxTorviBoundaryPanel/SurroundingEnvironmentDlg.h"
#include "wxTorviBoundaryPanel/TemperatureImportFromCZDlg.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace veltrin_app_monthly_values_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using Builder = ci::numeric::InterpolationCurveBuilder<double>;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::TorviComboBox;

// In the temperature import: ">>", Example and Ardenvale, OK; then the rule.
void chooseArdenvale(ci::test::ModalDialogAnswers& dialogs, wxDialog& import, const wxString& rule)
{
    EXPECT_EQ(import.GetTitle(), "Import from climatic zone");
    dialogs.whileShown(
        [](wxDialog& zone)
        {
            EXPECT_EQ(zone.GetTitle(), "Climatic Zone");
            const std::vector<TorviComboBox*> boxes = windowsBelow<TorviComboBox>(zone);
            ASSERT_GE(boxes.size(), 2u);
            pick(*boxes[0], "Example");
            pick(*boxes[1], "Ardenvale (100 m a.s.l.)");
            // The site at the city's own altitude: no correction.
            std::vector<TorviKastelworksWidgets::TorviTextCtrl*> fields;
            for (auto* field : windowsBelow<TorviKastelworksWidgets::TorviTextCtrl>(zone))
                if (field->IsEditable())
                    fields.push_back(field);
            ASSERT_FALSE(fields.empty());
            fields.back()->ChangeValue(wxEmptyString);
            ci::test::typeInto(*fields.back(), "100");
            ci::test::processPendingEvents();
            click(*buttonWithId(zone, wxID_OK));
        });
    click(*buttonLabelled(import, ">>"));
    pick(*windowsBelow<TorviComboBox>(import).at(0), rule);
    click(*buttonWithId(import, wxID_OK));
}

// Ardenvale's monthly means in tests/data/climatic/Example/climaticCities.csv.
const double ardenvale[12] = {1.5, 3, 7, 11, 15.5, 19.5, 22, 21.5, 17.5, 12.5, 7, 2.5};

TEST(VeltrinAppMonthlyValuesTest, MonthlyTemperaturesACurveImportAndASurroundingEnvironment)
{
    ScratchResources resources({"Data"});
    addTheExampleCountry(resources);
    // The ground rule by hand: the annual mean is 140.5 / 12 °C; each month
    // takes the half-sum of the month before and that mean.
    std::vector<float> ground(12);
    for (int i = 0; i < 12; ++i)
        ground[static_cast<std::size_t>(i)] =
            static_cast<float>((ardenvale[(i + 11) % 12] + 140.5 / 12.0) / 2.0);

    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            const auto controls = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls();
            selectCondition(*controls.boundaries, "External");
            BoundaryPropertiesPanel* panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);

            // Twelve monthly temperatures by the ground rule.
            pick(*panel->choice("air_temperature_type"), "Per month");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            std::vector<wxString> rows;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    EXPECT_EQ(dialog.GetTitle(), "Temperatures");
                    dialogs.whileShown([&](wxDialog& import) { chooseArdenvale(dialogs, import, "Ground"); });
                    click(*buttonLabelled(dialog, "Import from climatic zone"));
                    wxGrid* grid = windowsBelow<wxGrid>(dialog).at(0);
                    for (int row = 0; row < 12; ++row)
                        rows.push_back(grid->GetCellValue(row, 0));
                    click(*buttonWithId(dialog, wxID_OK));
                });
            click(*panel->button("air_temperature_type"));
            ASSERT_EQ(rows.size(), 12u);
            for (std::size_t i = 0; i < 12; ++i)
                EXPECT_EQ(rows[i], wxString::Format("%.2f", static_cast<double>(ground[i]))) << i;
            std::optional<ci::ParameterMap> outside = condition(frame, L"External");
            ASSERT_TRUE(outside);
            const ci::ParameterMap* flows = ci::pparam("flows", *outside);
            ASSERT_NE(flows, nullptr);
            const auto stored = flows->find("air_temperature_per_month");
            ASSERT_NE(stored, flows->end());
            const auto storedValues = boost::any_cast<std::vector<float>>(stored->second);
            ASSERT_EQ(storedValues.size(), 12u);
            // OK reads the rows back as they are shown, to two decimals.
            for (std::size_t i = 0; i < 12; ++i)
            {
                double shownValue = 0.0;
                ASSERT_TRUE(rows[i].ToCDouble(&shownValue));
                EXPECT_EQ(storedValues[i], static_cast<float>(shownValue)) << i;
            }
            pressSimulate(frame);
            EXPECT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());

            // A curve of the city's months, and a refused daily average.
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            selectCondition(*controls.boundaries, "External");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            pick(*panel->choice("air_temperature_type"), "Curve");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            Builder imported;
            Builder afterRefusal;
            std::vector<wxString> messages;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    auto& editor = dynamic_cast<TorviKastelworksWidgets::CurveEditorDlg&>(dialog);
                    dialogs.whileShown([&](wxDialog& import) { chooseArdenvale(dialogs, import, "None"); });
                    click(*buttonLabelled(dialog, "Import from climatic zone"));
                    imported = editor.getCurve();
                    dialogs.whileShown(
                        [&](wxDialog& shown)
                        {
                            auto& params = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(shown);
                            EXPECT_EQ(params.GetTitle(), "Compute average");
                            const auto& choices = params.getParamsPanel()->getTypeChoices();
                            ASSERT_FALSE(choices.empty());
                            ASSERT_TRUE(
                                ci::test::chooseAlternative(choices.begin()->second.second, "__daily__"));
                            std::vector<wxTextCtrl*> days;
                            for (auto* field : windowsBelow<wxTextCtrl>(params))
                                if (field->IsEditable() && field->IsShownOnScreen())
                                    days.push_back(field);
                            ASSERT_GE(days.size(), 2u);
                            days.back()->ChangeValue(wxEmptyString);
                            ci::test::typeInto(*days.back(), "36501");
                            ci::test::leaveField(*days.back());
                            dialogs.answer(wxID_OK);
                            click(*buttonWithId(params, wxID_OK));
                        });
                    click(*buttonLabelled(dialog, "Compute average"));
                    afterRefusal = editor.getCurve();
                    click(*buttonWithId(dialog, wxID_OK));
                });
            click(*panel->button("air_temperature_type"));
            ASSERT_EQ(imported.keys.size(), 13u);
            const double starts[] = {0,        2678400,  5097600,  7776000,  10368000, 13046400, 15638400,
                                     18316800, 20995200, 23587200, 26265600, 28857600, 31536000};
            for (std::size_t i = 0; i < 13; ++i)
            {
                EXPECT_EQ(imported.keys[i].time, starts[i]);
                EXPECT_NEAR(imported.keys[i].value, ardenvale[i % 12], 1e-6);
            }
            EXPECT_EQ(afterRefusal, imported);
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(),
                      "The day range is too long (at most 36500 days). Operation aborted.");

            // The factor of an airy attic.
            pick(*panel->choice("air_temperature_type"), "Proportional to internal/external");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            dialogs.whileShown(
                [](wxDialog& dialog)
                {
                    EXPECT_EQ(dialog.GetTitle(), "TS 11300 Table");
                    wxGrid* grid = windowsBelow<wxGrid>(dialog).at(0);
                    ASSERT_EQ(grid->GetCellValue(6, 0), "Attic - airy");
                    grid->SetGridCursor(6, 0);
                });
            click(*panel->button("air_temperature_type"));
            outside = condition(frame, L"External");
            ASSERT_TRUE(outside);
            const auto factor = ci::pparam("flows", *outside)->find("air_temperature_factor");
            ASSERT_NE(factor, ci::pparam("flows", *outside)->end());
            EXPECT_EQ(boost::any_cast<double>(factor->second), 1.0);
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            double shown = 0.0;
            ASSERT_TRUE(panel->textField("air_temperature_factor")->GetValue().ToCDouble(&shown))
                << panel->textField("air_temperature_factor")->GetValue();
            EXPECT_EQ(shown, 1.0);
        },
        resources.path());
}

} // namespace
} // namespace veltrin_app_monthly_values_test

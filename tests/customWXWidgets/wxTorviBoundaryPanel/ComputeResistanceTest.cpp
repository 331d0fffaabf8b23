// The ">>" beside "Resistance:": the calculator each variant opens, what it is
// opened on, and what a confirmed or cancelled calculation leaves in the
// variant, the owner's notifications and the field.

#include "BoundaryPanelTestSupport.h"

#include "ModalDialogAnswers.h"

#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"

#include <wx/button.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace compute_resistance_test
{

using namespace boundary_panel_test;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::TorviISO13788ResistanceDlg;
using TorviKastelworksWidgets::TorviISO6946ResistanceDlg;

using ComputeResistanceTest = PropertyPanelTest;

// Runs the handlers at once and returns after any modal dialog they opened has closed, so each
// answer has to be queued beforehand.
void press(wxButton& button)
{
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
}

// Returns a copy, and an empty map when there is no "values" entry, so a missing calculation shows
// up as a failed comparison and not as a null pointer.
ci::ParameterMap values(const ci::ParameterMap& parameters)
{
    const ci::ParameterMap* inner = ci::pparam("values", parameters);
    return inner ? *inner : ci::ParameterMap{};
}

std::string text(const char* key, const ci::ParameterMap& map)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

// An indoor environment at 20 °C with emissivity 0.9; only the heat flow direction varies, "u" or
// "d". The strings are wrapped in std::string because the map keeps the exact type, and a bare
// literal would not be readable as a string.
ci::ParameterMap internalCalculation(const char* direction)
{
    return {{"values", ci::ParameterMap{{"__descriptor_name__", std::string("__internal__")},
                                        {"in_t", 20.0},
                                        {"e", 0.9},
                                        {"f", std::string(direction)}}}};
}

// The stored calculation has direction "u" and the confirmed one "d", so the test can tell the
// opened values from the saved ones. The resistance, the calculation and the field must all follow
// the confirmed one.
TEST_F(ComputeResistanceTest, FlowsPanelOpensTheStoredCalculationAndStoresTheConfirmedOne)
{
    BoundaryPropertiesPanel* panel = makePanel("flows");
    ci::ParameterMap stored = defaultVariant("flows");
    stored["surface_resistance_computation"] = internalCalculation("u");
    show(*panel, stored, 1);
    int searches = 0;
    // Returning false reports that the model has no such layer. The dialog then offers two
    // environments, against four in the next test, where the callback returns true.
    panel->setFindMaterialCallback([&searches](const std::wstring& family, const std::wstring& kind,
                                               ci::heat_conduction_2d::Material&)
                                   {
                                       ++searches;
                                       EXPECT_EQ(family, L"15099_layer");
                                       EXPECT_EQ(kind, L"last");
                                       return false;
                                   });

    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [](wxDialog& shown)
        {
            auto* dialog = dynamic_cast<TorviISO6946ResistanceDlg*>(&shown);
            // A fatal assertion inside the lambda leaves only the lambda, so the checks after the
            // press still run.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), "Surface resistance");
            EXPECT_EQ(dialog->getDescriptors().size(), 2u);
            const ci::ParameterMap opened = values(dialog->getParameters());
            EXPECT_EQ(text("__descriptor_name__", opened), "__internal__");
            EXPECT_EQ(text("f", opened), "u");
            // Stands for the user's editing; the panel learns of it only through OK.
            dialog->setParameters(internalCalculation("d"));
            press(*dialog->getOkButton());
        });
    // Drops what showing the condition reported, so the count below belongs to this press.
    notifications.clear();
    press(*panel->button("surface_resistance"));

    EXPECT_EQ(searches, 1);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_FALSE(notifications[0].refresh);
    // ISO 6946 downwards at 20 °C and ε 0.9: 1 / (0.7 + 5.13446).
    EXPECT_NEAR(ci::dparam("surface_resistance", panel->getVariant()), 0.171398, 1e-6);
    EXPECT_EQ(text("f", values(*ci::pparam("surface_resistance_computation", panel->getVariant()))), "d");
    // The field shows three decimals while the variant keeps the full value.
    EXPECT_EQ(panel->textField("surface_resistance")->GetValue(), "0.171");
}

// A layer reported by the callback adds two environments to the offer and, with no calculation of
// its own stored, makes the indoor one of them the preset. OK is pressed without any editing, so
// what ends up in the variant is that preset.
TEST_F(ComputeResistanceTest, AGlazingLayerPresetsTheISO15099EnvironmentAndOffersIt)
{
    BoundaryPropertiesPanel* panel = makePanel("flows");
    show(*panel, defaultVariant("flows"), 1);
    panel->setFindMaterialCallback(
        [](const std::wstring&, const std::wstring&, ci::heat_conduction_2d::Material& found)
        {
            // The callback hands its material back through this reference. The 12 travels from
            // "surface_tb" to the dialog's "t_b_n", where it is checked below.
            found.m_additionalParameters["surface_tb"] = 12.0;
            return true;
        });

    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [](wxDialog& shown)
        {
            auto* dialog = dynamic_cast<TorviISO6946ResistanceDlg*>(&shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->getDescriptors().size(), 4u);
            const ci::ParameterMap opened = values(dialog->getParameters());
            EXPECT_EQ(text("__descriptor_name__", opened), "__15099_internal__");
            EXPECT_DOUBLE_EQ(ci::dparam("t_b_n", opened), 12.0);
            press(*dialog->getOkButton());
        });
    notifications.clear();
    press(*panel->button("surface_resistance"));

    ASSERT_EQ(notifications.size(), 1u);
    const ci::ParameterMap& variant = panel->getVariant();
    const ci::ParameterMap* computation = ci::pparam("surface_resistance_computation", variant);
    ASSERT_NE(computation, nullptr);
    EXPECT_EQ(text("__descriptor_name__", values(*computation)), "__15099_internal__");
    // A real indoor resistance, not the 0 of a height read as missing.
    const double resistance = ci::dparam("surface_resistance", variant);
    EXPECT_GT(resistance, 0.1);
    // Recalculating from the stored parameters must give the stored number, which shows that the
    // two were saved as a matching pair.
    EXPECT_DOUBLE_EQ(resistance, TorviISO6946ResistanceDlg::getResistance(*computation));
}

// Shows which side the panel assumes when the condition has no stored calculation. The warmer
// condition, 0, opens on the indoor environment or surface, and the colder one, 1, on the outdoor.
TEST_F(ComputeResistanceTest, ACalculationOfItsOwnOpensOnTheSideOfTheCondition)
{
    // The owner's conditions: "Inside" at 20 °C, "Outside" at 0 °C, no couple;
    // "Outside" also has a glazing layer of ISO 15099 in the model, whose
    // indoor environment belongs to the inside alone.
    const auto owned = [](BoundaryPropertiesPanel& panel)
    {
        // Each case makes a new panel, so the owner's callbacks have to be installed again every
        // time.
        panel.setGetBoundariesCallback(
            [](std::vector<ci::ParameterMap>& out)
            {
                // The vector belongs to the caller and is emptied first, so the result is exactly
                // the two conditions whatever it held before.
                out.clear();
                for (const auto& [id, t] : {std::pair{0, 20.0}, std::pair{1, 0.0}})
                {
                    ci::ParameterMap flows = defaultVariant("flows");
                    flows["air_temperature"] = t;
                    out.push_back({{"id", id}, {"type", std::string("environment_air")}, {"flows", flows}});
                }
            });
        // Leaves both maps as they came, which is how the owner reports that there is no couple.
        panel.setGetBoundaryParametersCallback([](ci::ParameterMap&, ci::ParameterMap&) {});
        // Returns true without filling in the material, so a layer is found for both conditions,
        // and condition 1 must still open as "__external__".
        panel.setFindMaterialCallback(
            [](const std::wstring&, const std::wstring&, ci::heat_conduction_2d::Material&) { return true; });
    };
    // "flows" opens the ISO 6946 dialog and is judged by its environment; "dew" and "mold" open
    // the ISO 13788 dialog and are judged by its surface type.
    const struct
    {
        const char* variant;
        int id;
        const char* opened; // the environment, or the ISO 13788 surface type
    } cases[] = {
        {"flows", 0, "__15099_internal__"}, {"flows", 1, "__external__"},
        {"dew", 0, "in_structure"},         {"dew", 1, "ex"},
        {"mold", 0, "in_structure"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.variant << ", condition " << c.id);
        BoundaryPropertiesPanel* panel = makePanel(c.variant);
        owned(*panel);
        ci::ParameterMap variant = defaultVariant(c.variant);
        // A stored calculation would be opened as it is, and the side of the condition would not
        // matter.
        variant.erase("surface_resistance_computation");
        // Kept equal to the temperature the owner's list gives for the same id, so that the shown
        // condition and the list agree.
        variant["air_temperature"] = c.id == 0 ? 20.0 : 0.0;
        show(*panel, variant, c.id);
        std::string opened;
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown(
            [&opened](wxDialog& shown)
            {
                // The cast to a reference throws if another kind of dialog appears, so no null
                // check is needed here.
                auto& dialog = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(shown);
                // The ISO 6946 dialog nests its parameters under "values", while the ISO 13788
                // dialog keeps the surface type at the top level.
                opened = dynamic_cast<TorviISO6946ResistanceDlg*>(&shown)
                             ? text("__descriptor_name__", values(dialog.getParameters()))
                             : text("surface_type", dialog.getParameters());
                // Only the opening state matters here; it was copied into opened before the dialog
                // closes.
                press(*dialog.getCancelButton());
            });
        press(*panel->button("surface_resistance"));
        EXPECT_EQ(opened, c.opened);
    }
}

// Runs once for each of the two dialogs, since "flows" and "dew" open different ones.
TEST_F(ComputeResistanceTest, CancelChangesNothingAndTellsNobody)
{
    for (const char* variant : {"flows", "dew"})
    {
        SCOPED_TRACE(variant);
        BoundaryPropertiesPanel* panel = makePanel(variant);
        ci::ParameterMap stored = defaultVariant(variant);
        // A known value, so the field can be checked for still showing exactly "0.200".
        stored["surface_resistance"] = 0.2;
        show(*panel, stored, 1);
        const ci::ParameterMap before = panel->getVariant();
        ci::test::ModalDialogAnswers dialogs;
        // Ends the dialog with Cancel without touching its controls.
        dialogs.answer(wxID_CANCEL);
        notifications.clear();
        press(*panel->button("surface_resistance"));
        // One title proves the dialog appeared; otherwise an idle button would pass the checks
        // below.
        EXPECT_EQ(dialogs.titles().size(), 1u);
        EXPECT_TRUE(notifications.empty());
        EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
        EXPECT_EQ(panel->textField("surface_resistance")->GetValue(), "0.200");
    }
}

// Both variants open on "ex" and are confirmed with "in_structure", whose resistance is 0.25. The
// change of type makes sure that the stored number comes from the confirmed calculation and not
// from the one first shown.
TEST_F(ComputeResistanceTest, CondensationAndMouldPanelsUseTheISO13788Values)
{
    for (const char* variant : {"dew", "mold"})
    {
        SCOPED_TRACE(variant);
        BoundaryPropertiesPanel* panel = makePanel(variant);
        show(*panel, defaultVariant(variant), 1);
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown(
            [](wxDialog& shown)
            {
                auto* dialog = dynamic_cast<TorviISO13788ResistanceDlg*>(&shown);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->GetTitle(), "Surface resistance");
                // Opened on an empty calculation: the external surface.
                EXPECT_EQ(text("surface_type", dialog->getParameters()), "ex");
                // The surface type sits directly in the map here, without the "values" level of
                // the ISO 6946 calculations.
                dialog->setParameters({{"surface_type", std::string("in_structure")}});
                press(*dialog->getOkButton());
            });
        notifications.clear();
        press(*panel->button("surface_resistance"));
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_FALSE(notifications[0].refresh);
        EXPECT_DOUBLE_EQ(ci::dparam("surface_resistance", panel->getVariant()), 0.25);
        EXPECT_EQ(text("surface_type", *ci::pparam("surface_resistance_computation", panel->getVariant())),
                  "in_structure");
        EXPECT_EQ(panel->textField("surface_resistance")->GetValue(), "0.250");
    }
}

} // namespace compute_resistance_test

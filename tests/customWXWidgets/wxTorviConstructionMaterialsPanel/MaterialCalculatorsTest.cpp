// The row buttons of the material panel that compute a property, on a real
// panel: each calculator's dialog is answered as a user would fill it in, and
// the value reaches the material through the row's field, with its rounding
// and its checks. The expected numbers are hand computations (see
// tests/validation/wxTorviConstructionMaterialsPanel). The curve buttons open
// the property curve editor, whose OK stores its curve in the material, and
// "Mixture" the gas mixture dialog.

#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorDlg.h"
#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorMainPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviFieldNotice/FieldMark.h"

#include "../wxTorviParamsPanel/TypeChoiceInput.h"
#include "GuiTestEnvironment.h"
#include "MaterialPanelFixture.h"
#include "ModalDialogAnswers.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureDlg.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace TorviKastelworksWidgets;
using ci::heat_conduction_2d::Material;

// A test queues its answers first and then presses a row button. The press opens the dialog, the
// queued answer fills it in and closes it, and the test then reads the panel's material, the row's
// field and the titles and messages that `answers` recorded.
class MaterialCalculatorsTest : public ci::test::MaterialPanelFixture
{
protected:
    MaterialCalculatorsTest() : MaterialPanelFixture("calculators") {}
    void SetUp() override
    {
        // The base class goes first because the lines below already use `panel`.
        MaterialPanelFixture::SetUp();
        panel->setFolders("", "", "", VELTRIN_FONTS_DIR "/en_US");
        panel->updateControls(true);
        ci::test::processPendingEvents();
    }
    // Sends the click straight to the button of the row `key` in the given column. The answers
    // must be queued before this call, since the dialog runs inside the click. A missing button
    // ends this helper alone, and the test goes on after it.
    void press(const char* key, int column)
    {
        wxButton* button = panel->rowButton(key, column);
        ASSERT_NE(button, nullptr) << key << " " << column;
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }
    // Answers the next calculator dialog with `values`, as typed and confirmed.
    void fillIn(ci::ParameterMap values, int result = wxID_OK)
    {
        // The callback runs later, inside `press`, so it holds its own copies of `values` and
        // `result`.
        answers->answer(
            [this, values, result](wxDialog& dialog)
            {
                // The cast to a reference throws when another dialog turns up, so a wrong dialog
                // cannot be filled in unnoticed.
                auto& params = dynamic_cast<TorviParamsDlg&>(dialog);
                // The position is read while the dialog is open, for the placement check after it
                // has closed.
                shownAt = dialog.GetPosition();
                params.setParameters(values);
                return result;
            });
    }
    // Text of the row's field as the user sees it. An unknown key throws instead of adding an
    // empty entry.
    wxString shown(const char* key) const { return panel->m_fields.at(key)->GetValue(); }

    // A fresh queue and record for each case.
    void fresh()
    {
        // The old object is destroyed before the new one is made. Assigning the new one directly
        // would let both exist for a moment.
        answers.reset();
        answers = std::make_unique<ci::test::ModalDialogAnswers>();
    }
    std::unique_ptr<ci::test::ModalDialogAnswers> answers = std::make_unique<ci::test::ModalDialogAnswers>();
    wxPoint shownAt;
};

TEST_F(MaterialCalculatorsTest, EachCalculatorCommitsItsResultThroughTheRowField)
{
    const struct
    {
        const char* key;
        int column;
        ci::ParameterMap typed;
        const char* title;
        // `m_conductivity.x` sits inside a nested object, which a pointer to a `double` member of
        // `Material` cannot reach, hence the null and the choice in the check below.
        double Material::*member; // null: conductivity x
        // The stored number is the one after the field's rounding, not the raw result of the
        // calculator.
        double stored;
        const char* shows;
    } cases[] = {
        {"conductivity_x", 3, {{"r", 0.25}, {"s", 0.1}}, "Conductivity", nullptr, 0.4, "0.40000"},
        {"screw_eq_conductivity",
         3,
         {{"lambda", 50.0}, {"ds", 0.005}, {"ls", 0.2}},
         "Screw Eq. Conductivity",
         nullptr,
         0.98175,
         "0.98175"},
        {"emissivity",
         3,
         {{"normal_e", 0.15}},
         "Correct emissivity EN 12898",
         &Material::m_dEmissivity,
         0.168,
         "0.168"},
        // 0.8366 as the field shows it.
        {"emissivity",
         3,
         {{"normal_e", 0.89}},
         "Correct emissivity EN 12898",
         &Material::m_dEmissivity,
         0.837,
         "0.837"},
        {"vapour_diffusion",
         3,
         {{"sd", 2.0}, {"s", 0.2}},
         "Hygroscopic resistance",
         &Material::m_dVapourDiffusion,
         10.0,
         "10.000"},
        {"vapour_diffusion",
         4,
         {{"delta", 19.3}},
         "Hygroscopic resistance",
         &Material::m_dVapourDiffusion,
         10.0,
         "10.000"},
        {"vapour_diffusion",
         4,
         {{"delta", 7.0}},
         "Hygroscopic resistance",
         &Material::m_dVapourDiffusion,
         27.571,
         "27.571"},
    };
    // The numbers by hand: 0.1 / 0.25 = 0.4; 50 × π × 0.005 / (4 × 0.2) = 0.98175; 1.12 × 0.15 =
    // 0.168; 0.94 × 0.89 = 0.8366, shown as 0.837; 2.0 / 0.2 = 10; 193 / 19.3 = 10 and 193 / 7 =
    // 27.571.
    for (const auto& c : cases)
    {
        // A new default material for each case, so that a value left by the case before cannot
        // pass for a result.
        panel->setMaterial(Material());
        fillIn(c.typed);
        press(c.key, c.column);
        // Exactly one title means that the calculator opened and no error box followed. This count
        // relies on `fresh()` at the end of each round.
        ASSERT_EQ(answers->titles().size(), 1u) << c.key;
        EXPECT_EQ(answers->titles().back(), c.title);
        const Material& m = *panel->m_material;
        // The tolerance is far below the field's last decimal, so an unrounded 0.8366 would fail
        // against 0.837. That shows the value went through the field.
        EXPECT_NEAR(c.member ? m.*c.member : m.m_conductivity.x, c.stored, 1e-9) << c.key;
        EXPECT_EQ(shown(c.key), c.shows) << c.key;
        EXPECT_TRUE(answers->messages().empty()) << c.key;
        // Beside the editor's pane, never over the row it fills in.
        const wxRect pane = ci::wx::paneRect(*panel);
        EXPECT_EQ(shownAt.x, pane.x + pane.width + ci::wx::besidePanelGap) << c.key;
        fresh();
    }
    // The conductivity commit gave the material the colour of 0.4 W/mK.
    panel->setMaterial(Material());
    // The same inputs from the row of the y direction must land in `y`, as 0.1 / 0.25 = 0.4 again.
    fillIn({{"r", 0.25}, {"s", 0.1}});
    press("conductivity_y", 3);
    EXPECT_NEAR(panel->m_material->m_conductivity.y, 0.4, 1e-12);
}

TEST_F(MaterialCalculatorsTest, RefusedInputsChangeNothingAndSayWhichValueMustBeAboveZero)
{
    // A calculator refuses its own inputs in a box; what the row refuses or
    // holds is said at the row's field.
    const struct
    {
        const char* key;
        int column;
        ci::ParameterMap typed;
        // Each case sets exactly one of the two texts. The loop uses `message` to decide whether a
        // second dialog is to be answered and which check applies.
        const char* message; // the box, or null
        const char* notice;  // the field's mark, or null
    } cases[] = {
        {"conductivity_x", 3, {{"r", 0.0}, {"s", 0.1}}, "The resistance must be greater than zero.", nullptr},
        {"screw_eq_conductivity",
         3,
         {{"lambda", 50.0}, {"ds", 0.005}, {"ls", 0.0}},
         "The screws distance must be greater than zero.",
         nullptr},
        {"vapour_diffusion", 3, {{"sd", 2.0}, {"s", 0.0}}, "The thickness must be greater than zero.", nullptr},
        {"vapour_diffusion", 4, {{"delta", 0.0}}, "The vapour permeability must be greater than zero.", nullptr},
        // A thickness of zero gives a conductivity of zero, which the row refuses.
        {"conductivity_x",
         3,
         {{"r", 0.25}, {"s", 0.0}},
         nullptr,
         "0.00000 is not above 0 W/mK for \"Conductivity\": the previous value 0.50000 W/mK kept."},
        // A correction above 1 is held by the emissivity row: EN 12898 gives 0.94 x 1.1.
        {"emissivity", 3, {{"normal_e", 1.1}}, nullptr, "1.034 is above the maximum 1.000 of \"Emissivity\": 1.000 used."},
    };
    for (const auto& c : cases)
    {
        panel->setMaterial(Material());
        // A copy, since the panel goes on working with its own material and a reference would
        // follow every change.
        const Material before = *panel->m_material;
        const wxString text = shown(c.key);
        fillIn(c.typed);
        // Answers are used in the order they are queued: the calculator takes the first and the
        // error box the second.
        if (c.message != nullptr)
            answers->answer(wxID_OK);
        press(c.key, c.column);
        if (c.message != nullptr)
        {
            ASSERT_EQ(answers->messages().size(), 1u) << c.message;
            EXPECT_EQ(answers->messages()[0], c.message);
            // `back()` is the latest dialog, the error box, and `front()` the first one, the
            // calculator.
            EXPECT_EQ(answers->titles().back(), "Error");
            EXPECT_EQ(answers->classes().front(), "TorviKastelworksWidgets::TorviParamsDlg")
                << "the message comes once the calculator has closed";
        }
        else
        {
            EXPECT_TRUE(answers->messages().empty()) << c.notice;
            // These cases pass the calculator and are judged by the row. With s = 0 the result is
            // 0 / 0.25 = 0, which the row turns down with a mark at its field and no box.
            const FieldMark* mark = panel->m_unitsManager->fieldMark(panel->m_fields.at(c.key));
            ASSERT_NE(mark, nullptr) << c.notice;
            EXPECT_EQ(mark->notice(), wxString::FromUTF8(c.notice));
        }
        // Emissivity is the one row here that corrects instead of refusing: 0.94 × 1.1 = 1.034 is
        // lowered to 1.0 and stored, so the material does change.
        if (std::string(c.key) == "emissivity")
        {
            EXPECT_DOUBLE_EQ(panel->m_material->m_dEmissivity, 1.0);
        }
        else
        {
            // Comparing the whole material also catches a side effect on a property other than the
            // one in the row.
            EXPECT_EQ(*panel->m_material, before) << c.key;
            EXPECT_EQ(shown(c.key), text) << c.key;
        }
        fresh();
    }
}

TEST_F(MaterialCalculatorsTest, CancelChangesNothing)
{
    const Material before = *panel->m_material;
    // Valid inputs are typed before the cancel, so a calculator that committed them anyway would
    // change the conductivity to 0.4.
    fillIn({{"r", 0.25}, {"s", 0.1}}, wxID_CANCEL);
    press("conductivity_x", 3);
    fillIn({}, wxID_CANCEL);
    press("emissivity", 3);
    EXPECT_EQ(*panel->m_material, before);
    EXPECT_TRUE(answers->messages().empty());
    // Both answers must have been used up. Without this check the test would also pass if neither
    // dialog had opened.
    EXPECT_EQ(answers->pending(), 0u);
}

TEST_F(MaterialCalculatorsTest, PropertiesThatMustBePositiveRefuseZeroAtTheField)
{
    const struct
    {
        const char* key;
        const char* typed;
        // The name and the unit are the parts of the notice that differ from row to row.
        const char* name;
        const char* unit;
    } cases[] = {
        {"conductivity_x", "-1", "Conductivity", "W/mK"},
        {"conductivity_x", "0", "Conductivity", "W/mK"},
        {"volumetric_mass", "0", "Volumetric mass", "kg/m³"},
        {"specific_thermal_capacity", "-5", "Specific heat", "J/kgK"},
    };
    for (const auto& c : cases)
    {
        panel->setMaterial(Material());
        const Material before = *panel->m_material;
        // Taken before anything is typed: it is both the text expected back in the field and the
        // "previous value" quoted in the notice.
        const wxString text = shown(c.key);
        TorviTextCtrl* field = panel->m_fields.at(c.key);
        // `ChangeValue` raises no event, so the commit comes from the loss of focus sent just
        // below, as when the user leaves the field.
        field->ChangeValue(c.typed);
        wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
        lost.SetEventObject(field);
        field->ProcessWindowEvent(lost);
        ci::test::processPendingEvents();
        EXPECT_EQ(*panel->m_material, before) << c.key << " " << c.typed;
        EXPECT_EQ(shown(c.key), text) << "the previous value is shown again";
        const wxString unit = wxString::FromUTF8(c.unit);
        const FieldMark* mark = panel->m_unitsManager->fieldMark(field);
        ASSERT_NE(mark, nullptr) << c.key << " " << c.typed;
        // The notice repeats the input as typed, "-1" and not "-1.00000", while the kept value
        // appears with the field's decimals.
        EXPECT_EQ(mark->notice(), wxString::FromUTF8(c.typed) + " is not above 0 " + unit + " for \"" +
                                      wxString::FromUTF8(c.name) + "\": the previous value " + text + " " + unit +
                                      " kept.");
        // The mark must be known to the units manager and also be present on the field itself.
        EXPECT_TRUE(isFieldMarked(*field));
        EXPECT_TRUE(answers->messages().empty()) << "no box";
        fresh();
    }
    // A positive value still goes in, and the field's mark goes.
    TorviTextCtrl* field = panel->m_fields.at("specific_thermal_capacity");
    // The last case above left this very field marked after refusing "-5", and the material has
    // not been set again since. The check that the mark goes therefore depends on that case
    // staying last.
    field->ChangeValue("1800");
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->ProcessWindowEvent(lost);
    ci::test::processPendingEvents();
    EXPECT_DOUBLE_EQ(panel->m_material->m_dSpecificThermalCapacity, 1800.0);
    EXPECT_EQ(panel->m_unitsManager->fieldMark(field), nullptr);
    EXPECT_FALSE(isFieldMarked(*field));
}

TEST_F(MaterialCalculatorsTest, CurveButtonsEditTheMaterialsCurveOnOkOnly)
{
    using Builder = ci::numeric::InterpolationCurveBuilder<double>;
    // One curve serves all the cases, rising from 1000 at 0 °C to 2000 at 100 °C. Its numbers need
    // not be realistic for a conductivity, since the test compares keys.
    Builder edited;
    for (const auto& [t, v] : {std::pair{0.0, 1000.0}, {100.0, 2000.0}})
    {
        Builder::key_t key;
        key.time = t;
        key.value = v;
        key.in_tangent_type = key.out_tangent_type = Builder::TangentLinear;
        edited.addKey(key);
    }
    const struct
    {
        const char* key;
        const char* valueUnit;
        // A pointer to the getter lets one loop read five different curves. Calling it needs the
        // raw pointer from `get()`, because the smart pointer may not offer `->*`.
        const Builder& (Material::*curve)() const;
    } cases[] = {
        {"dy_conductivity_x", "W/mK", &Material::getConductivityCurveBuilderX},
        {"dy_conductivity_y", "W/mK", &Material::getConductivityCurveBuilderY},
        {"dy_conductivity_z", "W/mK", &Material::getConductivityCurveBuilderZ},
        {"dy_volumetric_mass", "kg/m³", &Material::getVolumetricMassCurveBuilder},
        {"dy_specific_thermal_capacity", "J/kgK", &Material::getSpecificThermalCapacityCurveBuilder},
    };
    for (const auto& c : cases)
    {
        panel->setMaterial(Material());
        // Declared outside `edit` because the callback writes it by reference while the dialog is
        // open, and the check comes after `press` has returned.
        wxString valueLabel;
        const auto edit = [&](int result)
        {
            // The curve is replaced in the editor for both results, so Cancel has a real edit to
            // throw away. `result` is captured by value and the rest by reference, which holds
            // because `press` runs the callback before `edit` returns.
            answers->answer(
                [&, result](wxDialog& dialog)
                {
                    auto& editor = dynamic_cast<TCMPCurveEditorDlg&>(dialog);
                    valueLabel = editor.m_pValueUnitLabel->GetLabel();
                    editor.m_pMainPanel->set_curve_builder(edited);
                    return result;
                });
            press(c.key, 1);
        };
        // The getter returns a reference into the material, so the curve is copied here to survive
        // the edits that follow.
        const Builder before = (panel->m_material.get()->*c.curve)();
        // Cancel goes first, while the material still has its original curve. After OK both
        // outcomes would show the same keys and the comparison would prove nothing.
        edit(wxID_CANCEL);
        EXPECT_EQ((panel->m_material.get()->*c.curve)().keys, before.keys) << "Cancel keeps the curve";
        EXPECT_EQ(valueLabel, wxString::FromUTF8(c.valueUnit)) << c.key;
        edit(wxID_OK);
        // The keys are compared whole, so times, values and tangents must all arrive in the curve
        // that belongs to this button.
        EXPECT_EQ((panel->m_material.get()->*c.curve)().keys, edited.keys) << c.key;
        EXPECT_EQ(answers->titles().back(), "Curve Editor");
        fresh();
    }
    // The material samples the new curve, linear between its keys.
    panel->m_material->m_bConstantSpecificThermalCapacity = false;
    // Halfway between the keys: 1000 + (2000 − 1000) × 50 / 100 = 1500. This relies on the last
    // case having stored the edited curve as the specific heat, and on the constant flag being
    // cleared.
    EXPECT_NEAR(panel->m_material->getSpecificThermalCapacity(50.0), 1500.0, 1e-9);
}

} // namespace

namespace
{

// EN 673:1997, table of gas properties: argon at +10 °C has the density
// 1.699 kg/m³, the dynamic viscosity 2.164e-5 kg/(m·s), the conductivity
// 1.684e-2 W/(m·K) and the specific heat 519 J/(kg·K).
TEST_F(MaterialCalculatorsTest, AConfirmedGasMixtureGivesTheMaterialItsNameAndProperties)
{
    using TorviKastelworksWidgets::TorviISOGasMixtureChoiceDlg;
    using TorviKastelworksWidgets::TorviISOGasMixtureDlg;
    // From a standard material the "Gas" shortcut places the rows of a gas.
    panel->setMaterial(Material());
    // The row has to be hidden at first, otherwise its appearance after the shortcut would say
    // nothing.
    ASSERT_FALSE(panel->rowButton("gas_mixture", 1)->IsShown());
    wxCommandEvent gasShortcut(wxEVT_BUTTON, panel->m_pGasButton->GetId());
    gasShortcut.SetEventObject(panel->m_pGasButton);
    panel->m_pGasButton->ProcessWindowEvent(gasShortcut);
    ci::test::processPendingEvents();
    ASSERT_EQ(panel->m_material->m_type, Material::Gas);
    EXPECT_TRUE(panel->rowButton("gas_mixture", 1)->IsShown());
    // The parent is asked because hiding a container leaves the `IsShown()` of its children true.
    EXPECT_FALSE(panel->m_fields.at("conductivity_x")->GetParent()->IsShown());
    // Kept as a gas without the mixture, to start the cancel part at the end from the same state.
    const Material before = *panel->m_material;

    // Two nested dialogs are answered here. The first callback serves the mixture dialog and the
    // second the choice dialog it opens, so both must be queued in this order before the row
    // button is pressed.
    answers->whileShown(
        [](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<TorviISOGasMixtureDlg&>(shown);
            wxCommandEvent mixture(wxEVT_BUTTON, dialog.getMixtureButton()->GetId());
            mixture.SetEventObject(dialog.getMixtureButton());
            // This click opens the choice dialog and returns once the second callback has
            // confirmed it. The temperature is picked after that, with the gas already chosen.
            dialog.getMixtureButton()->ProcessWindowEvent(mixture);
            ci::test::processPendingEvents();
            ci::test::chooseEntry(dialog.getTemperatureChoice(), 2); // +10 °C
            ci::test::processPendingEvents();
            // The real OK button is pressed instead of returning a result, so that the dialog's
            // own handling of OK takes place.
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog.getOkButton());
            dialog.getOkButton()->ProcessWindowEvent(ok);
        });
    answers->whileShown(
        [](wxDialog& shown)
        {
            auto& choice = dynamic_cast<TorviISOGasMixtureChoiceDlg&>(shown);
            // The name alone is entered. No share is typed, and the single gas is still expected
            // to come out at 100 %.
            choice.getGrid()->SetCellValue(0, 0, "Argon");
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(choice.getOkButton());
            choice.getOkButton()->ProcessWindowEvent(ok);
        });
    press("gas_mixture", 1);
    // Zero shows that both dialogs appeared and ran their callbacks.
    EXPECT_EQ(answers->pending(), 0u);
    const Material& m = *panel->m_material;
    EXPECT_EQ(m.m_strName, L"Argon(100%)");
    ASSERT_EQ(m.m_gasMixture.size(), 1u);
    EXPECT_EQ(m.m_gasMixture[0].first, ci::heat_conduction_2d::GasArgon);
    // The share is stored as a fraction, 1.0, and written in the name as 100 %.
    EXPECT_DOUBLE_EQ(m.m_gasMixture[0].second, 1.0);
    EXPECT_EQ(m.m_gasMixtureAlgorithm, Material::GasMixtureEN673);
    EXPECT_DOUBLE_EQ(m.m_dGasMixtureAlgorithmTemp, 10.0);
    // The tolerances are far smaller than the last digit of the table, so a value for another
    // temperature would not pass.
    EXPECT_NEAR(m.m_dVolumetricMass, 1.699, 1e-9);
    EXPECT_NEAR(m.m_dDynamicViscosity, 2.164e-5, 1e-12);
    EXPECT_NEAR(m.m_dGasConductivity, 1.684e-2, 1e-12);
    EXPECT_NEAR(m.m_dSpecificThermalCapacity, 519.0, 1e-9);
    EXPECT_EQ(shown("name"), "Argon(100%)") << "the rows show it";

    // Cancel leaves the material as it is.
    panel->setMaterial(before);
    // Read back from the panel after `setMaterial`, so that the comparison covers the effect of
    // the dialog alone.
    const Material shownBefore = *panel->m_material;
    answers->answer(wxID_CANCEL);
    press("gas_mixture", 1);
    EXPECT_EQ(*panel->m_material, shownBefore);
}

} // namespace

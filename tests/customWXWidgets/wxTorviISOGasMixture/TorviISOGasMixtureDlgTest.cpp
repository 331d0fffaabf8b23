// The gas mixture dialog on a real window: the algorithm and temperature
// chosen through the themed lists, a temperature typed with Enter, the unit
// sets, the choice of gases opened from "Mixture" and answered through the
// modal hook, and the property grid read back.

#include "GasMixtureWindowDriving.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "MarkingCatalogue.h"
#include "ModalDialogAnswers.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <vector>

namespace gas_mixture_dialog_test
{

using namespace ci::heat_conduction_2d;
using namespace gas_mixture_test;
using TorviKastelworksWidgets::TorviISOGasMixtureChoiceDlg;
using TorviKastelworksWidgets::TorviISOGasMixtureDlg;

constexpr auto EN673 = Material::GasMixtureEN673;
constexpr auto ISO15099 = Material::GasMixtureISO15099;

// Text that is not a number, such as the dash of a gas without properties, gives -1. The
// properties compared here are all positive, so such a cell fails the comparison instead of
// slipping through.
double cellNumber(const wxGrid& grid, int row, int col)
{
    const auto value = TorviKastelworksWidgets::parseFieldNumber(grid.GetCellValue(row, col));
    return value ? *value : -1.0;
}

std::vector<wxString> listEntries(const TorviKastelworksWidgets::TorviComboBox& list)
{
    std::vector<wxString> entries;
    for (unsigned int i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetString(i));
    return entries;
}

// Every test gets its own fixture and with it a new units manager, so the US unit set chosen in
// one test does not reach the others. Within a test the dialogs share that manager.
class TorviISOGasMixtureDlgTest : public ::testing::Test
{
protected:
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    const GasMixtureComponents argonAir{{GasArgon, 0.9}, {GasAir, 0.1}};
};

// 12.5 °C has no entry in the EN 673 list, so the dialog falls back to 0 °C, the second entry. The
// same fallback must hold in the list, in the grid and in the temperature handed back after OK.
TEST_F(TorviISOGasMixtureDlgTest, EN673AtAnUntabulatedTemperatureShowsAndReturns0C)
{
    TorviISOGasMixtureDlg dialog(nullptr, argonAir, EN673, 12.5, units, {});
    EXPECT_EQ(dialog.GetTitle(), "Gas Mixture");
    EXPECT_EQ(dialog.getUnitLabel()->GetLabel(), wxString(L"\u00b0C"));
    EXPECT_EQ(listEntries(*dialog.getTemperatureChoice()), (std::vector<wxString>{"-10", "0", "10", "20"}));
    EXPECT_EQ(dialog.getTemperatureChoice()->GetSelection(), 1);
    EXPECT_EQ(dialog.getAlgorithmChoice()->GetSelection(), 0);
    // One of the two temperature controls is visible at a time: the list of fixed values for EN
    // 673, the free text for ISO 15099.
    EXPECT_TRUE(dialog.getTemperatureChoice()->IsShown());
    EXPECT_FALSE(dialog.getTemperatureTextHolder()->IsShown());

    const wxGrid& grid = *dialog.getGrid();
    EXPECT_EQ(rowLabels(grid), (std::vector<wxString>{"Argon", "Air", "Mixture"}));
    EXPECT_EQ(grid.GetColLabelValue(0), wxString(L"Volumetric mass [kg/m\u00b3]"));
    EXPECT_EQ(grid.GetColLabelValue(1), "Dynamic viscosity [kg/ms]");
    EXPECT_EQ(grid.GetColLabelValue(2), "Conductivity [W/mK]");
    EXPECT_EQ(grid.GetColLabelValue(3), "Specific thermal capacity [J/kgK]");
    // Air at 0 °C in EN 673's table, written with four significant digits.
    EXPECT_EQ(column(grid, 0)[1], "1.277");
    EXPECT_EQ(column(grid, 3)[1], "1008");
    // Row 2 is the mixture's own row and stands out by its background; no cell in any row can be
    // edited.
    for (int col = 0; col < 4; ++col)
    {
        EXPECT_EQ(grid.GetCellBackgroundColour(2, col), wxColour(55, 30, 30));
        EXPECT_NE(grid.GetCellBackgroundColour(0, col), wxColour(55, 30, 30));
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(grid.IsReadOnly(row, col));
    }

    const int result = ci::test::runModal(dialog, [&] { click(*dialog.getOkButton()); });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.getTemperature(), 0.0);
    EXPECT_EQ(dialog.getAlgorithm(), EN673);
    // The density is the sum of the pure gas densities weighted by share: 0.9 * 1.762 + 0.1 *
    // 1.277 = 1.7135 kg/m³. It is compared with a far smaller tolerance than the four digits of
    // the grid allow, because it is not read back from the shown text.
    EXPECT_NEAR(dialog.getDensity(), 0.9 * 1.762 + 0.1 * 1.277, 1e-12);
}

// EN 673 reads its temperature from the list and ISO 15099 from the text. Going to ISO 15099
// carries the current temperature into the text, but going back takes whatever the list has
// selected, so a temperature typed in between is lost.
TEST_F(TorviISOGasMixtureDlgTest, SwitchingAlgorithmsTakesTheTemperatureOfTheNewControl)
{
    ci::test::ModalDialogAnswers answers;
    {
        // EN 673 at 10 °C to ISO 15099: the text shows 10 °C.
        TorviISOGasMixtureDlg dialog(nullptr, argonAir, EN673, 10.0, units, {});
        dialog.Show();
        pick(*dialog.getAlgorithmChoice(), 1, answers);
        EXPECT_EQ(dialog.getAlgorithm(), ISO15099);
        EXPECT_EQ(dialog.getTemperature(), 10.0);
        // The field ends its number with a space, which is part of the compared text.
        EXPECT_EQ(dialog.getTemperatureText()->GetValue(), "10.00 ");
        EXPECT_TRUE(dialog.getTemperatureTextHolder()->IsShown());
        EXPECT_FALSE(dialog.getTemperatureChoice()->IsShown());
        EXPECT_EQ(column(*dialog.getGrid(), 0)[0], "1.719"); // argon
        EXPECT_EQ(column(*dialog.getGrid(), 0)[1], "1.247"); // air
    }
    {
        // ISO 15099 at 12.5 °C to EN 673 without a list entry chosen: 0 °C.
        TorviISOGasMixtureDlg dialog(nullptr, argonAir, ISO15099, 12.5, units, {});
        dialog.Show();
        EXPECT_EQ(dialog.getTemperatureText()->GetValue(), "12.50 ");
        pick(*dialog.getAlgorithmChoice(), 0, answers);
        EXPECT_EQ(dialog.getAlgorithm(), EN673);
        EXPECT_EQ(dialog.getTemperature(), 0.0);
        // The list already stood on 0 °C, its fallback for 12.5 °C, and that selection is what the
        // switch picks up.
        EXPECT_EQ(dialog.getTemperatureChoice()->GetSelection(), 1);
    }
    {
        // A list entry chosen earlier gives the temperature when EN 673 comes back.
        TorviISOGasMixtureDlg dialog(nullptr, argonAir, EN673, 0.0, units, {});
        dialog.Show();
        pick(*dialog.getTemperatureChoice(), 3, answers);
        EXPECT_EQ(dialog.getTemperature(), 20.0);
        pick(*dialog.getAlgorithmChoice(), 1, answers);
        EXPECT_EQ(dialog.getTemperatureText()->GetValue(), "20.00 ");
        // ChangeValue sets the text without sending a change event, so it is the Enter event below
        // that makes the dialog read the 25.
        dialog.getTemperatureText()->ChangeValue("25");
        wxCommandEvent enter(wxEVT_TEXT_ENTER, dialog.getTemperatureText()->GetId());
        enter.SetEventObject(dialog.getTemperatureText());
        dialog.getTemperatureText()->ProcessWindowEvent(enter);
        EXPECT_EQ(dialog.getTemperature(), 25.0);
        // The list still has its fourth entry selected, so the temperature returns to 20 °C and
        // not to the 25 °C typed for ISO 15099.
        pick(*dialog.getAlgorithmChoice(), 0, answers);
        EXPECT_EQ(dialog.getTemperature(), 20.0);
        EXPECT_EQ(dialog.getTemperatureChoice()->GetSelection(), 3);
    }
    // Each pick queued one answer; none may be left over, or a list did not open.
    EXPECT_EQ(answers.pending(), 0u);
}

// Types real keys into a modal dialog, because Enter could otherwise go to the default button and
// close it. The first entry is valid and must update the grid; the second is not and must be
// undone.
TEST_F(TorviISOGasMixtureDlgTest, EnterRecomputesEveryRowAndLettersKeepTheTemperature)
{
    TorviISOGasMixtureDlg dialog(nullptr, argonAir, ISO15099, 10.0, units, {});
    TorviKastelworksWidgets::TorviTextCtrl& text = *dialog.getTemperatureText();
    // What matters happens while the dialog is modal, so it is noted inside the callback and
    // checked once the modal loop has ended.
    bool stillOpenAfterEnter = false;
    wxString afterLetters;
    const int result = ci::test::runModal(dialog,
                                          [&]
                                          {
                                              text.SetFocus();
                                              text.SelectAll();
                                              ci::test::typeInto(text, "25\r");
                                              ci::test::processPendingEvents();
                                              stillOpenAfterEnter = dialog.IsModal();
                                              text.SelectAll();
                                              // Letters leave 25 °C in force, and the field is
                                              // written anew from that value, so the rejected text
                                              // does not stay visible.
                                              ci::test::typeInto(text, "abc\r");
                                              ci::test::processPendingEvents();
                                              afterLetters = text.GetValue();
                                              click(*dialog.getCancelButton());
                                          });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(stillOpenAfterEnter) << "Enter in the temperature must not close the dialog";
    EXPECT_EQ(afterLetters, "25.00 ");
    // The temperature is still 25 °C after Cancel: the getter reports the dialog's current state,
    // and it is the caller who must look at the return code before using it.
    EXPECT_EQ(dialog.getTemperature(), 25.0);
    // ISO 15099 densities at 298.15 K: M p / (R T).
    EXPECT_NEAR(cellNumber(*dialog.getGrid(), 0, 0), 1.632, 5e-4);
    EXPECT_NEAR(cellNumber(*dialog.getGrid(), 1, 0), 1.184, 5e-4);
    // The molar masses in kg/mol are weighted by share before the gas law is applied. At 101300 Pa
    // this gives about 1.588 kg/m³, between argon's 1.632 and air's 1.184 but close to argon,
    // which makes up 90 %.
    EXPECT_NEAR(dialog.getDensity(), (0.9 * 0.039948 + 0.1 * 0.02897) * 101300 / (8.3144621 * 298.15), 1e-9);
}

// The units of the set apply to labels, list entries, cells and typed text, while the getters keep
// to °C and kg/m³. Running it again with translated texts shows that the conversion does not
// depend on the interface language.
TEST_F(TorviISOGasMixtureDlgTest, TheUSUnitSetConvertsWhatIsShownButNotTheResults)
{
    units->setCurrentUnitsSet(L"US");
    struct Interface
    {
        const char* what;
        std::vector<wxString> marked;
    };
    // The translated run also marks the unit text "kg/m³". The heading must still end in lb/ft³
    // and the numbers must still be converted, which would fail if the unit were looked up by its
    // translated name.
    for (const Interface& language :
         {Interface{"English", {}},
          Interface{"translated", {"Volumetric mass", L"kg/m\u00b3", "Conductivity"}}})
    {
        // Declared before the dialog, so the catalogue exists while the dialog builds its labels
        // and is destroyed only after it.
        std::unique_ptr<ci::test::MarkingCatalogue> catalogue;
        if (!language.marked.empty())
            catalogue = std::make_unique<ci::test::MarkingCatalogue>(language.marked);
        TorviISOGasMixtureDlg dialog(nullptr, argonAir, EN673, 0.0, units, {});
        EXPECT_EQ(dialog.getUnitLabel()->GetLabel(), L"°F") << language.what;
        // The entries are the same four temperatures as in °C, converted by 1.8 * t + 32: -10 °C
        // becomes 14 °F and 20 °C becomes 68 °F.
        EXPECT_EQ(listEntries(*dialog.getTemperatureChoice()),
                  (std::vector<wxString>{"14", "32", "50", "68"}))
            << language.what;
        const wxGrid& grid = *dialog.getGrid();
        const wxString volumetricMass = language.marked.empty()
                                            ? wxString("Volumetric mass")
                                            : ci::test::MarkingCatalogue::marked("Volumetric mass");
        EXPECT_EQ(grid.GetColLabelValue(0), volumetricMass + wxString(L" [lb/ft\u00b3]")) << language.what;
        EXPECT_EQ(grid.GetColLabelValue(1), "Dynamic viscosity [lb/ft*s]") << language.what;
        EXPECT_EQ(grid.GetColLabelValue(3), "Specific thermal capacity [Btu/lb*°F]") << language.what;
        // Air at 0 °C: 1.277 kg/m³ is 0.07972 lb/ft³ (1 kg/m³ = 0.06242797 lb/ft³),
        // 1.711e-5 kg/(m·s) is 1.150e-5 lb/(ft·s), 0.02416 W/(m·K) is
        // 0.01396 Btu·ft/(h·ft²·°F), 1008 J/(kg·K) is 0.2409 Btu/(lb·°F).
        EXPECT_NEAR(cellNumber(grid, 1, 0), 0.07972, 1e-5) << language.what;
        EXPECT_NEAR(cellNumber(grid, 1, 1), 1.150e-5, 1e-8) << language.what;
        EXPECT_NEAR(cellNumber(grid, 1, 2), 0.01396, 1e-5) << language.what;
        EXPECT_NEAR(cellNumber(grid, 1, 3), 0.2409, 1e-4) << language.what;

        ci::test::ModalDialogAnswers answers;
        dialog.Show();
        pick(*dialog.getAlgorithmChoice(), 1, answers);
        EXPECT_EQ(dialog.getTemperatureText()->GetValue(), "32.00 ") << language.what;
        // Typed text is read in the shown unit: 50 °F is (50 - 32) / 1.8 = 10 °C, which is what
        // the getter returns.
        dialog.getTemperatureText()->ChangeValue("50");
        wxCommandEvent enter(wxEVT_TEXT_ENTER, dialog.getTemperatureText()->GetId());
        enter.SetEventObject(dialog.getTemperatureText());
        dialog.getTemperatureText()->ProcessWindowEvent(enter);
        EXPECT_NEAR(dialog.getTemperature(), 10.0, 1e-12) << language.what;
        // The density comes from 283.15 K and stays in kg/m³, about 1.672; a result in lb/ft³
        // would be roughly sixteen times smaller.
        EXPECT_NEAR(dialog.getDensity(), (0.9 * 0.039948 + 0.1 * 0.02897) * 101300 / (8.3144621 * 283.15),
                    1e-9)
            << language.what;
    }
}

// Opens the choice of gases twice from the same dialog. The first time it is changed and
// cancelled, which must leave everything as it was; the second time it is accepted, which must
// rebuild the grid and the results.
TEST_F(TorviISOGasMixtureDlgTest, MixtureOpensTheChoiceOfGasesOnTheShownMixture)
{
    TorviISOGasMixtureDlg dialog(nullptr, argonAir, EN673, 10.0, units, {});
    dialog.Show();
    ci::test::processPendingEvents();
    // A snapshot of the densities, to show after Cancel that no cell was recomputed from the
    // abandoned mixture.
    const std::vector<wxString> before = column(*dialog.getGrid(), 0);
    ci::test::ModalDialogAnswers answers;

    std::vector<wxString> offered;
    answers.whileShown(
        [&](wxDialog& shown)
        {
            auto& choice = dynamic_cast<TorviISOGasMixtureChoiceDlg&>(shown);
            offered = column(*choice.getGrid(), 1);
            // A third gas is added before Cancel so that there is a change to discard; cancelling
            // an untouched dialog would prove nothing.
            spinTo(*choice.getGasNumberCtrl(), 3);
            click(*choice.getCancelButton());
        });
    // The answer is queued before the click, because the click handler opens the choice modally
    // and returns only when it is closed.
    click(*dialog.getMixtureButton());
    ci::test::processPendingEvents();
    EXPECT_EQ(offered, (std::vector<wxString>{"90.000", "10.000"}));
    EXPECT_EQ(rowLabels(*dialog.getGrid()), (std::vector<wxString>{"Argon", "Air", "Mixture"}));
    EXPECT_EQ(column(*dialog.getGrid(), 0), before);
    EXPECT_EQ(dialog.getMixture(), argonAir);

    answers.whileShown(
        [&](wxDialog& shown)
        {
            auto& choice = dynamic_cast<TorviISOGasMixtureChoiceDlg&>(shown);
            spinTo(*choice.getGasNumberCtrl(), 3);
            // After the third gas is added the shares are 90, 10 and 0 %. Typing 5 for the second
            // leaves 100 - 90 - 5 = 5 % for the last, so air appears twice with 5 % each. The same
            // gas in two rows is kept as two entries and not merged.
            typeInCell(*choice.getGrid(), 1, 1, "5");
            click(*choice.getOkButton());
        });
    click(*dialog.getMixtureButton());
    ci::test::processPendingEvents();
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(answers.classes().back(), "TorviKastelworksWidgets::TorviISOGasMixtureChoiceDlg");
    EXPECT_EQ(rowLabels(*dialog.getGrid()), (std::vector<wxString>{"Argon", "Air", "Air", "Mixture"}));
    ASSERT_EQ(dialog.getMixture().size(), 3u);
    EXPECT_NEAR(dialog.getMixture()[2].second, 0.05, 1e-12);
    // 90 % argon, 5 % and 5 % air at 10 °C in EN 673.
    EXPECT_NEAR(dialog.getDensity(), 0.9 * 1.699 + 0.1 * 1.232, 1e-12);
    // 0.9 * 1.699 + 0.1 * 1.232 = 1.6523, shown with four significant digits in the mixture row,
    // which has moved down to row 3.
    EXPECT_EQ(column(*dialog.getGrid(), 0)[3], "1.652");
}

// A mixture used as a component has no properties of its own, so its row shows dashes under either
// algorithm, while the argon row beside it keeps its numbers. Both that component and the closing
// row are labelled "Mixture"; the dashes are checked in row 1, the component.
TEST_F(TorviISOGasMixtureDlgTest, AMixtureInsideTheMixtureShowsDashes)
{
    for (const auto algorithm : {EN673, ISO15099})
    {
        TorviISOGasMixtureDlg dialog(nullptr, {{GasArgon, 0.5}, {GasMixture, 0.5}}, algorithm, 10.0, units,
                                     {});
        const wxGrid& grid = *dialog.getGrid();
        EXPECT_EQ(rowLabels(grid), (std::vector<wxString>{"Argon", "Mixture", "Mixture"}));
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_EQ(grid.GetCellValue(1, col), "-");
            EXPECT_NE(grid.GetCellValue(0, col), "-");
        }
    }
    // Without gases only the mixture row is left.
    TorviISOGasMixtureDlg empty(nullptr, {}, EN673, 10.0, units, {});
    EXPECT_EQ(rowLabels(*empty.getGrid()), (std::vector<wxString>{"Mixture"}));
    // With no gases the weighted sum has no terms, so the density is exactly 0 and nothing is
    // divided by a total share.
    EXPECT_EQ(empty.getDensity(), 0.0);
}

} // namespace gas_mixture_dialog_test

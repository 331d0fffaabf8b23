// The properties the gas mixture dialog shows and returns, against values
// that do not come from the program:
// - EN 673:1997, table of gas properties (at the mean temperatures -10, 0, 10
//   and 20 °C): air density 1.326, 1.277, 1.232, 1.189 kg/m³;
//   argon at 10 °C 1.699 kg/m³, 2.164e-5 kg/(m·s), 0.01684 W/(m·K), 519 J/(kg·K);
//   a mixture takes the volume-fraction-weighted sum of its gases' values.
// - ISO 15099:2003, Annex B (thermophysical fill gas properties): density of an ideal gas
//   rho = p M / (R T) with p = 101300 Pa, R = 8.3144621 J/(mol·K) and the
//   molar masses 0.02897 (air) and 0.039948 kg/mol (argon); viscosity,
//   conductivity and specific heat a + b T with the table's coefficients.
//   At T = 283.15 K, by hand: air rho 1.24654, mu 3.723e-6 + 4.94e-8 T =
//   1.77106e-5, lambda 2.873e-3 + 7.76e-5 T = 0.0248454, cp 1002.737 +
//   0.012324 T = 1006.227; argon rho 1.71891, mu 3.379e-6 + 6.451e-8 T =
//   2.16450e-5, lambda 2.285e-3 + 5.149e-5 T = 0.0168644, cp 521.9285.
//   The mixture's density uses the mole-fraction-weighted molar mass:
//   90 % argon and 10 % air give M = 0.0388502 kg/mol and rho 1.67168.

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureDlg.h"

#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/grid.h>
#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace gas_mixture_validation_test
{

using namespace ci::heat_conduction_2d;
using TorviKastelworksWidgets::TorviISOGasMixtureDlg;

// A cell written with four significant digits, within its rounding.
void expectCell(const wxGrid& grid, int row, int col, double expected)
{
    const auto shown = TorviKastelworksWidgets::parseFieldNumber(grid.GetCellValue(row, col));
    ASSERT_TRUE(shown.has_value()) << "cell " << row << ", " << col << ": " << grid.GetCellValue(row, col);
    EXPECT_NEAR(*shown, expected, std::fabs(expected) * 5e-4) << "cell " << row << ", " << col;
}

class GasMixturePropertiesValidationTest : public ::testing::Test
{
protected:
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    const GasMixtureComponents argonAir{{GasArgon, 0.9}, {GasAir, 0.1}};
};

TEST_F(GasMixturePropertiesValidationTest, EN673TableAtEachListedTemperature)
{
    const std::array<double, 4> airDensity = {1.326, 1.277, 1.232, 1.189};
    TorviISOGasMixtureDlg dialog(nullptr, argonAir, Material::GasMixtureEN673, 0.0, units, {});
    dialog.Show();
    ci::test::ModalDialogAnswers answers;
    for (int entry = 0; entry < 4; ++entry)
    {
        answers.whileShown(
            [entry](wxDialog& shown)
            {
                auto& popup = dynamic_cast<TorviKastelworksWidgets::TorviComboPopup&>(shown);
                wxRect row;
                popup.getList()->GetItemRect(entry, row);
                popup.leftDownFunc(row.GetPosition() + wxPoint(2, row.height / 2));
            });
        dialog.getTemperatureChoice()->showList();
        ci::test::processPendingEvents();
        EXPECT_EQ(dialog.getTemperature(), -10.0 + 10.0 * entry);
        expectCell(*dialog.getGrid(), 1, 0, airDensity[static_cast<size_t>(entry)]);
    }
    // At 10 °C: argon's row, and the mixture weighted by volume.
    answers.whileShown(
        [](wxDialog& shown)
        {
            auto& popup = dynamic_cast<TorviKastelworksWidgets::TorviComboPopup&>(shown);
            wxRect row;
            popup.getList()->GetItemRect(2, row);
            popup.leftDownFunc(row.GetPosition() + wxPoint(2, row.height / 2));
        });
    dialog.getTemperatureChoice()->showList();
    ci::test::processPendingEvents();
    const wxGrid& grid = *dialog.getGrid();
    expectCell(grid, 0, 0, 1.699);
    expectCell(grid, 0, 1, 2.164e-5);
    expectCell(grid, 0, 2, 0.01684);
    expectCell(grid, 0, 3, 519.0);
    EXPECT_NEAR(dialog.getDensity(), 0.9 * 1.699 + 0.1 * 1.232, 1e-12);
    EXPECT_NEAR(dialog.getDynamicViscosity(), 0.9 * 2.164e-5 + 0.1 * 1.761e-5, 1e-15);
    EXPECT_NEAR(dialog.getConductivity(), 0.9 * 0.01684 + 0.1 * 0.02496, 1e-12);
    EXPECT_NEAR(dialog.getSpecificHeat(), 0.9 * 519.0 + 0.1 * 1008.0, 1e-9);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid.GetCellValue(2, col).IsEmpty(), false);
}

TEST_F(GasMixturePropertiesValidationTest, ISO15099CorrelationsAt10C)
{
    TorviISOGasMixtureDlg dialog(nullptr, argonAir, Material::GasMixtureISO15099, 10.0, units, {});
    const wxGrid& grid = *dialog.getGrid();
    struct Row
    {
        int row;
        std::array<double, 4> values;
    };
    for (const Row& r : {Row{0, {1.71891, 2.16450e-5, 0.0168644, 521.9285}},
                         Row{1, {1.24654, 1.77106e-5, 0.0248454, 1006.227}}})
        for (int col = 0; col < 4; ++col)
            expectCell(grid, r.row, col, r.values[static_cast<size_t>(col)]);
    EXPECT_NEAR(dialog.getDensity(), 1.67168, 5e-6);
    expectCell(grid, 2, 0, 1.67168);
    // The mixture's conductivity lies between its gases' values.
    EXPECT_GT(dialog.getConductivity(), 0.0168644);
    EXPECT_LT(dialog.getConductivity(), 0.0248454);
}

} // namespace gas_mixture_validation_test

// The gas mixture choice on a real window: percentages typed into the grid's
// own editor (numbers, numbers out of range, letters), the number of gases
// changed, a gas picked from the gas menu, and the mixture read back.

#include "GasMixtureWindowDriving.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"

#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"

#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace gas_mixture_choice_test
{

using namespace ci::heat_conduction_2d;
using namespace gas_mixture_test;
using TorviKastelworksWidgets::TorviISOGasMixtureChoiceDlg;

std::vector<double> fractions(const GasMixtureComponents& mixture)
{
    std::vector<double> result;
    for (const auto& entry : mixture)
        result.push_back(entry.second);
    return result;
}

class TorviISOGasMixtureChoiceDlgTest : public ::testing::Test
{
protected:
    // The point inside a cell in the grid window's coordinates.
    static wxPoint insideCell(const wxGrid& grid, int row, int col)
    {
        // CellToRect gives logical grid coordinates, while mouse events carry window coordinates.
        // Without the scroll correction a click in a scrolled grid would land on another cell.
        const wxRect cell = grid.CellToRect(row, col);
        return grid.CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2);
    }

    static void clickCell(wxGrid& grid, int row, int col)
    {
        const wxPoint at = insideCell(grid, row, col);
        // The mouse events go to the inner grid window, the child that draws the cells and
        // receives their mouse input, not to the wxGrid around it. Press and release are both sent
        // to make a whole click.
        ci::test::sendMouse(*grid.GetGridWindow(), wxEVT_LEFT_DOWN, at);
        ci::test::sendMouse(*grid.GetGridWindow(), wxEVT_LEFT_UP, at);
        ci::test::processPendingEvents();
    }
};

// The shares add up to only 90 %, to show that opening the dialog neither corrects nor rescales
// them. The sum is restored by the first edit, not by the constructor.
TEST_F(TorviISOGasMixtureChoiceDlgTest, ShowsTheMixtureAsGivenUntilTheFirstEdit)
{
    TorviISOGasMixtureChoiceDlg dialog(nullptr, {{GasArgon, 0.6}, {GasAir, 0.3}}, {});
    dialog.Show();
    ci::test::processPendingEvents();
    EXPECT_EQ(dialog.GetTitle(), "Gas Mixture");
    EXPECT_EQ(dialog.getGasNumberCtrl()->GetValue(), 2);
    wxGrid& grid = *dialog.getGrid();
    EXPECT_EQ(grid.GetColLabelValue(0), "Type");
    EXPECT_EQ(grid.GetColLabelValue(1), "%");
    EXPECT_EQ(column(grid, 0), (std::vector<wxString>{"Argon", "Air"}));
    EXPECT_EQ(column(grid, 1), (std::vector<wxString>{"60.000", "30.000"}));
    // The gas name cannot be typed over; only the percentage column is open to the cell editor.
    EXPECT_TRUE(grid.IsReadOnly(0, 0));
    EXPECT_FALSE(grid.IsReadOnly(0, 1));
    EXPECT_EQ(fractions(dialog.getMixture()), (std::vector<double>{0.6, 0.3}));

    // Entering the share the gas already has still counts as an edit. Argon stays at 60 % and air,
    // as the last gas, rises from 30 % to 40 %.
    typeInCell(grid, 0, 1, "60");
    EXPECT_EQ(column(grid, 1), (std::vector<wxString>{"60.000", "40.000"}));
    EXPECT_EQ(fractions(dialog.getMixture()), (std::vector<double>{0.6, 0.4}));
}

// Follows typed text through parsing, limiting and redistribution, then compares both the grid
// texts and the stored fractions, since either could be right without the other.
TEST_F(TorviISOGasMixtureChoiceDlgTest, TypedPercentagesKeepTheWholeAt100Percent)
{
    struct Case
    {
        const char* what;
        GasMixtureComponents given;
        int row;
        wxString typed;
        std::vector<wxString> shown;
    };
    const GasMixtureComponents argonAir{{GasArgon, 0.9}, {GasAir, 0.1}};
    const GasMixtureComponents three{{GasArgon, 0.5}, {GasAir, 0.3}, {GasKrypton, 0.2}};
    // For the second of three, argon keeps 50 %, the typed 70 % is cut to the 50 % left and
    // krypton falls to 0 %. A value typed for the last gas is overwritten by the remainder, so 90
    // becomes 20 again. Leading blanks and trailing letters are ignored: " 12.5abc" reads as 12.5,
    // which leaves 100 - 12.5 - 30 = 57.5 for krypton. Text that gives no usable number, including
    // one too large for a double, leaves the old share in place.
    const std::vector<Case> cases = {
        {"more than the whole", argonAir, 0, "120", {"100.000", "0.000"}},
        {"the second of three", three, 1, "70", {"50.000", "50.000", "0.000"}},
        {"the last gas", three, 2, "90", {"50.000", "30.000", "20.000"}},
        {"the only gas", {{GasXenon, 1.0}}, 0, "40", {"100.000"}},
        {"a negative share", argonAir, 0, "-20", {"0.000", "100.000"}},
        {"letters keep the share", argonAir, 0, "abc", {"90.000", "10.000"}},
        {"a number followed by letters", three, 0, " 12.5abc", {"12.500", "30.000", "57.500"}},
        {"a number beyond any double", argonAir, 0, "1e999", {"90.000", "10.000"}},
        {"an empty cell", argonAir, 0, "", {"90.000", "10.000"}},
    };
    for (const Case& c : cases)
    {
        // A new dialog for each case, so that no edit carries over into the next.
        TorviISOGasMixtureChoiceDlg dialog(nullptr, c.given, {});
        dialog.Show();
        ci::test::processPendingEvents();
        typeInCell(*dialog.getGrid(), c.row, 1, c.typed);
        EXPECT_EQ(column(*dialog.getGrid(), 1), c.shown) << c.what;
        const GasMixtureComponents& result = dialog.getMixture();
        ASSERT_EQ(result.size(), c.shown.size()) << c.what;
        double total = 0.0;
        for (size_t i = 0; i < result.size(); ++i)
        {
            EXPECT_GE(result[i].second, 0.0) << c.what;
            EXPECT_EQ(result[i].first, c.given[i].first) << c.what;
            total += result[i].second;
        }
        // The total is taken from the stored fractions, because the shown texts are rounded to
        // three decimals and could hide a small drift.
        EXPECT_NEAR(total, 1.0, 1e-9) << c.what;
    }
}

TEST_F(TorviISOGasMixtureChoiceDlgTest, OkRightAfterAnEditReturnsTheNormalisedMixture)
{
    // OK pressed in the same event as the cell's commit, as when OK takes the
    // focus from the cell being typed in: the rebuild still runs first.
    TorviISOGasMixtureChoiceDlg dialog(nullptr, {{GasArgon, 0.9}, {GasAir, 0.1}}, {});
    const int result = ci::test::runModal(dialog,
                                          [&]
                                          {
                                              // Passing false leaves the rebuild queued when OK is
                                              // clicked. With the default it would already have
                                              // run, and the test would say nothing about the
                                              // order of the two.
                                              typeInCell(*dialog.getGrid(), 0, 1, "120", false);
                                              click(*dialog.getOkButton());
                                          });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(fractions(dialog.getMixture()), (std::vector<double>{1.0, 0.0}));
}

// The spin control changes the mixture only at its end. An added gas is air at 0 %, and since
// argon already holds the whole, the remainder for it is 0 as well.
TEST_F(TorviISOGasMixtureChoiceDlgTest, TheNumberOfGasesAddsAirOrDropsTheLast)
{
    {
        TorviISOGasMixtureChoiceDlg dialog(nullptr, {{GasArgon, 1.0}}, {});
        dialog.Show();
        spinTo(*dialog.getGasNumberCtrl(), 2);
        EXPECT_EQ(column(*dialog.getGrid(), 0), (std::vector<wxString>{"Argon", "Air"}));
        EXPECT_EQ(column(*dialog.getGrid(), 1), (std::vector<wxString>{"100.000", "0.000"}));
    }
    {
        TorviISOGasMixtureChoiceDlg dialog(nullptr, {{GasArgon, 0.5}, {GasAir, 0.3}, {GasKrypton, 0.2}}, {});
        dialog.Show();
        // Dropping krypton frees its 20 %, which goes to air as the new last gas: 30 % becomes 50
        // %, while argon keeps its share.
        spinTo(*dialog.getGasNumberCtrl(), 2);
        EXPECT_EQ(column(*dialog.getGrid(), 0), (std::vector<wxString>{"Argon", "Air"}));
        EXPECT_EQ(column(*dialog.getGrid(), 1), (std::vector<wxString>{"50.000", "50.000"}));
        EXPECT_EQ(fractions(dialog.getMixture()), (std::vector<double>{0.5, 0.5}));
    }
}

TEST_F(TorviISOGasMixtureChoiceDlgTest, TheGasMenuOpensOnTheTypeColumnAtTheClick)
{
    TorviISOGasMixtureChoiceDlg dialog(nullptr, {{GasArgon, 0.5}, {GasAir, 0.3}, {GasXenon, 0.2}}, {});
    dialog.Show();
    ci::test::processPendingEvents();
    wxGrid& grid = *dialog.getGrid();
    ci::test::ModalDialogAnswers answers;

    // No answer is queued: a menu opened by the "%" column would fail here.
    clickCell(grid, 1, 1);
    EXPECT_TRUE(answers.titles().empty());

    // These are filled while the menu is open and compared after it has closed, when its list and
    // position can no longer be relied on.
    std::vector<wxString> offered;
    wxPoint menuAt;
    int listWidth = 0;
    answers.whileShown(
        [&](wxDialog& shown)
        {
            // The cast to a reference throws if some other dialog is shown, so a wrong window
            // cannot pass for the menu.
            auto& menu = dynamic_cast<TorviKastelworksWidgets::TorviComboPopup&>(shown);
            menuAt = menu.GetPosition();
            listWidth = menu.getList()->GetSize().x;
            for (long row = 0; row < menu.getList()->GetItemCount(); ++row)
                offered.push_back(menu.getList()->GetItemText(row));
            // Row 2 of the list is krypton, counting from zero: air, argon, krypton, xenon. The
            // click point lies just inside the row's left edge at half its height.
            wxRect krypton;
            menu.getList()->GetItemRect(2, krypton);
            menu.leftDownFunc(krypton.GetPosition() + wxPoint(2, krypton.height / 2));
        });
    clickCell(grid, 1, 0);
    ci::test::processPendingEvents();

    EXPECT_EQ(answers.pending(), 0u);
    // The selected row tells the dialog which gas the pick replaces; here it is the second, the
    // row that was clicked.
    EXPECT_EQ(dialog.getSelectedRow(), 1);
    EXPECT_EQ(offered, (std::vector<wxString>{"Air", "Argon", "Krypton", "Xenon"}));
    // The menu opens exactly where the mouse went down, in screen coordinates, and not at the
    // cell's corner.
    EXPECT_EQ(menuAt, grid.GetGridWindow()->ClientToScreen(insideCell(grid, 1, 0)));
    EXPECT_EQ(listWidth, 100);
    EXPECT_EQ(column(grid, 0), (std::vector<wxString>{"Argon", "Krypton", "Xenon"}));
    // Picking another gas replaces only the type. The share of 30 % passes from air to krypton,
    // and the other rows are untouched.
    EXPECT_EQ(column(grid, 1), (std::vector<wxString>{"50.000", "30.000", "20.000"}));
    const GasMixtureComponents& result = dialog.getMixture();
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[1].first, GasKrypton);
    EXPECT_EQ(fractions(result), (std::vector<double>{0.5, 0.3, 0.2}));
}

TEST_F(TorviISOGasMixtureChoiceDlgTest, AnEmptyMixtureShowsNoRowsAndOkReturnsIt)
{
    TorviISOGasMixtureChoiceDlg dialog(nullptr, {}, {});
    // The spin control shows 1 although the mixture has no gas, so its value must not be taken for
    // the number of grid rows.
    EXPECT_EQ(dialog.getGasNumberCtrl()->GetValue(), 1);
    EXPECT_EQ(dialog.getGrid()->GetNumberRows(), 0);
    // OK must cope with a mixture that has no last gas to take the remainder, and must not add a
    // gas to match the spin control.
    const int result = ci::test::runModal(dialog, [&] { click(*dialog.getOkButton()); });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(dialog.getMixture().empty());
}

// Checks the menu's colours twice: first as taken from the layout at construction, then after the
// dialog's own colours are changed, which must reach the menu as well.
TEST_F(TorviISOGasMixtureChoiceDlgTest, TheGasMenuTakesTheThemesBorderAndALighterBackground)
{
    auto layout = makeLayout();
    TorviISOGasMixtureChoiceDlg dialog(nullptr, {{GasArgon, 1.0}}, layout);
    TorviKastelworksWidgets::TorviComboPopup& menu = *dialog.getGasMenu();
    EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(30, 32, 34));
    // The qualified call reads the colour of the popup window itself, which shows as the border
    // around the list, and bypasses any override in the popup class.
    EXPECT_EQ(menu.wxDialog::GetBackgroundColour(), wxColour(110, 20, 110));
    // A lightness of 100 leaves a colour as it is, so 110 makes the list slightly lighter than the
    // dialog behind it.
    EXPECT_EQ(menu.getList()->GetBackgroundColour(), wxColour(30, 32, 34).ChangeLightness(110));

    // Setting a colour on the dialog passes it on to the menu's list: the background is lightened
    // again from the new colour, the foreground is taken unchanged.
    dialog.SetBackgroundColour(wxColour(10, 60, 10));
    dialog.SetForegroundColour(wxColour(250, 240, 0));
    EXPECT_EQ(menu.getList()->GetBackgroundColour(), wxColour(10, 60, 10).ChangeLightness(110));
    EXPECT_EQ(menu.getList()->GetForegroundColour(), wxColour(250, 240, 0));
    EXPECT_EQ(dialog.GetForegroundColour(), wxColour(250, 240, 0));
}

} // namespace gas_mixture_choice_test

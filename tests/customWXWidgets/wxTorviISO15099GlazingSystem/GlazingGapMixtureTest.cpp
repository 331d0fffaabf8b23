// "Mixture" chosen in a gap's name cell: the gas mixture choice dialog opens on
// the gap's mixture, OK gives the gap the composed mixture (its cell shows the
// mixture's name and its conductivity is the mixture's), Cancel keeps the gap
// a mixture with its previous mixture.

#include "GlazingFrameDriving.h"
#include "GlazingReferenceValues.h"

#include "ModalDialogAnswers.h"

#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"

#include <wx/button.h>
#include <wx/spinctrl.h>

namespace glazing_gap_mixture_test
{

using namespace glazing_frame_test;
using TorviKastelworksWidgets::TorviISOGasMixtureChoiceDlg;

void press(wxButton& button)
{
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
}

TEST(GlazingGapMixtureTest, MixtureOpensTheChoiceDialogAndTheGapTakesItsMixture)
{
    ShownFrame shown;
    ci::test::ModalDialogAnswers dialogs;
    hc::GasMixtureComponents opened;
    // Argon 90 % and air 10 %, composed as a user does: Argon picked from the
    // gas menu for the first row, a second gas added, 90 typed for argon.
    dialogs.whileShown(
        [&](wxDialog& shownDialog)
        {
            auto& dialog = dynamic_cast<TorviISOGasMixtureChoiceDlg&>(shownDialog);
            opened = dialog.getMixture();
            dialogs.answer(wxID_CANCEL); // the gas menu's own loop
            clickCell(*dialog.getGrid(), 0, 0);
            dialog.onGasMenuFunc(1);
            dialog.getGasNumberCtrl()->SetValue(2);
            wxSpinEvent more(wxEVT_SPINCTRL, dialog.getGasNumberCtrl()->GetId());
            more.SetEventObject(dialog.getGasNumberCtrl());
            more.SetPosition(2);
            dialog.getGasNumberCtrl()->ProcessWindowEvent(more);
            ci::test::processPendingEvents();
            typeCell(*dialog.getGrid(), 0, 1, "90");
            press(*dialog.getOkButton());
        });
    chooseCell(shown.grid(), 1, 0, "Mixture");
    ci::test::processPendingEvents();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(opened, (hc::GasMixtureComponents{{hc::GasAir, 1.0}}));
    EXPECT_EQ(shown.system().gas_type[0], hc::GasMixture);
    ASSERT_EQ(shown.system().gas_mixture[0].size(), 2u);
    EXPECT_EQ(shown.system().gas_mixture[0][0].first, hc::GasArgon);
    EXPECT_DOUBLE_EQ(shown.system().gas_mixture[0][0].second, 0.9);
    EXPECT_DOUBLE_EQ(shown.system().gas_mixture[0][1].second, 0.1);
    EXPECT_EQ(shown.cell(1, 0), "Argon(90%), Air(10%)");
    ASSERT_EQ(shown.frame->getGapResults().size(), 1u);
    EXPECT_NEAR(shown.frame->getGapResults()[0], glazing_reference::kArgon90Air10Winter,
                glazing_reference::kRelativeTolerance * glazing_reference::kArgon90Air10Winter);
    // "Click to fill" names the material after the mixture.
    clickCell(shown.grid(), 1, 7);
    ASSERT_EQ(shown.materials.size(), 1u);
    EXPECT_EQ(shown.materials[0].m_strName, L"Argon(90%), Air(10%)");

    // Mixture again, then Cancel: still a mixture, with the previous mixture.
    dialogs.whileShown(
        [&](wxDialog& shownDialog)
        {
            auto& dialog = dynamic_cast<TorviISOGasMixtureChoiceDlg&>(shownDialog);
            opened = dialog.getMixture();
            press(*dialog.getCancelButton());
        });
    chooseCell(shown.grid(), 1, 0, "Mixture");
    ci::test::processPendingEvents();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(shown.system().gas_type[0], hc::GasMixture);
    EXPECT_EQ(shown.system().gas_mixture[0].size(), 2u);
    EXPECT_EQ(shown.cell(1, 0), "Argon(90%), Air(10%)");
    EXPECT_EQ(dialogs.titles().back(), "Gas Mixture");

    // A pure gas again.
    chooseCell(shown.grid(), 1, 0, "Air");
    EXPECT_EQ(shown.system().gas_type[0], hc::GasAir);
    EXPECT_EQ(shown.cell(1, 0), "Air");
}

} // namespace glazing_gap_mixture_test

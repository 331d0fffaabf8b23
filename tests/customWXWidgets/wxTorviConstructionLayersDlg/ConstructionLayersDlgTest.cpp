// The construction layers dialog on a real window: the rows it builds for N,
// their defaults in the current length unit, the rebuild when N is left, and
// OK and Cancel with what they hand back, the refusals each with one message.

#include "wxTorviConstructionLayersDlg/TorviConstructionLayersDlg.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/gbsizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace
{

using TorviKastelworksWidgets::TorviConstructionLayersDlg;
using TorviKastelworksWidgets::TorviGraphicLayout;

// The tests read the dialog's members directly and act on it through leave() and press(), which
// send the events a user would cause. Tests that only look at the rows never show the dialog;
// those that need OK or Cancel register an action with ModalDialogAnswers first and then call
// ShowModal(), which runs it.
class ConstructionLayersDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved because the working directory is shared by the whole process and has to be put
        // back for the tests that follow.
        savedFolder = wxGetCwd();
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
    }
    void TearDown() override
    {
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(savedFolder);
    }
    // Counts by asking for row 1, 2 and so on until no field comes back, so it relies on rows
    // being numbered from 1 without gaps.
    static int layerRows(const TorviConstructionLayersDlg& dialog)
    {
        int rows = 0;
        while (dialog.thicknessField(rows + 1))
            ++rows;
        return rows;
    }
    static void leave(wxWindow* field)
    {
        // Sent directly to the field, so it works on a dialog that is not shown and never had the
        // focus.
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }
    // The button's handler has finished when this returns, so the effect can be checked on the
    // next line. As the event bypasses the mouse, it arrives even if the button is disabled.
    static void press(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    wxString savedFolder;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
};

TEST_F(ConstructionLayersDlgTest, ThreeDefaultRowsInMillimetresFollowNWhenItIsLeft)
{
    // The empty last argument means no theme; the themed look is covered by the test of OK and
    // Cancel.
    TorviConstructionLayersDlg dialog(nullptr, units, {});
    EXPECT_EQ(dialog.GetTitle(), "Construction Layers");
    EXPECT_TRUE(dialog.m_pPicture->GetBitmap().IsOk()) << "the picture of the quantities";
    EXPECT_EQ(dialog.m_pNCtrl->GetValue(), "3");
    EXPECT_EQ(dialog.m_pLCtrl->GetValue(), "1000.00");
    EXPECT_EQ(dialog.m_pAngleCtrl->GetValue(), "0");
    EXPECT_EQ(dialog.m_pLUnitLabel->GetLabel(), "mm");
    ASSERT_EQ(layerRows(dialog), 3);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(dialog.thicknessField(row)->GetValue(), "20.00") << row;
    // Looked up by row and column in the grid, which pins the place of the label as well as its
    // text.
    auto* label = dynamic_cast<wxStaticText*>(dialog.m_pFieldsSizer->FindItemAtPosition({4, 0})->GetWindow());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "H2:");

    // A new N rebuilds the rows at the default thickness; L and α stay.
    dialog.thicknessField(1)->ChangeValue("45");
    // Both differ from the defaults 1000.00 and 0, so a rebuild that reset them would show.
    dialog.m_pLCtrl->ChangeValue("500");
    dialog.m_pAngleCtrl->ChangeValue("15");
    dialog.m_pNCtrl->ChangeValue("4");
    leave(dialog.m_pNCtrl);
    ASSERT_EQ(layerRows(dialog), 4);
    EXPECT_EQ(dialog.thicknessField(1)->GetValue(), "20.00") << "thicknesses typed before are lost";
    EXPECT_EQ(dialog.m_pLCtrl->GetValue(), "500");
    EXPECT_EQ(dialog.m_pAngleCtrl->GetValue(), "15");
    EXPECT_EQ(dialog.m_pNCtrl->GetValue(), "4");

    // An N that is no whole number, or too many layers, leaves the rows.
    for (const char* typed : {"x", "5000"})
    {
        // The rows stay at 4 from the step before, so neither text is taken as a request for no
        // rows.
        dialog.m_pNCtrl->ChangeValue(typed);
        leave(dialog.m_pNCtrl);
        EXPECT_EQ(layerRows(dialog), 4) << typed;
    }
    // Zero is a whole number and is followed, unlike the two texts above: the rows disappear. It
    // is refused only when OK is pressed.
    dialog.m_pNCtrl->ChangeValue("0");
    leave(dialog.m_pNCtrl);
    EXPECT_EQ(layerRows(dialog), 0);
}

TEST_F(ConstructionLayersDlgTest, OkHandsBackTheLayersInMetresAndCancelNothing)
{
    ci::test::ModalDialogAnswers dialogs;
    // The theme with the colours the dialog uses set; a real theme sets them all.
    auto layout = boost::make_shared<TorviGraphicLayout>(false, 1, 1);
    for (wxColour* colour :
         {&layout->m_backgroundColor, &layout->m_foregroundColor, &layout->m_labelForegroundColor,
          &layout->m_buttonBackgroundColor, &layout->m_buttonHoverColor, &layout->m_buttonDisabledColor,
          &layout->m_buttonStrokeColor, &layout->m_textFrameColor, &layout->m_buttonIconColor,
          &layout->m_buttonHoverIconColor, &layout->m_selectionColor})
        *colour = wxColour(90, 90, 90);
    // Set apart from the grey of the other colours, so that the checks below can tell that the
    // labels took this one.
    layout->m_labelForegroundColor = wxColour(200, 200, 0);
    TorviConstructionLayersDlg dialog(nullptr, units, layout);
    ASSERT_EQ(layerRows(dialog), 3) << "themed fields sit in holder panels";
    EXPECT_EQ(dialog.m_pNLabel->GetForegroundColour(), wxColour(200, 200, 0));
    EXPECT_EQ(dialog.m_pLUnitLabel->GetForegroundColour(), wxColour(200, 200, 0));
    // Registered before ShowModal(), which does not return until the dialog is closed; the action
    // runs while it is open.
    dialogs.whileShown(
        [&](wxDialog&)
        {
            dialog.thicknessField(1)->ChangeValue("20");
            dialog.thicknessField(2)->ChangeValue("30");
            dialog.thicknessField(3)->ChangeValue("50");
            press(dialog.m_pOKButton);
        });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    // Two points for each boundary between or around the layers: 3 layers have 4 boundaries, so 8
    // points. The last one lies at the full height, 20 + 30 + 50 mm = 0.1 m, and point 1 at the
    // default length of 1 m.
    ASSERT_EQ(dialog.m_points.size(), 8u);
    EXPECT_NEAR(dialog.m_points[1].x, 1.0, 1e-12);
    EXPECT_NEAR(dialog.m_points[3].y, 0.05, 1e-12);
    EXPECT_NEAR(dialog.m_points[7].y, 0.1, 1e-12);
    EXPECT_EQ(dialog.m_indices.size(), 20u);

    // OK right after a new N: the rows follow and take the default 20 mm.
    dialogs.whileShown(
        [&](wxDialog&)
        {
            dialog.m_pNCtrl->ChangeValue("2");
            press(dialog.m_pOKButton);
        });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    // The result of the first OK is replaced, not added to: 2 layers give 2 × 3 = 6 points. The
    // height 0.04 m is twice the default 20 mm, so the 20 and 30 typed earlier are gone.
    ASSERT_EQ(dialog.m_points.size(), 6u);
    EXPECT_NEAR(dialog.m_points[5].y, 0.04, 1e-12);

    // A new dialog, because the first one still holds the points of its last OK.
    TorviConstructionLayersDlg cancelled(nullptr, units, {});
    dialogs.whileShown([&](wxDialog&) { press(cancelled.m_pCancelButton); });
    EXPECT_EQ(cancelled.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(cancelled.m_points.empty());
    EXPECT_TRUE(cancelled.m_indices.empty());
    // Covers all three runs, as they share this one object.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ConstructionLayersDlgTest, AWrongFieldKeepsTheDialogOpenWithOneMessage)
{
    // Only one field is wrong in each case, so it is clear which message is due. A null thickness
    // leaves the rows at their default.
    const struct
    {
        const char* n;
        const char* l;
        const char* thickness; // of row H1, when the rows stand
        const char* message;
    } cases[] = {
        {"0", "1000", nullptr, "The number of layers N must be a whole number from 1 to 1000."},
        {"5000", "1000", nullptr, "The number of layers N must be a whole number from 1 to 1000."},
        {"x", "1000", nullptr, "The number of layers N must be a whole number from 1 to 1000."},
        {"3", "0", nullptr, "The length L must be greater than zero."},
        {"3", "wide", nullptr, "The length L must be a number."},
        {"3", "1000", "x", "The thickness of layer H1 must be a number."},
    };
    for (const auto& c : cases)
    {
        // New for each case, so that the count of messages starts at zero.
        ci::test::ModalDialogAnswers dialogs;
        TorviConstructionLayersDlg dialog(nullptr, units, {});
        bool stayedOpen = false;
        dialogs.whileShown(
            [&](wxDialog& shown)
            {
                dialog.m_pNCtrl->ChangeValue(c.n);
                dialog.m_pLCtrl->ChangeValue(c.l);
                if (c.thickness)
                    dialog.thicknessField(1)->ChangeValue(c.thickness);
                // The refusal shows its message from inside this call, and the message is answered
                // before the call returns.
                press(dialog.m_pOKButton);
                // Kept in a variable because the dialog is closed by the time the expectations
                // run. The Cancel that follows is what ends ShowModal() after a refused OK.
                stayedOpen = shown.IsShown();
                press(dialog.m_pCancelButton);
            });
        // Answers the message box, which opens second, on top of the dialog handled by the action
        // above.
        dialogs.answer(wxID_OK);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL) << c.message;
        EXPECT_TRUE(stayedOpen) << c.message;
        // An assertion, since the next line reads the first message and needs it to exist.
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.message;
        EXPECT_EQ(dialogs.messages()[0], c.message);
        EXPECT_TRUE(dialog.m_points.empty()) << c.message;
    }
}

TEST_F(ConstructionLayersDlgTest, AnotherLengthUnitShowsTheDefaultsInItAndReadsBackMetres)
{
    // Has to come before the dialog is built, because the defaults are written into the fields at
    // that point.
    units->setCurrentUnitsSet(L"US");
    ci::test::ModalDialogAnswers dialogs;
    TorviConstructionLayersDlg dialog(nullptr, units, {});
    // 1 m = 39.3701 in, 0.02 m = 0.7874 in.
    EXPECT_EQ(dialog.m_pLCtrl->GetValue(), "39.37");
    EXPECT_EQ(dialog.thicknessField(1)->GetValue(), "0.79");
    EXPECT_EQ(dialog.m_pLUnitLabel->GetLabel(), "in.");
    dialogs.whileShown(
        [&](wxDialog&)
        {
            dialog.m_pNCtrl->ChangeValue("1");
            // N is left before the thickness is typed, as the rebuild would put the default back
            // over it.
            leave(dialog.m_pNCtrl);
            dialog.m_pLCtrl->ChangeValue("10");
            dialog.thicknessField(1)->ChangeValue("2");
            press(dialog.m_pOKButton);
        });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_EQ(dialog.m_points.size(), 4u);
    // 10 in × 0.0254 = 0.254 m, and the single layer of 2 in gives 0.0508 m. The tolerance is
    // wider than in the millimetre test to leave room for the conversion.
    EXPECT_NEAR(dialog.m_points[1].x, 0.254, 1e-6);
    EXPECT_NEAR(dialog.m_points[3].y, 0.0508, 1e-6);
}

} // namespace

/*
 * Tests the GUI test helpers themselves: queued answers to modal dialogs, button and keyboard
 * input, the marking catalogue, picture contrast and the shared GL canvas. Cases where a helper
 * must report a failure wrap the call in EXPECT_NONFATAL_FAILURE, which passes only if exactly one
 * non-fatal failure with the given text arises. The tests rely on a started toolkit with its
 * assertion handler installed, and the last one also on a GL canvas.
 */
#include "ButtonInput.h"
#include "GLTestContext.h"
#include "KeyboardInput.h"
#include "MarkingCatalogue.h"
#include "ModalDialogAnswers.h"
#include "PictureContrast.h"
#include "Translation.h"

#include <GL/glew.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/debug.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <array>
#include <vector>

namespace gui_support_test
{

// A dialog class of the test's own, as the program's dialogs are.
class OwnDialog : public wxDialog
{
public:
    OwnDialog() : wxDialog(nullptr, wxID_ANY, "Own dialog") {}
};

namespace
{

TEST(GuiTestSupportTest, ToolkitAssertionFailsTheRunningTest)
{
    // The toolkit's assertion has to arrive as an ordinary test failure; this holds only while
    // failRunningTest is the assertion handler.
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

TEST(GuiTestSupportTest, ModalDialogsTakeTheQueuedAnswersInOrder)
{
    ci::test::ModalDialogAnswers answers;
    answers.answer(wxID_YES);
    answers.answer(wxID_NO);
    // Answers are queued as window ids (wxID_YES), while wxMessageBox returns flags (wxYES), so
    // the two constants differ on purpose.
    EXPECT_EQ(wxMessageBox("first?", "One", wxYES_NO), wxYES);
    EXPECT_EQ(wxMessageBox("second?", "Two", wxYES_NO), wxNO);
    EXPECT_EQ(answers.pending(), 0u);
    // Fatal, because the lines below index into the recorded lists.
    ASSERT_EQ(answers.titles().size(), 2u);
    EXPECT_EQ(answers.titles()[1], "Two");
    EXPECT_EQ(answers.messages()[0], "first?");
    EXPECT_EQ(answers.classes()[0], "wxMessageDialog");
}

TEST(GuiTestSupportTest, UnexpectedModalDialogFailsAndIsCancelled)
{
    ci::test::ModalDialogAnswers answers;
    // Zero is neither wxOK nor wxCANCEL, so the check below also proves that the call returned and
    // assigned its result.
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = wxMessageBox("surprise", "Surprise", wxOK | wxCANCEL),
                            "unexpected modal dialog");
    EXPECT_EQ(result, wxCANCEL);
}

TEST(GuiTestSupportTest, FolderChooserAndOwnDialogAreAnsweredWithClassAndTitleRecorded)
{
    ci::test::ModalDialogAnswers answers;
    answers.chooseFolder("/tmp/results");
    answers.answer(wxID_OK);

    wxDirDialog chooser(nullptr, "Choose the results folder");
    ASSERT_EQ(chooser.ShowModal(), wxID_OK);
    EXPECT_EQ(chooser.GetPath(), "/tmp/results");
    OwnDialog own;
    EXPECT_EQ(own.ShowModal(), wxID_OK);

    ASSERT_EQ(answers.classes().size(), 2u);
    EXPECT_EQ(answers.classes()[0], "wxDirDialog");
    EXPECT_EQ(answers.messages()[0], "Choose the results folder");
    // The recorded name includes the namespace, so renaming the class or its namespace means
    // changing this text too.
    EXPECT_EQ(answers.classes()[1], "gui_support_test::OwnDialog");
    EXPECT_EQ(answers.titles()[1], "Own dialog");
}

TEST(GuiTestSupportTest, FolderAnswerForAnotherDialogFailsAndCancels)
{
    ci::test::ModalDialogAnswers answers;
    answers.chooseFolder("/tmp/results");
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = wxMessageBox("not a folder", "Question", wxOK | wxCANCEL),
                            "expected a folder chooser");
    EXPECT_EQ(result, wxCANCEL);
}

TEST(GuiTestSupportTest, ColourDialogIsAnsweredWithTheChosenColour)
{
    ci::test::ModalDialogAnswers answers;
    answers.chooseColour(wxColour(10, 20, 30));
    // The second colour is for the message box at the end, which cannot use it: the mismatch must
    // be reported and the box cancelled.
    answers.chooseColour(wxColour(200, 100, 0));
    wxColourData data;
    // Starts from white, so that reading 10, 20, 30 back can only come from the answer.
    data.SetColour(wxColour(255, 255, 255));
    wxColourDialog dialog(nullptr, &data);
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetColourData().GetColour(), wxColour(10, 20, 30));
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(wxMessageBox("colour?", "Question", wxOK | wxCANCEL), wxCANCEL),
                            "expected a colour dialog");
}

TEST(GuiTestSupportTest, ButtonPressReachesTheParentAndRunsWhatItQueuedUnlessAskedNotTo)
{
    OwnDialog dialog;
    new wxButton(&dialog, wxID_OK, "OK");
    std::vector<int> pressed;
    int queuedRuns = 0;
    dialog.Bind(wxEVT_BUTTON,
                [&](wxCommandEvent& event)
                {
                    // The event is not skipped, so it stops here and the dialog's own handling of
                    // wxID_OK does not run.
                    pressed.push_back(event.GetId());
                    dialog.CallAfter([&queuedRuns] { ++queuedRuns; });
                });

    // Without running pending events the handler has been called, but its CallAfter is still
    // queued, hence no queued run yet.
    ci::test::pressButton(*dialog.FindWindow(wxID_OK), false);
    EXPECT_EQ(pressed, std::vector<int>{wxID_OK});
    EXPECT_EQ(queuedRuns, 0);
    ci::test::pressDialogButton(dialog, wxID_OK);
    EXPECT_EQ(pressed, (std::vector<int>{wxID_OK, wxID_OK}));
    // Two runs: the call left over from the first press and the one from the second, both carried
    // out by the second press's processing of pending events.
    EXPECT_EQ(queuedRuns, 2);

    // The dialog has only an OK button, so nothing is sent and the list of presses stays at two.
    EXPECT_NONFATAL_FAILURE(ci::test::pressDialogButton(dialog, wxID_CANCEL), "has no button of id");
    EXPECT_EQ(pressed.size(), 2u);
}

TEST(GuiTestSupportTest, TypedTextReplacesTheFieldsAndIsCommittedWhenTheFieldIsLeft)
{
    OwnDialog dialog;
    auto* field = new wxTextCtrl(&dialog, wxID_ANY, "old text");
    // The field must be on a shown window to take the keyboard focus and lose it again.
    dialog.Show();
    wxString committed;
    field->Bind(wxEVT_KILL_FOCUS,
                [&](wxFocusEvent& event)
                {
                    committed = field->GetValue();
                    // Lets the control's own focus handling run as well, which native text
                    // controls need.
                    event.Skip();
                });
    ci::test::typeAndLeave(*field, "2.5");
    EXPECT_EQ(field->GetValue(), "2.5");
    EXPECT_EQ(committed, "2.5");
}

TEST(GuiTestSupportTest, MarkingCatalogueMarksItsKeysUntilTheEndOfTheTest)
{
    {
        // The inner scope ends the catalogue's life before the checks that the marks are gone.
        ci::test::MarkingCatalogue catalogue({"Text Window", "Operation aborted."});
        EXPECT_EQ(wxGetTranslation("Text Window"), wxString::FromUTF8("\xC2\xABText Window\xC2\xBB"));
        EXPECT_EQ(wxString(ci::Translation::getTranslation("Operation aborted.")),
                  ci::test::MarkingCatalogue::marked("Operation aborted."));
        // The wide-character overload has to find the same entry as the narrow one.
        EXPECT_EQ(wxString(ci::Translation::getTranslation(L"Text Window")),
                  ci::test::MarkingCatalogue::marked("Text Window"));
        EXPECT_EQ(wxGetTranslation("Not in the catalogue"), "Not in the catalogue");
        EXPECT_EQ(wxString(ci::Translation::getTranslation("Not in the catalogue")), "Not in the catalogue");
    }
    EXPECT_EQ(wxTranslations::Get(), nullptr);
    EXPECT_EQ(wxGetTranslation("Text Window"), "Text Window");
    EXPECT_EQ(wxString(ci::Translation::getTranslation("Text Window")), "Text Window");
}

// The ratios of WCAG 2.1 (its definition of contrast ratio): black on white is
// 21:1 and #767676 on white 4.54:1, the darkest grey that passes its 4.5:1.
TEST(GuiTestSupportTest, PictureContrastIsTheRatioOfInkAndBackgroundLuminance)
{
    EXPECT_NEAR(ci::test::contrastRatio(*wxBLACK, *wxWHITE), 21.0, 1e-9);
    EXPECT_NEAR(ci::test::contrastRatio(wxColour(0x76, 0x76, 0x76), *wxWHITE), 4.54, 0.005);
    EXPECT_DOUBLE_EQ(ci::test::contrastRatio(*wxRED, *wxRED), 1.0);

    // A cross of ink with one softened edge on a plain ground, inside a ring
    // of the parent's colour: the ink's commonest colour counts, not the
    // blend at its edge nor the ring.
    const auto picture = [](const wxColour& ground, const wxColour& ink)
    {
        // Of 256 pixels the ring takes 60, the ink 42, the softened edge 12 and the ground the
        // remaining 142.
        wxImage image(16, 16);
        image.SetRGB(wxRect(0, 0, 16, 16), 235, 235, 235);
        image.SetRGB(wxRect(1, 1, 14, 14), ground.Red(), ground.Green(), ground.Blue());
        image.SetRGB(wxRect(7, 2, 2, 12), ink.Red(), ink.Green(), ink.Blue());
        image.SetRGB(wxRect(2, 7, 12, 2), ink.Red(), ink.Green(), ink.Blue());
        // Drawn last, so it also covers two pixels of the horizontal bar. Ground 200 with ink 255
        // blends to 227 in integer division.
        image.SetRGB(wxRect(6, 2, 1, 12), (ground.Red() + ink.Red()) / 2, (ground.Green() + ink.Green()) / 2,
                     (ground.Blue() + ink.Blue()) / 2);
        return image;
    };
    const wxColour lightButton(200, 200, 200);
    EXPECT_NEAR(ci::test::pictureContrast(picture(lightButton, *wxWHITE)),
                ci::test::contrastRatio(lightButton, *wxWHITE), 1e-9);
    // The ratio is about 1.7 here and about 10.5 for the dark ink below, so the limit of 3.0 lies
    // well between them.
    EXPECT_LT(ci::test::pictureContrast(picture(lightButton, *wxWHITE)), 3.0) << "white on light grey";
    EXPECT_GT(ci::test::pictureContrast(picture(lightButton, wxColour(25, 25, 25))), 3.0);
    EXPECT_DOUBLE_EQ(ci::test::pictureContrast(picture(lightButton, lightButton)), 1.0) << "no ink at all";
    // A faint fill with a dark outline reads by its outline; a few dark dots do not count.
    wxImage outlined = picture(lightButton, wxColour(150, 150, 150));
    // Recolours 12 of the 42 ink pixels. The fill keeps 30 and remains the commoner colour, yet
    // the darker outline must decide the result.
    outlined.SetRGB(wxRect(7, 2, 1, 12), 25, 25, 25);
    EXPECT_NEAR(ci::test::pictureContrast(outlined),
                ci::test::contrastRatio(lightButton, wxColour(25, 25, 25)), 1e-9);
    wxImage speckled = picture(lightButton, wxColour(150, 150, 150));
    // One dark pixel is too few to count, which leaves the fill's ratio of about 1.8.
    speckled.SetRGB(wxRect(7, 2, 1, 1), 25, 25, 25);
    EXPECT_LT(ci::test::pictureContrast(speckled), 3.0);
    // An image without data has no colours to compare and must give the same 1.0 as a plain one.
    EXPECT_DOUBLE_EQ(ci::test::pictureContrast(wxImage()), 1.0);
}

TEST(GuiTestSupportTest, GLCanvasDrawsAndReadsBackAPixel)
{
    wxGLCanvas& canvas = ci::test::testCanvas();
    const wxSize size = canvas.GetClientSize();
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor box, so a test left on by earlier drawing would keep the blue from
    // filling the whole canvas.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Covers pixels 10 to 13 in both directions: (11, 11) turns red, while (20, 20) stays blue.
    glScissor(10, 10, 4, 4);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The context is shared with other tests, whose clears would otherwise be confined to this
    // small box.
    glDisable(GL_SCISSOR_TEST);
    glFinish();

    std::array<unsigned char, 4> inside{};
    std::array<unsigned char, 4> outside{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The canvas is double-buffered and reads come from the back buffer by default, so the pixels
    // are read without swapping first.
    glReadPixels(11, 11, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside.data());
    glReadPixels(20, 20, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[2], 0);
    EXPECT_EQ(outside[0], 0);
    EXPECT_EQ(outside[2], 255);
}

} // namespace

} // namespace gui_support_test

#include "ModalDialogAnswers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/msgdlg.h>

namespace
{

TEST(GuiTestSupportTest, ToolkitAssertionFailsTheRunningTest)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

TEST(GuiTestSupportTest, ModalDialogsTakeTheQueuedAnswersInOrder)
{
    ci::test::ModalDialogAnswers answers;
    answers.answer(wxID_YES);
    answers.answer(wxID_NO);
    EXPECT_EQ(wxMessageBox("first?", "One", wxYES_NO), wxYES);
    EXPECT_EQ(wxMessageBox("second?", "Two", wxYES_NO), wxNO);
    EXPECT_EQ(answers.pending(), 0u);
    ASSERT_EQ(answers.titles().size(), 2u);
    EXPECT_EQ(answers.titles()[1], "Two");
    EXPECT_EQ(answers.messages()[0], "first?");
}

TEST(GuiTestSupportTest, UnexpectedModalDialogFailsAndIsCancelled)
{
    ci::test::ModalDialogAnswers answers;
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = wxMessageBox("surprise", "Surprise", wxOK | wxCANCEL),
                            "unexpected modal dialog");
    EXPECT_EQ(result, wxCANCEL);
}

} // namespace

#include "wxTorviTreeLibrary/AddNodeQuestionDlg.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <functional>
#include <vector>

namespace
{

using TorviKastelworksWidgets::AddNodeQuestionDlg;
using Catalogue = ci::test::MarkingCatalogue;

const char* const kSentence = "already exists. Do you want to overwrite it?";

template <class Window> Window* childOf(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren())
        if (auto* found = dynamic_cast<Window*>(child))
            return found;
    return nullptr;
}

class AddNodeQuestionDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "library");
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    wxFrame* frame = nullptr;
};

TEST_F(AddNodeQuestionDlgTest, QuestionNamesTheItem)
{
    const Catalogue catalogue({kSentence, "Warning", "Apply to every item"});
    for (const wxString& name : {wxString("Brick"), wxString::FromUTF8("Ziegel \"alt\" \xC3\xA4")})
    {
        AddNodeQuestionDlg dialog(frame, name, nullptr);
        EXPECT_EQ(dialog.GetTitle(), Catalogue::marked("Warning"));
        const auto* question = childOf<wxStaticText>(dialog);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetLabel(), "\"" + name + "\" " + Catalogue::marked(kSentence));
        const auto* box = childOf<wxCheckBox>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLabel(), Catalogue::marked("Apply to every item"));
        EXPECT_FALSE(dialog.applyToEveryItem());
    }
}

TEST_F(AddNodeQuestionDlgTest, EachWayOutGivesItsAnswer)
{
    struct Case
    {
        const char* what;
        int button; // wxID_NONE: the close box
        bool tick;
        int result;
    };
    const std::vector<Case> cases = {
        {"Yes", wxID_YES, false, wxID_YES},
        {"Yes, ticked", wxID_YES, true, wxID_YES},
        {"No", wxID_NO, false, wxID_NO},
        {"No, ticked", wxID_NO, true, wxID_NO},
        {"Cancel", wxID_CANCEL, false, wxID_CANCEL},
        {"Cancel, ticked", wxID_CANCEL, true, wxID_CANCEL},
        {"close box", wxID_NONE, false, wxID_CANCEL},
        {"close box, ticked", wxID_NONE, true, wxID_CANCEL},
    };
    for (const Case& c : cases)
    {
        AddNodeQuestionDlg dialog(frame, "Brick", nullptr);
        const int result = ci::test::runModal(dialog,
                                              [&dialog, &c]
                                              {
                                                  if (c.tick)
                                                  {
                                                      auto* box = childOf<wxCheckBox>(dialog);
                                                      box->SetValue(true);
                                                      wxCommandEvent ticked(wxEVT_CHECKBOX, box->GetId());
                                                      ticked.SetInt(1);
                                                      ticked.SetEventObject(box);
                                                      box->ProcessWindowEvent(ticked);
                                                  }
                                                  if (c.button == wxID_NONE)
                                                  {
                                                      dialog.Close();
                                                      return;
                                                  }
                                                  auto* button =
                                                      dynamic_cast<wxButton*>(dialog.FindWindow(c.button));
                                                  wxCommandEvent clicked(wxEVT_BUTTON, c.button);
                                                  clicked.SetEventObject(button);
                                                  button->ProcessWindowEvent(clicked);
                                              });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(dialog.applyToEveryItem(), c.tick) << c.what;
    }
}

} // namespace

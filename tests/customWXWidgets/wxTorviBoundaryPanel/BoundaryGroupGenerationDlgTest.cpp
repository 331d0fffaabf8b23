// The group dialog: what OK hands back, what Cancel leaves, and a fresh state
// at every opening.

#include "BoundaryPanelFixture.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "ModalDialogAnswers.h"
#include "wxTorviBoundaryPanel/BoundaryGroupGenerationDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>

namespace boundary_panel_test
{
namespace
{

using TorviKastelworksWidgets::BoundaryGroupGenerationDlg;

// Searches depth first and tests a child before going into its own children. The parent itself is
// not tested, and nullptr means that no window of that type lies below it.
template <class Window> Window* findChild(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren())
    {
        if (auto* found = dynamic_cast<Window*>(child))
            return found;
        if (auto* deeper = findChild<Window>(*child))
            return deeper;
    }
    return nullptr;
}

// Clicks the entries in this order, types the name and presses the button.
int answerWith(wxDialog& dialog, const std::vector<int>& clicks, const wxString& name, int button)
{
    auto* list = findChild<wxListBox>(dialog);
    auto* field = findChild<TorviKastelworksWidgets::TorviTextCtrl>(dialog);
    EXPECT_NE(list, nullptr);
    EXPECT_NE(field, nullptr);
    // EXPECT_NE records a failure but lets the function go on, so this check is what keeps the
    // lines below from using a null pointer.
    if (list == nullptr || field == nullptr)
        return wxID_CANCEL;
    wxArrayInt selections;
    EXPECT_EQ(list->GetSelections(selections), 0) << "a fresh dialog has no selection";
    EXPECT_EQ(field->GetValue(), "") << "a fresh dialog has no name";
    // Each call adds to the selection of a multiple-selection list, so clicks 3, 0, 5 leave three
    // entries selected.
    for (int entry : clicks)
        list->SetSelection(entry);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    field->ChangeValue(name);
    if (button == wxID_OK)
    {
        // For OK the button's event is sent by hand, so that the dialog's handlers run before the
        // modal loop gets its answer. For Cancel only the code is returned.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    }
    return button;
}

TEST_F(BoundaryPanelTest, GroupDialogReturnsTheSelectionAscendingAndTheNameAsTyped)
{
    const std::vector<std::wstring> six = {L"A", L"B", L"C", L"D", L"E", L"F"};
    // Clicks 3, 0, 5 must come back as 0, 3, 5, and the blanks around the name stay. Cancel gives
    // nothing back although entries were clicked and a name typed. OK is also accepted with no
    // name and no selection, even with an empty list.
    const struct
    {
        std::vector<std::wstring> boundaries;
        std::vector<int> clicks;
        wxString name;
        int button;
        std::vector<int> selected;
        std::wstring groupName;
    } cases[] = {
        {six, {3, 0, 5}, "  Walls ", wxID_OK, {0, 3, 5}, L"  Walls "},
        {six, {3, 0}, "Roof", wxID_CANCEL, {}, L""},
        {{}, {}, "", wxID_OK, {}, L""},
        {six, {}, "", wxID_OK, {}, L""},
    };
    ci::test::ModalDialogAnswers answers;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name.utf8_string() + " " + std::to_string(c.button));
        BoundaryGroupGenerationDlg dialog(frame, c.boundaries, layout);
        EXPECT_EQ(dialog.GetTitle(), "Boundary Group");
        // The answer has to be registered before ShowModal, which blocks until the dialog ends.
        // Capturing the case by reference is fine because the answer is used within the same pass.
        answers.answer([&c](wxDialog& shown) { return answerWith(shown, c.clicks, c.name, c.button); });
        EXPECT_EQ(dialog.ShowModal(), c.button);
        EXPECT_EQ(dialog.getSelectedBoundaries(), c.selected);
        EXPECT_EQ(dialog.getGroupName(), c.groupName);
    }
}

} // namespace
} // namespace boundary_panel_test

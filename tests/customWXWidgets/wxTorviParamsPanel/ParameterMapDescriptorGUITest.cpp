// The nested-map control on real parameter panels nested two levels deep: in
// place, tabbed and behind a popup dialog, with the owner of the outermost
// panel counting what reaches it.

#include "ControlTestSupport.h"
#include "NestedPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsWindow.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/clntdata.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace parameter_map_descriptor_gui_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// outer { inner { x = 1 }, y = 2 }, each map in `mapStyle`.
std::vector<ParameterMap> twoLevels(const char* mapStyle)
{
    // The outer map is element 0, and the tests rely on that when they change its style, type name
    // or read-only state. The defaults x = 1 and y = 2 differ, so a mixed-up path shows in the
    // number.
    return {mapDescriptor("outer", L"Outer", mapStyle,
                          {mapDescriptor("inner", L"Inner", mapStyle, {numberDescriptor("x", 1.0)}),
                           numberDescriptor("y", 2.0)})};
}

// outer behind a popup of `popupStyle`, holding inner { x = 1 } in place and y = 2.
std::vector<ParameterMap> popupOverTwoLevels(const char* popupStyle)
{
    // Only the outer map becomes a popup; the inner one stays in place, so inside the dialog there
    // is still a nested panel to edit.
    std::vector<ParameterMap> descriptors = twoLevels("in_place");
    descriptors[0]["parameter_map_style"] = std::string(popupStyle);
    descriptors[0]["type_name"] = std::wstring(L"Outer kind");
    return descriptors;
}

// The event is handled synchronously, so a click that opens a modal dialog returns only after that
// dialog has closed. As a command event it also travels up to the parent windows if the button's
// own handlers do not consume it.
void click(wxButton* button)
{
    wxCommandEvent clicked(wxEVT_BUTTON, button->GetId());
    clicked.SetEventObject(button);
    button->ProcessWindowEvent(clicked);
}

// Each test builds a top panel, finds the control bound to "outer" and drives it through real
// windows. What the owner is told is counted in changes, while modal dialogs are answered by the
// callbacks or results queued in dialogs beforehand.
class ParameterMapDescriptorGUITest : public NestedPanelTest
{
protected:
    // Looks the control up on every call, since a rebuild of the top panel replaces its controls
    // and a pointer kept from before would dangle.
    ParameterMapDescriptorGUI* outer() const { return controlOf<ParameterMapDescriptorGUI>(*top, "outer"); }

    // The panel inside the popup dialog shown in `dialog`.
    static TorviParamsPanel& dialogPanel(wxDialog& dialog)
    {
        // The cast to a reference throws std::bad_cast if some other dialog was opened, which
        // fails the test instead of going on with a null pointer.
        return *dynamic_cast<TorviParamsWindow&>(dialog).getParamsPanel();
    }

    // Returns nothing because ASSERT_NE can only be used in a void function. A failed assertion
    // leaves just this function, so the caller goes on.
    static void press(wxDialog& dialog, int id)
    {
        auto* window = dynamic_cast<TorviParamsDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        click(id == wxID_OK ? window->getOkButton() : window->getCancelButton());
    }

    // Reads the value as the top panel holds it, not as a nested panel or dialog shows it. Passing
    // false includes unchanged values, so the path exists before the first edit too.
    double outerX() const { return numberAt(top->getParameters(false), {"outer", "inner", "x"}); }

    // An answer has to be queued before the click that opens the dialog, because the click blocks
    // until the dialog is closed.
    ci::test::ModalDialogAnswers dialogs;
};

// An edit has to pass both levels and arrive as one report at the top, not one per level. The same
// sequence runs for both styles, since the way a nested panel is shown must not change how its
// values travel.
TEST_F(ParameterMapDescriptorGUITest, AnEditTwoLevelsDownReachesTheTopOnceWithTheWholeMap)
{
    // The switch is static and so shared by all controls and tests; each test sets it to the value
    // it needs before building a panel.
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    for (const char* mapStyle : {"in_place", "tabbed"})
    {
        SCOPED_TRACE(mapStyle);
        // The counter belongs to the fixture and would otherwise carry the two reports of the
        // first style into the second.
        changes = 0;
        makeTop(twoLevels(mapStyle));
        ASSERT_TRUE(outer());
        EXPECT_EQ(outer()->getRows(), 1);
        EXPECT_EQ(outer()->getCols(), 4);
        TorviParamsPanel* level1 = nestedPanel(*top, "outer");
        ASSERT_TRUE(level1);
        TorviParamsPanel* level2 = nestedPanel(*level1, "inner");
        ASSERT_TRUE(level2);
        EXPECT_EQ(top->getChildParamsPanels().count(level1), 1u);
        EXPECT_EQ(level1->getChildParamsPanels().count(level2), 1u);
        EXPECT_EQ(changes, 0) << "showing values reports nothing";
        EXPECT_EQ(numberAt(level2->getParameters(false), {"x"}), 1.0) << "the leaf shows its default";

        edit(*level2, "x", 5.0);
        EXPECT_EQ(changes, 1);
        // Passing true gives only the changed entries, but the unit of change at the top is the
        // entry "outer". Its value is therefore the complete nested map, with the untouched y = 2
        // beside x = 5.
        const ParameterMap changed = top->getParameters(true);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(numberAt(changed, {"outer", "inner", "x"}), 5.0);
        EXPECT_EQ(numberAt(changed, {"outer", "y"}), 2.0) << "the whole nested map";
        EXPECT_EQ(outerX(), 5.0);

        edit(*level1, "y", 3.0);
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(numberAt(top->getParameters(true), {"outer", "y"}), 3.0);
        EXPECT_EQ(outerX(), 5.0) << "the inner edit stays";

        // New values from the owner reach the leaf and report nothing.
        top->setParameters(ParameterMap{{"outer", ParameterMap{{"inner", ParameterMap{{"x", 7.0}}}}}});
        EXPECT_EQ(outerX(), 7.0);
        EXPECT_EQ(changes, 2);
        // The panel of this pass goes before the next one is built, and running the queue keeps
        // its leftover events out of the next pass.
        top->Destroy();
        ci::test::processPendingEvents();
    }
}

// Tab and panel label are different texts: the tab shows just the name, so "Outer", while the
// panel label adds the type name if there is one, giving "Outer - Basic". The second map has no
// type name, so both texts are equal.
TEST_F(ParameterMapDescriptorGUITest, TabbedPanelLabelCarriesTheTypeNameAndTheTabTheName)
{
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    std::vector<ParameterMap> descriptors = twoLevels("tabbed");
    descriptors[0]["type_name"] = std::wstring(L"Basic");
    descriptors.push_back(mapDescriptor("second", L"Second", "tabbed", {numberDescriptor("z", 0.0)}));
    makeTop(descriptors);
    wxAuiNotebook* notebook = top->getControlsCreator().getSubPanelsNotebook();
    ASSERT_TRUE(notebook);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(0), "Outer");
    EXPECT_EQ(nestedPanel(*top, "outer")->GetLabel(), "Outer - Basic");
    EXPECT_EQ(notebook->GetPageText(1), "Second");
    EXPECT_EQ(nestedPanel(*top, "second")->GetLabel(), "Second");
    // The nested map's own tabs are in its panel's notebook.
    wxAuiNotebook* inner = nestedPanel(*top, "outer")->getControlsCreator().getSubPanelsNotebook();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetPageText(0), "Inner");

    // A page change of the nested notebook is not the top panel's.
    std::vector<int> pages;
    top->setSubPanelsPageChangedCallback([&pages](int page) { pages.push_back(page); });
    // Page 0 is selected at first, so going to page 1 and back makes two real changes that the
    // callback must see.
    notebook->SetSelection(1);
    notebook->SetSelection(0);
    // Notebook events travel up through the parent windows, so one from the inner notebook can
    // reach the top panel as well. It carries selection 1; if it were taken for the top's own, the
    // recorded pages would be 1, 0, 1.
    wxAuiNotebookEvent nested(wxEVT_AUINOTEBOOK_PAGE_CHANGED, inner->GetId());
    nested.SetEventObject(inner);
    nested.SetSelection(1);
    inner->GetEventHandler()->ProcessEvent(nested);
    EXPECT_EQ(pages, (std::vector<int>{1, 0}));
}

// Both popups reserve one row of three columns. With a label, the name stands in column 0 and the
// button in column 2; as "just_button", the button takes column 0 and carries the name itself.
TEST_F(ParameterMapDescriptorGUITest, PopupCellsWithALabelOrWithTheNameOnTheButton)
{
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    std::vector<ParameterMap> descriptors = popupOverTwoLevels("popup");
    // A copy and not a reference, as the push_back below may move the elements of the vector.
    ParameterMap bare = descriptors[0];
    bare["bind"] = std::string("bare");
    bare["name"] = std::wstring(L"Bare map");
    bare["control_type"] = std::string("just_button");
    descriptors.push_back(bare);
    makeTop(descriptors);

    auto* labelled = outer();
    auto* justButton = controlOf<ParameterMapDescriptorGUI>(*top, "bare");
    ASSERT_TRUE(labelled && justButton);
    for (const ParameterMapDescriptorGUI* control : {labelled, justButton})
    {
        EXPECT_EQ(control->getRows(), 1);
        EXPECT_EQ(control->getCols(), 3);
        // A popup has no panel embedded in the owner; its nested panel exists in the dialog.
        EXPECT_EQ(control->m_pSubPanel, nullptr);
        ASSERT_TRUE(control->m_pEditButton);
    }
    EXPECT_EQ(labelled->m_pEditButton->GetLabel(), "Edit");
    EXPECT_EQ(cellOf(top->getGridBagSizer(), labelled->m_pEditButton), wxGBPosition(0, 2));
    EXPECT_EQ(justButton->m_pEditButton->GetLabel(), "Bare map");
    EXPECT_EQ(cellOf(top->getGridBagSizer(), justButton->m_pEditButton), wxGBPosition(1, 0));
    std::vector<wxString> labels;
    for (wxWindow* child : top->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
        {
            labels.push_back(text->GetLabel());
            EXPECT_EQ(cellOf(top->getGridBagSizer(), text), wxGBPosition(0, 0));
        }
    EXPECT_EQ(labels, std::vector<wxString>{"Outer"}) << "no label beside the bare button";
}

// Runs one popup through four openings: OK after an edit, Cancel after edits, Cancel without
// edits, and once more after the owner set new values. The owner hears of the first two only, once
// each.
TEST_F(ParameterMapDescriptorGUITest, APopupReportsOnOkAndOnACancelThatUndidEdits)
{
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    makeTop(popupOverTwoLevels("popup"));
    wxButton* button = outer()->m_pEditButton;
    ASSERT_TRUE(button);
    EXPECT_FALSE(outer()->hasSubDlgOpen());

    // Edits inside, then OK: one report, with the edit.
    int changesInside = -1;
    // The counter copy starts at -1, so the check for 0 after the click also fails if this
    // callback never ran.
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            EXPECT_TRUE(outer()->hasSubDlgOpen());
            EXPECT_TRUE(dialog.IsModal());
            edit(*nestedPanel(dialogPanel(dialog), "inner"), "x", 5.0);
            changesInside = changes;
            // The owner closing child windows leaves a modal popup open.
            top->closeChildWindows();
            EXPECT_TRUE(dialog.IsShown());
            press(dialog, wxID_OK);
        });
    click(button);
    EXPECT_EQ(changesInside, 0) << "a popup reports nothing before it closes";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(outerX(), 5.0);
    EXPECT_EQ(numberAt(top->getParameters(true), {"outer", "inner", "x"}), 5.0);
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], "Outer kind") << "the dialog is titled with the type name";
    EXPECT_FALSE(outer()->hasSubDlgOpen());

    // Edits, then Cancel: the values it opened with come back, reported once.
    double shownAfterCancel = 0;
    // The dialog must open with the 5 accepted before. Two values are edited here, one in the
    // nested panel and one in the dialog's own, to show that Cancel restores both levels.
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(numberAt(dialogPanel(dialog).getParameters(false), {"inner", "x"}), 5.0);
            edit(*nestedPanel(dialogPanel(dialog), "inner"), "x", 9.0);
            edit(dialogPanel(dialog), "y", 8.0);
            press(dialog, wxID_CANCEL);
        });
    click(button);
    // The dialog still exists after closing and is used again, so its controls have to be reset as
    // well. If they kept the 9, the next opening would show a value that the owner does not hold.
    shownAfterCancel = numberAt(outer()->getSubDlg()->getParameters(), {"inner", "x"});
    // Two edits were undone but the counter goes from 1 to 2 only: the restored map is reported as
    // a whole.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(outerX(), 5.0);
    EXPECT_EQ(numberAt(top->getParameters(false), {"outer", "y"}), 2.0);
    EXPECT_EQ(shownAfterCancel, 5.0) << "the dialog shows them again";

    // Cancel without edits: nothing.
    dialogs.whileShown([&](wxDialog& dialog) { press(dialog, wxID_CANCEL); });
    click(button);
    EXPECT_EQ(changes, 2);

    // A value set meanwhile is what the popup opens with next time. The new
    // values rebuild the panel (the nested map's descriptor has no name): the
    // button is the new control's.
    top->setParameters(ParameterMap{{"outer", ParameterMap{{"inner", ParameterMap{{"x", 4.0}}}}}});
    double opened = 0;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            opened = numberAt(dialogPanel(dialog).getParameters(false), {"inner", "x"});
            press(dialog, wxID_CANCEL);
        });
    // The button pointer used so far belongs to the control that the rebuild removed, so the
    // button is looked up anew.
    click(outer()->m_pEditButton);
    EXPECT_EQ(opened, 4.0);
    // Neither the values set by the owner nor the Cancel without edits were reported.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dialogs.titles().size(), 4u) << "one dialog, kept between openings";
}

// With "popup_rt" the owner follows the edits while the dialog is open. It already holds the
// edited values when Cancel comes, so it has to be told of the restored ones: two edits and one
// Cancel make three reports.
TEST_F(ParameterMapDescriptorGUITest, ARealTimePopupReportsEachEditAndOnceMoreForTheCancel)
{
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    makeTop(popupOverTwoLevels("popup_rt"));
    std::vector<int> counts;
    std::vector<double> seen;
    // Both the counter and the owner's value are recorded inside the callback, since after the
    // click they would show only the state left by the Cancel.
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            edit(*nestedPanel(dialogPanel(dialog), "inner"), "x", 5.0);
            counts.push_back(changes);
            seen.push_back(outerX());
            edit(dialogPanel(dialog), "y", 6.0);
            counts.push_back(changes);
            press(dialog, wxID_CANCEL);
        });
    click(outer()->m_pEditButton);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(seen, std::vector<double>{5.0}) << "each edit reaches the top at once";
    EXPECT_EQ(changes, 3) << "the Cancel reports the restored values";
    // Back to the defaults x = 1 and y = 2, the values the dialog was opened with, and not merely
    // to the state before the last edit.
    EXPECT_EQ(outerX(), 1.0);
    EXPECT_EQ(numberAt(top->getParameters(false), {"outer", "y"}), 2.0);

    dialogs.whileShown([&](wxDialog& dialog) { press(dialog, wxID_CANCEL); });
    click(outer()->m_pEditButton);
    EXPECT_EQ(changes, 3) << "a Cancel without edits reports nothing";

    // The click the panel queues opens it the same way, once the loop runs.
    dialogs.answer(wxID_CANCEL);
    // This call only queues the click: the answer is still pending afterwards and is used up when
    // the event queue runs. Code that calls it cannot expect the dialog to be open on return.
    outer()->showSubDlg();
    EXPECT_EQ(dialogs.pending(), 1u);
    ci::test::processPendingEvents();
    EXPECT_EQ(dialogs.pending(), 0u);
}

// With the control type "tree" the control makes the button but opens nothing itself; the click is
// left to the panel's handler.
TEST_F(ParameterMapDescriptorGUITest, TreeStyleButtonCarriesTheBindAndLeavesTheOpeningToThePanel)
{
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    std::vector<ParameterMap> descriptors = popupOverTwoLevels("popup");
    descriptors[0]["control_type"] = std::string("tree");
    makeTop(descriptors);
    wxButton* button = outer()->m_pEditButton;
    ASSERT_TRUE(button);
    EXPECT_EQ(outer()->getStyle().navigationTree, 1);
    // The button carries the bind as its client object, so a handler that receives just the click
    // event can tell which nested map is meant.
    auto* data = dynamic_cast<wxStringClientData*>(button->GetClientObject());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetData(), "outer");
    click(button);
    ci::test::processPendingEvents();
    EXPECT_EQ(changes, 0) << "the control reports nothing itself";
    EXPECT_FALSE(outer()->getSubDlg()) << "no dialog: the answers queue has none either";
    // Unbind returns true only if exactly this method was bound with this panel as its target. It
    // also removes the binding, so it has to come after the click.
    EXPECT_TRUE(button->Unbind(wxEVT_BUTTON, &TorviParamsPanel::OnEditSubParam, top))
        << "the click goes to the panel's handler";
}

// A read-only popup is shown without a modal loop, so the click returns while it is open. The
// owner may receive new values meanwhile, and the window is expected to go on showing those it was
// first opened with.
TEST_F(ParameterMapDescriptorGUITest, AReadOnlyPopupOpensModelessAndKeepsItsFirstValues)
{
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    std::vector<ParameterMap> descriptors = popupOverTwoLevels("popup");
    ci::makeReadOnly(descriptors[0]);
    // Named, so that new values of the same form only reach the controls (a
    // nested map of an unnamed descriptor rebuilds the panel, popup included).
    descriptors[0]["__descriptor_name__"] = std::string("outer");
    // Builds values that carry the same descriptor name as the descriptor, so that setting them
    // later keeps the control and its open window.
    const auto named = [](double x) {
        return ParameterMap{{"__descriptor_name__", std::string("outer")}, {"inner", ParameterMap{{"x", x}}}};
    };
    // The starting value 3 differs from the default 1, so the check below shows that the window
    // got the owner's values and not the defaults.
    makeTop(descriptors, {{"outer", named(3.0)}});
    click(outer()->m_pEditButton);
    TorviParamsWindow* window = outer()->getSubDlg();
    ASSERT_TRUE(window);
    EXPECT_TRUE(outer()->hasSubDlgOpen());
    EXPECT_FALSE(outer()->m_pSubDlg->IsModal());
    EXPECT_TRUE(dialogs.titles().empty()) << "no modal run";
    EXPECT_EQ(numberAt(window->getParameters(), {"inner", "x"}), 3.0);

    // From here on the two differ: the owner holds 4 and the window still shows 3.
    top->setParameters(ParameterMap{{"outer", named(4.0)}});
    EXPECT_EQ(outerX(), 4.0);
    EXPECT_EQ(numberAt(window->getParameters(), {"inner", "x"}), 3.0);
    // A modal popup stays open on this call, but a modeless one is hidden. It is not destroyed, as
    // the next click brings back the same window.
    top->closeChildWindows();
    EXPECT_FALSE(outer()->hasSubDlgOpen()) << "the owner's close hides it";
    click(outer()->m_pEditButton);
    EXPECT_TRUE(outer()->hasSubDlgOpen());
    EXPECT_EQ(outer()->getSubDlg(), window);
    EXPECT_EQ(numberAt(window->getParameters(), {"inner", "x"}), 3.0) << "still the first values";
    EXPECT_EQ(changes, 0);
}

// A modeless popup can be open when its owner goes, and it must then be destroyed exactly once.
// Two ways are covered: deleting the panel, and rebuilding its controls while the panel stays.
TEST_F(ParameterMapDescriptorGUITest, APanelTornDownWithItsModelessPopupOpen)
{
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    std::vector<ParameterMap> descriptors = popupOverTwoLevels("popup");
    ci::makeReadOnly(descriptors[0]);
    makeTop(descriptors);
    click(outer()->m_pEditButton);
    // The weak reference turns null when the dialog is destroyed, so it can be tested after the
    // control that owned the dialog is gone.
    const wxWeakRef<wxDialog> popup(outer()->m_pSubDlg.get());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->IsShown());
    // The toolkit destroys the popup with the panel, before the panel's
    // controls go; the control must not destroy it a second time.
    delete top;
    // top is shared through the fixture and outer() dereferences it, so it must not keep pointing
    // to the deleted panel until makeTop sets a new one.
    top = nullptr;
    ci::test::processPendingEvents();
    EXPECT_FALSE(popup);

    // A rebuild of a panel whose popup is open: the old control destroys it.
    makeTop(descriptors);
    click(outer()->m_pEditButton);
    const wxWeakRef<wxDialog> second(outer()->m_pSubDlg.get());
    ASSERT_TRUE(second);
    // Even the same descriptors make new controls, so the old control is destroyed together with
    // its popup and the new one starts without any.
    top->setDescriptors(descriptors, {});
    // Destroying a top-level window may be put off until the event loop runs, so the reference is
    // checked only after that.
    ci::test::processPendingEvents();
    EXPECT_FALSE(second);
    EXPECT_FALSE(outer()->hasSubDlgOpen());
}

// With the complete check, the stored map is fitted to the descriptor: the unknown "extra" is
// dropped, the int 3 for y becomes a double and the missing "inner" is added. Without it the map
// is held as it came, with extra kept, y still an int and no inner.
TEST_F(ParameterMapDescriptorGUITest, TheValueCheckFollowsTheSwitch)
{
    const std::vector<ParameterMap> descriptors = twoLevels("in_place");
    const ParameterMap stored{{"outer", ParameterMap{{"y", 3}, {"extra", std::string("e")}}}};
    for (bool complete : {false, true})
    {
        SCOPED_TRACE(complete);
        ParameterMapDescriptorGUI::m_bValueCompleteCheck = complete;
        // No panel is built for this control: storing and checking values works without any
        // window.
        ParameterMapDescriptorGUI control(descriptors[0], {}, {}, nullptr, wxString());
        control.set(stored.at("outer"));
        const auto& held = boost::any_cast<const ParameterMap&>(control.get());
        EXPECT_EQ(held.count("extra"), complete ? 0u : 1u);
        EXPECT_EQ(held.at("y").type(), complete ? typeid(double) : typeid(int));
        EXPECT_EQ(held.count("inner"), complete ? 1u : 0u) << "only the complete check makes nested maps";
        EXPECT_EQ(control.getParameters().size(), held.size());
    }
    // The loop ends with the switch on, so it is turned off again before the last case.
    ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    ParameterMapDescriptorGUI control(descriptors[0], {}, {}, nullptr, wxString());
    // A value that is not a map is ignored even without the complete check, so the control keeps
    // the default y = 2.
    control.set(std::string("not a map"));
    EXPECT_EQ(boost::any_cast<double>(boost::any_cast<const ParameterMap&>(control.get()).at("y")), 2.0);
}

} // namespace parameter_map_descriptor_gui_test

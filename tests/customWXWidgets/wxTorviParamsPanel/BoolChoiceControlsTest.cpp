/*
 * Checks the checkbox control and the choice-list control on real windows: what they show for a
 * value, what they give back and when they report a change. Each test builds a descriptor, hands
 * the creator to the control with init, builds the windows with createGUI and then drives the
 * control. Values given through set must stay silent, while an event sent to the window must add
 * the bind to Reports once. Small helpers hide whether a choice list is the native wxChoice or the
 * themed TorviComboBox, so one test can run the same steps on both.
 */
#include "ParamsPanelTestSupport.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>

#include <string>
#include <utility>
#include <vector>

namespace bool_choice_controls_test
{

using ci::ParameterMap;
using params_panel_test::makeLayout;
using params_panel_test::PanelTest;
using namespace TorviKastelworksWidgets;

// The callback captures this, so a Reports must stay in place for as long as a control may call
// it. The tests declare it before the control, which destroys it after the control.
struct Reports
{
    std::vector<std::string> binds;
    ParamDescriptorGUI::ChangedCallback callback()
    {
        // Keeps a list and not a flag, so a test can tell one report from two.
        return [this](const std::string& bind) { binds.push_back(bind); };
    }
};

ParameterMap boolDescriptor(bool fallback)
{
    return {{"bind", std::string("flag")}, {"type", std::string("bool")}, {"name", std::wstring(L"Flag")},
            {"default", fallback}};
}

// In each choice the shown text comes first and the stored key second. The default, "b", is the
// second entry, so falling back to it can't be confused with selecting the first.
ParameterMap choiceDescriptor()
{
    // The texts are UTF-8 bytes. The second one is split into two literals because a hex escape
    // takes in every hex digit that follows, and the "e" would otherwise become part of \x9F.
    return {{"bind", std::string("mode")},
            {"type", std::string("choice")},
            {"name", std::wstring(L"Mode")},
            {"default", std::string("b")},
            {"choices", std::vector<std::pair<std::string, std::string>>{{"\xC3\xA4rger", "a"}, {"Stra\xC3\x9F" "e", "b"}}}};
}

wxGBPosition cellOf(wxGridBagSizer* sizer, wxWindow* window)
{
    return sizer->GetItemPosition(window);
}

// wxCheckBox::SetValue sends no event, so the click is completed by hand. The box is changed
// first, as with a real click, so a handler may read either the box or the event.
void click(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(value ? 1 : 0);
    box->ProcessWindowEvent(event);
}

// wxChoice::SetSelection sends no event, so the native list is set first and the event follows.
// The themed list gets just the event, with the index in it. An index of -1 stands for no
// selection.
void choose(wxWindow* list, int index)
{
    const bool custom = dynamic_cast<TorviComboBox*>(list) != nullptr;
    if (!custom)
        static_cast<wxChoice*>(list)->SetSelection(index);
    wxCommandEvent event(custom ? wxEVT_COMBOBOX : wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->ProcessWindowEvent(event);
}

// Gives -1 when nothing is selected. The static_cast relies on the list being a wxChoice whenever
// it is not a TorviComboBox.
int selectionOf(wxWindow* list)
{
    if (auto* combo = dynamic_cast<TorviComboBox*>(list))
        return combo->GetSelection();
    return static_cast<wxChoice*>(list)->GetSelection();
}

using BoolControlTest = PanelTest;

TEST_F(BoolControlTest, ConvertsArithmeticValuesAndFallsBackToTheDefaultOtherwise)
{
    Reports reports;
    ControlsCreator creator(panel, sizer, style, reports.callback(), {}, nullptr, wxString());
    // The default is true, so a fallback can be told from a value that converts to false.
    BoolDescriptorGUI control(boolDescriptor(true), reports.callback(), {}, nullptr, -1);
    control.init(&creator);
    control.createGUI(panel, sizer, style, 0, 0);
    wxCheckBox* box = control.getCheckBox();
    ASSERT_NE(box, nullptr);

    struct Case
    {
        boost::any value;
        bool shown;
    };
    // Numbers count as true unless they are zero: 2.5 and 7L give true, 0 and 0.0f give false. The
    // text "no" is not interpreted; like the empty value it gives the default, true.
    const std::vector<Case> cases{{boost::any(0), false},         {boost::any(2.5), true},
                                  {boost::any(false), false},     {boost::any(std::string("no")), true},
                                  {boost::any(), true},           {boost::any(7L), true},
                                  {boost::any(0.0f), false}};
    for (const Case& c : cases)
    {
        // Puts the box in the opposite state first. Three cases in a row expect true, and without
        // this a set that did nothing would pass the later two.
        box->SetValue(!c.shown);
        control.set(c.value);
        EXPECT_EQ(box->GetValue(), c.shown) << c.value.type().name();
        // Checks that the control gives back a bool whatever type went in. It is an assertion
        // because the any_cast after it would throw for another type.
        ASSERT_EQ(control.get().type(), typeid(bool));
        EXPECT_EQ(boost::any_cast<bool>(control.get()), c.shown);
    }
    EXPECT_TRUE(reports.binds.empty()) << "set never reports";
}

TEST_F(BoolControlTest, ClickReportsOnceWithTheBind)
{
    Reports reports;
    ControlsCreator creator(panel, sizer, style, reports.callback(), {}, nullptr, wxString());
    BoolDescriptorGUI control(boolDescriptor(false), reports.callback(), {}, nullptr, -1);
    control.init(&creator);
    control.createGUI(panel, sizer, style, 2, 0);
    control.set(false);
    click(control.getCheckBox(), true);
    EXPECT_EQ(reports.binds, std::vector<std::string>{"flag"});
    EXPECT_TRUE(boost::any_cast<bool>(control.get()));
    EXPECT_EQ(cellOf(sizer, control.getCheckBox()), wxGBPosition(2, 1));
    // The label takes column 0 and the box columns 1 and 2, which makes the three columns counted
    // below.
    EXPECT_EQ(sizer->GetItemSpan(control.getCheckBox()), wxGBSpan(1, 2));
    EXPECT_EQ(control.getRows(), 1);
    EXPECT_EQ(control.getCols(), 3) << "the label and the box's two columns";
}

TEST_F(BoolControlTest, AlternativesModeShiftsAndReadOnlyDisables)
{
    Reports reports;
    ControlsCreator creator(panel, sizer, style, reports.callback(), {}, nullptr, wxString());
    ParameterMap descriptor = boolDescriptor(false);
    descriptor["read_only"] = true;
    // The last argument, 1, makes the control one of several alternatives. Its box moves from
    // column 1 to column 2, and the column count grows from three to four.
    BoolDescriptorGUI control(descriptor, reports.callback(), {}, nullptr, 1);
    control.init(&creator);
    control.createGUI(panel, sizer, style, 1, 0);
    EXPECT_EQ(cellOf(sizer, control.getCheckBox()), wxGBPosition(1, 2));
    EXPECT_EQ(control.getCols(), 4) << "one column more";
    EXPECT_FALSE(control.getCheckBox()->IsEnabled());
    // The read-only entry sets the state at creation; a later enableInputs(true) overrides it.
    control.enableInputs(true);
    EXPECT_TRUE(control.getCheckBox()->IsEnabled());
    // The point is passed by reference. Its odd start value shows whether getTopLeftCorner wrote
    // to it.
    wxPoint corner(-5, -5);
    control.getTopLeftCorner(corner);
    EXPECT_NE(corner, wxPoint(-5, -5)) << "the label's position";
}

using ChoiceControlTest = PanelTest;

TEST_F(ChoiceControlTest, BothFormsShowTextsStoreKeysAndReportOnce)
{
    for (const bool custom : {false, true})
    {
        SCOPED_TRACE(custom ? "TorviComboBox" : "wxChoice");
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        Reports reports;
        ControlsCreator creator(panel, sizer, style, reports.callback(), {}, nullptr, wxString());
        creator.setGraphicLayout(makeLayout());
        ChoiceDescriptorGUI control(choiceDescriptor(), reports.callback(), {}, nullptr, -1);
        control.init(&creator);
        // The two forms use different rows, and the sizer is emptied at the end of each pass.
        control.createGUI(panel, sizer, style, custom ? 4 : 0, 0);
        wxWindow* list = control.getListControl();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(control.isCustomWidget(), custom);
        // The name tells which window was built: the native list carries wxChoice's default name,
        // the themed one a panel's.
        EXPECT_EQ(list->GetName(), custom ? "panel" : "choice");
        const wxString first = custom ? static_cast<TorviComboBox*>(list)->GetString(0)
                                      : static_cast<wxChoice*>(list)->GetString(0);
        EXPECT_EQ(first.ToStdWstring(), std::wstring(L"\u00e4rger"));

        control.set(std::string("b"));
        EXPECT_EQ(selectionOf(list), 1);
        control.set(std::wstring(L"a"));
        EXPECT_EQ(selectionOf(list), 0) << "a wide key reads as UTF-8";
        EXPECT_EQ(boost::any_cast<std::string>(control.get()), "a");
        control.set(3.0);
        EXPECT_EQ(boost::any_cast<std::string>(control.get()), "b") << "the default";
        // A key that is not among the choices selects nothing but is still stored, so reading the
        // value back does not lose it.
        control.set(std::string("zz"));
        EXPECT_EQ(selectionOf(list), -1);
        EXPECT_EQ(boost::any_cast<std::string>(control.get()), "zz");
        EXPECT_TRUE(reports.binds.empty());

        choose(list, 1);
        EXPECT_EQ(reports.binds, std::vector<std::string>{"mode"});
        EXPECT_EQ(boost::any_cast<std::string>(control.get()), "b") << "the key, not the text";
        choose(list, -1);
        EXPECT_EQ(reports.binds.size(), 1u) << "no selection changes nothing";
        // Deletes the windows as well as the sizer items. The control is still alive here, so its
        // destructor runs after its windows have gone.
        sizer->Clear(true);
    }
}

TEST_F(ChoiceControlTest, AlternativesModeReadOnlyAndSpan)
{
    Reports reports;
    ControlsCreator creator(panel, sizer, style, reports.callback(), {}, nullptr, wxString());
    ParameterMap descriptor = choiceDescriptor();
    descriptor["read_only"] = true;
    descriptor["span"] = wxGBSpan(2, 2);
    ChoiceDescriptorGUI control(descriptor, reports.callback(), {}, nullptr, 1);
    control.init(&creator);
    control.createGUI(panel, sizer, style, 1, 0);
    EXPECT_EQ(cellOf(sizer, control.getListControl()), wxGBPosition(1, 2));
    EXPECT_EQ(sizer->GetItemSpan(control.getListControl()), wxGBSpan(2, 2));
    EXPECT_EQ(control.getRows(), 2);
    // One column for the label, one for the shift and two for the span make four.
    EXPECT_EQ(control.getCols(), 4);
    EXPECT_FALSE(control.getListControl()->IsEnabled());
    control.enableInputs(true);
    EXPECT_TRUE(control.getListControl()->IsEnabled());
}

TEST_F(ChoiceControlTest, CloseChildWindowsClosesAnOpenList)
{
    ParamDescriptorGUI::m_bUseCustomControls = true;
    Reports reports;
    ControlsCreator creator(panel, sizer, style, reports.callback(), {}, nullptr, wxString());
    creator.setGraphicLayout(makeLayout());
    ChoiceDescriptorGUI control(choiceDescriptor(), reports.callback(), {}, nullptr, -1);
    control.init(&creator);
    control.createGUI(panel, sizer, style, 0, 0);
    panel->Layout();
    auto* combo = static_cast<TorviComboBox*>(control.getListControl());
    // Records that the list really was open when the queued call ran. Without it, a list that
    // never opened would pass the check after showList.
    bool wasOpen = false;
    // The list runs modally: close it from inside its own loop.
    combo->CallAfter([&] {
        wasOpen = combo->getPopup()->IsModal();
        control.closeChildWindows();
    });
    // Blocks until the list closes. The call queued above runs in the list's event loop, so the
    // references it captured are still valid. If closeChildWindows did not end the loop, the test
    // would hang here.
    combo->showList();
    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(combo->getPopup()->IsModal());
    EXPECT_TRUE(reports.binds.empty());
}

} // namespace bool_choice_controls_test

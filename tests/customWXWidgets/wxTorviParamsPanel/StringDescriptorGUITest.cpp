/*
 * Drives a StringDescriptorGUI on a real panel and checks its grid cells, the value it holds and
 * the moments at which it reports. Each test copies textDescriptor(), adds the keys it is about
 * and passes the map to make(), which builds the control, lays it out and runs the pending events.
 * Input then goes through the widgets, and the outcome is read from the field, from get() and from
 * the fixture's reports, to which set() adds nothing. Tests that want themed widgets must set the
 * static m_bUseCustomControls and the creator's layout before make(). Loops that build several
 * controls clear the sizer after each pass.
 */
#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "ProcessLog.h"
#include "parameter/ParameterMap.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace string_descriptor_gui_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// The smallest descriptor the tests start from. The bind text is what a report must carry, so
// "title" is the entry expected in reports.binds, and the name becomes the label. The name is wide
// while the other two are narrow.
ParameterMap textDescriptor()
{
    return {{"bind", std::string("title")}, {"type", std::string("string")}, {"name", std::wstring(L"Title")}};
}

// A pair in the form of a list of two boost::any integers, as an alternative to a stored wxSize or
// wxGBSpan. As a span, (1, 3) is one row by three columns; as a size, (200, 80) is width by
// height.
std::vector<boost::any> intPair(int a, int b)
{
    return {boost::any(a), boost::any(b)};
}

class StringDescriptorGUITest : public PanelTest
{
protected:
    // A control laid out at (row, col) of the fixture's grid.
    std::unique_ptr<StringDescriptorGUI> make(const ParameterMap& descriptor, int descriptorChoice = -1, int row = 0,
                                              int col = 0)
    {
        // The control gets two separate callbacks: reports records changes of the value, while
        // this lambda records presses of the callback button. Keeping them apart lets a test prove
        // that a press is not taken for a change.
        auto control = std::make_unique<StringDescriptorGUI>(descriptor, reports.callback(),
                                                             [this](const std::string& bind, ParamDescriptorGUI* c) {
                                                                 buttonBinds.push_back(bind);
                                                                 buttonControls.push_back(c);
                                                             },
                                                             nullptr, descriptorChoice, false);
        // The creator is handed over before createGUI builds the widgets. The layout pass then
        // gives them real positions and sizes, and the queue is emptied so that a test does not
        // count events left over from the construction.
        control->init(&creator);
        control->createGUI(panel, sizer, style, row, col);
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    // The callbacks point into the fixture, so these members have to outlive the control. They do,
    // because tests hold the control in a local variable that is gone before the fixture is
    // destroyed.
    Reports reports;
    std::vector<std::string> buttonBinds;
    std::vector<ParamDescriptorGUI*> buttonControls;
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
};

TEST_F(StringDescriptorGUITest, LayoutCellsSpansAndColumns)
{
    // One descriptor variant and the layout it must give. The extra keys are laid over
    // textDescriptor() and replace a key of the same name, which is how the "without name" case
    // gets an empty name.
    struct Case
    {
        const char* what;
        ParameterMap extra;
        int descriptorChoice;
        bool labelled;
        wxGBPosition field;  // of the field, or of its box when there is one
        wxGBSpan fieldSpan;
        bool box;
        int cols;
        wxGBPosition choice; // (-1, -1): none
    };
    // Neither index is zero and they differ, so a control that ignored or swapped them would land
    // in the wrong cell.
    const int row = 2;
    const int col = 1;
    // Columns add up from left to right: label, descriptor choice, field, choices. In "choices
    // with span (1, 2)" the label is in column 1, the field's box covers 2 and 3, and the list is
    // in 4, which is col + 3, so the control counts 1 + 2 + 1 = 4 columns. The span appears once
    // as a pair of integers and once as a wxGBSpan, because both forms must work.
    const std::vector<Case> cases = {
        {"name only", {}, -1, true, {row, col + 1}, {1, 1}, false, 2, {-1, -1}},
        {"without name", {{"name", std::wstring()}}, -1, false, {row, col}, {1, 1}, false, 1, {-1, -1}},
        {"descriptor choice", {}, 1, true, {row, col + 2}, {1, 1}, false, 3, {-1, -1}},
        {"span (1, 3)", {{"span", intPair(1, 3)}}, -1, true, {row, col + 1}, {1, 3}, true, 4, {-1, -1}},
        {"choices",
         {{"choices", std::vector<std::wstring>{L"one", L"two"}}},
         -1,
         true,
         {row, col + 1},
         {1, 1},
         false,
         3,
         {row, col + 2}},
        {"choices with span (1, 2)",
         {{"choices", std::vector<std::wstring>{L"one"}}, {"span", wxGBSpan(1, 2)}},
         -1,
         true,
         {row, col + 1},
         {1, 2},
         true,
         4,
         {row, col + 3}},
        {"narrow choices are ignored", {{"choices", std::vector<std::string>{"one"}}}, -1, true, {row, col + 1},
         {1, 1}, false, 2, {-1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ParameterMap descriptor = textDescriptor();
        for (const auto& [key, value] : c.extra)
            descriptor[key] = value;
        const auto control = make(descriptor, c.descriptorChoice, row, col);
        EXPECT_EQ(control->getRows(), 1);
        EXPECT_EQ(control->getCols(), c.cols);
        if (c.labelled)
        {
            ASSERT_NE(control->getLabel(), nullptr);
            EXPECT_EQ(cellOf(sizer, control->getLabel()), wxGBPosition(row, col));
        }
        else
            EXPECT_EQ(control->getLabel(), nullptr);
        if (c.box)
        {
            // With a span wider than one cell the grid holds a box and the field sits inside it,
            // so the cell, the span and the expand flag are asked of the box. The flag is masked
            // because the item may carry other bits as well.
            ASSERT_NE(control->getBoxSizer(), nullptr);
            EXPECT_EQ(cellOf(sizer, control->getBoxSizer()), c.field);
            EXPECT_EQ(sizer->FindItem(control->getBoxSizer())->GetSpan(), c.fieldSpan);
            EXPECT_EQ(sizer->FindItem(control->getBoxSizer())->GetFlag() & wxEXPAND, wxEXPAND);
            EXPECT_NE(control->getBoxSizer()->GetItem(control->getTextCtrl()), nullptr);
        }
        else
        {
            EXPECT_EQ(control->getBoxSizer(), nullptr);
            EXPECT_EQ(cellOf(sizer, control->getTextCtrl()), c.field);
        }
        if (c.choice.GetRow() >= 0)
        {
            ASSERT_NE(control->getChoice(), nullptr);
            EXPECT_EQ(cellOf(sizer, control->getChoice()), c.choice);
            // The cast shows that the plain form was built. Entry 0 is the prompt, so the
            // descriptor's own choices start at index 1.
            auto* choice = dynamic_cast<wxChoice*>(control->getChoice());
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->GetString(0), "Choose...");
            EXPECT_EQ(choice->GetSelection(), 0);
        }
        else
            EXPECT_EQ(control->getChoice(), nullptr);
        // Deletes the windows as well as the sizer items. The next case uses the same cells, and a
        // wxGridBagSizer does not accept an item that overlaps another. The control object itself
        // lives until the end of the pass, so it outlasts its widgets for a moment.
        sizer->Clear(true);
    }
}

TEST_F(StringDescriptorGUITest, CentredLabelSitsInTheBoxBeforeTheField)
{
    ParameterMap descriptor = textDescriptor();
    descriptor["center_horizontal"] = true;
    descriptor["size"] = wxSize(400, 10);
    const auto control = make(descriptor, -1, 0, 0);
    wxBoxSizer* box = control->getBoxSizer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(cellOf(sizer, box), wxGBPosition(0, 0));
    EXPECT_EQ(sizer->FindItem(box)->GetFlag() & wxEXPAND, 0) << "the box is not expanded";
    ASSERT_EQ(box->GetItemCount(), 2u);
    // The cast to size_t is needed: a plain 0 could also be a null window or sizer pointer, which
    // makes the overloads of GetItem ambiguous.
    EXPECT_EQ(box->GetItem(size_t(0))->GetWindow(), control->getLabel());
    EXPECT_EQ(box->GetItem(size_t(1))->GetWindow(), control->getTextCtrl());
    EXPECT_EQ(sizer->FindItem(control->getLabel()), nullptr) << "not in the grid itself";
    EXPECT_EQ(box->GetMinSize().x, 400) << "the box's minimum size is the descriptor's";
    EXPECT_EQ(control->getTextCtrl()->GetMinSize().x, -1) << "the field keeps its natural width";
    // Label and field share one box here, yet the control still counts two columns, the same as
    // with the label in a cell of its own.
    EXPECT_EQ(control->getCols(), 2);
}

TEST_F(StringDescriptorGUITest, CallbackButtonTakesAColumnAndCallsTheApplicationOnly)
{
    // Away from the other tests' windows, for the simulated click.
    frame->Move(660, 420);
    ParameterMap descriptor = textDescriptor();
    descriptor["callback_button"] = std::wstring(L"Pick...");
    const auto control = make(descriptor, -1, 1, 0);
    wxButton* button = control->getCallbackButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "Pick...");
    // The label takes column 0, the field column 1 and the button column 2, hence three columns in
    // all.
    EXPECT_EQ(cellOf(sizer, button), wxGBPosition(1, 2));
    EXPECT_EQ(control->getCols(), 3);
    EXPECT_LE(button->GetSize().y, control->getTextCtrl()->GetSize().y + 1);

    ASSERT_TRUE(clickWithSimulator(button, [&] { return !buttonBinds.empty(); }));
    EXPECT_EQ(buttonBinds, std::vector<std::string>{"title"});
    // The callback's second argument is the very control that owns the button, compared here by
    // address.
    EXPECT_EQ(buttonControls, std::vector<ParamDescriptorGUI*>{control.get()});
    EXPECT_TRUE(reports.binds.empty()) << "pressing the button changes nothing";
}

TEST_F(StringDescriptorGUITest, ChoicesFillTheFieldAndReportOnceInBothForms)
{
    for (const bool custom : {false, true})
    {
        SCOPED_TRACE(custom ? "TorviComboBox" : "wxChoice");
        // The flag is static and applies to controls made from here on, so it and the layout are
        // set before make(). The reports are shared by both passes and have to be emptied, or the
        // counts below would start from those of the first pass.
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        creator.setGraphicLayout(makeLayout());
        reports.binds.clear();
        ParameterMap descriptor = textDescriptor();
        descriptor["choices"] = std::vector<std::wstring>{L"north", L"s\u00fcd"};
        const auto control = make(descriptor);
        EXPECT_EQ(control->isCustomWidget(), custom);
        // A text that is not among the choices is accepted, and it differs from both of them, so
        // the choice below is bound to change the field.
        control->set(std::wstring(L"west"));

        // Index 2 is the second choice, since the prompt takes index 0 and "north" index 1.
        choose(control->getChoice(), 2);
        EXPECT_EQ(control->getTextCtrl()->GetValue(), wxString(L"s\u00fcd"));
        EXPECT_EQ(reports.binds, std::vector<std::string>{"title"});
        EXPECT_EQ(boost::any_cast<std::wstring>(control->get()), L"s\u00fcd");

        choose(control->getChoice(), 0);
        EXPECT_EQ(reports.binds.size(), 1u) << "the prompt does nothing";
        EXPECT_EQ(control->getTextCtrl()->GetValue(), wxString(L"s\u00fcd"));

        // A choice does not count as committed text: Enter reports it again.
        ci::test::typeInto(*control->getTextCtrl(), "\r");
        EXPECT_EQ(reports.binds.size(), 2u);
        // The first Enter made the text the committed one, so a second Enter finds no change. The
        // count stays at 2: one report from the choice, one from the first Enter.
        ci::test::typeInto(*control->getTextCtrl(), "\r");
        EXPECT_EQ(reports.binds.size(), 2u);

        if (custom)
        {
            // The themed list runs modally: close it from inside its loop.
            auto* combo = static_cast<TorviComboBox*>(control->getChoice());
            bool wasOpen = false;
            // Queued before showList(), which does not return until the list is closed. The open
            // state is noted inside the modal loop, because afterwards the popup is no longer
            // modal. Closing it without a choice leaves the report count at 2.
            combo->CallAfter([&] {
                wasOpen = combo->getPopup()->IsModal();
                control->closeChildWindows();
            });
            combo->showList();
            EXPECT_TRUE(wasOpen);
            EXPECT_FALSE(combo->getPopup()->IsModal());
            EXPECT_EQ(reports.binds.size(), 2u);
        }
        sizer->Clear(true);
    }
}

TEST_F(StringDescriptorGUITest, ReadOnlyDisablesFieldAndChoice)
{
    ParameterMap descriptor = textDescriptor();
    descriptor["read_only"] = true;
    descriptor["choices"] = std::vector<std::wstring>{L"a"};
    const auto control = make(descriptor);
    // Read-only holds back the user, not the program: set() still fills the field, while the key
    // presses below change and report nothing.
    control->set(std::wstring(L"fixed"));
    EXPECT_FALSE(control->getTextCtrl()->IsEditable());
    EXPECT_FALSE(control->getChoice()->IsEnabled());
    ci::test::typeInto(*control->getTextCtrl(), "x\r");
    EXPECT_EQ(control->getTextCtrl()->GetValue(), "fixed");
    EXPECT_TRUE(reports.binds.empty());
    EXPECT_EQ(control->getMainWidget(), control->getTextCtrl());
}

TEST_F(StringDescriptorGUITest, EnterCommitsOnlyAChangedText)
{
    const auto control = make(textDescriptor());
    control->set(std::string("Wall"));
    // Enter and loss of focus both compare the field with the last committed text, and set()
    // counts as such a commit. Neither reports as long as the field still reads "Wall".
    ci::test::typeInto(*control->getTextCtrl(), "\r");
    loseFocus(control->getTextCtrl());
    EXPECT_TRUE(reports.binds.empty()) << "nothing changed";

    // Typed keys go in at the insertion point, so it is moved to the end first; "Wall" and " 2"
    // then give "Wall 2".
    control->getTextCtrl()->SetInsertionPointEnd();
    ci::test::typeInto(*control->getTextCtrl(), " 2\r");
    EXPECT_EQ(reports.binds, std::vector<std::string>{"title"});
    EXPECT_EQ(boost::any_cast<std::wstring>(control->get()), L"Wall 2");
    loseFocus(control->getTextCtrl());
    EXPECT_EQ(reports.binds.size(), 1u) << "leaving after the commit reports nothing more";
}

TEST_F(StringDescriptorGUITest, MultiLineTakesEnterAsNewLineAndCommitsOnFocusLoss)
{
    ParameterMap descriptor = textDescriptor();
    // This size is what makes the field multi-line, and the rest of the test depends on that.
    descriptor["size"] = intPair(200, 80);
    const auto control = make(descriptor);
    ASSERT_TRUE(control->getTextCtrl()->IsMultiLine());
    control->set(std::wstring());
    // The carriage return is an Enter key press, which the field stores as a line feed. Enter
    // therefore commits nothing here, and the whole text is reported once, when the field loses
    // the focus.
    ci::test::typeInto(*control->getTextCtrl(), "one\rtwo");
    EXPECT_TRUE(reports.binds.empty());
    EXPECT_EQ(control->getTextCtrl()->GetValue(), "one\ntwo");
    loseFocus(control->getTextCtrl());
    EXPECT_EQ(reports.binds.size(), 1u);
    EXPECT_EQ(boost::any_cast<std::wstring>(control->get()), L"one\ntwo");
}

TEST_F(StringDescriptorGUITest, NarrowUtf8IsShownAndEditsReportWideText)
{
    const auto control = make(textDescriptor());
    // The literal is split after \x9F because the following "e" is a hexadecimal digit and would
    // otherwise be read as part of the escape. The bytes C3 9F are one sharp s and E2 82 AC one
    // euro sign.
    control->set(std::string("Stra\xC3\x9F" "e \xE2\x82\xAC"));
    EXPECT_EQ(control->getTextCtrl()->GetValue(), wxString(L"Stra\u00dfe \u20ac"));
    EXPECT_EQ(control->get().type(), typeid(std::string)) << "set keeps the value as given";

    control->getTextCtrl()->SetInsertionPointEnd();
    ci::test::typeInto(*control->getTextCtrl(), "!\r");
    // A user's edit replaces the stored narrow string by a wide one, so code that reads the value
    // has to expect either type, depending on whether it was set or typed.
    ASSERT_EQ(control->get().type(), typeid(std::wstring));
    EXPECT_EQ(boost::any_cast<std::wstring>(control->get()), L"Stra\u00dfe \u20ac!");
}

TEST_F(StringDescriptorGUITest, ValuesOtherThanTextShowTheDefault)
{
    ParameterMap descriptor = textDescriptor();
    descriptor["default"] = std::string("unnamed");
    const auto control = make(descriptor);
    // An empty value, a double and an integer stand for "no text". Unlike a narrow string, such a
    // value is not kept: get() returns the default, and as wide text although the descriptor gives
    // it narrow.
    for (const boost::any& value : {boost::any(), boost::any(3.5), boost::any(7)})
    {
        control->set(value);
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "unnamed");
        EXPECT_EQ(boost::any_cast<std::wstring>(control->get()), L"unnamed");
    }
    EXPECT_TRUE(reports.binds.empty()) << "set never reports";
}

// Collects what the toolkit's log receives.
class CapturingLog : public wxLog
{
public:
    wxString text;

protected:
    // The level is dropped because the password test searches the messages of every level it
    // receives. The line feed keeps neighbouring messages from running together.
    void DoLogTextAtLevel(wxLogLevel /*level*/, const wxString& message) override { text += message + "\n"; }
};

TEST_F(StringDescriptorGUITest, PasswordFieldIsMaskedAndItsTextReachesTheValueOnly)
{
    for (const bool custom : {false, true})
    {
        SCOPED_TRACE(custom ? "themed field" : "plain field");
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        creator.setGraphicLayout(makeLayout());
        reports.binds.clear();

        auto* log = new CapturingLog;
        wxLog* previous = wxLog::SetActiveTarget(log);
        const wxLogLevel previousLevel = wxLog::GetLogLevel();
        // At the highest level the messages that are normally filtered out reach the capturing
        // target too, so the search below covers them.
        wxLog::SetLogLevel(wxLOG_Max);

        ParameterMap descriptor = textDescriptor();
        descriptor["password"] = true;
        descriptor["size"] = intPair(150, 80);
        const auto control = make(descriptor);
        wxTextCtrl* field = control->getTextCtrl();
        EXPECT_TRUE(field->HasFlag(wxTE_PASSWORD));
        EXPECT_FALSE(field->IsMultiLine()) << "a masked field stays on one line";
        EXPECT_EQ(dynamic_cast<TorviTextCtrl*>(field) != nullptr, custom);

        control->set(std::wstring());
        // A masked field takes key presses only while its window is active,
        // which test processes sharing a display cannot rely on: the text
        // goes in as the field's typed value, Enter as a key.
        field->WriteText(wxString(L"s3cr\u00e9t-K3y"));
        ci::test::typeInto(*field, "\r");
        EXPECT_EQ(field->GetValue(), wxString(L"s3cr\u00e9t-K3y"));
        EXPECT_EQ(reports.binds.size(), 1u);
        EXPECT_EQ(boost::any_cast<std::wstring>(control->get()), L"s3cr\u00e9t-K3y");

        // Messages still held back are flushed while the capturing target is active. The previous
        // target goes back in before the capturing one is deleted, since wxLog would otherwise
        // keep a pointer to a deleted object.
        wxLog::FlushActive();
        wxLog::SetLogLevel(previousLevel);
        wxLog::SetActiveTarget(previous);
        // The searched part is plain ASCII, so it is found whatever encoding a log uses for the
        // accented letter before it.
        EXPECT_EQ(log->text.Find("K3y"), wxNOT_FOUND) << log->text;
        delete log;
        EXPECT_EQ(errorLogText().find("K3y"), std::string::npos);
        EXPECT_EQ(calculationLogText().find("K3y"), std::string::npos);
        sizer->Clear(true);
    }
}

TEST_F(StringDescriptorGUITest, EnableAndSelectAddressTheField)
{
    ParamDescriptorGUI::m_bUseCustomControls = true;
    creator.setGraphicLayout(makeLayout());
    const auto control = make(textDescriptor(), -1, 0, 0);
    control->set(std::wstring(L"abc"));
    wxTextCtrl* field = control->getTextCtrl();
    control->enableInputs(false);
    EXPECT_FALSE(field->IsEditable()) << "a themed field turns read-only";
    control->enableInputs(true);
    EXPECT_TRUE(field->IsEditable());
    control->selectInputContent(true);
    long from = 0;
    long to = 0;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
    // A start value unlike any laid-out position makes the comparison fail if the call leaves the
    // point untouched. The corner is that of the label, the leftmost widget.
    wxPoint corner(-7, -7);
    control->getTopLeftCorner(corner);
    EXPECT_EQ(corner, control->getLabel()->GetPosition());
}

} // namespace string_descriptor_gui_test

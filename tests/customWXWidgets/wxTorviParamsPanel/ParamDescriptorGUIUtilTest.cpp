/*
 * Checks the free functions that turn a parameter descriptor, a map of keys to boost::any values,
 * into labels, text fields, sizes, spans and lists of nested descriptors. The tests that build
 * controls put them into the panel and grid bag sizer of a shared fixture and then read back the
 * window properties and the sizer item; the others call a function with plain values. Most cases
 * sit in tables whose first member names the row in a failure message. An empty boost::any in a
 * table means that the key is left out of the descriptor.
 */
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "math/vec2.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <string>
#include <vector>

namespace
{

using ci::ParameterMap;
using params_panel_test::makeLayout;
using params_panel_test::PanelTest;
using namespace TorviKastelworksWidgets;

// Both elements hold an int inside the list, which is the form of a pair the size and span readers
// accept. A list with an int and a double is a different case and is refused by getSize.
boost::any intPair(int first, int second)
{
    return std::vector<boost::any>{first, second};
}

// A window without a tooltip has a null wxToolTip, so that case is mapped to an empty string and
// the tests can compare texts without a check of their own.
wxString toolTipOf(const wxWindow& window)
{
    return window.GetToolTip() != nullptr ? window.GetToolTip()->GetTip() : wxString();
}

using LabelTest = PanelTest;

// A missing name and an empty name count the same, and a tooltip alone is not enough for a label.
// The call then returns false and must leave no trace: no window under the panel and no item in
// the sizer.
TEST_F(LabelTest, WithoutNameNoLabelIsMade)
{
    for (const ParameterMap& descriptor :
         {ParameterMap{}, ParameterMap{{"name", std::wstring()}}, ParameterMap{{"tooltip", std::wstring(L"t")}}})
    {
        wxStaticText* label = nullptr;
        EXPECT_FALSE(addLabel(descriptor, makeLayout(), panel, sizer, style, 0, 0, false, false, 1, &label, true));
        EXPECT_EQ(label, nullptr);
    }
    EXPECT_TRUE(panel->GetChildren().empty());
    EXPECT_EQ(sizer->GetItemCount(), 0u);
}

// Each row runs the same checks on the label window and, if it was added, on its sizer item. A
// column span below 1 is raised to 1, as the rows with 0 and -2 show.
TEST_F(LabelTest, LabelTakesItsCellSpanFlagsAndColours)
{
    struct Case
    {
        const char* what;
        ParameterMap descriptor;
        bool withTheme;
        bool alignRight;
        bool centre;
        int colSpan;
        bool addToSizer;
        int expectedColSpan;
        wxString text;
    };
    // The names come as wide strings and, in the second row, as a narrow string: the bytes c3 a4
    // are UTF-8 for one letter, so the label must read Wärme and not show two characters.
    const std::vector<Case> cases = {
        {"right-aligned over three columns", {{"name", std::wstring(L"λ")}, {"tooltip", std::wstring(L"tip")}},
         true, true, false, 3, true, 3, L"λ"},
        {"centred, span 0 gives 1", {{"name", std::string("W\xc3\xa4rme")}}, false, false, true, 0, true, 1,
         L"Wärme"},
        {"negative span gives 1", {{"name", std::wstring(L"a")}}, true, false, false, -2, true, 1, L"a"},
        {"not added", {{"name", std::wstring(L"b")}}, true, false, false, 1, false, 0, L"b"},
    };
    // The layout lives outside the loop because the rows without a theme need its label colour
    // too, to show that their label did not take it.
    const boost::shared_ptr<TorviGraphicLayout> layout = makeLayout();
    style.border = 7;
    for (const Case& c : cases)
    {
        wxStaticText* label = nullptr;
        ASSERT_TRUE(addLabel(c.descriptor, c.withTheme ? layout : nullptr, panel, sizer, style, 2, 1, c.alignRight,
                             c.centre, c.colSpan, &label, c.addToSizer))
            << c.what;
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_EQ(label->GetParent(), panel) << c.what;
        EXPECT_EQ(label->GetLabel(), c.text) << c.what;
        EXPECT_EQ(toolTipOf(*label), c.descriptor.count("tooltip") ? wxString("tip") : wxString()) << c.what;
        EXPECT_EQ(label->HasFlag(wxALIGN_RIGHT), c.alignRight) << c.what;
        // Compares in both directions: with a theme the colours must match, without one they must
        // differ. This needs a theme colour that is not also the default text colour of a label.
        EXPECT_EQ(label->GetForegroundColour() == layout->m_labelForegroundColor, c.withTheme) << c.what;

        wxGBSizerItem* item = sizer->FindItem(label);
        // A label that is not added is still created as a child of the panel; only the sizer knows
        // nothing of it, so the item checks below cannot run for it.
        if (!c.addToSizer)
        {
            EXPECT_EQ(item, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->GetPos(), wxGBPosition(2, 1)) << c.what;
        EXPECT_EQ(item->GetSpan(), wxGBSpan(1, c.expectedColSpan)) << c.what;
        EXPECT_EQ(item->GetBorder(), 7) << c.what;
        // The expected flags are built up and compared as a whole, so a flag too many fails just
        // as a missing one does.
        int flags = wxALIGN_CENTER_VERTICAL | wxALL;
        if (c.alignRight)
            flags |= wxALIGN_RIGHT;
        if (c.centre)
            flags |= wxALIGN_CENTER_HORIZONTAL;
        EXPECT_EQ(item->GetFlag(), flags) << c.what;
        // Every row uses cell (2, 1), and a grid bag sizer does not take two items in one cell.
        // Detach frees the cell but leaves the label alive as a child of the panel.
        sizer->Detach(label);
    }
}

// The label size in the descriptor is unscaled; at scale 2/1 the pair (80, 20) becomes a minimum
// size of (160, 40).
TEST_F(LabelTest, LabelSizeFollowsTheContentScale)
{
    const ParameterMap descriptor{{"name", std::wstring(L"n")}, {"label_size", intPair(80, 20)}};
    wxStaticText* label = nullptr;
    ASSERT_TRUE(addLabel(descriptor, makeLayout(2, 1), panel, sizer, style, 0, 0, false, false, 1, &label, true));
    EXPECT_EQ(label->GetMinSize(), wxSize(160, 40));
}

// Accepted are a wxSize, a vec2 of int and a list of exactly two ints; other forms give
// wxDefaultSize. With a layout each component is multiplied by its scale and truncated: at 3/2, 25
// gives 37.5 and so 37, and 11 gives 16.5 and so 16. A component of -1 means "no preference" and
// is not scaled.
TEST(GetSizeTest, ReadsTheThreeFormsAndScales)
{
    struct Case
    {
        const char* what;
        boost::any stored;
        int numerator;
        int denominator;
        bool withTheme;
        wxSize expected;
    };
    const std::vector<Case> cases = {
        {"wxSize", wxSize(120, 60), 1, 1, false, wxSize(120, 60)},
        {"vec2<int>", ci::math::vec2<int>(30, 40), 1, 1, false, wxSize(30, 40)},
        {"two ints at scale 2", intPair(120, 60), 2, 1, true, wxSize(240, 120)},
        {"-1 stays -1", intPair(-1, 30), 2, 1, true, wxSize(-1, 60)},
        {"truncated after scaling", wxSize(25, 11), 3, 2, true, wxSize(37, 16)},
        {"no theme, no scaling", intPair(25, 11), 3, 2, false, wxSize(25, 11)},
        {"three ints", std::vector<boost::any>{1, 2, 3}, 1, 1, false, wxDefaultSize},
        {"an int and a double", std::vector<boost::any>{1, 2.0}, 1, 1, false, wxDefaultSize},
        {"vec2<double>", ci::math::vec2<double>(3, 4), 1, 1, false, wxDefaultSize},
        {"a text", std::string("120x60"), 1, 1, false, wxDefaultSize},
        {"missing", boost::any(), 2, 1, true, wxDefaultSize},
    };
    for (const Case& c : cases)
    {
        ParameterMap descriptor;
        if (!c.stored.empty())
            descriptor["size"] = c.stored;
        // Starts from a size that no row expects, so the rows ending in wxDefaultSize prove that
        // getSize overwrites its output even when the key is missing or unusable.
        wxSize size(5, 5);
        getSize(descriptor, "size", size, c.withTheme ? makeLayout(c.numerator, c.denominator) : nullptr);
        EXPECT_EQ(size, c.expected) << c.what;
    }
}

using TextControlTest = PanelTest;

// The height after scaling decides: 50 is still single-line, while 30 at scale 2 gives 60 and
// makes the field multi-line. Without a size, or with a small height, the field is single-line.
TEST_F(TextControlTest, SizeDecidesBetweenSingleAndMultiLine)
{
    struct Case
    {
        const char* what;
        boost::any size;
        int scale;
        bool keepWidth;
        wxSize expected;
        bool multiLine;
    };
    const std::vector<Case> cases = {
        {"(120, 60) at scale 2", intPair(120, 60), 2, true, wxSize(240, 120), true},
        {"(120, 40) at scale 1", intPair(120, 40), 1, true, wxSize(120, 40), false},
        {"width dropped", intPair(120, 40), 1, false, wxSize(-1, 40), false},
        {"(-1, 30) at scale 2", intPair(-1, 30), 2, true, wxSize(-1, 60), true},
        {"height 50 is single-line", wxSize(100, 50), 1, true, wxSize(100, 50), false},
        {"no size", boost::any(), 1, true, wxDefaultSize, false},
    };
    style.border = 3;
    // The fields stay in the sizer until the end of the test, so each one needs a row of its own.
    int row = 0;
    for (const Case& c : cases)
    {
        ParameterMap descriptor;
        if (!c.size.empty())
            descriptor["size"] = c.size;
        wxTextCtrl* field =
            addTextControl(descriptor, makeLayout(c.scale, 1), panel, sizer, style, row, 2, c.keepWidth, true, true);
        ASSERT_NE(field, nullptr) << c.what;
        EXPECT_EQ(field->GetParent(), panel) << c.what;
        // The test does not set m_bUseCustomControls itself and relies on it being false here;
        // with it on and a layout given, the field would be a TorviTextCtrl inside a holder.
        EXPECT_EQ(dynamic_cast<TorviTextCtrl*>(field), nullptr) << c.what << ": custom controls are off";
        EXPECT_EQ(field->GetName(), "text") << c.what;
        EXPECT_EQ(field->GetMinSize(), c.expected) << c.what;
        // A component of -1 leaves the real extent to the control, so only the minimum size can be
        // compared there.
        if (c.expected.x != -1)
        {
            EXPECT_EQ(field->GetSize().x, c.expected.x) << c.what;
        }
        if (c.expected.y != -1)
        {
            EXPECT_EQ(field->GetSize().y, c.expected.y) << c.what;
        }
        EXPECT_EQ(field->IsMultiLine(), c.multiLine) << c.what;
        // Right alignment and Enter processing belong to single-line fields only; in a multi-line
        // field Enter has to start a new line.
        EXPECT_EQ(field->HasFlag(wxTE_RIGHT), !c.multiLine) << c.what;
        EXPECT_EQ(field->HasFlag(wxTE_PROCESS_ENTER), !c.multiLine) << c.what;
        EXPECT_TRUE(field->IsEditable()) << c.what;

        wxGBSizerItem* item = sizer->FindItem(field);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->GetPos(), wxGBPosition(row, 2)) << c.what;
        EXPECT_EQ(item->GetSpan(), wxGBSpan(1, 1)) << c.what;
        EXPECT_EQ(item->GetFlag(), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL) << c.what;
        EXPECT_EQ(item->GetBorder(), 3) << c.what;
        ++row;
    }
}

// Without wxTE_PROCESS_ENTER a text control sends no wxEVT_TEXT_ENTER, so this checks that the
// style has its effect. The carriage return triggers the event once and does not end up in the
// value.
TEST_F(TextControlTest, SingleLineFieldReportsEnter)
{
    wxTextCtrl* field =
        addTextControl({{"size", intPair(120, 40)}}, nullptr, panel, sizer, style, 0, 0, true, false, true);
    int entered = 0;
    field->Bind(wxEVT_TEXT_ENTER, [&entered](wxCommandEvent&) { ++entered; });
    ci::test::typeInto(*field, "12\r");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(field->GetValue(), "12");
}

// The read_only value may be a bool or a number, where zero means editable. Each form is tried
// with the plain and with the custom control, as both must refuse typed text yet still show their
// tooltip.
TEST_F(TextControlTest, ReadOnlyFieldRefusesTypingAndKeepsItsTooltip)
{
    for (const bool custom : {false, true})
    {
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        struct Case
        {
            const char* what;
            boost::any readOnly;
            bool editable;
        };
        const std::vector<Case> cases = {
            {"read_only true", true, false},
            {"read_only 1", 1, false},
            {"read_only 0.0", 0.0, true},
            {"read_only false", false, true},
            {"no read_only", boost::any(), true},
        };
        int row = 0;
        for (const Case& c : cases)
        {
            ParameterMap descriptor{{"tooltip", std::wstring(L"W/mK")}};
            if (!c.readOnly.empty())
                descriptor["read_only"] = c.readOnly;
            wxTextCtrl* field =
                addTextControl(descriptor, makeLayout(), panel, sizer, style, row++, 0, true, true, true);
            ci::test::processPendingEvents();
            // Setting the value from code works on a read-only field too; only typing is refused.
            // With the insertion point at the end, a typed 7 turns 0.5 into 0.57 where editing is
            // allowed.
            field->ChangeValue("0.5");
            field->SetInsertionPointEnd();
            ci::test::typeInto(*field, "7");
            EXPECT_EQ(field->IsEditable(), c.editable) << c.what << (custom ? ", custom" : "");
            EXPECT_EQ(field->GetValue(), c.editable ? "0.57" : "0.5") << c.what << (custom ? ", custom" : "");
            EXPECT_EQ(toolTipOf(*field), "W/mK") << c.what << (custom ? ", custom" : "");
        }
        // Passing true destroys the windows along with their items, so the pass with custom
        // controls can start again at row 0.
        sizer->Clear(true);
    }
}

// With its last two flags false the call still returns a field, but the descriptor's tooltip is
// ignored and the sizer stays empty.
TEST_F(TextControlTest, TooltipOnlyWhenAsked)
{
    wxTextCtrl* field =
        addTextControl({{"tooltip", std::wstring(L"tip")}}, nullptr, panel, sizer, style, 0, 0, true, false, false);
    EXPECT_EQ(toolTipOf(*field), wxString());
    EXPECT_EQ(sizer->FindItem(field), nullptr) << "not added to the sizer";
    EXPECT_EQ(sizer->GetItemCount(), 0u);
}

// A holder window appears only if custom controls are on and a layout is given; with just one of
// the two the field is a plain control directly on the panel.
TEST_F(TextControlTest, CustomControlsWithThemeSitInTheirHolder)
{
    struct Case
    {
        const char* what;
        bool custom;
        bool withTheme;
        bool holder;
    };
    const std::vector<Case> cases = {
        {"custom controls and theme", true, true, true},
        {"custom controls without theme", true, false, false},
        {"theme without custom controls", false, true, false},
        {"neither", false, false, false},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        ParamDescriptorGUI::m_bUseCustomControls = c.custom;
        const ParameterMap descriptor{{"size", intPair(90, 30)}, {"tooltip", std::wstring(L"tip")}};
        wxTextCtrl* field = addTextControl(descriptor, c.withTheme ? makeLayout(2, 1) : nullptr, panel, sizer, style,
                                           row, 1, true, true, true);
        ASSERT_NE(field, nullptr) << c.what;
        EXPECT_EQ(dynamic_cast<TorviTextCtrl*>(field) != nullptr, c.holder) << c.what;
        EXPECT_EQ(toolTipOf(*field), "tip") << c.what;
        if (c.holder)
        {
            // The chain is panel, holder, field. The sizer manages the holder, so looking up the
            // field itself finds nothing, and code that moves or removes the cell must go through
            // the parent.
            wxWindow* holder = field->GetParent();
            ASSERT_NE(holder, panel) << c.what;
            EXPECT_EQ(holder->GetParent(), panel) << c.what;
            EXPECT_EQ(sizer->FindItem(field), nullptr) << c.what;
            wxGBSizerItem* item = sizer->FindItem(holder);
            ASSERT_NE(item, nullptr) << c.what;
            EXPECT_EQ(item->GetPos(), wxGBPosition(row, 1)) << c.what;
            // The size applies to the field inside the holder: (90, 30) at scale 2 is (180, 60),
            // and the height of 60 makes it multi-line.
            EXPECT_EQ(field->GetMinSize(), wxSize(180, 60)) << c.what;
            EXPECT_TRUE(field->IsMultiLine()) << c.what;
        }
        else
        {
            EXPECT_EQ(field->GetParent(), panel) << c.what;
            ASSERT_NE(sizer->FindItem(field), nullptr) << c.what;
            EXPECT_EQ(sizer->FindItem(field)->GetPos(), wxGBPosition(row, 1)) << c.what;
            EXPECT_EQ(field->GetMinSize(), c.withTheme ? wxSize(180, 60) : wxSize(90, 30)) << c.what;
        }
        ++row;
    }
}

// The span is both input and output: a component replaces the old one only if it is positive. From
// (1, 4), the list (2, -1) gives (2, 4). Values of another type or length change nothing, unlike
// getSize, which resets its output.
TEST(GetSpanTest, TakesPositiveComponentsOrAWholeSpan)
{
    struct Case
    {
        const char* what;
        boost::any stored;
        wxGBSpan initial;
        wxGBSpan expected;
    };
    const std::vector<Case> cases = {
        {"list (0, 3)", intPair(0, 3), wxGBSpan(1, 1), wxGBSpan(1, 3)},
        {"list (2, -1)", intPair(2, -1), wxGBSpan(1, 4), wxGBSpan(2, 4)},
        {"stored wxGBSpan", wxGBSpan(2, 4), wxGBSpan(1, 1), wxGBSpan(2, 4)},
        {"vec2 rows only", ci::math::vec2<int>(3, 0), wxGBSpan(1, 2), wxGBSpan(3, 2)},
        {"vec2 nothing positive", ci::math::vec2<int>(-1, 0), wxGBSpan(2, 2), wxGBSpan(2, 2)},
        {"three ints", std::vector<boost::any>{2, 2, 2}, wxGBSpan(1, 1), wxGBSpan(1, 1)},
        {"wxSize is not a span", wxSize(2, 2), wxGBSpan(1, 1), wxGBSpan(1, 1)},
        {"missing", boost::any(), wxGBSpan(2, 3), wxGBSpan(2, 3)},
    };
    for (const Case& c : cases)
    {
        ParameterMap descriptor;
        if (!c.stored.empty())
            descriptor["span"] = c.stored;
        wxGBSpan span = c.initial;
        getSpan(descriptor, span);
        EXPECT_EQ(span, c.expected) << c.what;
    }
}

// The result may refer to the list inside the descriptor or to the caller's storage, so both must
// outlive the reference. Which one it is depends on the form found.
TEST(GetSubDescriptorsTest, StoredListIsReturnedItselfOtherFormsAreCopied)
{
    const ParameterMap a{{"bind", std::string("a")}};
    const ParameterMap b{{"bind", std::string("b")}};
    const std::vector<ParameterMap> maps{a, b};

    const ParameterMap byMaps{{"parameter_map", maps}};
    std::vector<ParameterMap> storage;
    const std::vector<ParameterMap>& direct = getSubDescriptors(byMaps, storage);
    // Comparing addresses shows that no copy was made: the reference points into the boost::any
    // held by byMaps.
    EXPECT_EQ(&direct, boost::any_cast<std::vector<ParameterMap>>(&byMaps.at("parameter_map")));
    EXPECT_TRUE(storage.empty());

    // A list of any is copied; elements that are not maps are skipped.
    const ParameterMap byAny{{"grid_cols", std::vector<boost::any>{a, 3, b}}};
    const std::vector<ParameterMap>& copied = getSubDescriptors(byAny, storage);
    EXPECT_EQ(&copied, &storage);
    ASSERT_EQ(storage.size(), 2u);
    EXPECT_EQ(boost::any_cast<std::string>(storage[1].at("bind")), "b");

    // "parameter_map" comes before "grid_cols".
    const ParameterMap both{{"parameter_map", maps}, {"grid_cols", std::vector<boost::any>{b}}};
    std::vector<ParameterMap> unused;
    // The two keys hold lists of different length, two and one, so the size tells which was taken.
    EXPECT_EQ(getSubDescriptors(both, unused).size(), 2u);
    EXPECT_TRUE(unused.empty());

    // A shared definition set named by "parameter_map_ref".
    ci::addParameterDictionaryEntry({"params_panel_test", "set"}, {a});
    // The reference names a set with one entry and parameter_map holds two; a result of one entry
    // shows that the reference comes first.
    const ParameterMap byReference{
        {"parameter_map_ref", std::pair<std::string, std::string>("params_panel_test", "set")},
        {"parameter_map", maps}};
    const std::vector<ParameterMap>& referenced = getSubDescriptors(byReference, unused);
    ASSERT_EQ(referenced.size(), 1u);
    EXPECT_TRUE(unused.empty());

    // Nothing usable: the storage comes back as it was.
    std::vector<ParameterMap> kept{a};
    // The descriptor is a temporary that is gone after this statement. The result can still be
    // used because, with nothing usable found, it refers to kept.
    const std::vector<ParameterMap>& none = getSubDescriptors({{"parameter_map", std::string("x")}}, kept);
    EXPECT_EQ(&none, &kept);
    EXPECT_EQ(kept.size(), 1u);
}

} // namespace

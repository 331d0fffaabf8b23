// A U-factor surface made and renamed and a flow rate computed as a user does
// it, in the real application with examples/plane-wall.plq: the Boundary tab,
// "Internal" selected (no control of the tab overlaps another, at
// the frame's smallest, its usual and a large size), "Create new" in its
// "U-factor surface:" choice, the row's ">>", the surface renamed in
// "U-Factors", a typo in "Custom length" (kept out), OK; then a condition
// added, made a "Flow rate" condition with a constant flow rate, ">>", 20 °C
// typed in "Compute Flow Rate", OK. The expected flow rate is the blackbody
// radiation at 20 °C, 5.670373e-08 × 293.15^4 = 418.766 W/m² (hand computed).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "BoundaryPanel.h"
#include "GUIBridgesInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "VeltrinApp.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "NativeWindowInput.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veltrin_app_boundary_dialogs_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::TorviComboBox;
using TorviKastelworksWidgets::TorviParamsDlg;

// Drives the running frame through its Boundary tab and checks the widgets against the parameter
// maps behind them. The helpers find windows by walking the window tree, compare two parameter
// maps and read the surface names, and the one test at the end calls them. Its steps share one
// session and build on each other: the surface created first is the one renamed later, and the
// condition added is the one whose flow rate is computed. Each dialog's handler is registered
// before the button that opens the dialog is pressed, and must close it for the test to go on.
int itemOf(const TorviComboBox& box, const wxString& text)
{
    for (unsigned int i = 0; i < box.GetCount(); ++i)
        if (box.GetString(i) == text)
            return static_cast<int>(i);
    // wxNOT_FOUND is -1, which is why the index is returned as a signed int. The comparison is
    // exact and case-sensitive, and the first match wins.
    return wxNOT_FOUND;
}

// The buttons, fields, lists, check boxes and choices shown on screen below
// `root`, each with its screen rectangle; a choice counts as one control.
struct Control
{
    wxWindow* window;
    wxRect rect;
};

// Walks the tree depth first and appends to `found`, so one vector serves the whole recursion.
void collectControls(wxWindow& root, std::vector<Control>& found)
{
    for (wxWindow* child : root.GetChildren())
    {
        // A hidden child is skipped with everything below it. Dialogs and other top-level windows
        // are skipped too, since they float over the page and are not part of its layout.
        if (!child->IsShownOnScreen() || child->IsTopLevel())
            continue;
        const bool control = dynamic_cast<wxButton*>(child) || dynamic_cast<wxTextCtrl*>(child) ||
                             dynamic_cast<TorviComboBox*>(child) || dynamic_cast<wxListBox*>(child) ||
                             dynamic_cast<wxCheckBox*>(child);
        // Screen coordinates make controls with different parents comparable; GetRect() would be
        // relative to each parent.
        if (control)
            found.push_back({child, child->GetScreenRect()});
        // The parts of a choice lie within its own rectangle, so descending into it would report
        // the choice as overlapping itself.
        if (!dynamic_cast<TorviComboBox*>(child))
            collectControls(*child, found);
    }
}

std::string describe(wxWindow& window)
{
    wxString label = window.GetLabel();
    // For a text field the value identifies it in a failure message better than its label does.
    if (auto* field = dynamic_cast<wxTextCtrl*>(&window))
        label = field->GetValue();
    const wxRect r = window.GetScreenRect();
    // Gives for example: wxButton "OK" at 10,20 80x25.
    return wxString(window.GetClassInfo()->GetClassName()).utf8_string() + " \"" + label.utf8_string() +
           "\" at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

void expectNoOverlaps(wxWindow& page, const std::string& when)
{
    std::vector<Control> controls;
    collectControls(page, controls);
    // Guards against an empty pass: with the tab hidden or barely filled, the loops below would
    // find no overlap and prove nothing.
    EXPECT_GT(controls.size(), 20u) << when;
    // Each pair is tested once, because j starts after i. Controls that only touch do not count:
    // one at x 0 with width 10 and one at x 10 share no pixel.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].rect.Intersects(controls[j].rect))
                ADD_FAILURE() << when << ": " << describe(*controls[i].window) << " overlaps "
                              << describe(*controls[j].window);
}

// Appends every T below `root`, a parent before its children. Unlike collectControls it takes
// hidden windows too, and it also searches below a match.
template <class T> void collect(wxWindow& root, std::vector<T*>& found)
{
    for (wxWindow* child : root.GetChildren())
    {
        if (auto* window = dynamic_cast<T*>(child))
            found.push_back(window);
        collect(*child, found);
    }
}

// The value field that follows the label `text` in the window tree.
wxTextCtrl* fieldAfterLabel(wxWindow& root, const wxString& text)
{
    // Collecting plain wxWindow yields labels and fields together in tree order, so the field need
    // not be a sibling of its label.
    std::vector<wxWindow*> windows;
    collect(root, windows);
    bool seen = false;
    for (wxWindow* window : windows)
    {
        // The label is matched by its beginning, so a trailing colon or unit does not matter.
        // Fields met before the label are passed over.
        if (auto* label = dynamic_cast<wxStaticText*>(window); label && label->GetLabel().StartsWith(text))
            seen = true;
        else if (auto* field = dynamic_cast<wxTextCtrl*>(window); seen && field)
            return field;
    }
    return nullptr;
}

// Finds a field by its exact present content, so it must be called before that content is changed.
// Returns null when no field shows the value.
wxTextCtrl* fieldShowing(wxWindow& root, const wxString& value)
{
    std::vector<wxTextCtrl*> fields;
    collect(root, fields);
    for (wxTextCtrl* field : fields)
        if (field->GetValue() == value)
            return field;
    return nullptr;
}

// The return value says whether `a` holds a T, not whether the two are equal; equality goes into
// `same`, which stays untouched when `a` holds another type.
template <class T> bool sameIf(const boost::any& a, const boost::any& b, bool& same)
{
    const T* x = boost::any_cast<T>(&a);
    if (x == nullptr)
        return false;
    const T* y = boost::any_cast<T>(&b);
    same = y != nullptr && *x == *y;
    return true;
}

// The keys whose presence, type or plain value differ.
std::vector<std::string> differingKeys(const ci::ParameterMap& before, const ci::ParameterMap& after)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : before)
    {
        const auto it = after.find(key);
        bool same = it != after.end() && it->second.type() == value.type();
        // The chain stops at the first type that fits. For int 3 against int 4, the double test
        // returns false, the int test returns true with `same` false, and the key is listed. A
        // value of none of these types, such as a nested map, counts as equal once presence and
        // type agree.
        if (same && !sameIf<double>(value, it->second, same) && !sameIf<int>(value, it->second, same) &&
            !sameIf<std::string>(value, it->second, same) && !sameIf<std::wstring>(value, it->second, same))
            sameIf<bool>(value, it->second, same);
        if (!same)
            keys.push_back(key);
    }
    // Only keys missing from `before` are added here, so no key is listed twice.
    for (const auto& entry : after)
        if (before.count(entry.first) == 0)
            keys.push_back(entry.first);
    return keys;
}

// Reads the names from the frame's current global parameters, not from the choice on screen, so
// the test sees what was really stored.
std::vector<std::wstring> surfaceNames(Veltrin::MainFrame& frame)
{
    std::vector<std::wstring> names;
    for (const auto& [name, id] :
         ci::heat_conduction_2d::Boundary::getUFactorChoices(frame.getCurrentGlobalParametersValidator()))
        names.push_back(name);
    return names;
}

TEST(VeltrinAppBoundaryDialogsTest, AUFactorSurfaceIsMadeAndRenamedAndAFlowRateComputed)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            TorviKastelworksWidgets::TorviBoundaryPanel* boundaryPanel =
                frame.getBoundaryPanel()->getBoundaryParamsPanel();
            const auto controls = boundaryPanel->getBridgeControls();
            selectCondition(*controls.boundaries, "Internal");

            // The rows of the tab clear each other at every size.
            const wxSize usual = frame.GetSize();
            // The usual size comes last, so the rest of the test runs in the frame as it started.
            for (const wxSize& size : {frame.GetMinSize(), wxSize(1600, 1000), usual})
            {
                frame.SetSize(size);
                // The resize has to be worked through before the rectangles are read, or they
                // could still be those of the former size.
                ci::test::processPendingEvents();
                // The message names the size the frame really has, which may differ from the one
                // asked for.
                expectNoOverlaps(*frame.getBoundaryPanel(), "frame " + std::to_string(frame.GetSize().x) +
                                                                "x" + std::to_string(frame.GetSize().y));
            }

            // "Create new": a surface named after the condition, chosen for it.
            BoundaryPropertiesPanel* panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            TorviComboBox* surfaces = panel->choice("u_factor_surface");
            ASSERT_TRUE(surfaces != nullptr && surfaces->IsShownOnScreen());
            pick(*surfaces, "Create new");
            EXPECT_EQ(surfaces->GetStringSelection(), "Internal");
            // Comparing the whole list also catches a second surface made by mistake.
            EXPECT_EQ(surfaceNames(frame), std::vector<std::wstring>{L"Internal"});
            std::optional<ci::ParameterMap> inside = condition(frame, L"Internal");
            ASSERT_TRUE(inside);
            // A copy, because `inside` is assigned anew after the renaming and a reference into it
            // would not survive that.
            const ci::ParameterMap flowsBefore = *ci::pparam("flows", *inside);
            // The condition refers to its surface by number, not by name, so a renaming should
            // leave its flows as they are.
            const int id = ci::iparam("u_factor_surface", flowsBefore);
            EXPECT_GE(id, 0);

            // ">>": the surface renamed, a typo in its length kept out.
            wxString lengthBefore = "unread";
            // Starts empty while lengthBefore starts as "unread": if the handler never runs or
            // gives up early, the two differ and the comparison after the dialog fails.
            wxString lengthAfter;
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto* list = dynamic_cast<TorviParamsDlg*>(&shown);
                    if (list == nullptr)
                    {
                        ADD_FAILURE() << "not the U-factor list";
                        // Every way out of the handler closes the dialog, since a modal dialog
                        // left open would keep the button press below from returning.
                        shown.EndModal(wxID_CANCEL);
                        return;
                    }
                    EXPECT_EQ(list->GetTitle(), "U-Factors");
                    wxTextCtrl* name = fieldShowing(shown, "Internal");
                    wxTextCtrl* length = fieldAfterLabel(shown, "Custom length");
                    if (name == nullptr || length == nullptr)
                    {
                        ADD_FAILURE() << "the name or length field is missing";
                        ci::test::pressButton(*list->getCancelButton());
                        return;
                    }
                    // ChangeValue clears the field without sending a text event, so the dialog
                    // hears only of the typed keys.
                    name->ChangeValue(wxEmptyString);
                    ci::test::typeInto(*name, "Inner face");
                    ci::test::leaveField(*name);
                    lengthBefore = length->GetValue();
                    length->ChangeValue(wxEmptyString);
                    ci::test::typeInto(*length, "abc");
                    ci::test::leaveField(*length);
                    // Read after the field is left, so that the comparison sees the value it
                    // settles on.
                    lengthAfter = length->GetValue();
                    ci::test::pressButton(*list->getOkButton());
                });
            ci::test::pressButton(*panel->button("u_factor_surface"));
            EXPECT_EQ(lengthAfter, lengthBefore);
            EXPECT_EQ(surfaces->GetStringSelection(), "Inner face");
            // One name only: the surface was renamed in place, with no second one added beside it.
            EXPECT_EQ(surfaceNames(frame), std::vector<std::wstring>{L"Inner face"});
            inside = condition(frame, L"Internal");
            ASSERT_TRUE(inside);
            EXPECT_TRUE(differingKeys(flowsBefore, *ci::pparam("flows", *inside)).empty());

            // A new condition with a constant flow rate, computed from 20 °C.
            ci::test::pressButton(*controls.add);
            // The name of the new condition is taken from the list's selection and serves at the
            // end to look up its stored values.
            const wxString added = controls.boundaries->GetStringSelection();
            ASSERT_FALSE(added.empty());
            // The type choice is recognised by its content, as the one that offers "Flow rate".
            TorviComboBox* type = Veltrin::test::findIn<TorviComboBox>(
                boundaryPanel, [](TorviComboBox& box) { return itemOf(box, "Flow rate") != wxNOT_FOUND; });
            ASSERT_NE(type, nullptr);
            pick(*type, "Flow rate");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            pick(*panel->choice("flow_rate_type"), "Constant");
            // Fetched again after the choice, so that the button comes from the panel shown now
            // and not from an earlier pointer.
            panel = shownFlowsPanel(frame);
            wxButton* more = panel->button("flow_rate_type");
            ASSERT_TRUE(more != nullptr && more->IsShownOnScreen());
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    EXPECT_EQ(shown.GetTitle(), "Compute Flow Rate");
                    std::vector<TorviKastelworksWidgets::TorviTextCtrl*> fields;
                    collect(shown, fields);
                    auto* computation = dynamic_cast<TorviParamsDlg*>(&shown);
                    if (computation == nullptr || fields.empty())
                    {
                        ADD_FAILURE() << "no temperature field";
                        shown.EndModal(wxID_CANCEL);
                        return;
                    }
                    // The user clicks into the field before typing: without a window manager
                    // the dialog is not always given the keyboard focus when it opens.
                    fields[0]->SetFocus();
                    ci::test::processPendingEvents();
                    fields[0]->ChangeValue(wxEmptyString);
                    ci::test::typeInto(*fields[0], "20");
                    ci::test::pressButton(*computation->getOkButton());
                });
            ci::test::pressButton(*more);
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            // The field shows the rate rounded to three decimals, while the stored value is
            // checked below to 1e-6, so rounding for display must not reach the parameter map.
            EXPECT_EQ(panel->textField("flow_rate")->GetValue(), "418.766");
            const std::optional<ci::ParameterMap> made = condition(frame, added.ToStdWstring());
            ASSERT_TRUE(made);
            EXPECT_NEAR(ci::dparam("flow_rate", *ci::pparam("flows", *made)), 418.76581521, 1e-6);
        });
}

} // namespace
} // namespace veltrin_app_boundary_dialogs_test

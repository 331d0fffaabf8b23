// The section-wide settings of the boundary panel: couples, groups, grouping,
// timing and the increased-resistance algorithm.

#include "BoundaryPanelFixture.h"
#include "BoundaryPanelTestSupport.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>

namespace boundary_panel_test
{
namespace
{

// The choices whose entries are boundary names, gathered so that one loop can check that they were
// refilled alike. The tolerance choice is not among them and is checked separately.
std::vector<TorviKastelworksWidgets::TorviComboBox*> boundaryChoices(const PanelProbe& panel)
{
    return {panel.m_biraIntBoundaryChoice,          panel.m_biraIntIncreasedChoice,
            panel.m_biraIntCavitiesIncreasedChoice, panel.m_biraExtBoundaryChoice,
            panel.m_biraExtCavitiesIncreasedChoice, panel.m_biraExtRsbIncreasedChoice};
}

// The order matters: the tests compare the boxes by index with vectors of expected values, and the
// first entry is the box for "active".
std::vector<wxCheckBox*> checkBoxes(const PanelProbe& panel)
{
    return {panel.m_biraInternalActiveCheckBox, panel.m_biraDisableInternalRsbCheckBox,
            panel.m_biraInternalCavitiesCheckBox, panel.m_biraExternalCavitiesCheckBox};
}

TEST_F(BoundaryPanelTest, IncreasedResistanceEmptyMapRefillsChoicesAndKeepsTheBoxes)
{
    // Gives the boxes the pattern true, false, false, false, the exact opposite of the defaults
    // checked further down, so that an empty map applying the defaults would be noticed.
    for (wxCheckBox* box : checkBoxes(*panel))
        box->SetValue(false);
    panel->m_biraInternalActiveCheckBox->SetValue(true);
    panel->updateBIRAParameters(names, ci::ParameterMap());
    for (auto* choice : boundaryChoices(*panel))
    {
        EXPECT_EQ(choice->GetCount(), 3u);
        EXPECT_EQ(choice->GetString(2), "Ground");
        // After a refill from an empty map nothing is selected, which wxWidgets reports as -1.
        EXPECT_EQ(choice->GetSelection(), -1);
    }
    EXPECT_EQ(panel->m_biraToleranceChoice->GetCount(), 3u);
    const std::vector<bool> expected{true, false, false, false};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(checkBoxes(*panel)[i]->GetValue(), expected[i]) << i;

    // A map without "active" clears the first box and ticks the others.
    ci::ParameterMap map;
    // Two keys are set and the rest are left out, so the checks below also show the defaults: the
    // tolerance falls to entry 2. The boundary 9 is beyond the three names, whose indexes end at
    // 2.
    ci::set_param("boundary_to_increase", map, 1);
    ci::set_param("rsb_increased_boundary", map, 9);
    panel->updateBIRAParameters(names, map);
    const std::vector<bool> defaults{false, true, true, true};
    for (std::size_t i = 0; i < defaults.size(); ++i)
        EXPECT_EQ(checkBoxes(*panel)[i]->GetValue(), defaults[i]) << i;
    EXPECT_EQ(panel->m_biraToleranceChoice->GetSelection(), 2);
    EXPECT_EQ(panel->m_biraIntBoundaryChoice->GetSelection(), 1);
    // A boundary the list does not have selects nothing.
    EXPECT_EQ(panel->m_biraExtRsbIncreasedChoice->GetSelection(), -1);
}

TEST_F(BoundaryPanelTest, IncreasedResistanceEditSendsAllElevenKeysAndStopsThere)
{
    panel->updateBIRAParameters(names, ci::ParameterMap());
    // Forgets what the preparation recorded, so that the check for an empty list at the end speaks
    // for the two edits alone.
    events.clear();
    // A single edit must cause a single call that carries the complete set of keys, not just the
    // changed one.
    choose(*panel->m_biraExtBoundaryChoice, 2);
    ASSERT_EQ(biraSent.size(), 1u);
    const ci::ParameterMap& sent = biraSent.back();
    EXPECT_EQ(sent.size(), 11u);
    // The variable is reused for several keys, so each read is asserted; otherwise a missing key
    // could pass with the number left from the read before.
    int value = 0;
    ASSERT_TRUE(ci::get_param("external_boundary_to_increase", sent, value));
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(ci::get_param("boundary_to_increase", sent, value));
    // A choice without a selection is sent as -1 and is not left out of the map.
    EXPECT_EQ(value, -1);
    ASSERT_TRUE(ci::get_param("tolerance", sent, value));
    EXPECT_EQ(value, -1);

    // SetValue() raises no event in wxWidgets, so the click is built by hand. The event carries no
    // checked state, which means the true found in the sent map was read from the box; the box
    // therefore has to be set before the event is processed.
    wxCommandEvent tick(wxEVT_CHECKBOX, panel->m_biraInternalActiveCheckBox->GetId());
    tick.SetEventObject(panel->m_biraInternalActiveCheckBox);
    panel->m_biraInternalActiveCheckBox->SetValue(true);
    panel->m_biraInternalActiveCheckBox->GetEventHandler()->ProcessEvent(tick);
    ASSERT_EQ(biraSent.size(), 2u);
    bool active = false;
    ASSERT_TRUE(ci::get_param("active", biraSent.back(), active));
    EXPECT_TRUE(active);
    EXPECT_TRUE(events.empty());

    // Unbound, an edit reaches nobody.
    panel->m_biraCallback.clear();
    choose(*panel->m_biraToleranceChoice, 0);
    // The count stays at the two calls made before the callback was cleared.
    EXPECT_EQ(biraSent.size(), 2u);
}

TEST_F(BoundaryPanelTest, CouplesFillListChoiceAndGrid)
{
    // The same call fills the list box and the main couple choice, and the index selects in the
    // latter. The second call replaces the entries, and its -1 removes the selection.
    panel->updateBoundaryCouplesList({L"A / B", L"C / D"}, 1);
    EXPECT_EQ(panel->m_couplesListBox->GetCount(), 2u);
    EXPECT_EQ(panel->m_mainCoupleChoice->GetCount(), 2u);
    EXPECT_EQ(panel->m_mainCoupleChoice->GetSelection(), 1);
    panel->updateBoundaryCouplesList({L"A / B"}, -1);
    EXPECT_EQ(panel->m_mainCoupleChoice->GetSelection(), -1);

    // Each pair holds two indexes into the names: {0, 2} becomes the row "Inside", "Ground", and
    // {1, 0} becomes a row starting with "Outside".
    panel->updateBoundaryUsedCouples({{0, 2}, {1, 0}}, names);
    // Asserted, since reading cells of a missing row would be out of range.
    ASSERT_EQ(panel->m_couplesGrid->GetNumberRows(), 2);
    EXPECT_EQ(panel->m_couplesGrid->GetCellValue(0, 0), "Inside");
    EXPECT_EQ(panel->m_couplesGrid->GetCellValue(0, 1), "Ground");
    EXPECT_EQ(panel->m_couplesGrid->GetCellValue(1, 0), "Outside");
    // An empty list has to remove the rows of the earlier call, not leave them standing.
    panel->updateBoundaryUsedCouples({}, names);
    EXPECT_EQ(panel->m_couplesGrid->GetNumberRows(), 0);
}

TEST_F(BoundaryPanelTest, GroupsWithoutMembersShowNoRow)
{
    // One row is made for each member, not for each group, and the group's name stands in its
    // first row alone. Walls with members 0 and 2 fills two rows, the second without a name; Empty
    // adds none; Roof with member 1 adds the third.
    panel->updateBoundaryGroups({{0, 2}, {}, {1}}, names, {L"Walls", L"Empty", L"Roof"});
    wxGrid& grid = *panel->m_groupsGrid;
    ASSERT_EQ(grid.GetNumberRows(), 3);
    const char* expected[3][2] = {{"Walls", "Inside"}, {"", "Ground"}, {"Roof", "Outside"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(grid.GetCellValue(row, column), expected[row][column]) << row << "," << column;
    // A height of zero hides the column headings.
    EXPECT_EQ(grid.GetColLabelSize(), 0);
    panel->updateBoundaryGroups({}, names, {});
    EXPECT_EQ(grid.GetNumberRows(), 0);
}

// Edits the first check box or choice of the panel or of its nested panels
// as the user does; false when it has neither.
bool editFirstControl(TorviKastelworksWidgets::TorviParamsPanel& params)
{
    using namespace TorviKastelworksWidgets;
    // The panel's own controls come first, and the first check box or choice found ends the
    // search.
    for (const auto& [bind, control] : params.getControls())
    {
        if (auto* flag = dynamic_cast<BoolDescriptorGUI*>(control.get()))
        {
            wxCheckBox* box = flag->getCheckBox();
            // Setting the box does not notify anyone, so the event follows with the new state in
            // its int value, as a real click would deliver it.
            box->SetValue(!box->GetValue());
            wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
            click.SetEventObject(box);
            click.SetInt(box->GetValue() ? 1 : 0);
            box->ProcessWindowEvent(click);
            return true;
        }
        if (auto* list = dynamic_cast<ChoiceDescriptorGUI*>(control.get()))
        {
            wxWindow* window = list->getListControl();
            // A TorviComboBox is operated through choose(). Any other list window receives just a
            // choice event for entry 1; its own selection is not changed here.
            if (auto* combo = dynamic_cast<TorviComboBox*>(window))
            {
                choose(*combo, 1);
                return true;
            }
            wxCommandEvent pick(wxEVT_CHOICE, window->GetId());
            pick.SetEventObject(window);
            pick.SetInt(1);
            window->ProcessWindowEvent(pick);
            return true;
        }
    }
    // Nested panels are searched in two ways: first those that the panel itself lists, then, if
    // they yield nothing, whatever panels are found among its child windows.
    for (TorviParamsPanel* child : params.getChildParamsPanels())
        if (editFirstControl(*child))
            return true;
    // Nested panels sit somewhere below the panel's window.
    std::vector<wxWindow*> pending(params.GetChildren().begin(), params.GetChildren().end());
    // Walks the window tree with a stack instead of recursion. Ordinary windows are replaced by
    // their children until a nested panel turns up or nothing is left.
    while (!pending.empty())
    {
        wxWindow* window = pending.back();
        pending.pop_back();
        if (auto* nested = dynamic_cast<TorviParamsPanel*>(window))
        {
            if (editFirstControl(*nested))
                return true;
            // The recursive call has already searched everything below this panel, so its children
            // are not pushed again.
            continue;
        }
        pending.insert(pending.end(), window->GetChildren().begin(), window->GetChildren().end());
    }
    return false;
}

TEST_F(BoundaryPanelTest, GroupingEditsSendThePanelsFullMap)
{
    panel->updateBoundaryGrouping(ci::ParameterMap{{"group_by", std::string("group")}});
    // Asserted because without an editable control no edit would take place and the checks below
    // would have nothing to look at.
    ASSERT_TRUE(editFirstControl(*panel->m_groupingParamsPanel));
    ASSERT_EQ(groupingSent.size(), 1u);
    // The map sent to the callback is compared with what the panel holds after the edit, both in
    // its number of entries and key by key.
    const ci::ParameterMap& shown = panel->m_groupingParamsPanel->getParameters(false);
    EXPECT_EQ(groupingSent.back().size(), shown.size());
    EXPECT_EQ(changedKeys(groupingSent.back(), shown), std::set<std::string>{});
    std::string groupBy;
    // The value handed to updateBoundaryGrouping comes back in the sent map, so the callback
    // receives more than the edited key.
    ASSERT_TRUE(ci::get_param("group_by", groupingSent.back(), groupBy));
    EXPECT_EQ(groupBy, "group");
    // A grouping edit must not reach the receiver of the timing settings.
    EXPECT_TRUE(timingSent.empty());

    panel->m_groupingCallback.clear();
    // The edit itself still succeeds without a callback, while the number of recorded maps stays
    // at one.
    ASSERT_TRUE(editFirstControl(*panel->m_groupingParamsPanel));
    EXPECT_EQ(groupingSent.size(), 1u);
}

} // namespace
} // namespace boundary_panel_test

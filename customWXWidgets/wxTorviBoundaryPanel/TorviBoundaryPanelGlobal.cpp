// The boundary panel's settings for the whole section: couples, groups,
// grouping, timing and the increased-resistance algorithm.

#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"

#include "wxTorviBoundaryPanel/BoundaryPanelRules.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <array>

namespace TorviKastelworksWidgets
{

namespace
{

// Looks up a name by index and gives an empty one for an index out of range: with three names, -1
// and 3 both yield the empty string. That string is static because the function returns a
// reference, which must outlive the call. A reference to a found name lives only as long as the
// caller's vector.
const std::wstring& nameOf(const std::vector<std::wstring>& names, int id)
{
    static const std::wstring none;
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id)] : none;
}

// Selects the item, or nothing when the choice has no such item.
void selectOrNone(TorviComboBox& choice, int item)
{
    // An index can outlive the list it was made for, so it is checked against the current count.
    // With three items, 2 is selected, while 3 and -1 both clear the selection.
    choice.SetSelection(item >= 0 && item < static_cast<int>(choice.GetCount()) ? item : -1);
}

// The test matters because the grid's table reports an error when asked to delete from position 0
// while it has no rows.
void emptyRows(wxGrid& grid)
{
    if (grid.GetNumberRows() > 0)
        grid.DeleteRows(0, grid.GetNumberRows());
}

} // namespace

// Fills the list box and the main couple choice from the same names in the same order, so an index
// means the same couple in both. The selection applies to the choice; the list box is left with
// nothing selected.
void TorviBoundaryPanel::updateBoundaryCouplesList(const std::vector<std::wstring>& couples, int selection)
{
    m_couplesListBox->Clear();
    m_mainCoupleChoice->Clear();
    for (const std::wstring& couple : couples)
    {
        m_couplesListBox->Append(wxString(couple));
        m_mainCoupleChoice->Append(wxString(couple));
    }
    selectOrNone(*m_mainCoupleChoice, selection);
}

// Each pair holds two indexes into names and becomes one row. An index without a name leaves its
// cell blank instead of failing.
void TorviBoundaryPanel::updateBoundaryUsedCouples(const std::vector<std::pair<int, int>>& couples,
                                                   const std::vector<std::wstring>& names)
{
    // Batching holds back repainting while the rows are replaced. Every BeginBatch needs its
    // EndBatch, so an early return must not be placed in between.
    m_couplesGrid->BeginBatch();
    emptyRows(*m_couplesGrid);
    if (!couples.empty())
        m_couplesGrid->AppendRows(static_cast<int>(couples.size()));
    for (std::size_t i = 0; i < couples.size(); ++i)
    {
        const int row = static_cast<int>(i);
        m_couplesGrid->SetCellValue(row, 0, wxString(nameOf(names, couples[i].first)));
        m_couplesGrid->SetCellValue(row, 1, wxString(nameOf(names, couples[i].second)));
    }
    m_couplesGrid->EndBatch();
    // Splits the grid between the two columns with a little left over: a grid 300 pixels wide
    // gives 300 / 2 - 10 = 140 for each. Before the first layout the result can be negative, and
    // then the widths stay as they are.
    const int width = m_couplesGrid->GetSize().x / 2 - 10;
    if (width > 0)
    {
        m_couplesGrid->SetColSize(0, width);
        m_couplesGrid->SetColSize(1, width);
    }
    m_couplesGrid->Layout();
    Layout();
}

// Flattens the groups to one row per member, with the group's name on its first row only. Groups
// {0, 2} and {1} give three rows: first group with name 0, blank with name 2, second group with
// name 1. A group without members produces no row.
void TorviBoundaryPanel::updateBoundaryGroups(const std::vector<std::vector<int>>& groups,
                                              const std::vector<std::wstring>& names,
                                              const std::vector<std::wstring>& groupNames)
{
    m_groupsGrid->BeginBatch();
    emptyRows(*m_groupsGrid);
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        for (std::size_t m = 0; m < groups[g].size(); ++m)
        {
            m_groupsGrid->AppendRows(1);
            const int row = m_groupsGrid->GetNumberRows() - 1;
            if (m == 0)
                m_groupsGrid->SetCellValue(row, 0, wxString(nameOf(groupNames, static_cast<int>(g))));
            m_groupsGrid->SetCellValue(row, 1, wxString(nameOf(names, groups[g][m])));
        }
    }
    m_groupsGrid->EndBatch();
    m_groupsGrid->AutoSizeColumns(true);
    // Column 0 must already be autosized, as its width is subtracted here: 400 pixels less 120 for
    // the group names less 20 leaves 260 for the members.
    const int width = m_groupsGrid->GetSize().x - m_groupsGrid->GetColSize(0) - 20;
    if (width > 0)
        m_groupsGrid->SetColSize(1, width);
    m_groupsGrid->SetColLabelSize(0);
    m_groupsGrid->Layout();
    Layout();
}

void TorviBoundaryPanel::updateBoundaryGrouping(const ci::ParameterMap& grouping)
{
    m_groupingParamsPanel->setParameters(grouping);
}

void TorviBoundaryPanel::updateBoundaryTiming(const ci::ParameterMap& timing)
{
    m_timingParamsPanel->setParameters(timing);
}

// Hands the panel's current parameters to the owner. With no callback set the change stays in the
// panel; the timing notifier works the same way.
void TorviBoundaryPanel::OnGroupingParamsChangedNotifier()
{
    if (m_groupingCallback)
        m_groupingCallback(m_groupingParamsPanel->getParameters(false));
}

void TorviBoundaryPanel::OnTimingParamsChangedNotifier()
{
    if (m_timingCallback)
        m_timingCallback(m_timingParamsPanel->getParameters(false));
}

void TorviBoundaryPanel::updateBIRAParameters(const std::vector<std::wstring>& names,
                                              const ci::ParameterMap& parameters)
{
    // The order is fixed by the settings structure: entry i here corresponds to choices[i + 1],
    // because choices[0] belongs to the tolerance. OnBIRAParameters writes the same order, so the
    // two must be changed together.
    const std::array<TorviComboBox*, 6> boundaryChoices{
        m_biraIntBoundaryChoice, m_biraIntIncreasedChoice,         m_biraIntCavitiesIncreasedChoice,
        m_biraExtBoundaryChoice, m_biraExtCavitiesIncreasedChoice, m_biraExtRsbIncreasedChoice};
    for (TorviComboBox* choice : boundaryChoices)
    {
        choice->Clear();
        for (const std::wstring& name : names)
            choice->Append(wxString(name));
        choice->SetSelection(-1);
    }
    // With no parameters the boundary choices are left refilled but unselected, and the check
    // boxes and the tolerance are not touched.
    if (parameters.empty())
        return;
    const boundary_panel::IncreasedResistance shown = boundary_panel::increasedResistanceShown(parameters);
    const std::array<wxCheckBox*, 4> checks{m_biraInternalActiveCheckBox, m_biraDisableInternalRsbCheckBox,
                                            m_biraInternalCavitiesCheckBox, m_biraExternalCavitiesCheckBox};
    for (std::size_t i = 0; i < checks.size(); ++i)
        checks[i]->SetValue(shown.checks[i]);
    selectOrNone(*m_biraToleranceChoice, shown.choices[0]);
    for (std::size_t i = 0; i < boundaryChoices.size(); ++i)
        selectOrNone(*boundaryChoices[i], shown.choices[i + 1]);
}

// Reads the whole block back on any change and sends it as one map, so the receiver gets a
// complete set and not a difference. A choice with nothing selected contributes -1.
void TorviBoundaryPanel::OnBIRAParameters(wxCommandEvent& /*event*/)
{
    boundary_panel::IncreasedResistance settings;
    settings.checks = {m_biraInternalActiveCheckBox->GetValue(), m_biraDisableInternalRsbCheckBox->GetValue(),
                       m_biraInternalCavitiesCheckBox->GetValue(),
                       m_biraExternalCavitiesCheckBox->GetValue()};
    settings.choices = {
        m_biraToleranceChoice->GetSelection(),      m_biraIntBoundaryChoice->GetSelection(),
        m_biraIntIncreasedChoice->GetSelection(),   m_biraIntCavitiesIncreasedChoice->GetSelection(),
        m_biraExtBoundaryChoice->GetSelection(),    m_biraExtCavitiesIncreasedChoice->GetSelection(),
        m_biraExtRsbIncreasedChoice->GetSelection()};
    if (m_biraCallback)
        m_biraCallback(boundary_panel::increasedResistanceMap(settings));
}

// Acts only while the advanced features are on; otherwise a caller could bring up the
// increased-resistance block that enableFeatureAdvanced has hidden.
void TorviBoundaryPanel::showNon3DFeatures(bool show)
{
    if (!m_bAdvanced)
        return;
    showIncreasedResistance(show);
    Layout();
}

} // namespace TorviKastelworksWidgets

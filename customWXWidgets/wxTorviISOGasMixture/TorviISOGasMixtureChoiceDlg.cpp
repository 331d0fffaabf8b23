/*
 * Edits a gas mixture as grid rows of gas name and percentage, while the mixture itself holds
 * shares from 0 to 1. Changes to the gas count or a percentage go into the mixture, are balanced
 * to a total of 1, and then reach the screen through a deferred rebuild of the grid. Gas names are
 * picked from a popup menu, which writes cell and mixture together without a rebuild. Reading the
 * result takes the values back from the grid.
 */
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"

#include "wxTorviISOGasMixture/GasMixtureRules.h"

#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "heat_conduction_2d/GasNames.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <string>

namespace TorviKastelworksWidgets
{

namespace gas_mixture_choice_detail
{

using ci::heat_conduction_2d::GasType;

wxString gasName(GasType type)
{
    std::wstring name;
    ci::heat_conduction_2d::gasTypeToName(type, name);
    return wxString(name);
}

// The type starts as air, so the result is defined even if the lookup writes nothing.
GasType gasOfName(const wxString& name)
{
    GasType type = ci::heat_conduction_2d::GasAir;
    ci::heat_conduction_2d::gasNameToType(name.ToStdWstring(), type);
    return type;
}

constexpr const char* percentFormat = "%.3f";

} // namespace gas_mixture_choice_detail

using gas_mixture_choice_detail::gasName;
using gas_mixture_choice_detail::gasOfName;
using gas_mixture_choice_detail::percentFormat;

TorviISOGasMixtureChoiceDlg::TorviISOGasMixtureChoiceDlg(wxWindow* parent, const GasMixture& mixture,
                                                         const boost::shared_ptr<TorviGraphicLayout>& layout)
    : TorviISOGasMixtureChoiceDlgBase(parent, wxID_ANY, wxGetTranslation("Gas Mixture"), wxDefaultPosition,
                                      wxSize(436, 411), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_mixture(mixture)
{
    // SetValue sends no event and keeps the value within the control's range.
    m_pGasNumber->SetValue(static_cast<int>(m_mixture.size()));
    m_pGrid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    m_pGrid->SetRowLabelSize(0);
    // The grid is filled before the popup exists and before the layout's colours are applied, so
    // the rebuild must not depend on either.
    generateGrid();

    m_pGasMenu = new TorviComboPopup(this);
    m_pGasMenu->setSelectCallback([this](int index) { onGasMenuFunc(index); });

    if (layout)
    {
        m_warningColour = layout->m_warningColor;
        layout->initControl(static_cast<wxWindow*>(this));
        // The controls sit on the centre panel, which would keep the toolkit's colours.
        layout->initControl(static_cast<wxWindow*>(m_pCentrePanel));
        layout->initWindowChildren(this);
        layout->initWindowChildren(m_pCentrePanel);
        m_pGasMenu->SetBorderColour(layout->m_textFrameColor);
    }
    // Done after the layout has coloured the dialog, so that the menu is a shade lighter than the
    // final background; 100 would leave the colour unchanged.
    m_pGasMenu->SetBackgroundColour(GetBackgroundColour().ChangeLightness(110));
}

TorviISOGasMixtureChoiceDlg::~TorviISOGasMixtureChoiceDlg() = default;

// Although const, this refreshes the stored mixture from the cells and returns a reference to it,
// valid while the dialog lives. A cell of "33.333" gives a share of 0.33333. A cell without a
// number leaves the stored share as it was. The shares are not balanced again here.
const TorviISOGasMixtureChoiceDlg::GasMixture& TorviISOGasMixtureChoiceDlg::getMixture() const
{
    const int rows = m_pGrid->GetNumberRows();
    m_mixture.resize(static_cast<size_t>(rows), {ci::heat_conduction_2d::GasAir, 0.0});
    for (int row = 0; row < rows; ++row)
    {
        auto& entry = m_mixture[static_cast<size_t>(row)];
        entry.first = gasOfName(m_pGrid->GetCellValue(row, 0));
        if (const auto percent = parseFieldNumber(m_pGrid->GetCellValue(row, 1)))
            entry.second = *percent / 100.0;
    }
    return m_mixture;
}

bool TorviISOGasMixtureChoiceDlg::SetBackgroundColour(const wxColour& colour)
{
    // The colour can be set while there is no menu yet, hence the null test. An invalid colour has
    // no lightness to change, so it goes to the base class only.
    if (m_pGasMenu != nullptr && colour.IsOk())
        m_pGasMenu->SetBackgroundColour(colour.ChangeLightness(110));
    return TorviISOGasMixtureChoiceDlgBase::SetBackgroundColour(colour);
}

bool TorviISOGasMixtureChoiceDlg::SetForegroundColour(const wxColour& colour)
{
    if (m_pGasMenu != nullptr)
        m_pGasMenu->SetForegroundColour(colour);
    return TorviISOGasMixtureChoiceDlgBase::SetForegroundColour(colour);
}

// Earlier gases take precedence and the last one receives the remainder, so a share entered for
// the last gas is replaced. The shares must not be negative on entry.
void TorviISOGasMixtureChoiceDlg::fixPercentages(GasMixture& mixture)
{
    if (mixture.empty())
        return;
    if (mixture.size() == 1)
    {
        mixture.front().second = 1.0;
        return;
    }
    double total = 0.0;
    for (size_t i = 0; i + 1 < mixture.size(); ++i)
    {
        total += mixture[i].second;
        if (total > 1.0)
        {
            // Cuts the gas that crosses the whole back to what was left. For 0.7, 0.5 and 0.1 the
            // second becomes 0.3 and the last 0; any further gas before the last would also be cut
            // to 0.
            mixture[i].second -= total - 1.0;
            total = 1.0;
        }
    }
    mixture.back().second = 1.0 - total;
}

// The order matters: the popup reports a position in this list, and onGasMenuFunc looks the gas up
// by that position.
std::vector<wxString> TorviISOGasMixtureChoiceDlg::getGasChoices()
{
    using namespace ci::heat_conduction_2d;
    return {gasName(GasAir), gasName(GasArgon), gasName(GasKrypton), gasName(GasXenon)};
}

void TorviISOGasMixtureChoiceDlg::generateGrid()
{
    // While this flag is set, the spin and cell handlers return early, so the rebuild cannot be
    // taken for user input.
    m_bUpdating = true;
    Freeze();
    m_pGrid->BeginBatch();
    if (m_pGrid->GetNumberRows() > 0)
        m_pGrid->DeleteRows(0, m_pGrid->GetNumberRows());
    m_pGrid->AppendRows(static_cast<int>(m_mixture.size()));
    for (size_t i = 0; i < m_mixture.size(); ++i)
    {
        const int row = static_cast<int>(i);
        m_pGrid->SetCellValue(row, 0, gasName(m_mixture[i].first));
        // The name is changed through the popup alone, which keeps free text out of the gas
        // lookup.
        m_pGrid->SetReadOnly(row, 0);
        m_pGrid->SetCellValue(row, 1, formatFieldNumber(percentFormat, m_mixture[i].second * 100.0));
    }
    m_pGrid->EndBatch();
    gas_mixture::fitGridColumns(*m_pGrid, GetClientSize().x);
    m_pGrid->InvalidateBestSize();
    m_pCentrePanel->Layout();
    Thaw();
    m_bUpdating = false;
    // The old rows were deleted along with their cells, so a notice mark has to be put on the new
    // ones.
    m_cellMark.reapply();
}

void TorviISOGasMixtureChoiceDlg::showGasMenu(const wxPoint& gridPosition)
{
    // Placed on the screen where the click was, whatever the window's frame.
    const wxPoint at = m_pGrid->ClientToScreen(gridPosition);
    m_pGasMenu->SetSize(at.x, at.y, 100, m_pGasMenu->GetSize().y);
    m_pGasMenu->setStrings(getGasChoices(), -1);
    m_pGasMenu->ShowModal();
}

void TorviISOGasMixtureChoiceDlg::onGasMenuFunc(int index)
{
    const std::vector<wxString> choices = getGasChoices();
    // The row was remembered at the click and the menu opens later, so both row and index are
    // checked against the present grid and list.
    if (m_iSelectedRow < 0 || m_iSelectedRow >= m_pGrid->GetNumberRows() || index < 0 ||
        index >= static_cast<int>(choices.size()))
        return;
    const wxString& name = choices[static_cast<size_t>(index)];
    m_pGrid->SetCellValue(m_iSelectedRow, 0, name);
    // The mixture is kept in step with the cell, otherwise the next rebuild would bring the former
    // gas back.
    if (static_cast<size_t>(m_iSelectedRow) < m_mixture.size())
        m_mixture[static_cast<size_t>(m_iSelectedRow)].first = gasOfName(name);
}

void TorviISOGasMixtureChoiceDlg::OnGasNumber(wxSpinEvent& event)
{
    event.Skip();
    if (m_bUpdating)
        return;
    const int count = m_pGasNumber->GetValue();
    // Added gases start as air with no share, and removal takes gases from the end. Going from
    // 0.5, 0.3 and 0.2 to two gases leaves 0.5 and 0.5 once balanced.
    m_mixture.resize(static_cast<size_t>(std::max(count, 0)), {ci::heat_conduction_2d::GasAir, 0.0});
    fixPercentages(m_mixture);
    // The rebuild waits until the current event has been handled, as it changes the controls
    // around the one being used.
    CallAfter(&TorviISOGasMixtureChoiceDlg::generateGrid);
}

void TorviISOGasMixtureChoiceDlg::OnGridCellChange(wxGridEvent& event)
{
    event.Skip();
    if (m_bUpdating || event.GetCol() != 1)
        return;
    const int row = event.GetRow();
    if (row < 0 || static_cast<size_t>(row) >= m_mixture.size())
        return;
    // A text without a number keeps the gas's share; the rebuild shows it again.
    const wxString text = m_pGrid->GetCellValue(row, 1);
    if (const auto typed = parseFieldNumber(text))
        m_mixture[static_cast<size_t>(row)].second = gas_mixture::heldPercentage(*typed) / 100.0;
    // Balancing precedes the notice, because the notice quotes the share that the rebuild will
    // show. Typing 70 for the first of two equal gases gives 0.7 and 0.3.
    fixPercentages(m_mixture);
    noteTypedPercentage(row, text);
    // Deferred because the rebuild deletes the very row whose edit the grid is still finishing.
    CallAfter(&TorviISOGasMixtureChoiceDlg::generateGrid);
}

// Chooses the notice from the raw text, since the stored share has already been limited: "abc" has
// no number, "-5" is below the minimum and "120" above the maximum. A number followed by text
// other than the unit counts as partly read.
void TorviISOGasMixtureChoiceDlg::noteTypedPercentage(int row, const wxString& typed)
{
    const std::optional<double> number = parseFieldNumber(typed);
    FieldNotice notice;
    if (!number)
    {
        notice.kind = FieldNoticeKind::noNumber;
        notice.previousKept = true;
    }
    else if (*number < 0.0)
        notice.kind = FieldNoticeKind::belowMinimum;
    else if (*number > 100.0)
        notice.kind = FieldNoticeKind::aboveMaximum;
    else if (!isWholeNumberText(afterFieldNumber(typed), "%"))
        notice.kind = FieldNoticeKind::partlyRead;
    else
    {
        // A proper entry removes the mark only from its own row; a notice on another gas stays.
        if (m_cellMark.row() == row)
            m_cellMark.clear();
        return;
    }
    notice.typed = wxString(typed).Trim(true).Trim(false);
    notice.name = gasName(m_mixture[static_cast<size_t>(row)].first);
    // Kinds other than below the minimum are all given 100 as the limit.
    notice.limit = noticeQuantity(notice.kind == FieldNoticeKind::belowMinimum ? "0" : "100", "%");
    // What the rebuild shows; the remainder rule may still move another gas.
    notice.value =
        noticeQuantity(formatFieldNumber(percentFormat, m_mixture[static_cast<size_t>(row)].second * 100.0), "%");
    // Marks the present cell at once; the rebuild queued by the caller then reapplies the mark to
    // the new row.
    m_cellMark.show(*m_pGrid, row, 1, fieldNoticeText(notice), m_warningColour);
}

void TorviISOGasMixtureChoiceDlg::OnGridCellLeftClick(wxGridEvent& event)
{
    event.Skip();
    if (event.GetCol() != 0)
        return;
    // Row and position are copied now, because the event no longer exists when the deferred call
    // runs.
    m_iSelectedRow = event.GetRow();
    const wxPoint position = event.GetPosition();
    // After the grid has finished with its click.
    CallAfter([this, position] { showGasMenu(position); });
}

} // namespace TorviKastelworksWidgets

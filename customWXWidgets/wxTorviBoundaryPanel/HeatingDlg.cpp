/*
 * Edits twelve monthly on/off flags and one temperature on copies held by the dialog. The controls
 * are filled when the dialog initialises, and the flags are read back on OK. The temperature is
 * also read when its field loses the focus or Enter is pressed, all through readTOff, which can be
 * called repeatedly.
 */
#include "wxTorviBoundaryPanel/HeatingDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/PhysicalLimits.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

HeatingDlg::HeatingDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                       const std::vector<int>& heatingOn, double tOff)
    : HeatingDlgBase(parent, wxID_ANY, boundary_forms::translated("Heating"), wxDefaultPosition,
                     wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_vHeatingOn(heatingOn), m_dTOff(tOff)
{
    // The loops over the check boxes index 12 entries without a further check.
    m_vHeatingOn.resize(12, 0);
    m_tOffText->Bind(wxEVT_KILL_FOCUS, &HeatingDlg::OnTOffKillFocus, this);
    m_tOffText->Bind(wxEVT_TEXT_ENTER, &HeatingDlg::OnTOffTextEnter, this);
    if (layout)
    {
        m_warning = layout->m_warningColor;
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
}

HeatingDlg::~HeatingDlg()
{
    // Unbound before the base class takes the controls down, so that a late focus event cannot
    // reach a half-destroyed dialog.
    m_tOffText->Unbind(wxEVT_KILL_FOCUS, &HeatingDlg::OnTOffKillFocus, this);
    m_tOffText->Unbind(wxEVT_TEXT_ENTER, &HeatingDlg::OnTOffTextEnter, this);
}

void HeatingDlg::readTOff()
{
    // An untouched text keeps the stored precision: 18.004 is shown as 18.00 and must not become
    // 18.00 by merely leaving the field.
    if (m_tOffText->GetValue() == formatFieldNumber("%.2f", m_dTOff))
        return;
    m_dTOff = holdTypedField(*m_tOffText, m_tOffMark, m_dTOff,
                             NumberLimits{ci::heat_conduction_2d::physical_limits::lowestCelsius, std::nullopt},
                             "%.2f", m_tOffUnit->GetLabel(), fieldNameFromLabel(m_tOffLabel->GetLabel()), m_warning);
}

void HeatingDlg::OnTOffKillFocus(wxFocusEvent& event)
{
    event.Skip();
    readTOff();
}

void HeatingDlg::OnTOffTextEnter(wxCommandEvent& event)
{
    event.Skip();
    readTOff();
}

void HeatingDlg::OnInitDialog(wxInitDialogEvent& event)
{
    for (std::size_t i = 0; i < 12; ++i)
        m_monthCheckBoxes[i]->SetValue(m_vHeatingOn[i] != 0);
    // ChangeValue, unlike SetValue, sends no text event.
    m_tOffText->ChangeValue(formatFieldNumber("%.2f", m_dTOff));
    event.Skip();
}

void HeatingDlg::OnOKButtonClick(wxCommandEvent& event)
{
    for (std::size_t i = 0; i < 12; ++i)
        m_vHeatingOn[i] = m_monthCheckBoxes[i]->GetValue() ? 1 : 0;
    // Covers a number typed just before OK, and runs before Skip lets the default handling close
    // the dialog.
    readTOff();
    event.Skip();
}

} // namespace TorviKastelworksWidgets

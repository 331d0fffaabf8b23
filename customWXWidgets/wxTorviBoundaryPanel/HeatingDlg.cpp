#include "wxTorviBoundaryPanel/HeatingDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "wxTorviConstructionMaterials2/FieldNumberText.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/checkbox.h>

namespace TorviKastelworksWidgets
{

HeatingDlg::HeatingDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                       const std::vector<int>& heatingOn, double tOff)
    : HeatingDlgBase(parent, wxID_ANY, boundary_forms::translated("Heating"), wxDefaultPosition,
                     wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_vHeatingOn(heatingOn), m_dTOff(tOff)
{
    m_vHeatingOn.resize(12, 0);
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
}

void HeatingDlg::OnInitDialog(wxInitDialogEvent& event)
{
    for (std::size_t i = 0; i < 12; ++i)
        m_monthCheckBoxes[i]->SetValue(m_vHeatingOn[i] != 0);
    m_tOffText->ChangeValue(formatFieldNumber("%.2f", m_dTOff));
    event.Skip();
}

void HeatingDlg::OnOKButtonClick(wxCommandEvent& event)
{
    for (std::size_t i = 0; i < 12; ++i)
        m_vHeatingOn[i] = m_monthCheckBoxes[i]->GetValue() ? 1 : 0;
    if (const std::optional<double> typed = parseFieldNumber(m_tOffText->GetValue()))
        m_dTOff = *typed;
    event.Skip();
}

} // namespace TorviKastelworksWidgets

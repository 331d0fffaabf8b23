#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsHumidityUNI10456Dlg.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviConstructionMaterialsHumidityUNI10456Dlg::TorviConstructionMaterialsHumidityUNI10456Dlg(wxWindow* parent)
    : HumidityUNI10456Dlg(parent, wxID_ANY, wxGetTranslation("Humidity computation"), wxDefaultPosition,
                          wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    m_pCondition23_50->SetLabel(" ");
    m_pCondition23_80->SetLabel(" ");
    // GTK checks the first button of a group and cannot uncheck a button on
    // its own: a hidden third button of the group holds the choice until the
    // user picks a condition.
    m_pNoCondition = new wxRadioButton(this, wxID_ANY, wxString());
    m_pNoCondition->Hide();
    m_pNoCondition->SetValue(true);
}

void TorviConstructionMaterialsHumidityUNI10456Dlg::setGraphicLayout(
    const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    if (!layout)
        return;
    layout->initControl(static_cast<wxWindow*>(this));
    if (auto* buttons = dynamic_cast<wxStdDialogButtonSizer*>(m_pOKButton->GetContainingSizer()))
        layout->initControl(buttons);
    layout->initWindowChildren(this);
}

void TorviConstructionMaterialsHumidityUNI10456Dlg::OnCondition23_50LeftDown(wxMouseEvent& event)
{
    m_pCondition23_50->SetValue(true);
    event.Skip();
}

void TorviConstructionMaterialsHumidityUNI10456Dlg::OnCondition23_80LeftDown(wxMouseEvent& event)
{
    m_pCondition23_80->SetValue(true);
    event.Skip();
}

void TorviConstructionMaterialsHumidityUNI10456Dlg::OnOK(wxCommandEvent& event)
{
    m_b80Percent = !m_pCondition23_50->GetValue();
    event.Skip();
}

} // namespace TorviKastelworksWidgets

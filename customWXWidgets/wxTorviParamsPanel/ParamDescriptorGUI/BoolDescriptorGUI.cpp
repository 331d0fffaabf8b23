/*
 * Shows a boolean parameter as a labelled check box and keeps the box and the stored value in
 * step. Incoming values are reduced to a plain bool by checkValue before set shows and stores
 * them; a click goes the other way, from the box to m_value and then to changed. The value may be
 * set before createGUI, which then shows it in the new box.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "parameter/Parameters.h"

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

BoolDescriptorGUI::BoolDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                                     const ButtonCallback& buttonCallback,
                                     const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
}

void BoolDescriptorGUI::checkValue(boost::any& value) const
{
    // The converting read takes a bool and any arithmetic value; a value it
    // cannot read gives way to the default.
    bool converted = false;
    // The map lookup does the conversion, so the lone value is wrapped in a one-entry map to use
    // it.
    const ci::ParameterMap probe{{"v", value}};
    if (!value.empty() && ci::get_param("v", probe, converted))
    {
        value = converted;
        return;
    }
    bool fallback = false;
    ci::get_param("default", m_descriptor, fallback);
    value = fallback;
}

void BoolDescriptorGUI::set(const boost::any& value)
{
    // checkValue rewrites its argument in place, so it works on a copy. It leaves a bool on both
    // of its paths, which is what keeps the any_cast below from throwing.
    boost::any checked = value;
    checkValue(checked);
    if (m_pCheckBox != nullptr)
        m_pCheckBox->SetValue(boost::any_cast<bool>(checked));
    m_value = checked;
}

void BoolDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pLabel != nullptr)
        corner = m_pLabel->GetPosition();
}

void BoolDescriptorGUI::enableInputs(bool enable)
{
    if (m_pCheckBox != nullptr)
        m_pCheckBox->Enable(enable);
}

// Only the box changes; m_value keeps what was last stored.
void BoolDescriptorGUI::showNoValue()
{
    if (m_pCheckBox != nullptr)
        m_pCheckBox->SetValue(false);
}

void BoolDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style,
                                  int row, int col)
{
    boost::shared_ptr<TorviGraphicLayout> layout;
    if (m_pControlsCreator != nullptr)
        layout = m_pControlsCreator->getGraphicLayout();
    addLabel(m_descriptor, layout, parent, sizer, style, row, col, false, false, 1, &m_pLabel, true);

    std::wstring tooltip;
    ci::get_param("tooltip", m_descriptor, tooltip);
    bool readOnly = false;
    ci::get_param("read_only", m_descriptor, readOnly);

    m_pCheckBox = new wxCheckBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
    m_pCheckBox->Bind(wxEVT_CHECKBOX, &BoolDescriptorGUI::OnCheckBoxClicked, this);
    if (!tooltip.empty())
        m_pCheckBox->SetToolTip(wxString(tooltip));
    m_pCheckBox->Enable(!readOnly);
    // Only the copy is normalised for display, and m_value stays as it was.
    if (!m_value.empty())
    {
        boost::any shown = m_value;
        checkValue(shown);
        m_pCheckBox->SetValue(boost::any_cast<bool>(shown));
    }

    // A descriptor choice of 1 leaves one more column free after the label. With col 0 the box
    // starts at column 2 and m_iCols becomes 4; otherwise it starts at 1 and m_iCols is 3.
    const int column = m_iDescriptorChoice == 1 ? col + 2 : col + 1;
    sizer->Add(m_pCheckBox, wxGBPosition(row, column), wxGBSpan(1, 2),
               wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, style.border);
    // The label's column, any type choice's column and the box's two: side
    // by side, the next control starts after the box.
    m_iRows = 1;
    m_iCols = column - col + 2;
}

void BoolDescriptorGUI::OnCheckBoxClicked(wxCommandEvent& /*event*/)
{
    // The value is stored before the report, so whoever changed notifies can read the new state.
    // wxCheckBox::SetValue sends no click event, so set does not come through here.
    m_value = m_pCheckBox->GetValue();
    changed();
}

} // namespace TorviKastelworksWidgets

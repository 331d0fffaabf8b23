/*
 * Offers a button that opens a modal window on the results held in m_value. results() decides
 * whether there is anything to show, both for the button's state and for a click. set() and
 * enableInputs() each change one of the two conditions for the button and leave the rest to
 * updateButton(). createGUI() calls that too, so a state set before the button existed takes
 * effect.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/HC2DDynamicLagResultsDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"

#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/button.h>
#include <wx/gbsizer.h>

namespace TorviKastelworksWidgets
{

HC2DDynamicLagResultsDescriptorGUI::HC2DDynamicLagResultsDescriptorGUI(
    const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
    const ButtonCallback& buttonCallback, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    int descriptorChoice)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
}

// Null for a value of another type and for a Results that tests false. The pointer leads into
// m_value and is good only until that changes.
const HC2DDynamicLagResultsDescriptorGUI::Results* HC2DDynamicLagResultsDescriptorGUI::results() const
{
    const auto* held = boost::any_cast<Results>(&m_value);
    return held != nullptr && *held ? held : nullptr;
}

void HC2DDynamicLagResultsDescriptorGUI::checkValue(boost::any& value) const
{
    // After this the value holds a Results, possibly an empty one, for which the button stays
    // disabled.
    if (boost::any_cast<Results>(&value) == nullptr)
        value = Results();
}

void HC2DDynamicLagResultsDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    m_value = checked;
    updateButton();
}

void HC2DDynamicLagResultsDescriptorGUI::updateButton()
{
    if (m_pButton != nullptr)
        m_pButton->Enable(m_bInputsEnabled && results() != nullptr);
}

void HC2DDynamicLagResultsDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pButton != nullptr)
        corner = m_pButton->GetPosition();
}

void HC2DDynamicLagResultsDescriptorGUI::enableInputs(bool enable)
{
    // Kept in a member because the button may not exist yet, and because results arriving later
    // must not enable a button whose inputs are off.
    m_bInputsEnabled = enable;
    updateButton();
}

void HC2DDynamicLagResultsDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                                   const ParamDescriptorGUIStyle& style, int row, int col)
{
    std::wstring name;
    ci::get_param("name", m_descriptor, name);
    // The button is a child of `parent`, which destroys it; m_pButton does not own it.
    m_pButton = new wxButton(parent, wxID_ANY, wxString(name), wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT, wxDefaultValidator, "button");
    sizer->Add(m_pButton, wxGBPosition(row, col), wxGBSpan(1, 1), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL,
               style.border);
    if (m_pControlsCreator != nullptr)
        if (const boost::shared_ptr<TorviGraphicLayout> layout = m_pControlsCreator->getGraphicLayout())
            layout->initControl(m_pButton);
    m_pButton->Bind(wxEVT_BUTTON, &HC2DDynamicLagResultsDescriptorGUI::OnShow, this);
    m_iRows = 1;
    m_iCols = 1;
    updateButton();
}

// Does nothing, since the button only shows the results and leaves no edit to store.
void HC2DDynamicLagResultsDescriptorGUI::changed() {}

void HC2DDynamicLagResultsDescriptorGUI::OnShow(wxCommandEvent& event)
{
    const Results* shown = results();
    if (shown == nullptr)
        return;
    // The dialog opens over the window that holds the clicked button; the parent panel stands in
    // when the event carries no window.
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* parent = button != nullptr ? button->GetParent() : getParentPanel();
    boost::shared_ptr<TorviGraphicLayout> layout;
    if (m_pControlsCreator != nullptr)
        layout = m_pControlsCreator->getGraphicLayout();
    // A reference of its own: the panel may be given other values while the
    // window is open.
    const Results keep = *shown;
    // `keep` is declared before the dialog and so outlives it.
    TorviHC2DDynamicLagResultsDlg dialog(parent, keep, m_unitsManager, layout);
    ci::wx::PlacementHold placement(dialog);
    // Placed between construction and ShowModal(): the position depends on the dialog's size, and
    // ShowModal() returns only once the window is closed.
    if (button != nullptr)
        placement.place(besideOwningPanel(*button, dialog.GetSize()));
    dialog.ShowModal();
}

} // namespace TorviKastelworksWidgets

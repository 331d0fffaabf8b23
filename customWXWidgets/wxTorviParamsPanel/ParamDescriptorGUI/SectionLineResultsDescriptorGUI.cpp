/*
 * Shows a section result as a button that opens a modal results window. A value passes through a
 * type check into the stored member, and the button is enabled only while that member holds a
 * non-null record. Values may arrive before or after the button is created, so both paths end in
 * the same button update.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/SectionLineResultsDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"

#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/button.h>
#include <wx/gbsizer.h>

#include <string>

namespace TorviKastelworksWidgets
{

namespace
{

using ci::heat_conduction_2d::SectionElementResultsInput;
using ci::heat_conduction_2d::SectionElementResultsInputGlaser13788;
using ci::heat_conduction_2d::SectionElementResultsInputGlaserSimulation;
using ci::heat_conduction_2d::SectionElementResultsInputSample;

// The record a value holds, null for an empty pointer or a value of any other
// type. The pointer types are matched exactly, as the runs store them.
boost::shared_ptr<SectionElementResultsInput> heldRecord(const boost::any& value)
{
    // boost::any_cast on a pointer gives null unless the stored type is exactly the one asked for;
    // a shared pointer to a derived record is not found as one to the base. Hence each type is
    // tried in turn, and the match converts to the base pointer, sharing ownership. A new record
    // type must be added here and in checkValue.
    if (const auto* base = boost::any_cast<boost::shared_ptr<SectionElementResultsInput>>(&value))
        return *base;
    if (const auto* monthly =
            boost::any_cast<boost::shared_ptr<SectionElementResultsInputGlaser13788>>(&value))
        return *monthly;
    if (const auto* simulation =
            boost::any_cast<boost::shared_ptr<SectionElementResultsInputGlaserSimulation>>(&value))
        return *simulation;
    if (const auto* sample = boost::any_cast<boost::shared_ptr<SectionElementResultsInputSample>>(&value))
        return *sample;
    return {};
}

} // namespace

SectionLineResultsDescriptorGUI::SectionLineResultsDescriptorGUI(
    const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
    const ButtonCallback& buttonCallback, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    int descriptorChoice)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
}

SectionLineResultsDescriptorGUI::~SectionLineResultsDescriptorGUI() = default;

void SectionLineResultsDescriptorGUI::checkValue(boost::any& value) const
{
    using Base = boost::shared_ptr<SectionElementResultsInput>;
    // Only the type is tested, not the pointer: an empty pointer of an accepted type stays as it
    // is, and heldRecord later reports it as null.
    if (boost::any_cast<Base>(&value) != nullptr ||
        boost::any_cast<boost::shared_ptr<SectionElementResultsInputGlaser13788>>(&value) != nullptr ||
        boost::any_cast<boost::shared_ptr<SectionElementResultsInputGlaserSimulation>>(&value) != nullptr ||
        boost::any_cast<boost::shared_ptr<SectionElementResultsInputSample>>(&value) != nullptr)
        return;
    // Anything else, an empty boost::any included, becomes a null base pointer, so the stored
    // value always has an accepted type after set.
    value = Base();
}

void SectionLineResultsDescriptorGUI::set(const boost::any& value)
{
    // Checked on a copy, since checkValue may replace what it is given and the caller's value is
    // const.
    boost::any checked = value;
    checkValue(checked);
    m_value = checked;
    updateButton();
}

void SectionLineResultsDescriptorGUI::updateButton()
{
    // Null until createGUI has run; a value set earlier is kept, and createGUI applies its state
    // at the end.
    if (m_pShowButton != nullptr)
        m_pShowButton->Enable(heldRecord(m_value) != nullptr);
}

void SectionLineResultsDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    // Without a button the caller's corner is left untouched.
    if (m_pShowButton != nullptr)
        corner = m_pShowButton->GetPosition();
}

void SectionLineResultsDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                                const ParamDescriptorGUIStyle& style, int row, int col)
{
    std::wstring name;
    ci::get_param("name", m_descriptor, name);
    // Created above the visible area of the parent, so it does not show at the origin before the
    // sizer moves it into its cell.
    m_pShowButton = new wxButton(parent, wxID_ANY, wxString(name), wxPoint(0, -100), wxDefaultSize,
                                 wxBU_EXACTFIT, wxDefaultValidator, "button");
    if (m_pControlsCreator != nullptr && m_pControlsCreator->getGraphicLayout())
        m_pControlsCreator->getGraphicLayout()->initControl(m_pShowButton);

    // One row and two columns are the starting value handed to getSpan together with the
    // descriptor.
    wxGBSpan span(1, 2);
    getSpan(m_descriptor, span);
    sizer->Add(m_pShowButton, wxGBPosition(row, col), span, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL,
               style.border);
    m_pShowButton->Bind(wxEVT_BUTTON, &SectionLineResultsDescriptorGUI::OnShow, this);
    // One row and two columns whatever span the descriptor gives: the panel
    // advances past the button by these.
    m_iRows = 1;
    m_iCols = 2;
    updateButton();
}

void SectionLineResultsDescriptorGUI::OnShow(wxCommandEvent& /*event*/)
{
    // Holds the record while the window is open, whatever the panel is given
    // meanwhile.
    const boost::shared_ptr<SectionElementResultsInput> record = heldRecord(m_value);
    // Checked again at the click, because the dialog is given the raw pointer and must not be
    // opened on a null record.
    if (!record || m_pShowButton == nullptr)
        return;
    boost::shared_ptr<TorviGraphicLayout> layout;
    if (m_pControlsCreator != nullptr)
        layout = m_pControlsCreator->getGraphicLayout();
    // The run names the element on its chart's descriptors.
    std::wstring element;
    ci::get_param("element_name", m_descriptor, element);
    // Destroyed as soon as it closes.
    TorviSectionLinesResultsDlg dialog(m_pShowButton->GetParent(), record.get(), m_unitsManager, layout,
                                       element);
    // Declared after the dialog, so it is destroyed before it, and it stays alive throughout
    // ShowModal.
    ci::wx::PlacementHold placement(dialog);
    // The dialog's own size, known once it is constructed, is what the room beside the panel is
    // sought for. The button serves as the anchor from which the owning panel is found.
    placement.place(besideOwningPanel(*m_pShowButton, dialog.GetSize()));
    // Blocks until the window is closed, which keeps the local record, layout and placement alive
    // for as long as the dialog uses them.
    dialog.ShowModal();
}

// Nothing to do here: set refreshes the button itself.
void SectionLineResultsDescriptorGUI::changed() {}

} // namespace TorviKastelworksWidgets

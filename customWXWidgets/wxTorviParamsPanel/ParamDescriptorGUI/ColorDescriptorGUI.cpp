/*
 * Shows a colour parameter as a swatch and lets the user change it through one of two pickers.
 * createGUI decides which: with custom controls and a graphic layout it makes a panel with a
 * TorviColorCtrl, otherwise a wxColourPickerCtrl whose button is rerouted to a wxColourDialog.
 * Both routes end alike, with the new colour put in m_value and changed called, in OnColourChanged
 * or OnButtonClicked. changed and set are virtual, so a derived class can keep another kind of
 * value behind the same swatch.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/ColorDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviColorCtrl/ColorRules.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Parameters.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/clrpicker.h>
#include <wx/colordlg.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

bool ColorDescriptorGUI::m_bContinuousUpdate = true;

namespace
{

using Colour4 = ci::math::vec4<float>;

// Alpha is not shown: the result is opaque whatever colour.w holds.
wxColour displayColour(const Colour4& colour)
{
    return wxColour(color::shownChannel(colour.x), color::shownChannel(colour.y),
                    color::shownChannel(colour.z), 255);
}

// Maps bytes back to [0, 1], so 51 becomes 0.2. A wxColour has 8 bits per channel, so a colour
// stored this way has at most 256 levels in each.
Colour4 storedColour(const wxColour& shown)
{
    return {shown.Red() / 255.0f, shown.Green() / 255.0f, shown.Blue() / 255.0f, 1.0f};
}

} // namespace

ColorDescriptorGUI::ColorDescriptorGUI(const ci::ParameterMap& descriptor,
                                       const ChangedCallback& changedCallback,
                                       const ButtonCallback& buttonCallback,
                                       const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                       int descriptorChoice)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
}

void ColorDescriptorGUI::checkValue(boost::any& value) const
{
    // The cast needs the exact type; a vector of another element type is replaced by the default
    // as well.
    if (boost::any_cast<Colour4>(&value) != nullptr)
        return;
    Colour4 fallback;
    ci::get_param("default", m_descriptor, fallback);
    value = fallback;
}

void ColorDescriptorGUI::set(const boost::any& value)
{
    // Not the virtual check: the gained colour shows its colour through here.
    boost::any checked = value;
    ColorDescriptorGUI::checkValue(checked);
    const wxColour shown = displayColour(boost::any_cast<Colour4>(checked));
    if (m_bCustomWidget)
    {
        m_pColorWidget->SetBackgroundColour(shown);
        m_pColorWidget->Refresh();
    }
    else if (auto* picker = dynamic_cast<wxColourPickerCtrl*>(m_pColorWidget))
        picker->SetColour(shown);
    // The value is stored as given, not as shown: a red of 2.0 stays 2.0 although the swatch shows
    // it as 1.0.
    m_value = checked;
}

wxColour ColorDescriptorGUI::shownColour() const
{
    if (m_bCustomWidget)
        return m_pColorWidget->GetBackgroundColour();
    if (const auto* picker = dynamic_cast<const wxColourPickerCtrl*>(m_pColorWidget))
        return picker->GetColour();
    // Reached when neither kind of widget is there, as before createGUI.
    return *wxBLACK;
}

void ColorDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pLabel != nullptr)
        corner = m_pLabel->GetPosition();
}

void ColorDescriptorGUI::enableInputs(bool enable)
{
    if (m_pColorWidget != nullptr)
        m_pColorWidget->Enable(enable);
}

bool ColorDescriptorGUI::hasSubDlgOpen() const
{
    return (m_pColorCtrl != nullptr && m_pColorCtrl->IsShown()) || m_bSubDlgOpen;
}

void ColorDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                   const ParamDescriptorGUIStyle& style, int row, int col)
{
    boost::shared_ptr<TorviGraphicLayout> layout;
    if (m_pControlsCreator != nullptr)
        layout = m_pControlsCreator->getGraphicLayout();
    // addLabel tells whether it placed a label. Without one the swatch moves one column to the
    // left.
    const int labelColumns =
        addLabel(m_descriptor, layout, parent, sizer, style, row, col, false, false, 1, &m_pLabel, true) ? 1
                                                                                                         : 0;

    m_bReadOnly = false;
    ci::get_param("read_only", m_descriptor, m_bReadOnly);
    std::wstring tooltip;
    ci::get_param("tooltip", m_descriptor, tooltip);
    wxSize size = wxDefaultSize;
    ci::get_param("size", m_descriptor, size);

    if (ParamDescriptorGUI::m_bUseCustomControls && layout)
    {
        // -1 is the wxWidgets mark for an unset dimension. Each one is filled in on its own from
        // the parent's text size, so a descriptor may fix just the width or just the height.
        if (size.x == -1)
            size.x = parent->GetTextExtent("XXXX").x;
        if (size.y == -1)
            size.y = parent->GetTextExtent("X").y;
        auto* swatch =
            new wxPanel(parent, wxID_ANY, wxPoint(0, -100), size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
        // A read-only swatch gets no press handler, so its picker is not opened from here.
        if (!m_bReadOnly)
            swatch->Bind(wxEVT_LEFT_DOWN, &ColorDescriptorGUI::OnColourLeftDown, this);
        m_pColorWidget = swatch;
        m_pColorCtrl = new TorviColorCtrl(swatch, layout, m_bContinuousUpdate);
        m_pColorCtrl->Bind(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED, &ColorDescriptorGUI::OnColourChanged,
                           this);
        layout->initControl(m_pColorCtrl);
        m_bCustomWidget = true;
    }
    else
    {
        auto* picker = new wxColourPickerCtrl(parent, wxID_ANY, *wxBLACK, wxPoint(0, -100), size, 0,
                                              wxDefaultValidator, "colourpicker");
        // The button opens the platform dialog through OnButtonClicked only.
        // Where the button is native (GTK), it sends no button event and
        // opens a chooser of its own: its presses and its activation keys are
        // taken before it sees them.
        wxControl* button = picker->GetPickerCtrl();
        if (!m_bReadOnly)
            button->Bind(wxEVT_BUTTON, &ColorDescriptorGUI::OnButtonClicked, this);
        // These three are bound for a read-only parameter too: the handlers then swallow the
        // press, where an unbound native button would still open its chooser.
        button->Bind(wxEVT_LEFT_DOWN, &ColorDescriptorGUI::OnPickerButtonLeftDown, this);
        button->Bind(wxEVT_LEFT_DCLICK, &ColorDescriptorGUI::OnPickerButtonLeftDown, this);
        button->Bind(wxEVT_KEY_DOWN, &ColorDescriptorGUI::OnPickerButtonKeyDown, this);
        m_pColorWidget = picker;
    }
    if (!tooltip.empty())
        m_pColorWidget->SetToolTip(wxString(tooltip));
    // This is the virtual set, so a derived class shows its own kind of value. It needs
    // m_pColorWidget, which both branches above have assigned by now.
    if (!m_value.empty())
        set(m_value);

    // With col 0, a label and a descriptor choice of 1, the swatch lands in column 2. m_iCols
    // below is 3 in every case, so what follows starts at the same column with or without these
    // extras.
    const int column = col + labelColumns + (m_iDescriptorChoice == 1 ? 1 : 0);
    sizer->Add(m_pColorWidget, wxGBPosition(row, column), wxGBSpan(1, 1),
               wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, style.border);
    m_iRows = 1;
    m_iCols = 3;
}

void ColorDescriptorGUI::OnColourLeftDown(wxMouseEvent& event)
{
    // Beside the panel of the swatch it changes, as every window that explains a panel.
    ci::wx::PlacementHold placement(*m_pColorCtrl);
    placement.place(besideOwningPanel(*m_pColorWidget, m_pColorCtrl->GetSize()));
    // The picker starts from the colour on the swatch, not from m_value, so it opens with clamped
    // 8-bit channels. m_value is left alone until the picker reports a change.
    const wxColour shown = m_pColorWidget->GetBackgroundColour();
    m_pColorCtrl->setRGB({shown.Red() / 255.0f, shown.Green() / 255.0f, shown.Blue() / 255.0f});
    // Blocks until the picker closes; its changes arrive meanwhile through OnColourChanged. The
    // placement object lives until the end of this method and so spans the whole time the picker
    // is open.
    m_pColorCtrl->ShowModal();
    event.Skip();
}

void ColorDescriptorGUI::OnColourChanged(wxCommandEvent& event)
{
    const color::Rgb rgb = m_pColorCtrl->getRGB();
    m_pColorWidget->SetBackgroundColour(wxColour(
        color::truncatedChannel(rgb.x), color::truncatedChannel(rgb.y), color::truncatedChannel(rgb.z)));
    // The unrounded channels are stored, while the swatch above gets bytes. This must come before
    // changed, which an override may use to replace m_value with its own kind of value.
    m_value = Colour4(rgb.x, rgb.y, rgb.z, 1.0f);
    changed();
    m_pColorWidget->Refresh(true);
    // With continuous update off, the first reported change also closes the picker.
    if (!m_bContinuousUpdate && m_pColorCtrl->IsModal())
        m_pColorCtrl->EndModal(wxID_OK);
    event.Skip();
}

void ColorDescriptorGUI::OnPickerButtonLeftDown(wxMouseEvent& /*event*/)
{
    // Not skipped: the native button never sees the press.
    if (m_bReadOnly)
        return;
    // The event only serves as an argument: the handler is called directly and nothing is sent
    // through the event system.
    wxCommandEvent pressed(wxEVT_BUTTON, m_pColorWidget->GetId());
    OnButtonClicked(pressed);
}

void ColorDescriptorGUI::OnPickerButtonKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key != WXK_SPACE && key != WXK_RETURN && key != WXK_NUMPAD_ENTER)
    {
        // Other keys go on to the button, so moving the focus with Tab keeps working. The
        // activation keys are not skipped, even when read-only.
        event.Skip();
        return;
    }
    if (m_bReadOnly)
        return;
    wxCommandEvent pressed(wxEVT_BUTTON, m_pColorWidget->GetId());
    OnButtonClicked(pressed);
}

void ColorDescriptorGUI::OnButtonClicked(wxCommandEvent& event)
{
    auto* picker = dynamic_cast<wxColourPickerCtrl*>(m_pColorWidget);
    if (picker == nullptr)
        return;
    if (wxWindow* panel = getParentPanel())
        panel->SetFocus();
    wxColourData data;
    data.SetColour(picker->GetColour());
    // On Windows this opens the dialog with its custom colour part already unfolded.
    data.SetChooseFull(true);
    wxColourDialog dialog(picker->GetParent(), &data);
    ci::wx::PlacementHold placement(dialog);
    placement.place(besideOwningPanel(*picker, dialog.GetSize()));
    // Set around the modal loop so that hasSubDlgOpen answers true while the dialog is up. It is
    // cleared only after changed, so listeners called from there still see a dialog as open.
    m_bSubDlgOpen = true;
    if (dialog.ShowModal() == wxID_OK)
    {
        // The picker takes the colour first and the value is read back from it, so the two agree.
        // If the dialog is cancelled, neither changes and nothing is reported.
        picker->SetColour(dialog.GetColourData().GetColour());
        m_value = storedColour(picker->GetColour());
        changed();
    }
    m_bSubDlgOpen = false;
    event.Skip();
}

} // namespace TorviKastelworksWidgets

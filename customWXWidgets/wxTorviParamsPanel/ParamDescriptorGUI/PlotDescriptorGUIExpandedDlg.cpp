/*
 * Builds a dialog around a single chart control, handing it the units manager and the input before
 * the sizer measures the window. The control is a child window, so wxWidgets destroys it together
 * with the dialog.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIExpandedDlg.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"

#include "wxTorviGraphicLayout/DialogEscape.h"

#include <wx/settings.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

PlotDescriptorGUIExpandedDlg::PlotDescriptorGUIExpandedDlg(
    wxWindow* parent, const boost::shared_ptr<PlotDescriptorGUIControlInput>& input,
    const boost::shared_ptr<ci::UnitsManager>& unitsManager, wxWindowID id, const wxString& title,
    const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pControl = new PlotDescriptorGUIControl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE, "Plot control");
    m_pControl->m_pUnitsManager = unitsManager;
    m_pControl->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // This minimum decides the opening size: Fit below replaces the size given to the constructor,
    // and with the 5 pixel border on each side the client area becomes 510 x 410.
    m_pControl->SetMinSize(wxSize(500, 400));
    m_pControl->setInput(input);
    sizer->Add(m_pControl, 1, wxALL | wxEXPAND, 5);
    SetSizer(sizer);
    Layout();
    sizer->Fit(this);
    // A chart to read, without buttons: Escape closes it as the close box does.
    closeOnEscape(*this);
}

} // namespace TorviKastelworksWidgets

#include "wxTorviParamsPanel/TorviParamsScrolledDlg.h"

#include "wxTorviParamsPanel/ParamsDlgSupport.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

TorviParamsScrolledDlg::TorviParamsScrolledDlg(wxWindow* parent,
                                               const std::vector<ci::ParameterMap>& descriptors,
                                               const ci::ParameterMap& parameters, long dialogStyle,
                                               const ParamDescriptorGUIStyle& controlStyle,
                                               const wxString& panelText,
                                               const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                               const boost::shared_ptr<TorviGraphicLayout>& layout,
                                               const ParamDescriptorGUI::ButtonCallback& buttonCallback)
    : ParamsDialog(parent, wxID_ANY, wxGetTranslation("Parameters"), wxDefaultPosition, wxDefaultSize,
                   dialogStyle)
{
    for (TorviScrollBar* bar : {m_pVerticalScrollBar, m_pHorizontalScrollBar})
    {
        bar->setColors(wxColour(130, 130, 130), wxColour(150, 150, 150));
        if (layout)
            layout->initControl(bar);
    }
    // The area shows its own bars, when needed; the themed ones stay hidden.
    m_pScrolledArea->ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_DEFAULT);
    m_pVerticalScrollBar->Hide();
    m_pHorizontalScrollBar->Hide();

    m_pParamsPanel = createDialogParamsPanel(m_pScrolledArea, controlStyle, buttonCallback);
    setGraphicLayout(layout);
    m_pParamsPanel->setUnitsManager(unitsManager);
    m_pParamsPanel->setLayoutCallback([this] { paramsPanelLayoutCallback(); });
    m_pParamsPanel->setPanelText(panelText);
    m_pParamsPanel->setDescriptors(descriptors, parameters);

    m_pScrolledArea->GetSizer()->Insert(1, m_pParamsPanel, 0, wxEXPAND | wxALL, 5);
    // A panel that is not to be centred vertically starts at the top of the
    // area, without a band above it when the dialog is taller than it.
    if (!controlStyle.centerVertical)
        m_pScrolledArea->GetSizer()->GetItem(std::size_t(0))->SetProportion(0);
    finishConstruction(descriptors, layout);

    // As large as the panel with its bar beside it; a panel taller or wider
    // than the screen scrolls instead of pushing OK and Cancel off it.
    const wxSize panelSize = m_pParamsPanel->GetSize();
    wxSize size(panelSize.x + m_pVerticalScrollBar->GetSize().x + 40, panelSize.y + GetSize().y);
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen =
        wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0U).GetClientArea();
    size.x = std::min(size.x, screen.width);
    size.y = std::min(size.y, screen.height);
    SetSize(size);
}

bool TorviParamsScrolledDlg::showParameter(const std::vector<std::string>& path)
{
    if (path.empty())
        return false;
    wxPoint corner;
    if (m_pParamsPanel->getParameterTopLeft(path, corner))
    {
        int unitX = 0;
        int unitY = 0;
        m_pScrolledArea->GetScrollPixelsPerUnit(&unitX, &unitY);
        m_pScrolledArea->Scroll(unitX > 0 ? corner.x / unitX : -1, unitY > 0 ? corner.y / unitY : -1);
    }
    return m_pParamsPanel->showParameter(path);
}

wxSize TorviParamsScrolledDlg::contentSize() const
{
    // The area's sizer needs its panel with the border around it: the dialog
    // grows or shrinks by the difference to what the area shows now.
    return GetSize() + m_pScrolledArea->GetSizer()->GetMinSize() - m_pScrolledArea->GetClientSize();
}

void TorviParamsScrolledDlg::paramsPanelLayoutCallback()
{
    Layout();
    m_pMainSizer->Fit(this);
    Refresh();
}

void TorviParamsScrolledDlg::OnOK(wxCommandEvent& event)
{
    acceptParameters(event);
}

} // namespace TorviKastelworksWidgets

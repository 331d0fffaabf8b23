#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "wxTorviParamsPanel/ParamsDlgSupport.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/intl.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviParamsDlg::TorviParamsDlg(wxWindow* parent, const std::vector<ci::ParameterMap>& descriptors,
                               const ci::ParameterMap& parameters, long dialogStyle,
                               const ParamDescriptorGUIStyle& controlStyle, const wxString& panelText,
                               const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                               const boost::shared_ptr<TorviGraphicLayout>& layout,
                               const ParamDescriptorGUI::ButtonCallback& buttonCallback)
    : ParamsDialog(parent, wxID_ANY, wxGetTranslation("Parameters"), wxDefaultPosition, wxDefaultSize,
                   dialogStyle)
{
    m_pParamsPanel = createDialogParamsPanel(this, controlStyle, buttonCallback);
    setGraphicLayout(layout);
    m_pParamsPanel->setUnitsManager(unitsManager);
    m_pParamsPanel->setLayoutCallback([this] { paramsPanelLayoutCallback(); });
    m_pParamsPanel->setPanelText(panelText);
    m_pParamsPanel->setDescriptors(descriptors, parameters);

    m_pMainSizer->Insert(1, m_pParamsPanel, 1, wxEXPAND | wxALL, 5);
    // Tab rows as wide as their tabs (up to the work area) before the dialog takes its size.
    keepTabsWhole(*this);
    finishConstruction(descriptors, layout);
}

bool TorviParamsDlg::selectInputContent(const std::vector<std::string>& path)
{
    return m_pParamsPanel->selectInputContent(path);
}

void TorviParamsDlg::SetTitle(const wxString& title)
{
    TorviParamsDlgBase::SetTitle(title);
    keepTitleReadable(*this);
}

void TorviParamsDlg::paramsPanelLayoutCallback()
{
    Freeze();
    keepTabsWhole(*this);
    Layout();
    m_pMainSizer->Fit(this);
    keepTitleReadable(*this);
    Refresh();
    Thaw();
}

void TorviParamsDlg::OnOK(wxCommandEvent& event)
{
    acceptParameters(event);
}

} // namespace TorviKastelworksWidgets

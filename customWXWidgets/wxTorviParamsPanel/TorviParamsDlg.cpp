#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"
#include "wxTorviParamsPanel/ParamsDlgSupport.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "Translation.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviParamsDlg::TorviParamsDlg(wxWindow* parent, const std::vector<ci::ParameterMap>& descriptors,
                               const ci::ParameterMap& parameters, long dialogStyle,
                               const ParamDescriptorGUIStyle& controlStyle, const wxString& panelText,
                               const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                               const boost::shared_ptr<TorviGraphicLayout>& layout,
                               const ParamDescriptorGUI::ButtonCallback& buttonCallback)
    : TorviParamsDlgBase(parent, wxID_ANY, wxGetTranslation("Parameters"), wxDefaultPosition, wxDefaultSize,
                         dialogStyle)
{
    m_pParamsPanel = createDialogParamsPanel(this, controlStyle, buttonCallback);
    setGraphicLayout(layout);
    m_pParamsPanel->setUnitsManager(unitsManager);
    m_pParamsPanel->setLayoutCallback([this] { paramsPanelLayoutCallback(); });
    m_pParamsPanel->setPanelText(panelText);
    m_pParamsPanel->setDescriptors(descriptors, parameters);

    m_pMainSizer->Insert(1, m_pParamsPanel, 1, wxEXPAND | wxALL, 5);
    if (!hasEditableDescriptor(descriptors))
        m_pButtonSizer->ShowItems(false);
    if (layout)
        layout->initControl(m_pButtonSizer);
    Layout();
    m_pMainSizer->Fit(this);
}

const std::vector<ci::ParameterMap>& TorviParamsDlg::getDescriptors() const
{
    return m_pParamsPanel->getDescriptors();
}

void TorviParamsDlg::setParamsChangedCallback(const boost::function0<void>& callback)
{
    m_pParamsPanel->setParamsChangedCallback(callback);
}

void TorviParamsDlg::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    m_pParamsPanel->setUnitsManager(unitsManager);
}

void TorviParamsDlg::setParameters(const ci::ParameterMap& parameters)
{
    m_pParamsPanel->setParameters(parameters);
}

const ci::ParameterMap& TorviParamsDlg::getParameters() const
{
    return m_pParamsPanel->getParameters(false);
}

bool TorviParamsDlg::showParameter(const std::vector<std::string>& path)
{
    return m_pParamsPanel->showParameter(path);
}

wxWindow* TorviParamsDlg::getParameterMainWidget(const std::vector<std::string>& path) const
{
    return m_pParamsPanel->getParameterMainWidget(path);
}

void TorviParamsDlg::setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    if (layout)
        layout->initControl(static_cast<wxWindow*>(this));
    m_pParamsPanel->setGraphicLayout(layout);
}

void TorviParamsDlg::closeChildWindows()
{
    m_pParamsPanel->closeChildWindows();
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
    Layout();
    m_pMainSizer->Fit(this);
    keepTitleReadable(*this);
    Refresh();
    Thaw();
}

void TorviParamsDlg::OnOK(wxCommandEvent& event)
{
    // A strict field whose text is no number (or no length) keeps the dialog
    // open, with the focus back on the field and its text selected.
    if (StrictNumberValidator* refused = findRefusedField(this))
    {
        wxMessageBox(refused->refusal(), wxString(ci::Translation::getTranslation("Error")), wxOK | wxICON_ERROR,
                     this);
        if (wxTextCtrl* text = refused->textCtrl())
        {
            bringToFront(*text);
            text->SetFocus();
            text->SelectAll();
        }
        return;
    }
    m_pParamsPanel->syncParameters();
    event.Skip();
}

} // namespace TorviKastelworksWidgets

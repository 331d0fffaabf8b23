#include "wxTorviParamsPanel/ParamsDialog.h"

#include "wxTorviParamsPanel/ParamsDlgSupport.h"
#include "wxTorviParamsPanel/TorviParamsDlgBase.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsScrolledDlgBase.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "Translation.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

template <class FormBase> const std::vector<ci::ParameterMap>& ParamsDialog<FormBase>::getDescriptors() const
{
    return m_pParamsPanel->getDescriptors();
}

template <class FormBase>
void ParamsDialog<FormBase>::setParamsChangedCallback(const boost::function0<void>& callback)
{
    m_pParamsPanel->setParamsChangedCallback(callback);
}

template <class FormBase>
void ParamsDialog<FormBase>::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    m_pParamsPanel->setUnitsManager(unitsManager);
}

template <class FormBase> void ParamsDialog<FormBase>::setParameters(const ci::ParameterMap& parameters)
{
    m_pParamsPanel->setParameters(parameters);
}

template <class FormBase> const ci::ParameterMap& ParamsDialog<FormBase>::getParameters() const
{
    return m_pParamsPanel->getParameters(false);
}

template <class FormBase> bool ParamsDialog<FormBase>::showParameter(const std::vector<std::string>& path)
{
    return m_pParamsPanel->showParameter(path);
}

template <class FormBase>
wxWindow* ParamsDialog<FormBase>::getParameterMainWidget(const std::vector<std::string>& path) const
{
    return m_pParamsPanel->getParameterMainWidget(path);
}

template <class FormBase>
void ParamsDialog<FormBase>::setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    if (layout)
        layout->initControl(static_cast<wxWindow*>(this));
    m_pParamsPanel->setGraphicLayout(layout);
}

template <class FormBase> void ParamsDialog<FormBase>::closeChildWindows()
{
    m_pParamsPanel->closeChildWindows();
}

template <class FormBase> void ParamsDialog<FormBase>::acceptParameters(wxCommandEvent& event)
{
    wxWindow* const dialog = static_cast<wxWindow*>(this);
    if (StrictNumberValidator* refused = findRefusedField(dialog))
    {
        wxMessageBox(refused->refusal(), wxString(ci::Translation::getTranslation("Error")), wxOK | wxICON_ERROR,
                     dialog);
        if (wxTextCtrl* text = refused->textCtrl())
        {
            bringToFront(*text);
            text->SetFocus();
            text->SelectAll();
        }
        return;
    }
    m_pParamsPanel->syncParameters();
    if (m_acceptCheck)
    {
        const wxString refusal = m_acceptCheck(getParameters());
        if (!refusal.empty())
        {
            wxMessageBox(refusal, wxString(ci::Translation::getTranslation("Error")), wxOK | wxICON_ERROR, dialog);
            return;
        }
    }
    event.Skip();
}

template <class FormBase>
void ParamsDialog<FormBase>::finishConstruction(const std::vector<ci::ParameterMap>& descriptors,
                                                const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    if (!hasEditableDescriptor(descriptors))
        this->m_pButtonSizer->ShowItems(false);
    if (layout)
        layout->initControl(this->m_pButtonSizer);
    this->Layout();
    this->m_pMainSizer->Fit(this);
}

template class ParamsDialog<TorviParamsDlgBase>;
template class ParamsDialog<TorviParamsScrolledDlgBase>;

} // namespace TorviKastelworksWidgets

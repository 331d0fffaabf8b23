#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamsDialog.h"
#include "wxTorviParamsPanel/TorviParamsDlgBase.h"

namespace TorviKastelworksWidgets
{

extern template class ParamsDialog<TorviParamsDlgBase>;

struct ParamDescriptorGUIStyle;

// A modal dialog editing a descriptor list and its parameter map in a
// parameter panel at its natural size, above OK and Cancel. OK first makes
// every control report what it shows (a value typed but not yet confirmed
// included); Cancel neither syncs nor restores, as each edit has already
// reached the params-changed callback. Without an editable descriptor there
// are no buttons and the close box ends the dialog with wxID_CANCEL. The
// title is "Parameters" until the caller sets another.
class TorviParamsDlg : public ParamsDialog<TorviParamsDlgBase>
{
public:
    TorviParamsDlg(wxWindow* parent, const std::vector<ci::ParameterMap>& descriptors,
                   const ci::ParameterMap& parameters, long dialogStyle,
                   const ParamDescriptorGUIStyle& controlStyle, const wxString& panelText,
                   const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                   const boost::shared_ptr<TorviGraphicLayout>& layout,
                   const ParamDescriptorGUI::ButtonCallback& buttonCallback);

    virtual bool selectInputContent(const std::vector<std::string>& path);

    // The panel's layout changed: lay out and refit, frozen meanwhile.
    void paramsPanelLayoutCallback();

    // The dialog widens to the title when it needs to.
    void SetTitle(const wxString& title) override;

protected:
    void OnOK(wxCommandEvent& event) override;
};

} // namespace TorviKastelworksWidgets

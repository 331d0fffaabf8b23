#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamsDialog.h"
#include "wxTorviParamsPanel/TorviParamsScrolledDlgBase.h"

namespace TorviKastelworksWidgets
{

extern template class ParamsDialog<TorviParamsScrolledDlgBase>;

struct ParamDescriptorGUIStyle;

// A modal dialog editing a long descriptor list and its parameter map in a
// parameter panel inside a scrolled area, above OK and Cancel (OK being the
// default button). It opens as large as the panel; a smaller window scrolls. OK first makes
// every control report what it shows (a value typed but not yet confirmed
// included); Cancel neither syncs nor restores, as each edit has already
// reached the params-changed callback. Without an editable descriptor there
// are no buttons and the close box ends the dialog with wxID_CANCEL. The
// title is "Parameters" until the caller sets another.
class TorviParamsScrolledDlg : public ParamsDialog<TorviParamsScrolledDlgBase>
{
public:
    TorviParamsScrolledDlg(wxWindow* parent, const std::vector<ci::ParameterMap>& descriptors,
                           const ci::ParameterMap& parameters, long dialogStyle,
                           const ParamDescriptorGUIStyle& controlStyle, const wxString& panelText,
                           const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                           const boost::shared_ptr<TorviGraphicLayout>& layout,
                           const ParamDescriptorGUI::ButtonCallback& buttonCallback);

    // Scrolls the area to the parameter's control first; false for an
    // empty path.
    bool showParameter(const std::vector<std::string>& path) override;

    // The panel's layout changed: lay out and refit.
    void paramsPanelLayoutCallback();

    // The dialog's size that shows all of its panel as it is now, without
    // scrolling.
    wxSize contentSize() const;

protected:
    void OnOK(wxCommandEvent& event) override;
};

} // namespace TorviKastelworksWidgets

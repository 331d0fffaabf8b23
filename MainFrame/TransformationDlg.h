#pragma once

// The dialog in which the user enters a translation, rotation, scale or mirror of the drawing before
// a transform or a merge, from the 2D transformer's descriptors. Each dialog starts from an empty
// map; on wxID_OK the caller reads getParameters(). OK with a scale factor the transform would refuse
// (a magnitude below 1e-9) says so and keeps the dialog open.

#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <boost/shared_ptr.hpp>

#include <optional>

namespace ci
{
class UnitsManager;
}

namespace Veltrin
{

class TransformationDlg : public TorviKastelworksWidgets::TorviParamsDlg
{
public:
    TransformationDlg(wxWindow* parent, const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    // The text OK shows for the transformation map of the dialog (its "transformation" entry), or none
    // when the transform takes it.
    static std::optional<wxString> refusal(const ci::ParameterMap& parameters);

protected:
    void OnOK(wxCommandEvent& event) override;
};

} // namespace Veltrin

#pragma once

// The equivalent conductivity dialog: the transmittance of a section (or, for
// a 3D model, its heat-flow coefficient and area) and the two surface
// resistances turned into the total resistance, the resistance of a
// homogeneous layer of the given thickness and its conductivity, shown
// read-only beside the inputs and recomputed after every edit.

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

namespace ci
{
class UnitsManager;
}

namespace Veltrin
{

class LambdaEqDlg : public TorviKastelworksWidgets::TorviParamsDlg
{
public:
    LambdaEqDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                const boost::shared_ptr<ci::UnitsManager>& unitsManager, bool threeD);

    // The fields of the 2D dialog, and of the 3D one (L3D and the area before
    // the 2D fields); built in the language of the first call.
    static const ci::DescriptorList& getParamDescriptors();
    static const ci::DescriptorList& getParamDescriptors3D();

    // RT, Rt and lambda (and u in 3D) of `values` from its inputs, in place.
    static void updateLambdaEq(ci::ParameterMap& values, bool threeD);
    // Recomputes the shown values once the edit being handled is done, so
    // that the panel is never changed from inside its own change report.
    void updateLambdaEq();

    // The layout of the controls of the application's parameter dialogs.

private:
    bool m_b3D;
};

} // namespace Veltrin

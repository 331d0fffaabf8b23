#pragma once

#include "wxTorviISOSurfaceResistance/SurfaceSide.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The surface resistance of a boundary from the environment on its side: the
// ISO 6946 external or internal environment, and with the second flag also
// the ISO 15099 indoor environment and the passive-house rule. The parameter
// map holds the chosen environment under "values", named by its
// "__descriptor_name__", so that a stored calculation can be reopened and
// recomputed.
class TorviISO6946ResistanceDlg : public TorviParamsDlg
{
public:
    // `internalWithoutFlowDirection` drops the flow direction of the ISO 6946
    // internal environment; `withInternalISO15099` offers the ISO 15099 and
    // passive-house environments. The third flag is kept for the callers and
    // changes nothing.
    TorviISO6946ResistanceDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                              const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                              const boost::shared_ptr<TorviGraphicLayout>& layout, bool internalWithoutFlowDirection,
                              bool withInternalISO15099, bool unused);
    ~TorviISO6946ResistanceDlg() override;

    // One list per combination of the first two flags, each built once per
    // process on its first call (thread-safely) and then returned unchanged.
    static const std::vector<ci::ParameterMap>& getParamDescriptors(bool internalWithoutFlowDirection,
                                                                    bool withInternalISO15099, bool unused);

    // The calculation the dialog opens on for a surface on `side`: `stored`
    // as it is when it names its environment (the user's last choice), else
    // `stored` with the ISO 6946 environment of that side chosen; unchanged
    // for an unknown side, which opens on the first environment.
    static ci::ParameterMap openedOnSide(const ci::ParameterMap& stored, SurfaceSide side);

    double getResistance() const;
    // The resistance of a stored calculation: parameters missing from
    // "values" take the defaults of the named environment's own list,
    // whichever dialog was opened before. 0 without "values" or for an
    // unknown environment; an empty name counts as the external one.
    static double getResistance(const ci::ParameterMap& parameters);
    // 1 / (hc + hr) of ISO 15099 indoors, hr only with "include_simplified_rad";
    // 0 when both coefficients vanish.
    static double iso15099InternalResistance(const ci::ParameterMap& values);
    // 0.13 - 0.03 cos(beta), beta 90° when missing.
    static double phiFlowsInternalResistance(const ci::ParameterMap& values);
};

} // namespace TorviKastelworksWidgets

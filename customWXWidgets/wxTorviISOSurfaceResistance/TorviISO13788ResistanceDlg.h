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

// The fixed surface resistances of ISO 13788 for condensation and mould
// assessments, chosen by the kind of surface ("surface_type").
class TorviISO13788ResistanceDlg : public TorviParamsDlg
{
public:
    TorviISO13788ResistanceDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                               const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                               const boost::shared_ptr<TorviGraphicLayout>& layout);
    ~TorviISO13788ResistanceDlg() override;

    // Built on the first call, translated in the language of that moment.
    static const std::vector<ci::ParameterMap>& getParamDescriptors();

    // The calculation the dialog opens on for a surface on `side`: `stored`
    // as it is when it names a surface type, else with the external type
    // outside and the internal structure inside; unchanged for an unknown
    // side, which opens on the first type.
    static ci::ParameterMap openedOnSide(const ci::ParameterMap& stored, SurfaceSide side);

    double getResistance() const;
    // The resistance of the key in "surface_type", matched exactly; 0 for a
    // missing, unknown or non-text key.
    static double getResistance(const ci::ParameterMap& parameters);
};

} // namespace TorviKastelworksWidgets

#pragma once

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

// The internal surface resistance of ISO 6946 from the air temperature, the
// emissivity and the direction of the heat flow. Its parameter map is flat:
// "in_t" (°C), "e", "f" ("h", "u" or "d").
class TorviISO6946ResistanceInDlg : public TorviParamsDlg
{
public:
    TorviISO6946ResistanceInDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                                const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                const boost::shared_ptr<TorviGraphicLayout>& layout);
    ~TorviISO6946ResistanceInDlg() override;

    // The list with the flow direction, or without it when
    // `withoutFlowDirection` is set; each built once, on its first call.
    static const std::vector<ci::ParameterMap>& getParamDescriptors(bool withoutFlowDirection);

    double getResistance() const;
    // Missing numbers read as 0; a missing or unknown "f" as a horizontal flow.
    static double getResistance(const ci::ParameterMap& parameters);
    // "u" 1 (upwards), "d" 2 (downwards), anything else 0 (horizontal).
    static int flowDirectionIndex(const ci::ParameterMap& parameters);
};

} // namespace TorviKastelworksWidgets

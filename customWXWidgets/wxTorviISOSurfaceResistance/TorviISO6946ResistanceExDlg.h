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

// The external surface resistance of ISO 6946 from the air temperature, the
// emissivity and the wind speed. Its parameter map is flat: "ex_t" (°C), "e",
// "w" (m/s).
class TorviISO6946ResistanceExDlg : public TorviParamsDlg
{
public:
    TorviISO6946ResistanceExDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                                const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                const boost::shared_ptr<TorviGraphicLayout>& layout);
    ~TorviISO6946ResistanceExDlg() override;

    // Built on the first call, translated in the language of that moment.
    static const std::vector<ci::ParameterMap>& getParamDescriptors();

    double getResistance() const;
    // Missing numbers read as 0.
    static double getResistance(const ci::ParameterMap& parameters);
};

} // namespace TorviKastelworksWidgets

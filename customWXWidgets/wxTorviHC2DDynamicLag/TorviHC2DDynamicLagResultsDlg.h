#pragma once

// The periodic (EN ISO 13786) results of a section: a chart page for each of
// Z11, Z12, Z21 and Z22 and the characteristics, read-only, below them.
// Modal; created and destroyed by its opener.

#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlgBase.h"

#include <boost/shared_ptr.hpp>

namespace ci
{
class UnitsManager;
namespace heat_conduction_2d
{
class DynamicLagResults;
}
} // namespace ci

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

class TorviHC2DDynamicLagResultsDlg : public TorviHC2DDynamicLagResultsDlgBase
{
public:
    TorviHC2DDynamicLagResultsDlg(wxWindow* parent,
                                  const boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults>& results,
                                  const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                  const boost::shared_ptr<TorviGraphicLayout>& graphicLayout);
    ~TorviHC2DDynamicLagResultsDlg() override;
};

} // namespace TorviKastelworksWidgets

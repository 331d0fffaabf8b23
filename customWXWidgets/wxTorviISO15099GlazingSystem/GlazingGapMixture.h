#pragma once

// The gas mixture of a glazing gap, composed by the user in the gas mixture
// choice dialog.

#include "heat_conduction_2d/GasType.h"

#include <boost/shared_ptr.hpp>

class wxWindow;

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// Opens the choice dialog modally on `mixture`; on OK the mixture becomes the
// dialog's and true is returned, on Cancel it stays as it was.
bool chooseGapMixture(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                      ci::heat_conduction_2d::GasMixtureComponents& mixture);

} // namespace TorviKastelworksWidgets

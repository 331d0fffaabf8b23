#include "wxTorviISO15099GlazingSystem/GlazingGapMixture.h"

namespace TorviKastelworksWidgets
{

// Place-holder until the gas mixture choice dialog is part of the build: the
// gap keeps its mixture.
bool chooseGapMixture(wxWindow* /*parent*/, const boost::shared_ptr<TorviGraphicLayout>& /*layout*/,
                      ci::heat_conduction_2d::GasMixtureComponents& /*mixture*/)
{
    return false;
}

} // namespace TorviKastelworksWidgets

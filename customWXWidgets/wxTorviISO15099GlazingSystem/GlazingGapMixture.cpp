/*
 * Runs the gas mixture dialog modally on the caller's mixture and copies the result back only when
 * it closes with wxID_OK.
 */
#include "wxTorviISO15099GlazingSystem/GlazingGapMixture.h"

#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"

namespace TorviKastelworksWidgets
{

bool chooseGapMixture(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                      ci::heat_conduction_2d::GasMixtureComponents& mixture)
{
    TorviISOGasMixtureChoiceDlg dialog(parent, mixture, layout);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    mixture = dialog.getMixture();
    return true;
}

} // namespace TorviKastelworksWidgets

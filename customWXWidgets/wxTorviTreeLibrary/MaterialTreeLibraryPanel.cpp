#include "wxTorviTreeLibrary/MaterialTreeLibraryPanel.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryPanelImpl.h"

namespace TorviKastelworksWidgets
{
template class TorviTreeLibraryPanel<ci::heat_conduction_2d::Material>;
} // namespace TorviKastelworksWidgets

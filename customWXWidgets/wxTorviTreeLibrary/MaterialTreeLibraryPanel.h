#pragma once

// The tree library panel of materials, the pages of the materials browser.

#include "wxTorviTreeLibrary/MaterialTreeLibrary.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryPanel.h"

namespace TorviKastelworksWidgets
{

using MaterialTreeLibraryPanel = TorviTreeLibraryPanel<ci::heat_conduction_2d::Material>;

extern template class TorviTreeLibraryPanel<ci::heat_conduction_2d::Material>;

} // namespace TorviKastelworksWidgets

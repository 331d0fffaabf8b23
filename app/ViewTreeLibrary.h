/*
 * Sets up the tree library templates for saved views and gives the resulting library and window
 * types short names.
 */
#pragma once

// The tree library of saved views and its window.

#include "LibraryView.h"
#include "UnmaskedTreeLibraryItem.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryWidget.h"
#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include <wx/frame.h>

namespace TorviKastelworksWidgets
{

// Must be declared before anything instantiates the item for LibraryView, or the primary template
// would be used.
template <> struct TreeLibraryItem<Veltrin::LibraryView> : Veltrin::UnmaskedTreeLibraryItem<Veltrin::LibraryView>
{
};

// Stops including files from instantiating these themselves; ViewTreeLibrary.cpp provides them.
extern template class TorviTreeLibrary<Veltrin::LibraryView>;
extern template class TorviTreeLibraryPanel<Veltrin::LibraryView>;
extern template class TorviTreeLibraryWidget<wxFrame, Veltrin::LibraryView>;

} // namespace TorviKastelworksWidgets

namespace Veltrin
{
using ViewTreeLibrary = TorviKastelworksWidgets::TorviTreeLibrary<LibraryView>;
using ViewLibraryFrame = TorviKastelworksWidgets::TorviTreeLibraryWidget<wxFrame, LibraryView>;
} // namespace Veltrin

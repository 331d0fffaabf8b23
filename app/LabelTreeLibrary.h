/*
 * Ties the generic tree library templates to LibraryLabel and gives the resulting tree and its
 * frame window short names in Veltrin.
 */
#pragma once

// The tree library of saved labels and its window.

#include "LibraryLabel.h"
#include "UnmaskedTreeLibraryItem.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryWidget.h"
#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include <wx/frame.h>

namespace TorviKastelworksWidgets
{

// Must be declared before anything uses TreeLibraryItem for this type, or the primary template
// would be taken instead.
template <> struct TreeLibraryItem<Veltrin::LibraryLabel> : Veltrin::UnmaskedTreeLibraryItem<Veltrin::LibraryLabel>
{
};

// Each line needs its counterpart in LabelTreeLibrary.cpp, or linking fails.
extern template class TorviTreeLibrary<Veltrin::LibraryLabel>;
extern template class TorviTreeLibraryPanel<Veltrin::LibraryLabel>;
extern template class TorviTreeLibraryWidget<wxFrame, Veltrin::LibraryLabel>;

} // namespace TorviKastelworksWidgets

namespace Veltrin
{
using LabelTreeLibrary = TorviKastelworksWidgets::TorviTreeLibrary<LibraryLabel>;
using LabelLibraryFrame = TorviKastelworksWidgets::TorviTreeLibraryWidget<wxFrame, LibraryLabel>;
} // namespace Veltrin

#pragma once

// The tree library of boundary conditions and its window: a frame beside the
// boundary panel, and the dialog copy that other windows make of it.

#include "wxTorviBoundaryPanel/LibraryBoundary.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryWidget.h"
#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include <wx/dialog.h>
#include <wx/frame.h>

namespace TorviKastelworksWidgets
{

template <> struct TreeLibraryCsvForms<LibraryBoundary>
{
    static constexpr bool read = true;
    static constexpr bool write = false;
};

using BoundaryTreeLibrary = TorviTreeLibrary<LibraryBoundary>;
using BoundaryTreeLibraryPanel = TorviTreeLibraryPanel<LibraryBoundary>;
using BoundaryLibraryFrame = TorviTreeLibraryWidget<wxFrame, LibraryBoundary>;
using BoundaryLibraryDialog = TorviTreeLibraryWidget<wxDialog, LibraryBoundary>;

extern template class TorviTreeLibrary<LibraryBoundary>;
extern template class TorviTreeLibraryPanel<LibraryBoundary>;
extern template class TorviTreeLibraryWidget<wxFrame, LibraryBoundary>;
extern template class TorviTreeLibraryWidget<wxDialog, LibraryBoundary>;

} // namespace TorviKastelworksWidgets

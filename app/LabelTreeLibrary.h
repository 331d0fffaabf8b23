#pragma once

// The tree library of saved labels and its window. Label nodes are written
// without a mask (node class version 0) and every one reads back with mask 1;
// labels have no CSV form.

#include "LibraryLabel.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryWidget.h"
#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include <wx/frame.h>

namespace TorviKastelworksWidgets
{

template <> struct TreeLibraryItem<Veltrin::LibraryLabel>
{
    static constexpr unsigned int nodeVersion = 0;
    static void setName(Veltrin::LibraryLabel& item, const std::wstring& name) { item.setName(name); }
    static void markFolder(Veltrin::LibraryLabel& /*item*/) {}
    static std::wstring translate(const char* text);
};

template <> struct TreeLibraryStoredName<Veltrin::LibraryLabel>
{
    static std::wstring of(const Veltrin::LibraryLabel& item) { return item.getName(); }
};

template <> struct TreeLibraryCsvForms<Veltrin::LibraryLabel>
{
    static constexpr bool read = false;
    static constexpr bool write = false;
};

extern template class TorviTreeLibrary<Veltrin::LibraryLabel>;
extern template class TorviTreeLibraryPanel<Veltrin::LibraryLabel>;
extern template class TorviTreeLibraryWidget<wxFrame, Veltrin::LibraryLabel>;

} // namespace TorviKastelworksWidgets

namespace Veltrin
{
using LabelTreeLibrary = TorviKastelworksWidgets::TorviTreeLibrary<LibraryLabel>;
using LabelLibraryFrame = TorviKastelworksWidgets::TorviTreeLibraryWidget<wxFrame, LibraryLabel>;
} // namespace Veltrin

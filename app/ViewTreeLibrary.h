#pragma once

// The tree library of saved views and its window. View nodes are written
// without a mask (node class version 0) and every one reads back with mask 1;
// views have no CSV form.

#include "LibraryView.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryWidget.h"
#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include <wx/frame.h>

namespace TorviKastelworksWidgets
{

template <> struct TreeLibraryItem<Veltrin::LibraryView>
{
    static constexpr unsigned int nodeVersion = 0;
    static void setName(Veltrin::LibraryView& item, const std::wstring& name) { item.setName(name); }
    static void markFolder(Veltrin::LibraryView& /*item*/) {}
    static std::wstring translate(const char* text);
};

template <> struct TreeLibraryStoredName<Veltrin::LibraryView>
{
    static std::wstring of(const Veltrin::LibraryView& item) { return item.getName(); }
};

template <> struct TreeLibraryCsvForms<Veltrin::LibraryView>
{
    static constexpr bool read = false;
    static constexpr bool write = false;
};

extern template class TorviTreeLibrary<Veltrin::LibraryView>;
extern template class TorviTreeLibraryPanel<Veltrin::LibraryView>;
extern template class TorviTreeLibraryWidget<wxFrame, Veltrin::LibraryView>;

} // namespace TorviKastelworksWidgets

namespace Veltrin
{
using ViewTreeLibrary = TorviKastelworksWidgets::TorviTreeLibrary<LibraryView>;
using ViewLibraryFrame = TorviKastelworksWidgets::TorviTreeLibraryWidget<wxFrame, LibraryView>;
} // namespace Veltrin

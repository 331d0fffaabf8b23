#pragma once

// The tree library of materials. Folders carry a material of kind 10, one past
// the material kinds, so that they show their plain name; texts come from the
// toolkit's message catalogue like the rest of the materials browser.

#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include "heat_conduction_2d/Material.h"

namespace TorviKastelworksWidgets
{

// The kind that marks the material of a folder.
constexpr int materialFolderKind = 10;

template <> struct TreeLibraryItem<ci::heat_conduction_2d::Material>
{
    static constexpr unsigned int nodeVersion = 2;
    static void setName(ci::heat_conduction_2d::Material& item, const std::wstring& name)
    {
        item.m_strName = name;
    }
    static void markFolder(ci::heat_conduction_2d::Material& item)
    {
        item.m_type = static_cast<ci::heat_conduction_2d::Material::Type>(materialFolderKind);
    }
    static std::wstring translate(const char* text);
};

template <> struct TreeLibraryStoredName<ci::heat_conduction_2d::Material>
{
    static std::wstring of(const ci::heat_conduction_2d::Material& item) { return item.m_strName; }
};

template <> struct TreeLibraryCsvForms<ci::heat_conduction_2d::Material>
{
    static constexpr bool read = true;
    static constexpr bool write = true;
};

using MaterialTreeLibrary = TorviTreeLibrary<ci::heat_conduction_2d::Material>;

extern template class TorviTreeLibrary<ci::heat_conduction_2d::Material>;

} // namespace TorviKastelworksWidgets

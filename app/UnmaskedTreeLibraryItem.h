#pragma once

// What the tree library needs of the project's own item types (saved labels,
// saved views): nodes written without a mask (node class version 0, every one
// reading back with mask 1), named through the item's own name, no folder
// marking and, through the primary templates, no CSV form.

#include <string>

namespace Veltrin
{

// The user-visible text of the libraries' English keys.
std::wstring translateLibraryText(const char* text);

template <class T> struct UnmaskedTreeLibraryItem
{
    static constexpr unsigned int nodeVersion = 0;
    static void setName(T& item, const std::wstring& name) { item.setName(name); }
    static void markFolder(T& /*item*/) {}
    static std::wstring translate(const char* text) { return translateLibraryText(text); }
};

} // namespace Veltrin

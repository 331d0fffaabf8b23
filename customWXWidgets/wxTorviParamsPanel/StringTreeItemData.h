#pragma once

#include <wx/treebase.h>

#include <string>
#include <utility>

namespace TorviKastelworksWidgets
{

// The bind of a navigation-tree item; the root item holds the empty string.
class StringTreeItemData : public wxTreeItemData
{
public:
    explicit StringTreeItemData(std::string bind) : m_string(std::move(bind)) {}

    std::string m_string;
};

} // namespace TorviKastelworksWidgets

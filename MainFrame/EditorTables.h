#pragma once

// The tables of the editors of one project (and the bridge of a tab), as the tab panels and the main
// window hold them: construction lines per section, elements groups and areas
// per section and group, boundary, results and label editors per section,
// areas set and boundary set.

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
}

namespace TorviKastelworksWidgets
{
template <class T> class TorviGraph2DBridge;
}

namespace Veltrin
{

class LabelGUIManager;

// The widget bridge through which a tab's panels drive its current editor.
using BridgePtr = boost::shared_ptr<TorviKastelworksWidgets::TorviGraph2DBridge<double>>;

using EditorPtr = boost::shared_ptr<ci::geometry::Graph2DGUIManagerBase<double>>;
using EditorRow = std::vector<EditorPtr>;
using EditorTable2 = std::vector<EditorRow>;
using EditorTable3 = std::vector<EditorTable2>;
using LabelEditorTable = std::vector<std::vector<std::vector<boost::shared_ptr<LabelGUIManager>>>>;

// The entry of a table of three indices; an empty pointer when an index is
// negative or past its row.
template <class Table>
typename Table::value_type::value_type::value_type entryAt(const Table& table, int first, int second,
                                                           int third)
{
    if (first < 0 || static_cast<std::size_t>(first) >= table.size())
        return {};
    const auto& rows = table[static_cast<std::size_t>(first)];
    if (second < 0 || static_cast<std::size_t>(second) >= rows.size())
        return {};
    const auto& row = rows[static_cast<std::size_t>(second)];
    if (third < 0 || static_cast<std::size_t>(third) >= row.size())
        return {};
    return row[static_cast<std::size_t>(third)];
}

// The same for a table of two indices.
template <class Table>
typename Table::value_type::value_type entryAt(const Table& table, int first, int second)
{
    if (first < 0 || static_cast<std::size_t>(first) >= table.size())
        return {};
    const auto& row = table[static_cast<std::size_t>(first)];
    if (second < 0 || static_cast<std::size_t>(second) >= row.size())
        return {};
    return row[static_cast<std::size_t>(second)];
}

// The same for a row.
template <class Row> typename Row::value_type entryAt(const Row& row, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= row.size())
        return {};
    return row[static_cast<std::size_t>(index)];
}

} // namespace Veltrin

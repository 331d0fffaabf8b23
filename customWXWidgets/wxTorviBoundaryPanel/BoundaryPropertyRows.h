#pragma once

// Which rows the property editor of one simulation variant shows, and how the
// windows of a row become grid items: plain functions of their inputs.

#include <array>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets::boundary_rows
{

// Variant-kind flags of a property panel.
constexpr int flowsPanel = 1;   // the "flows" panel
constexpr int surfacePanel = 2; // the "dew" and "mold" panels

// Every row key in the order the rows are shown (which differs from the order
// in which the panel creates them: the humidity information row follows the
// three humidity factor rows).
const std::vector<std::string>& displayOrder();

// The rows a boundary type starts from, in display order; empty for
// "adiabatic" and for any unknown type.
std::vector<std::string> startingRows(const std::string& boundaryType);

struct RowInputs
{
    std::string boundaryType;
    int variantFlags = 0;
    std::string variant;
    // The variant map's "base"; "none" when the map has none.
    std::string base = "none";
    bool advanced = true;
    bool glaser = true;
};

// The rows to show, in display order.
std::vector<std::string> propertyRows(const RowInputs& inputs);

// One grid item of a row: a run of adjacent cells holding the same window.
struct RowItem
{
    int column = 0;
    int span = 1;
    const void* window = nullptr;
};

// The items of a row of four cells, left to right; empty cells give none.
std::vector<RowItem> rowItems(const std::array<const void*, 4>& cells);

// The sizer flags of an item: centred when it spans the four columns,
// otherwise centred vertically and stretched when it starts in column 1 or
// spans two or three columns.
int rowItemFlags(const RowItem& item);

} // namespace TorviKastelworksWidgets::boundary_rows

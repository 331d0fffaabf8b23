#pragma once

// The grid of the property curve editor as plain functions: the visible
// range of the view, where its lines go and which of their labels are
// written without overlapping an earlier one.

#include "wxTorviSpEditor/SpEditorRules.h"

#include <vector>

namespace TorviKastelworksWidgets::curve_grid
{

struct Range
{
    float xmin = 0;
    float xmax = 0;
    float ymin = 0;
    float ymax = 0;
};

// The world rectangle the view shows, in single precision as drawn.
Range visibleRange(const sp_editor::View& view);

// The lines of one axis: the selected keys' coordinates in selection order,
// then a quarter, a half and three quarters of the way from `low` to `high`.
std::vector<float> lineCoordinates(const std::vector<double>& selected, float low, float high);

// Which time labels are written, in line order: a label starting at column
// `columns[i]` with width `widths[i]` is left out when a label already
// written starts at or after columns[i] - 10 and no further right than its
// own right end.
std::vector<bool> writtenTimeLabels(const std::vector<int>& columns, const std::vector<int>& widths);

// Which value labels are written, in line order: a label is left out when a
// label already written lies within 10 rows of it.
std::vector<bool> writtenValueLabels(const std::vector<int>& rows);

} // namespace TorviKastelworksWidgets::curve_grid

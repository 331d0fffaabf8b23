#pragma once

// The curves of a chart as a CSV table: two cells per legend in the header
// ("<legend> X", "<legend> Y"), two per curve in each data line (the curve's
// point of that line, or two empty cells). Every cell is quoted, quotes
// inside doubled; numbers as a stream writes a float in the classic locale;
// lines end with a line feed.

#include <string>

namespace TorviKastelworksWidgets
{

struct PlotDescriptorGUIControlInput;

std::string plotCsvText(const PlotDescriptorGUIControlInput& input);

// Writes the table to `path` (in the file system's encoding) through a
// temporary file renamed over it when complete; false, with an existing file
// unchanged, when that fails.
bool writePlotCsv(const PlotDescriptorGUIControlInput& input, const std::string& path);

} // namespace TorviKastelworksWidgets

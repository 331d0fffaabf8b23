#pragma once

// Curve keys from a comma- or semicolon-separated text file, as plain
// functions: the file read into a table of cells, the chosen rows and columns
// turned into (time, value) pairs, and the pairs into the keys of a curve.

#include "numeric/InterpolationCurveBuilder.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace TorviKastelworksWidgets::curve_import
{

// One row per non-empty line, each a list of UTF-8 cells; `width` is the
// largest number of cells of a row.
struct Table
{
    std::vector<std::vector<std::string>> rows;
    std::size_t width = 0;
};

// Reads every line up to the end: a UTF-8 byte-order mark is skipped, ";"
// separates the cells of a line holding one outside quotes, else ","; a
// quoted cell keeps its separators; blanks and quotes around a cell are
// trimmed; a trailing separator adds no empty cell.
Table readTable(std::istream& in);

// How the rows are organised; the values of the import dialog's options.
enum Format
{
    hourly = 0,
    daily = 1,
    monthly = 2,
    timeAndValue = 3
};

struct Request
{
    int format = hourly;
    int timeColumn = 0;
    int valueColumn = 0;
    // The texts of the dialog's fields, read as the fields show them.
    std::string startRow = "1";
    std::string endRow = "0";
    std::string valueScale = "1";
    std::string timeFactor = "1";
};

enum class Outcome
{
    done,
    badStartRow,
    badEndRow,
    // A chosen cell holds text that is not a number.
    badNumber
};

using Pairs = std::vector<std::pair<double, double>>;

// The (time in seconds, value) pairs of the chosen rows, in row order.
// `monthStarts` holds the 13 month starts of a 365-day year. A row without
// the chosen cell, or an empty cell, gives 0; a cell with text that is not a
// number (ci/src/NumberText.h) gives badNumber, with `refusal` (when given)
// naming the row, the column as the grid labels it and the text. On an error
// `pairs` is left empty.
Outcome buildPairs(const Table& table, const Request& request, const std::vector<double>& monthStarts,
                   Pairs& pairs, std::string* refusal = nullptr);

// The message shown for an error: the first line of it for a bad number,
// which the file and the refusal follow.
const char* outcomeMessage(Outcome outcome);

// A curve through the pairs: smooth keys with angles 0, sorted by time (a
// later pair at a time already present is dropped), weights a third of the
// distance to the neighbour (0.2 for a single key), constant ends.
ci::numeric::InterpolationCurveBuilder<double> curveFromPairs(const Pairs& pairs);

// The leading number of a field's text (decimal point or comma, leading
// blanks skipped, whatever the process locale); `fallback` when the text
// starts with no number or it overflows.
double fieldNumber(const std::string& text, double fallback);
long fieldInteger(const std::string& text, long fallback);

} // namespace TorviKastelworksWidgets::curve_import

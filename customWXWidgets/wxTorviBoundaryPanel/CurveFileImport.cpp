/*
 * Text becomes a table of cells, the table becomes (time, value) pairs and the pairs become curve
 * keys, each step a separate function. Two kinds of input are treated differently: the dialog's
 * field texts fall back to a default when unreadable, while a chosen cell that is no number stops
 * the conversion. Such a cell throws deep in the row loop, and buildPairs turns the exception into
 * an outcome; wrong row limits are returned directly.
 */
#include "wxTorviBoundaryPanel/CurveFileImport.h"

#include "CsvFields.h"
#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>

namespace TorviKastelworksWidgets::curve_import
{

namespace file_import_detail
{

// std::from_chars accepts neither leading blanks nor a plus sign, so both are removed before it is
// called. Only one plus goes: " +5" becomes "5".
std::string withoutLeadingBlanks(const std::string& text)
{
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' ||
                                   text[first] == '\r' || text[first] == '\v' || text[first] == '\f'))
        ++first;
    std::string result = text.substr(first);
    if (!result.empty() && result.front() == '+')
        result.erase(0, 1);
    return result;
}

// A separator at the end of the record, outside any quotes, adds no cell.
bool endsWithSeparator(const std::string& record, char separator)
{
    // Blanks after the last separator are passed over, so "1;2; " ends with a separator too.
    std::size_t last = record.find_last_not_of(" \t");
    return last != std::string::npos && record[last] == separator;
}

// The grid's label of a column: A to Z, then AA, AB...
std::string columnLabel(int column)
{
    std::string label;
    // There is no zero digit in this numbering, hence the n - 1. Column 27 gives n = 28: 27 % 26 =
    // 1 is B, then n = 27 / 26 = 1 is A, so the label is AB.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        label.insert(label.begin(), static_cast<char>('A' + (n - 1) % 26));
    return label;
}

// The number in the cell: 0 for a row without the cell or an empty cell;
// text that is no number throws ci::NumberTextError naming the cell.
double cellNumber(const std::vector<std::string>& row, long rowIndex, int column)
{
    if (column < 0 || static_cast<std::size_t>(column) >= row.size())
        return 0.0;
    std::string reason;
    const auto value = ci::csv::readNumber(row[static_cast<std::size_t>(column)], reason);
    if (!value)
        throw ci::NumberTextError("row " + std::to_string(rowIndex + 1) + ", column " + columnLabel(column) +
                                  ": " + reason);
    return *value;
}

Outcome pairsOf(const Table& table, const Request& request, const std::vector<double>& monthStarts,
                Pairs& pairs);

} // namespace file_import_detail

Table readTable(std::istream& in)
{
    using namespace file_import_detail;
    Table table;
    std::string record;
    bool first = true;
    while (ci::csv::readRecord(in, record))
    {
        // Only the first record can carry the mark. It is removed before the test for an empty
        // record, so a first line holding nothing else is skipped.
        if (first && record.compare(0, 3, "\xEF\xBB\xBF") == 0)
            record.erase(0, 3);
        first = false;
        if (record.empty())
            continue;
        // The separator is chosen anew for each line, so lines of one file may differ.
        const char separator = ci::csv::detectSeparator(record);
        std::vector<std::string> cells = ci::csv::splitRecord(record, separator);
        // The text is checked as well as the empty cell: "1;2;" loses its third cell, while 1;2;""
        // keeps it because the record ends with a quote.
        if (cells.size() > 1 && cells.back().empty() && endsWithSeparator(record, separator))
            cells.pop_back();
        table.width = std::max(table.width, cells.size());
        table.rows.push_back(std::move(cells));
    }
    return table;
}

Outcome buildPairs(const Table& table, const Request& request, const std::vector<double>& monthStarts,
                   Pairs& pairs, std::string* refusal)
{
    try
    {
        return file_import_detail::pairsOf(table, request, monthStarts, pairs);
    }
    catch (const ci::NumberTextError& error)
    {
        // The pairs were sized and partly filled before the exception, so they are dropped here.
        pairs.clear();
        if (refusal)
            *refusal = error.what();
        return Outcome::badNumber;
    }
}

namespace file_import_detail
{

Outcome pairsOf(const Table& table, const Request& request, const std::vector<double>& monthStarts,
                Pairs& pairs)
{
    using namespace file_import_detail;
    pairs.clear();
    const long rowCount = static_cast<long>(table.rows.size());
    // Rows count from 1 here. A field without a number gives row 1, and a start beyond the table
    // is refused, which also covers an empty table.
    const long start = fieldInteger(request.startRow, 1);
    if (start < 1 || start > rowCount)
        return Outcome::badStartRow;
    const long end = fieldInteger(request.endRow, 0);
    long last = rowCount - 1;
    // An end of 0, or a text without a number, means the last row. Start 2 and end 4 give first =
    // 1 and last = 3, so three pairs.
    if (end != 0)
    {
        if (end < start || end > rowCount)
            return Outcome::badEndRow;
        last = end - 1;
    }
    const double scale = fieldNumber(request.valueScale, 1.0);
    const double timeFactor = fieldNumber(request.timeFactor, 1.0);
    // Without a thirteenth month start the year is 365 days of 86400 seconds.
    const double year = monthStarts.size() > 12 ? monthStarts[12] : 31536000.0;

    const long first = start - 1;
    pairs.resize(static_cast<std::size_t>(last - first + 1));
    double yearOffset = 0.0;
    // k counts from the chosen start row, so generated times begin at the start of the axis
    // wherever the rows begin in the file.
    for (long k = 0; k <= last - first; ++k)
    {
        const long r = first + k;
        const std::vector<std::string>& row = table.rows[static_cast<std::size_t>(r)];
        std::pair<double, double>& pair = pairs[static_cast<std::size_t>(k)];
        switch (request.format)
        {
        case daily:
            pair = {static_cast<double>(k) * 86400.0, cellNumber(row, r, request.valueColumn)};
            break;
        case monthly:
        {
            const std::size_t month = static_cast<std::size_t>(k % 12);
            const double monthStart = month < monthStarts.size() ? monthStarts[month] : 0.0;
            pair = {monthStart + yearOffset, cellNumber(row, r, request.valueColumn)};
            // The offset grows after December's row, so it applies from the next January on. The
            // 14th row has k = 13: month 1, February, plus one year.
            if (month == 11)
                yearOffset += year;
            break;
        }
        case timeAndValue:
            pair = {cellNumber(row, r, request.timeColumn) * timeFactor,
                    cellNumber(row, r, request.valueColumn)};
            break;
        // Hourly, and also a format value outside the enumeration.
        default:
            pair = {static_cast<double>(k) * 3600.0, cellNumber(row, r, request.valueColumn)};
            break;
        }
        // The scale applies to the value only; times read from the file have their own factor.
        pair.second *= scale;
    }
    return Outcome::done;
}

} // namespace file_import_detail

const char* outcomeMessage(Outcome outcome)
{
    switch (outcome)
    {
    case Outcome::badStartRow:
        return "Incorrect start row. Operation aborted.";
    case Outcome::badEndRow:
        return "Incorrect end row. Operation aborted.";
    case Outcome::badNumber:
        return "Cannot open file; operation aborted.";
    case Outcome::done:
        break;
    }
    return "";
}

ci::numeric::InterpolationCurveBuilder<double> curveFromPairs(const Pairs& pairs)
{
    using Builder = ci::numeric::InterpolationCurveBuilder<double>;
    // Weights come from the neighbours in time, so the pairs are put in time
    // order first and a later pair at a time already taken goes.
    Pairs sorted = pairs;
    // The stable sort keeps pairs of equal time in their given order, so std::unique keeps the one
    // that came first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 sorted.end());

    Builder builder;
    const std::size_t n = sorted.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        Builder::key_t key;
        key.time = sorted[i].first;
        key.value = sorted[i].second;
        key.in_tangent_type = Builder::TangentSmooth;
        key.out_tangent_type = Builder::TangentSmooth;
        key.in_angle = 0.0;
        key.out_angle = 0.0;
        key.in_weight = 0.2;
        key.out_weight = 0.2;
        // Times 0, 3 and 12 give the middle key weights 1 and 3. The end keys lack a neighbour on
        // one side and copy the other weight: 1 and 1 for the first, 3 and 3 for the last. The
        // copies must follow the two divisions they read.
        if (n > 1)
        {
            if (i > 0)
                key.in_weight = (sorted[i].first - sorted[i - 1].first) / 3.0;
            if (i + 1 < n)
                key.out_weight = (sorted[i + 1].first - sorted[i].first) / 3.0;
            if (i == 0)
                key.in_weight = key.out_weight;
            if (i + 1 == n)
                key.out_weight = key.in_weight;
        }
        builder.addKey(key);
    }
    return builder;
}

// The comma becomes a point before parsing, so "1,5" is 1.5. Text after the number is ignored:
// "2.5 x" gives 2.5. from_chars also reads "inf" and "nan", which the finite test turns into the
// fallback.
double fieldNumber(const std::string& text, double fallback)
{
    std::string number = file_import_detail::withoutLeadingBlanks(text);
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return fallback;
    return value;
}

// Parsing stops at the first character that is no digit, so "3.7" gives 3.
long fieldInteger(const std::string& text, long fallback)
{
    const std::string number = file_import_detail::withoutLeadingBlanks(text);
    long value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value, 10);
    if (result.ec != std::errc())
        return fallback;
    return value;
}

} // namespace TorviKastelworksWidgets::curve_import

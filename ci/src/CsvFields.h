#pragma once

// Reading and writing the fields of one line of a library text file (".csv").
//
// One line is one record. Lines are written with "," between fields; a text
// field is quoted ("...", inner quotes doubled) when it holds a separator, a
// quote or leading or trailing blanks, and its line breaks are written as
// blanks. Readers accept the same form and what spreadsheets and older
// versions wrote: ";" as separator (detected when a semicolon stands outside
// quotes), fields padded with blanks or wrapped in quotes, a quote that does
// not close on its line taken as text, and decimal commas in numbers. Numbers are written and read in
// the same form whatever the process locale.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ci::csv
{

// Reads one record: a line without its line end ("\n" or "\r\n"). False, with
// `record` untouched, when the stream is already at its end.
bool readRecord(std::istream& in, std::string& record);

// ';' when a semicolon stands outside quoted fields, otherwise ','.
char detectSeparator(const std::string& record);

// The fields of a record. A quoted field gives its content with doubled
// quotes undone; any other field is trimmed of blanks and quotes at both ends.
std::vector<std::string> splitRecord(const std::string& record, char separator);

// Appends one field (preceded by the separator unless it is the first),
// quoting it when needed; line breaks become blanks.
void appendText(std::string& line, const std::string& text, bool first = false);

// The shortest text that reads back to the same value, "." as decimal point.
std::string formatNumber(double value);
std::string formatNumber(float value);

// A number field: the whole field a finite decimal number ("." or "," as
// decimal point, ci/src/NumberText.h); an empty field reads as 0, as library
// files have always read it. No value for any other text, with the reason
// naming it: the reader refuses the line or the file.
std::optional<double> readNumber(const std::string& field, std::string& reason);
// A whole number field that fits an int; empty reads as 0.
std::optional<int> readInteger(const std::string& field, std::string& reason);

} // namespace ci::csv

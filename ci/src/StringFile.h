#pragma once

#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

namespace ci
{

// The string record of the system's binary files: a 32-bit character count
// including the terminating NUL, a 32-bit character size and the characters,
// all little-endian. New records are always written as UTF-32 (size 4).
// Records with character size 2 are decoded as UTF-16 (lone surrogates become
// U+FFFD); sizes 1 and 3 are read as plain code units.

using StringGrid = std::vector<std::vector<std::wstring>>;

// Largest character count and row or cell count accepted when reading.
constexpr std::uint32_t maxStringRecordCount = 1000000;
constexpr std::uint32_t maxStringGridCount = 100000;

bool saveStringToFile(const std::wstring& text, std::FILE* file);
bool saveStringToFile(const std::wstring& text, std::ostream& stream);

// Reads one record into `text`. On any failure `text` keeps its old value and
// the result is false. A count of 0 reads only the two header words; a count
// or a character size out of range, or a record longer than what the file
// still holds, is refused before anything is allocated and leaves the stream
// failed.
bool loadStringFromFile(std::wstring& text, std::FILE* file);
bool loadStringFromFile(std::wstring& text, std::istream& stream);
// Reads one record from the bytes [cursor, end) of a file held in memory and
// moves `cursor` past it, with the same checks; on failure `text` and `cursor`
// keep their values.
bool loadStringFromBuffer(std::wstring& text, const char*& cursor, const char* end);

// A grid record: the row count, then per row its cell count and the cells.
bool saveStringGridToFile(const StringGrid& grid, std::ostream& stream);

// Reads a grid record. A row count that is out of range leaves the grid
// untouched; a later failure stops reading (rows not reached keep their cells)
// and the result is false.
bool loadStringGridFromFile(StringGrid& grid, std::istream& stream);

} // namespace ci

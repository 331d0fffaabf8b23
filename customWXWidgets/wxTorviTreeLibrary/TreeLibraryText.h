#pragma once

// Name comparisons of the library searches and lookups. Case is folded with
// the Unicode tables, character by character, whatever the process locale: the
// C library's case functions only know the characters of the locale in force.

#include <string>

namespace TorviKastelworksWidgets
{

// Each character mapped to its lower case (simple mapping: one character
// stays one character).
std::wstring foldCase(const std::wstring& text);

// True when `name` has at least as many characters as `foldedPrefix` and its
// first ones fold to it; the prefix is already folded.
bool startsWithFolded(const std::wstring& name, const std::wstring& foldedPrefix);

// Leading and trailing white space removed.
std::wstring trimmed(const std::wstring& text);

// Equal once both are trimmed and case-folded.
bool sameNameIgnoringCase(const std::wstring& a, const std::wstring& b);

} // namespace TorviKastelworksWidgets

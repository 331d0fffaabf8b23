/*
 * Compares names through GLib's Unicode tables, one character at a time. The prefix test folds the
 * name as it goes and stops at the first mismatch, while the equality test trims and folds copies
 * of both names.
 */
#include "wxTorviTreeLibrary/TreeLibraryText.h"

#include <glib.h>

namespace TorviKastelworksWidgets
{

namespace
{

// The casts below hand each wchar_t to GLib as a whole code point; a 16-bit wchar_t would pass
// halves of surrogate pairs.
static_assert(sizeof(wchar_t) == sizeof(gunichar), "wide characters are code points here");

wchar_t folded(wchar_t c)
{
    return static_cast<wchar_t>(g_unichar_tolower(static_cast<gunichar>(c)));
}

bool isSpace(wchar_t c)
{
    return g_unichar_isspace(static_cast<gunichar>(c));
}

} // namespace

std::wstring foldCase(const std::wstring& text)
{
    std::wstring result(text);
    for (wchar_t& c : result)
        c = folded(c);
    return result;
}

bool startsWithFolded(const std::wstring& name, const std::wstring& foldedPrefix)
{
    // Keeps name[i] in range below; an empty prefix matches every name.
    if (name.size() < foldedPrefix.size())
        return false;
    for (std::size_t i = 0; i < foldedPrefix.size(); ++i)
        if (folded(name[i]) != foldedPrefix[i])
            return false;
    return true;
}

std::wstring trimmed(const std::wstring& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    // Text of white space alone ends with begin equal to end and gives an empty string.
    return text.substr(begin, end - begin);
}

bool sameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return foldCase(trimmed(a)) == foldCase(trimmed(b));
}

} // namespace TorviKastelworksWidgets

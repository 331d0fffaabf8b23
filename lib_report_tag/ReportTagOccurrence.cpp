/*
 * Splits an occurrence text into its name and options in one pass over the characters, closing an
 * option at each ":" and at the end of the text.
 */
#include "ReportTagOccurrence.h"

namespace Veltrin
{

void parseReportTagOccurrence(const std::wstring& text, std::wstring& name, ReportTagOptions& options)
{
    name.clear();
    // Start of the current option segment; 0 until a "?" has been seen.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (c == L'?')
        {
            name = text.substr(0, i);
            start = i + 1;
            continue;
        }
        const bool last = i + 1 == text.size();
        if (start == 0 || (c != L':' && !last))
            continue;
        // At the end of the text the current character still belongs to the option, hence the
        // extra one: in "T?w=32" start is 2 and i is 5, which gives the four characters "w=32".
        const std::wstring segment = text.substr(start, i - start + (c == L':' ? 0 : 1));
        const std::size_t equals = segment.find(L'=');
        if (equals == std::wstring::npos)
            options.emplace_back(std::wstring(), segment);
        else
            options.emplace_back(segment.substr(0, equals), segment.substr(equals + 1));
        start = i + 1;
    }
    if (name.empty())
        name = text;
}

} // namespace Veltrin

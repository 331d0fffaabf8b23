#pragma once

// The report tags a test writes into a template, found in the tag tree by
// what they are, as a user finds them in the tag browser: the first tag of a
// kind, the table of a section element's layers, its chart.

#include "ReportTagFactory.h"
#include "parameter/Descriptors.h"

#include <functional>
#include <string>

namespace Veltrin::test
{

// The full name of the first tag of the tree that `wanted` accepts, depth
// first; empty without one.
inline std::wstring firstTag(const ReportTagFactory::TagList& tags,
                             const std::function<bool(const ReportTag&)>& wanted)
{
    for (const auto& tag : tags)
    {
        if (wanted(*tag))
            return tag->getTag();
        const std::wstring inner = firstTag(tag->getChildren(), wanted);
        if (!inner.empty())
            return inner;
    }
    return std::wstring();
}

// Whether the tag's value is of that type ("grid", "choice", ...).
inline bool tagOfType(const ReportTag& tag, const char* type)
{
    return ci::descriptorText(tag.getDescriptor(), "type") == type;
}

// The table of a section element's layers: a grid whose name ends in "|sec".
inline bool isSectionLayersTable(const ReportTag& tag)
{
    const std::wstring& name = tag.getTag();
    return tagOfType(tag, "grid") && name.size() > 4 && name.compare(name.size() - 4, 4, L"|sec") == 0;
}

// The chart of a section element's analysis.
inline bool isSectionChart(const ReportTag& tag)
{
    return tagOfType(tag, "section_line_result_dlg");
}

} // namespace Veltrin::test

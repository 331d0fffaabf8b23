// Looking up tag occurrences in the tree, the cache of answers, and the
// factory's writing and drawing entries.

#include "ReportTagFactory.h"

#include "ReportTagOccurrence.h"

#include "parameter/Parameters.h"

namespace Veltrin
{

// The cache key is the whole occurrence text, options included, so "T?month=1" and "T?month=2" are
// separate entries that may share one tag. Only found tags are stored; a name that fails is
// searched for again on the next call.
boost::shared_ptr<ReportTag> ReportTagFactory::findTag(const std::wstring& text,
                                                       ReportTagOptions& options) const
{
    const auto cached = m_cache.find(text);
    if (cached != m_cache.end())
    {
        // Replaces the caller's list, whereas parsing appends to it, so callers pass an empty list
        // as toRichText does.
        options = cached->second.second;
        return cached->second.first;
    }

    std::wstring name;
    parseReportTagOccurrence(text, name, options);
    boost::shared_ptr<ReportTag> tag = findTag(name, m_tags);
    if (tag)
        m_cache.emplace(text, std::make_pair(tag, options));
    return tag;
}

// Depth-first search in which the first match wins: for each tag its own name, then its variants,
// then its children, and last the renamed root. Children are given the full name, not the part
// after the bar.
boost::shared_ptr<ReportTag> ReportTagFactory::findTag(const std::wstring& name, const TagList& tags) const
{
    for (const auto& tag : tags)
    {
        if (!tag)
            continue;
        if (tag->getTag() == name)
            return tag;
        for (const std::wstring& variant : tag->getVariants())
            if (variant == name)
                return tag;
        if (auto found = findTag(name, tag->getChildren()))
            return found;

        // A template written before the root was renamed reaches the tags
        // below it through the root's earlier name in the first segment.
        const std::size_t bar = name.find(L'|');
        std::wstring earlier;
        if (bar != std::wstring::npos && ci::get_param("__tag___old", tag->getDescriptor(), earlier) &&
            name.compare(0, bar, earlier) == 0 && bar == earlier.size())
        {
            // With earlier name "Wall" and current name "Facade", "Wall|U" is searched for below
            // this tag as "Facade|U". A name without a bar never gets here.
            std::wstring current;
            ci::get_param("__tag__", tag->getDescriptor(), current);
            if (auto found = findTag(current + name.substr(bar), tag->getChildren()))
                return found;
        }
    }
    return boost::shared_ptr<ReportTag>();
}

bool ReportTagFactory::toRichText(const std::wstring& text, wxRichTextCtrl* control) const
{
    ReportTagOptions options;
    const boost::shared_ptr<ReportTag> tag = findTag(text, options);
    if (!tag)
        return false;
    // Reached only with a tag, so on a false result the control is unchanged.
    tag->toRichText(control, options);
    return true;
}

bool ReportTagFactory::renderGL(const boost::shared_ptr<ReportTag>& tag, const ReportTagOptions& options,
                                float x, float y, float z, const ReportTagFont& font, double scale) const
{
    if (!tag || !tag->renderable())
        return false;
    // The tag is drawn for the factory's m_currentTime; callers pass no time of their own.
    tag->renderGL(options, m_currentTime, x, y, z, font, scale);
    return true;
}

} // namespace Veltrin

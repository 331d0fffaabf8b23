#pragma once

// A text tag that lays its sub-tags out into a cache of its own, as the
// parameter map and parameter vector tags do: a copy starts without the cache
// and an assignment drops it (the next layout builds it again); both kinds
// are drawn in a label and replace no text when drawn.

#include "TextReportTag.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Veltrin
{

template <class Derived, class Cache> class CachedTextReportTag : public TextReportTag
{
public:
    CachedTextReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                        const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::any& value,
                        const ci::ParameterMap& descriptor)
        : TextReportTag(parentTag, parentVariants, unitsManager, value, descriptor)
    {
    }
    CachedTextReportTag(const CachedTextReportTag& other) : TextReportTag(other) {}
    CachedTextReportTag& operator=(const CachedTextReportTag& other)
    {
        TextReportTag::operator=(other);
        m_cache.reset();
        return *this;
    }
    ~CachedTextReportTag() override = default;

    boost::shared_ptr<ReportTag> clone() const override
    {
        return boost::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    bool renderable() const override { return true; }
    bool replaceTextOnRender() const override { return false; }

    const Cache* getCache() const { return m_cache.get(); }
    int getCacheBuilds() const { return m_cacheBuilds; }

protected:
    mutable boost::shared_ptr<Cache> m_cache;
    mutable int m_cacheBuilds = 0;
};

} // namespace Veltrin

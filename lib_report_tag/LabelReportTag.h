#pragma once

// The bases of the tags that drawing labels draw. Each concrete tag still
// declares its own toRichText, renderGL and getRenderSize: those are what
// tells one tag from another.

#include "ReportTag.h"

#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Veltrin
{

class ViewPictureHost;

// A tag drawn inside labels: clone() copies the concrete tag `Derived` (with
// its own copy constructor, which decides what a copy keeps of the caches).
template <class Derived, class Base = ReportTag> class LabelReportTag : public Base
{
public:
    using Base::Base;

    boost::shared_ptr<ReportTag> clone() const override
    {
        return boost::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    bool renderable() const override { return true; }
};

// A tag over `Base` whose label drawing keeps a cache of its own (`Cache`,
// held shared): a copy starts without the cache and an assignment drops it
// (the next drawing builds it again); the tag counts how often it was built.
template <class Cache, class Base> class CacheHoldingReportTag : public Base
{
public:
    using Base::Base;
    CacheHoldingReportTag() = default;
    CacheHoldingReportTag(const CacheHoldingReportTag& other) : Base(other) {}
    CacheHoldingReportTag& operator=(const CacheHoldingReportTag& other)
    {
        Base::operator=(other);
        m_cache.reset();
        return *this;
    }
    ~CacheHoldingReportTag() override = default;

    int getCacheBuilds() const { return m_cacheBuilds; }

protected:
    mutable boost::shared_ptr<Cache> m_cache;
    mutable int m_cacheBuilds = 0;
};

// A label tag of one value with its descriptor: named after the descriptor's
// "__tag__", listed in the tag browser by its "name" (a name the descriptor
// lacks leaves the text as it was).
template <class Derived> class ValueReportTag : public LabelReportTag<Derived>
{
public:
    ValueReportTag() = default;
    ValueReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                   const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::any& value,
                   const ci::ParameterMap& descriptor)
        : LabelReportTag<Derived>(parentTag, parentVariants, unitsManager, descriptor), m_value(value)
    {
        std::wstring name;
        ci::get_param("__tag__", this->m_descriptor, name);
        this->initTag(name, parentVariants);
    }

    void getName(std::wstring& name) const override { ci::get_param("name", this->m_descriptor, name); }

    const boost::any& getValue() const { return m_value; }

protected:
    boost::any m_value;
};

// A label tag of one view mode of the display host (the view picture and its
// colour legend): no descriptor, listed in the tag browser by its display
// name.
template <class Derived> class HostViewReportTag : public LabelReportTag<Derived>
{
public:
    HostViewReportTag() = default;
    HostViewReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                      const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                      const boost::shared_ptr<ViewPictureHost>& host, const std::wstring& displayName,
                      const std::wstring& tagName, int viewMode)
        : LabelReportTag<Derived>(parentTag, parentVariants, unitsManager, ci::ParameterMap()),
          m_displayName(displayName), m_viewMode(viewMode), m_host(host)
    {
        this->initTag(tagName, parentVariants);
    }

    void getName(std::wstring& name) const override { name = m_displayName; }

    int getViewMode() const { return m_viewMode; }
    const boost::shared_ptr<ViewPictureHost>& getHost() const { return m_host; }

protected:
    std::wstring m_displayName;
    int m_viewMode = 0;
    boost::shared_ptr<ViewPictureHost> m_host;
};

} // namespace Veltrin

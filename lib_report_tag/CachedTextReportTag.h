#pragma once

// A text tag that lays its sub-tags out into a cache of its own, as the
// parameter map and parameter vector tags do: a copy starts without the cache
// and an assignment drops it (the next layout builds it again); both kinds
// are drawn in a label and replace no text when drawn.

#include "TextReportTag.h"

#include "math/vec2.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Veltrin
{

// What the two kinds lay out alike: one tag per sub-value with the size it
// takes, and the size of the whole at the scale it was laid out for.
struct SubTagLayoutCache
{
    std::vector<boost::shared_ptr<ReportTag>> tags;
    std::vector<ci::math::vec2<float>> valueSizes;
    float width = 0.0f;
    float height = 0.0f;
    double scale = 0.0;
};

// `Derived` lays its sub-tags out with initCache(options, font, scale,
// padding, minWidth) into the cache made for it.
template <class Derived, class Cache>
class CachedTextReportTag : public CacheHoldingReportTag<Cache, TextReportTag>
{
public:
    using CacheHoldingReportTag<Cache, TextReportTag>::CacheHoldingReportTag;

    boost::shared_ptr<ReportTag> clone() const override
    {
        return boost::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    bool renderable() const override { return true; }
    bool replaceTextOnRender() const override { return false; }

    // Lays the sub-tags out again unless the cache was laid out for this
    // scale and came out at `width` x `height` (what the last call gave
    // back), then gives back the size with `extraHeight` added.
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale,
                       float padding, float extraHeight, float& width, float& height) const override
    {
        if (this->m_cache && this->m_bGLValid && this->m_cache->scale == scale &&
            this->m_cache->width == width && this->m_cache->height == height)
            return;
        buildCache(options, font, scale, padding, width);
        this->m_cache->height += extraHeight;
        width = this->m_cache->width;
        height = this->m_cache->height;
    }

    const Cache* getCache() const { return this->m_cache.get(); }

protected:
    // A new cache laid out by `Derived`; the drawing counts as valid again.
    // Before drawing, the vector tag also lays out again for another scale,
    // the map tag only once its drawing was invalidated: each keeps its own
    // test in renderGL.
    void buildCache(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                    float minWidth) const
    {
        this->m_cache = boost::make_shared<Cache>();
        static_cast<const Derived&>(*this).initCache(options, font, scale, padding, minWidth);
        const_cast<CachedTextReportTag*>(this)->m_bGLValid = true;
    }
};

} // namespace Veltrin

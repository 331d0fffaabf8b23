/*
 * Shows the elements of a parameter vector one below the other, each as a title followed by its
 * value, in rich text or as an OpenGL label. One element descriptor, taken from the vector's own,
 * serves all elements and decides which tag the factory makes for their values. toRichText writes
 * straight from the value, while renderGL works from the titles, tags and sizes that initCache has
 * put into m_cache. Those lists share one index, and the summed height must match the steps
 * renderGL takes downwards.
 */
#include "ParameterVectorReportTag.h"

#include "ReportTagFactory.h"
#include "ReportTagLayout.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"
#include "rendering/OGLText.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <wx/richtext/richtextctrl.h>

#include <algorithm>

namespace Veltrin
{

namespace
{

// An element without a "value" entry still goes to the factory, with an empty boost::any. The tag
// may come back null, which both callers check.
boost::shared_ptr<ReportTag> elementTag(const boost::shared_ptr<ci::UnitsManager>& units,
                                        const ci::ParameterMap& element, const ci::ParameterMap& descriptor)
{
    const auto value = element.find("value");
    boost::shared_ptr<ReportTag> tag;
    ReportTagFactory::createTag(std::wstring(), std::vector<std::wstring>(), units,
                                value == element.end() ? boost::any() : value->second, descriptor, tag);
    return tag;
}

} // namespace

ci::ParameterMap ParameterVectorReportTag::elementDescriptor() const
{
    // Accepts a single map or a list, of which the first item counts. With neither, the result is
    // an empty map, so callers need no check of their own.
    const auto it = m_descriptor.find("parameter_map");
    if (it != m_descriptor.end())
    {
        if (const auto* map = boost::any_cast<ci::ParameterMap>(&it->second))
            return *map;
        // The simulation output describes its items as a list of one.
        const ci::ParameterMapVector list(it->second);
        if (!list.empty())
            return list[0];
    }
    return {};
}

std::wstring ParameterVectorReportTag::elementTitle(const ci::ParameterMap& element) const
{
    std::wstring vectorName;
    ci::get_param("name", m_descriptor, vectorName);
    std::wstring name;
    ci::get_param("name", element, name);
    // A vector "Loads" with an element "Wind" gives "Loads - Wind"; an element without a name
    // gives "Loads - ", with nothing after the dash.
    return vectorName.empty() ? name : vectorName + L" - " + name;
}

void ParameterVectorReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    wxRichTextAttr style;
    long p = replaceReportTagText(control, &style, ReportTextStyle::Uncombined);

    const ci::ParameterMap descriptor = elementDescriptor();
    const ci::ParameterMapVector elements(getValue());
    for (int i = 0; i < elements.size(); ++i)
    {
        const ci::ParameterMap& element = elements[i];
        const boost::shared_ptr<ReportTag> tag = elementTag(m_unitsManager, element, descriptor);
        const wxString title(elementTitle(element));
        control->WriteText(title);
        control->WriteText(wxS("\n"));
        // The extra 1 stands for the line break: "Loads - Wind" has 12 characters, so a title at
        // 30 moves p to 43.
        const long length = static_cast<long>(title.length());
        styleReportRange(control, p, p + length + 1, style);
        p += length + 1;
        control->SetInsertionPoint(p);
        // Without a tag the title stays in the text, followed by an empty line.
        if (tag)
            tag->toRichText(control, options);
        // The tag moved the insertion point by an amount unknown here, so p is taken from the
        // control again.
        p = control->GetInsertionPoint();
        control->WriteText(wxS("\n"));
        styleReportRange(control, p, p + 1, style);
        p += 1;
        control->SetInsertionPoint(p);
    }
    control->SetInsertionPoint(p);
}

// Works in two passes, because the common title column is known only after all titles are
// measured. It needs an m_cache to fill and returns without one.
void ParameterVectorReportTag::initCache(const ReportTagOptions& options, const ReportTagFont& font,
                                         double scale, float padding, float minWidth) const
{
    if (!m_cache)
        return;
    ++m_cacheBuilds;
    ParameterVectorCache& cache = *m_cache;
    cache = ParameterVectorCache();
    cache.elementDescriptor = elementDescriptor();
    cache.scale = scale;
    const float s = static_cast<float>(scale);

    int titleColumn = 0;
    const ci::ParameterMapVector elements(getValue());
    for (int i = 0; i < elements.size(); ++i)
    {
        const boost::shared_ptr<ReportTag> tag = elementTag(m_unitsManager, elements[i], cache.elementDescriptor);
        // Unlike in rich text, an element that cannot be drawn loses its title too. Skipping
        // before the push_back calls keeps the lists parallel.
        if (!tag || !tag->renderable())
            continue;
        tag->setGLColors(m_foregroundColor, m_backgroundColor, m_borderColor);
        const std::wstring title = elementTitle(elements[i]);
        float tw = 0.0f;
        float th = 0.0f;
        measureReportText(font, wxString(title), 1.0, tw, th);
        cache.tags.push_back(tag);
        cache.titles.push_back(title);
        const int width = static_cast<int>(tw * s);
        // The height includes half a line of space: a title 12 high at scale 2 takes 12 * 2 * 1.5
        // = 36.
        cache.titleSizes.emplace_back(static_cast<float>(width),
                                      static_cast<float>(static_cast<int>(th * s * 1.5f)));
        titleColumn = std::max(titleColumn, width);
    }
    // Starting from the titles keeps the label wide enough when a title is longer than every
    // value.
    cache.width = static_cast<float>(titleColumn);
    cache.valueSizes.assign(cache.tags.size(), ci::math::vec2<float>());
    for (std::size_t j = 0; j < cache.tags.size(); ++j)
    {
        cache.titleSizes[j].x = static_cast<float>(titleColumn);
        const std::string type = ci::descriptorText(cache.tags[j]->getDescriptor(), "type");
        const bool last = j + 1 == cache.tags.size();
        // Only a map or grid with another element after it passes its title height as the extra
        // amount; the last element passes 0.
        const float extra = !last && (type == "parameter_map" || type == "grid") ? cache.titleSizes[j].y : 0.0f;
        // Set anew for each element, since getRenderSize writes its result into w and one
        // element's width would otherwise reach the next.
        float w = minWidth;
        float h = 0.0f;
        cache.tags[j]->getRenderSize(options, font, scale, padding, extra, w, h);
        cache.width = std::max(cache.width, w);
        cache.height += cache.titleSizes[j].y + h;
        cache.valueSizes[j] = ci::math::vec2<float>(w, h);
    }
}

void ParameterVectorReportTag::renderGL(const ReportTagOptions& options, double currentTime, float x, float y,
                                        float padding, const ReportTagFont& font, double scale) const
{
    if (!font)
        return;
    // The cached sizes already contain the scale, so a change of scale makes them useless and
    // forces a new layout.
    if (!m_cache || !m_bGLValid || m_cache->scale != scale)
        buildCache(options, font, scale, padding, -1.0f);
    const ParameterVectorCache& cache = *m_cache;
    const float s = static_cast<float>(scale);
    float top = y + cache.height;
    for (std::size_t j = 0; j < cache.tags.size(); ++j)
    {
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, font->getTexture());
        glBegin(GL_QUADS);
        font->draw(cache.titles[j], x, top, s);
        glEnd();
        // The title is placed at the upper edge, and the value's lower edge lies below it by both
        // heights: from 136, a title of 36 and a value of 100 put the value at 0.
        top -= cache.titleSizes[j].y;
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        top -= cache.valueSizes[j].y;
        cache.tags[j]->renderGL(options, currentTime, x, top, padding, font, scale);
    }
}

} // namespace Veltrin

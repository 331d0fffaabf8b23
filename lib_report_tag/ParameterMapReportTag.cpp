/*
 * Shows a parameter map as a list of its sub-parameters, either written into a rich text control
 * or drawn with OpenGL inside a label. Both paths walk the map through forEachEntry, so they share
 * the order and the label text, and both get the tag of a value from ReportTagFactory. Rich text
 * is written in one pass along a running text position. Drawing needs the layout that initCache
 * stores in m_cache, whose lists run parallel by entry; renderGL walks it from the top down and
 * lets the sub-tags draw themselves.
 */
#include "ParameterMapReportTag.h"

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

// Decides for rich text only which values get a label in front; a value of another type is written
// bare. Label drawing stores a label for every entry it keeps.
bool labelled(const std::string& type)
{
    static const char* const types[] = {"int",    "float",  "double", "bool",         "string",
                                        "choice", "vec2",   "vec3",   "parameter_map", "grid"};
    return std::any_of(std::begin(types), std::end(types), [&type](const char* t) { return type == t; });
}

// Both the text and the drawing path ask this, so a value that starts below its label does so in
// both.
bool isBlock(const std::string& type)
{
    return type == "parameter_map" || type == "grid";
}

// A nested map is shown unless it is empty or was made for another
// descriptor (or holds nothing but that descriptor's name).
bool showNestedMap(const boost::any& value, const ci::ParameterMap& subDescriptor)
{
    // The pointer form of any_cast gives null instead of throwing, so a value that is no map
    // counts as shown and is left to its tag.
    const auto* map = boost::any_cast<ci::ParameterMap>(&value);
    if (map == nullptr)
        return true;
    if (map->empty())
        return false;
    const auto own = map->find("__descriptor_name__");
    // Without a name on both sides there is nothing to compare, and the map is shown.
    if (own == map->end() || subDescriptor.find("__descriptor_name__") == subDescriptor.end())
        return true;
    std::string name;
    ci::get_param("__descriptor_name__", *map, name);
    // With a descriptor named "A", a map holding only the name "A" has size 1 and is hidden; one
    // more entry makes it shown. A map named "B" is hidden however much it holds.
    return name == ci::descriptorText(subDescriptor, "__descriptor_name__") && map->size() > 1;
}

// The result is null when the factory sets no tag, so callers test it before use.
boost::shared_ptr<ReportTag> subTag(const boost::shared_ptr<ci::UnitsManager>& units, const boost::any& value,
                                    const ci::ParameterMap& descriptor)
{
    boost::shared_ptr<ReportTag> tag;
    ReportTagFactory::createTag(std::wstring(), std::vector<std::wstring>(), units, value, descriptor, tag);
    return tag;
}

// Calls `visit(subDescriptor, value, type, label)` for each sub-descriptor of
// `descriptor` whose value `map` holds, in the descriptor's order; `label` as
// getSubDescriptorName gives it.
template <class Visit>
void forEachEntry(const ci::ParameterMap& map, const ci::ParameterMap& descriptor, Visit&& visit)
{
    // The descriptor drives the loop: a map entry that no sub-descriptor binds is never visited.
    // The value handed to `visit` is a reference into `map`.
    const ci::ParameterMapVector subDescriptors("parameter_map", descriptor);
    for (int i = 0; i < subDescriptors.size(); ++i)
    {
        const ci::ParameterMap& sub = subDescriptors[i];
        const auto entry = map.find(ci::descriptorText(sub, "bind"));
        if (entry == map.end())
            continue;
        const std::string type = ci::descriptorText(sub, "type");
        std::wstring label;
        ParameterMapReportTag::getSubDescriptorName(sub, label);
        visit(sub, entry->second, type, label);
    }
}

} // namespace

void ParameterMapReportTag::getSubDescriptorName(const ci::ParameterMap& subDescriptor, std::wstring& label)
{
    // Cleared first because get_param leaves the text alone when the name is absent, and a
    // caller's old label would survive. "Width" and "Width:" both become "Width:" plus four
    // blanks; an empty name stays empty, without a colon.
    label.clear();
    ci::get_param("name", subDescriptor, label);
    if (label.empty())
        return;
    if (label.back() != L':')
        label += L':';
    label += L"    ";
}

void ParameterMapReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    wxRichTextAttr style;
    // From here on p is the position where the next piece goes; each step below has to keep it in
    // line with the control's insertion point.
    long p = replaceReportTagText(control, &style, ReportTextStyle::Uncombined);
    // A value that is not a map shows nothing in place of its tag.
    const auto* map = boost::any_cast<ci::ParameterMap>(&getValue());
    if (map == nullptr)
        return;

    // Each piece takes the character style of the tag text it replaces.
    const auto write = [&](const wxString& text, long styleFrom, long styleTo, long advance)
    {
        control->WriteText(text);
        styleReportRange(control, styleFrom, styleTo, style);
        p += advance;
        control->SetInsertionPoint(p);
    };

    const auto writeEntry = [&](const ci::ParameterMap& sub, const boost::any& value, const std::string& type,
                                const std::wstring& label)
    {
        // Tested before anything is written, so a hidden map leaves neither a label nor a blank
        // line behind. The same holds for the skipped types and null tags below.
        if (type == "parameter_map" && !showNestedMap(value, sub))
            return;
        const boost::shared_ptr<ReportTag> tag = subTag(m_unitsManager, value, sub);
        if (type == "color" || !tag)
            return;
        if (labelled(type))
        {
            const long length = static_cast<long>(label.size());
            write(wxString(label), p, p + length + 1, length);
        }
        if (isBlock(type))
        {
            // The break puts the block under its label, and the indent, two blanks deeper than
            // this tag's own, has to be set before the sub-tag writes.
            write(wxS("\n"), p, p + 1, 1);
            tag->setIndent(m_indent + L"  ");
        }
        tag->toRichText(control, options);
        // How much the sub-tag wrote is not known here, so p is read back from the control. This
        // relies on toRichText leaving the insertion point behind its text, as this method does in
        // its last line.
        p = control->GetInsertionPoint();
        // A nested map gets no break of its own, since its entries have already ended their lines.
        if (type == "parameter_map")
            control->SetInsertionPoint(p);
        else if (type == "grid")
            write(wxS("\n\n"), p + 1, p + 2, 2);
        else
            write(wxS("\n"), p, p + 1, 1);
    };
    forEachEntry(*map, m_descriptor, writeEntry);
    control->SetInsertionPoint(p);
}

// Fills the existing m_cache in three passes: collect tags and labels, find the widest value, then
// settle the final sizes. Without a cache object or a map value it returns with nothing changed,
// the build count included.
void ParameterMapReportTag::initCache(const ReportTagOptions& options, const ReportTagFont& font, double scale,
                                      float padding, float minWidth) const
{
    const auto* map = boost::any_cast<ci::ParameterMap>(&getValue());
    if (map == nullptr || !m_cache)
        return;
    ++m_cacheBuilds;
    ParameterMapCache& cache = *m_cache;
    // Starting afresh matters because the lists are appended to and the height is summed up below.
    cache = ParameterMapCache();
    cache.scale = scale;
    const float s = static_cast<float>(scale);

    int labelColumn = 0;
    const auto cacheEntry = [&](const ci::ParameterMap& sub, const boost::any& value, const std::string& type,
                                const std::wstring& label)
    {
        float lw = 0.0f;
        float lh = 0.0f;
        measureReportText(font, wxString(label), 1.0, lw, lh);
        const boost::shared_ptr<ReportTag> tag = subTag(m_unitsManager, value, sub);
        // Left before the first push_back, so tags, labels, labelSizes and descriptors keep the
        // same length and index.
        if (!tag || !tag->renderable())
            return;
        tag->setGLColors(m_foregroundColor, m_backgroundColor, m_borderColor);
        tag->setIndent(m_indent + L"  ");
        cache.tags.push_back(tag);
        cache.labels.push_back(label);
        // Measured at scale 1, then scaled and cut to a whole number: 33.4 at scale 1.5 gives
        // 50.1, kept as 50.
        const int width = static_cast<int>(lw * s);
        cache.labelSizes.emplace_back(static_cast<float>(width), static_cast<float>(static_cast<int>(lh * s)));
        cache.descriptors.push_back(sub);
        // Labels of blocks do not widen the column, as their values sit below: with widths 40 and
        // 60 for plain values and 120 for a grid, the column is 60.
        if (!isBlock(type))
            labelColumn = std::max(labelColumn, width);
    };
    forEachEntry(*map, m_descriptor, cacheEntry);
    float indentWidth = 0.0f;
    float indentHeight = 0.0f;
    measureReportText(font, wxS("  "), 1.0, indentWidth, indentHeight);
    indentWidth *= s;
    if (cache.tags.empty())
        return;

    float widest = 0.0f;
    // This pass only finds the widest value, which the blocks then take as their least width.
    for (const auto& tag : cache.tags)
    {
        float w = 0.0f;
        float h = 0.0f;
        tag->getRenderSize(options, font, scale, padding, 0.0f, w, h);
        widest = std::max(widest, w);
    }
    cache.valueSizes.assign(cache.tags.size(), ci::math::vec2<float>());
    for (std::size_t j = 0; j < cache.tags.size(); ++j)
    {
        cache.labelSizes[j].x = static_cast<float>(labelColumn);
        const std::string type = ci::descriptorText(cache.tags[j]->getDescriptor(), "type");
        float w = 0.0f;
        float h = 0.0f;
        float x = 0.0f;
        if (isBlock(type))
        {
            // A block takes its label's height on top of its own: a label of 20 and a block of 100
            // add 120 to the total. renderGL steps down by the same sum, so the two must change
            // together.
            cache.height += cache.labelSizes[j].y;
            w = std::max(minWidth - indentWidth, widest);
            const float extra = j + 1 == cache.tags.size() ? 0.0f : cache.labelSizes[j].y;
            cache.tags[j]->getRenderSize(options, font, scale, padding, extra, w, h);
            x = w + indentWidth;
        }
        else
        {
            // The value is offered what the label column leaves: a minWidth of 200 and a column of
            // 60 give 140. The column is added again afterwards to get the width of the whole
            // entry.
            w = minWidth - static_cast<float>(labelColumn);
            cache.tags[j]->getRenderSize(options, font, scale, padding, 0.0f, w, h);
            x = w + static_cast<float>(labelColumn);
        }
        cache.width = std::max(cache.width, x);
        cache.height += h;
        cache.valueSizes[j] = ci::math::vec2<float>(x, h);
    }
}

void ParameterMapReportTag::renderGL(const ReportTagOptions& options, double currentTime, float x, float y,
                                     float padding, const ReportTagFont& font, double scale) const
{
    if (!font)
        return;
    if (!m_cache || !m_bGLValid)
        buildCache(options, font, scale, padding, -1.0f);
    const ParameterMapCache& cache = *m_cache;
    const float s = static_cast<float>(scale);
    float indent = 0.0f;
    float indentHeight = 0.0f;
    measureReportText(font, wxS("  "), 1.0, indent, indentHeight);
    indent *= s;
    // y is the lower edge, and entries are placed downwards from y plus the height: y 10 and
    // height 120 start at 130.
    float top = y + cache.height;
    for (std::size_t i = 0; i < cache.tags.size(); ++i)
    {
        const ci::math::vec2<float>& label = cache.labelSizes[i];
        const ci::math::vec2<float>& value = cache.valueSizes[i];
        const float bottom = top - value.y;
        const bool block = isBlock(ci::descriptorText(cache.descriptors[i], "type"));
        // Beside a taller value the label keeps to the foot of the row: with bottom 50, value
        // height 40 and label height 15 it is placed at 65, not at 90.
        const float labelTop = block ? top : bottom + label.y;
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        // The texture has to be bound before glBegin, as OpenGL does not allow binding between
        // glBegin and glEnd. Blending and texturing are switched off again before the sub-tag
        // draws.
        glBindTexture(GL_TEXTURE_2D, font->getTexture());
        glBegin(GL_QUADS);
        font->draw(cache.labels[i], x, labelTop, s);
        glEnd();
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        if (block)
        {
            // With top 130, value height 100 and label height 20, the block is drawn from 10
            // upwards, and the next entry starts at 10.
            cache.tags[i]->renderGL(options, currentTime, x + indent, bottom - label.y, padding, font, scale);
            top = bottom - label.y;
        }
        else
        {
            cache.tags[i]->renderGL(options, currentTime, x + label.x, bottom, padding, font, scale);
            top = bottom;
        }
    }
}

} // namespace Veltrin

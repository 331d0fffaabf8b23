// The layout of a label's box: plain text, text with embedded report tags and
// tables, with automatic or fixed size, padding, alignment and anchoring.

#include "LabelTextMeasure.h"
#include "LabelValidator.h"

#include "ReportTag.h"
#include "parameter/Parameters.h"

#include <wx/image.h>

#include <algorithm>
#include <cfloat>
#include <numeric>

namespace Veltrin
{

namespace label_layout_detail
{

using vec2 = ci::math::vec2<float>;

// Widths and heights below this are treated as zero, mostly to keep them out of divisors.
constexpr float tiny = 1.1920929e-7f;
// Upper limit of the "padding" parameter, applied before scaling.
constexpr int largestPadding = 1000;

enum class Align
{
    left,
    center,
    right
};

// The size asked for by the parameters, before scaling. On a fixed axis it acts as a minimum:
// content that needs more room still gets it.
struct SizeRequest
{
    bool autoWidth = true;
    bool autoHeight = true;
    vec2 size;
};

// A bounding box that starts inside out, so that the first call of grow sets all four sides.
struct Bounds
{
    vec2 min{FLT_MAX, FLT_MAX};
    vec2 max{-FLT_MAX, -FLT_MAX};

    // Takes the two corners of a rectangle in any order.
    void grow(const vec2& a, const vec2& b)
    {
        min.x = std::min({min.x, a.x, b.x});
        min.y = std::min({min.y, a.y, b.y});
        max.x = std::max({max.x, a.x, b.x});
        max.y = std::max({max.y, a.y, b.y});
    }
};

// Moves text, box and embedded items by the same amount, so that their arrangement is kept. It
// does not touch lastAnchor; the caller sets it when the anchor itself has moved.
void translate(LabelLayoutCache& cache, const vec2& by)
{
    cache.textPosition += by;
    cache.boxPosition += by;
    for (vec2& item : cache.itemPositions)
        item += by;
}

// The natural width N of the content, in pixels.
float plainLayout(const LabelValidator& label, const ci::ParameterMap& params, const label_text::Font* font,
                  const SizeRequest& request, double scale, LabelLayoutCache& cache)
{
    const bool empty = font == nullptr || cache.text.empty();
    // A label without font or text still gets 10 by 10 units, so that its box does not vanish.
    vec2 measured = empty ? vec2(10.0f, 10.0f) : label_text::measure(*font, cache.text);
    std::wstring picture;
    ci::get_param("background_image", params, picture);
    if (ci::bparam("background_active", params) && !picture.empty())
    {
        label.parseText(picture);
        wxImage image;
        if (LabelValidator::loadImage(picture, image, false))
        {
            const vec2 size(static_cast<float>(image.GetWidth()), static_cast<float>(image.GetHeight()));
            measured = empty ? size : vec2(std::max(measured.x, size.x), std::max(measured.y, size.y));
        }
    }
    const auto s = static_cast<float>(scale);
    const float natural = measured.x * s;
    // A fixed width can only widen: content 80 with size 50 stays 80, with size 120 it becomes
    // 120, each times the scale. The returned width leaves this widening out, because the
    // alignment needs the content's own width.
    cache.textSize.x = request.autoWidth ? natural : std::max(request.size.x, measured.x) * s;
    cache.textSize.y = request.autoHeight ? measured.y * s : std::max(request.size.y, measured.y) * s;
    return natural;
}

// Places the embedded tags among the text in one or two passes. The first finds natural sizes; if
// an axis is fixed, a stretch factor is derived from them and a second pass asks the tags for
// stretched sizes. Needs a font, and cache.textPosition already at the anchor. In this frame the
// text hangs down from that origin.
float embeddedLayout(const ci::ParameterMap& params, const LabelValidator::Font& shared,
                     const SizeRequest& request, double scale, bool textChanged, LabelLayoutCache& cache)
{
    const label_text::Font& font = *shared;
    ci::math::vec4<float> foreground, background, border;
    ci::get_param("foreground_color", params, foreground);
    ci::get_param("background_color", params, background);
    ci::get_param("border_color", params, border);
    for (const auto& tag : cache.tags)
        tag->setGLColors(foreground, background, border);

    const std::size_t count = cache.tags.size();
    // Per item the size the tag is asked for (0: natural), then the size it gave.
    std::vector<vec2> items(count, vec2(0.0f, 0.0f));
    vec2 stretch(1.0f, 1.0f);
    // A pending axis still waits for its stretch. An automatic axis is never pending, so a fully
    // automatic label is done after one pass.
    bool widthPending = !request.autoWidth;
    bool heightPending = !request.autoHeight;
    float w = request.size.x;
    float h = request.size.y;
    // Started once: a second pass grows the box of the first.
    Bounds bounds;
    const auto s = static_cast<float>(scale);
    const vec2 origin = cache.textPosition;
    cache.itemPositions.assign(count, vec2());
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    for (;;)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::wstring& prefix = cache.tagPrefixes[i];
            const std::size_t lastFeed = prefix.rfind(L'\n');
            // The last line of the prefix gives the tag's x, the lines before it the tag's y. For
            // the prefix "ab\ncd" the tag starts after the width of "cd" and below the height of
            // "ab"; without a line feed nothing lies above.
            float lastLine = 0.0f;
            label_text::measure(font, prefix, 0, prefix.size(), &lastLine);
            const float above =
                lastFeed == std::wstring::npos ? 0.0f : label_text::measure(font, prefix, 0, lastFeed).y;
            // Has no effect in the first pass, where the sizes are 0 and the factors 1; in the
            // second it scales what the tags returned.
            items[i].x *= stretch.x;
            items[i].y *= stretch.y;
            if (textChanged)
                cache.tags[i]->invalidateGL();
            cache.tags[i]->getRenderSize(cache.tagOptions[i], shared, scale,
                                         static_cast<float>(cache.padding), 0.0f, items[i].x, items[i].y);
            vec2& at = cache.itemPositions[i];
            // The offsets from the origin are stretched as well, so that gaps between tags grow
            // with them. The item's own height is subtracted because a position names the lower
            // left corner.
            at = vec2(origin.x + lastLine * s * stretch.x, origin.y - above * s * stretch.y - items[i].y);
            bounds.grow(at, at + items[i]);
        }
        const vec2 text = label_text::measure(font, cache.text);
        // The text block counts at its natural size in both passes; only tags and their offsets
        // are stretched.
        bounds.grow(vec2(origin.x, origin.y - text.y * s), vec2(origin.x + text.x * s, origin.y));
        boxWidth = bounds.max.x - bounds.min.x;
        boxHeight = bounds.max.y - bounds.min.y;
        // While an axis is pending, w and h keep the requested size, as the stretch below is
        // computed from it. Both are unscaled, hence the division by s.
        if (!widthPending)
            w = std::max((bounds.max.x - origin.x) / s, request.autoWidth ? 0.0f : w);
        if (!heightPending)
            h = std::max((origin.y - bounds.min.y) / s, request.autoHeight ? 0.0f : h);
        // A fixed axis whose requested size is zero falls back to the natural extent, which gives
        // a stretch of 1.
        if (w < tiny)
            w = boxWidth / s;
        if (h < tiny)
            h = boxHeight / s;
        // Otherwise the stretch is worked out: 150 units requested at scale 2 are 300 pixels, and
        // a natural box of 200 pixels gives 1.5.
        if (!widthPending && !heightPending)
            break;
        // An empty content box keeps the items at their natural size.
        stretch.x = boxWidth >= tiny ? w * s / boxWidth : 1.0f;
        stretch.y = boxHeight >= tiny ? h * s / boxHeight : 1.0f;
        // Makes the second pass the last one.
        widthPending = heightPending = false;
    }
    cache.textSize.x = request.autoWidth ? boxWidth : std::max(w, request.size.x) * s;
    cache.textSize.y = request.autoHeight ? boxHeight : std::max(h, request.size.y) * s;
    return boxWidth;
}

// Takes cell texts, row heights and column widths from getTextGrid, then widens the table to a
// larger fixed size. A request smaller than the natural table changes nothing.
void gridLayout(const LabelValidator& label, const LabelValidator::Font& font, const SizeRequest& request,
                double scale, LabelLayoutCache& cache)
{
    std::vector<bool> stretchable;
    label.getTextGrid(font, cache.text, scale, cache.padding, cache.gridCells, cache.rowHeights,
                      cache.columnWidths, stretchable);
    cache.textSize.x = std::accumulate(cache.columnWidths.begin(), cache.columnWidths.end(), 0.0f);
    cache.textSize.y = std::accumulate(cache.rowHeights.begin(), cache.rowHeights.end(), 0.0f);
    cache.rowOffsets.assign(cache.rowHeights.size(), 0.0f);
    const auto s = static_cast<float>(scale);
    if (!request.autoWidth)
    {
        float fixed = 0.0f;
        for (std::size_t c = 0; c < cache.columnWidths.size(); ++c)
            if (!stretchable[c])
                fixed += cache.columnWidths[c];
        const float target = request.size.x * s;
        // Only stretchable columns share the extra width. With 50 pixels fixed, 100 stretchable
        // and a target of 250, the factor is (250 - 50) / (150 - 50) = 2, giving 50 + 200. The
        // first condition demands some stretchable width and so keeps the divisor above zero.
        if (fixed < cache.textSize.x && cache.textSize.x > tiny && target > cache.textSize.x)
        {
            const float factor = (target - fixed) / (cache.textSize.x - fixed);
            for (std::size_t c = 0; c < cache.columnWidths.size(); ++c)
                if (stretchable[c])
                    cache.columnWidths[c] *= factor;
            cache.textSize.x = target;
        }
    }
    if (!request.autoHeight)
    {
        const float target = request.size.y * s;
        if (cache.textSize.y > tiny && target > cache.textSize.y)
        {
            const float factor = target / cache.textSize.y;
            for (std::size_t r = 0; r < cache.rowHeights.size(); ++r)
            {
                const float grown = cache.rowHeights[r] * factor;
                // Rows all grow by the same factor, and half of each row's growth is kept as its
                // offset: a row going from 20 to 30 records 5.
                cache.rowOffsets[r] += (grown - cache.rowHeights[r]) / 2.0f;
                cache.rowHeights[r] = grown;
            }
            cache.textSize.y = target;
        }
    }
}

} // namespace label_layout_detail

// Brings m_layoutCache up to date and has to run before it is read. It does as little as it can:
// nothing if scale and anchor are unchanged, a plain shift if only the anchor moved, a full layout
// otherwise. Changed parameters are not noticed here; whoever changes them has to see that `valid`
// is cleared.
void LabelValidator::validateLayoutCache(const ci::ParameterMap& params, const Font& font,
                                         const LabelScreenSettings& screen) const
{
    using namespace label_layout_detail;
    LabelLayoutCache& cache = m_layoutCache;
    vec2 anchor(0.0f, 0.0f);
    getTextScreenPosition(params, screen, anchor);
    LayoutInputs& inputs = m_layoutInputs;
    // With a valid layout the scale is put together from remembered inputs, which spares reading
    // the parameters on every call. The comparison below is exact, so any difference leads to a
    // new layout.
    const double scale = cache.valid
                             ? screen.m_textScale * inputs.ownScale *
                                   (inputs.report && screen.m_report ? screen.m_reportPixelScale : 1.0)
                             : getScale(screen, params);
    if (scale != cache.scale)
        cache.valid = false;
    if (cache.valid && (anchor.x != cache.lastAnchor.x || anchor.y != cache.lastAnchor.y))
    {
        // A moved label keeps its sizes: an anchor going from x 100 to 130 shifts everything by
        // 30, without measuring text or tags again.
        translate(cache, anchor - cache.lastAnchor);
        cache.lastAnchor = anchor;
        return;
    }
    cache.lastAnchor = anchor;
    if (cache.valid)
        return;

    SizeRequest request;
    hasAutoSize(params, &request.autoWidth, &request.autoHeight);
    // Kept beside the layout for later calls: hitTest reads the size flags, the scale check above
    // reads the other two.
    inputs.autoWidth = request.autoWidth;
    inputs.autoHeight = request.autoHeight;
    inputs.report = report();
    inputs.ownScale = label_text::ownScale(params);
    const bool anchorTop = ci::bparam("anchor_top", params);
    ci::get_param("size", params, request.size);

    cache.textPosition = anchor;
    cache.scale = scale;
    int padding = 2;
    ci::get_param("padding", params, padding);
    // A negative padding becomes 0. The result is then scaled: the default of 2 at scale 1.5 is 3
    // pixels.
    padding = std::clamp(padding, 0, largestPadding);
    const auto p = static_cast<float>(padding * scale);
    cache.padding = p;

    bool textChanged = false;
    const std::wstring& unprocessed = getUnprocessedText(params);
    // A change of size or colour alone does not parse the text again, and the existing tags are
    // kept.
    if (unprocessed != cache.rawText)
    {
        cache.rawText = unprocessed;
        cache.text = getText(params, &cache.tags, &cache.tagOptions, &cache.tagPrefixes);
        textChanged = true;
    }

    std::string alignment = "center";
    ci::get_param("h_align", params, alignment);
    // Anything other than "left" or "right" is centred.
    const Align align = alignment == "left"    ? Align::left
                        : alignment == "right" ? Align::right
                                               : Align::center;

    // Each mode fills only its own lists, so those of the previous layout must go, for example
    // when a table turns into plain text.
    cache.itemPositions.clear();
    cache.gridCells.clear();
    cache.rowHeights.clear();
    cache.columnWidths.clear();
    cache.rowOffsets.clear();
    float natural = 0.0f;
    bool table = false;
    // Embedded tags take precedence over the grid, and both need a font; everything else, an empty
    // table included, is laid out as plain text.
    if (font && !cache.tags.empty())
        natural = embeddedLayout(params, font, request, scale, textChanged, cache);
    else if (font && ci::bparam("grid", params) && !cache.text.empty())
    {
        gridLayout(*this, font, request, scale, cache);
        natural = cache.textSize.x;
        table = true;
    }
    else
        natural = plainLayout(*this, params, font.get(), request, scale, cache);

    // The padding surrounds the text area: 100 by 20 with padding 3 gives a box of 106 by 26 that
    // starts 3 to the left and 3 below.
    cache.boxPosition = cache.textPosition - vec2(p, p);
    cache.boxSize = cache.textSize + vec2(2.0f * p, 2.0f * p);
    // Aligns the content within a widened area. For a box at x 0 with padding 3, text area 200 and
    // content 100, left gives 3, centre 0 + 103 - 50 = 53 and right 3 + 200 - 100 = 103. A table
    // is always put to the left.
    if (table || align == Align::left)
        cache.textPosition.x = cache.boxPosition.x + p;
    else if (align == Align::center)
        cache.textPosition.x = cache.boxPosition.x + cache.boxSize.x / 2.0f - natural / 2.0f;
    else
        cache.textPosition.x = cache.boxPosition.x + p + cache.textSize.x - natural;

    // Lowers the box by its full height, so its top comes to where its bottom was: a box from 97
    // to 123 now spans 71 to 97.
    if (anchorTop)
        translate(cache, vec2(0.0f, -cache.boxSize.y));
    // Set last, when all fields belong to the same layout.
    cache.valid = true;
}

} // namespace Veltrin

namespace Veltrin
{

// Puts back a layout saved earlier. The remembered inputs are not part of it, so they are derived
// again from the parameters; otherwise the scale check in validateLayoutCache would work with
// those of another layout.
void LabelValidator::restoreLayoutCache(const LabelLayoutCache& cache)
{
    // A bake drops the layout: it runs first, so that the layout put back stays.
    const ci::ParameterMap& params = getLabelParams();
    m_layoutCache = cache;
    LayoutInputs& inputs = m_layoutInputs;
    hasAutoSize(params, &inputs.autoWidth, &inputs.autoHeight);
    inputs.report = report();
    inputs.ownScale = label_text::ownScale(params);
    // Looked up again at the next drawing.
    inputs.fontId = -1;
}

} // namespace Veltrin

/*
 * Measures label text in window pixels and lays batches of labels out against those already on
 * screen. The state the functions share is the caller's TextData: the font and text scale decide
 * an extent, and placeLabels both reads and extends placedLabels, so an earlier batch limits where
 * a later one can go. Order therefore matters between batches.
 */
#include "RenderingText.h"

#include "rendering/OGLText.h"
#include "units_manager/LengthText.h"
#include "units_manager/UnitsManager.h"

#include <algorithm>

namespace Veltrin
{

std::vector<ci::geometry::LabelPlacement> placeLabels(const std::vector<ci::geometry::LabelRequest>& labels,
                                                      TextData& textData, const double gap,
                                                      const std::vector<std::wstring>& texts)
{
    const LabelBox screen{0.0, 0.0, static_cast<double>(textData.screenWidth),
                          static_cast<double>(textData.screenHeight)};
    // The recorded boxes are passed in before the loop below adds this batch's own, so these are
    // the labels of earlier calls.
    auto placements = ci::geometry::layoutLabels(screen, labels, textData.placedLabels.boxes(), gap);
    // A list of another length, such as the default empty one for a batch with labels, is ignored
    // as a whole instead of being indexed with i.
    const bool withTexts = texts.size() == labels.size();
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (placements[i].placed())
            textData.placedLabels.add(placements[i].box, withTexts ? texts[i] : std::wstring());
    return placements;
}

double labelGap(const TextData& textData)
{
    // A scale of 1.5 gives 3 pixels; a scale below 1 still gives 2.
    return 2.0 * std::max(textData.textScale, 1.0);
}

LabelBox writtenBox(const ci::math::vec2<double>& p, double w, double h, double textScale, bool withBox)
{
    if (!withBox)
        return {p.x, p.y, w, h};
    // As glWriteString draws the box of height -1: floor(h / s) + 2 unscaled
    // pixels high, from 2 pixels left of the text to 4 scaled pixels past the
    // text's whole width.
    const double s = textScale;
    // For h = 30 and s = 1.5 this is 20 + 2 = 22 rows, a box 33 pixels high. glWriteString
    // computes the same height for itself, so both must change together.
    const double rows = s > 0.0 ? std::floor(h / s) + 2.0 : 2.0;
    return {p.x - 2.0, p.y, std::floor(w) + 4.0 * s + 2.0, s * rows};
}

void getStringExtent(const std::wstring& text, const TextData& textData, float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    const Font* font = textData.font.get();
    if (font == nullptr)
        return;
    const auto extent = font->measure(text);
    const auto scale = static_cast<float>(textData.textScale);
    width = extent.width * scale;
    height = extent.height * scale;
}

float getStringExtentX(const std::wstring& text, const TextData& textData)
{
    float width = 0.0f;
    float height = 0.0f;
    getStringExtent(text, textData, width, height);
    return width;
}

float getStringExtentY(const std::wstring& text, const TextData& textData)
{
    float width = 0.0f;
    float height = 0.0f;
    getStringExtent(text, textData, width, height);
    return height;
}

void formatLength(double value, const boost::shared_ptr<ci::UnitsManager>& units, const std::wstring& unit,
                  const std::wstring& format, std::wstring& out)
{
    out = ci::formatLengthText(value, units.get(), unit, format);
}

} // namespace Veltrin

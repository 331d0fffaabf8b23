#include "RenderingText.h"

#include "rendering/OGLText.h"
#include "units_manager/LengthText.h"
#include "units_manager/UnitsManager.h"

#include <algorithm>

namespace Veltrin
{

namespace
{

// How far a new label may lie into a placed one from below, in pixels.
constexpr double belowAllowance = 5.0;

} // namespace

bool checkLabelVisibility(const ci::math::vec2<double>& p, double w, double h, const TextData& textData,
                          PlacedLabels& placed)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(w) || !std::isfinite(h))
        return false;
    if (p.x >= textData.screenWidth || p.y + h <= 0.0 || p.x + w <= 0.0 || p.y >= textData.screenHeight)
        return false;

    for (auto column = placed.upper_bound(p.x - w); column != placed.end() && column->first < p.x + w; ++column)
    {
        const auto entry = column->second.lower_bound(p.y - h);
        if (entry == column->second.end())
            continue;
        const double yk = entry->first;
        const double wk = entry->second;
        if (yk < p.y + h && p.x < column->first + wk && p.y < yk + h - belowAllowance)
            return false;
    }
    placed[p.x][p.y] = toPixel(w);
    return true;
}

bool checkLabelVisibility(const ci::math::vec2<double>& position, double width, double height, TextData& textData)
{
    return checkLabelVisibility(position, width, height, textData, textData.placedLabels);
}

void getStringExtent(const std::wstring& text, const TextData& textData, float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    const Font* font = textData.font.get();
    if (font == nullptr)
        return;
    const float base = 1.5f * static_cast<float>(font->getSize());
    float lineWidth = 0.0f;
    float lineHeight = base;
    height = base;
    for (const wchar_t c : text)
    {
        if (c == L'\0')
            break;
        if (c == L'\n')
        {
            height += lineHeight;
            lineWidth = 0.0f;
            lineHeight = base;
            continue;
        }
        const auto* glyph = font->findCharacter(c);
        if (glyph == nullptr)
            continue;
        lineWidth += glyph->width;
        width = std::max(width, lineWidth);
        height = std::max(height, glyph->height);
        lineHeight = std::max(lineHeight, glyph->height);
    }
    const auto scale = static_cast<float>(textData.textScale);
    width *= scale;
    height *= scale;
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

#pragma once

// Measuring label texts with a bitmap font, in font units: lines are 1.5 font
// heights apart and a tall glyph raises its line. Shared by the layout, the
// table measuring and the drawing of the label base.

#include "math/vec2.h"
#include "parameter/Parameters.h"
#include "rendering/OGLText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Veltrin::label_text
{

using Font = ci::rendering::OGLText<wchar_t>;

// The line height of a font.
inline float lineHeight(const Font& font)
{
    return 1.5f * static_cast<float>(font.getSize());
}

// Width of the widest line and the summed height of the lines of `text`
// (from `begin`, `count` characters); an empty text measures (0, one line).
// `lastLineWidth`, when given, receives the pen position at the end.
inline ci::math::vec2<float> measure(const Font& font, const std::wstring& text, std::size_t begin,
                                     std::size_t count, float* lastLineWidth = nullptr)
{
    const auto extent = font.measure(text, begin, count);
    if (lastLineWidth != nullptr)
        *lastLineWidth = extent.lastLine;
    return {extent.width, extent.height};
}

inline ci::math::vec2<float> measure(const Font& font, const std::wstring& text)
{
    return measure(font, text, 0, text.size());
}

// The label's own "scale", held within its descriptor's limits: a damaged or
// hand-written map must not divide a size by zero.
inline double ownScale(const ci::ParameterMap& params)
{
    double own = 1.0;
    if (ci::get_param("scale", params, own))
        own = std::isnan(own) ? 1.0 : std::clamp(own, 0.01, 100.0);
    return own;
}

} // namespace Veltrin::label_text

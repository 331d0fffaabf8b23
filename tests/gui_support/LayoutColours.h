#pragma once

// The colours of the program's look that a theme sets (all but the disabled glyph, which the
// theme derives, and the warning mark, which has a default), for tests and benchmarks that build
// a look of their own.

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <array>

namespace ci::test
{

// The layout's themed colours in the order of their declaration.
inline std::array<wxColour*, 21> layoutColours(TorviKastelworksWidgets::TorviGraphicLayout& layout)
{
    return {&layout.m_backgroundColor,      &layout.m_foregroundColor,     &layout.m_labelForegroundColor,
            &layout.m_selectionColor,       &layout.m_gridColor,           &layout.m_buttonIconColor,
            &layout.m_buttonIconKeyColor,   &layout.m_buttonBackgroundColor, &layout.m_buttonHoverColor,
            &layout.m_buttonDisabledColor,  &layout.m_buttonHoverIconColor, &layout.m_buttonStrokeColor,
            &layout.m_textFrameColor,       &layout.m_sliderTrackColor,    &layout.m_sliderThumbColor,
            &layout.m_notebookBorderColor,  &layout.m_toolColor,           &layout.m_toolDisabledColor,
            &layout.m_toolStrokeColor,      &layout.m_scrollBarThumbColor, &layout.m_scrollBarTrackColor};
}

// A look at scale 1 with every themed colour `colour`; callers set the few that must differ.
inline boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> themedLayout(const wxColour& colour)
{
    auto layout = boost::make_shared<TorviKastelworksWidgets::TorviGraphicLayout>(false, 1, 1);
    for (wxColour* slot : layoutColours(*layout))
        *slot = colour;
    return layout;
}

} // namespace ci::test

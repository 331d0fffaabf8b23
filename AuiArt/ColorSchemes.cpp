#include "AuiArt.h"

namespace Veltrin
{

namespace
{

wxColour grey(unsigned char level)
{
    return wxColour(level, level, level);
}

// An unset entry complements as black would: to white.
wxColour complement(const wxColour& colour)
{
    if (!colour.IsOk())
        return grey(255);
    return wxColour(255 - colour.Red(), 255 - colour.Green(), 255 - colour.Blue(), 255);
}

} // namespace

void initDarkColorScheme(ColorScheme& scheme)
{
    scheme.assign(AuiArt::EntryCount, wxColour());
    scheme[AuiArt::Background] = grey(20);
    scheme[AuiArt::ScrollBarThumb] = grey(100);
    scheme[AuiArt::ScrollBarTrack] = grey(0);
    scheme[AuiArt::DisabledText] = grey(100);
    scheme[AuiArt::Foreground] = grey(230);
    scheme[AuiArt::LabelForeground] = grey(180);
    scheme[AuiArt::Selection] = wxColour(0, 128, 204);
    scheme[AuiArt::Hover] = grey(120);
    scheme[AuiArt::ToolBarBg] = grey(70);
    scheme[AuiArt::ToolBarTool] = grey(240);
    scheme[AuiArt::ToolBarToolDisabled] = grey(180);
    scheme[AuiArt::ToolBarToolStroke] = grey(200);
    scheme[AuiArt::Sash] = grey(50);
    scheme[AuiArt::ThumbUnselected] = grey(210);
    scheme[AuiArt::ThumbSelected] = scheme[AuiArt::Selection];
    scheme[AuiArt::ThumbType] = scheme[AuiArt::Foreground];
    scheme[AuiArt::ThumbTypeSelected] = grey(255);
    scheme[AuiArt::ButtonBgLightness] = grey(110);
    scheme[AuiArt::ButtonCheckedLightness] = grey(120);
    scheme[AuiArt::ButtonDisabledLightness] = grey(105);
    scheme[AuiArt::TextControlBg] = grey(30);
    scheme[AuiArt::SliderTrack] = scheme[AuiArt::ScrollBarTrack];
    scheme[AuiArt::SliderThumb] = scheme[AuiArt::ScrollBarThumb];
    scheme[AuiArt::ButtonFilterFloat] = grey(6);
    scheme[AuiArt::ButtonFilterInt] = grey(127);
    scheme[AuiArt::TabBg] = scheme[AuiArt::ToolBarBg];
    scheme[AuiArt::ButtonStroke] = grey(50);
    // ButtonGlyph and ButtonGlyphKey stay unset: bitmap buttons keep the
    // colours of their own pictures.
}

void initLightColorScheme(ColorScheme& scheme)
{
    ColorScheme dark;
    initDarkColorScheme(dark);
    scheme.assign(AuiArt::EntryCount, wxColour());
    for (int entry = 0; entry < AuiArt::EntryCount; ++entry)
        scheme[entry] = complement(dark[entry]);
    // Where the complement reads badly, and the numbers, which are no colours.
    scheme[AuiArt::LabelForeground] = grey(40);
    scheme[AuiArt::ButtonBgLightness] = grey(85);
    scheme[AuiArt::ButtonCheckedLightness] = grey(150);
    scheme[AuiArt::ButtonDisabledLightness] = grey(95);
    scheme[AuiArt::ButtonStroke] = grey(50);
    scheme[AuiArt::ButtonFilterFloat] = grey(4);
    scheme[AuiArt::ButtonFilterInt] = grey(220);
    scheme[AuiArt::TextControlBg] = grey(200);
    scheme[AuiArt::TabBg] = scheme[AuiArt::ToolBarBg];
    // The white glyphs of the pictures drawn for the dark look (the drawing
    // palettes') take the foreground: white stays the key, and white on the
    // light buttons could not be read.
    scheme[AuiArt::ButtonGlyph] = scheme[AuiArt::Foreground];
}

} // namespace Veltrin

#pragma once

class wxButton;
class wxColour;
class wxImage;

namespace ci::wx
{

// The pictures of a bitmap button (normal, hover, disabled) derived from its
// one drawn bitmap. A colour that is not valid (a default wxColour) means "not
// given": a step that tests a colour is skipped for it, a step that reads its
// channels reads black. The button functions replace the button's bitmaps in
// place with bitmaps at scale 1.

// Paints the pixels of the normal bitmap within 3 of `keyColour` on each
// channel (every pixel when no key is given) in `colour`, keeping the alpha,
// and puts the bitmap left of the label. A button without a valid bitmap is
// left as it is.
void filterBitmapButtonConstantColor(wxButton* button, const wxColour& colour, const wxColour& keyColour);

// Rebuilds the hover and disabled pictures from the button's normal bitmap as
// it was on entry, and the normal picture when `normalBackground` differs from
// the button's background colour:
//  - normal: the key-coloured pixels in `normalColour` (when given), then
//    flattened onto `normalBackground` with the contrast, corners rounded and
//    the inner stroke of `strokeWidth` pixels in `strokeColour`;
//  - hover: the key-coloured pixels in `hoverColour` (when given), flattened
//    onto `hoverBackground` with the contrast, corners rounded;
//  - disabled: every pixel in `disabledColour` (when given), flattened onto
//    `disabledBackground` without contrast, corners rounded.
// `cornerType` and `borderWidth` go to roundImageCornersAlpha, `contrastFactor`
// and `contrastLevel` to filterImageAlphaBg.
void filterBitmapButtonAlpha(wxButton* button, const wxColour& normalColour, const wxColour& keyColour,
                             const wxColour& normalBackground, const wxColour& hoverColour,
                             const wxColour& hoverBackground, const wxColour& disabledColour,
                             const wxColour& disabledBackground, const wxColour& strokeColour, int cornerType,
                             int borderWidth, float contrastFactor, int contrastLevel, int strokeWidth);

// The glyph colour of a disabled button whose face is `face`: black or white,
// whichever stands out more from it by the contrast ratio of WCAG 2. The
// toolkit draws a disabled button's picture at half strength over the button,
// which a mid-tone glyph would not survive. An unset face reads as black.
wxColour disabledGlyphColour(const wxColour& face);

// Makes an image with an alpha plane opaque over `background`: each channel c
// is first stretched about the grey level L (the low byte of `contrastLevel`)
// to (c - L) * factor + L, truncated and limited to 0..255, unless the factor
// is exactly 1; a pixel of alpha a < 255 then becomes
// background * (1 - a / 255) + c * a / 255, truncated. An image without alpha
// is left as it is.
void filterImageAlphaBg(wxImage& image, const wxColour& background, float contrastFactor, int contrastLevel);

// Clears a border of `borderWidth` pixels in the alpha plane and softens the
// four corners inside it: type 1 makes each corner pixel half transparent
// (alpha 128); type 2 clears it and makes its two neighbours along the edges
// half transparent; other types only clear the border. Images narrower or
// lower than borderWidth + 4, or without alpha, are left as they are.
void roundImageCornersAlpha(wxImage& image, int cornerType, int borderWidth);

} // namespace ci::wx

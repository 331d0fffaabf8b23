#pragma once

// How well a small picture (a tool's icon on its button) stands out from its
// background, as WCAG 2.1 measures the contrast of non-text graphics (success
// criterion 1.4.11 asks for at least 3:1): the ratio (L1 + 0.05) / (L2 + 0.05)
// of the relative luminances of the lighter and the darker colour.

class wxColour;
class wxImage;

namespace ci::test
{

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double relativeLuminance(const wxColour& colour);

// The contrast ratio of two colours, from 1 (the same luminance) to 21.
double contrastRatio(const wxColour& a, const wxColour& b);

// The contrast of a picture's ink with its ground (a button's face): the
// ground is the picture's commonest colour; the ink is the pixels that differ
// from it by more than the anti-aliasing of an edge, leaving out the colour
// round the picture's edge (the parent seen round a rounded button). A
// picture may fill a shape faintly and draw its outline in full, its edges
// blended: the result is the contrast that the strongest tenth of the ink
// reaches; 1 when nothing differs.
double pictureContrast(const wxImage& picture);

} // namespace ci::test

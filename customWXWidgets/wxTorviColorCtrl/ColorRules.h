#pragma once

// The rules of the colour picker without any window: colour conversions, the
// rounding of shown numbers, what each input makes of the current colour, the
// geometry of the hue ring and the saturation/value square, the colour strips
// and the shared history. All in single precision, as the picker works.

#include "math/vec3.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <list>
#include <optional>

namespace TorviKastelworksWidgets::color
{

using Rgb = ci::math::vec3<float>;

struct Hsv
{
    float h = 0; // degrees
    float s = 0;
    float v = 0;
};

// Stands for a zero saturation or value while the user sets hue or
// saturation, so that a grey or a black keeps the hue (and saturation) chosen.
constexpr float kTiny = 0.000001f;

Hsv rgbToHsv(const Rgb& rgb);
// Grey when s <= 0 or h is NaN; a hue of 360 or more is hue 0.
Rgb hsvToRgb(const Hsv& hsv);
// floor(x), plus one when the fraction is at least one half.
int roundHalfUp(float x);

// What the fields, the sliders and the hex text show for a colour.
struct ShownValues
{
    int fields[6] = {};  // R, G, B (0-255), H (0-360), S, V (0-100)
    int sliders[6] = {}; // positions on sliders of 0-255 (0-360 for H)
    wxString hex;        // six lower-case digits
};
ShownValues shownValues(const Rgb& rgb);
// An 8-bit channel as the swatches show it: rounded half up and clamped.
unsigned char shownChannel(float c);
// An 8-bit channel cut down (integer part), as the square, the strips and the
// swatches of callers take it; out-of-range values clamped.
unsigned char truncatedChannel(float c);

// The typed inputs: the new colour, or nothing when the text does not read
// or the value would not change. `channel` is 0, 1 or 2 for R, G, B; H, S
// and V are channels 3, 4 and 5.
std::optional<Rgb> fromHexText(const Rgb& current, const wxString& text);
std::optional<Rgb> fromFieldText(const Rgb& current, int channel, const wxString& text);

// How a typed input (channel as above, -1 for the hex field) is taken beyond
// its value: whole, not at all (no number; not six hex digits), or held at 0
// or at the channel's highest value (255 for R, G and B, 360 for H, 100 for S
// and V: channelMaximum).
enum class TypedChannel
{
    accepted,
    noNumber,
    belowMinimum,
    aboveMaximum
};
TypedChannel typedChannel(int channel, const wxString& text);
int channelMaximum(int channel);

// The slider inputs (channel as above) with the slider's position and maximum.
Rgb fromSlider(const Rgb& current, int channel, int position, int maximum);
// The hue slider's position after a move: it shows the hue that was set even
// where the colour cannot tell it.
int hueSliderPosition(int position, int maximum);

// Hue ring and square, with the offsets from the wheel's centre.
Rgb fromRing(const Rgb& current, float dx, float dy);
Rgb fromSquare(const Rgb& current, float dx, float dy, wxSize square);

// The wheel of a hue image of size W x H.
struct WheelGeometry
{
    wxSize wheel;  // W x H
    wxSize square; // Ws x Hs

    explicit WheelGeometry(wxSize wheelSize);
    float outerRadius() const { return wheel.x / 2.0f; }
    float innerRadius() const { return 0.76f * outerRadius(); }
    // Where the square is drawn in the wheel.
    wxPoint squareOrigin() const;
};

enum class WheelHit
{
    none,
    ring,
    square
};
// The offsets of a mouse position from the centre of a wheel window of
// `windowSize`.
void wheelOffsets(wxPoint mouse, wxSize windowSize, float& dx, float& dy);
WheelHit hitTest(const WheelGeometry& geometry, float dx, float dy);

// The hue marker's line, from the inner to the outer radius at the hue's angle.
void hueMarker(const WheelGeometry& geometry, float hue, wxPoint& from, wxPoint& to);
// The centre of the saturation/value marker and its grey level: light on dark
// colours, dark on bright ones.
wxPoint svMarkerCentre(const WheelGeometry& geometry, float s, float v);
unsigned char svMarkerGrey(float v);
// Pixel (column j, row i) of the square of `hue`: saturation grows to the
// right, value downwards; channels truncated to 8 bits.
void squarePixel(int j, int i, wxSize square, float hue, unsigned char rgb[3]);

// The colour the hue images show at a pixel: the full hue at the pixel
// centre's screen angle (clockwise from the positive x axis) and the part of
// the pixel that the ring covers as alpha.
void hueWheelPixel(int x, int y, wxSize wheel, unsigned char rgba[4]);

// The strip entry under a press at `x` in a strip of `width` pixels with `n`
// entries; nothing for an empty or zero-width strip. A strip narrower than its
// entries maps proportionally.
std::optional<size_t> stripIndex(int x, int width, size_t n);
// The columns [begin, end) that entry i takes when painted.
void stripCell(size_t i, size_t n, int width, int& begin, int& end);

// Records the colour a picker showed when it closed: appended unless equal
// to the newest entry, at most nine kept.
void recordHistory(std::list<Rgb>& history, const Rgb& shown);
constexpr size_t kHistoryLength = 9;

} // namespace TorviKastelworksWidgets::color

/*
 * Holds the colour arithmetic of the colour control: conversion between RGB and HSV, the values
 * shown for a colour, and the new colour after typing, moving a slider or pointing at the wheel.
 * RGB in the range 0 to 1 is the stored form; an edit of hue, saturation or value converts to HSV,
 * changes one part and converts back. Since RGB can't hold the hue of a grey or of black, several
 * edits put kTiny in place of zero. Channels are numbered alike throughout: 0 to 2 for red, green
 * and blue, 3 for hue, 4 for saturation, 5 for value.
 */
#include "ColorRules.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets::color
{

namespace
{

constexpr float kPi = 3.14159265358979f;

// A NaN comes out as high, because both comparisons with it are false. Callers that want something
// else must test for NaN first.
float clampTo(float x, float low, float high)
{
    return std::max(low, std::min(high, x));
}

// Keeps saturation and value off exact zero, where hsvToRgb would yield a grey or black from which
// the hue can't be read back.
float orTiny(float x)
{
    return x == 0.0f ? kTiny : x;
}

// The whole text as a number, as every number field reads it.
bool readNumber(const wxString& text, float& x)
{
    const std::optional<double> value = parseWholeFieldNumber(text);
    if (!value)
        return false;
    x = static_cast<float>(*value);
    return true;
}

// A NaN counts as changed.
bool same(float a, float b)
{
    return a == b;
}

float& component(Rgb& rgb, int channel)
{
    return channel == 0 ? rgb.x : channel == 1 ? rgb.y : rgb.z;
}

float component(const Rgb& rgb, int channel)
{
    return channel == 0 ? rgb.x : channel == 1 ? rgb.y : rgb.z;
}

} // namespace

// For (0.2, 0.4, 0.6) the largest is blue and d is 0.4, so h is (0.2 - 0.4) / 0.4 + 4 = 3.5, which
// gives hue 210, saturation 2/3 and value 0.6.
Hsv rgbToHsv(const Rgb& rgb)
{
    const float r = rgb.x, g = rgb.y, b = rgb.z;
    const float mx = std::max(r, std::max(g, b));
    const float mn = std::min(r, std::min(g, b));
    const float d = mx - mn;
    Hsv hsv;
    // For a grey, d is zero and hue and saturation stay as a new Hsv has them; this also avoids
    // dividing by zero.
    if (d > 0)
    {
        float h = 0;
        if (r >= mx)
            h = (g - b) / d;
        else if (g >= mx)
            h = (b - r) / d + 2.0f;
        else
            h = (r - g) / d + 4.0f;
        hsv.h = 60.0f * h;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -30, which becomes 330.
        if (hsv.h < 0)
            hsv.h += 360.0f;
        hsv.s = d / mx;
    }
    hsv.v = mx;
    return hsv;
}

Rgb hsvToRgb(const Hsv& hsv)
{
    const float v = hsv.v;
    // Without saturation the hue has no effect, and a NaN hue must not reach the cast to int
    // below.
    if (hsv.s <= 0 || std::isnan(hsv.h))
        return {v, v, v};
    // Hue 360 is the same red as 0 and would otherwise fall into a seventh sector. Hue 210 gives
    // sector 3.5, so i is 3 and f is 0.5; with saturation 2/3 and value 0.6, p is 0.2 and q is
    // 0.4, which returns (0.2, 0.4, 0.6).
    const float sector = hsv.h >= 360.0f ? 0.0f : hsv.h / 60.0f;
    const int i = static_cast<int>(sector);
    const float f = sector - static_cast<float>(i);
    const float p = v * (1.0f - hsv.s);
    const float q = v * (1.0f - hsv.s * f);
    const float t = v * (1.0f - hsv.s * (1.0f - f));
    switch (i)
    {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

// Halves go up for negative numbers too: 2.5 gives 3 and -0.5 gives 0, where std::round would give
// -1.
int roundHalfUp(float x)
{
    const float n = std::floor(x);
    return static_cast<int>(n) + (x - n >= 0.5f ? 1 : 0);
}

unsigned char shownChannel(float c)
{
    // Tested first because clampTo would turn a NaN into 255.
    if (std::isnan(c))
        return 0;
    return static_cast<unsigned char>(roundHalfUp(clampTo(c * 255.0f, 0.0f, 255.0f)));
}

// Cuts off where shownChannel rounds: 0.5 gives 127 here and 128 there. The painted cells and the
// square use this one, the number fields and the hue ring the other.
unsigned char truncatedChannel(float c)
{
    if (std::isnan(c))
        return 0;
    return static_cast<unsigned char>(clampTo(c, 0.0f, 1.0f) * 255.0f);
}

// Sliders and fields differ in scale for saturation and value: a saturation of 0.5 puts the slider
// at 128 of 255 and shows 50 in the field. The fields are clamped to their range, the slider
// positions are not.
ShownValues shownValues(const Rgb& rgb)
{
    const Hsv hsv = rgbToHsv(rgb);
    ShownValues shown;
    for (int channel = 0; channel < 3; ++channel)
    {
        shown.sliders[channel] = roundHalfUp(component(rgb, channel) * 255.0f);
        shown.fields[channel] = shownChannel(component(rgb, channel));
    }
    shown.sliders[3] = roundHalfUp(360.0f * hsv.h / 360.0f);
    shown.sliders[4] = roundHalfUp(255.0f * hsv.s);
    shown.sliders[5] = roundHalfUp(255.0f * hsv.v);
    shown.fields[3] = roundHalfUp(clampTo(hsv.h, 0.0f, 360.0f));
    shown.fields[4] = roundHalfUp(clampTo(hsv.s * 100.0f, 0.0f, 100.0f));
    shown.fields[5] = roundHalfUp(clampTo(hsv.v * 100.0f, 0.0f, 100.0f));
    // Built from the rounded fields, so the hex text agrees with the three numbers next to it.
    shown.hex = wxString::Format("%02x%02x%02x", shown.fields[0], shown.fields[1], shown.fields[2]);
    return shown;
}

// Empty both for a text that is no colour and for one that gives the current colour, so a result
// means a real change. "ff8000" gives 255, 128 and 0, each divided by 255.
std::optional<Rgb> fromHexText(const Rgb& current, const wxString& text)
{
    // Exactly six digits also keep c within 24 bits.
    if (text.length() != 6)
        return std::nullopt;
    unsigned long c = 0;
    // Six hex digits and nothing else: no sign, blank or "0x" as the
    // standard library's reading would take.
    for (const wxUniChar ch : text)
    {
        const wxUniChar::value_type u = ch.GetValue();
        int digit = -1;
        if (u >= '0' && u <= '9')
            digit = static_cast<int>(u - '0');
        else if (u >= 'a' && u <= 'f')
            digit = static_cast<int>(u - 'a') + 10;
        else if (u >= 'A' && u <= 'F')
            digit = static_cast<int>(u - 'A') + 10;
        if (digit < 0)
            return std::nullopt;
        c = c * 16 + static_cast<unsigned long>(digit);
    }
    const Rgb next{clampTo(static_cast<float>((c >> 16) & 255) / 255.0f, 0.0f, 1.0f),
                   clampTo(static_cast<float>((c >> 8) & 255) / 255.0f, 0.0f, 1.0f),
                   clampTo(static_cast<float>(c & 255) / 255.0f, 0.0f, 1.0f)};
    if (same(next.x, current.x) && same(next.y, current.y) && same(next.z, current.z))
        return std::nullopt;
    return next;
}

// Numbers out of range are clamped, not refused: 300 for red gives 1.0. The result is empty if the
// text is no number or the edited channel stays the same.
std::optional<Rgb> fromFieldText(const Rgb& current, int channel, const wxString& text)
{
    float x = 0;
    if (!readNumber(text, x))
        return std::nullopt;
    if (channel < 3)
    {
        Rgb next = current;
        component(next, channel) = clampTo(x / 255.0f, 0.0f, 1.0f);
        if (same(component(next, channel), component(current, channel)))
            return std::nullopt;
        return next;
    }
    const Hsv now = rgbToHsv(current);
    Hsv next = now;
    switch (channel)
    {
    case 3:
        // Zero saturation or value is raised as well, so that the typed hue survives in the RGB
        // result.
        next = {clampTo(x, 0.0f, 360.0f), orTiny(now.s), orTiny(now.v)};
        if (same(next.h, now.h))
            return std::nullopt;
        break;
    case 4:
        next = {now.h, clampTo(x / 100.0f, 0.0f, 1.0f), orTiny(now.v)};
        if (same(next.s, now.s))
            return std::nullopt;
        break;
    default:
        next = {now.h, now.s, clampTo(x / 100.0f, 0.0f, 1.0f)};
        if (same(next.v, now.v))
            return std::nullopt;
        break;
    }
    return hsvToRgb(next);
}

int channelMaximum(int channel)
{
    return channel < 3 ? 255 : channel == 3 ? 360 : 100;
}

TypedChannel typedChannel(int channel, const wxString& text)
{
    if (channel < 0)
    {
        // fromHexText also returns nothing for an unchanged colour, so one reference isn't enough:
        // "000000" equals the first but differs from the second.
        const Rgb any{0.0f, 0.0f, 0.0f};
        const Rgb other{1.0f, 1.0f, 1.0f};
        // Six hex digits read into at least one of two different colours.
        return fromHexText(any, text) || fromHexText(other, text) ? TypedChannel::accepted
                                                                   : TypedChannel::noNumber;
    }
    // Reports out-of-range numbers that fromFieldText would clamp. A negative channel stands for
    // the hex text and has been dealt with above.
    float x = 0;
    if (!readNumber(text, x))
        return TypedChannel::noNumber;
    if (x < 0.0f)
        return TypedChannel::belowMinimum;
    if (x > static_cast<float>(channelMaximum(channel)))
        return TypedChannel::aboveMaximum;
    return TypedChannel::accepted;
}

// The position is taken as lying within 0 to maximum and isn't clamped; maximum must not be zero.
Rgb fromSlider(const Rgb& current, int channel, int position, int maximum)
{
    const float fraction = static_cast<float>(position) / static_cast<float>(maximum);
    if (channel < 3)
    {
        Rgb next = current;
        component(next, channel) = fraction;
        return next;
    }
    const Hsv now = rgbToHsv(current);
    switch (channel)
    {
    case 3:
        return hsvToRgb({static_cast<float>(position) * 360.0f / static_cast<float>(maximum), orTiny(now.s),
                         orTiny(now.v)});
    case 4:
        // At the left end the slider stops at kTiny, not zero, so that moving it back finds the
        // old hue.
        return hsvToRgb({now.h, std::max(fraction, kTiny), orTiny(now.v)});
    default:
        return hsvToRgb({now.h, now.s, std::max(fraction, kTiny)});
    }
}

// Takes a position to its hue and back again with the rounding of shownValues, on a slider of the
// given maximum.
int hueSliderPosition(int position, int maximum)
{
    const float h = static_cast<float>(position) * 360.0f / static_cast<float>(maximum);
    return roundHalfUp(static_cast<float>(maximum) * h / 360.0f);
}

Rgb fromRing(const Rgb& current, float dx, float dy)
{
    // Window rows grow downwards, so the hue grows clockwise from the right: a point straight
    // above the centre has -90 degrees and becomes 270.
    float h = std::atan2(dy, dx) * 180.0f / kPi;
    if (h < 0)
        h += 360.0f;
    const Hsv now = rgbToHsv(current);
    return hsvToRgb({h, orTiny(now.s), orTiny(now.v)});
}

Rgb fromSquare(const Rgb& current, float dx, float dy, wxSize square)
{
    // Offsets are measured from the centre: a square 101 pixels wide maps -50 to 0 and 50 to 1.
    // The clamp lets a point outside the square count as its edge, and the lower bound keeps the
    // hue. Both sides must be longer than 1 pixel.
    const float s = clampTo(dx / static_cast<float>(square.x - 1) + 0.5f, kTiny, 1.0f);
    const float v = clampTo(dy / static_cast<float>(square.y - 1) + 0.5f, kTiny, 1.0f);
    return hsvToRgb({rgbToHsv(current).h, s, v});
}

// Fractions are cut off: a wheel of 300 gets a square of 157, whose origin squareOrigin puts at
// 71.
WheelGeometry::WheelGeometry(wxSize wheelSize)
    : wheel(wheelSize), square(static_cast<int>(wheelSize.x * 0.525), static_cast<int>(wheelSize.y * 0.525))
{
}

wxPoint WheelGeometry::squareOrigin() const
{
    return {(wheel.x - square.x) / 2, (wheel.y - square.y) / 2};
}

void wheelOffsets(wxPoint mouse, wxSize windowSize, float& dx, float& dy)
{
    // Half a pixel is added to measure from the pixel's centre: in a window 200 wide, columns 99
    // and 100 lie at -0.5 and 0.5.
    dx = static_cast<float>(mouse.x) + 0.5f - static_cast<float>(windowSize.x) / 2.0f;
    dy = static_cast<float>(mouse.y) + 0.5f - static_cast<float>(windowSize.y) / 2.0f;
}

WheelHit hitTest(const WheelGeometry& geometry, float dx, float dy)
{
    const float d2 = dx * dx + dy * dy;
    const float d = d2 < 1.1920929e-7f ? 0.0f : std::sqrt(d2);
    // The ring is tested first and includes both of its radii, so a point on the inner edge
    // belongs to it.
    if (d >= geometry.innerRadius() && d <= geometry.outerRadius())
        return WheelHit::ring;
    const float half = static_cast<float>(geometry.square.x) / 2.0f;
    if (std::fabs(dx) < half && std::fabs(dy) < half)
        return WheelHit::square;
    return WheelHit::none;
}

// Reverses fromRing: the same angle, drawn as a line across the ring from inner to outer radius.
void hueMarker(const WheelGeometry& geometry, float hue, wxPoint& from, wxPoint& to)
{
    const float theta = hue * kPi / 180.0f;
    // Half a pixel is taken off to get from offsets back to pixel numbers, the opposite of
    // wheelOffsets: the centre of a 200-pixel wheel is 99.5.
    const float cx = static_cast<float>(geometry.wheel.x) / 2.0f - 0.5f;
    const float cy = static_cast<float>(geometry.wheel.y) / 2.0f - 0.5f;
    const float inner = geometry.innerRadius(), outer = geometry.outerRadius();
    from = wxPoint(static_cast<int>(cx + inner * std::cos(theta)),
                   static_cast<int>(cy + inner * std::sin(theta)));
    to = wxPoint(static_cast<int>(cx + outer * std::cos(theta)),
                 static_cast<int>(cy + outer * std::sin(theta)));
}

// Reverses fromSquare, so the marker sits where a click would give the same saturation and value;
// 0.5 for both is the centre.
wxPoint svMarkerCentre(const WheelGeometry& geometry, float s, float v)
{
    const float cx = static_cast<float>(geometry.wheel.x) / 2.0f - 0.5f;
    const float cy = static_cast<float>(geometry.wheel.y) / 2.0f - 0.5f;
    return {static_cast<int>(cx + static_cast<float>(geometry.square.x - 1) * (s - 0.5f)),
            static_cast<int>(cy + static_cast<float>(geometry.square.y - 1) * (v - 0.5f))};
}

unsigned char svMarkerGrey(float v)
{
    // Shifts the brightness by half the range and wraps round, so the marker stands out from what
    // is under it: value 0 gives 127, 0.5 gives 255 and 0.75 gives 62.
    return static_cast<unsigned char>(static_cast<int>((v + 0.5f) * 255.0f) & 255);
}

// Column j carries the saturation and row i the value, as in fromSquare, so the square gets
// brighter downwards. Both sides must be longer than 1 pixel.
void squarePixel(int j, int i, wxSize square, float hue, unsigned char rgb[3])
{
    const float s = static_cast<float>(j) / static_cast<float>(square.x - 1);
    const float v = static_cast<float>(i) / static_cast<float>(square.y - 1);
    const Rgb c = hsvToRgb({hue, s, v});
    rgb[0] = truncatedChannel(c.x);
    rgb[1] = truncatedChannel(c.y);
    rgb[2] = truncatedChannel(c.z);
}

void hueWheelPixel(int x, int y, wxSize wheel, unsigned char rgba[4])
{
    const WheelGeometry geometry(wheel);
    float dx = 0, dy = 0;
    wheelOffsets(wxPoint(x, y), wheel, dx, dy);
    // Pure red has full saturation and value, so fromRing returns the full colour of this pixel's
    // angle. It is set for pixels off the ring too; only the alpha hides them.
    const Rgb full = fromRing(Rgb(1, 0, 0), dx, dy);
    rgba[0] = shownChannel(full.x);
    rgba[1] = shownChannel(full.y);
    rgba[2] = shownChannel(full.z);
    // Coverage from 4 x 4 samples inside the pixel.
    constexpr int kSamples = 4;
    int inside = 0;
    for (int a = 0; a < kSamples; ++a)
        for (int b = 0; b < kSamples; ++b)
        {
            // The samples lie at -0.375, -0.125, 0.125 and 0.375 from the pixel's centre in each
            // direction.
            const float sx = dx - 0.5f + (static_cast<float>(a) + 0.5f) / kSamples;
            const float sy = dy - 0.5f + (static_cast<float>(b) + 0.5f) / kSamples;
            const float d = std::sqrt(sx * sx + sy * sy);
            if (d >= geometry.innerRadius() && d <= geometry.outerRadius())
                ++inside;
        }
    // Rounds to the nearest in whole numbers: 8 of 16 samples give 4096 / 32 = 128, all 16 give
    // 255 and none gives 0.
    rgba[3] =
        static_cast<unsigned char>((255 * inside * 2 + kSamples * kSamples) / (2 * kSamples * kSamples));
}

std::optional<size_t> stripIndex(int x, int width, size_t n)
{
    if (n == 0 || width <= 0)
        return std::nullopt;
    const size_t column = static_cast<size_t>(std::max(x, 0));
    const size_t cell = static_cast<size_t>(width) / n;
    // With more entries than pixels the cell width is 0, so the index is scaled directly instead
    // of dividing by it.
    const size_t index = cell == 0 ? column * n / static_cast<size_t>(width) : column / cell;
    // Pixels left over at the right belong to the last entry: at width 100 with 7 entries a cell
    // is 14, and column 99 would give 7, one too many.
    return std::min(index, n - 1);
}

void stripCell(size_t i, size_t n, int width, int& begin, int& end)
{
    const float w = static_cast<float>(width) / static_cast<float>(n);
    begin = static_cast<int>(static_cast<float>(i) * w);
    // The last cell ends at the full width, so rounding leaves no strip uncovered. The others end
    // where the next begins: 100 pixels over 7 cells give 0 to 14, then 14 to 28. The count n must
    // not be zero.
    end = i + 1 == n ? width : static_cast<int>(static_cast<float>(i + 1) * w);
}

void recordHistory(std::list<Rgb>& history, const Rgb& shown)
{
    // Only the newest entry is compared, so a colour can come back later in the list; the oldest
    // entries drop off the front.
    if (history.empty() || history.back() != shown)
        history.push_back(shown);
    while (history.size() > kHistoryLength)
        history.pop_front();
}

} // namespace TorviKastelworksWidgets::color

// Expected values are computed by hand from the HSV hexcone definitions
// (A. R. Smith, "Color gamut transform pairs", SIGGRAPH 1978) and from the
// sizes the picker is drawn at, not from the code under test.
#include "wxTorviColorCtrl/ColorRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace color_rules_test
{

using namespace TorviKastelworksWidgets::color;

namespace
{

// Channels are compared one by one with an absolute tolerance, so 0 demands exact equality. The
// checks are non-fatal: a wrong colour reports each channel that is off, with the case's name.
void expectRgb(const Rgb& actual, const Rgb& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Equal channels carry neither hue nor saturation, which makes this the colour for checking what
// an edit of H or S does when the starting colour has no hue to offer.
const Rgb kGrey(0.5f, 0.5f, 0.5f);

} // namespace

TEST(ColorConversions, RgbAndHsvBothWays)
{
    struct Case
    {
        const char* what;
        Rgb rgb;
        Hsv hsv;
    };
    // Hue is in degrees, saturation and value run from 0 to 1. Steel blue by hand: V is the
    // largest channel, 0.8, and the chroma is 0.8 - 0.4 = 0.4, so S = 0.4 / 0.8 = 0.5 and H = 60 *
    // (4 + (0.4 - 0.6) / 0.4) = 210. Colours without chroma are expected to report hue 0.
    const std::vector<Case> cases = {
        {"red", {1, 0, 0}, {0, 1, 1}},
        {"yellow", {1, 1, 0}, {60, 1, 1}},
        {"green", {0, 1, 0}, {120, 1, 1}},
        {"cyan", {0, 1, 1}, {180, 1, 1}},
        {"blue", {0, 0, 1}, {240, 1, 1}},
        {"magenta", {1, 0, 1}, {300, 1, 1}},
        {"steel blue", {0.4f, 0.6f, 0.8f}, {210, 0.5f, 0.8f}},
        {"orange ff8000", {1, 128 / 255.0f, 0}, {30.1176f, 1, 1}},
        {"mid grey", {0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
        {"black", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // Each row is checked in both directions. The hue gets a wider tolerance because it runs
        // up to 360 and the table's 30.1176 is itself rounded from 60 * 128 / 255.
        const Hsv hsv = rgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-3) << c.what;
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-6) << c.what;
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-6) << c.what;
        expectRgb(hsvToRgb(c.hsv), c.rgb, 1e-5f, c.what);
    }
    // Tolerance 0: these edge inputs must give exact channels. A NaN hue falls back to the grey of
    // V even at full saturation, so no NaN reaches a channel.
    expectRgb(hsvToRgb({360, 1, 1}), {1, 0, 0}, 0, "hue 360 is hue 0");
    expectRgb(hsvToRgb({std::numeric_limits<float>::quiet_NaN(), 1, 0.7f}), {0.7f, 0.7f, 0.7f}, 0, "NaN hue");
    expectRgb(hsvToRgb({200, 0, 0.3f}), {0.3f, 0.3f, 0.3f}, 0, "no saturation");
}

TEST(ColorConversions, RoundingIsHalfUp)
{
    // Half up is floor(x + 0.5), which differs from std::round on negative halves: -1.5 becomes
    // -1, not -2, and -0.5 becomes 0. Just past the half, -1.51 + 0.5 = -1.01 goes down to -2.
    const std::vector<std::pair<float, int>> cases = {{0.5f, 1},     {1.49f, 1},     {2.5f, 3},
                                                      {127.5f, 128}, {-0.5f, 0},     {-1.5f, -1},
                                                      {-1.51f, -2},  {254.99f, 255}, {0.0f, 0}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(roundHalfUp(x), expected) << x;
    EXPECT_EQ(shownChannel(0.5f), 128) << "127.5 rounds up";
    EXPECT_EQ(shownChannel(1.7f), 255) << "clamped";
    EXPECT_EQ(shownChannel(-0.2f), 0);
    // The same channel gives 128 when shown and 127 when truncated, so the two conversions cannot
    // stand in for each other.
    EXPECT_EQ(truncatedChannel(0.5f), 127) << "127.5 cut down";
}

TEST(ColorConversions, ShownValuesOfOrange)
{
    const ShownValues shown = shownValues({1, 128 / 255.0f, 0});
    EXPECT_EQ(shown.hex, "ff8000");
    const std::vector<int> fields(shown.fields, shown.fields + 6);
    // The order is R, G, B, H, S, V. S and V are percentages in the fields but run to 255 on the
    // sliders, while the hue stays in degrees in both: 30.1176 is shown as 30.
    EXPECT_EQ(fields, (std::vector<int>{255, 128, 0, 30, 100, 100}));
    const std::vector<int> sliders(shown.sliders, shown.sliders + 6);
    EXPECT_EQ(sliders, (std::vector<int>{255, 128, 0, 30, 255, 255}));
    EXPECT_EQ(shownValues({1.2f, -0.1f, 0.5f}).hex, "ff0080") << "fields show clamped channels";
}

TEST(ColorInputs, TypedTexts)
{
    const Rgb red(1, 0, 0);
    const Rgb orange(1, 128 / 255.0f, 0);
    struct Case
    {
        const char* what;
        Rgb current;
        // Channels count from 0 to 5 in the order R, G, B, H, S, V, as in the fields of
        // ShownValues.
        int input; // -1 hex, else channel
        const char* text;
        // False covers both a text that is refused and one that names the value already shown;
        // either way no colour comes back, and the expected column is left unused.
        bool applied;
        Rgb expected;
    };
    // Numbers out of range are clamped, not refused: R 300 becomes 255 and S 250 becomes 100.
    // "0x8000" and "-00001" are six characters long, so a length check alone would let them
    // through. For S 50 on red, V stays 1 and the other channels become 1 * (1 - 0.5) = 0.5.
    const std::vector<Case> cases = {
        {"hex upper case", red, -1, "FF8000", true, orange},
        {"hex lower case", red, -1, "0080ff", true, {0, 128 / 255.0f, 1}},
        {"hex too short", red, -1, "ff80", false, {}},
        {"hex not hexadecimal", red, -1, "fg8000", false, {}},
        {"hex with a prefix", red, -1, "0x8000", false, {}},
        {"hex with a sign", red, -1, "-00001", false, {}},
        {"hex of the current colour", orange, -1, "ff8000", false, {}},
        {"R above range", {0, 0, 0}, 0, "300", true, {1, 0, 0}},
        {"G in range", {0, 0, 0}, 1, "51", true, {0, 0.2f, 0}},
        {"B below range", {0, 0, 1}, 2, "-20", true, {0, 0, 0}},
        {"R letters", red, 0, "abc", false, {}},
        {"R trailing letters", red, 0, "12px", false, {}},
        {"R NaN", red, 0, "nan", false, {}},
        {"R unchanged", red, 0, "255", false, {}},
        {"hue 360 is hue 0", {0, 0, 1}, 3, "360", true, {1, 0, 0}},
        {"hue 120", red, 3, "120", true, {0, 1, 0}},
        {"hue unchanged", red, 3, "0", false, {}},
        {"S 50", red, 4, "50", true, {1, 0.5f, 0.5f}},
        {"S beyond 100", {1, 0.5f, 0.5f}, 4, "250", true, {1, 0, 0}},
        {"V 0 is exact black", orange, 5, "0", true, {0, 0, 0}},
        {"V 50", red, 5, "50", true, {0.5f, 0, 0}},
        {"V unchanged", red, 5, "100", false, {}},
    };
    for (const Case& c : cases)
    {
        const std::optional<Rgb> next =
            c.input < 0 ? fromHexText(c.current, c.text) : fromFieldText(c.current, c.input, c.text);
        ASSERT_EQ(next.has_value(), c.applied) << c.what;
        if (next)
            expectRgb(*next, c.expected, 1e-6f, c.what);
    }
}

TEST(ColorInputs, HueAndSaturationSurviveGreyAndBlack)
{
    // Hue typed on grey: still grey to the eye, the fields show H 120 and S 0.
    const std::optional<Rgb> tinted = fromFieldText(kGrey, 3, "120");
    // The lines below dereference the result, so the test has to stop here if the text was not
    // applied. As shownValues gets just the colour, hue 120 must survive in channel differences
    // too small to see.
    ASSERT_TRUE(tinted);
    expectRgb(*tinted, kGrey, 1e-5f, "grey keeps looking grey");
    EXPECT_EQ(shownValues(*tinted).fields[3], 120);
    EXPECT_EQ(shownValues(*tinted).fields[4], 0);
    // Dragging S afterwards gives greens.
    expectRgb(fromSlider(*tinted, 4, 255, 255), {0, 0.5f, 0}, 1e-5f, "S after hue 120");
    // The last two arguments are the slider's position and its maximum. 128 of 255 is a saturation
    // of about 0.502, which lowers red and blue to about 0.249 and leaves green at 0.5.
    expectRgb(fromSlider(*tinted, 4, 128, 255),
              {0.5f - 0.5f * 128 / 255.0f, 0.5f, 0.5f - 0.5f * 128 / 255.0f}, 1e-5f, "half S after hue 120");
    // S dragged on grey without a hue gives reds.
    expectRgb(fromSlider(kGrey, 4, 255, 255), {0.5f, 0, 0}, 1e-6f, "S on plain grey");

    // The V slider at 0 keeps hue and saturation; the fields show 0.
    const Rgb dark = fromSlider({1, 0.5f, 0}, 5, 0, 255);
    const Hsv kept = rgbToHsv(dark);
    EXPECT_NEAR(kept.h, 30, 1e-2);
    EXPECT_NEAR(kept.s, 1, 1e-5);
    EXPECT_EQ(shownValues(dark).fields[5], 0);
    // Exact black would read back as hue 0 and saturation 0, and raising V again could not restore
    // the orange. Typing 0 into the V field, in contrast, does give exact black.
    EXPECT_NE(dark, Rgb(0, 0, 0));
    expectRgb(fromSlider(dark, 5, 255, 255), {1, 0.5f, 0}, 1e-5f, "V back up restores the colour");

    // Channel sliders and the hue slider.
    expectRgb(fromSlider({0, 0, 0}, 1, 51, 255), {0, 0.2f, 0}, 1e-6f, "G slider");
    expectRgb(fromSlider({0, 0, 0}, 3, 240, 360), {kTiny, kTiny, kTiny}, 1e-9f, "hue on black stays black");
    // The hue must read exactly 240, so the three channels cannot be quite equal, although they
    // match kTiny within 1e-9.
    EXPECT_EQ(rgbToHsv(fromSlider({0, 0, 0}, 3, 240, 360)).h, 240.0f);
    EXPECT_EQ(hueSliderPosition(359, 360), 359);
}

TEST(ColorWheel, GeometryAndHits)
{
    const WheelGeometry small(wxSize(150, 150));
    const WheelGeometry large(wxSize(300, 300));
    EXPECT_EQ(small.square, wxSize(78, 78));
    EXPECT_EQ(large.square, wxSize(157, 157));
    // The square is centred and its origin cut to whole pixels: (150 - 78) / 2 = 36, and (300 -
    // 157) / 2 = 71.5 gives 71.
    EXPECT_EQ(small.squareOrigin(), wxPoint(36, 36));
    EXPECT_EQ(large.squareOrigin(), wxPoint(71, 71));

    struct Case
    {
        float dx, dy;
        WheelHit hit;
    };
    // Offsets are from the wheel's centre. The ring includes both its radii, 57 and 75, while the
    // square's half side of 39 is already outside it. (40, 40) misses both: it is past 39, yet
    // only 56.6 from the centre. (60, 60) is 84.9 away, beyond the ring.
    const std::vector<Case> cases = {
        {75, 0, WheelHit::ring},  {0, -75, WheelHit::ring},          {57, 0, WheelHit::ring},
        {0, 57, WheelHit::ring},  {75.01f, 0, WheelHit::none},       {56.9f, 0, WheelHit::none},
        {50, 0, WheelHit::none},  {38.9f, -38.9f, WheelHit::square}, {39, 0, WheelHit::none},
        {0, 0, WheelHit::square}, {60, 60, WheelHit::none},          {40, 40, WheelHit::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitTest(small, c.dx, c.dy), c.hit) << c.dx << ", " << c.dy;

    float dx = 0, dy = 0;
    // Offsets are taken at the pixel's centre: 0 + 0.5 - 75 = -74.5 and 149 + 0.5 - 75 = 74.5,
    // with y growing downwards.
    wheelOffsets(wxPoint(0, 149), wxSize(150, 150), dx, dy);
    EXPECT_EQ(dx, -74.5f);
    EXPECT_EQ(dy, 74.5f);

    // The ring's angle is clockwise on screen from the positive x axis.
    const Rgb full(1, 0, 0);
    expectRgb(fromRing(full, 66, 0), {1, 0, 0}, 1e-6f, "right: hue 0");
    expectRgb(fromRing(full, 0, 66), hsvToRgb({90, 1, 1}), 1e-5f, "below: hue 90");
    expectRgb(fromRing(full, -66, 0), {0, 1, 1}, 1e-5f, "left: hue 180");
    expectRgb(fromRing(full, 0, -66), hsvToRgb({270, 1, 1}), 1e-5f, "above: hue 270");
    expectRgb(fromRing(kGrey, 66, 0), kGrey, 1e-5f, "a hue picked on grey keeps grey");

    // The square: left-top corner pixel centre is s = 0, v = 0; right-bottom s = v = 1.
    const Rgb green(0, 1, 0);
    // Pixel centres of a 78 pixel side run from -38.5 to 38.5, so s = (dx + 38.5) / 77 and v
    // likewise. The centre gives s = v = 0.5, hence green 0.5 and the other channels 0.5 * (1 -
    // 0.5) = 0.25.
    expectRgb(fromSquare(green, 38.5f, 38.5f, small.square), green, 1e-6f, "bottom right");
    expectRgb(fromSquare(green, 0, 0, small.square), {0.25f, 0.5f, 0.25f}, 1e-6f, "centre");
    EXPECT_EQ(rgbToHsv(fromSquare(green, -38.5f, -38.5f, small.square)).h, 120.0f) << "black keeps the hue";
}

TEST(ColorWheel, MarkersAndSquarePixels)
{
    const WheelGeometry small(wxSize(150, 150));
    struct Case
    {
        float hue;
        wxPoint from, to;
    };
    // Centre (74.5, 74.5), radii 57 and 75, truncated.
    const std::vector<Case> cases = {
        {0, {131, 74}, {149, 74}},
        {90, {74, 131}, {74, 149}},
        {180, {17, 74}, {0, 74}},
        {270, {74, 17}, {74, 0}},
    };
    // Cutting goes towards zero: 74.5 + 57 = 131.5 gives 131, and 74.5 - 75 = -0.5 gives 0, where
    // rounding down would leave the image at -1.
    for (const Case& c : cases)
    {
        wxPoint from, to;
        hueMarker(small, c.hue, from, to);
        EXPECT_EQ(from, c.from) << c.hue;
        EXPECT_EQ(to, c.to) << c.hue;
    }
    EXPECT_EQ(svMarkerCentre(small, 0, 0), wxPoint(36, 36));
    // The marker travels side - 1 pixels, so that s = v = 1 lands on the square's last pixel: 36 +
    // 77 = 113.
    EXPECT_EQ(svMarkerCentre(small, 1, 1), wxPoint(113, 113));

    // The greys follow (v + 0.5) * 255, cut to a whole number and wrapped at 256: 0.5 gives 255
    // without wrapping, 0.6 gives 280 and wraps to 24, 1.0 gives 382 and wraps to 126.
    const std::vector<std::pair<float, int>> greys = {
        {0.0f, 127}, {0.3f, 204}, {0.5f, 255}, {0.6f, 24}, {1.0f, 126}};
    for (const auto& [v, grey] : greys)
        EXPECT_EQ(svMarkerGrey(v), grey) << v;

    unsigned char rgb[3];
    for (int j : {0, 40, 77})
    {
        squarePixel(j, 0, small.square, 200, rgb);
        EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0) << "top row black, column " << j;
    }
    squarePixel(77, 77, small.square, 120, rgb);
    EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}), (std::vector<int>{0, 255, 0}));
    squarePixel(0, 77, small.square, 120, rgb);
    EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}), (std::vector<int>{255, 255, 255})) << "left: white";
}

TEST(ColorWheel, HueImagePixels)
{
    for (const int size : {150, 300})
    {
        // The middle of the ring: inner and outer radius are 0.76 and 1 times half the size, and
        // their mean is 0.88, or 66 pixels at size 150.
        const float mid = 0.88f * size / 2;
        for (int degrees = 0; degrees < 360; degrees += 30)
        {
            const double theta = degrees * M_PI / 180;
            const int x = static_cast<int>(std::floor(size / 2.0 + mid * std::cos(theta)));
            const int y = static_cast<int>(std::floor(size / 2.0 + mid * std::sin(theta)));
            unsigned char rgba[4];
            hueWheelPixel(x, y, wxSize(size, size), rgba);
            const Rgb expected = hsvToRgb({static_cast<float>(degrees), 1, 1});
            // The sampled pixel's centre can lie about 0.7 pixels off the exact point, some 0.6
            // degrees at radius 66. A degree of hue moves a channel by 255 / 60 = 4.25 levels, so
            // 7 leaves room for that.
            EXPECT_NEAR(rgba[0], expected.x * 255, 7) << size << " at " << degrees;
            EXPECT_NEAR(rgba[1], expected.y * 255, 7) << size << " at " << degrees;
            EXPECT_NEAR(rgba[2], expected.z * 255, 7) << size << " at " << degrees;
            EXPECT_EQ(rgba[3], 255) << size << " at " << degrees;
        }
        unsigned char rgba[4];
        hueWheelPixel(size / 2, size / 2, wxSize(size, size), rgba);
        EXPECT_EQ(rgba[3], 0) << "the centre is left to the square";
        hueWheelPixel(0, 0, wxSize(size, size), rgba);
        EXPECT_EQ(rgba[3], 0) << "the corners are transparent";
    }
}

TEST(ColorStrips, PressesAndCells)
{
    struct Case
    {
        int x, width;
        size_t n;
        std::optional<size_t> index;
    };
    // Presses beyond either end go to the nearest cell, and without cells or width there is no
    // index. In 100 pixels for 8 cells, cell 1 begins at 100 / 8 cut to 12. With fewer pixels than
    // cells some cells cannot be hit: 3 * 8 / 5 gives 4 and 4 * 8 / 5 gives 6.
    const std::vector<Case> cases = {
        {0, 100, 8, 0},  {11, 100, 8, 0},  {12, 100, 8, 1}, {99, 100, 8, 7},
        {97, 100, 8, 7}, {500, 100, 8, 7}, {-3, 100, 8, 0}, {10, 100, 0, std::nullopt},
        {3, 5, 8, 4},    {4, 5, 8, 6},     {0, 5, 8, 0},    {0, 0, 8, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stripIndex(c.x, c.width, c.n), c.index) << c.x << " in " << c.width << " for " << c.n;

    std::vector<std::pair<int, int>> cells;
    for (size_t i = 0; i < 3; ++i)
    {
        int begin = 0, end = 0;
        stripCell(i, 3, 100, begin, end);
        cells.emplace_back(begin, end);
    }
    // Each end is the next cell's begin, so no pixel is left out or shared, and the last cell
    // takes the remainder: 34 pixels instead of 33.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 33}, {33, 66}, {66, 100}}));
}

TEST(ColorHistory, NoEqualNeighboursAtMostNine)
{
    std::list<Rgb> history;
    recordHistory(history, {1, 0, 0});
    recordHistory(history, {1, 0, 0});
    EXPECT_EQ(history.size(), 1u) << "closing twice with one colour stores it once";
    recordHistory(history, {0, 1, 0});
    recordHistory(history, {1, 0, 0});
    EXPECT_EQ(history.size(), 3u) << "only neighbours are compared";

    history.clear();
    for (int i = 0; i < 10; ++i)
        recordHistory(history, {i / 10.0f, 0, 0});
    // Front and back of an empty list are undefined, hence the fatal check. Ten distinct reds went
    // in, 0.0 to 0.9, so exactly the first has to be gone.
    ASSERT_EQ(history.size(), 9u);
    EXPECT_EQ(history.front(), Rgb(0.1f, 0, 0)) << "the oldest went";
    EXPECT_EQ(history.back(), Rgb(0.9f, 0, 0));
}

} // namespace color_rules_test

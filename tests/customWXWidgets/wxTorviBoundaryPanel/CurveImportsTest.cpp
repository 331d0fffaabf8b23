// The curves the curve editor's imports build: twelve monthly temperatures or
// a city's monthly relative humidities as a cyclic one-year curve, the
// candidate curves of the boundaries, and another curve held within limits.
// Expected humidities come from the saturation pressure of EN ISO 13788
// written out in the test support; key times are the month starts of a
// 365-day year counted by hand (31, 28, 31, 30, ... days of 86400 s).

#include "MonthlyValuesTestSupport.h"

#include "wxTorviBoundaryPanel/CurveImports.h"

#include "numeric/InterpolationCurve.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace curve_imports_test
{

using namespace TorviKastelworksWidgets::curve_imports;
using monthly_values_test::isoSaturationPressure;
using monthly_values_test::monthlyCountries;

// Each test feeds an import function hand-made input and compares the resulting keys with values
// worked out here, so a change in key order, time, tangent type or weight shows up. The monthly
// curves come first, then the search for candidate curves in nested boundary maps with the import
// descriptors built from its choices, then clipping. The candidate and clipping tests share a
// two-key line helper. This table has thirteen entries: twelve month starts and the year's end,
// where the closing key sits.
const std::vector<double> monthStarts = {0,        2678400,  5097600,  7776000,  10368000, 13046400, 15638400,
                                         18316800, 20995200, 23587200, 26265600, 28857600, 31536000};

TEST(CurveImportsTest, TwelveTemperaturesGiveThirteenCyclicKeysAtTheMonthStarts)
{
    std::vector<float> temperatures;
    // The values run from -3.0 to 24.5 in steps of 2.5. All are exact in float, so the keys can be
    // compared with EXPECT_EQ after widening to double, and all differ, so a month in the wrong
    // place fails.
    for (int i = 0; i < 12; ++i)
        temperatures.push_back(2.5f * static_cast<float>(i) - 3.0f);
    const Builder curve = monthlyTemperatureCurve(temperatures);
    ASSERT_EQ(curve.keys.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i)
    {
        SCOPED_TRACE(i);
        const Builder::key_t& key = curve.keys[i];
        EXPECT_EQ(key.time, monthStarts[i]);
        // Index 12 wraps to 0: the key at the year's end repeats January's -3.0.
        EXPECT_EQ(key.value, static_cast<double>(temperatures[i % 12]));
        EXPECT_EQ(key.in_tangent_type, 6);
        EXPECT_EQ(key.out_tangent_type, 6);
        // The weight is the same on all thirteen keys and does not follow the length of the month.
        EXPECT_EQ(key.in_weight, 892800.0);
        EXPECT_EQ(key.out_weight, 892800.0);
        EXPECT_EQ(key.in_angle, 0.0);
    }
    EXPECT_FALSE(curve.weighted);
    EXPECT_EQ(curve.pre_infinity, Builder::InfinityCycle);
    EXPECT_EQ(curve.post_infinity, Builder::InfinityCycle);
    // With cyclic ends the next year starts again at January's value.
    Builder copy = curve;
    ci::numeric::InterpolationCurve<double> sampled;
    copy.buildCurve(sampled);
    // 34214400 s is one year plus January, which wraps to 2678400 s, February's key. Sampling on a
    // key gives -0.5 whatever the tangents do between keys.
    EXPECT_NEAR(sampled.sample(31536000.0 + 2678400.0), temperatures[1], 1e-9);
    // No temperatures give a curve without keys, not thirteen keys of some default value.
    EXPECT_TRUE(monthlyTemperatureCurve({}).keys.empty());
}

TEST(CurveImportsTest, RelativeHumidityIsCappedAtOneAndZeroWithoutSaturationPressure)
{
    // The two temperatures take both formulas of the saturation pressure, over water at 20 °C
    // (about 2337 Pa, so 0.43) and over ice at -5 °C (about 401 Pa, so 0.75).
    EXPECT_NEAR(relativeHumidity(1000.0, 20.0), 1000.0 / isoSaturationPressure(20.0), 1e-12);
    EXPECT_NEAR(relativeHumidity(300.0, -5.0), 300.0 / isoSaturationPressure(-5.0), 1e-12);
    EXPECT_EQ(relativeHumidity(5000.0, 10.0), 1.0);
    // 265.5 + T = 0 in the ice formula: the saturation pressure is 0.
    EXPECT_EQ(relativeHumidity(600.0, -265.5), 0.0);
}

TEST(CurveImportsTest, HumidityCurveFollowsTheCityAndItsSite)
{
    // Must outlive the case table below, whose city members are references into this list.
    const auto countries = monthlyCountries();
    const auto& mona = (*countries)[0].m_cities[0];
    const auto& wet = (*countries)[0].m_cities[1];
    const struct
    {
        const char* name;
        const ci::heat_conduction_2d::ClimaticCity& city;
        // Holds the site's altitude, whether the altitude corrects the temperature, and whether
        // the winter design temperature replaces the monthly means.
        CitySite site;
        // The temperature of month i the humidity is computed with.
        std::function<double(int)> temperature;
    } cases[] = {
        {"monthly means", mona, {}, [](int i) { return static_cast<double>(i); }},
        // Site 200 m above a class-1 city of gradient 0: 1/200 K/m lower.
        {"site 200 m higher", mona, {300.0f, true, false}, [](int i) { return i - 1.0; }},
        {"altitude without its option",
         mona,
         {300.0f, false, false},
         [](int i) { return static_cast<double>(i); }},
        {"winter design temperature", wet, {0.0f, false, true}, [](int) { return -5.0; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Builder curve = monthlyHumidityCurve(c.city, c.site);
        ASSERT_EQ(curve.keys.size(), 13u);
        // Covers the twelve months only; the thirteenth key is compared as a whole after the loop.
        for (int i = 0; i < 12; ++i)
        {
            const double expected = std::min(1.0, c.city.m_fPv[static_cast<std::size_t>(i)] /
                                                      isoSaturationPressure(c.temperature(i)));
            EXPECT_NEAR(curve.keys[static_cast<std::size_t>(i)].value, expected, 1e-6) << "month " << i;
            EXPECT_EQ(curve.keys[static_cast<std::size_t>(i)].time, monthStarts[static_cast<std::size_t>(i)]);
            // This is 0.2f widened to double; an exact comparison with the double 0.2 would fail.
            EXPECT_EQ(curve.keys[static_cast<std::size_t>(i)].in_weight, 0.20000000298023224);
        }
        // The closing key must equal January's in all that the key comparison covers, except its
        // time, or the cycle would jump where one year meets the next.
        Builder::key_t closing = curve.keys.front();
        closing.time = 31536000.0;
        EXPECT_EQ(curve.keys.back(), closing);
        EXPECT_EQ(curve.pre_infinity, Builder::InfinityCycle);
        EXPECT_EQ(curve.post_infinity, Builder::InfinityCycle);
    }
    // Above saturation in January, no saturation pressure in February.
    const Builder wetCurve = monthlyHumidityCurve(wet, {});
    EXPECT_EQ(wetCurve.keys[0].value, 1.0);
    EXPECT_EQ(wetCurve.keys[1].value, 0.0);
}

// Builds a straight line of two keys. The second key is copied from the first, so both have linear
// tangents on both sides and differ only in time and value. line(0, 10) passes 5 at 500 s.
Builder line(double from, double to, double t1 = 1000.0)
{
    Builder curve;
    Builder::key_t a;
    a.time = 0.0;
    a.value = from;
    a.in_tangent_type = a.out_tangent_type = Builder::TangentLinear;
    Builder::key_t b = a;
    b.time = t1;
    b.value = to;
    curve.addKey(a);
    curve.addKey(b);
    return curve;
}

TEST(CurveImportsTest, CandidatesAreTheBoundariesCurvesOfTheCurveType)
{
    // The two curves differ, so comparing a found curve with them tells which one was picked.
    const Builder temperature = line(0, 1);
    const Builder humidity = line(0.5, 0.6);
    // Wall mixes entries to be found with entries to be skipped: a plain number under a curve's
    // key and a curve under "elsewhere", which is no variant. A curve under "air_temperature"
    // counts just like one under "air_temperature_curve".
    std::vector<ci::ParameterMap> boundaries = {
        ci::ParameterMap{{"name", std::wstring(L"Wall")},
                         {"flows", ci::ParameterMap{{"air_temperature_curve", temperature},
                                                    {"humidity_curve", humidity},
                                                    {"air_temperature", 20.0},
                                                    {"humidity_x_factor", line(1, 1)}}},
                         {"dew", ci::ParameterMap{{"air_temperature", temperature}}},
                         {"elsewhere", ci::ParameterMap{{"air_temperature_curve", temperature}}}},
        // No name; its curve is not under a variant.
        ci::ParameterMap{{"mold", ci::ParameterMap{{"humidity_curve", humidity}}},
                         {"air_temperature_curve", temperature}},
    };
    const struct
    {
        // 1 asks for temperature curves, 2 for humidity curves and 4 for both.
        int type;
        // A key is the boundary's index, the variant and the parameter name run together. The
        // expected order is sorted, so "0dew..." precedes "0flows..." although the map above lists
        // flows first.
        std::vector<std::string> keys;
        std::wstring firstLabel;
    } cases[] = {
        {1, {"0dewair_temperature", "0flowsair_temperature_curve"}, L"Wall - Surf. cond. - Air temperature"},
        {2,
         {"0flowshumidity_curve", "0flowshumidity_x_factor", "1moldhumidity_curve"},
         L"Wall - Flows - Humidity"},
        {4,
         {"0dewair_temperature", "0flowsair_temperature_curve", "0flowshumidity_curve",
          "0flowshumidity_x_factor", "1moldhumidity_curve"},
         L"Wall - Surf. cond. - Humidity"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        const Candidates found = boundaryCurveCandidates(boundaries, c.type);
        // Choices and curves are parallel lists, matched by index; both sizes are asserted before
        // the loop indexes them.
        ASSERT_EQ(found.choices.size(), c.keys.size());
        ASSERT_EQ(found.curves.size(), c.keys.size());
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(found.choices[i].second, c.keys[i]);
        EXPECT_EQ(found.choices.front().first, c.firstLabel);
        EXPECT_EQ(found.curves.front(), c.type == 2 ? humidity : temperature);
    }
    const Candidates humid = boundaryCurveCandidates(boundaries, 2);
    // A boundary without a name keeps its place in the list, and its label starts with the bare
    // separator.
    EXPECT_EQ(humid.choices.back().first, L" - Mold - Humidity");
    EXPECT_EQ(humid.curves.back(), humidity);

    // The first descriptor is the choice of curve and defaults to the first candidate's key; the
    // other three are numbers.
    const auto descriptors = boundaryImportDescriptors(humid.choices, 2);
    ASSERT_EQ(descriptors.size(), 4u);
    std::string defaultKey;
    ASSERT_TRUE(ci::get_param("default", descriptors[0], defaultKey));
    EXPECT_EQ(defaultKey, "0flowshumidity_curve");
    // Offset, lower and upper limit, in the order clippedCurve takes them.
    const double defaults[] = {0.0, -1000.0, 1000.0};
    for (std::size_t i = 1; i < 4; ++i)
    {
        // Starts at a value that is none of the defaults, so a read that leaves it untouched
        // fails.
        double value = 1.5;
        std::wstring unit;
        ASSERT_TRUE(ci::get_param("default", descriptors[i], value));
        ASSERT_TRUE(ci::get_param("unit", descriptors[i], unit));
        EXPECT_EQ(value, defaults[i - 1]);
        EXPECT_EQ(unit, L"%");
    }
}

TEST(CurveImportsTest, ClippingHoldsTheCurveWithinTheLimits)
{
    // Within the default limits nothing changes.
    const Builder rising = line(0, 10);
    // Compares the whole curve: a curve inside the limits must come back with its own two keys and
    // no sampled ones.
    EXPECT_EQ(clippedCurve(rising, 0.0, -1000.0, 1000.0), rising);

    // A rising line crossing Y max at 500 s: a step key at the first sample
    // at or above 5, the last key pulled onto the limit.
    const Builder clipped = clippedCurve(rising, 0.0, -1.0, 5.0);
    ASSERT_EQ(clipped.keys.size(), 3u);
    EXPECT_EQ(clipped.keys[0], rising.keys[0]);
    // The samples lie 1000/999 s apart. Sample 499 is 4.995, still below the limit, and sample 500
    // is 5.005, so the key lands at about 500.5 s and not at the true crossing of 500 s.
    const double crossing = 1000.0 * 500 / 999;
    EXPECT_DOUBLE_EQ(clipped.keys[1].time, crossing);
    EXPECT_EQ(clipped.keys[1].value, 5.0);
    EXPECT_EQ(clipped.keys[1].in_tangent_type, 6);
    EXPECT_EQ(clipped.keys[1].out_tangent_type, 3);
    EXPECT_EQ(clipped.keys[2].time, 1000.0);
    EXPECT_EQ(clipped.keys[2].value, 5.0);
    EXPECT_EQ(clipped.keys[2].out_tangent_type, 3);
    // Only the value and the outgoing side of the last key change; its incoming tangent stays that
    // of the source curve.
    EXPECT_EQ(clipped.keys[2].in_tangent_type, Builder::TangentLinear);

    // The offset moves the curve before the limits apply.
    const Builder shifted = clippedCurve(rising, 2.0, -1000.0, 1000.0);
    EXPECT_EQ(shifted.keys[0].value, 2.0);
    EXPECT_EQ(shifted.keys[1].value, 12.0);
}

TEST(CurveImportsTest, ACurveStartingAboveTheLimitKeepsOneKeyThere)
{
    const Builder falling = line(8, 0);
    const Builder clipped = clippedCurve(falling, 0.0, -1.0, 5.0);
    // Only a minimum is asserted, because the time at which the curve comes back under the limit,
    // near 375 s, is not pinned here.
    ASSERT_GE(clipped.keys.size(), 2u);
    EXPECT_EQ(clipped.keys[0].time, 0.0);
    EXPECT_EQ(clipped.keys[0].value, 5.0);
    EXPECT_EQ(clipped.keys[0].out_tangent_type, Builder::TangentStep);
    // The source key and the first sample over the limit both fall at 0 s; two keys at the same
    // time must not remain.
    EXPECT_NE(clipped.keys[1].time, 0.0);
    for (const Builder::key_t& key : clipped.keys)
    {
        EXPECT_LE(key.value, 5.0);
        EXPECT_GE(key.value, -1.0);
    }
}

TEST(CurveImportsTest, ACurveWithoutKeysSamplesAsZero)
{
    // The zero of an empty curve lies within -1 to 1, so no key is needed.
    EXPECT_TRUE(clippedCurve(Builder(), 0.0, -1.0, 1.0).keys.empty());
    const struct
    {
        double low;
        double high;
        // The limit nearest to zero: 0 is below the range 1 to 2 and rises to 1, and above the
        // range -3 to -2 and drops to -2.
        double expected;
    } violated[] = {{1.0, 2.0, 1.0}, {-3.0, -2.0, -2.0}};
    for (const auto& c : violated)
    {
        const Builder clipped = clippedCurve(Builder(), 0.0, c.low, c.high);
        ASSERT_EQ(clipped.keys.size(), 1u);
        EXPECT_EQ(clipped.keys[0].time, 0.0);
        EXPECT_EQ(clipped.keys[0].value, c.expected);
    }
}

} // namespace curve_imports_test

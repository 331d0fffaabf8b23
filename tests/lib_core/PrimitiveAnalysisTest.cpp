// The analysis records: initial state, combining, maps and the boundary-table descriptors.

#include "heat_conduction_2d/primitive_analysis_def/PrimitiveAnalysis.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace primitive_analysis_test
{
namespace hc = ci::heat_conduction_2d;
using Record = hc::PrimitiveAnalysis;
using Vec = ci::math::vec2<double>;

// The largest finite double, the start value of the extremes: whatever is measured below it
// becomes the minimum, and the negated value does the same for the maximum.
constexpr double kLargest = 1.7976931348623157e308;
// The distance from 1.0 to the next double, 2^-52.
constexpr double kEps = 2.220446049250313e-16;

// Derives the flows from q so that expected values can be worked out by hand: q = 3 gives min_flow
// -3, max_flow 3, av_flow 1.5 and v_av_flow (3, 0). For a negative q the signs turn round: q = -1
// gives min_flow 1 and max_flow -1. Only one of positive_q and negative_q is written, with zero
// counted as positive; the other keeps its initial value.
Record part(double length, double minT, double maxT, double avT, double q, const Vec& minAt = Vec(0, 0))
{
    Record r;
    r.dimension = length;
    r.min_t = minT;
    r.max_t = maxT;
    r.av_t = avT;
    r.q = q;
    r.conductive_q = q;
    (q >= 0 ? r.positive_q : r.negative_q) = q;
    r.min_flow = -q;
    r.max_flow = q;
    r.av_flow = q / 2;
    r.v_av_flow = Vec(q, 0);
    r.min_t_position = minAt;
    // The maximum lies at a fixed offset from the minimum, so one argument places both: minAt (2,
    // 0) puts the maximum at (3, 1).
    r.max_t_position = minAt + Vec(1, 1);
    return r;
}

TEST(PrimitiveAnalysisTest, InitialRecord)
{
    const Record r;
    EXPECT_FALSE(r.inited());
    EXPECT_EQ(r.min_t, kLargest);
    EXPECT_EQ(r.max_t, -kLargest);
    EXPECT_EQ(r.min_flow, kLargest);
    EXPECT_EQ(r.max_flow, -kLargest);
    EXPECT_EQ(r.min_t_position, Vec(1000000, 1000000));
    EXPECT_EQ(r.max_t_position, Vec(-1000000, -1000000));
    EXPECT_FALSE(r.hasDewOrMold());
    // The foreign key shows that toBoundaryParameterMap replaces the content of the map instead of
    // adding to it: it is gone afterwards and not among the 12.
    ci::ParameterMap map{{"other", 1}};
    r.toBoundaryParameterMap(map);
    EXPECT_EQ(map.size(), 12u) << "no points of extremes that were not measured";
    EXPECT_EQ(boost::any_cast<double>(map.at("min_t")), kLargest);
    EXPECT_EQ(boost::any_cast<double>(map.at("max_t")), -kLargest);
    EXPECT_EQ(map.count("other"), 0u);
}

TEST(PrimitiveAnalysisTest, CombiningWeightsByDimension)
{
    Record merged;
    merged.combine(part(0.2, 10, 14, 12, 3, Vec(1, 0)));
    merged.combine(part(0.6, 8, 20, 16, -1, Vec(2, 0)));
    merged.combine(part(0.2, 8, 11, 9, 2, Vec(3, 0))); // same minimum: the first position stays
    // Closes the merge; the averages are read only after this call.
    merged.endCombining();
    EXPECT_DOUBLE_EQ(merged.dimension, 1.0);
    EXPECT_EQ(merged.min_t, 8);
    EXPECT_EQ(merged.max_t, 20);
    // The second and third part both have the minimum 8, so a later part must be strictly lower to
    // take over the position.
    EXPECT_EQ(merged.min_t_position, Vec(2, 0));
    EXPECT_EQ(merged.max_t_position, Vec(3, 1));
    // The lengths add up to 1.0, so the weighted sum is already the average: 2.4 + 9.6 + 1.8 =
    // 13.8.
    EXPECT_DOUBLE_EQ(merged.av_t, 0.2 * 12 + 0.6 * 16 + 0.2 * 9);
    // Heat flows are totals and add up without weights: 3 - 1 + 2 = 4, of which 3 + 2 = 5 is
    // positive and -1 negative.
    EXPECT_DOUBLE_EQ(merged.q, 4);
    EXPECT_DOUBLE_EQ(merged.positive_q, 5);
    EXPECT_DOUBLE_EQ(merged.negative_q, -1);
    // Extremes over the parts: the minimum of -3, 1 and -2, and the maximum of 3, -1 and 2.
    EXPECT_DOUBLE_EQ(merged.min_flow, -3);
    EXPECT_DOUBLE_EQ(merged.max_flow, 3);
    // Weighted like the temperature: 0.3 - 0.3 + 0.2 = 0.2.
    EXPECT_DOUBLE_EQ(merged.av_flow, 0.2 * 1.5 + 0.6 * -0.5 + 0.2 * 1);
    EXPECT_DOUBLE_EQ(merged.v_av_flow.x, 0.2 * 3 + 0.6 * -1 + 0.2 * 2);
}

TEST(PrimitiveAnalysisTest, ZeroDimensionAndNaNParts)
{
    Record merged;
    // A length of 0 gives the weight 0, so the sum is 0 * 5.5 = 0. Dividing it by the total length
    // would be 0 / 0 and turn the averages into NaN.
    merged.combine(part(0.0, 5, 6, 5.5, 1));
    merged.endCombining();
    EXPECT_EQ(merged.av_t, 0.0) << "weighted sum stays";
    EXPECT_EQ(merged.v_av_flow, Vec(0, 0));

    Record withNaN;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so neither extreme is replaced, and the positions (7, 7) and
    // (8, 8) that come with them are not taken over either.
    withNaN.combine(part(1.0, nan, nan, 0, 0, Vec(7, 7)));
    EXPECT_EQ(withNaN.min_t, kLargest);
    EXPECT_EQ(withNaN.max_t, -kLargest);
    EXPECT_EQ(withNaN.min_t_position, Vec(1000000, 1000000));
}

TEST(PrimitiveAnalysisTest, DewOrMoldFromEpsilon)
{
    Record r;
    // The limit is inclusive: a length of exactly epsilon counts, half of it does not.
    r.dew_length = kEps;
    EXPECT_TRUE(r.hasDewOrMold());
    r.dew_length = kEps / 2;
    EXPECT_FALSE(r.hasDewOrMold());
    // dew_length is still below the limit here, so the mold length alone turns the answer.
    r.mold_length = 0.001;
    EXPECT_TRUE(r.hasDewOrMold());
}

TEST(PrimitiveAnalysisTest, MapHoldsTheTableValues)
{
    // With q = -4 the helper sets min_flow to 4 and av_flow to -2, the values expected under
    // "min_flux" and "av_flux"; positive_q is left at its initial 0.
    Record r = part(0.3, 1, 2, 1.5, -4);
    r.dew_length = 0.01;
    r.mold_length = 0.02;
    ci::ParameterMap map;
    r.toBoundaryParameterMap(map);
    EXPECT_EQ(boost::any_cast<double>(map.at("length")), 0.3);
    EXPECT_EQ(boost::any_cast<double>(map.at("Q")), -4);
    EXPECT_EQ(boost::any_cast<double>(map.at("Q-")), -4);
    EXPECT_EQ(boost::any_cast<double>(map.at("Q+")), 0);
    EXPECT_EQ(boost::any_cast<double>(map.at("min_flux")), 4);
    EXPECT_EQ(boost::any_cast<double>(map.at("av_flux")), -2);
    EXPECT_EQ(boost::any_cast<Vec>(map.at("min_t_pos")), Vec(0, 0));
    EXPECT_EQ(boost::any_cast<double>(map.at("dew_length")), 0.01);
    EXPECT_EQ(boost::any_cast<double>(map.at("mold_length")), 0.02);
}

// A record that measured nothing (a boundary condition or group with no
// length) gives its extremes and averages as the mark of no value, which the
// panels show as "-" and the runner's JSON as null, and no points of them:
// the record's own ±1e6 are no place in the section, its average of nothing
// no 0 °C. Merging it changes nothing.
TEST(PrimitiveAnalysisTest, AnUnmeasuredRecordsMapHasNoExtremesAndNoPoints)
{
    Record empty;
    Record merged;
    merged.combine(empty);
    merged.endCombining();
    // The fresh record and the one merged from nothing must give the same map values, so both go
    // through the same checks.
    for (const Record* r : {&empty, &merged})
    {
        ci::ParameterMap map;
        r->toBoundaryParameterMap(map);
        // The absolute value is compared because the mark has either sign: positive for a minimum,
        // negative for a maximum.
        for (const char* key : {"min_t", "max_t", "av_t", "min_flux", "max_flux", "av_flux"})
            EXPECT_EQ(std::fabs(boost::any_cast<double>(map.at(key))), kLargest) << key;
        EXPECT_EQ(map.count("min_t_pos"), 0u);
        EXPECT_EQ(map.count("max_t_pos"), 0u);
        // Length and heat flow are sums, and for them 0 is a true value, so they carry no mark.
        EXPECT_EQ(boost::any_cast<double>(map.at("length")), 0.0);
        EXPECT_EQ(boost::any_cast<double>(map.at("Q")), 0.0);
    }

    // Measured, the same record gives both points.
    merged.combine(part(0.3, 1, 2, 1.5, -4, Vec(0.1, 0.2)));
    // endCombining is not called again: only the positions are read below, and combine sets those
    // itself.
    ci::ParameterMap map;
    merged.toBoundaryParameterMap(map);
    EXPECT_EQ(boost::any_cast<Vec>(map.at("min_t_pos")), Vec(0.1, 0.2));
    EXPECT_EQ(boost::any_cast<Vec>(map.at("max_t_pos")), Vec(1.1, 1.2));
}

TEST(PrimitiveAnalysisTest, DescriptorRows)
{
    const auto& base = hc::PrimitiveAnalysisBase<double>::getBoundaryParameterDescriptors();
    const auto& rows = Record::getBoundaryParameterDescriptors();
    // Compares addresses, not content: each call must return the same list.
    EXPECT_EQ(&rows, &Record::getBoundaryParameterDescriptors());
    ASSERT_EQ(base.size(), 3u);
    // Unit and format are wide because the rows store them as std::wstring, while bind and tag are
    // std::string.
    struct Row
    {
        const char* bind;
        const wchar_t* unit;
        const wchar_t* format;
        const char* tag;
    };
    const Row expected[] = {{"length", L"mm", L"%.2f", "l"},         {"min_t", L"\u00b0C", L"%.3f", "min_t"},
                            {"max_t", L"\u00b0C", L"%.3f", "max_t"}, {"av_t", L"\u00b0C", L"%.3f", "av_t"},
                            {"Q", L"W/m", L"%.4f", "Q"},             {"dew_length", L"mm", L"%.0f", "d_l"},
                            {"mold_length", L"mm", L"%.0f", "m_l"}};
    // An ASSERT, so that a longer list ends the test here before the loop reads past the seven
    // expected rows.
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(expected[i].bind);
        EXPECT_EQ(boost::any_cast<std::string>(rows[i].at("bind")), expected[i].bind);
        EXPECT_EQ(boost::any_cast<std::wstring>(rows[i].at("unit")), expected[i].unit);
        EXPECT_EQ(boost::any_cast<std::wstring>(rows[i].at("format")), expected[i].format);
        EXPECT_EQ(boost::any_cast<std::string>(rows[i].at("__tag__")), expected[i].tag);
        EXPECT_EQ(boost::any_cast<std::string>(rows[i].at("type")), "double");
        // The default has to be stored as a double; an int 0 would make the cast throw.
        EXPECT_EQ(boost::any_cast<double>(rows[i].at("default")), 0.0);
        // Only the presence of a name is checked, not its text.
        EXPECT_TRUE(rows[i].count("name"));
    }
    // The base list begins with "min_t", which is the second row of the full list, after "length".
    EXPECT_EQ(boost::any_cast<std::string>(base[0].at("bind")), "min_t");
}

} // namespace primitive_analysis_test

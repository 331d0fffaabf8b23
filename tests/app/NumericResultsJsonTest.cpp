// The runner's JSON: numbers, booleans, nested maps and lists; texts and
// native values left out of objects and null inside lists.

#include "NumericResultsJson.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

std::string json(const ci::ParameterMap& map)
{
    std::ostringstream out;
    runner::writeNumericJson(map, out);
    return out.str();
}

TEST(NumericResultsJsonTest, WritesTheNumericContent)
{
    const ci::ParameterMap map{
        {"b", true},
        {"d", 0.1},
        {"f", 2.5f},
        {"i", -3},
        {"name", std::wstring(L"wall")},
        {"text", std::string("left out")},
        {"native", boost::make_shared<int>(4)},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"nested", ci::ParameterMap{{"q\"\\\n", 1}}},
        {"maps", std::vector<ci::ParameterMap>{{{"Q", 1.5}}, {}}},
        {"anys", std::vector<boost::any>{1, std::string("x"), 2.0}},
        {"doubles", std::vector<double>{1.0, -0.5}},
    };
    EXPECT_EQ(json(map), "{\"anys\":[1,null,2],\"b\":true,\"d\":0.10000000000000001,\"doubles\":[1,-0.5],"
                         "\"f\":2.5,\"i\":-3,\"maps\":[{\"Q\":1.5},{}],\"nan\":null,"
                         "\"nested\":{\"q\\\"\\\\\\n\":1}}\n");
}

// An analysis that measured nothing leaves its extremes at the mark of no
// value (plus or minus the largest value of the type), which the panels show
// as "-": JSON gets null for it, in objects and lists alike. The numbers next
// to the mark, however large, are written to the last digit.
TEST(NumericResultsJsonTest, TheMarkOfNoValueIsNull)
{
    constexpr double largest = std::numeric_limits<double>::max();
    const double belowLargest = std::nextafter(largest, 0.0);
    const ci::ParameterMap map{
        {"max_flux", -largest},
        {"min_flux", largest},
        {"f", std::numeric_limits<float>::max()},
        {"i", std::numeric_limits<int>::max()},
        {"lowest_int", std::numeric_limits<int>::min()},
        {"near", belowLargest},
        {"position", std::vector<double>{1000000.0, -largest}},
        {"anys", std::vector<boost::any>{largest, 1.5}},
    };
    EXPECT_EQ(json(map), "{\"anys\":[null,1.5],\"f\":null,\"i\":null,\"lowest_int\":-2147483648,"
                         "\"max_flux\":null,\"min_flux\":null,\"near\":1.7976931348623155e+308,"
                         "\"position\":[1000000,null]}\n");
}

TEST(NumericResultsJsonTest, AnEmptyMapIsAnEmptyObject)
{
    EXPECT_EQ(json({}), "{}\n");
}

} // namespace
} // namespace Veltrin::test

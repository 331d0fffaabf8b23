#include "parameter/Parameters.h"

#include "math/vec2.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{

using ci::ParameterMap;

template <class T> ParameterMap mapWith(const T& value)
{
    ParameterMap map;
    map["k"] = value;
    return map;
}

TEST(ParametersTest, ArithmeticReadsConvertAndTruncate)
{
    int i = -7;
    EXPECT_TRUE(ci::get_param("k", mapWith(2.9), i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(ci::get_param("k", mapWith(-2.9), i));
    EXPECT_EQ(i, -2);
    EXPECT_TRUE(ci::get_param("k", mapWith(true), i));
    EXPECT_EQ(i, 1);
    EXPECT_TRUE(ci::get_param("k", mapWith(static_cast<unsigned char>(200)), i));
    EXPECT_EQ(i, 200);

    bool b = true;
    EXPECT_TRUE(ci::get_param("k", mapWith(0.0f), b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(ci::get_param("k", mapWith(0.5f), b));
    EXPECT_TRUE(b);
    b = false;
    EXPECT_TRUE(ci::get_param("k", mapWith(std::numeric_limits<double>::quiet_NaN()), b));
    EXPECT_TRUE(b);

    double d = 0.0;
    EXPECT_TRUE(ci::get_param("k", mapWith(true), d));
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(ci::get_param("k", mapWith(3L), d));
    EXPECT_EQ(d, 3.0);

    float f = 0.0f;
    EXPECT_TRUE(ci::get_param("k", mapWith(static_cast<short>(-5)), f));
    EXPECT_EQ(f, -5.0f);
}

TEST(ParametersTest, IntegerConversionsSaturate)
{
    const struct
    {
        const char* name;
        ParameterMap map;
        int expected;
    } cases[] = {
        {"large double", mapWith(1e12), INT_MAX},
        {"small double", mapWith(-1e12), INT_MIN},
        {"infinity", mapWith(std::numeric_limits<double>::infinity()), INT_MAX},
        {"NaN", mapWith(std::numeric_limits<float>::quiet_NaN()), 0},
        {"large long", mapWith(LONG_MAX), INT_MAX},
        {"small long", mapWith(LONG_MIN), INT_MIN},
        {"large unsigned long", mapWith(ULONG_MAX), INT_MAX},
        {"large unsigned int", mapWith(UINT_MAX), INT_MAX},
    };
    for (const auto& c : cases)
    {
        int value = 42;
        EXPECT_TRUE(ci::get_param("k", c.map, value)) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
    }
    long l = 0;
    EXPECT_TRUE(ci::get_param("k", mapWith(1e300), l));
    EXPECT_EQ(l, LONG_MAX);
}

TEST(ParametersTest, FailedReadsLeaveTheOutputUntouched)
{
    ParameterMap map;
    map["text"] = std::string("1");
    map["empty"] = boost::any();
    map["vec"] = ci::math::vec2<double>(1.0, 2.0);

    int i = 17;
    EXPECT_FALSE(ci::get_param("missing", map, i));
    EXPECT_FALSE(ci::get_param("text", map, i));
    EXPECT_FALSE(ci::get_param("empty", map, i));
    EXPECT_EQ(i, 17);

    ci::math::vec2<float> narrowVec(5.0f, 6.0f);
    EXPECT_FALSE(ci::get_param("vec", map, narrowVec));
    EXPECT_EQ(narrowVec, ci::math::vec2<float>(5.0f, 6.0f));

    EXPECT_TRUE(ci::has_param("empty", map));
    EXPECT_FALSE(ci::has_param("missing", map));
}

TEST(ParametersTest, TextReadsConvertBetweenNarrowAndWide)
{
    const ParameterMap narrow = mapWith(std::string("\xC2\xB0" "C"));
    std::wstring wide;
    EXPECT_TRUE(ci::get_param("k", narrow, wide));
    EXPECT_EQ(wide, L"\u00B0C");
    std::string back;
    EXPECT_TRUE(ci::get_param("k", narrow, back));
    EXPECT_EQ(back, "\xC2\xB0" "C");

    const ParameterMap wideMap = mapWith(std::wstring(L"\u00B0C"));
    EXPECT_TRUE(ci::get_param("k", wideMap, back));
    EXPECT_EQ(back, "\xC2\xB0" "C");

    // The pointer forms never convert.
    const std::string* pointer = nullptr;
    EXPECT_FALSE(ci::get_param("k", wideMap, pointer));
    EXPECT_EQ(pointer, nullptr);

    double notText = 1.0;
    ParameterMap numeric = mapWith(notText);
    std::string unchanged = "keep";
    EXPECT_FALSE(ci::get_param("k", numeric, unchanged));
    EXPECT_EQ(unchanged, "keep");
}

TEST(ParametersTest, PointerReadsShareTheStoredValue)
{
    ParameterMap inner;
    inner["x"] = 1.0;
    ParameterMap map;
    map["nested"] = inner;

    ParameterMap* editable = nullptr;
    ASSERT_TRUE(ci::get_param("nested", map, editable));
    (*editable)["x"] = 2.0;
    const ParameterMap* view = nullptr;
    ASSERT_TRUE(ci::get_param("nested", static_cast<const ParameterMap&>(map), view));
    EXPECT_EQ(ci::dparam("x", *view), 2.0);
    EXPECT_EQ(ci::pparam("nested", map), view);
    EXPECT_EQ(ci::pparam("missing", map), nullptr);
}

TEST(ParametersTest, SetParamReplacesWhateverWasThere)
{
    ParameterMap map;
    ParameterMap inner;
    inner["a"] = 1;
    ci::set_param("k", map, inner);
    ci::set_param(std::string("k"), map, 2.5);
    const ParameterMap* nested = nullptr;
    EXPECT_FALSE(ci::get_param("k", map, nested));
    EXPECT_EQ(ci::dparam("k", map), 2.5);

    ci::set_param("text", map, "plain");
    ci::set_param("wide", map, L"wide");
    EXPECT_EQ(boost::any_cast<std::string>(map["text"]), "plain");
    EXPECT_EQ(boost::any_cast<std::wstring>(map["wide"]), L"wide");
}

TEST(ParametersTest, ChangeParamWritesOnlyRealChanges)
{
    ParameterMap map;
    EXPECT_TRUE(ci::change_param("k", map, std::string("a")));
    EXPECT_FALSE(ci::change_param("k", map, std::string("a")));
    EXPECT_TRUE(ci::change_param("k", map, std::wstring(L"a")));
    EXPECT_EQ(map["k"].type(), typeid(std::wstring));
}

struct Base
{
    virtual ~Base() = default;
};
struct Derived : Base
{
};

TEST(ParametersTest, DerivedToBaseSharedPointerRead)
{
    ParameterMap map;
    const auto object = boost::make_shared<Derived>();
    map["object"] = object;
    map["null"] = boost::shared_ptr<Derived>();

    boost::shared_ptr<Base> base;
    EXPECT_TRUE((ci::get_param<Derived, Base>("object", map, base)));
    EXPECT_EQ(base.get(), object.get());
    EXPECT_FALSE((ci::get_param<Derived, Base>("null", map, base)));
    EXPECT_FALSE(base);

    // Without the derived-to-base form the exact type is required.
    boost::shared_ptr<Base> exact;
    EXPECT_FALSE(ci::get_param("object", map, exact));
}

TEST(ParametersTest, BareValueConversion)
{
    const boost::any value = 7.75f;
    int i = 0;
    EXPECT_TRUE(ci::get_param(value, i, boost::integral_constant<bool, true>()));
    EXPECT_EQ(i, 7);
    double d = -1.0;
    EXPECT_FALSE(ci::get_param(boost::any(std::string("7")), d, boost::integral_constant<bool, true>()));
    EXPECT_EQ(d, -1.0);
}

TEST(ParametersTest, DparamReadsAnyNumberAsDouble)
{
    ParameterMap map;
    map["int"] = 3;
    map["text"] = std::string("2.5");
    map["flag"] = true;
    map["unsigned"] = 7u;
    EXPECT_EQ(ci::dparam("int", map), 3.0);
    EXPECT_EQ(ci::dparam("text", map), 0.0);
    EXPECT_EQ(ci::dparam("missing", map), 0.0);
    EXPECT_EQ(ci::dparam("flag", map), 1.0);
    EXPECT_EQ(ci::dparam("unsigned", map), 7.0);
}

TEST(ParametersTest, ShortReadsDefaultToZero)
{
    ParameterMap map;
    map["i"] = 3.9;
    map["s"] = std::string("x");
    EXPECT_EQ(ci::iparam("i", map), 3);
    EXPECT_EQ(ci::iparam("s", map), 0);
    EXPECT_EQ(ci::fparam("missing", map), 0.0f);
    EXPECT_TRUE(ci::bparam("i", map));
    EXPECT_FALSE(ci::bparam("missing", map));
}

} // namespace

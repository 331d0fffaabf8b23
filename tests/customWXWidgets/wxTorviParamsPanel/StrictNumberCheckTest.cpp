// Which typed texts a strict number field takes: one whole finite number,
// blanks around it allowed, with a comma between digits as the decimal
// separator; a positive field also refuses zero and below, a nonzero field
// zero alone, a field with limits the numbers outside them.

#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"

#include <gtest/gtest.h>

namespace
{

using TorviKastelworksWidgets::checkTypedNumber;
using TorviKastelworksWidgets::NumberSign;
using TorviKastelworksWidgets::TypedNumber;

constexpr NumberSign any = NumberSign::any;
constexpr NumberSign positive = NumberSign::positive;
constexpr NumberSign nonZero = NumberSign::nonZero;

TEST(StrictNumberCheck, TakesOnlyWholeFiniteNumbers)
{
    const struct
    {
        const char* text;
        NumberSign sign;
        TypedNumber expected;
    } cases[] = {
        {"300", any, TypedNumber::accepted},          {"  -0.25 ", any, TypedNumber::accepted},
        {"1e3", positive, TypedNumber::accepted},     {"0", any, TypedNumber::accepted},
        {"abc", any, TypedNumber::notANumber},        {"12abc", any, TypedNumber::notANumber},
        {"12 3", any, TypedNumber::notANumber},       {"", any, TypedNumber::notANumber},
        {"   ", positive, TypedNumber::notANumber},   {"nan", any, TypedNumber::notANumber},
        {"inf", any, TypedNumber::notANumber},        {"-inf", positive, TypedNumber::notANumber},
        {"1e999", any, TypedNumber::notANumber},      {"0", positive, TypedNumber::notPositive},
        {"-0", positive, TypedNumber::notPositive},   {"-300", positive, TypedNumber::notPositive},
        {"0.001", positive, TypedNumber::accepted},   {"0,035", positive, TypedNumber::accepted},
        {"1,5,3", any, TypedNumber::notANumber},      {"0", nonZero, TypedNumber::zero},
        {"-0,0", nonZero, TypedNumber::zero},         {"-2,5", nonZero, TypedNumber::accepted},
        {"0.001", nonZero, TypedNumber::accepted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkTypedNumber(c.text, c.sign), c.expected) << '"' << c.text << '"' << int(c.sign);
}

TEST(StrictNumberCheck, ALimitedFieldRefusesNumbersOutsideItsLimitsOnly)
{
    const TorviKastelworksWidgets::NumberRange range{true, 1.0, 200.0};
    const struct
    {
        const char* text;
        TypedNumber expected;
    } cases[] = {
        {"1", TypedNumber::accepted},         {"200", TypedNumber::accepted},  {"0", TypedNumber::outOfRange},
        {"201", TypedNumber::outOfRange},     {"-5", TypedNumber::outOfRange}, {"200.5", TypedNumber::outOfRange},
        {"x", TypedNumber::notANumber},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkTypedNumber(c.text, any, range), c.expected) << '"' << c.text << '"';
    // Without limits every finite number is taken.
    EXPECT_EQ(checkTypedNumber("1e6", any, TorviKastelworksWidgets::NumberRange()), TypedNumber::accepted);
}

} // namespace

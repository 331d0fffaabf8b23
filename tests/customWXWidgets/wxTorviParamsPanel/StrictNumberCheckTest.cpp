// Which typed texts a strict number field takes: one whole finite number,
// blanks around it allowed; a positive field also refuses zero and below,
// a field with limits the numbers outside them.

#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"

#include <gtest/gtest.h>

namespace
{

using TorviKastelworksWidgets::checkTypedNumber;
using TorviKastelworksWidgets::TypedNumber;

TEST(StrictNumberCheck, TakesOnlyWholeFiniteNumbers)
{
    const struct
    {
        const char* text;
        bool positive;
        TypedNumber expected;
    } cases[] = {
        {"300", false, TypedNumber::accepted},     {"  -0.25 ", false, TypedNumber::accepted},
        {"1e3", true, TypedNumber::accepted},      {"0", false, TypedNumber::accepted},
        {"abc", false, TypedNumber::notANumber},   {"12abc", false, TypedNumber::notANumber},
        {"12 3", false, TypedNumber::notANumber},  {"", false, TypedNumber::notANumber},
        {"   ", true, TypedNumber::notANumber},    {"nan", false, TypedNumber::notANumber},
        {"inf", false, TypedNumber::notANumber},   {"-inf", true, TypedNumber::notANumber},
        {"1e999", false, TypedNumber::notANumber}, {"0", true, TypedNumber::notPositive},
        {"-0", true, TypedNumber::notPositive},    {"-300", true, TypedNumber::notPositive},
        {"0.001", true, TypedNumber::accepted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkTypedNumber(c.text, c.positive), c.expected) << '"' << c.text << '"' << c.positive;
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
        EXPECT_EQ(checkTypedNumber(c.text, false, range), c.expected) << '"' << c.text << '"';
    // Without limits every finite number is taken.
    EXPECT_EQ(checkTypedNumber("1e6", false, TorviKastelworksWidgets::NumberRange()), TypedNumber::accepted);
}

} // namespace

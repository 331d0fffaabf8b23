/*
 * Checks the rules that turn the two text fields of a DXF import into numbers, without opening the
 * dialog. The conversions for scale and weld size always give a usable number, falling back to a
 * default for text they cannot use. The check made on OK is stricter: it lets empty fields through
 * but answers other unusable text with a message.
 */
#include "wxTorviImportDXFDlg/ImportDXFRules.h"

#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;

ci::UnitsManager unitsOf(const wchar_t* set)
{
    ci::UnitsManager units;
    units.setCurrentUnitsSet(set);
    return units;
}

TEST(ImportDXFRulesTest, ScaleFallsBackUnlessPositiveAndFinite)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    // The text has to be a number as a whole, so "2x" falls back and is not read as 2. "1e400" is
    // too large for a double and falls back as well.
    const std::vector<Case> cases = {
        {"", 0.001},    {"abc", 0.001}, {"1", 1.0},      {"0.0254", 0.0254}, {"0", 0.001},  {"-2", 0.001},
        {"nan", 0.001}, {"inf", 0.001}, {"-inf", 0.001}, {"1e400", 0.001},   {"2x", 0.001}, {"1e-3", 0.001},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(importScale(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ImportDXFRulesTest, WeldSizeInMetres)
{
    const ci::UnitsManager si = unitsOf(L"SI");
    const ci::UnitsManager us = unitsOf(L"US");
    struct Case
    {
        const char* text;
        const ci::UnitsManager* units;
        double expected;
    };
    // Typed text is in the unit of the given set, and with no units manager it is taken as metres,
    // so "0.002" stays 0.002. The fallback of 5e-5 is already in metres and is the same for SI, US
    // and null.
    const std::vector<Case> cases = {
        {"", &si, 5e-5},
        {"", &us, 5e-5},
        {"", nullptr, 5e-5},
        // 0.05 mm; one inch is 25.4 mm exactly.
        {"0.05", &si, 5e-5},
        {"1", &us, 0.0254},
        {"0.002", nullptr, 0.002},
        {"0", &si, 5e-5},
        {"-1", &si, 5e-5},
        {"inf", &si, 5e-5},
        {"nan", nullptr, 5e-5},
        {"x", &us, 5e-5},
    };
    // The units table holds the inch in millimetres to seven digits.
    for (const Case& c : cases)
        EXPECT_NEAR(importWeldSize(c.text, c.units), c.expected, 1e-7 * c.expected) << '"' << c.text << '"';
}

TEST(ImportDXFRulesTest, OkRefusesFieldsThatAreNotPositiveNumbers)
{
    // These two are the messages in the table's last column; the members of the same names in Case
    // hold the typed texts.
    const char* scale = "The scale must be a positive number.";
    const char* weld = "The weld size must be a positive number.";
    struct Case
    {
        const char* scale;
        const char* weld;
        const char* problem;
    };
    // Blank fields raise no problem, since the conversions have a default for them. The scale is
    // checked first: with "-2" and "-1" both fields are wrong and the scale's message is returned.
    const std::vector<Case> cases = {
        {"0.001", "0.0500", nullptr}, {"", "", nullptr},   {"  ", "", nullptr},
        {"-2", "0.05", scale},        {"0", "", scale},    {"nan", "", scale},
        {"abc", "", scale},           {"1", "0", weld},    {"1", "-1", weld},
        {"1", "inf", weld},           {"-2", "-1", scale},
    };
    for (const Case& c : cases)
    {
        const char* problem = importFieldProblem(c.scale, c.weld);
        // The pointer comparison settles the case where both are null, and strcmp runs only when
        // neither is. The texts are compared because equal literals need not share an address.
        EXPECT_TRUE(problem == c.problem || (problem && c.problem && std::strcmp(problem, c.problem) == 0))
            << '"' << c.scale << "\", \"" << c.weld << "\": " << (problem ? problem : "none");
    }
}

} // namespace

/*
 * Checks as tables the product line of an about box and the choice of the reseller it shows, on
 * plain values with no window opened.
 */
#include "wxTorviAboutDlg/AboutTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;

TEST(AboutTextsTest, ProductTextWithOptionalNote)
{
    struct Case
    {
        const char* suffix;
        const char* note;
        const char* expected;
    };
    // The suffix is joined to the name with no space added, so it brings its own, as " Pro" does.
    // Only an empty note drops the brackets: a single blank still gives "( )".
    const std::vector<Case> cases = {
        {"", "", "Veltrin version 4.0.5"},
        {" Pro", "03/04/2019", "Veltrin Pro version 4.0.5 (03/04/2019)"},
        {" 2D", " ", "Veltrin 2D version 4.0.5 ( )"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aboutProductText("Veltrin", c.suffix, "version", "4.0.5", c.note), c.expected);
    EXPECT_EQ(aboutProductText("V", "", "Version", "1", ""), "V Version 1") << "the translated word as given";
}

TEST(AboutTextsTest, ResellerOnlyWithItsData)
{
    TorviAboutResellers both;
    both.reseller1 = TorviAboutReseller{"one.png", "One", "https://one.example"};
    both.reseller2 = TorviAboutReseller{"two.png", "Two", "https://two.example"};
    // Its reseller1 stays default-constructed, so asking for that one must give null and not fall
    // back to the second.
    TorviAboutResellers onlySecond;
    onlySecond.reseller2 = both.reseller2;
    using D = ci::SoftwareDistributor;
    struct Case
    {
        D distributor;
        const TorviAboutResellers* resellers;
        const char* label; // null: no section
    };
    // The values cast from 3 and -1 name no reseller and must give null, as none does.
    const std::vector<Case> cases = {
        {D::none, &both, nullptr},
        {D::reseller1, &both, "One"},
        {D::reseller2, &both, "Two"},
        {static_cast<D>(3), &both, nullptr},
        {static_cast<D>(-1), &both, nullptr},
        {D::reseller1, &onlySecond, nullptr},
        {D::reseller2, &onlySecond, "Two"},
    };
    for (const Case& c : cases)
    {
        const TorviAboutReseller* shown = aboutReseller(c.distributor, *c.resellers);
        if (!c.label)
        {
            EXPECT_EQ(shown, nullptr) << static_cast<int>(c.distributor);
            continue;
        }
        // Ends the test on null, since the next line dereferences the pointer.
        ASSERT_NE(shown, nullptr) << static_cast<int>(c.distributor);
        EXPECT_EQ(shown->label, c.label) << static_cast<int>(c.distributor);
    }
}

} // namespace

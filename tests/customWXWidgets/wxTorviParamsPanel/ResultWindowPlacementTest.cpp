// Where a window of result tables opens when the room beside its panel is narrower than its
// tables: widened over the panel, from the side of the work area the room lies on, never beyond
// the work area.

#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using TorviKastelworksWidgets::wholeOnTheWorkArea;

TEST(ResultWindowPlacementTest, ATableWindowWidensOverItsPanelWithinTheWorkArea)
{
    // A 1280 x 800 screen below a 30-pixel panel bar; the pane of tabs is 440 pixels wide.
    const wxRect work(0, 30, 1280, 770);
    struct Case
    {
        const char* what;
        wxRect beside;
        wxSize size;
        wxRect whole;
    };
    const std::vector<Case> cases = {
        {"fits beside: kept", {446, 60, 834, 500}, {800, 500}, {446, 60, 834, 500}},
        {"right of the panel, too narrow: widened leftwards",
         {446, 60, 834, 500},
         {1000, 500},
         {280, 60, 1000, 500}},
        {"left of a panel, too narrow: widened rightwards", {0, 60, 300, 500}, {700, 500}, {0, 60, 700, 500}},
        {"wider than the work area: as wide as it", {446, 60, 834, 500}, {1500, 500}, {0, 60, 1280, 500}},
        {"in the middle, too narrow: widened from its left, pulled inside",
         {900, 60, 200, 500},
         {600, 500},
         {680, 60, 600, 500}},
    };
    for (const Case& c : cases)
    {
        const wxRect whole = wholeOnTheWorkArea(c.beside, c.size, work);
        EXPECT_EQ(whole, c.whole) << c.what << ": " << whole.x << ", " << whole.y << " " << whole.width
                                  << " x " << whole.height;
    }
}

} // namespace

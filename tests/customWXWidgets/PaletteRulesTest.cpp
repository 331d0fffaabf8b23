#include "wxTorviGraph2DPrimitivesPanel/PaletteRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palette_rules_test
{

using namespace TorviKastelworksWidgets::palette;

const std::vector<Tool> kCreate = {Tool::createLine, Tool::createLineStrip, Tool::createRectangle,
                                   Tool::createArch, Tool::createLayers};
const std::vector<Tool> kModify = {Tool::cutLine, Tool::removeLine, Tool::moveLine, Tool::offsetLines,
                                   Tool::duplicateLines};
const std::vector<Tool> kClosed = {Tool::createClosedPath, Tool::removeClosedPath};
const std::vector<Tool> kAxes = {Tool::createHorizontalAxes, Tool::createVerticalAxes, Tool::removeAxes,
                                 Tool::removeAllAxes, Tool::moveAxes};
const std::vector<Tool> kGroup = {Tool::group, Tool::ungroup};

std::string describe(const std::vector<RowPlan>& rows)
{
    std::string text;
    for (const RowPlan& row : rows)
        text += "row " + std::to_string(static_cast<int>(row.row)) + " (" + std::to_string(row.tools.size()) +
                ") ";
    return text;
}

TEST(PaletteRulesTest, ToolMaskGivesRowsInOrder)
{
    struct Case
    {
        long mask;
        std::vector<RowPlan> rows;
    };
    const std::vector<Case> cases = {
        {0, {}},
        // Keyboard entry needs a tool of bits 0 to 9 that accepts it; the axes tools do not count.
        {0x1000, {}},
        {0x5000, {{Row::advancedSwitch, {}}, {Row::axes, kAxes}, {Row::bottomSeparator, {}}}},
        {0x1010, {{Row::create, {Tool::createLayers}}}},
        {0x1020, {{Row::modify, {Tool::cutLine}}}},
        {0x1080, {{Row::modify, {Tool::moveLine}}, {Row::keyboard, {Tool::keyboard}}}},
        // The construction-lines tab.
        {0x73ff,
         {{Row::create, kCreate},
          {Row::modify, kModify},
          {Row::keyboard, {Tool::keyboard}},
          {Row::advancedSwitch, {}},
          {Row::axes, kAxes},
          {Row::group, kGroup},
          {Row::bottomSeparator, {}}}},
        // The elements tab.
        {0x0c80, {{Row::modify, {Tool::moveLine}}, {Row::closedPaths, kClosed}}},
        {0x2000, {{Row::advancedSwitch, {}}, {Row::group, kGroup}, {Row::bottomSeparator, {}}}},
        // Bits 15 and above are ignored.
        {0x8001, {{Row::create, {Tool::createLine}}}},
        {0x7fff0000 | 0x0401,
         {{Row::create, {Tool::createLine}}, {Row::closedPaths, {Tool::createClosedPath}}}},
        {-1,
         {{Row::create, kCreate},
          {Row::modify, kModify},
          {Row::closedPaths, kClosed},
          {Row::keyboard, {Tool::keyboard}},
          {Row::advancedSwitch, {}},
          {Row::axes, kAxes},
          {Row::group, kGroup},
          {Row::bottomSeparator, {}}}},
    };
    for (const Case& c : cases)
    {
        const std::vector<RowPlan> rows = rowsForMask(c.mask);
        EXPECT_EQ(rows, c.rows) << "mask 0x" << std::hex << c.mask << ": " << describe(rows);
    }
}

TEST(PaletteRulesTest, ToolListRunsThroughTheRowsWithoutTheKeyboardButton)
{
    std::vector<Tool> expected = kCreate;
    expected.insert(expected.end(), kModify.begin(), kModify.end());
    expected.insert(expected.end(), kAxes.begin(), kAxes.end());
    expected.insert(expected.end(), kGroup.begin(), kGroup.end());
    EXPECT_EQ(highlightableTools(rowsForMask(0x73ff)), expected);

    expected = {Tool::moveLine, Tool::createClosedPath, Tool::removeClosedPath};
    EXPECT_EQ(highlightableTools(rowsForMask(0x1c80)), expected);
    EXPECT_TRUE(highlightableTools(rowsForMask(0)).empty());
}

TEST(PaletteRulesTest, ToolTableNamesAndKeyboardEntry)
{
    // Tool tips are translation keys, kept byte for byte.
    EXPECT_STREQ(toolSpec(Tool::createRectangle).toolTip, "Create new rectangle");
    EXPECT_STREQ(toolSpec(Tool::removeAxes).toolTip, "Remove axis");
    EXPECT_STREQ(toolSpec(Tool::removeAllAxes).toolTip, "Remove axes");

    std::vector<Tool> keyboardTools;
    for (const ToolSpec& spec : toolTable())
    {
        const std::string icon = spec.icon;
        ASSERT_EQ(icon.rfind("Icons/tiw_g2dpp_", 0), 0u) << icon;
        const std::string stem = icon.substr(6, icon.size() - 6 - 4);
        const std::string size = spec.tool == Tool::keyboard ? "_48x32.png" : "_48x48.png";
        EXPECT_EQ(std::string(spec.sourceName), stem + size) << "the rescaling source of " << icon;
        if (spec.keyboardEntry)
            keyboardTools.push_back(spec.tool);
        EXPECT_EQ(registersAsKeyedTool(spec.tool),
                  spec.row != Row::closedPaths && spec.tool != Tool::keyboard)
            << icon;
    }
    const std::vector<Tool> expected = {
        Tool::createLine,           Tool::createLineStrip,    Tool::createRectangle,
        Tool::createArch,           Tool::moveLine,           Tool::offsetLines,
        Tool::createHorizontalAxes, Tool::createVerticalAxes, Tool::moveAxes};
    EXPECT_EQ(keyboardTools, expected);
    EXPECT_EQ(toolTable().size(), 20u);
}

TEST(PaletteRulesTest, EnablingOverBusyPredicateAndCallback)
{
    enum class Fn
    {
        empty,
        no,
        yes
    };
    const auto make = [](Fn fn, int* calls) -> boost::function<bool()>
    {
        if (fn == Fn::empty)
            return {};
        const bool answer = fn == Fn::yes;
        return [answer, calls]
        {
            ++*calls;
            return answer;
        };
    };

    const std::vector<EnablingRule> gated = {EnablingRule::modifyNodes, EnablingRule::modifyAxes,
                                             EnablingRule::group, EnablingRule::ungroup};
    const std::vector<EnablingRule> busyOnly = {EnablingRule::createAxes, EnablingRule::advancedSwitch};
    const std::vector<EnablingRule> unconditional = {EnablingRule::always, EnablingRule::byClicks};
    for (Fn busy : {Fn::empty, Fn::no, Fn::yes})
        for (Fn callback : {Fn::empty, Fn::no, Fn::yes})
        {
            const bool isBusy = busy == Fn::yes;
            const auto where = ::testing::Message() << "busy " << static_cast<int>(busy) << ", callback "
                                                    << static_cast<int>(callback);
            for (EnablingRule rule : gated)
            {
                int busyCalls = 0;
                int callbackCalls = 0;
                EXPECT_EQ(isEnabled(rule, make(busy, &busyCalls), make(callback, &callbackCalls)),
                          !isBusy && callback == Fn::yes)
                    << where << ", rule " << static_cast<int>(rule);
                EXPECT_EQ(busyCalls, busy == Fn::empty ? 0 : 1) << where;
                EXPECT_EQ(callbackCalls, isBusy || callback == Fn::empty ? 0 : 1)
                    << where << ": the callback is not asked while busy";
            }
            for (EnablingRule rule : busyOnly)
            {
                int calls = 0;
                EXPECT_EQ(isEnabled(rule, make(busy, &calls), make(callback, &calls)), !isBusy) << where;
            }
            for (EnablingRule rule : unconditional)
            {
                int calls = 0;
                EXPECT_TRUE(isEnabled(rule, make(busy, &calls), make(callback, &calls))) << where;
                EXPECT_EQ(calls, 0) << where << ": tools without a handler ask nothing";
            }
        }
}

TEST(PaletteRulesTest, SwitchModes)
{
    struct Case
    {
        bool hasAxesRow;
        bool axesRowShown;
        bool afterClick;
        bool nothingForAdvanced;
        bool nothingForBasic;
    };
    const std::vector<Case> cases = {
        {true, true, false, true, false},
        {true, false, true, false, true},
        // Without an axes row a click asks for advanced, which only swaps the switch's picture.
        {false, false, true, false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(modeAfterSwitchClick(c.hasAxesRow, c.axesRowShown), c.afterClick);
        EXPECT_EQ(switchingChangesNothing(c.hasAxesRow, c.axesRowShown, true), c.nothingForAdvanced);
        EXPECT_EQ(switchingChangesNothing(c.hasAxesRow, c.axesRowShown, false), c.nothingForBasic);
    }
    EXPECT_STREQ(switchIcon(true), "Icons/tiw_g2dpp_advanced.png");
    EXPECT_STREQ(switchIcon(false), "Icons/tiw_g2dpp_basic.png");
    EXPECT_STREQ(switchSourceName(true), "tiw_g2dpp_advanced_12x12.png");
    EXPECT_STREQ(switchSourceName(false), "tiw_g2dpp_basic_12x12.png");
}

} // namespace palette_rules_test

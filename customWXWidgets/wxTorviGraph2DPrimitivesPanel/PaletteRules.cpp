/*
 * Decides which tools a drawing palette offers, in which rows, and when each can be used. A
 * constant table describes every tool; rowsForMask filters it by a bit mask into ordered rows, and
 * highlightableTools flattens those rows into a list. isEnabled evaluates a tool's rule through
 * callbacks passed in, so no editor state is kept here. The last functions settle the switch
 * between basic and advanced mode from whether the axes row exists and is shown.
 */
#include "PaletteRules.h"

#include <algorithm>
#include <stdexcept>

namespace TorviKastelworksWidgets::palette
{

namespace
{

constexpr int kKeyboardBit = 12;
constexpr int kGroupBit = 13;
// One bit brings in a whole group of tools: this one all five axes tools, the group bit both group
// and ungroup.
constexpr int kAxesBit = 14;
// Covers bits 0 to 14. A tool on a new bit 15 would be dropped by rowsForMask until this mask is
// widened.
constexpr long kUsedBits = 0x7fff;

bool hasBit(long mask, int bit)
{
    return (mask & (1L << bit)) != 0;
}

} // namespace

// The order of entries matters: within a row, tools appear in table order. The table is built on
// the first call and lives until the program ends, so references into it stay valid.
const std::vector<ToolSpec>& toolTable()
{
    // The tool tips are translation keys: they stay exactly as the catalogues
    // know them, spelling included.
    static const std::vector<ToolSpec> table = {
        {Tool::createLine, 0, "Icons/tiw_g2dpp_createLine.png", "tiw_g2dpp_createLine_48x48.png",
         "Create new line", Row::create, true, EnablingRule::always},
        {Tool::createLineStrip, 1, "Icons/tiw_g2dpp_createLineStrip.png",
         "tiw_g2dpp_createLineStrip_48x48.png", "Create new line strip", Row::create, true,
         EnablingRule::always},
        {Tool::createRectangle, 2, "Icons/tiw_g2dpp_createRectangle.png",
         "tiw_g2dpp_createRectangle_48x48.png", "Create new rectangle", Row::create, true,
         EnablingRule::always},
        {Tool::createArch, 3, "Icons/tiw_g2dpp_createArch.png", "tiw_g2dpp_createArch_48x48.png",
         "Create new arches", Row::create, true, EnablingRule::always},
        {Tool::createLayers, 4, "Icons/tiw_g2dpp_createLayers.png", "tiw_g2dpp_createLayers_48x48.png",
         "Create new layers", Row::create, false, EnablingRule::always},
        {Tool::cutLine, 5, "Icons/tiw_g2dpp_cutLine.png", "tiw_g2dpp_cutLine_48x48.png", "Cut line",
         Row::modify, false, EnablingRule::modifyNodes},
        {Tool::removeLine, 6, "Icons/tiw_g2dpp_removeLine.png", "tiw_g2dpp_removeLine_48x48.png",
         "Remove line", Row::modify, false, EnablingRule::modifyNodes},
        {Tool::moveLine, 7, "Icons/tiw_g2dpp_moveLine.png", "tiw_g2dpp_moveLine_48x48.png",
         "Move lines and vertices", Row::modify, true, EnablingRule::modifyNodes},
        {Tool::offsetLines, 8, "Icons/tiw_g2dpp_offsetLines.png", "tiw_g2dpp_offsetLines_48x48.png",
         "Offset selected lines and vertices", Row::modify, true, EnablingRule::modifyNodes},
        {Tool::duplicateLines, 9, "Icons/tiw_g2dpp_duplicateLines.png", "tiw_g2dpp_duplicateLines_48x48.png",
         "Duplicate selected lines and vertices", Row::modify, false, EnablingRule::modifyNodes},
        {Tool::createClosedPath, 10, "Icons/tiw_g2dpp_createClosedPath.png",
         "tiw_g2dpp_createClosedPath_48x48.png", "Create closed path", Row::closedPaths, false,
         EnablingRule::always},
        {Tool::removeClosedPath, 11, "Icons/tiw_g2dpp_removeClosedPath.png",
         "tiw_g2dpp_removeClosedPath_48x48.png", "Remove closed path", Row::closedPaths, false,
         EnablingRule::always},
        {Tool::keyboard, kKeyboardBit, "Icons/tiw_g2dpp_keyboard.png", "tiw_g2dpp_keyboard_48x32.png",
         "Use keyboard", Row::keyboard, false, EnablingRule::byClicks},
        {Tool::createHorizontalAxes, kAxesBit, "Icons/tiw_g2dpp_createHorizontalAxes.png",
         "tiw_g2dpp_createHorizontalAxes_48x48.png", "Create new horizontal axes", Row::axes, true,
         EnablingRule::createAxes},
        {Tool::createVerticalAxes, kAxesBit, "Icons/tiw_g2dpp_createVerticalAxes.png",
         "tiw_g2dpp_createVerticalAxes_48x48.png", "Create new vertical axes", Row::axes, true,
         EnablingRule::createAxes},
        {Tool::removeAxes, kAxesBit, "Icons/tiw_g2dpp_removeAxes.png", "tiw_g2dpp_removeAxes_48x48.png",
         "Remove axis", Row::axes, false, EnablingRule::modifyAxes},
        {Tool::removeAllAxes, kAxesBit, "Icons/tiw_g2dpp_removeAllAxes.png",
         "tiw_g2dpp_removeAllAxes_48x48.png", "Remove axes", Row::axes, false, EnablingRule::modifyAxes},
        {Tool::moveAxes, kAxesBit, "Icons/tiw_g2dpp_moveAxes.png", "tiw_g2dpp_moveAxes_48x48.png",
         "Move axes", Row::axes, true, EnablingRule::modifyAxes},
        {Tool::group, kGroupBit, "Icons/tiw_g2dpp_group.png", "tiw_g2dpp_group_48x48.png",
         "Group selected nodes", Row::group, false, EnablingRule::group},
        {Tool::ungroup, kGroupBit, "Icons/tiw_g2dpp_ungroup.png", "tiw_g2dpp_ungroup_48x48.png",
         "Ungroup selected group", Row::group, false, EnablingRule::ungroup},
    };
    return table;
}

const ToolSpec& toolSpec(Tool tool)
{
    const auto& table = toolTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [tool](const ToolSpec& spec) { return spec.tool == tool; });
    // A tool added to the enum but not to the table ends here with an exception instead of a wrong
    // entry.
    if (found == table.end())
        throw std::logic_error("drawing tool palette: a tool without an entry in the tool table");
    return *found;
}

// The highlight test comes first, so the keyboard tool is turned down without a table lookup.
// Closed path tools can be highlighted but are not keyed.
bool registersAsKeyedTool(Tool tool)
{
    return isHighlightable(tool) && toolSpec(tool).row != Row::closedPaths;
}

bool isHighlightable(Tool tool)
{
    return tool != Tool::keyboard;
}

// Builds the rows from top to bottom, so the order of the calls below is the order in the palette.
// Bits outside the used ones are ignored, and a mask of 0 gives no rows.
std::vector<RowPlan> rowsForMask(long mask)
{
    mask &= kUsedBits;
    std::vector<RowPlan> rows;
    const auto addToolRow = [&rows, mask](Row row)
    {
        RowPlan plan{row, {}};
        for (const ToolSpec& spec : toolTable())
            if (spec.row == row && hasBit(mask, spec.maskBit))
                plan.tools.push_back(spec.tool);
        // A row without a selected tool is left out entirely.
        if (!plan.tools.empty())
            rows.push_back(std::move(plan));
    };

    addToolRow(Row::create);
    addToolRow(Row::modify);
    addToolRow(Row::closedPaths);

    // Looks only at the three rows added above, so axes tools do not bring in the keyboard row.
    // Mask 0x1001 (keyboard and line) gives a create and a keyboard row; 0x1020 (keyboard and cut
    // line) gives only a modify row.
    bool keyboardTool = false;
    for (const RowPlan& row : rows)
        for (Tool tool : row.tools)
            keyboardTool = keyboardTool || toolSpec(tool).keyboardEntry;
    if (hasBit(mask, kKeyboardBit) && keyboardTool)
        rows.push_back({Row::keyboard, {Tool::keyboard}});

    // The switch and the bottom separator enclose the axes and group rows. They hold no tools, so
    // they are pushed directly: addToolRow would drop them. Mask 0x2000 gives the switch, the
    // group row and the separator.
    const bool advancedRows = hasBit(mask, kGroupBit) || hasBit(mask, kAxesBit);
    if (advancedRows)
        rows.push_back({Row::advancedSwitch, {}});
    addToolRow(Row::axes);
    addToolRow(Row::group);
    if (advancedRows)
        rows.push_back({Row::bottomSeparator, {}});
    return rows;
}

std::vector<Tool> highlightableTools(const std::vector<RowPlan>& rows)
{
    std::vector<Tool> tools;
    for (const RowPlan& row : rows)
        for (Tool tool : row.tools)
            if (isHighlightable(tool))
                tools.push_back(tool);
    return tools;
}

// The order of tests sets the priority: rules that ignore the busy state come first, then a busy
// editor disables the rest, and only then is the callback asked. An empty isBusy counts as not
// busy, an empty callback as disabled.
bool isEnabled(EnablingRule rule, const boost::function<bool()>& isBusy,
               const boost::function<bool()>& callback)
{
    if (rule == EnablingRule::always || rule == EnablingRule::byClicks)
        return true;
    if (isBusy && isBusy())
        return false;
    if (rule == EnablingRule::createAxes || rule == EnablingRule::advancedSwitch)
        return true;
    return callback && callback();
}

const char* switchIcon(bool advanced)
{
    return advanced ? "Icons/tiw_g2dpp_advanced.png" : "Icons/tiw_g2dpp_basic.png";
}

const char* switchSourceName(bool advanced)
{
    return advanced ? "tiw_g2dpp_advanced_12x12.png" : "tiw_g2dpp_basic_12x12.png";
}

// True means advanced. A shown axes row leads back to basic, a hidden one to advanced; without an
// axes row every click gives advanced.
bool modeAfterSwitchClick(bool hasAxesRow, bool axesRowShown)
{
    return !hasAxesRow || !axesRowShown;
}

// With an axes row, its visibility tells the current mode: shown and advanced requested means
// nothing to do. Without one, only a request for basic counts as no change.
bool switchingChangesNothing(bool hasAxesRow, bool axesRowShown, bool advanced)
{
    return hasAxesRow ? axesRowShown == advanced : !advanced;
}

} // namespace TorviKastelworksWidgets::palette

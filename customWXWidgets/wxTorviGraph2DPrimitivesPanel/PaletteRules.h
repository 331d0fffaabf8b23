#pragma once

#include <boost/function.hpp>

#include <vector>

// The rules of the drawing tool palette apart from any window: which tools a
// tool mask creates, in which rows, and when a tool is enabled.
namespace TorviKastelworksWidgets::palette
{

// Rows top to bottom in the order they stand in the palette.
enum class Row
{
    create,
    modify,
    closedPaths,
    keyboard,
    advancedSwitch,
    axes,
    group,
    bottomSeparator
};

// Every button of the palette except the basic/advanced switch, in the order
// the palette creates them.
enum class Tool
{
    createLine,
    createLineStrip,
    createRectangle,
    createArch,
    createLayers,
    cutLine,
    removeLine,
    moveLine,
    offsetLines,
    duplicateLines,
    createClosedPath,
    removeClosedPath,
    keyboard,
    createHorizontalAxes,
    createVerticalAxes,
    removeAxes,
    removeAllAxes,
    moveAxes,
    group,
    ungroup
};

// What decides whether a button is enabled.
enum class EnablingRule
{
    always,        // no update-UI handler
    byClicks,      // the keyboard button: set by tool clicks, no update-UI handler
    modifyNodes,   // not busy and the modify-nodes callback answers true
    createAxes,    // not busy
    modifyAxes,    // not busy and the modify-axes callback answers true
    group,         // not busy and the group callback answers true
    ungroup,       // not busy and the ungroup callback answers true
    advancedSwitch // not busy
};

struct ToolSpec
{
    Tool tool;
    int maskBit;
    const char* icon;       // relative to the resource folder
    const char* sourceName; // the large source image, kept for rescaling
    const char* toolTip;    // English translation key
    Row row;
    bool keyboardEntry; // accepts typed coordinates
    EnablingRule rule;
};

// Every tool in creation order.
const std::vector<ToolSpec>& toolTable();
const ToolSpec& toolSpec(Tool tool);

// The tool buttons of the closed-path row are plain tools: no keyboard
// entry, no key binding, no margins of their own.
bool registersAsKeyedTool(Tool tool);
// The tool takes part in the active-tool highlight (every tool but the keyboard button).
bool isHighlightable(Tool tool);

struct RowPlan
{
    Row row;
    std::vector<Tool> tools; // empty for the switch and the separator rows
    bool operator==(const RowPlan& other) const { return row == other.row && tools == other.tools; }
};

// The rows a tool mask builds, top to bottom. Bits 15 and above are ignored.
// The keyboard row needs bit 12 and a tool of bits 0 to 9 that accepts
// keyboard entry; the axes tools do not count.
std::vector<RowPlan> rowsForMask(long mask);

// The highlightable tools of the rows in creation order: the palette's tool list.
std::vector<Tool> highlightableTools(const std::vector<RowPlan>& rows);

// Whether a button of `rule` is enabled. The busy predicate is asked first:
// while it answers true the callback is not called. An empty busy predicate
// means never busy; an empty callback counts as false. Rules without an
// update-UI handler (always, byClicks) answer true.
bool isEnabled(EnablingRule rule, const boost::function<bool()>& isBusy,
               const boost::function<bool()>& callback);

// The switch's picture and its source name for rescaling.
const char* switchIcon(bool advanced);
const char* switchSourceName(bool advanced);

// The mode a click on the switch asks for: the opposite of the axes row's
// shown state, advanced when there is no axes row.
bool modeAfterSwitchClick(bool hasAxesRow, bool axesRowShown);

// Whether setting `advanced` has nothing to do: the axes row is already in
// that state, or there is no axes row and basic mode is asked for.
bool switchingChangesNothing(bool hasAxesRow, bool axesRowShown, bool advanced);

} // namespace TorviKastelworksWidgets::palette

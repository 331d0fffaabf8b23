#pragma once

// The rules of the Elements tab apart from its window: what each
// section-element tool and palette tool does, what the editor's mode reports
// lead to, which group follows a removal, and how the section-element dialog
// and the frame results treat the parameter maps.

#include "Util.h"

#include "parameter/ParameterMap.h"
#include "wxTorviGraph2DPrimitivesPanel/PaletteRules.h"

#include <string>
#include <vector>

namespace Veltrin::elements_tab
{

enum class SectionElementTool
{
    create,
    remove,
    move,
    modify,
};

struct SectionElementToolSpec
{
    CursorType cursor;
    int editorMode; // the elements-group editor's operation mode
    bool passOn;    // whether the click goes on to the main window
};

SectionElementToolSpec sectionElementToolSpec(SectionElementTool tool);

// The cursor a palette click sets on the canvas; -1 for a tool that leaves
// the cursor alone.
int paletteToolCursor(TorviKastelworksWidgets::palette::Tool tool);

enum class ModeReaction
{
    none,
    moveTool,   // the editor grabbed a handle: the move tool becomes active
    createTool, // the editor started a new element by itself
    stop,       // the last element went: every operation stops
};

ModeReaction modeReaction(int editorMode);

// The group selected after removing `removed` when `remaining` groups are
// left: the one before it, the last one when the first went, -1 when none is left.
int groupAfterRemoval(int removed, int remaining);

// The palette, the import button and the group parameters are shown with
// the advanced feature on while the section choice is not at its last entry
// (the 3D model's); an empty choice counts as being at it.
bool advancedControlsShown(bool advanced, int sectionSelection, int sectionCount);

// The binds of the section-element dialog hidden for the given features, in
// descriptor order of the basic ones and then "glaser_analysis".
std::vector<std::string> hiddenSectionElementBinds(bool advanced, bool glaser);

// Marks the descriptors bound to one of `binds` as not visible.
void hideDescriptors(ci::DescriptorList& descriptors, const std::vector<std::string>& binds);

// A new element with the Glaser feature on starts as a monthly EN ISO 13788
// Glaser analysis; nothing changes without a "glaser_analysis" sub-map.
void applyGlaserDefault(ci::ParameterMap& parameters, bool glaser, bool newElement);

// Puts back into `edited` the value `original` holds for every hidden bind;
// a bind `original` lacks is left as the dialog gave it.
void restoreHiddenBinds(ci::ParameterMap& edited, const ci::ParameterMap& original,
                        const std::vector<std::string>& binds);

struct FrameResults
{
    double uf = 0, utj = 0, bf = 0, bp = 0;
    std::vector<double> dp;
    double psi = 0, psij = 0;
};

// Writes the frame results into the simulation outputs: "uf", "utj", "bf",
// "bp", "psi", "psij"; the panel thicknesses as "dp" when there are fewer
// than two (0 without any), else as "dp 0", "dp 1", ... leaving a plain
// "dp" where it was.
void writeFrameResults(ci::ParameterMap& outputs, const FrameResults& results);

} // namespace Veltrin::elements_tab

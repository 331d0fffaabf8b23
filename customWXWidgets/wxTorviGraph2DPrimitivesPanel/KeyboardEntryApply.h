#pragma once

// Makes a confirmed typed-entry call on a construction-line editor. A call
// with a refusal is not made; the caller shows the refusal.

#include "KeyboardEntryRules.h"

#include <vector>

namespace TorviKastelworksWidgets::keyboard_entry
{

// True when the editor was asked to edit.
template <class Editor> bool apply(Editor& editor, const Call& call)
{
    using vec_t = typename Editor::vec2_t;
    if (call.kind == Call::none || !call.refusal.empty())
        return false;
    switch (call.kind)
    {
    case Call::line:
        editor.addLine(call.a, call.b);
        break;
    case Call::rectCorners:
        editor.addRect(call.a, call.b);
        break;
    case Call::rectSize:
        editor.addRect(call.a, call.w, call.h);
        break;
    case Call::stripPoint:
        editor.addLineStripPoint(call.a);
        break;
    case Call::arch:
        editor.addArch(call.a, call.b, call.value);
        break;
    case Call::circle:
        editor.addCircle(call.a, call.value);
        break;
    case Call::moveNodes:
        editor.moveSelectedNodes(call.a);
        break;
    case Call::hAxis:
        editor.addHorizontalConstructionAxis(call.value);
        break;
    case Call::vAxis:
        editor.addVerticalConstructionAxis(call.value);
        break;
    case Call::shiftHAxis:
        editor.shiftHorizontalConstructionAxis(call.index, call.value);
        break;
    case Call::shiftVAxis:
        editor.shiftVerticalConstructionAxis(call.index, call.value);
        break;
    case Call::offset:
    {
        std::vector<vec_t> points;
        std::vector<int> indices;
        editor.getSelectedMesh(points, indices, true);
        if (points.empty())
            return false;
        editor.offsetLinesImmediate(points, indices, call.value);
        break;
    }
    case Call::none:
        return false;
    }
    // The half-drawn shape goes; the same tool is ready for the next one.
    if (call.restartsTool && !editor.getOperationPositions().empty())
        editor.startOperation(editor.getCurrentOperationMode());
    return true;
}

} // namespace TorviKastelworksWidgets::keyboard_entry

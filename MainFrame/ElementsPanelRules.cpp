#include "ElementsPanelRules.h"

#include "parameter/Parameters.h"

#include <wx/string.h>

#include <algorithm>

namespace Veltrin::elements_tab
{

using TorviKastelworksWidgets::palette::Tool;

SectionElementToolSpec sectionElementToolSpec(SectionElementTool tool)
{
    switch (tool)
    {
    case SectionElementTool::create:
        // The creation tool keeps its click: the main window has nothing to add.
        return {CURSOR_CREATE, 11, false};
    case SectionElementTool::remove:
        return {CURSOR_REMOVE, 12, true};
    case SectionElementTool::move:
        return {CURSOR_MOVE, 13, true};
    case SectionElementTool::modify:
        return {CURSOR_MODIFY, 14, true};
    }
    return {CURSOR_NORMAL, 10, true};
}

int paletteToolCursor(Tool tool)
{
    switch (tool)
    {
    case Tool::createClosedPath:
        return CURSOR_CREATE;
    case Tool::removeClosedPath:
        return CURSOR_REMOVE;
    case Tool::moveLine:
        return CURSOR_MOVE;
    default:
        return -1;
    }
}

ModeReaction modeReaction(int editorMode)
{
    switch (editorMode)
    {
    case 13:
        return ModeReaction::moveTool;
    case 11:
        return ModeReaction::createTool;
    case 10:
        return ModeReaction::stop;
    default:
        return ModeReaction::none;
    }
}

int groupAfterRemoval(int removed, int remaining)
{
    if (remaining <= 0)
        return -1;
    if (removed <= 0)
        return remaining - 1;
    return std::min(removed - 1, remaining - 1);
}

bool advancedControlsShown(bool advanced, int sectionSelection, int sectionCount)
{
    return advanced && sectionSelection != sectionCount - 1;
}

std::vector<std::string> hiddenSectionElementBinds(bool advanced, bool glaser)
{
    std::vector<std::string> binds;
    if (!advanced)
        binds = {"type",        "affect_heat_flow",     "auto_u",          "env_conf",
                 "fixed_angle", "double_length",        "double_length_d", "u",
                 "psi",         "temperature_analysis", "flow_analysis"};
    if (!glaser)
        binds.emplace_back("glaser_analysis");
    return binds;
}

void hideDescriptors(ci::DescriptorList& descriptors, const std::vector<std::string>& binds)
{
    for (ci::ParameterMap& descriptor : descriptors)
    {
        std::string bind;
        if (ci::get_param("bind", descriptor, bind) &&
            std::find(binds.begin(), binds.end(), bind) != binds.end())
            descriptor["visible"] = false;
    }
}

void applyGlaserDefault(ci::ParameterMap& parameters, bool glaser, bool newElement)
{
    if (!glaser || !newElement)
        return;
    const auto found = parameters.find("glaser_analysis");
    if (found == parameters.end())
        return;
    if (auto* glaserMap = boost::any_cast<ci::ParameterMap>(&found->second))
        (*glaserMap)["type"] = std::string("montly_13788");
}

void restoreHiddenBinds(ci::ParameterMap& edited, const ci::ParameterMap& original,
                        const std::vector<std::string>& binds)
{
    for (const std::string& bind : binds)
    {
        const auto found = original.find(bind);
        if (found != original.end())
            edited[bind] = found->second;
    }
}

void writeFrameResults(ci::ParameterMap& outputs, const FrameResults& results)
{
    outputs["uf"] = results.uf;
    outputs["utj"] = results.utj;
    outputs["bf"] = results.bf;
    outputs["bp"] = results.bp;
    if (results.dp.size() < 2)
        outputs["dp"] = results.dp.empty() ? 0.0 : results.dp.front();
    else
        for (std::size_t i = 0; i < results.dp.size(); ++i)
            outputs[wxString::Format("dp %i", static_cast<int>(i)).ToStdString()] = results.dp[i];
    outputs["psi"] = results.psi;
    outputs["psij"] = results.psij;
}

} // namespace Veltrin::elements_tab

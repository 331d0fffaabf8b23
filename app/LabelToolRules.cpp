/*
 * Makes the label tool's decisions from plain values, without touching the frame or its controls.
 * The frame collects the facts, calls a function here and applies the result itself. When a label
 * changes kind, labelKindProperties supplies the old and new property lists that carryLabelValues
 * then compares; when the kind stays, makeImagePathRelative shortens the image path instead. The
 * window functions build on one another too, as grownClearOf passes its results through
 * keptOnDisplay. No state is kept between calls apart from one constant list.
 */
#include "LabelToolRules.h"

#include "FrameIds.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"

#include <wx/filename.h>

#include <algorithm>

namespace Veltrin
{

bool labelToolEnabled(int toolId, const LabelToolFacts& facts)
{
    switch (toolId)
    {
    case ID_LABEL_CREATE_SCREEN:
    case ID_LABEL_CREATE_DIMENSION:
    case ID_LABEL_CREATE_SAMPLE:
        // A report rules out these three kinds, while the world and directed labels below need
        // only an editor.
        return facts.hasEditor && !facts.report;
    case ID_LABEL_CREATE_WORLD:
    case ID_LABEL_CREATE_DIRECTED:
        return facts.hasEditor;
    case ID_LABEL_REMOVE:
    case ID_LABEL_CLONE:
    case ID_LABEL_LOCK:
        return facts.hasEditor && facts.selected > 0;
    case ID_LABEL_MOVE_UP:
        // Exactly one label, which matches the single selection that OnMoveLabelsUp works on.
        return facts.hasEditor && facts.selected == 1;
    case ID_LABEL_UNDO:
        return facts.hasEditor && facts.canUndo;
    case ID_LABEL_REDO:
        return facts.hasEditor && facts.canRedo;
    // Ids not listed here stay enabled, so a new tool needs a case only if it depends on the
    // state.
    default:
        return true;
    }
}

// Keeps a value only if every label has it and it equals the first label's. Two labels with equal
// sizes but different colours share the size alone. No labels give an empty map, and descriptors
// without a bind are passed over.
ci::ParameterMap sharedLabelValues(const ci::DescriptorList& descriptors,
                                   const std::vector<const ci::ParameterMap*>& labelParams)
{
    ci::ParameterMap shared;
    if (labelParams.empty())
        return shared;
    for (const ci::ParameterMap& descriptor : descriptors)
    {
        std::string bind;
        if (!ci::get_param("bind", descriptor, bind) || bind.empty())
            continue;
        const boost::any* kept = nullptr;
        bool common = true;
        for (const ci::ParameterMap* params : labelParams)
        {
            // For a null map the iterator is only a placeholder; the test below checks params
            // first and so doesn't compare it.
            const auto value = params ? params->find(bind) : ci::ParameterMap::const_iterator();
            if (!params || value == params->end())
            {
                common = false;
                break;
            }
            // Points into the first label's map without copying. The value is copied only once all
            // the labels have agreed.
            if (!kept)
                kept = &value->second;
            else if (!ci::equal(*kept, value->second, descriptor))
            {
                common = false;
                break;
            }
        }
        if (common && kept)
            shared[bind] = *kept;
    }
    return shared;
}

// Layer 2 named Walls gives "2 - Walls"; an empty name leaves the number and the dash.
std::wstring layerRowText(int layer, const std::wstring& name)
{
    return std::to_wstring(layer) + L" - " + name;
}

int highestLabelLayer(const std::vector<int>& layers)
{
    // Starting at 0 makes 0 the answer for an empty list and for negative layers.
    int highest = 0;
    for (const int layer : layers)
        highest = std::max(highest, layer);
    return highest;
}

// The first entry of that kind decides, even if it has no property list. An empty result makes the
// caller keep the label's present kind.
ci::DescriptorList labelKindProperties(const ci::DescriptorList& table, const std::string& kind)
{
    for (const ci::ParameterMap& descriptor : table)
    {
        std::string name;
        if (!ci::get_param("__descriptor_name__", descriptor, name) || name != kind)
            continue;
        const ci::DescriptorList* properties = nullptr;
        if (ci::get_param("parameter_map", descriptor, properties) && properties)
            return *properties;
        return {};
    }
    return {};
}

// A value is carried over only if both kinds have a property of the same bind and type. If "size"
// is a number in the old kind and a string in the new one, the old size is dropped.
ci::ParameterMap carryLabelValues(const ci::ParameterMap& oldValues, ci::ParameterMap newValues,
                                  const ci::DescriptorList& oldProperties,
                                  const ci::DescriptorList& newProperties)
{
    // Defaults go in before the loop, so that the carried values overwrite them and not the other
    // way round.
    ci::makeDefault(newValues, ci::ParameterMapVector(newProperties), true, true);
    for (const ci::ParameterMap& property : newProperties)
    {
        std::string bind;
        std::string type;
        if (!ci::get_param("bind", property, bind))
            continue;
        // A missing type stays empty, so two properties that both lack one still match.
        ci::get_param("type", property, type);
        const auto match = std::find_if(oldProperties.begin(), oldProperties.end(),
                                        [&](const ci::ParameterMap& old)
                                        {
                                            std::string oldBind;
                                            std::string oldType;
                                            ci::get_param("bind", old, oldBind);
                                            ci::get_param("type", old, oldType);
                                            return oldBind == bind && oldType == type;
                                        });
        if (match == oldProperties.end())
            continue;
        const auto value = oldValues.find(bind);
        // A property the old label held no value for keeps what newValues has.
        if (value != oldValues.end())
            newValues[bind] = value->second;
    }
    return newValues;
}

namespace
{

// Brings both paths to one kind of separator, so that they can be compared as text.
std::wstring withSlashes(std::wstring text)
{
    std::replace(text.begin(), text.end(), L'\\', L'/');
    return text;
}

} // namespace

bool makeImagePathRelative(std::wstring& path, const std::vector<std::wstring>& folders)
{
    const std::wstring image = withSlashes(path);
    for (const std::wstring& folder : folders)
    {
        // The added slash marks the name as a folder and ends the prefix with a separator, so that
        // C:/img doesn't match C:/img2/b.png.
        wxFileName name(wxString(folder + L"/"));
        // Everything the full normalization does; it never folds the case.
        name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                       wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
        const std::wstring prefix = withSlashes(name.GetFullPath().ToStdWstring());
        // An empty prefix would match any path, so it is ruled out first.
        if (!prefix.empty() && image.compare(0, prefix.size(), prefix) == 0)
        {
            path = image.substr(prefix.size());
            return true;
        }
    }
    return false;
}

bool labelSelectionDiffers(const std::set<boost::shared_ptr<LabelValidator>>& before,
                           const std::set<boost::shared_ptr<LabelValidator>>& after)
{
    // The sizes are compared first because this form of std::equal reads as many elements from the
    // second set as the first one has. Labels are compared by pointer, so edited values make no
    // difference.
    return before.size() != after.size() || !std::equal(before.begin(), before.end(), after.begin());
}

const std::vector<std::string>& taggableLabelBinds()
{
    static const std::vector<std::string> binds = {"text", "background_image"};
    return binds;
}

// Shrinks the window to the area, then moves it inside. In an area 1920 wide starting at 0, a
// window 400 wide at 1800 moves to 1520.
WindowRect keptOnDisplay(const WindowRect& window, const WindowRect& area)
{
    WindowRect kept = window;
    kept.width = std::min(window.width, area.width);
    kept.height = std::min(window.height, area.height);
    // The size has to be cut first: std::clamp needs its lower bound not to exceed the upper,
    // which holds only once the window fits the area.
    kept.x = std::clamp(window.x, area.x, area.x + area.width - kept.width);
    kept.y = std::clamp(window.y, area.y, area.y + area.height - kept.height);
    return kept;
}

namespace
{

// The right and bottom edges lie outside: a window at 100 that is 50 wide covers 100 to 149.
bool covers(const WindowRect& window, int x, int y)
{
    return x >= window.x && x < window.x + window.width && y >= window.y && y < window.y + window.height;
}

} // namespace

// Resizes in place if that leaves the centre point uncovered; otherwise moves the window sideways.
// Take a window at 600, 200 wide, grown to 400 with centreX at 750: it would cover the point, so
// it moves to 750 - 400 = 350 and ends at 749.
WindowRect grownClearOf(const WindowRect& window, int width, int height, int centreX, int centreY,
                        const WindowRect& area)
{
    const WindowRect inPlace = keptOnDisplay({window.x, window.y, width, height}, area);
    if (!covers(inPlace, centreX, centreY))
        return inPlace;
    WindowRect away = inPlace;
    // Compares the window's middle with the point, doubled to avoid rounding a half. A window
    // whose middle is at or left of the point goes left, the others go right.
    if (2 * window.x + window.width <= 2 * centreX)
        away.x = std::min(window.x + window.width, centreX) - inPlace.width;
    else
        away.x = std::max(window.x, centreX + 1);
    // The display has the last word, so with too little room on that side the window may reach
    // over the point again.
    return keptOnDisplay(away, area);
}

} // namespace Veltrin

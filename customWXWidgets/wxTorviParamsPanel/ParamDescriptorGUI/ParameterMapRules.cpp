#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapRules.h"

#include "wxTorviParamsPanel/ControlsCreator.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <string>

namespace TorviKastelworksWidgets
{

void checkNestedMapValue(boost::any& value, const ci::ParameterMap& descriptor,
                         const std::vector<ci::ParameterMap>& subDescriptors, bool complete)
{
    if (boost::any_cast<ci::ParameterMap>(&value) == nullptr)
    {
        ci::ParameterMap fallback;
        ci::get_param("default", descriptor, fallback);
        value = fallback;
    }
    auto& map = boost::any_cast<ci::ParameterMap&>(value);
    std::string descriptorName;
    ci::get_param("__descriptor_name__", descriptor, descriptorName);

    if (!complete)
    {
        if (!descriptorName.empty())
            map["__descriptor_name__"] = descriptorName;
        ci::makeDefault(map, subDescriptors, true, false);
        return;
    }

    ci::ParameterMap rebuilt;
    if (!descriptorName.empty())
        rebuilt["__descriptor_name__"] = descriptorName;
    std::vector<std::vector<int>> groups;
    ci::groupDescriptorsByBind(subDescriptors, groups);
    std::vector<int> active;
    ci::getActiveDescriptorIDs(subDescriptors, groups, map, active);
    for (size_t i = 0; i < groups.size(); ++i)
    {
        int chosen = i < active.size() ? active[i] : -1;
        if (chosen < 0 || chosen >= static_cast<int>(subDescriptors.size()))
        {
            if (groups[i].empty())
                continue;
            chosen = groups[i].front();
        }
        checkNestedMapEntry(map, rebuilt, subDescriptors[static_cast<size_t>(chosen)]);
    }
    map = std::move(rebuilt);
}

void checkNestedMapEntry(const ci::ParameterMap& current, ci::ParameterMap& result,
                         const ci::ParameterMap& subDescriptor)
{
    std::string bind;
    ci::get_param("bind", subDescriptor, bind);
    const auto it = current.find(bind);
    boost::any entry = it != current.end() ? it->second : boost::any();
    const ControlsCreator::ControlPtr control =
        ControlsCreator::createParamDescriptorGUI(subDescriptor, {}, {}, nullptr, -1, wxString());
    if (control)
        control->checkValue(entry);
    result[bind] = std::move(entry);
}

wxRect nestedMapPopupRect(const wxRect& button, const wxRect& panel, const wxSize& dialog, const wxRect& screen)
{
    const int screenRight = screen.x + screen.width;
    const int screenBottom = screen.y + screen.height;
    wxSize size(std::min(dialog.x, screen.width), std::min(dialog.y, screen.height));
    const int panelRight = panel.x + panel.width;
    const int rightRoom = screenRight - panelRight;
    const int leftRoom = panel.x - screen.x;
    int x = 0;
    if (size.x <= rightRoom)
        x = panelRight;
    else if (size.x <= leftRoom)
        x = panel.x - size.x;
    else if (std::max(rightRoom, leftRoom) >= nestedMapPopupMinimumWidth)
    {
        size.x = std::max(rightRoom, leftRoom);
        x = rightRoom >= leftRoom ? panelRight : screen.x;
    }
    else
        x = std::min(button.x + button.width, screenRight - size.x);
    // A dialog keeps its title bar, and so its move and close, on the screen.
    x = std::max(x, screen.x);
    int y = std::min(button.y + button.height, screenBottom) - size.y;
    y = std::max(std::min(y, screenBottom - size.y), screen.y);
    return {x, y, size.x, size.y};
}

} // namespace TorviKastelworksWidgets

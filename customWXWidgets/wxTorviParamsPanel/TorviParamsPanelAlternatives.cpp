// The parameter panel's two decisions about rebuilding its controls: whether
// new values still fit the controls built, and the switch of a parameter to
// another of its alternative descriptors through its type choice.

#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanelDetail.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/NativeRules.h"

#include <wx/choice.h>

namespace TorviKastelworksWidgets
{

namespace alternatives_detail
{

using params_panel_detail::textOf;

const std::string& descriptorNameOf(const ci::ParameterMap& map)
{
    static const std::string none;
    const auto it = map.find("__descriptor_name__");
    if (it == map.end())
        return none;
    const auto* name = boost::any_cast<std::string>(&it->second);
    return name != nullptr ? *name : none;
}

bool hasDescriptorName(const ci::ParameterMap& map)
{
    const auto it = map.find("__descriptor_name__");
    return it != map.end() && boost::any_cast<std::string>(&it->second) != nullptr;
}

// Whether the control of `descriptor` can show `value` as it is built. The
// bool, choice and number controls take what their converting reads take
// (the reads of their checkValue); any other kind needs the type of its
// "default".
bool controlAccepts(const ci::ParameterMap& descriptor, const boost::any& value)
{
    const std::string type = textOf(descriptor, "type");
    const std::type_info& held = value.type();
    if (type == "parameter_map")
    {
        const auto* map = boost::any_cast<ci::ParameterMap>(&value);
        return map != nullptr && hasDescriptorName(*map) && hasDescriptorName(descriptor) &&
               descriptorNameOf(*map) == descriptorNameOf(descriptor);
    }
    if (type == "multi_map")
        return held == typeid(ci::ParameterMap);
    if (type == "grid")
        return held == typeid(std::vector<ci::ParameterMap>) || held == typeid(std::vector<boost::any>);
    if (type == "parameter_vector")
        return held == typeid(std::vector<boost::any>);
    if (type == "string")
        return held == typeid(std::string) || held == typeid(std::wstring);
    if (type == "none")
        return true;
    if (type == "bool")
    {
        bool flag = false;
        return ci::get_param(value, flag, boost::true_type());
    }
    if (type == "choice")
        return held == typeid(std::string) || held == typeid(std::wstring);
    if (type == "float")
    {
        float number = 0;
        return ValuesProcessor::readNumber(value, number);
    }
    if (type == "double")
    {
        double number = 0;
        return ValuesProcessor::readNumber(value, number);
    }
    const auto fallback = descriptor.find("default");
    return fallback != descriptor.end() && fallback->second.type() == held;
}

// The text key of the selected item of a type choice (its client data);
// empty when there is none.
std::string selectedKeyOf(wxWindow* choice, int eventSelection)
{
    void* data = nullptr;
    if (auto* combo = dynamic_cast<TorviComboBox*>(choice))
    {
        const int selection = combo->GetSelection() >= 0 ? combo->GetSelection() : eventSelection;
        if (selection >= 0 && static_cast<unsigned int>(selection) < combo->GetCount())
            data = combo->GetClientData(static_cast<unsigned int>(selection));
    }
    else if (auto* plain = dynamic_cast<wxChoice*>(choice))
    {
        const int selection = plain->GetSelection() >= 0 ? plain->GetSelection() : eventSelection;
        if (selection >= 0 && static_cast<unsigned int>(selection) < plain->GetCount())
            data = plain->GetClientData(static_cast<unsigned int>(selection));
    }
    const auto* key = static_cast<const wxString*>(data);
    return key != nullptr ? key->utf8_string() : std::string();
}

} // namespace alternatives_detail

bool TorviParamsPanel::needRegeneration(const ci::ParameterMap& parameters,
                                        const ci::ParameterMap** currentLevel) const
{
    const ci::ParameterMap* level = &parameters;
    for (const std::string& key : m_parameterPath)
    {
        const auto it = level->find(key);
        if (it == level->end())
        {
            level = nullptr;
            break;
        }
        const auto* nested = boost::any_cast<ci::ParameterMap>(&it->second);
        if (nested == nullptr)
        {
            if (currentLevel != nullptr)
                *currentLevel = level;
            return true;
        }
        level = nested;
    }
    if (currentLevel != nullptr)
        *currentLevel = level;
    if (level == nullptr)
        return false;

    // Another alternative stored than the one shown.
    for (const auto& [bind, control] : m_controls)
    {
        const ci::ParameterMap& descriptor = control->getDescriptor();
        if (!alternatives_detail::hasDescriptorName(descriptor))
            continue;
        const auto it = level->find(bind);
        if (it == level->end() || it->second.empty())
            continue;
        const auto* nested = boost::any_cast<ci::ParameterMap>(&it->second);
        if (nested == nullptr)
            return true;
        if (alternatives_detail::hasDescriptorName(*nested) &&
            alternatives_detail::descriptorNameOf(*nested) != alternatives_detail::descriptorNameOf(descriptor))
            return true;
    }

    // A value that the control of its key cannot hold. Keys of the level's
    // hidden or "none" descriptors never count.
    for (const auto& [key, value] : *level)
    {
        if (value.empty() || key == "__descriptor_name__")
            continue;
        const auto control = m_controls.find(key);
        if (control == m_controls.end())
            continue;
        bool skipped = false;
        for (const ci::ParameterMap& descriptor : m_currentDescriptors)
        {
            if (params_panel_detail::textOf(descriptor, "bind") != key)
                continue;
            bool visible = true;
            ci::get_param("visible", descriptor, visible);
            if (!visible || params_panel_detail::textOf(descriptor, "type") == "none")
            {
                skipped = true;
                break;
            }
        }
        if (!skipped && !alternatives_detail::controlAccepts(control->second->getDescriptor(), value))
            return true;
    }
    return false;
}

void TorviParamsPanel::connectTypeChoices()
{
    const wxEventTypeTag<wxCommandEvent> type =
        ParamDescriptorGUI::m_bUseCustomControls ? wxEVT_COMBOBOX : wxEVT_CHOICE;
    for (const auto& entry : m_typeChoices)
        if (wxWindow* choice = entry.second.second)
            choice->Bind(type, &TorviParamsPanel::OnTypeChoice, this);
}

void TorviParamsPanel::disconnedTypeChoices()
{
    for (const auto& entry : m_typeChoices)
        if (wxWindow* choice = entry.second.second)
        {
            // The class decides the event: the switch may have changed since the build.
            choice->Unbind(wxEVT_COMBOBOX, &TorviParamsPanel::OnTypeChoice, this);
            choice->Unbind(wxEVT_CHOICE, &TorviParamsPanel::OnTypeChoice, this);
        }
    m_typeChoices.clear();
}

void TorviParamsPanel::OnTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    const auto found = m_typeChoices.find(event.GetId());
    if (found == m_typeChoices.end() || event.GetSelection() == -1)
        return;
    // Copies: the switch rebuilds the table.
    wxWindow* const choice = found->second.second;
    const boost::shared_ptr<ParamDescriptorGUI> control = found->second.first;
    if (choice == nullptr || !control)
        return;
    m_pSwitchingChoice = choice;
    newTypeChoice(choice, control);
    m_pSwitchingChoice = nullptr;
}

void TorviParamsPanel::newTypeChoice(wxWindow* choice, const boost::shared_ptr<ParamDescriptorGUI>& control)
{
    // The switch rebuilds the panel more than once: its controls are styled together at the end.
    const native::RuleBatch styling;
    const ci::ParameterMap& shown = control->getDescriptor();
    const std::string bind = params_panel_detail::textOf(shown, "bind");
    const std::string oldName = params_panel_detail::textOf(shown, "__descriptor_name__");
    const std::string key = alternatives_detail::selectedKeyOf(choice, -1);

    const ci::ParameterMap* hit = nullptr;
    bool mapHit = false;
    for (const ci::ParameterMap& descriptor : m_currentDescriptors)
    {
        const std::string type = params_panel_detail::textOf(descriptor, "type");
        if (ci::parameterIsMapType(type))
        {
            const std::string name = params_panel_detail::textOf(descriptor, "__descriptor_name__");
            // The alternative already shown is no switch.
            if (params_panel_detail::textOf(descriptor, "bind") == bind && name == key && name != oldName)
            {
                hit = &descriptor;
                mapHit = true;
                break;
            }
        }
        else if (params_panel_detail::textOf(descriptor, "bind") == bind && type == key)
        {
            hit = &descriptor;
            break;
        }
    }
    if (hit == nullptr || key.empty())
        return;

    // The shared map is the root's twin: it stands in for the level only at
    // the root. At a nested level the stack propagation and the edit below
    // bring it up to date.
    const bool atRoot = m_parameterPath.empty();
    const bool useShared = m_pSharedParameters && atRoot;
    ci::ParameterMap& current = m_parameterMapStack.back();
    boost::any value;
    if (mapHit)
    {
        ci::ParameterMap map;
        if (!m_style.resetMapOnTypeChoice)
        {
            const ci::ParameterMap& source = useShared ? *m_pSharedParameters : current;
            if (const ci::ParameterMap* held = params_panel_detail::nestedMap(source, bind))
                map = *held;
        }
        map["__descriptor_name__"] = key;
        value = std::move(map);
    }
    else if (const auto fallback = hit->find("default"); fallback != hit->end())
        value = fallback->second;

    current[bind] = value;
    if (useShared)
    {
        (*m_pSharedParameters)[bind] = value;
        for (const auto& entry : *m_pSharedParameters)
            current[entry.first] = entry.second;
    }

    m_bUpdating = true;
    synchronizeParameterMapStack();
    generateTree();
    m_bSelectingTreePath = true;
    selectTreePath(m_parameterPath);
    m_bSelectingTreePath = false;

    m_bNoParentLayout = true;
    createGUI(m_currentDescriptors, m_parameterMapStack.back(), choice);
    m_bLayoutDirty = true;
    m_bNoParentLayout = false;

    ci::ParameterMap parameters;
    if (!m_typeChoiceChangedCallback || !m_typeChoiceChangedCallback(bind, parameters))
        parameters = m_parameterMapStack.front();
    setParameters(parameters);
    m_bUpdating = false;
    parameterChanged(bind);
}

} // namespace TorviKastelworksWidgets

#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/Parameters.h"

namespace TorviKastelworksWidgets
{

namespace
{

// The control of the path's first key when it is not a nested map (the rest
// of the path then names nothing further); nested maps are reached through
// their own panels and popups, which are not followed yet.
ParamDescriptorGUI* plainControlOf(const ControlsCreator::Controls& controls,
                                   const std::vector<std::string>& path)
{
    if (path.empty())
        return nullptr;
    const auto it = controls.find(path.front());
    if (it == controls.end() || !it->second)
        return nullptr;
    std::string type;
    ci::get_param("type", it->second->getDescriptor(), type);
    return type == "parameter_map" ? nullptr : it->second.get();
}

} // namespace

void TorviParamsPanel::setPanelText(const wxString& text)
{
    m_panelText = text;
    if (m_pControlsCreator)
        m_pControlsCreator->setPanelText(text);
}

bool TorviParamsPanel::showParameter(const std::vector<std::string>& path)
{
    return plainControlOf(m_controls, path) != nullptr;
}

bool TorviParamsPanel::getParameterTopLeft(const std::vector<std::string>& path, wxPoint& position) const
{
    const ParamDescriptorGUI* control = plainControlOf(m_controls, path);
    if (control == nullptr)
        return false;
    wxPoint corner;
    control->getTopLeftCorner(corner);
    position += corner;
    return true;
}

wxWindow* TorviParamsPanel::getParameterMainWidget(const std::vector<std::string>& path) const
{
    const ParamDescriptorGUI* control = plainControlOf(m_controls, path);
    return control != nullptr ? control->getMainWidget() : nullptr;
}

bool TorviParamsPanel::selectInputContent(const std::vector<std::string>& path)
{
    ParamDescriptorGUI* control = plainControlOf(m_controls, path);
    if (control == nullptr)
        return false;
    control->selectInputContent(true);
    return true;
}

} // namespace TorviKastelworksWidgets

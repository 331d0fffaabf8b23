// Parameter paths: the control of one parameter reached from the level a
// panel shows, through the notebook pages of "tabbed" nested maps and the
// dialogs of "popup" ones; and the sub-panel notebook's page changes, which
// keep an open popup on the nested map of the page shown.

#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanelDetail.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsWindow.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace paths_detail
{

// How a path goes on past its first key.
enum class Route
{
    None,  // the key is not a control of the level
    Plain, // the control itself
    Tabbed,
    Popup,
    Other // a nested map that paths do not enter
};

struct Step
{
    Route route = Route::None;
    ParamDescriptorGUI* control = nullptr;
    ParameterMapDescriptorGUI* map = nullptr;
    std::vector<std::string> rest;
};

Step firstStep(const ControlsCreator::Controls& controls, const std::vector<std::string>& path)
{
    Step step;
    if (path.empty())
        return step;
    const auto it = controls.find(path.front());
    if (it == controls.end() || !it->second)
        return step;
    step.control = it->second.get();
    const ci::ParameterMap& descriptor = step.control->getDescriptor();
    if (params_panel_detail::textOf(descriptor, "type") != "parameter_map")
    {
        step.route = Route::Plain;
        return step;
    }
    step.map = dynamic_cast<ParameterMapDescriptorGUI*>(step.control);
    step.rest.assign(path.begin() + 1, path.end());
    const std::string style = params_panel_detail::textOf(descriptor, "parameter_map_style");
    if (step.map == nullptr)
        step.route = Route::Other;
    else if (style == "tabbed")
        step.route = Route::Tabbed;
    else if (style == "popup")
        step.route = Route::Popup;
    else
        step.route = Route::Other;
    return step;
}

// The notebook page of `bind`; -1 when there is none.
int pageOf(const ControlsCreator& creator, const std::string& bind)
{
    if (creator.getSubPanelsNotebook() == nullptr)
        return -1;
    const std::vector<std::string>& binds = creator.getSubPanelsNotebookBinds();
    const auto it = std::find(binds.begin(), binds.end(), bind);
    const int page = it != binds.end() ? static_cast<int>(it - binds.begin()) : -1;
    return page < static_cast<int>(creator.getSubPanelsNotebook()->GetPageCount()) ? page : -1;
}

// Selects the page as a user's click does, so that the owner follows it.
void selectPage(wxAuiNotebook& notebook, int page)
{
    if (notebook.GetSelection() != page)
        notebook.SetSelection(static_cast<size_t>(page));
}

ParameterMapDescriptorGUI* mapControlOf(const TorviParamsPanel& panel, const std::string& bind)
{
    const auto& controls = panel.getControls();
    const auto it = controls.find(bind);
    return it != controls.end() ? dynamic_cast<ParameterMapDescriptorGUI*>(it->second.get()) : nullptr;
}

} // namespace paths_detail

void TorviParamsPanel::setPanelText(const wxString& text)
{
    m_panelText = text;
    if (m_pControlsCreator)
        m_pControlsCreator->setPanelText(text);
}

bool TorviParamsPanel::showParameter(const std::vector<std::string>& path)
{
    using paths_detail::Route;
    const paths_detail::Step step = paths_detail::firstStep(m_controls, path);
    switch (step.route)
    {
    case Route::Plain:
        return true;
    case Route::Tabbed:
    {
        const int page = paths_detail::pageOf(*m_pControlsCreator, path.front());
        if (page < 0)
            return false;
        paths_detail::selectPage(*m_pControlsCreator->getSubPanelsNotebook(), page);
        if (step.map->m_pSubPanel == nullptr)
            return false;
        return step.rest.empty() || step.map->m_pSubPanel->showParameter(step.rest);
    }
    case Route::Popup:
    {
        step.map->updateSubDlg();
        TorviParamsWindow* window = step.map->getSubDlg();
        if (window == nullptr)
            return false;
        if (!step.rest.empty() && !window->showParameter(step.rest))
            return false;
        step.map->showSubDlg();
        return true;
    }
    default:
        return false;
    }
}

bool TorviParamsPanel::getParameterTopLeft(const std::vector<std::string>& path, wxPoint& position) const
{
    using paths_detail::Route;
    const paths_detail::Step step = paths_detail::firstStep(m_controls, path);
    switch (step.route)
    {
    case Route::Plain:
    {
        wxPoint corner;
        step.control->getTopLeftCorner(corner);
        position += corner;
        return true;
    }
    case Route::Tabbed:
    {
        wxAuiNotebook* notebook = m_pControlsCreator->getSubPanelsNotebook();
        if (notebook == nullptr)
            return false;
        position += notebook->GetPosition();
        const int page = paths_detail::pageOf(*m_pControlsCreator, path.front());
        if (page < 0)
            return false;
        paths_detail::selectPage(*notebook, page);
        TorviParamsPanel* child = step.map->m_pSubPanel;
        if (child == nullptr)
            return false;
        position += child->GetPosition();
        return step.rest.empty() || child->getParameterTopLeft(step.rest, position);
    }
    case Route::Popup:
        if (step.map->m_pEditButton == nullptr)
            return false;
        position += step.map->m_pEditButton->GetPosition();
        return true;
    default:
        return false;
    }
}

wxWindow* TorviParamsPanel::getParameterMainWidget(const std::vector<std::string>& path) const
{
    using paths_detail::Route;
    const paths_detail::Step step = paths_detail::firstStep(m_controls, path);
    switch (step.route)
    {
    case Route::Plain:
        return step.control->getMainWidget();
    case Route::Tabbed:
    {
        if (paths_detail::pageOf(*m_pControlsCreator, path.front()) < 0 || step.map->m_pSubPanel == nullptr)
            return nullptr;
        if (step.rest.empty())
            return step.map->m_pSubPanel;
        return step.map->m_pSubPanel->getParameterMainWidget(step.rest);
    }
    case Route::Popup:
    {
        step.map->updateSubDlg();
        TorviParamsWindow* window = step.map->getSubDlg();
        if (window == nullptr)
            return nullptr;
        return step.rest.empty() ? step.map->m_pSubDlg.get() : window->getParameterMainWidget(step.rest);
    }
    default:
        return nullptr;
    }
}

bool TorviParamsPanel::selectInputContent(const std::vector<std::string>& path)
{
    using paths_detail::Route;
    const paths_detail::Step step = paths_detail::firstStep(m_controls, path);
    switch (step.route)
    {
    case Route::Plain:
        step.control->selectInputContent(true);
        return true;
    case Route::Tabbed:
    {
        const int page = paths_detail::pageOf(*m_pControlsCreator, path.front());
        if (page < 0)
            return false;
        paths_detail::selectPage(*m_pControlsCreator->getSubPanelsNotebook(), page);
        if (step.map->m_pSubPanel == nullptr)
            return false;
        return step.rest.empty() || step.map->m_pSubPanel->selectInputContent(step.rest);
    }
    case Route::Popup:
        return true;
    default:
        return false;
    }
}

void TorviParamsPanel::OnSubPanelsNotebookPageChanged(wxAuiNotebookEvent& event)
{
    // The page changes of nested panels' notebooks pass this notebook on
    // their way up; they are their own panels' business.
    if (event.GetEventObject() != m_pControlsCreator->getSubPanelsNotebook())
        return;
    const int page = event.GetSelection();
    if (m_subPanelsPageChangedCallback)
        m_subPanelsPageChangedCallback(page);

    // A modeless popup open on one page moves to the same nested map of the
    // page now shown. Only popups made already can be open.
    std::vector<std::string> hidden;
    const std::vector<TorviParamsPanel*> children(m_childParamsPanels.begin(), m_childParamsPanels.end());
    for (TorviParamsPanel* child : children)
        for (const auto& [bind, control] : child->getControls())
        {
            auto* map = dynamic_cast<ParameterMapDescriptorGUI*>(control.get());
            if (map == nullptr || map->getSubDlg() == nullptr)
                continue;
            map->updateSubDlg();
            wxDialog* dialog = map->m_pSubDlg.get();
            if (dialog != nullptr && dialog->IsShown() && !dialog->IsModal())
            {
                dialog->Hide();
                hidden.push_back(bind);
            }
        }
    const std::vector<std::string>& binds = m_pControlsCreator->getSubPanelsNotebookBinds();
    ParameterMapDescriptorGUI* shown = page >= 0 && static_cast<size_t>(page) < binds.size()
                                           ? paths_detail::mapControlOf(*this, binds[static_cast<size_t>(page)])
                                           : nullptr;
    if (shown != nullptr && shown->m_pSubPanel != nullptr)
        for (const std::string& bind : hidden)
            if (ParameterMapDescriptorGUI* same = paths_detail::mapControlOf(*shown->m_pSubPanel, bind))
                same->showSubDlg();
    event.Skip();
}

} // namespace TorviKastelworksWidgets

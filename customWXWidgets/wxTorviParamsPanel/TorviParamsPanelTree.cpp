// The navigation tree of a parameter panel: one item per nested map, and the
// walk of the parameter map stack along the item a user selects, so that the
// panel shows that level's controls while its root map stays the result.

#include "wxTorviParamsPanel/StringTreeItemData.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanelDetail.h"

#include <wx/clntdata.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace tree_detail
{

const std::string& bindOfItem(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    static const std::string none;
    const auto* data = dynamic_cast<const StringTreeItemData*>(tree.GetItemData(item));
    return data != nullptr ? data->m_string : none;
}

// The first child of `parent` standing for `bind`; invalid when there is none.
wxTreeItemId childOfBind(const wxTreeCtrl& tree, const wxTreeItemId& parent, const std::string& bind)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
        if (bindOfItem(tree, child) == bind)
            return child;
    return {};
}

} // namespace tree_detail

void TorviParamsPanel::generateTree()
{
    if (m_pTreeCtrl == nullptr)
        return;
    // Deleting and adding items must not be taken for a user's selection.
    const bool selecting = m_bSelectingTreePath;
    m_bSelectingTreePath = true;
    m_pTreeCtrl->DeleteAllItems();
    m_lastTreeItem = wxTreeItemId();
    const wxTreeItemId root = m_pTreeCtrl->AddRoot(GetLabel(), -1, -1, new StringTreeItemData(std::string()));
    generateTree(root, ci::ParameterMapVector(m_descriptors), m_parameterMapStack.front());
    m_bSelectingTreePath = selecting;

    const bool onlyRoot = m_pTreeCtrl->GetChildrenCount(root, false) == 0;
    if (onlyRoot == m_pTreeCtrl->IsShown())
    {
        m_pTreeCtrl->Show(!onlyRoot);
        m_bLayoutDirty = true;
    }
}

void TorviParamsPanel::generateTree(const wxTreeItemId& parent, const ci::ParameterMapVector& descriptors,
                                    const ci::ParameterMap& parameters)
{
    for (const int index : params_panel_detail::activeDescriptorIds(descriptors, parameters))
        generateTree(parent, descriptors[index], parameters);
}

void TorviParamsPanel::generateTree(const wxTreeItemId& parent, const ci::ParameterMap& descriptor,
                                    const ci::ParameterMap& parameters)
{
    if (!ci::parameterIsMapType(params_panel_detail::textOf(descriptor, "type")))
        return;
    std::wstring text;
    ci::get_param("name", descriptor, text);
    std::wstring typeName;
    if (ci::get_param("type_name", descriptor, typeName))
        text += L" - " + typeName;
    const std::string bind = params_panel_detail::textOf(descriptor, "bind");
    const wxTreeItemId item = m_pTreeCtrl->AppendItem(parent, wxString(text), -1, -1, new StringTreeItemData(bind));
    static const ci::ParameterMap empty;
    const ci::ParameterMap* nested = params_panel_detail::nestedMap(parameters, bind);
    generateTree(item, ci::getParameterSubDefinitions(descriptor), nested != nullptr ? *nested : empty);
}

void TorviParamsPanel::selectTreePath(const std::vector<std::string>& path)
{
    if (m_pTreeCtrl == nullptr || path.empty())
        return;
    wxTreeItemId current = m_pTreeCtrl->GetRootItem();
    for (size_t i = 0; i < path.size() && current.IsOk(); ++i)
    {
        const wxTreeItemId child = tree_detail::childOfBind(*m_pTreeCtrl, current, path[i]);
        if (!child.IsOk())
            return;
        m_pTreeCtrl->Expand(current);
        if (i + 1 == path.size())
        {
            m_pTreeCtrl->SelectItem(child);
            m_pTreeCtrl->Expand(child);
        }
        current = child;
    }
}

void TorviParamsPanel::OnTreeSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || m_bSelectingTreePath || item == m_lastTreeItem || m_pTreeCtrl == nullptr)
        return;
    m_lastTreeItem = item;
    resetParameterMapStack();

    std::vector<std::string> path;
    const wxTreeItemId root = m_pTreeCtrl->GetRootItem();
    for (wxTreeItemId up = item; up.IsOk() && up != root; up = m_pTreeCtrl->GetItemParent(up))
        path.insert(path.begin(), tree_detail::bindOfItem(*m_pTreeCtrl, up));

    // Each level's descriptors are copied: the next level's view may point
    // into them.
    std::vector<ci::ParameterMap> levelDescriptors = m_descriptors;
    for (const std::string& key : path)
    {
        const ci::ParameterMap& level = m_parameterMapStack.back();
        const ci::ParameterMap* descriptor = nullptr;
        for (const int index : params_panel_detail::activeDescriptorIds(levelDescriptors, level))
            if (params_panel_detail::textOf(levelDescriptors[static_cast<size_t>(index)], "bind") == key)
            {
                descriptor = &levelDescriptors[static_cast<size_t>(index)];
                break;
            }
        // A key the level does not describe ends the walk where it stands.
        if (descriptor == nullptr)
            break;
        ci::ParameterMap next;
        if (level.count(key) == 0)
            next["__descriptor_name__"] = params_panel_detail::textOf(*descriptor, "__descriptor_name__");
        else if (const ci::ParameterMap* nested = params_panel_detail::nestedMap(level, key))
            next = *nested;
        std::vector<ci::ParameterMap> subDescriptors = ci::getParameterSubDefinitions(*descriptor);
        m_parameterMapStack.push_back(std::move(next));
        m_parameterPath.push_back(key);
        levelDescriptors = std::move(subDescriptors);
    }
    if (!m_parameterPath.empty())
        m_currentDescriptors = levelDescriptors;

    m_bUpdating = true;
    createGUI(m_currentDescriptors, m_parameterMapStack.back(), nullptr);
    m_bLayoutDirty = true;
    m_bUpdating = false;
    setParameters(ci::ParameterMap(m_parameterMapStack.front()));
}

void TorviParamsPanel::OnEditSubParam(wxCommandEvent& event)
{
    const auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const auto* data = source != nullptr ? dynamic_cast<const wxStringClientData*>(source->GetClientObject()) : nullptr;
    if (data == nullptr)
        return;
    std::vector<std::string> path = m_parameterPath;
    path.push_back(data->GetData().utf8_string());
    // Selecting the item rebuilds the controls, the button among them.
    CallAfter([this, path] { selectTreePath(path); });
}

} // namespace TorviKastelworksWidgets

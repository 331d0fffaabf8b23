#pragma once

// Editing in the tree: renaming in place, the context menu with cut, paste and
// delete, drag and drop, the Delete key, and the lookup by a path of names.
// Included by TorviTreeLibraryImpl.h.

#include "wxTorviTreeLibrary/TreeLibraryPanelRules.h"
#include "wxTorviTreeLibrary/TreeLibraryText.h"
#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

template <class T>
typename TorviTreeLibrary<T>::NodePtr
TorviTreeLibrary<T>::getNode(int subLibrary, const std::vector<std::wstring>& path) const
{
    if (subLibrary < 0 || std::size_t(subLibrary) >= m_subLibraryNodes.size())
        return NodePtr();
    NodePtr current = m_subLibraryNodes[std::size_t(subLibrary)];
    for (const std::wstring& name : path)
    {
        if (!current)
            return NodePtr();
        const auto found = std::find_if(current->children.begin(), current->children.end(),
                                        [&name](const NodePtr& child)
                                        { return sameNameIgnoringCase(child->value.getName(), name); });
        if (found == current->children.end())
            return NodePtr();
        current = *found;
    }
    return current;
}

template <class T>
bool TorviTreeLibrary<T>::shownInside(const wxTreeItemId& item, const NodePtr& ancestor) const
{
    for (wxTreeItemId current = item; current.IsOk(); current = GetItemParent(current))
        if (nodeOf(current) == ancestor)
            return true;
    return false;
}

// --- renaming ---

template <class T> void TorviTreeLibrary<T>::OnTreeBeginLabelEdit(wxTreeEvent& event)
{
    const NodePtr edited = nodeOf(event.GetItem());
    if (m_bReadOnly || isSelectionReadOnly() || isSelectionSubLibraryRoot() || !edited || edited->ReadOnly ||
        std::find(m_subLibraryNodes.begin(), m_subLibraryNodes.end(), edited) != m_subLibraryNodes.end())
    {
        event.Veto();
        return;
    }
    // The edit field starts from the item's text: show the stored name, so
    // that what the display name adds does not become part of the name.
    SetItemText(event.GetItem(), TreeLibraryStoredName<T>::of(edited->value));
    event.Skip();
}

template <class T> void TorviTreeLibrary<T>::OnTreeEndLabelEdit(wxTreeEvent& event)
{
    event.Skip();
    const NodePtr node = nodeOf(event.GetItem().IsOk() ? event.GetItem() : GetFocusedItem());
    if (!node)
        return;
    if (!event.IsEditCancelled() && !event.GetLabel().empty())
    {
        const TreeLibraryEdits::Scope edit(m_edits);
        TreeLibraryItem<T>::setName(node->value, event.GetLabel().ToStdWstring());
        markEdited(node);
    }
    // The toolkit sets the typed text after this handler; the item shows the
    // display name again once it has.
    CallAfter(
        [this, node]
        {
            if (node->itemId.IsOk())
                SetItemText(node->itemId, node->value.getName());
        });
}

// --- context menu ---

template <class T> std::vector<int> TorviTreeLibrary<T>::contextMenuCommands() const
{
    const NodePtr focused = nodeOf(GetFocusedItem());
    return treeLibraryMenuCommands(isSelectionReadOnly(), isSelectionSubLibraryRoot(), !m_cutNodes.empty(),
                                   focused && focused->subtree && !focused->ReadOnly);
}

template <class T> void TorviTreeLibrary<T>::OnTreeItemMenu(wxTreeEvent& event)
{
    event.Skip();
    const std::vector<int> commands = contextMenuCommands();
    if (commands.empty())
        return;
    wxMenu menu;
    for (const int command : commands)
    {
        const char* label = command == wxID_CUT ? "Cut" : command == wxID_PASTE ? "Paste" : "Delete";
        menu.Append(command, TreeLibraryItem<T>::translate(label));
    }
    menu.Bind(wxEVT_MENU, &TorviTreeLibrary::OnMenuSelected, this);
    PopupMenu(&menu);
    menu.Unbind(wxEVT_MENU, &TorviTreeLibrary::OnMenuSelected, this);
}

template <class T> void TorviTreeLibrary<T>::OnMenuSelected(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case wxID_CUT:
        getSelectedNodes(m_cutNodes);
        break;
    case wxID_PASTE:
        pasteCutNodes();
        break;
    case wxID_DELETE:
        remove();
        break;
    default:
        break;
    }
}

template <class T> void TorviTreeLibrary<T>::pasteCutNodes()
{
    const wxTreeItemId targetItem = GetFocusedItem();
    const NodePtr target = nodeOf(targetItem);
    if (!target || !target->subtree || target->ReadOnly)
        return;
    const TreeLibraryEdits::Scope edit(m_edits);
    const std::vector<NodePtr> cut = m_cutNodes;
    for (const NodePtr& node : cut)
    {
        if (shownInside(targetItem, node))
        {
            wxMessageBox(TreeLibraryItem<T>::translate("Cannot paste into a child node."),
                         TreeLibraryItem<T>::translate("Error"), wxOK | wxCENTRE);
            continue;
        }
        if (!node->itemId.IsOk())
            continue;
        remove(node->itemId);
        // A node that could not be taken out stays where it is, once.
        if (node->itemId.IsOk())
            continue;
        target->children.push_back(node);
        populateTree(node, AppendItem(targetItem, wxString()));
        markEdited(node);
    }
    Expand(targetItem);
    m_cutNodes.clear();
}

// --- drag and drop ---

template <class T> void TorviTreeLibrary<T>::OnTreeBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    const NodePtr node = nodeOf(item);
    if (!item.IsOk() || item == GetRootItem() || !node || node->ReadOnly)
        return;
    m_dragItem = item;
    m_cutNodes.clear();
    event.Allow();
}

template <class T> void TorviTreeLibrary<T>::OnTreeEndDrag(wxTreeEvent& event)
{
    const wxTreeItemId source = m_dragItem;
    const wxTreeItemId destination = event.GetItem();
    m_dragItem = wxTreeItemId();
    if (!source.IsOk() || !destination.IsOk())
        return;
    const NodePtr sourceNode = nodeOf(source);
    const NodePtr destinationNode = nodeOf(destination);
    if (!sourceNode || !destinationNode || sourceNode == destinationNode)
        return;
    if (shownInside(destination, sourceNode))
        return;
    const bool intoDestination = destinationNode->subtree && !destinationNode->ReadOnly;
    const wxTreeItemId receivingItem = intoDestination ? destination : GetItemParent(destination);
    const NodePtr receiving = nodeOf(receivingItem);
    if (!receiving || receiving->ReadOnly)
        return;
    const NodePtr sourceParent = nodeOf(GetItemParent(source));
    if (!sourceParent || sourceParent->ReadOnly)
        return;
    int position = 0;
    if (!destinationNode->subtree)
    {
        const auto found = std::find(receiving->children.begin(), receiving->children.end(), destinationNode);
        if (found != receiving->children.end())
            position = static_cast<int>(found - receiving->children.begin());
    }
    const TreeLibraryEdits::Scope edit(m_edits);
    remove(source);
    UnselectAll();
    if (addNode(receivingItem, sourceNode, position, false, Veto()))
        markEdited(sourceNode);
}

// --- the Delete key ---

template <class T> void TorviTreeLibrary<T>::OnKeyDown(wxKeyEvent& event)
{
    // Every other key keeps its usual effect in the tree.
    if (event.GetKeyCode() != WXK_DELETE)
    {
        event.Skip();
        return;
    }
    if (isSelectionReadOnly() || isSelectionSubLibraryRoot())
        return;
    if (wxMessageBox(TreeLibraryItem<T>::translate("Do you really want to delete selected items?"),
                     TreeLibraryItem<T>::translate("Warning"), wxYES_NO, this) == wxYES)
        remove();
}

} // namespace TorviKastelworksWidgets

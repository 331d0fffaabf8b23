#pragma once

// Definitions of the tree library; include only in the unit that instantiates
// the library for an item type.

#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include "wxTorviTreeLibrary/AddNodeQuestionDlg.h"
#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include "NumberText.h"
#include "ProcessLog.h"
#include "TextStream.h"
#include "Translation.h"
#include "file/ReplacingFile.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wx_utility/gui/ToolImageFilters.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace TorviKastelworksWidgets
{

template <class T> std::wstring TreeLibraryItem<T>::translate(const char* text)
{
    return ci::Translation::getTranslation(text);
}

namespace detail
{

// True when no node of the subtree is reached twice (a damaged file can make a
// child refer back to a node read before, an ancestor included). Otherwise the
// links are cut, so that the nodes of a cycle are freed with the last pointer.
template <class Node> bool keepIfProperTree(const boost::shared_ptr<Node>& root)
{
    std::set<const Node*> seen;
    std::vector<Node*> pending{root.get()};
    std::vector<Node*> visited;
    bool proper = true;
    while (!pending.empty())
    {
        Node* node = pending.back();
        pending.pop_back();
        if (!seen.insert(node).second)
        {
            proper = false;
            continue;
        }
        visited.push_back(node);
        for (const auto& child : node->children)
            pending.push_back(child.get());
    }
    if (!proper)
        for (Node* node : visited)
            node->children.clear();
    return proper;
}

inline std::string fileSystemName(const wxString& path)
{
    return std::string(path.fn_str());
}

} // namespace detail

template <class T>
TorviTreeLibrary<T>::TorviTreeLibrary(wxWindow* parent, int id, bool readOnly, const wxPoint& pos,
                                      const wxSize& size, long style, const wxValidator& validator,
                                      const wxString& name)
    : wxTreeCtrl(parent, id, pos, size, style, validator, name), m_bReadOnly(readOnly),
      m_edits([this](int index) { return writeEdit(index); })
{
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &TorviTreeLibrary::OnTreeBeginLabelEdit, this);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &TorviTreeLibrary::OnTreeEndLabelEdit, this);
    Bind(wxEVT_TREE_BEGIN_DRAG, &TorviTreeLibrary::OnTreeBeginDrag, this);
    Bind(wxEVT_TREE_END_DRAG, &TorviTreeLibrary::OnTreeEndDrag, this);
    Bind(wxEVT_TREE_ITEM_MENU, &TorviTreeLibrary::OnTreeItemMenu, this);
    Bind(wxEVT_KEY_DOWN, &TorviTreeLibrary::OnKeyDown, this);
}

template <class T> TorviTreeLibrary<T>::~TorviTreeLibrary()
{
    Unbind(wxEVT_TREE_BEGIN_LABEL_EDIT, &TorviTreeLibrary::OnTreeBeginLabelEdit, this);
    Unbind(wxEVT_TREE_END_LABEL_EDIT, &TorviTreeLibrary::OnTreeEndLabelEdit, this);
    Unbind(wxEVT_TREE_BEGIN_DRAG, &TorviTreeLibrary::OnTreeBeginDrag, this);
    Unbind(wxEVT_TREE_END_DRAG, &TorviTreeLibrary::OnTreeEndDrag, this);
    Unbind(wxEVT_TREE_ITEM_MENU, &TorviTreeLibrary::OnTreeItemMenu, this);
    Unbind(wxEVT_KEY_DOWN, &TorviTreeLibrary::OnKeyDown, this);
    // The items go before the image list they use.
    DeleteAllItems();
}

template <class T>
typename TorviTreeLibrary<T>::NodePtr TorviTreeLibrary<T>::nodeOf(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return NodePtr();
    const auto* data = dynamic_cast<NodeData*>(GetItemData(item));
    return data ? data->m_node : NodePtr();
}

template <class T>
typename TorviTreeLibrary<T>::NodePtr TorviTreeLibrary<T>::folderNode(const std::wstring& name) const
{
    auto node = boost::make_shared<Node>();
    node->subtree = true;
    TreeLibraryItem<T>::setName(node->value, name);
    TreeLibraryItem<T>::markFolder(node->value);
    return node;
}

// ---------------------------------------------------------------------------
// Library files

template <class T>
typename TorviTreeLibrary<T>::NodePtr TorviTreeLibrary<T>::loadLibrary(const wxString& path, FileMode mode,
                                                                       int subLibrary, bool import)
{
    NodePtr result = folderNode(TreeLibraryItem<T>::translate("Subtree"));
    m_lastLoadFailure.clear();
    if (mode == Csv)
    {
        std::ifstream in(detail::fileSystemName(path), std::ios::binary);
        if (!in)
        {
            m_lastLoadFailure = "it cannot be opened";
            return NodePtr();
        }
        try
        {
            ci::streamToUTF8Stream(in, [&](std::istream& text) { loadLibraryTextStream(text, result); });
        }
        catch (const std::exception& failure)
        {
            errorLog() << "Tree library: reading \"" << path.utf8_string() << "\" failed: " << failure.what()
                       << std::endl;
            m_lastLoadFailure = failure.what();
            return NodePtr();
        }
        m_cutNodes.clear();
        return result;
    }

    std::ifstream in(detail::fileSystemName(path), std::ios::binary);
    if (!in)
    {
        m_lastLoadFailure = "it cannot be opened";
        return NodePtr();
    }
    bool read = false;
    std::optional<ci::serialization::CheckedBinaryIArchive> ar;
    try
    {
        ar.emplace(in);
        *ar >> boost::serialization::make_nvp("node", result);
        if (!result || !detail::keepIfProperTree(result))
            throw std::runtime_error("Unsupported file format");
        m_lastLoadedNode = result;
        if (m_subLibraryLoadCallback)
            m_subLibraryLoadCallback(subLibrary, import, *ar);
        read = true;
    }
    catch (const std::exception& failure)
    {
        // Every failure, an allocation failure included, means the same to the
        // caller: no library from this file.
        m_lastLoadFailure = failure.what();
    }
    catch (...)
    {
        m_lastLoadFailure = "unknown error";
    }
    releaseFailedTreeLibraryNodes();
    ar.reset();
    in.close();
    if (!read)
    {
        if (!m_secondaryLoadCallback)
            return NodePtr();
        try
        {
            if (!result)
                result = folderNode(TreeLibraryItem<T>::translate("Subtree"));
            if (!m_secondaryLoadCallback(path.ToStdWstring(), result) || !result ||
                !detail::keepIfProperTree(result))
                return NodePtr();
        }
        catch (...)
        {
            return NodePtr();
        }
    }
    m_cutNodes.clear();
    return result;
}

template <class T> bool TorviTreeLibrary<T>::keepUnreadableFile(const wxString& path) const
{
    const auto unreadable = m_unreadableFiles.find(path.ToStdWstring());
    if (unreadable == m_unreadableFiles.end())
        return true;
    const std::string original = detail::fileSystemName(path);
    if (access(original.c_str(), F_OK) != 0)
    {
        m_unreadableFiles.erase(unreadable);
        return true;
    }
    // A hard link takes a name only when it is free, so no file is replaced
    // between looking for a free name and taking it.
    const auto taken = [](const std::wstring& name)
    {
        struct stat info;
        return lstat(detail::fileSystemName(name).c_str(), &info) == 0;
    };
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const std::wstring backup = treeLibraryBackupName(path.ToStdWstring(), taken);
        if (backup.empty())
            break;
        if (link(original.c_str(), detail::fileSystemName(backup).c_str()) == 0)
        {
            unlink(original.c_str());
            errorLog() << "Tree library: the unreadable library file \"" << path.utf8_string()
                       << "\" was kept as \"" << wxString(backup).utf8_string()
                       << "\" before it was replaced." << std::endl;
            m_unreadableFiles.erase(unreadable);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    errorLog() << "Tree library: the unreadable library file \"" << path.utf8_string()
               << "\" could not be kept under another name; it was not replaced." << std::endl;
    return false;
}

template <class T>
bool TorviTreeLibrary<T>::saveLibrary(const wxString& path, FileMode mode, const NodePtr& node) const
{
    m_saveFailure.clear();
    m_saveFailurePath.clear();
    const auto failed = [this, &path](const wxString& reason)
    {
        m_saveFailure = reason;
        m_saveFailurePath = path;
        return false;
    };
    if ((mode != Binary && mode != Csv) || !node)
        return failed(wxT("nothing to write"));
    if (!keepUnreadableFile(path))
        return failed(wxT("the unreadable file there could not be kept aside"));
    try
    {
        ci::ReplacingFile file(detail::fileSystemName(path), ci::ReplacingFile::Permissions::KeepTarget);
        if (!file.open())
            return failed(wxString::FromUTF8(file.failure()));
        ci::ReplacingFileBuffer buffer(file);
        std::ostream out(&buffer);
        if (mode == Binary)
        {
            boost::archive::binary_oarchive ar(out);
            ar << boost::serialization::make_nvp("node", node);
            if (m_subLibrarySaveCallback)
                m_subLibrarySaveCallback(getNodeSubLibraryID(node), ar);
        }
        else if (!saveLibraryTextStream(out, node))
        {
            return failed(wxT("an item cannot be written as text"));
        }
        out.flush();
        if (out.good() && buffer.flushed() && file.commit())
            return true;
        return failed(file.failure().empty() ? wxString(wxT("the file could not be written completely"))
                                             : wxString::FromUTF8(file.failure()));
    }
    catch (const std::exception& error)
    {
        return failed(wxString::FromUTF8(error.what()));
    }
    catch (...)
    {
        return failed(wxT("the file could not be written"));
    }
}

template <class T> void TorviTreeLibrary<T>::loadLibraryTextStream(std::istream& in, const NodePtr& folder)
{
    T item;
    long line = 0;
    while (in && !in.eof())
    {
        const std::istream::pos_type before = in.tellg();
        ++line;
        bool read = false;
        try
        {
            read = item.loadFromCsv(in);
        }
        catch (const ci::NumberTextError& error)
        {
            // A damaged number refuses the whole file, with its line.
            throw std::runtime_error("line " + std::to_string(line) + ", " + error.what());
        }
        if (read)
        {
            auto node = boost::make_shared<Node>();
            node->value = item;
            folder->children.push_back(node);
        }
        if (in && in.tellg() == before)
            break;
    }
    m_cutNodes.clear();
}

template <class T>
bool TorviTreeLibrary<T>::saveLibraryTextStream(std::ostream& out, const NodePtr& node) const
{
    std::vector<const Node*> pending{node.get()};
    while (!pending.empty())
    {
        const Node* current = pending.back();
        pending.pop_back();
        if (!current->subtree)
        {
            if (!current->value.saveToCsv(out))
                return false;
            out << '\n';
        }
        for (auto child = current->children.rbegin(); child != current->children.rend(); ++child)
            pending.push_back(child->get());
    }
    return true;
}

template <class T> int TorviTreeLibrary<T>::getNodeSubLibraryID(const NodePtr& node) const
{
    NodePtr current = node;
    while (current)
    {
        const auto found = std::find(m_subLibraryNodes.begin(), m_subLibraryNodes.end(), current);
        if (found != m_subLibraryNodes.end())
            return static_cast<int>(found - m_subLibraryNodes.begin());
        if (!current->itemId.IsOk())
            return -1;
        const wxTreeItemId parent = GetItemParent(current->itemId);
        if (!parent.IsOk())
            return -1;
        current = nodeOf(parent);
    }
    return -1;
}

template <class T> void TorviTreeLibrary<T>::markEdited(const NodePtr& node)
{
    m_edits.edited(getNodeSubLibraryID(node));
}

template <class T> bool TorviTreeLibrary<T>::writeEdit(int index)
{
    const bool written = saveLibrary(index, wxString());
    if (m_editWriteCallback)
        m_editWriteCallback(index, written);
    return written;
}

// ---------------------------------------------------------------------------
// The control

template <class T> void TorviTreeLibrary<T>::initImageList()
{
    if (m_bImageListReady)
        return;
    m_bImageListReady = true;
    wxBitmap folder;
    wxBitmap item;
    if (m_graphicLayout)
    {
        m_graphicLayout->getScaledBitmap(folder, "Icons/tiw_ftl_subtree_16x16.png");
        ci::wx::filterBitmapConstantColor(folder, m_graphicLayout->m_foregroundColor, wxColour());
        m_graphicLayout->getScaledBitmap(item, "Icons/tiw_ftl_item_16x16.png");
    }
    else
    {
        const TreeLibraryIconFiles files = treeLibraryIconFiles(wxGetDisplayPPI().x);
        folder.LoadFile(files.folder, wxBITMAP_TYPE_ANY);
        item.LoadFile(files.item, wxBITMAP_TYPE_ANY);
        if (!folder.IsOk())
            folder = wxBitmap(files.size, files.size, 32);
    }
    if (!folder.IsOk())
        folder = wxBitmap(16, 16, 32);
    const wxSize size = folder.GetSize();
    // A missing icon file leaves an empty picture rather than a list whose
    // indices no longer match the folder and item images.
    if (!item.IsOk() || item.GetSize() != size)
    {
        wxImage picture = item.IsOk() ? item.ConvertToImage() : wxImage(size);
        if (item.IsOk())
            picture.Rescale(size.x, size.y);
        item = wxBitmap(picture);
    }
    m_imageList.Create(size.x, size.y, false);
    m_imageList.Add(folder);
    m_imageList.Add(item);
    SetImageList(&m_imageList);
}

template <class T> void TorviTreeLibrary<T>::populateTree(const NodePtr& node, const wxTreeItemId& item)
{
    DeleteChildren(item);
    auto* data = dynamic_cast<NodeData*>(GetItemData(item));
    const bool attach = data == nullptr;
    if (attach)
        data = new NodeData();
    initImageList();
    node->itemId = item;
    data->m_node = node;
    SetItemImage(item, node->subtree ? 0 : 1);
    if (attach)
        SetItemData(item, data);
    SetItemText(item, node->value.getName());
    populateChildren(node, item);
}

template <class T> void TorviTreeLibrary<T>::populateChildren(const NodePtr& node, const wxTreeItemId& item)
{
    // Each new item gets its text, image and data in one call: setting them one
    // by one measures and refreshes the item each time.
    for (const NodePtr& child : node->children)
    {
        child->itemId =
            AppendItem(item, child->value.getName(), child->subtree ? 0 : 1, -1, new NodeData(child));
        populateChildren(child, child->itemId);
    }
    if (m_sortMode == Alphabetical)
        SortChildren(item);
}

template <class T>
bool TorviTreeLibrary<T>::getExpandedNodesCallback(const NodePtr& node, std::vector<NodePtr>& expanded)
{
    if (node->itemId.IsOk() && node->itemId != GetRootItem() && IsExpanded(node->itemId))
        expanded.push_back(node);
    return true;
}

template <class T> void TorviTreeLibrary<T>::setSortMode(SortMode mode)
{
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    const NodePtr rootNode = nodeOf(root);
    if (!rootNode)
        return;
    std::vector<NodePtr> expanded;
    enumerateNodes(rootNode,
                   NodeCallback([&](NodePtr node) { return getExpandedNodesCallback(node, expanded); }),
                   false, ~0);
    m_sortMode = mode;
    populateTree(rootNode, root);
    for (const NodePtr& node : expanded)
        if (node->itemId.IsOk())
            Expand(node->itemId);
}

template <class T> void TorviTreeLibrary<T>::getSelectedNodes(std::vector<NodePtr>& nodes) const
{
    nodes.clear();
    wxArrayTreeItemIds selections;
    GetSelections(selections);
    for (const wxTreeItemId item : selections)
        if (NodePtr node = nodeOf(item))
            nodes.push_back(node);
    if (nodes.empty())
        if (NodePtr focused = nodeOf(GetFocusedItem()))
            nodes.push_back(focused);
}

template <class T> bool TorviTreeLibrary<T>::isSelectionReadOnly() const
{
    std::vector<NodePtr> nodes;
    getSelectedNodes(nodes);
    return nodes.empty() ||
           std::any_of(nodes.begin(), nodes.end(), [](const NodePtr& node) { return node->ReadOnly; });
}

template <class T> bool TorviTreeLibrary<T>::isSelectionSubLibraryRoot() const
{
    const NodePtr focused = nodeOf(GetFocusedItem());
    return focused &&
           std::find(m_subLibraryNodes.begin(), m_subLibraryNodes.end(), focused) != m_subLibraryNodes.end();
}

template <class T> const T& TorviTreeLibrary<T>::getSelectedLeafValue(bool& found) const
{
    found = false;
    std::vector<NodePtr> nodes;
    getSelectedNodes(nodes);
    const Node* leaf = nullptr;
    int leaves = 0;
    for (const NodePtr& node : nodes)
        if (!node->subtree)
        {
            leaf = node.get();
            ++leaves;
        }
    if (leaves != 1)
        return m_emptyValue;
    found = true;
    return leaf->value;
}

template <class T> bool TorviTreeLibrary<T>::getSelectedLeafValues(std::vector<T>& values) const
{
    std::vector<NodePtr> nodes;
    getSelectedNodes(nodes);
    bool appended = false;
    for (const NodePtr& node : nodes)
        if (!node->subtree)
        {
            values.push_back(node->value);
            appended = true;
        }
    return appended;
}

template <class T>
typename TorviTreeLibrary<T>::NodePtr TorviTreeLibrary<T>::findChildByName(const wxTreeItemId& parent,
                                                                           const wxString& name, bool folder,
                                                                           int mask) const
{
    if (!parent.IsOk())
        return NodePtr();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk();
         child = GetNextChild(parent, cookie))
    {
        if (GetItemText(child) != name)
            continue;
        const NodePtr node = nodeOf(child);
        if (node && node->subtree == folder && node->mask == mask)
            return node;
    }
    return NodePtr();
}

template <class T>
typename TorviTreeLibrary<T>::NodePtr TorviTreeLibrary<T>::addNode(const wxTreeItemId& parent,
                                                                   const NodePtr& node, int position,
                                                                   bool nameCheck, const Veto& veto)
{
    if (!node)
        return NodePtr();
    const wxString name = node->value.getName();
    if (nameCheck)
        if (NodePtr existing = findChildByName(parent, name, node->subtree, node->mask))
            return existing;
    wxTreeItemId target = parent;
    NodePtr parentNode = nodeOf(target);
    if (veto && parentNode)
        for (const NodePtr& child : parentNode->children)
            if (veto(node->value, node->mask, child->value, child->mask))
                return child;
    if (!parentNode || name.empty())
        return NodePtr();
    if (!parentNode->subtree)
    {
        target = GetItemParent(target);
        parentNode = nodeOf(target);
        if (!parentNode)
            return NodePtr();
    }
    const std::size_t count = parentNode->children.size();
    const std::size_t at = position < 0 ? count : std::min<std::size_t>(std::size_t(position), count);
    parentNode->children.insert(parentNode->children.begin() + static_cast<std::ptrdiff_t>(at), node);
    const wxTreeItemId item = InsertItem(target, at, name);
    populateTree(node, item);
    Expand(target);
    SelectItem(item);
    return node;
}

template <class T>
typename TorviTreeLibrary<T>::NodePtr TorviTreeLibrary<T>::addNode(const wxTreeItemId& parent, const T& item,
                                                                   bool folder, int mask, int position,
                                                                   bool nameCheck, const Veto& veto)
{
    auto node = boost::make_shared<Node>();
    node->subtree = folder;
    node->mask = mask;
    node->value = item;
    if (folder)
        TreeLibraryItem<T>::markFolder(node->value);
    return addNode(parent, node, position, nameCheck, veto);
}

template <class T> void TorviTreeLibrary<T>::remove(const wxTreeItemId& item)
{
    const TreeLibraryEdits::Scope edit(m_edits);
    const NodePtr node = nodeOf(item);
    if (!node || node->ReadOnly)
    {
        wxMessageBox(TreeLibraryItem<T>::translate("Can't remove this item."),
                     TreeLibraryItem<T>::translate("Error"), wxOK | wxCENTRE);
        return;
    }
    if (item == GetRootItem())
    {
        wxMessageBox(TreeLibraryItem<T>::translate("Can't remove root."),
                     TreeLibraryItem<T>::translate("Error"), wxOK | wxCENTRE);
        return;
    }
    m_edits.edited(getNodeSubLibraryID(node));
    if (const NodePtr parent = nodeOf(GetItemParent(item)))
    {
        auto& siblings = parent->children;
        const auto found = std::find(siblings.begin(), siblings.end(), node);
        if (found != siblings.end())
            siblings.erase(found);
    }
    Delete(item);
    m_cutNodes.clear();
}

template <class T> void TorviTreeLibrary<T>::remove()
{
    const TreeLibraryEdits::Scope edit(m_edits);
    wxArrayTreeItemIds selections;
    GetSelections(selections);
    if (selections.empty())
    {
        remove(GetFocusedItem());
        return;
    }
    // Item ids of deleted items dangle, so each selected item is held by its
    // node: one removed with an ancestor earlier in this call is no longer
    // shown by its node.
    std::vector<std::pair<NodePtr, wxTreeItemId>> targets;
    for (const wxTreeItemId item : selections)
        targets.emplace_back(nodeOf(item), item);
    for (const auto& [node, item] : targets)
    {
        if (node && node->itemId != item)
            continue;
        remove(item);
    }
}

// ---------------------------------------------------------------------------
// Content operations

template <class T>
void TorviTreeLibrary<T>::initLibrary(const std::wstring& rootName,
                                      const std::vector<SubLibrary>& subLibraries)
{
    const wxTreeItemId rootItem = AddRoot(rootName);
    m_subLibraries = subLibraries;
    const NodePtr root = folderNode(rootName);
    root->ReadOnly = true;
    m_subLibraryNodes.assign(subLibraries.size(), NodePtr());
    std::vector<bool> writable;
    for (const SubLibrary& sub : subLibraries)
        writable.push_back(!sub.readOnly && !sub.path.empty());
    m_edits.setWritable(std::move(writable));
    for (std::size_t j = 0; j < subLibraries.size(); ++j)
    {
        const SubLibrary& sub = subLibraries[j];
        NodePtr node = loadLibrary(sub.path, Binary, static_cast<int>(j), false);
        if (!node)
        {
            // An existing file that could not be read is kept until the user
            // replaces it; see keepUnreadableFile.
            if (!sub.path.empty() && wxFileExists(sub.path))
            {
                m_unreadableFiles.insert(sub.path);
                m_readFailures.emplace_back(wxString(sub.path), wxString::FromUTF8(m_lastLoadFailure));
                errorLog() << "Tree library: the library file \"" << wxString(sub.path).utf8_string()
                           << "\" could not be read (" << m_lastLoadFailure << "); \""
                           << wxString(sub.name).utf8_string() << "\" is shown empty." << std::endl;
            }
            node = folderNode(sub.name);
        }
        TreeLibraryItem<T>::setName(node->value, sub.name);
        node->setReadOnly(sub.readOnly);
        m_subLibraryNodes[j] = node;
        root->children.push_back(node);
    }
    populateTree(root, rootItem);
    CallAfter(&TorviTreeLibrary::expandLibrary);
}

template <class T> void TorviTreeLibrary<T>::expandLibrary()
{
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    if (IsVisible(root))
        Expand(root);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk(); child = GetNextChild(root, cookie))
        Expand(child);
}

template <class T> bool TorviTreeLibrary<T>::subLibraryHoldsItems(int index) const
{
    const NodePtr root = nodeOf(GetRootItem());
    return root && index >= 0 && std::size_t(index) < root->children.size() &&
           root->children[std::size_t(index)] && !root->children[std::size_t(index)]->children.empty();
}

template <class T> bool TorviTreeLibrary<T>::saveLibrary(int index, const wxString& path)
{
    const NodePtr root = nodeOf(GetRootItem());
    if (!root)
        return false;
    NodePtr node;
    wxString target = path;
    if (index == -1)
    {
        node = root;
    }
    else if (index >= 0 && std::size_t(index) < root->children.size())
    {
        node = root->children[std::size_t(index)];
        if (target.empty() && std::size_t(index) < m_subLibraries.size())
            target = m_subLibraries[std::size_t(index)].path;
    }
    else
    {
        return false;
    }
    if (target.empty())
        return false;
    if (saveLibrary(target, Binary, node))
    {
        if (path.empty())
            m_edits.written(index);
        return true;
    }
    errorLog() << "Tree library: the library could not be saved to \"" << target.utf8_string()
               << "\": " << m_saveFailure.utf8_string() << "." << std::endl;
    return false;
}

template <class T> void TorviTreeLibrary<T>::exportToFile(const wxString& path, FileMode mode) const
{
    const NodePtr node = nodeOf(GetFocusedItem());
    if (!node)
        return;
    if (!saveLibrary(path, mode, node))
        wxMessageBox(TreeLibraryItem<T>::translate("Error saving file."),
                     TreeLibraryItem<T>::translate("Error"), wxOK | wxCENTRE);
}

template <class T> void TorviTreeLibrary<T>::importFromFile(const wxString& path, FileMode mode)
{
    const TreeLibraryEdits::Scope edit(m_edits);
    const wxTreeItemId focused = GetFocusedItem();
    const NodePtr node = nodeOf(focused);
    if (!node)
        return;
    const NodePtr loaded = loadLibrary(path, mode, getNodeSubLibraryID(node), true);
    if (!loaded)
    {
        // Which file, and why when the reader says it.
        wxString message = TreeLibraryItem<T>::translate("Error loading file.") + "\n\"" + path + "\"";
        if (!m_lastLoadFailure.empty())
            message += ": " + wxString::FromUTF8(m_lastLoadFailure);
        wxMessageBox(message, TreeLibraryItem<T>::translate("Error"), wxOK | wxCENTRE);
        m_cutNodes.clear();
        return;
    }
    loaded->setReadOnly(false);
    const wxTreeItemId parentItem = GetItemParent(focused);
    bool replace = false;
    if (node->subtree == loaded->subtree)
    {
        const wxString title = TreeLibraryItem<T>::translate("Library");
        const long style = wxYES_NO | wxNO_DEFAULT | wxCENTRE;
        const char* first = parentItem.IsOk() && parentItem == GetRootItem()
                                ? "Do you want replace current library with the loaded one?"
                                : "Do you want to replace selected subtree with loaded library?";
        if (wxMessageBox(TreeLibraryItem<T>::translate(first), title, style) == wxYES)
        {
            if (wxMessageBox(
                    TreeLibraryItem<T>::translate("The content of the selected subtree will be replaced "
                                                  "with the loaded one. Do you want to continue?"),
                    title, style) != wxYES)
                return;
            replace = true;
        }
    }
    const NodePtr parentNode = nodeOf(parentItem);
    if (replace && parentNode)
    {
        std::replace(parentNode->children.begin(), parentNode->children.end(), node, loaded);
        std::replace(m_subLibraryNodes.begin(), m_subLibraryNodes.end(), node, loaded);
        populateTree(loaded, focused);
        Expand(focused);
        markEdited(loaded);
    }
    else
    {
        const wxTreeItemId target = node->subtree ? focused : parentItem;
        const NodePtr targetNode = node->subtree ? node : parentNode;
        if (!targetNode)
            return;
        targetNode->children.push_back(loaded);
        populateTree(loaded, AppendItem(target, wxString()));
        Expand(target);
        markEdited(loaded);
    }
    m_cutNodes.clear();
}

template <class T> void TorviTreeLibrary<T>::addNode(const T& item, bool folder, int& answer, int mask)
{
    const TreeLibraryEdits::Scope edit(m_edits);
    auto node = boost::make_shared<Node>();
    node->value = item;
    if (folder)
        TreeLibraryItem<T>::markFolder(node->value);
    node->subtree = folder;
    node->mask = mask;

    wxTreeItemId focused = GetFocusedItem();
    if (!nodeOf(focused))
    {
        wxArrayTreeItemIds selections;
        GetSelections(selections);
        focused = selections.empty() ? wxTreeItemId() : wxTreeItemId(selections.front());
    }
    const NodePtr focusedNode = nodeOf(focused);
    if (!focusedNode)
        return;
    const wxTreeItemId target = focusedNode->subtree ? focused : GetItemParent(focused);
    if (!nodeOf(target))
        return;

    if (answer != 0)
    {
        const wxString name = item.getName();
        enum Choice
        {
            Undecided,
            Overwrite,
            Keep
        } choice = answer == 1 ? Overwrite : Undecided;
        bool overwritten = false;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = GetFirstChild(target, cookie); child.IsOk();
             child = GetNextChild(target, cookie))
        {
            const NodePtr childNode = nodeOf(child);
            if (!childNode || childNode->subtree || GetItemText(child) != name)
                continue;
            if (choice == Undecided)
            {
                AddNodeQuestionDlg question(this, GetItemText(child), m_graphicLayout);
                const int result = question.ShowModal();
                if (result != wxID_YES && result != wxID_NO)
                {
                    answer = -2;
                    return;
                }
                choice = result == wxID_YES ? Overwrite : Keep;
                if (question.applyToEveryItem())
                    answer = choice == Overwrite ? 1 : 0;
            }
            if (choice == Overwrite)
            {
                childNode->value = item;
                overwritten = true;
                markEdited(childNode);
            }
        }
        if (overwritten)
            return;
    }
    if (addNode(target, node, -1, false, Veto()) == node)
        markEdited(node);
}

template <class T> void TorviTreeLibrary<T>::updateNode(const T& item)
{
    const wxTreeItemId focused = GetFocusedItem();
    const NodePtr node = nodeOf(focused);
    if (!node)
        return;
    if (node->subtree)
    {
        wxMessageBox(TreeLibraryItem<T>::translate("Only items can be updated."),
                     TreeLibraryItem<T>::translate("Error"), wxOK | wxCENTRE);
        return;
    }
    const TreeLibraryEdits::Scope edit(m_edits);
    node->value = item;
    SetItemText(focused, node->value.getName());
    markEdited(node);
    m_cutNodes.clear();
}

template <class T>
bool TorviTreeLibrary<T>::enumerateNodes(const NodePtr& start, const NodeCallback& callback, bool leavesOnly,
                                         int mask)
{
    if (!start)
        return true;
    if (!(leavesOnly && start->subtree) && (start->mask & mask) != 0 && !callback(start))
        return false;
    for (std::size_t i = 0; i < start->children.size(); ++i)
        if (!enumerateNodes(start->children[i], callback, leavesOnly, mask))
            return false;
    return true;
}

template <class T>
void TorviTreeLibrary<T>::enumerateNodes2(const NodeCallback& callback, int start, bool leavesOnly, int mask)
{
    NodePtr node;
    if (start == -1)
        node = nodeOf(GetRootItem());
    else if (start >= 0 && std::size_t(start) < m_subLibraryNodes.size())
        node = m_subLibraryNodes[std::size_t(start)];
    if (!node)
        return;
    if (!leavesOnly && !callback(node))
        return;
    enumerateNodes(node, callback, leavesOnly, mask);
}

template <class T>
bool TorviTreeLibrary<T>::enumerateNodes(const NodePtr& start, const ItemCallback& callback, bool leavesOnly,
                                         int mask)
{
    return enumerateNodes(start, NodeCallback([&callback](NodePtr node) { return callback(node->value); }),
                          leavesOnly, mask);
}

template <class T>
void TorviTreeLibrary<T>::enumerateNodes(const ItemCallback& callback, int start, bool leavesOnly, int mask)
{
    enumerateNodes2(NodeCallback([&callback](NodePtr node) { return callback(node->value); }), start,
                    leavesOnly, mask);
}

} // namespace TorviKastelworksWidgets

#include "wxTorviTreeLibrary/TorviTreeLibraryEditingImpl.h"

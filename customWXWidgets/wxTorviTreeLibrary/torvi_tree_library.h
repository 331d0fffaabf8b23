#pragma once

// The tree library: a tree control that shows a library of items of type T as
// a tree of shared nodes, split into sub-libraries that each come from a
// library file of their own. The definitions are in TorviTreeLibraryImpl.h and
// are instantiated once per item type (the materials' in
// MaterialTreeLibrary.cpp).
//
// Library files are outside input: they are read through the checked archive,
// a file that fails gives no node and changes nothing, a save replaces its
// file only once everything was written, and a sub-library file that exists
// but could not be read is moved aside before the first save over it. The
// user's edits are written when they are made (TreeLibraryEdits.h).

#include "wxTorviTreeLibrary/TreeLibraryEdits.h"
#include "wxTorviTreeLibrary/TreeLibraryNode.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

class wxKeyEvent;

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace boost::archive
{
class binary_oarchive;
}
namespace ci::serialization
{
class CheckedBinaryIArchive;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The two icon files of the tree for a display resolution (pixels per inch),
// when no graphic layout gives them: the folder's first.
struct TreeLibraryIconFiles
{
    int size;
    const char* folder;
    const char* item;
};
TreeLibraryIconFiles treeLibraryIconFiles(int displayPPI);

// The first of "<path>.bak", "<path>.1.bak", "<path>.2.bak", ... for which
// `exists` is false; empty when none of the first thousand is free.
std::wstring treeLibraryBackupName(const std::wstring& path,
                                   const boost::function<bool(const std::wstring&)>& exists);

template <class T> class TorviTreeLibrary : public wxTreeCtrl
{
public:
    using Node = TreeLibraryNode<T>;
    using NodePtr = boost::shared_ptr<Node>;

    class NodeData : public wxTreeItemData
    {
    public:
        explicit NodeData(NodePtr node = NodePtr()) : m_node(std::move(node)) {}
        // A node whose item goes no longer names it.
        ~NodeData() override
        {
            if (m_node && m_node->itemId == GetId())
                m_node->itemId = wxTreeItemId();
        }
        NodePtr m_node;
    };

    struct SubLibrary
    {
        std::wstring name;
        std::wstring path;
        bool readOnly = false;
    };

    enum FileMode : int
    {
        Binary = 0,
        Csv = 1,
        PortableBinary = 2,
    };

    enum SortMode : int
    {
        LibraryOrder = 0,
        Alphabetical = 1,
    };

    using LoadHook = boost::function<void(int, bool, ci::serialization::CheckedBinaryIArchive&)>;
    using SaveHook = boost::function<void(int, boost::archive::binary_oarchive&)>;
    using SecondaryLoadHook = boost::function<bool(const std::wstring&, NodePtr&)>;
    using NodeCallback = boost::function<bool(NodePtr)>;
    using ItemCallback = boost::function<bool(T&)>;
    using Veto = boost::function<bool(const T&, int, const T&, int)>;
    using EditWriteHook = boost::function<void(int, bool)>;

    TorviTreeLibrary(wxWindow* parent, int id, bool readOnly, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS | wxTR_MULTIPLE,
                     const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = "TorviTreeLibrary");
    ~TorviTreeLibrary() override;

    // --- nodes and library files ---

    // Reads a library file into a new node; empty on any failure. The index
    // and the import flag only reach the load hook.
    NodePtr loadLibrary(const wxString& path, FileMode mode, int subLibrary, bool import);
    // Writes the node's subtree; true when the file was replaced completely.
    bool saveLibrary(const wxString& path, FileMode mode, const NodePtr& node) const;
    // Why the last save answered false, and the file it meant; both empty
    // after a save that wrote.
    const wxString& getSaveFailure() const { return m_saveFailure; }
    const wxString& getSaveFailurePath() const { return m_saveFailurePath; }
    // Whether sub-library `index` holds an item or a folder (a failed save of
    // an empty one loses nothing).
    bool subLibraryHoldsItems(int index) const;
    // The sub-library files initLibrary found but could not read (shown
    // empty), each with the reason.
    const std::vector<std::pair<wxString, wxString>>& getReadFailures() const { return m_readFailures; }
    void loadLibraryTextStream(std::istream& in, const NodePtr& folder);
    bool saveLibraryTextStream(std::ostream& out, const NodePtr& node) const;
    int getNodeSubLibraryID(const NodePtr& node) const;

    // --- the control ---

    void populateTree(const NodePtr& node, const wxTreeItemId& item);
    void initImageList();
    void setSortMode(SortMode mode);
    bool getExpandedNodesCallback(const NodePtr& node, std::vector<NodePtr>& expanded);
    void getSelectedNodes(std::vector<NodePtr>& nodes) const;
    bool isSelectionReadOnly() const;
    bool isSelectionSubLibraryRoot() const;
    const T& getSelectedLeafValue(bool& found) const;
    bool getSelectedLeafValues(std::vector<T>& values) const;
    NodePtr findChildByName(const wxTreeItemId& parent, const wxString& name, bool folder, int mask) const;
    NodePtr addNode(const wxTreeItemId& parent, const NodePtr& node, int position, bool nameCheck,
                    const Veto& veto);
    NodePtr addNode(const wxTreeItemId& parent, const T& item, bool folder, int mask, int position,
                    bool nameCheck, const Veto& veto);
    void remove(const wxTreeItemId& item);
    void remove();

    // --- content operations ---

    void initLibrary(const std::wstring& rootName, const std::vector<SubLibrary>& subLibraries);
    void expandLibrary();
    // Saves the root (-1) or one sub-library in binary form, to `path` or, when
    // it is empty, to the sub-library's own file; true when it wrote. A failure
    // is written to the error log.
    bool saveLibrary(int index, const wxString& path);
    // The edits not yet in their files, and the batch that writes several
    // edits at once (TreeLibraryEdits::Scope).
    TreeLibraryEdits& edits() { return m_edits; }
    void importFromFile(const wxString& path, FileMode mode);
    void exportToFile(const wxString& path, FileMode mode) const;
    // Adds at the user's focus; `answer` carries the overwrite choice of a batch
    // (-1 ask, 0 add beside, 1 overwrite, -2 the user stopped).
    void addNode(const T& item, bool folder, int& answer, int mask);
    void updateNode(const T& item);
    void enumerateNodes2(const NodeCallback& callback, int start, bool leavesOnly, int mask);
    bool enumerateNodes(const NodePtr& start, const NodeCallback& callback, bool leavesOnly, int mask);
    void enumerateNodes(const ItemCallback& callback, int start, bool leavesOnly, int mask);
    bool enumerateNodes(const NodePtr& start, const ItemCallback& callback, bool leavesOnly, int mask);

    // The node an item shows; empty for an item without one.
    NodePtr nodeOf(const wxTreeItemId& item) const;
    // The node reached from a sub-library's folder by a path of names, each
    // matching the first child of that name with white space trimmed and case
    // ignored; the folder itself for an empty path; empty when the index or a
    // name leads nowhere.
    NodePtr getNode(int subLibrary, const std::vector<std::wstring>& path) const;

    // --- editing in the tree ---

    // The command ids that the context menu offers now; empty for no menu.
    std::vector<int> contextMenuCommands() const;
    void OnTreeBeginLabelEdit(wxTreeEvent& event);
    void OnTreeEndLabelEdit(wxTreeEvent& event);
    void OnTreeItemMenu(wxTreeEvent& event);
    void OnMenuSelected(wxCommandEvent& event);
    void OnTreeBeginDrag(wxTreeEvent& event);
    void OnTreeEndDrag(wxTreeEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    LoadHook m_subLibraryLoadCallback;
    SaveHook m_subLibrarySaveCallback;
    SecondaryLoadHook m_secondaryLoadCallback;
    // Hears of each write that ends an edit: the sub-library and whether its
    // file was replaced (the owner tells the user of a failure).
    EditWriteHook m_editWriteCallback;
    bool m_bReadOnly;
    T m_emptyValue;
    wxImageList m_imageList;
    bool m_bImageListReady = false;
    std::vector<SubLibrary> m_subLibraries;
    wxTreeItemId m_dragItem;
    NodePtr m_lastLoadedNode;
    std::vector<NodePtr> m_subLibraryNodes;
    std::vector<NodePtr> m_cutNodes;
    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;
    SortMode m_sortMode = LibraryOrder;

private:
    // True when `ancestor` is the node of `item` or of one of its ancestor items.
    bool shownInside(const wxTreeItemId& item, const NodePtr& ancestor) const;
    void pasteCutNodes();
    // Appends the items of the node's children, and theirs, below `item`.
    void populateChildren(const NodePtr& node, const wxTreeItemId& item);
    NodePtr folderNode(const std::wstring& name) const;
    // Moves an unreadable sub-library file aside before it is first replaced;
    // false when it had to be kept and could not be.
    bool keepUnreadableFile(const wxString& path) const;
    // The sub-library that shows `node` was edited.
    void markEdited(const NodePtr& node);
    // The write of sub-library `index` that ends an edit.
    bool writeEdit(int index);

    TreeLibraryEdits m_edits;

    // Sub-library files that exist but could not be read; entries go once the
    // file has been moved aside.
    mutable std::set<std::wstring> m_unreadableFiles;
    mutable wxString m_saveFailure;
    mutable wxString m_saveFailurePath;
    std::vector<std::pair<wxString, wxString>> m_readFailures;
    // Why the last binary file could not be read, for the error log.
    std::string m_lastLoadFailure;
};

} // namespace TorviKastelworksWidgets

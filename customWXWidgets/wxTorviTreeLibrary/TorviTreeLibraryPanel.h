#pragma once

// The panel around a library tree: a search field, the tree and nine buttons
// that send items to the owner, take them from it, add folders, import, export
// and sort. The owner is known only through callbacks. Definitions in
// TorviTreeLibraryPanelImpl.h, instantiated once per item type.

#include "wxTorviTreeLibrary/torvi_tree_library.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/panel.h>

#include <string>
#include <vector>

class wxBitmapButton;
class wxStaticText;
class wxUpdateUIEvent;

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;
class TorviTextCtrl;

template <class T> class TorviTreeLibraryPanel : public wxPanel
{
public:
    using Tree = TorviTreeLibrary<T>;
    using NodePtr = typename Tree::NodePtr;
    using SendCallback = boost::function<void(const T&)>;
    using SendMultipleCallback = boost::function<void(const std::vector<T>&)>;
    using GetItemCallback = boost::function<bool(T&)>;
    using GetItemsCallback = boost::function<void(std::vector<T>&)>;

    TorviTreeLibraryPanel(wxWindow* parent, wxWindowID id, bool readOnly, const wxPoint& pos,
                          const wxSize& size, long style, long treeStyle,
                          const wxString& name = "TorviTreeLibraryPanel");
    ~TorviTreeLibraryPanel() override;
    TorviTreeLibraryPanel(const TorviTreeLibraryPanel&) = delete;
    TorviTreeLibraryPanel& operator=(const TorviTreeLibraryPanel&) = delete;

    void setCallbacks(SendCallback send, GetItemCallback getItem, GetItemsCallback getAllItems,
                      GetItemsCallback getMultipleItems, typename Tree::LoadHook subLibraryLoad,
                      typename Tree::SaveHook subLibrarySave, typename Tree::SecondaryLoadHook secondaryLoad);
    void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout);
    typename Tree::FileMode getFileMode(const wxString& path) const;
    void enumerateLibraryNodes(const typename Tree::ItemCallback& callback, int subLibrary, bool leavesOnly,
                               int mask);
    void enumerateLibraryNodes(const NodePtr& start, const typename Tree::ItemCallback& callback,
                               bool leavesOnly, int mask);
    // Copies the item at the path of names inside the sub-library into `item`;
    // false, leaving it alone, when the path leads to no node.
    bool getNodeValue(int subLibrary, const std::vector<std::wstring>& path, T& item) const;

    // The search, for one node and the case-folded text: selects the node and
    // ends the walk (false) when its name begins with the text.
    bool searchEnumerationCallback(NodePtr node, const std::wstring& foldedText);

    void OnSearch(wxCommandEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnMouseLeftDClick(wxMouseEvent& event);
    void OnSendToScene(wxCommandEvent& event);
    void OnSendToSceneUpdateUI(wxUpdateUIEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnAddSubtree(wxCommandEvent& event);
    void OnAddAllSubtree(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnImportFile(wxCommandEvent& event);
    void OnExportFile(wxCommandEvent& event);
    void OnExportFileUpdateUI(wxUpdateUIEvent& event);
    void OnAlphaSort(wxCommandEvent& event);

    wxStaticText* m_pSearchLabel = nullptr;
    TorviTextCtrl* m_pSearchCtrl = nullptr;
    Tree* m_pTree = nullptr;
    wxBitmapButton* m_pSendToSceneButton = nullptr;
    wxBitmapButton* m_pAddButton = nullptr;
    wxBitmapButton* m_pUpdateButton = nullptr;
    wxBitmapButton* m_pAddSubtreeButton = nullptr;
    wxBitmapButton* m_pAddAllSubtreeButton = nullptr;
    wxBitmapButton* m_pRemoveButton = nullptr;
    wxBitmapButton* m_pImportButton = nullptr;
    wxBitmapButton* m_pExportButton = nullptr;
    wxBitmapButton* m_pAlphaSortButton = nullptr;
    SendCallback m_sendToSceneCallback;
    SendMultipleCallback m_sendToSceneMultipleCallback;
    GetItemCallback m_getItemCallback;
    GetItemsCallback m_getAllItemsCallback;
    GetItemsCallback m_getMultipleItemsCallback;
    bool m_bOneClickSendToScene = false;
    bool m_bGetControlsEnabled = true;
    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;

private:
    // The nine buttons in the order they appear.
    std::vector<wxBitmapButton*> buttons() const;
    void sendSelectionToScene();
    // Adds the items one by one with one overwrite answer; stops when the user
    // cancels a question.
    void addItems(const std::vector<T>& items);
    void bindHandlers(bool bind);
};

} // namespace TorviKastelworksWidgets

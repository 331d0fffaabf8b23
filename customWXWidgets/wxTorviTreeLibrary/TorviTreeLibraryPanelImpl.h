#pragma once

// Definitions of the tree library panel; include only in the unit that
// instantiates it for an item type (with TorviTreeLibraryImpl.h).

#include "wxTorviTreeLibrary/TorviTreeLibraryPanel.h"
#include "wxTorviTreeLibrary/TreeLibraryPanelRules.h"
#include "wxTorviTreeLibrary/TreeLibraryText.h"

#include "wxTorviGraphicLayout/IconFile.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wx_utility/ClientData.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

template <class T>
TorviTreeLibraryPanel<T>::TorviTreeLibraryPanel(wxWindow* parent, wxWindowID id, bool readOnly,
                                                const wxPoint& pos, const wxSize& size, long style,
                                                long treeStyle, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    m_pSearchLabel = new wxStaticText(this, wxID_ANY, TreeLibraryItem<T>::translate("Search"));
    searchRow->Add(m_pSearchLabel, 0, wxALL | wxALIGN_CENTER, 5);
    wxPanel* searchHolder =
        TorviGraphicLayout::createTorviTextCtrlStatic(this, &m_pSearchCtrl, 0, wxDefaultSize);
    searchRow->Add(searchHolder, 1, wxALL | wxALIGN_CENTER, 5);
    mainSizer->Add(searchRow, 0, wxEXPAND, 5);

    m_pTree = new Tree(this, wxID_ANY, readOnly, wxDefaultPosition, wxDefaultSize, treeStyle,
                       wxDefaultValidator, "TorviTreeLibrary");
    mainSizer->Add(m_pTree, 1, wxEXPAND, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    wxBitmapButton** members[] = {&m_pSendToSceneButton, &m_pAddButton,           &m_pUpdateButton,
                                  &m_pAddSubtreeButton,  &m_pAddAllSubtreeButton, &m_pRemoveButton,
                                  &m_pImportButton,      &m_pExportButton,        &m_pAlphaSortButton};
    const auto& specs = treeLibraryButtons();
    for (std::size_t i = 0; i < specs.size(); ++i)
    {
        const TreeLibraryButtonSpec& spec = specs[i];
        // A missing picture leaves a blank button that still works.
        const wxBitmap bitmap = loadIconFile(spec.image).value_or(blankIcon(wxSize(24, 24)));
        // Borderless from the start: GTK keeps the padding of a button made
        // with a border, which the theme's bitmap-sized buttons cannot hold.
        auto* button = new wxBitmapButton(this, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize,
                                          wxBORDER_NONE, wxDefaultValidator, "button");
        button->SetClientObject(new ci::wx::ClientData("original_bitmap_filename", spec.sourceName));
        button->SetToolTip(TreeLibraryItem<T>::translate(spec.toolTip));
        buttonRow->Add(button, 0, wxALL | wxALIGN_CENTER, 0);
        if (members[i] == &m_pRemoveButton || members[i] == &m_pExportButton)
            buttonRow->AddSpacer(10);
        *members[i] = button;
    }
    // A band above and below the row: its pictures reach their own bottom edge, and flush with the
    // window's foot they read as cut off.
    mainSizer->Add(buttonRow, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 4);

    for (wxBitmapButton* button : {m_pAddButton, m_pUpdateButton, m_pAddSubtreeButton, m_pAddAllSubtreeButton,
                                   m_pRemoveButton, m_pImportButton})
        button->Disable();

    SetSizer(mainSizer);
    Layout();
    bindHandlers(true);
}

template <class T> TorviTreeLibraryPanel<T>::~TorviTreeLibraryPanel()
{
    // The children outlive this part of the object: nothing they send while
    // they are destroyed may reach these handlers.
    bindHandlers(false);
}

template <class T> void TorviTreeLibraryPanel<T>::bindHandlers(bool bind)
{
    const auto connect = [bind, this](wxEvtHandler* control, auto type, auto handler)
    {
        if (bind)
            control->Bind(type, handler, this);
        else
            control->Unbind(type, handler, this);
    };
    connect(m_pSearchCtrl, wxEVT_TEXT, &TorviTreeLibraryPanel::OnSearch);
    connect(m_pTree, wxEVT_TREE_SEL_CHANGED, &TorviTreeLibraryPanel::OnTreeSelChanged);
    connect(m_pTree, wxEVT_LEFT_DCLICK, &TorviTreeLibraryPanel::OnMouseLeftDClick);
    connect(m_pSendToSceneButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnSendToScene);
    connect(m_pSendToSceneButton, wxEVT_UPDATE_UI, &TorviTreeLibraryPanel::OnSendToSceneUpdateUI);
    connect(m_pAddButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnAdd);
    connect(m_pUpdateButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnUpdate);
    connect(m_pAddSubtreeButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnAddSubtree);
    connect(m_pAddAllSubtreeButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnAddAllSubtree);
    connect(m_pRemoveButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnRemove);
    connect(m_pImportButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnImportFile);
    connect(m_pExportButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnExportFile);
    connect(m_pExportButton, wxEVT_UPDATE_UI, &TorviTreeLibraryPanel::OnExportFileUpdateUI);
    connect(m_pAlphaSortButton, wxEVT_BUTTON, &TorviTreeLibraryPanel::OnAlphaSort);
}

template <class T> std::vector<wxBitmapButton*> TorviTreeLibraryPanel<T>::buttons() const
{
    return {m_pSendToSceneButton, m_pAddButton,           m_pUpdateButton,
            m_pAddSubtreeButton,  m_pAddAllSubtreeButton, m_pRemoveButton,
            m_pImportButton,      m_pExportButton,        m_pAlphaSortButton};
}

template <class T>
void TorviTreeLibraryPanel<T>::setCallbacks(SendCallback send, GetItemCallback getItem,
                                            GetItemsCallback getAllItems, GetItemsCallback getMultipleItems,
                                            typename Tree::LoadHook subLibraryLoad,
                                            typename Tree::SaveHook subLibrarySave,
                                            typename Tree::SecondaryLoadHook secondaryLoad)
{
    m_sendToSceneCallback = std::move(send);
    m_getItemCallback = std::move(getItem);
    m_getAllItemsCallback = std::move(getAllItems);
    m_getMultipleItemsCallback = std::move(getMultipleItems);
    m_pTree->m_subLibraryLoadCallback = std::move(subLibraryLoad);
    m_pTree->m_subLibrarySaveCallback = std::move(subLibrarySave);
    m_pTree->m_secondaryLoadCallback = std::move(secondaryLoad);
}

template <class T>
void TorviTreeLibraryPanel<T>::setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    if (!layout)
        return;
    layout->initControl(static_cast<wxWindow*>(this));
    m_pSearchLabel->SetForegroundColour(layout->m_labelForegroundColor);
    layout->initControl(m_pSearchCtrl);
    layout->initControl(static_cast<wxWindow*>(m_pTree));
    for (wxBitmapButton* button : buttons())
        layout->initControl(button, true);
    m_pTree->m_graphicLayout = layout;
    m_graphicLayout = layout;
    Layout();
}

template <class T>
typename TorviTreeLibraryPanel<T>::Tree::FileMode
TorviTreeLibraryPanel<T>::getFileMode(const wxString& path) const
{
    return static_cast<typename Tree::FileMode>(treeLibraryFileMode(path.ToStdWstring()));
}

template <class T>
void TorviTreeLibraryPanel<T>::enumerateLibraryNodes(const typename Tree::ItemCallback& callback,
                                                     int subLibrary, bool leavesOnly, int mask)
{
    m_pTree->enumerateNodes(callback, subLibrary, leavesOnly, mask);
}

template <class T>
void TorviTreeLibraryPanel<T>::enumerateLibraryNodes(const NodePtr& start,
                                                     const typename Tree::ItemCallback& callback,
                                                     bool leavesOnly, int mask)
{
    m_pTree->enumerateNodes(start, callback, leavesOnly, mask);
}

template <class T>
bool TorviTreeLibraryPanel<T>::getNodeValue(int subLibrary, const std::vector<std::wstring>& path,
                                            T& item) const
{
    const NodePtr node = m_pTree->getNode(subLibrary, path);
    if (!node)
        return false;
    item = node->value;
    return true;
}

// --- search ---

template <class T>
bool TorviTreeLibraryPanel<T>::searchEnumerationCallback(NodePtr node, const std::wstring& foldedText)
{
    if (foldedText.empty())
        return false;
    if (!startsWithFolded(node->value.getName(), foldedText))
        return true;
    if (node->itemId.IsOk())
    {
        m_pTree->EnsureVisible(node->itemId);
        m_pTree->UnselectAll();
        m_pTree->SelectItem(node->itemId);
    }
    return false;
}

template <class T> void TorviTreeLibraryPanel<T>::OnSearch(wxCommandEvent& event)
{
    event.Skip();
    const std::wstring text = foldCase(m_pSearchCtrl->GetValue().ToStdWstring());
    m_pTree->enumerateNodes2(typename Tree::NodeCallback([this, &text](NodePtr node)
                                                         { return searchEnumerationCallback(node, text); }),
                             -1, false, 1);
}

// --- selection and sending ---

template <class T> void TorviTreeLibraryPanel<T>::OnTreeSelChanged(wxTreeEvent& event)
{
    event.Skip();
    const TreeLibrarySelectionButtons state =
        treeLibrarySelectionButtons(m_pTree->isSelectionReadOnly(), m_pTree->isSelectionSubLibraryRoot(),
                                    m_bGetControlsEnabled, !m_getAllItemsCallback.empty());
    m_pAddButton->Enable(state.add);
    m_pUpdateButton->Enable(state.update);
    m_pAddSubtreeButton->Enable(state.addSubtree);
    m_pAddAllSubtreeButton->Enable(state.addEveryItem);
    m_pRemoveButton->Enable(state.remove);
    m_pImportButton->Enable(state.import);
    if (m_bOneClickSendToScene)
        sendSelectionToScene();
}

template <class T> void TorviTreeLibraryPanel<T>::sendSelectionToScene()
{
    if (m_sendToSceneMultipleCallback)
    {
        std::vector<T> items;
        if (m_pTree->getSelectedLeafValues(items))
            m_sendToSceneMultipleCallback(items);
        return;
    }
    bool found = false;
    const T& item = m_pTree->getSelectedLeafValue(found);
    if (found && m_sendToSceneCallback)
        m_sendToSceneCallback(item);
}

template <class T> void TorviTreeLibraryPanel<T>::OnMouseLeftDClick(wxMouseEvent& event)
{
    event.Skip();
    sendSelectionToScene();
}

template <class T> void TorviTreeLibraryPanel<T>::OnSendToScene(wxCommandEvent& event)
{
    event.Skip();
    sendSelectionToScene();
}

template <class T> void TorviTreeLibraryPanel<T>::OnSendToSceneUpdateUI(wxUpdateUIEvent& event)
{
    wxArrayTreeItemIds selections;
    event.Enable(
        treeLibrarySendEnabled(m_pTree->GetSelections(selections), !m_sendToSceneMultipleCallback.empty()));
}

template <class T> void TorviTreeLibraryPanel<T>::OnExportFileUpdateUI(wxUpdateUIEvent& event)
{
    wxArrayTreeItemIds selections;
    event.Enable(treeLibraryExportEnabled(m_pTree->GetSelections(selections)));
}

// --- taking items from the owner ---

template <class T> void TorviTreeLibraryPanel<T>::addItems(const std::vector<T>& items)
{
    // Written once, after the last item.
    const TreeLibraryEdits::Scope batch(m_pTree->edits());
    int answer = -1;
    for (const T& item : items)
    {
        m_pTree->addNode(item, false, answer, 1);
        if (answer == -2)
            break;
    }
}

template <class T> void TorviTreeLibraryPanel<T>::OnAdd(wxCommandEvent& event)
{
    event.Skip();
    if (m_getMultipleItemsCallback)
    {
        std::vector<T> items;
        m_getMultipleItemsCallback(items);
        addItems(items);
        return;
    }
    T item;
    if (m_getItemCallback && m_getItemCallback(item))
    {
        int answer = -1;
        m_pTree->addNode(item, false, answer, 1);
    }
}

template <class T> void TorviTreeLibraryPanel<T>::OnUpdate(wxCommandEvent& event)
{
    event.Skip();
    T item;
    if (m_getItemCallback && m_getItemCallback(item))
        m_pTree->updateNode(item);
}

template <class T> void TorviTreeLibraryPanel<T>::OnAddSubtree(wxCommandEvent& event)
{
    event.Skip();
    T folder;
    TreeLibraryItem<T>::setName(folder, TreeLibraryItem<T>::translate("Subtree"));
    int answer = 0;
    m_pTree->addNode(folder, true, answer, 1);
}

template <class T> void TorviTreeLibraryPanel<T>::OnAddAllSubtree(wxCommandEvent& event)
{
    event.Skip();
    if (!m_getAllItemsCallback)
        return;
    std::vector<T> items;
    m_getAllItemsCallback(items);
    addItems(items);
}

template <class T> void TorviTreeLibraryPanel<T>::OnRemove(wxCommandEvent& event)
{
    event.Skip();
    m_pTree->remove();
}

// --- files ---

template <class T> void TorviTreeLibraryPanel<T>::OnImportFile(wxCommandEvent& event)
{
    event.Skip();
    const TreeLibraryFileFilters filters = treeLibraryFileFilters(
        TreeLibraryCsvForms<T>::read, TreeLibraryCsvForms<T>::write, &TreeLibraryItem<T>::translate);
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxString(), wxString(), filters.import, wxFD_OPEN);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::library) != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    m_pTree->importFromFile(path, getFileMode(path));
}

template <class T> void TorviTreeLibraryPanel<T>::OnExportFile(wxCommandEvent& event)
{
    event.Skip();
    const TreeLibraryFileFilters filters = treeLibraryFileFilters(
        TreeLibraryCsvForms<T>::read, TreeLibraryCsvForms<T>::write, &TreeLibraryItem<T>::translate);
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxString(), wxString(), filters.exportFilter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::library) != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    m_pTree->exportToFile(path, getFileMode(path));
}

// --- sorting ---

template <class T> void TorviTreeLibraryPanel<T>::OnAlphaSort(wxCommandEvent& /*event*/)
{
    const bool alphabetical = m_pTree->m_sortMode != Tree::Alphabetical;
    m_pTree->setSortMode(alphabetical ? Tree::Alphabetical : Tree::LibraryOrder);
    if (m_graphicLayout)
        m_graphicLayout->highlightButton(m_pTree->m_sortMode == Tree::Alphabetical, m_pAlphaSortButton);
}

} // namespace TorviKastelworksWidgets

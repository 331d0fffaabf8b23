#pragma once

// Definitions of the library window; include only in the unit that
// instantiates it (with TorviTreeLibraryPanelImpl.h).

#include "wxTorviTreeLibrary/TorviTreeLibraryWidget.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace TorviKastelworksWidgets
{

namespace detail
{
constexpr long libraryTreeStyle =
    wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_EDIT_LABELS | wxTR_FULL_ROW_HIGHLIGHT;
}

template <class Base, class T>
TorviTreeLibraryWidget<Base, T>::TorviTreeLibraryWidget(
    wxWindow* parent, typename Panel::SendCallback send, typename Panel::GetItemCallback getItem,
    typename Panel::GetItemsCallback getAllItems, typename Panel::GetItemsCallback getMultipleItems,
    const std::wstring& rootName, const std::vector<SubLibrary>& subLibraries,
    const boost::shared_ptr<TorviGraphicLayout>& layout, CloseCallback close,
    typename Tree::LoadHook subLibraryLoad, typename Tree::SaveHook subLibrarySave, wxWindowID id,
    const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : Base(parent, id, title, pos, size, style, "frame"), m_rootName(rootName), m_subLibraries(subLibraries),
      m_closeCallback(std::move(close))
{
    createPanel();
    m_pPanel->setCallbacks(std::move(send), std::move(getItem), std::move(getAllItems),
                           std::move(getMultipleItems), std::move(subLibraryLoad), std::move(subLibrarySave),
                           typename Tree::SecondaryLoadHook());
    if (layout)
        m_pPanel->setGraphicLayout(layout);
    finishConstruction();
}

template <class Base, class T>
TorviTreeLibraryWidget<Base, T>::TorviTreeLibraryWidget(wxWindow* parent, const Frame* source)
    : Base(parent, source->GetId(), source->GetTitle(), source->GetPosition(), source->GetSize(),
           source->GetWindowStyle(), "dialog"),
      m_rootName(source->m_rootName), m_subLibraries(source->m_subLibraries),
      m_bCloseOnDeactivate(source->m_bCloseOnDeactivate)
{
    createPanel();
    const Panel& from = *source->m_pPanel;
    m_pPanel->setCallbacks(from.m_sendToSceneCallback, from.m_getItemCallback, from.m_getAllItemsCallback,
                           from.m_getMultipleItemsCallback, from.m_pTree->m_subLibraryLoadCallback,
                           from.m_pTree->m_subLibrarySaveCallback, typename Tree::SecondaryLoadHook());
    if (from.m_graphicLayout)
        m_pPanel->setGraphicLayout(from.m_graphicLayout);
    finishConstruction();
}

template <class Base, class T> TorviTreeLibraryWidget<Base, T>::~TorviTreeLibraryWidget()
{
    this->Unbind(wxEVT_CLOSE_WINDOW, &TorviTreeLibraryWidget::OnClose, this);
    this->Unbind(wxEVT_ACTIVATE, &TorviTreeLibraryWidget::OnActivate, this);
}

template <class Base, class T> void TorviTreeLibraryWidget<Base, T>::createPanel()
{
    m_pPanel = new Panel(this, wxID_ANY, false, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                         detail::libraryTreeStyle, "TorviTreeLibraryPanel");
}

template <class Base, class T> void TorviTreeLibraryWidget<Base, T>::finishConstruction()
{
    m_pPanel->m_pTree->initLibrary(m_rootName, m_subLibraries);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pPanel, 1, wxEXPAND, 0);
    this->SetSizer(sizer);
    this->Layout();
    sizer->Fit(this);
    this->Bind(wxEVT_CLOSE_WINDOW, &TorviTreeLibraryWidget::OnClose, this);
    this->Bind(wxEVT_ACTIVATE, &TorviTreeLibraryWidget::OnActivate, this);
}

template <class Base, class T>
void TorviTreeLibraryWidget<Base, T>::setChangedCallback(typename Panel::SendCallback send)
{
    m_pPanel->m_sendToSceneCallback = std::move(send);
}

template <class Base, class T>
void TorviTreeLibraryWidget<Base, T>::setChangedMultipleCallback(typename Panel::SendMultipleCallback send)
{
    m_pPanel->m_sendToSceneMultipleCallback = std::move(send);
}

template <class Base, class T> void TorviTreeLibraryWidget<Base, T>::OnClose(wxCloseEvent& event)
{
    if (m_closeCallback)
        m_closeCallback();
    for (wxWindow* ancestor = this->GetParent(); ancestor; ancestor = ancestor->GetParent())
        if (ancestor->IsTopLevel())
        {
            ancestor->Raise();
            break;
        }
    event.Skip();
}

template <class Base, class T> void TorviTreeLibraryWidget<Base, T>::OnActivate(wxActivateEvent& event)
{
    // A window already closed (hidden, or waiting to be destroyed) is not
    // closed again: its owner would hear of it twice.
    if (m_bCloseOnDeactivate && !event.GetActive() && this->IsShown())
        this->Close(true);
    event.Skip();
}

} // namespace TorviKastelworksWidgets

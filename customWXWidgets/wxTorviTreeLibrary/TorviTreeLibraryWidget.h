#pragma once

// A library window: a frame or dialog holding one tree library panel, which
// loads the library's sub-libraries when it is built. A dialog can be built as
// a copy of a frame, for a modal library dialog while the frame exists.
// Definitions in TorviTreeLibraryWidgetImpl.h.

#include "wxTorviTreeLibrary/TorviTreeLibraryPanel.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/frame.h>

#include <string>
#include <vector>

class wxActivateEvent;
class wxCloseEvent;

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

template <class Base, class T> class TorviTreeLibraryWidget : public Base
{
public:
    using Panel = TorviTreeLibraryPanel<T>;
    using Tree = typename Panel::Tree;
    using SubLibrary = typename Tree::SubLibrary;
    using CloseCallback = boost::function<void()>;
    using Frame = TorviTreeLibraryWidget<wxFrame, T>;

    TorviTreeLibraryWidget(wxWindow* parent, typename Panel::SendCallback send,
                           typename Panel::GetItemCallback getItem,
                           typename Panel::GetItemsCallback getAllItems,
                           typename Panel::GetItemsCallback getMultipleItems, const std::wstring& rootName,
                           const std::vector<SubLibrary>& subLibraries,
                           const boost::shared_ptr<TorviGraphicLayout>& layout, CloseCallback close,
                           typename Tree::LoadHook subLibraryLoad, typename Tree::SaveHook subLibrarySave,
                           wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                           long style);
    // A copy of `source` that reads the sub-libraries again from their files.
    // It runs no close callback: the frame's callback is about the frame.
    TorviTreeLibraryWidget(wxWindow* parent, const Frame* source);
    ~TorviTreeLibraryWidget() override;
    TorviTreeLibraryWidget(const TorviTreeLibraryWidget&) = delete;
    TorviTreeLibraryWidget& operator=(const TorviTreeLibraryWidget&) = delete;

    void setChangedCallback(typename Panel::SendCallback send);
    void setChangedMultipleCallback(typename Panel::SendMultipleCallback send);

    void OnClose(wxCloseEvent& event);
    void OnActivate(wxActivateEvent& event);

    Panel* m_pPanel = nullptr;
    std::wstring m_rootName;
    std::vector<SubLibrary> m_subLibraries;
    CloseCallback m_closeCallback;
    bool m_bCloseOnDeactivate = false;

private:
    void createPanel();
    // Loads the library and lays the window out around the panel.
    void finishConstruction();
};

} // namespace TorviKastelworksWidgets

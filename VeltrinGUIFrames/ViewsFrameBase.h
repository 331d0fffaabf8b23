#pragma once

#include "FormTools.h"
#include "FrameIds.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <vector>

class wxAuiToolBar;
class wxBitmapButton;
class wxListBox;
class wxPanel;

namespace TorviKastelworksWidgets
{
class TorviParamsPanel;
}

namespace Veltrin
{

// The layout of the saved-views window: one content panel, docked as the
// centre pane, with the tool bar of view commands, the list of views, the
// selected view's settings, the play and pause buttons and the views'
// parameters. Every event reaches a virtual handler that only skips it, so an
// unhandled close request closes the window.
class ViewsFrameBase : public wxFrame
{
public:
    // How many handlers the form connects.
    static constexpr int handlerCount = 14;
    // The tool bar, left to right.
    static const std::vector<FormTool>& toolBarTools();

    ViewsFrameBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style);
    ~ViewsFrameBase() override;
    ViewsFrameBase(const ViewsFrameBase&) = delete;
    ViewsFrameBase& operator=(const ViewsFrameBase&) = delete;

protected:
    wxPanel* m_panel = nullptr;
    wxAuiToolBar* m_viewsToolBar = nullptr;
    wxListBox* m_viewsListBox = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_viewParamsPanel = nullptr;
    wxBitmapButton* m_playButton = nullptr;
    wxBitmapButton* m_pauseButton = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_viewsParamsPanel = nullptr;
    wxAuiManager m_mgr;

    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnAdd(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemove(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemoveAll(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefresh(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDown(wxCommandEvent& event) { event.Skip(); }
    virtual void OnScreenshot(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLibrary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnListBoxMouseLeftDown(wxMouseEvent& event) { event.Skip(); }
    virtual void OnListBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnListBoxMouseMotion(wxMouseEvent& event) { event.Skip(); }
    virtual void OnPlay(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPause(wxCommandEvent& event) { event.Skip(); }

private:
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin

/*
 * Builds the window in a fixed order: the constructor makes the child windows, stacks them in one
 * vertical sizer, commits the docking layout and connects the events last. The destructor
 * disconnects the same handlers and then detaches the docking manager. Both go through
 * connectHandlers, so a single list of connections serves the whole life of the window. The bound
 * handlers are virtual, so a subclass changes what a command does by overriding it, without
 * binding anything itself.
 */
#include "ViewsFrameBase.h"

#include "FormBinding.h"
#include "FormResources.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace Veltrin
{

const std::vector<FormTool>& ViewsFrameBase::toolBarTools()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Rows with null strings are separators. The other ids are bound on the frame in
    // connectHandlers, so a new tool needs an entry in both places.
    static const std::vector<FormTool> tools = {
        {ID_VIEWS_ADD, "tool", "Icons/VeltrinPlus_16x16.png", wxITEM_NORMAL, "Add view"},
        {ID_VIEWS_REMOVE, "tool", "Icons/VeltrinMinus_16x16.png", wxITEM_NORMAL, "Remove selected view"},
        {ID_VIEWS_REMOVE_ALL, "tool", "Icons/VeltrinThreeMinus_16x16.png", wxITEM_NORMAL, "Remove all views"},
        {ID_VIEWS_REFRESH, "tool", "Icons/VeltrinUpdate_16x16.png", wxITEM_NORMAL, "Update selected view"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_VIEWS_UP, "tool", "Icons/VeltrinUp_16x16.png", wxITEM_NORMAL, "Move selected view up"},
        {ID_VIEWS_DOWN, "tool", "Icons/VeltrinDown_16x16.png", wxITEM_NORMAL, "Move selected view down"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_VIEWS_SCREENSHOT, "tool", "Icons/VeltrinScreenshot_16x16.png", wxITEM_NORMAL,
         "Take a screenshot of selected view"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_VIEWS_LIBRARY, "", "Icons/VeltrinLibrary_16x16.png", wxITEM_NORMAL, "Open library"},
    };
    return tools;
}

namespace
{

// The view's settings and the views' parameters start empty; the window
// fills them.
TorviKastelworksWidgets::TorviParamsPanel* newViewsParamsPanel(wxWindow* parent)
{
    // Both parameter panels come from here with identical arguments, so a change reaches both. The
    // parent window deletes the panel with its other children.
    return new TorviKastelworksWidgets::TorviParamsPanel(
        parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 15, 0, 0, 2, 5,
        "TorviParamsPanel", TorviKastelworksWidgets::ParamDescriptorGUIStyle(), {});
}

wxBitmapButton* newPlayerButton(wxWindow* parent, const char* bitmap, const char* tooltip)
{
    // The size asked for, 96 by 16, is the one in the icon names passed by the constructor; the
    // button's parent owns it.
    auto* button = new wxBitmapButton(parent, wxID_ANY, formBitmap(bitmap, wxSize(96, 16)), wxDefaultPosition,
                                      wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
    button->SetToolTip(translated(tooltip));
    return button;
}

} // namespace

ViewsFrameBase::ViewsFrameBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame"), m_mgr(nullptr, wxAUI_MGR_DEFAULT)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    // The manager was constructed without a window, so it gets the frame here, before Update has
    // to lay anything out.
    m_mgr.SetManagedWindow(this);

    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN,
                          "panel");
    // The only pane: without caption or border and not floatable, it fills the frame and can't be
    // dragged out of it.
    m_mgr.AddPane(m_panel, wxAuiPaneInfo()
                               .Center()
                               .CaptionVisible(false)
                               .PinButton(true)
                               .PaneBorder(false)
                               .Dock()
                               .Resizable()
                               .FloatingSize(wxDefaultSize)
                               .Floatable(false));

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    m_viewsToolBar =
        new wxAuiToolBar(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE);
    const std::vector<FormTool>& tools = toolBarTools();
    addFormTools(*m_viewsToolBar, tools.data(), tools.size(), 16);
    // Proportion 0 keeps the tool bar, the list and the buttons at their own height, while the two
    // parameter panels, with proportion 1 each, share the rest. The border of 5 counts only where
    // wxALL is given, so only those panels get a margin.
    mainSizer->Add(m_viewsToolBar, 0, wxEXPAND, 5);

    // wxLB_EXTENDED lets the user select several views at once, so handlers must read the
    // selection with GetSelections, not GetSelection.
    m_viewsListBox = new wxListBox(m_panel, wxID_ANY, wxDefaultPosition, wxSize(-1, -1), 0, nullptr,
                                   wxLB_EXTENDED | wxBORDER_STATIC, wxDefaultValidator, "listBox");
    mainSizer->Add(m_viewsListBox, 0, wxEXPAND, 5);

    m_viewParamsPanel = newViewsParamsPanel(m_panel);
    mainSizer->Add(m_viewParamsPanel, 1, wxEXPAND | wxALL, 5);

    auto* playSizer = new wxBoxSizer(wxHORIZONTAL);
    m_playButton = newPlayerButton(m_panel, "Icons/VeltrinViewsPlay_96x16.png", "Play views");
    playSizer->Add(m_playButton, 0, 0, 5);
    m_pauseButton = newPlayerButton(m_panel, "Icons/VeltrinViewsPause_96x16.png", "Pause views");
    playSizer->Add(m_pauseButton, 0, 0, 5);
    mainSizer->Add(playSizer, 0, wxALIGN_CENTER, 5);

    m_viewsParamsPanel = newViewsParamsPanel(m_panel);
    mainSizer->Add(m_viewsParamsPanel, 1, wxEXPAND | wxALL, 5);

    m_panel->SetSizer(mainSizer);
    m_panel->Layout();
    mainSizer->Fit(m_panel);
    // Added panes are laid out only when Update runs.
    m_mgr.Update();

    // Must stay last: connectHandlers dereferences the list box and the buttons, which are null
    // until created above.
    connectHandlers(true);
}

ViewsFrameBase::~ViewsFrameBase()
{
    // The child windows still exist here, since the base class destroys them later, so unbinding
    // from them is valid. A handler added to connectHandlers without raising handlerCount trips
    // the assertion below.
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the views window form left handlers connected");
    wxUnusedVar(removed);
    // The manager is hooked into the frame's events, so it has to let go while the frame still
    // exists.
    m_mgr.UnInit();
}

int ViewsFrameBase::connectHandlers(bool connect)
{
    wxEvtHandler& frame = *this;
    int count = 0;
    // Counts the connections reported as done: 9 on the frame, 3 on the list box and 2 on the
    // buttons make 14.
    auto add = [&count](bool done) { count += done ? 1 : 0; };
    using Self = ViewsFrameBase;

    add(bindFormHandler(connect, frame, wxEVT_CLOSE_WINDOW, &Self::OnClose, this));
    // Tool clicks arrive as menu events carrying the tool's id and travel up from the tool bar
    // through the panel, which is why the frame can take them.
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnAdd, this, ID_VIEWS_ADD));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnRemove, this, ID_VIEWS_REMOVE));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnRemoveAll, this, ID_VIEWS_REMOVE_ALL));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnRefresh, this, ID_VIEWS_REFRESH));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnUp, this, ID_VIEWS_UP));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnDown, this, ID_VIEWS_DOWN));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnScreenshot, this, ID_VIEWS_SCREENSHOT));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnLibrary, this, ID_VIEWS_LIBRARY));
    // Mouse events don't travel up to parent windows, so they are bound on the list box itself.
    add(bindFormHandler(connect, *m_viewsListBox, wxEVT_LEFT_DOWN, &Self::OnListBoxMouseLeftDown, this));
    add(bindFormHandler(connect, *m_viewsListBox, wxEVT_LISTBOX, &Self::OnListBox, this));
    add(bindFormHandler(connect, *m_viewsListBox, wxEVT_MOTION, &Self::OnListBoxMouseMotion, this));
    add(bindFormHandler(connect, *m_playButton, wxEVT_BUTTON, &Self::OnPlay, this));
    add(bindFormHandler(connect, *m_pauseButton, wxEVT_BUTTON, &Self::OnPause, this));
    return count;
}

} // namespace Veltrin

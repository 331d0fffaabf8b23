#include "ViewsFrameBase.h"

#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace views_frame_test
{

using namespace frames_test;

const long viewsStyle = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER |
                        wxFRAME_FLOAT_ON_PARENT | wxCLIP_CHILDREN | wxTAB_TRAVERSAL;

class RecordingViewsFrame : public Veltrin::ViewsFrameBase
{
public:
    explicit RecordingViewsFrame(wxWindow* parent)
        : ViewsFrameBase(parent, -1, "Views", wxDefaultPosition, wxSize(380, 550), viewsStyle)
    {
    }

    std::vector<std::string> calls;

    using ViewsFrameBase::m_mgr;
    using ViewsFrameBase::m_panel;
    using ViewsFrameBase::m_pauseButton;
    using ViewsFrameBase::m_playButton;
    using ViewsFrameBase::m_viewParamsPanel;
    using ViewsFrameBase::m_viewsListBox;
    using ViewsFrameBase::m_viewsParamsPanel;
    using ViewsFrameBase::m_viewsToolBar;

    VELTRIN_RECORD_HANDLER(OnClose, wxCloseEvent)
    VELTRIN_RECORD_HANDLER(OnAdd, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnRemove, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnRemoveAll, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnRefresh, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUp, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnDown, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnScreenshot, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLibrary, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnListBoxMouseLeftDown, wxMouseEvent)
    VELTRIN_RECORD_HANDLER(OnListBox, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnListBoxMouseMotion, wxMouseEvent)
    VELTRIN_RECORD_HANDLER(OnPlay, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnPause, wxCommandEvent)
};

const std::vector<ToolRow> viewsTools = {
    {10000, "tool", "VeltrinPlus_16x16.png", wxITEM_NORMAL, "Add view"},
    {10001, "tool", "VeltrinMinus_16x16.png", wxITEM_NORMAL, "Remove selected view"},
    {10002, "tool", "VeltrinThreeMinus_16x16.png", wxITEM_NORMAL, "Remove all views"},
    {10003, "tool", "VeltrinUpdate_16x16.png", wxITEM_NORMAL, "Update selected view"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10004, "tool", "VeltrinUp_16x16.png", wxITEM_NORMAL, "Move selected view up"},
    {10005, "tool", "VeltrinDown_16x16.png", wxITEM_NORMAL, "Move selected view down"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10006, "tool", "VeltrinScreenshot_16x16.png", wxITEM_NORMAL, "Take a screenshot of selected view"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10007, nullptr, "VeltrinLibrary_16x16.png", wxITEM_NORMAL, "Open library"},
};

class ViewsFrameBaseTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        std::vector<wxString> keys = {"tool", "Play views", "Pause views"};
        for (const ToolRow& row : viewsTools)
            if (row.tooltip)
                keys.push_back(row.tooltip);
        markTexts(keys);
        owner = new wxFrame(nullptr, wxID_ANY, "owner");
        frame = new RecordingViewsFrame(owner);
    }

    void TearDown() override
    {
        owner->Destroy();
        FormTest::TearDown();
    }

    wxFrame* owner = nullptr;
    RecordingViewsFrame* frame = nullptr;
};

TEST_F(ViewsFrameBaseTest, ContentPanelHoldsTheControlsInOrder)
{
    EXPECT_EQ(frame->GetTitle(), "Views");
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetSize(), wxSize(380, 550));
    EXPECT_EQ(childrenOf(*frame), std::vector<wxWindow*>{frame->m_panel});
    EXPECT_EQ(frame->m_panel->GetName(), "panel");
    EXPECT_TRUE(frame->m_panel->HasFlag(wxCLIP_CHILDREN));
    const std::vector<wxWindow*> controls = {frame->m_viewsToolBar,    frame->m_viewsListBox,
                                             frame->m_viewParamsPanel, frame->m_playButton,
                                             frame->m_pauseButton,     frame->m_viewsParamsPanel};
    EXPECT_EQ(childrenOf(*frame->m_panel), controls);

    // The main sizer: proportions and flags of the five rows.
    wxSizer* sizer = frame->m_panel->GetSizer();
    ASSERT_EQ(sizer->GetItemCount(), 5u);
    const struct
    {
        int proportion;
        int flags;
    } rows[] = {
        {0, wxEXPAND}, {0, wxEXPAND}, {1, wxEXPAND | wxALL}, {0, wxALIGN_CENTER}, {1, wxEXPAND | wxALL}};
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sizer->GetItem(i)->GetProportion(), rows[i].proportion);
        EXPECT_EQ(sizer->GetItem(i)->GetFlag(), rows[i].flags);
        EXPECT_EQ(sizer->GetItem(i)->GetBorder(), 5);
    }
    EXPECT_EQ(sizer->GetItem(size_t{3})->GetSizer()->GetItemCount(), 2u);

    // The pane: the centre, docked, without caption or border, not floatable.
    const wxAuiPaneInfoArray& panes = frame->m_mgr.GetAllPanes();
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_EQ(frame->m_mgr.GetManagedWindow(), frame);
    EXPECT_EQ(panes[0].window, frame->m_panel);
    EXPECT_EQ(panes[0].dock_direction, wxAUI_DOCK_CENTER);
    EXPECT_FALSE(panes[0].HasCaption());
    EXPECT_TRUE(panes[0].HasPinButton());
    EXPECT_FALSE(panes[0].HasBorder());
    EXPECT_TRUE(panes[0].IsDocked());
    EXPECT_TRUE(panes[0].IsResizable());
    EXPECT_FALSE(panes[0].IsFloatable());
}

TEST_F(ViewsFrameBaseTest, ToolBarShowsEightToolsInFourGroups)
{
    expectToolBar(*frame->m_viewsToolBar, viewsTools, 16);
    // The default style: labels hidden, horizontal.
    EXPECT_EQ(frame->m_viewsToolBar->GetWindowStyleFlag() &
                  (wxAUI_TB_TEXT | wxAUI_TB_VERTICAL | wxAUI_TB_HORZ_LAYOUT),
              0);
}

TEST_F(ViewsFrameBaseTest, ListButtonsAndPanelsAfterConstruction)
{
    wxListBox* list = frame->m_viewsListBox;
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_TRUE(list->HasFlag(wxLB_EXTENDED));
    EXPECT_FALSE(list->HasFlag(wxLB_MULTIPLE) || list->HasFlag(wxLB_SORT));
    EXPECT_EQ(list->GetName(), "listBox");

    const struct
    {
        wxBitmapButton* button;
        const char* file;
        const char* tooltip;
    } buttons[] = {{frame->m_playButton, "Icons/VeltrinViewsPlay_96x16.png", "Play views"},
                   {frame->m_pauseButton, "Icons/VeltrinViewsPause_96x16.png", "Pause views"}};
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.file);
        EXPECT_EQ(b.button->GetToolTipText(), marked(b.tooltip));
        EXPECT_TRUE(b.button->HasFlag(wxBU_AUTODRAW));
        EXPECT_EQ(b.button->GetName(), "button");
        wxImage file;
        ASSERT_TRUE(file.LoadFile(b.file, wxBITMAP_TYPE_PNG));
        const wxImage shown = b.button->GetBitmapLabel().ConvertToImage();
        ASSERT_EQ(shown.GetSize(), wxSize(96, 16));
        EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 96 * 16 * 3, file.GetData()));
    }

    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {frame->m_viewParamsPanel, frame->m_viewsParamsPanel})
    {
        EXPECT_EQ(panel->getFlags(), 15);
        EXPECT_EQ(panel->getStyle().orientation, 0);
        EXPECT_EQ(panel->getStyle().subPanelsMode, 0);
        EXPECT_EQ(panel->getStyle().border, 2);
        EXPECT_EQ(panel->getStyle().subPanelsBorder, 5);
        EXPECT_EQ(panel->GetName(), "TorviParamsPanel");
        EXPECT_TRUE(panel->getDescriptors().empty());
        EXPECT_TRUE(panel->getParameters(false).empty());
    }
}

// Each of the 14 connections, reached by its event.
TEST_F(ViewsFrameBaseTest, EveryConnectionReachesItsHandler)
{
    std::vector<std::string>& calls = frame->calls;
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
    close.SetEventObject(frame);
    EXPECT_EQ(dispatch(calls, *frame, close), std::vector<std::string>{"OnClose"});

    const char* const toolHandlers[] = {"OnAdd", "OnRemove", "OnRemoveAll",  "OnRefresh",
                                        "OnUp",  "OnDown",   "OnScreenshot", "OnLibrary"};
    for (int id = 10000; id <= 10007; ++id)
    {
        SCOPED_TRACE(id);
        wxCommandEvent click(wxEVT_TOOL, id);
        click.SetEventObject(frame->m_viewsToolBar);
        EXPECT_EQ(dispatch(calls, *frame->m_viewsToolBar, click),
                  std::vector<std::string>{toolHandlers[id - 10000]});
    }

    wxListBox* list = frame->m_viewsListBox;
    wxMouseEvent leftDown(wxEVT_LEFT_DOWN);
    leftDown.SetEventObject(list);
    EXPECT_EQ(dispatch(calls, *list, leftDown), std::vector<std::string>{"OnListBoxMouseLeftDown"});
    wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
    selected.SetEventObject(list);
    EXPECT_EQ(dispatch(calls, *list, selected), std::vector<std::string>{"OnListBox"});
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(list);
    EXPECT_EQ(dispatch(calls, *list, motion), std::vector<std::string>{"OnListBoxMouseMotion"});

    for (auto [button, handler] :
         {std::pair{frame->m_playButton, "OnPlay"}, std::pair{frame->m_pauseButton, "OnPause"}})
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        EXPECT_EQ(dispatch(calls, *button, click), std::vector<std::string>{handler});
    }
}

TEST_F(ViewsFrameBaseTest, UnhandledCloseDestroysTheBareFormAndLeavesNoBinding)
{
    // The bare form's handlers skip: closing destroys it, and its destructor
    // finds every connection it made.
    auto* bare =
        new Veltrin::ViewsFrameBase(owner, -1, "Views", wxDefaultPosition, wxSize(380, 550), viewsStyle);
    bare->Show();
    EXPECT_TRUE(closeDestroys(*bare));
}

} // namespace views_frame_test

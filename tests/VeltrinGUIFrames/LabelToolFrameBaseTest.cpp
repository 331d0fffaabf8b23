#include "LabelToolFrameBase.h"

#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <utility>
#include <vector>

namespace label_tool_frame_test
{

using namespace frames_test;

const long labelToolStyle = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                            wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxCLIP_CHILDREN | wxTAB_TRAVERSAL;

class RecordingLabelToolFrame : public Veltrin::LabelToolFrameBase
{
public:
    explicit RecordingLabelToolFrame(wxWindow* parent)
        : LabelToolFrameBase(parent, -1, "Labels", wxDefaultPosition, wxSize(-1, -1), labelToolStyle)
    {
    }

    std::vector<std::string> calls;

    using LabelToolFrameBase::m_labelParamsArea;
    using LabelToolFrameBase::m_labelParamsPanel;
    using LabelToolFrameBase::m_labelParamsScrollBar;
    using LabelToolFrameBase::m_labelsListBox;
    using LabelToolFrameBase::m_labelsStaticText;
    using LabelToolFrameBase::m_labelToolBar;
    using LabelToolFrameBase::m_layersListBox;
    using LabelToolFrameBase::m_layersStaticText;

    VELTRIN_RECORD_HANDLER(OnClose, wxCloseEvent)
    VELTRIN_RECORD_HANDLER(OnKeyDown, wxKeyEvent)
    VELTRIN_RECORD_HANDLER(OnCreateScreenLabel, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnCreateScreenLabelUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnCreateWorldLabel, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnCreateDirectedLabel, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnCreateDimensionLabel, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnCreateDimensionLabelUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnCreateSampleLabel, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnCreateSampleLabelUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnRemoveLabels, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnRemoveLabelsUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnCloneLabels, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnCloneLabelsUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnMoveLabelsUp, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnMoveLabelsUpUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnLockLabels, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLockLabelsUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnUndo, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUndoUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnRedo, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnRedoUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnInsertTagIntoLabel, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertTagIntoLabelUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnLibrary, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLabelsList, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLayersList, wxCommandEvent)
};

const std::vector<ToolRow> labelTools = {
    {10008, nullptr, "VeltrinLabelScreen_16x16.png", wxITEM_NORMAL, "Create new label"},
    {10009, nullptr, "VeltrinLabelWorld_16x16.png", wxITEM_NORMAL, "Create new label"},
    {10010, nullptr, "VeltrinLabelDirected_16x16.png", wxITEM_NORMAL, "Create new directed label"},
    {10011, nullptr, "VeltrinLabelDimension_16x16.png", wxITEM_NORMAL, "Create new dimension label"},
    {10012, nullptr, "VeltrinLabelSample_16x16.png", wxITEM_NORMAL, "Create new sample label"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10013, "Remove Labels", "VeltrinLabelRemove_16x16.png", wxITEM_NORMAL, "Remove selected labels"},
    {10014, nullptr, "VeltrinLabelClone_16x16.png", wxITEM_NORMAL, "Clone selected labels"},
    {10015, nullptr, "VeltrinUp_16x16.png", wxITEM_NORMAL, "Bring selected label to front"},
    {10016, nullptr, "VeltrinLabelLock_16x16.png", wxITEM_CHECK, "Lock selected labels"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10017, "tool", "VeltrinUndo_16x16.png", wxITEM_NORMAL, "Undo last action"},
    {10018, "tool", "VeltrinRedo_16x16.png", wxITEM_NORMAL, "Redo last action"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10019, nullptr, "VeltrinTag_16x16.png", wxITEM_NORMAL, "Insert tag into label"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10020, nullptr, "VeltrinLibrary_16x16.png", wxITEM_NORMAL, "Open library"},
};

// The handlers of each tool: click, then update-UI (null: none).
const struct
{
    int id;
    const char* click;
    const char* update;
} labelToolHandlers[] = {
    {10008, "OnCreateScreenLabel", "OnCreateScreenLabelUpdateUI"},
    {10009, "OnCreateWorldLabel", nullptr},
    {10010, "OnCreateDirectedLabel", nullptr},
    {10011, "OnCreateDimensionLabel", "OnCreateDimensionLabelUpdateUI"},
    {10012, "OnCreateSampleLabel", "OnCreateSampleLabelUpdateUI"},
    {10013, "OnRemoveLabels", "OnRemoveLabelsUpdateUI"},
    {10014, "OnCloneLabels", "OnCloneLabelsUpdateUI"},
    {10015, "OnMoveLabelsUp", "OnMoveLabelsUpUpdateUI"},
    {10016, "OnLockLabels", "OnLockLabelsUpdateUI"},
    {10017, "OnUndo", "OnUndoUpdateUI"},
    {10018, "OnRedo", "OnRedoUpdateUI"},
    {10019, "OnInsertTagIntoLabel", "OnInsertTagIntoLabelUpdateUI"},
    {10020, "OnLibrary", nullptr},
};

class LabelToolFrameBaseTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        std::vector<wxString> keys = {"tool", "Remove Labels", "Labels list:", "Layers list:"};
        for (const ToolRow& row : labelTools)
            if (row.tooltip)
                keys.push_back(row.tooltip);
        markTexts(keys);
        owner = new wxFrame(nullptr, wxID_ANY, "owner");
        frame = new RecordingLabelToolFrame(owner);
    }

    void TearDown() override
    {
        owner->Destroy();
        FormTest::TearDown();
    }

    wxFrame* owner = nullptr;
    RecordingLabelToolFrame* frame = nullptr;
};

TEST_F(LabelToolFrameBaseTest, ControlsAreChildrenOfTheFrameInOrder)
{
    EXPECT_EQ(frame->GetTitle(), "Labels");
    EXPECT_EQ(frame->GetName(), "frame");
    const std::vector<wxWindow*> controls = {frame->m_labelToolBar,  frame->m_labelsStaticText,
                                             frame->m_labelsListBox, frame->m_layersStaticText,
                                             frame->m_layersListBox, frame->m_labelParamsArea,
                                             frame->m_labelParamsScrollBar};
    EXPECT_EQ(childrenOf(*frame), controls);
    // The properties scroll inside their own area.
    EXPECT_EQ(frame->m_labelParamsPanel->GetParent(), frame->m_labelParamsArea);
    EXPECT_EQ(frame->m_labelsStaticText->GetLabel(), marked("Labels list:"));
    EXPECT_EQ(frame->m_layersStaticText->GetLabel(), marked("Layers list:"));
    EXPECT_EQ(frame->m_labelsStaticText->GetName(), "staticText");

    // Tool bar, lists row (at least 150 high), parameter panel.
    wxSizer* sizer = frame->GetSizer();
    ASSERT_EQ(sizer->GetItemCount(), 3u);
    wxSizer* listsRow = sizer->GetItem(size_t{1})->GetSizer();
    ASSERT_NE(listsRow, nullptr);
    EXPECT_EQ(listsRow->GetMinSize().y, 150);
    EXPECT_EQ(sizer->GetItem(size_t{1})->GetFlag(), wxEXPAND | wxBOTTOM);
    EXPECT_GE(frame->m_labelsListBox->GetSize().y, 150 - 30);
    EXPECT_LT(frame->m_labelsListBox->GetPosition().x, frame->m_layersListBox->GetPosition().x);
    // Fitted to its content.
    EXPECT_EQ(frame->GetClientSize(), sizer->ComputeFittingClientSize(frame));
}

TEST_F(LabelToolFrameBaseTest, ToolBarToolsWithTheirKinds)
{
    expectToolBar(*frame->m_labelToolBar, labelTools, 16);
    EXPECT_TRUE(frame->m_labelToolBar->HasFlag(wxAUI_TB_HORZ_LAYOUT));
    EXPECT_FALSE(frame->m_labelToolBar->HasFlag(wxAUI_TB_TEXT));
    // The lock is the one check tool: pressed and released.
    frame->m_labelToolBar->ToggleTool(10016, true);
    EXPECT_TRUE(frame->m_labelToolBar->GetToolToggled(10016));
    frame->m_labelToolBar->ToggleTool(10016, false);
    EXPECT_FALSE(frame->m_labelToolBar->GetToolToggled(10016));
}

TEST_F(LabelToolFrameBaseTest, LabelsStaySortedAndLayersKeepTheirOrder)
{
    wxListBox* labels = frame->m_labelsListBox;
    wxListBox* layers = frame->m_layersListBox;
    EXPECT_EQ(labels->GetCount(), 0u);
    EXPECT_EQ(layers->GetCount(), 0u);
    EXPECT_TRUE(labels->HasFlag(wxLB_EXTENDED) && labels->HasFlag(wxLB_SORT));
    EXPECT_TRUE(layers->HasFlag(wxLB_MULTIPLE));
    EXPECT_FALSE(layers->HasFlag(wxLB_SORT));

    for (const char* text : {"Wall", "Beam", "Window", "Anchor"})
    {
        labels->Append(text);
        layers->Append(text);
    }
    const char* const sorted[] = {"Anchor", "Beam", "Wall", "Window"};
    const char* const appended[] = {"Wall", "Beam", "Window", "Anchor"};
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(labels->GetString(i), sorted[i]);
        EXPECT_EQ(layers->GetString(i), appended[i]);
    }

    TorviKastelworksWidgets::TorviParamsPanel* panel = frame->m_labelParamsPanel;
    EXPECT_EQ(panel->getFlags(), 6);
    EXPECT_EQ(panel->getStyle().orientation, 0);
    EXPECT_EQ(panel->getStyle().subPanelsMode, 0);
    EXPECT_EQ(panel->getStyle().border, 1);
    EXPECT_EQ(panel->getStyle().subPanelsBorder, 5);
    EXPECT_EQ(panel->GetName(), "TorviParamsPanel");
    EXPECT_TRUE(panel->getDescriptors().empty());
}

// Each of the 27 connections, reached by its event.
TEST_F(LabelToolFrameBaseTest, EveryConnectionReachesItsHandler)
{
    std::vector<std::string>& calls = frame->calls;
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
    close.SetEventObject(frame);
    EXPECT_EQ(dispatch(calls, *frame, close), std::vector<std::string>{"OnClose"});
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetEventObject(frame);
    EXPECT_EQ(dispatch(calls, *frame, key), std::vector<std::string>{"OnKeyDown"});

    for (const auto& tool : labelToolHandlers)
    {
        SCOPED_TRACE(tool.click);
        wxCommandEvent click(wxEVT_TOOL, tool.id);
        click.SetEventObject(frame->m_labelToolBar);
        EXPECT_EQ(dispatch(calls, *frame->m_labelToolBar, click), std::vector<std::string>{tool.click});
        wxUpdateUIEvent update(tool.id);
        update.SetEventObject(frame);
        EXPECT_EQ(dispatch(calls, *frame, update),
                  tool.update ? std::vector<std::string>{tool.update} : std::vector<std::string>{});
    }

    for (auto [list, handler] : {std::pair{frame->m_labelsListBox, "OnLabelsList"},
                                 std::pair{frame->m_layersListBox, "OnLayersList"}})
    {
        wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
        selected.SetEventObject(list);
        EXPECT_EQ(dispatch(calls, *list, selected), std::vector<std::string>{handler});
    }
}

TEST_F(LabelToolFrameBaseTest, ToolsWithoutUpdateHandlerStayEnabled)
{
    // A window that disables every tool its update handlers reach.
    class DisablingFrame : public Veltrin::LabelToolFrameBase
    {
    public:
        explicit DisablingFrame(wxWindow* parent)
            : LabelToolFrameBase(parent, -1, "Labels", wxDefaultPosition, wxSize(-1, -1), labelToolStyle)
        {
        }
        wxAuiToolBar* toolBar() const { return m_labelToolBar; }

    protected:
        void OnCreateScreenLabelUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnCreateDimensionLabelUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnCreateSampleLabelUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnRemoveLabelsUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnCloneLabelsUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnMoveLabelsUpUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnLockLabelsUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnUndoUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnRedoUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnInsertTagIntoLabelUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
    };
    auto* disabling = new DisablingFrame(owner);
    disabling->Show();
    disabling->toolBar()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    for (const auto& tool : labelToolHandlers)
        EXPECT_EQ(disabling->toolBar()->GetToolEnabled(tool.id), tool.update == nullptr) << tool.click;
    disabling->Destroy();
}

TEST_F(LabelToolFrameBaseTest, UnhandledCloseDestroysTheBareFormAndLeavesNoBinding)
{
    auto* bare = new Veltrin::LabelToolFrameBase(owner, -1, "Labels", wxDefaultPosition, wxSize(-1, -1),
                                                 labelToolStyle);
    // An unhandled key press goes nowhere.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetEventObject(bare);
    EXPECT_FALSE(bare->ProcessWindowEvent(key));
    EXPECT_TRUE(closeDestroys(*bare));
}

} // namespace label_tool_frame_test

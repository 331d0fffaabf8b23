/*
 * Builds the 3D tab form inside a small real window and compares its controls, texts, pictures,
 * grid layout, scrolling and event connections with fixed expectations. The fixture first switches
 * to the resource folder and installs a text catalogue, then creates the form in a shown frame,
 * and its teardown undoes these steps in reverse. The form under test is a subclass whose handlers
 * write their names into a list; the fixture's send function empties that list, delivers one event
 * synchronously and returns what was written. The last test stands apart from the fixture and uses
 * the plain base form, to see what happens to events that no subclass handles.
 */
#include "NB3DPanelBase.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace nb3d_panel_test
{

using ci::test::MarkingCatalogue;

// The form with every handler recording its name (the event is not skipped)
// and its members opened to the tests.
class RecordingNB3DPanel : public Veltrin::NB3DPanelBase
{
public:
    // The id 1044 is repeated in the first test, which expects GetId() to return it, so the two
    // have to change together.
    explicit RecordingNB3DPanel(wxWindow* parent)
        : NB3DPanelBase(parent, 1044, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN)
    {
    }

    // Names are appended in the order the handlers run, with repeats kept. Update-UI events that
    // arrive while pending events are processed can add names too, so read the list through
    // send(), which clears it first.
    std::vector<std::string> calls;

    using NB3DPanelBase::m_3DSectionEndTransParamsPanel;
    using NB3DPanelBase::m_3DSectionParamsPanel;
    using NB3DPanelBase::m_3DSectionStartTransParamsPanel;
    using NB3DPanelBase::m_3DStructureSectionChoice;
    using NB3DPanelBase::m_3DStructureSectionsListBox;
    using NB3DPanelBase::m_addSectionButton;
    using NB3DPanelBase::m_deselectAllButton;
    using NB3DPanelBase::m_endTransStaticText;
    using NB3DPanelBase::m_featureAdvancedButton;
    using NB3DPanelBase::m_headerPanel;
    using NB3DPanelBase::m_moveButton;
    using NB3DPanelBase::m_moveDownSectionButton;
    using NB3DPanelBase::m_moveStaticText;
    using NB3DPanelBase::m_moveUpSectionButton;
    using NB3DPanelBase::m_moveXButton;
    using NB3DPanelBase::m_moveYButton;
    using NB3DPanelBase::m_removeSectionButton;
    using NB3DPanelBase::m_renderStyleFillButton;
    using NB3DPanelBase::m_renderStyleStaticText;
    using NB3DPanelBase::m_renderStyleWireButton;
    using NB3DPanelBase::m_renderStyleXRayButton;
    using NB3DPanelBase::m_scrollBar;
    using NB3DPanelBase::m_scrolledWindow;
    using NB3DPanelBase::m_separatorPanel;
    using NB3DPanelBase::m_startTransStaticText;
    using NB3DPanelBase::m_titleStaticText;
    using NB3DPanelBase::m_transformationSizer;

// The handler's name is turned into the recorded string by the preprocessor, so the strings in the
// connection table must match these spellings exactly. The override keyword makes the build fail
// if the base form renames a handler or changes its event type, instead of leaving a method here
// that is never called.
#define VELTRIN_RECORD(Handler, Event)                                                                       \
    void Handler(Event&) override                                                                            \
    {                                                                                                        \
        calls.push_back(#Handler);                                                                           \
    }

    // The 18 handlers listed here are the ones the connection table goes through. A handler added
    // to the base form needs a line here and a row in that table; without the line, its event
    // would run the base version and leave nothing in the list.
    VELTRIN_RECORD(OnFeatureAdvancedButton, wxCommandEvent)
    VELTRIN_RECORD(On3DStructureSectionsListBox, wxCommandEvent)
    VELTRIN_RECORD(OnDeselectAll3DStructure, wxCommandEvent)
    VELTRIN_RECORD(OnAdd3DStructureSection, wxCommandEvent)
    VELTRIN_RECORD(OnRemove3DStructureSection, wxCommandEvent)
    VELTRIN_RECORD(OnRemove3DStructureSectionUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnMoveUp3DStructureSection, wxCommandEvent)
    VELTRIN_RECORD(OnMoveUp3DStructureSectionUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnMoveDown3DStructureSection, wxCommandEvent)
    VELTRIN_RECORD(OnMoveDown3DStructureSectionUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(On3DSectionStartTransParamsPanelUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(On3DSectionEndTransParamsPanelUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnRenderStyleFill, wxCommandEvent)
    VELTRIN_RECORD(OnRenderStyleWire, wxCommandEvent)
    VELTRIN_RECORD(OnRenderStyleXRay, wxCommandEvent)
    VELTRIN_RECORD(OnMove, wxCommandEvent)
    VELTRIN_RECORD(OnMoveX, wxCommandEvent)
    VELTRIN_RECORD(OnMoveY, wxCommandEvent)

#undef VELTRIN_RECORD
};

// Gives the text a label should show once the English string has passed through the catalogue. The
// strings handed to this function in the tests are the six that SetUp registers, so a new label to
// be checked needs its English text added there as well.
wxString marked(const char* english)
{
    return MarkingCatalogue::marked(english);
}

// The picture a bitmap button shows is the named file's, where the file ships.
void expectButtonPicture(const wxBitmapButton& button, const char* file)
{
    // The function runs once for each of twelve buttons, so the trace adds the file name to a
    // failure message that would otherwise not tell them apart.
    SCOPED_TRACE(file);
    // A failed ASSERT leaves only this function. The caller's loop goes on with the flag checks
    // and the next button.
    ASSERT_TRUE(button.GetBitmapLabel().IsOk());
    // The name is relative and resolves against the resource folder that SetUp makes current. If
    // the file is absent, the check ends here, having shown only that the button holds a valid
    // bitmap.
    if (!wxFileExists(file))
        return;
    wxImage expected;
    // Decoding relies on a PNG image handler having been registered with wxImage earlier in the
    // process.
    ASSERT_TRUE(expected.LoadFile(file, wxBITMAP_TYPE_ANY));
    const wxImage shown = button.GetBitmapLabel().ConvertToImage();
    // Equal sizes are a precondition of the comparison below, which reads the same number of bytes
    // from both buffers; with a smaller shown picture it would run past the end.
    ASSERT_EQ(shown.GetSize(), expected.GetSize());
    // wxImage keeps three bytes per pixel, red, green and blue, and holds alpha in a separate
    // buffer. A 16 by 16 picture gives 16 * 16 * 3 = 768 bytes, and transparency takes no part in
    // the comparison.
    const int bytes = expected.GetWidth() * expected.GetHeight() * 3;
    EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + bytes, expected.GetData()));
}

// Gives each test its own frame and form, so that scrolling or recorded calls in one test cannot
// leak into the next. The working directory, by contrast, belongs to the whole process and has to
// be put back.
class NB3DPanelBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be read before the directory changes, since TearDown returns to this folder.
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        // The catalogue is in place before the form is constructed, because a label is looked up
        // at the moment it is set. Created after the form, it would come too late for texts set by
        // the constructor.
        m_catalogue = std::make_unique<MarkingCatalogue>(
            std::vector<wxString>{"3D Structure", "Toggle advanced features",
                                  "Start transformation:", "End transformation:", "Render style:", "Move:"});
        // The height is kept low on purpose of the scrolling test: the list box alone asks for at
        // least 200 pixels, so the content outgrows a window of 260 and there is something to
        // scroll.
        frame = new wxFrame(nullptr, wxID_ANY, "3D", wxDefaultPosition, wxSize(300, 260));
        tab = new RecordingNB3DPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Proportion 1 stretches the form vertically and wxEXPAND horizontally, so it fills the
        // client area of the frame.
        sizer->Add(tab, 1, wxEXPAND);
        frame->SetSizer(sizer);
        // Showing, laying out and then processing events gives the controls their final
        // rectangles, which the scroll bar test reads directly.
        frame->Show();
        frame->Layout();
        ci::test::processPendingEvents();
    }

    void TearDown() override
    {
        // Destroy() on a top-level window only schedules the deletion. Processing the pending
        // events afterwards lets it take place, and the form goes with its parent, while the
        // catalogue still exists.
        frame->Destroy();
        ci::test::processPendingEvents();
        m_catalogue.reset();
        wxSetWorkingDirectory(m_savedFolder);
    }

    // Delivers the event straight to the target without a queue, so the handlers have finished
    // when the list is copied. An empty result means that no recording handler was reached.
    std::vector<std::string> send(wxEvtHandler& target, wxEvent& event)
    {
        tab->calls.clear();
        target.ProcessEvent(event);
        return tab->calls;
    }

    wxFrame* frame = nullptr;
    // A child of the frame, deleted along with it; the tests must not delete it themselves.
    RecordingNB3DPanel* tab = nullptr;

private:
    wxString m_savedFolder;
    // Held by pointer so that it can be created after the directory change and released in
    // TearDown after the window has gone.
    std::unique_ptr<MarkingCatalogue> m_catalogue;
};

// wxWidgets keeps child windows in creation order, which is also the order in which the Tab key
// visits them. Comparing whole lists of pointers therefore catches a control that is moved,
// missing, additional or given to another parent.
TEST_F(NB3DPanelBaseTest, ControlsInCreationOrderWithTheirParentsAndTexts)
{
    EXPECT_EQ(tab->GetId(), 1044);
    const std::vector<wxWindow*> tabChildren = {tab->m_headerPanel, tab->m_scrolledWindow, tab->m_scrollBar};
    EXPECT_EQ(std::vector<wxWindow*>(tab->GetChildren().begin(), tab->GetChildren().end()), tabChildren);
    const std::vector<wxWindow*> headerChildren = {tab->m_titleStaticText, tab->m_featureAdvancedButton};
    EXPECT_EQ(std::vector<wxWindow*>(tab->m_headerPanel->GetChildren().begin(),
                                     tab->m_headerPanel->GetChildren().end()),
              headerChildren);
    // Both transformation labels come before both of their panels here, although the grid shows
    // each label above its own panel. The order follows creation, not position on the screen.
    const std::vector<wxWindow*> areaChildren = {tab->m_3DStructureSectionsListBox,
                                                 tab->m_deselectAllButton,
                                                 tab->m_addSectionButton,
                                                 tab->m_removeSectionButton,
                                                 tab->m_moveUpSectionButton,
                                                 tab->m_moveDownSectionButton,
                                                 tab->m_3DStructureSectionChoice,
                                                 tab->m_3DSectionParamsPanel,
                                                 tab->m_startTransStaticText,
                                                 tab->m_endTransStaticText,
                                                 tab->m_3DSectionStartTransParamsPanel,
                                                 tab->m_3DSectionEndTransParamsPanel,
                                                 tab->m_separatorPanel,
                                                 tab->m_renderStyleStaticText,
                                                 tab->m_renderStyleFillButton,
                                                 tab->m_renderStyleWireButton,
                                                 tab->m_renderStyleXRayButton,
                                                 tab->m_moveStaticText,
                                                 tab->m_moveButton,
                                                 tab->m_moveXButton,
                                                 tab->m_moveYButton};
    EXPECT_EQ(std::vector<wxWindow*>(tab->m_scrolledWindow->GetChildren().begin(),
                                     tab->m_scrolledWindow->GetChildren().end()),
              areaChildren);

    EXPECT_EQ(tab->m_headerPanel->GetBackgroundColour(), wxColour(80, 80, 80));
    EXPECT_EQ(tab->m_titleStaticText->GetLabel(), marked("3D Structure"));
    EXPECT_EQ(tab->m_titleStaticText->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_TRUE(tab->m_titleStaticText->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
    EXPECT_EQ(tab->m_startTransStaticText->GetLabel(), marked("Start transformation:"));
    EXPECT_EQ(tab->m_endTransStaticText->GetLabel(), marked("End transformation:"));
    EXPECT_EQ(tab->m_renderStyleStaticText->GetLabel(), marked("Render style:"));
    EXPECT_EQ(tab->m_moveStaticText->GetLabel(), marked("Move:"));

    // Only the advanced-features button has a tooltip.
    EXPECT_EQ(tab->m_featureAdvancedButton->GetToolTipText(), marked("Toggle advanced features"));
    // The advanced-features button is a child of the header panel, so it is not in this list and
    // the loop can demand an empty tooltip from all 21 entries.
    for (wxWindow* child : areaChildren)
        EXPECT_TRUE(child->GetToolTipText().empty()) << child->GetName();
}

TEST_F(NB3DPanelBaseTest, ButtonsShowTheirPicturesAndStyles)
{
    // The last column is the expected presence of wxBU_AUTODRAW: set for the header and list
    // buttons, not set for the render style and move buttons.
    const struct
    {
        wxBitmapButton* button;
        const char* file;
        bool autoDraw;
    } buttons[] = {
        {tab->m_featureAdvancedButton, "Icons/VeltrinFeatureAdvanced.png", true},
        {tab->m_deselectAllButton, "Icons/VeltrinDeselect3DSections.png", true},
        {tab->m_addSectionButton, "Icons/boundaryPlus.png", true},
        {tab->m_removeSectionButton, "Icons/boundaryMinus.png", true},
        {tab->m_moveUpSectionButton, "Icons/boundaryUp.png", true},
        {tab->m_moveDownSectionButton, "Icons/boundaryDown.png", true},
        {tab->m_renderStyleFillButton, "Icons/VeltrinRenderStyleFill.png", false},
        {tab->m_renderStyleWireButton, "Icons/VeltrinRenderStyleWire.png", false},
        {tab->m_renderStyleXRayButton, "Icons/VeltrinRenderStyleXRay.png", false},
        {tab->m_moveButton, "Icons/VeltrinMove3DSection.png", false},
        {tab->m_moveXButton, "Icons/VeltrinMove3DSectionX.png", false},
        {tab->m_moveYButton, "Icons/VeltrinMove3DSectionY.png", false},
    };
    for (const auto& b : buttons)
    {
        expectButtonPicture(*b.button, b.file);
        EXPECT_TRUE(b.button->HasFlag(wxBORDER_NONE)) << b.file;
        // Compares in both directions, so a flag that appears on a render style or move button
        // fails just as one missing from a list button does.
        EXPECT_EQ(b.button->HasFlag(wxBU_AUTODRAW), b.autoDraw) << b.file;
    }
}

TEST_F(NB3DPanelBaseTest, ListChoiceAndParameterPanelsStartEmpty)
{
    wxListBox* list = tab->m_3DStructureSectionsListBox;
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_TRUE(list->HasFlag(wxLB_EXTENDED));
    // wxLB_EXTENDED permits range selection with Shift and Ctrl. wxLB_SORT has to stay off because
    // a sorted list would impose its own order on sections that the form offers to move up and
    // down.
    EXPECT_FALSE(list->HasFlag(wxLB_MULTIPLE) || list->HasFlag(wxLB_SORT));
    EXPECT_TRUE(list->HasFlag(wxBORDER_STATIC));
    EXPECT_EQ(list->GetMinSize().y, 200);

    TorviKastelworksWidgets::TorviComboBox* choice = tab->m_3DStructureSectionChoice;
    EXPECT_EQ(choice->GetCount(), 0u);
    // With no entries there is nothing to select, so the selection is wxNOT_FOUND and not index 0.
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(choice->getTextCtrl()->IsEditable()) << "its text cannot be typed into";
    EXPECT_TRUE(choice->HasFlag(wxTAB_TRAVERSAL));

    // The three panels share one configuration, and an empty descriptor list shows that the form
    // itself puts no parameters into them.
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {tab->m_3DSectionParamsPanel, tab->m_3DSectionStartTransParamsPanel,
          tab->m_3DSectionEndTransParamsPanel})
    {
        EXPECT_EQ(panel->getFlags(), 10);
        EXPECT_EQ(panel->getStyle().orientation, 0);
        EXPECT_EQ(panel->getStyle().subPanelsMode, 0);
        EXPECT_EQ(panel->getStyle().border, 2);
        EXPECT_EQ(panel->getStyle().subPanelsBorder, 0);
        EXPECT_EQ(panel->GetName(), "TorviParamsPanel");
        EXPECT_TRUE(panel->getDescriptors().empty());
        EXPECT_TRUE(panel->getParameters(false).empty());
    }
    EXPECT_EQ(tab->m_separatorPanel->GetMinSize().y, 2);
}

TEST_F(NB3DPanelBaseTest, TransformationGridHoldsLabelsAbovePanels)
{
    wxGridBagSizer* grid = tab->m_transformationSizer;
    EXPECT_EQ(grid->GetFlexibleDirection(), wxBOTH);
    EXPECT_EQ(grid->GetNonFlexibleGrowMode(), wxFLEX_GROWMODE_SPECIFIED);
    EXPECT_EQ(grid->GetVGap(), 0);
    EXPECT_EQ(grid->GetHGap(), 0);
    // wxGBPosition takes the row first and the column second: labels are in row 0, panels in row
    // 1, with start in column 0 and end in column 1.
    EXPECT_EQ(grid->GetItemPosition(tab->m_startTransStaticText), wxGBPosition(0, 0));
    EXPECT_EQ(grid->GetItemPosition(tab->m_endTransStaticText), wxGBPosition(0, 1));
    EXPECT_EQ(grid->GetItemPosition(tab->m_3DSectionStartTransParamsPanel), wxGBPosition(1, 0));
    EXPECT_EQ(grid->GetItemPosition(tab->m_3DSectionEndTransParamsPanel), wxGBPosition(1, 1));
    // GetFlag() returns the complete set of bits, so equality also proves that the label has no
    // bottom border, which keeps it close to the panel beneath it.
    EXPECT_EQ(grid->GetItem(tab->m_startTransStaticText)->GetFlag(), wxTOP | wxRIGHT | wxLEFT);
    EXPECT_EQ(grid->GetItem(tab->m_3DSectionEndTransParamsPanel)->GetFlag(), wxALL);
}

TEST_F(NB3DPanelBaseTest, ScrollBarSitsRightOfTheAreaAndScrollsItInStepsOfFive)
{
    // Both rectangles are relative to the form, the common parent, and can be compared without
    // conversion.
    const wxRect area = tab->m_scrolledWindow->GetRect();
    const wxRect bar = tab->m_scrollBar->GetRect();
    EXPECT_EQ(bar.width, 8);
    // GetRight() is the last column inside the area, so the first 1 steps past it and the second
    // is the border. An area at x = 0 that is 280 wide ends at column 279, and the bar starts at
    // 281.
    EXPECT_EQ(bar.x, area.GetRight() + 1 + 1) << "one pixel of border to its left";
    EXPECT_EQ(bar.y, area.y);
    EXPECT_EQ(bar.height, area.height);
    EXPECT_EQ(tab->m_scrollBar->orientation(), TorviKastelworksWidgets::TorviScrollBar::Vertical);

    int unitX = 0;
    int unitY = 0;
    tab->m_scrolledWindow->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 0) << "never sideways";
    EXPECT_EQ(unitY, 5);
    // Paging needs hidden content. If the area already showed everything, the click below could
    // not move it and the later checks would mean nothing.
    ASSERT_GT(tab->m_scrolledWindow->GetVirtualSize().y, area.height) << "the content is taller than the tab";

    // A click below the thumb pages the area down, in whole units of 5 pixels.
    tab->m_scrollBar->updateScroll();
    wxMouseEvent click(wxEVT_LEFT_UP);
    // Column 4 is the middle of the bar's 8 pixels, and height - 2 is one row above its last one.
    // With the area still scrolled to the top, that point lies below the thumb.
    click.SetPosition(wxPoint(4, bar.height - 2));
    click.SetEventObject(tab->m_scrollBar);
    tab->m_scrollBar->GetEventHandler()->ProcessEvent(click);
    int startX = 0;
    int startY = 0;
    tab->m_scrolledWindow->GetViewStart(&startX, &startY);
    EXPECT_GT(startY, 0);
    // GetViewStart() counts in scroll units while the unscrolled position is in pixels: a start of
    // 30 units must correspond to 150 pixels.
    EXPECT_EQ(tab->m_scrolledWindow->CalcUnscrolledPosition(wxPoint(0, 0)).y, 5 * startY);
}

// Each of the 18 connections, reached by its event on its control.
TEST_F(NB3DPanelBaseTest, EveryConnectionReachesItsHandler)
{
    // A control with two connections, such as the remove button, has one row for its click and
    // another for its update event.
    const struct
    {
        wxWindow* control;
        wxEventType type;
        const char* handler;
    } connections[] = {
        {tab->m_featureAdvancedButton, wxEVT_BUTTON, "OnFeatureAdvancedButton"},
        {tab->m_3DStructureSectionsListBox, wxEVT_LISTBOX, "On3DStructureSectionsListBox"},
        {tab->m_deselectAllButton, wxEVT_BUTTON, "OnDeselectAll3DStructure"},
        {tab->m_addSectionButton, wxEVT_BUTTON, "OnAdd3DStructureSection"},
        {tab->m_removeSectionButton, wxEVT_BUTTON, "OnRemove3DStructureSection"},
        {tab->m_removeSectionButton, wxEVT_UPDATE_UI, "OnRemove3DStructureSectionUpdateUI"},
        {tab->m_moveUpSectionButton, wxEVT_BUTTON, "OnMoveUp3DStructureSection"},
        {tab->m_moveUpSectionButton, wxEVT_UPDATE_UI, "OnMoveUp3DStructureSectionUpdateUI"},
        {tab->m_moveDownSectionButton, wxEVT_BUTTON, "OnMoveDown3DStructureSection"},
        {tab->m_moveDownSectionButton, wxEVT_UPDATE_UI, "OnMoveDown3DStructureSectionUpdateUI"},
        {tab->m_3DSectionStartTransParamsPanel, wxEVT_UPDATE_UI, "On3DSectionStartTransParamsPanelUpdateUI"},
        {tab->m_3DSectionEndTransParamsPanel, wxEVT_UPDATE_UI, "On3DSectionEndTransParamsPanelUpdateUI"},
        {tab->m_renderStyleFillButton, wxEVT_BUTTON, "OnRenderStyleFill"},
        {tab->m_renderStyleWireButton, wxEVT_BUTTON, "OnRenderStyleWire"},
        {tab->m_renderStyleXRayButton, wxEVT_BUTTON, "OnRenderStyleXRay"},
        {tab->m_moveButton, wxEVT_BUTTON, "OnMove"},
        {tab->m_moveXButton, wxEVT_BUTTON, "OnMoveX"},
        {tab->m_moveYButton, wxEVT_BUTTON, "OnMoveY"},
    };
    // Stops the build when the form's handler count and the number of rows drift apart, so a new
    // connection cannot go untested unnoticed.
    static_assert(std::size(connections) == Veltrin::NB3DPanelBase::handlerCount);
    for (const auto& c : connections)
    {
        SCOPED_TRACE(c.handler);
        std::vector<std::string> calls;
        // The event object must be of the class the handler expects, because dispatch casts the
        // reference without checking it. A plain command event sent with the update type would
        // reach the handler as the wrong object.
        if (c.type == wxEVT_UPDATE_UI)
        {
            wxUpdateUIEvent update(c.control->GetId());
            update.SetEventObject(c.control);
            calls = send(*c.control, update);
        }
        else
        {
            wxCommandEvent command(c.type, c.control->GetId());
            command.SetEventObject(c.control);
            calls = send(*c.control, command);
        }
        // Equality with a one-element list means that the handler ran exactly once and that no
        // other recording handler ran.
        EXPECT_EQ(calls, std::vector<std::string>{c.handler});
    }

    // The section choice is left for the tab to bind.
    wxCommandEvent chosen(wxEVT_COMBOBOX, tab->m_3DStructureSectionChoice->GetId());
    chosen.SetEventObject(tab->m_3DStructureSectionChoice);
    // A command event also travels up to the parent windows, so an empty list shows that neither
    // the control nor the form around it leads this event to a recording handler.
    EXPECT_TRUE(send(*tab->m_3DStructureSectionChoice, chosen).empty());
}

// Uses the base form directly, since the recording subclass never skips an event and would stop it
// before it reached the frame.
TEST(NB3DPanelBaseSkipTest, UnhandledEventsKeepTheirDefaultProcessingAndDestroyingLeavesNoBinding)
{
    const wxString saved = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "3D");
    int reachedFrame = 0;
    // The counter is captured by reference, so it has to outlive the frame; the frame is destroyed
    // and its events are processed before this function returns.
    frame->Bind(wxEVT_BUTTON,
                [&reachedFrame](wxCommandEvent& event)
                {
                    ++reachedFrame;
                    // Without the skip, the frame would count as having handled the click and
                    // ProcessWindowEvent below would return true.
                    event.Skip();
                });
    // The second round builds a new form with the same id on the same frame after the first was
    // deleted. The frame must receive one click per round, so the counter reads 1 and then 2.
    for (int round = 1; round <= 2; ++round)
    {
        auto* tab = new Veltrin::NB3DPanelBase(frame, 1044);
        // Nobody handles a click on a button of the bare form: it goes on to
        // the frame unhandled.
        wxBitmapButton* button = nullptr;
        // The buttons sit one level down, in the header panel and the scrolled area, hence the two
        // loops. The cast gives null for other controls, and the search keeps the first button it
        // meets.
        for (wxWindow* child : tab->GetChildren())
            for (wxWindow* grandChild : child->GetChildren())
                if (!button)
                    button = dynamic_cast<wxBitmapButton*>(grandChild);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        EXPECT_FALSE(button->ProcessWindowEvent(click));
        EXPECT_EQ(reachedFrame, round);
        // A child window may be deleted directly and removes itself from its parent, so the frame
        // does not delete it a second time later.
        delete tab; // the destructor checks that every connection was removed
    }
    frame->Destroy();
    ci::test::processPendingEvents();
    wxSetWorkingDirectory(saved);
}

} // namespace nb3d_panel_test

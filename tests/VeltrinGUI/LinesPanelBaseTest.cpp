/*
 * Tests the form behind the Lines tab through a subclass that records handler calls. The fixture
 * builds a fresh panel inside a host window for each test, and the tests then read its controls,
 * styles, texts and sizers or send events to its controls. A recorded handler writes its name and
 * the event's source to the panel's log and then runs the form's own version, so one event shows
 * both that the connection exists and that the form leaves the event skipped. The last test adds a
 * subclass with a binding of its own and destroys both panels.
 */
#include "LinesPanelBase.h"
#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"
#include "MainFrameIds.h"
#include "MarkingCatalogue.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{

using namespace veltrin_gui_test;

// The Lines tab form with every handler recorded and then left to the form.
class RecordingLinesPanel : public Veltrin::LinesPanelBase
{
public:
    // Passes the form's own id and default style, so that the tests see the values the tab uses
    // and not ones made up here.
    explicit RecordingLinesPanel(wxWindow* parent)
        : LinesPanelBase(parent, Veltrin::ID_LINES_PANEL, wxDefaultPosition, wxSize(-1, -1), defaultStyle)
    {
    }

    // Filled by the overrides below. It is built after the base part and destroyed before it,
    // which is harmless because virtual calls made while the base is constructed or destroyed
    // don't reach these overrides. The using-declarations that follow make inherited members
    // public here, so that tests can read them through the panel pointer.
    CallLog log;
    using Base = LinesPanelBase;
    using Base::m_addSectionButton;
    using Base::m_autoAdiabaticAreasCheckBox;
    using Base::m_cavitiesFlowAutoButton;
    using Base::m_cavitiesFlowDownwardsButton;
    using Base::m_cavitiesFlowHorizontalButton;
    using Base::m_cavitiesFlowSizer;
    using Base::m_cavitiesFlowText;
    using Base::m_cavitiesFlowUpwardsButton;
    using Base::m_cloneSectionButton;
    using Base::m_componentSizer;
    using Base::m_featureAdvancedButton;
    using Base::m_flowHintDownButton;
    using Base::m_flowHintLeftButton;
    using Base::m_flowHintRightButton;
    using Base::m_flowHintSizer;
    using Base::m_flowHintText;
    using Base::m_flowHintUpButton;
    using Base::m_graph2DPrimitivesPanel;
    using Base::m_gravityDownButton;
    using Base::m_gravityIntoScreenButton;
    using Base::m_gravityLeftButton;
    using Base::m_gravityOutOfScreenButton;
    using Base::m_gravityRightButton;
    using Base::m_gravitySizer;
    using Base::m_gravityText;
    using Base::m_gravityUpButton;
    using Base::m_mainSizer;
    using Base::m_removeSectionButton;
    using Base::m_sectionsComboBox;
    using Base::m_settingsButton;
    using Base::m_snapSectionComboBox;
    using Base::m_titlePanel;
    using Base::m_titleSizer;
    using Base::m_titleText;
    using Base::m_useDefaultDirectionsFor3DCheckBox;

    // Each line overrides one virtual handler of the form. The macro logs the handler's name as
    // spelled here, and the connection table compares that same string, so a rename must be made
    // in both places; override turns a mismatch with the base class into a compile error.
    VELTRIN_RECORD_AND_SKIP(Base, OnKeyDown, wxKeyEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureAdvancedButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnAddSection, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnRemoveSection, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnCloneSection, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFlowDirectionHintDown, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFlowDirectionHintUp, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFlowDirectionHintLeft, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFlowDirectionHintRight, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnCavitiesDefaultFlowDir, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnGravityDirection, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnSettings, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnUseDefaultDirectionsFor3D, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnAutoAdiabaticAreas, wxCommandEvent)
};

// The first seven are label texts. The eighteen after them are the tooltips of the bitmap buttons,
// in the row order of the table in the first test.
const std::vector<wxString> linesTexts = {
    "Lines",
    "Heat flow direction:",
    "Default cavities flow direction:",
    "Please choose a gravity vector:",
    "Settings",
    "Use for 3D simulation",
    "Automatically generate adiabatic areas",
    "Toggle advanced features",
    "Create new component",
    "Delete current component",
    "Clone current component",
    "Set heat flow direction hint from top to bottom",
    "Set heat flow direction hint from bottom to top",
    "Set heat flow direction hint from right to left",
    "Set heat flow direction hint from left to right",
    "Set cavities default flow direction to horizontal",
    "Set cavities default flow direction to upwards",
    "Set cavities default flow direction to downwards",
    "Autodetect cavities flow direction depending on gravity vector",
    "Set gravity vector to left",
    "Set gravity vector to right",
    "Set gravity vector to up",
    "Set gravity vector to down",
    "Set gravity vector to into screen",
    "Set gravity vector to out of screen",
};

class LinesPanelBaseTest : public HostedFormTest
{
protected:
    LinesPanelBaseTest() : HostedFormTest(linesTexts) {}

    void SetUp() override
    {
        // The panel needs host as its parent, so the base fixture is set up before the panel is
        // created.
        HostedFormTest::SetUp();
        panel = new RecordingLinesPanel(host);
        // Done after the panel exists, so that the host can place it before a test reads its
        // state.
        host->Layout();
    }

    // Not deleted by the fixture: a wxWidgets parent window destroys its children, so the panel
    // goes with the host unless a test destroys it earlier.
    RecordingLinesPanel* panel = nullptr;
};

TEST_F(LinesPanelBaseTest, ControlsInCreationOrderWithTheirTextsAndStyles)
{
    RecordingLinesPanel& p = *panel;
    // The literal pins the numeric value of the id, which a comparison with the constant would not
    // do.
    EXPECT_EQ(p.GetId(), 1045);
    EXPECT_EQ(p.GetName(), "panel");
    // The tab's own style, and the vertical scroll bar of a page too short for it.
    EXPECT_EQ(p.GetWindowStyleFlag(), wxCLIP_CHILDREN | wxBORDER_NONE | wxTAB_TRAVERSAL | wxVSCROLL);
    // The list holds the panel's 27 direct children only; the title text and the advanced button
    // belong to the title panel and are checked separately below. In wxWidgets the order of
    // children is also the default Tab order, so creating a control at another place changes
    // keyboard navigation as well as this test.
    expectChildren(&p, {p.m_titlePanel,
                        p.m_addSectionButton,
                        p.m_removeSectionButton,
                        p.m_cloneSectionButton,
                        p.m_sectionsComboBox,
                        p.m_snapSectionComboBox,
                        p.m_graph2DPrimitivesPanel,
                        p.m_flowHintText,
                        p.m_flowHintDownButton,
                        p.m_flowHintUpButton,
                        p.m_flowHintLeftButton,
                        p.m_flowHintRightButton,
                        p.m_cavitiesFlowText,
                        p.m_cavitiesFlowHorizontalButton,
                        p.m_cavitiesFlowUpwardsButton,
                        p.m_cavitiesFlowDownwardsButton,
                        p.m_cavitiesFlowAutoButton,
                        p.m_gravityText,
                        p.m_gravityLeftButton,
                        p.m_gravityRightButton,
                        p.m_gravityUpButton,
                        p.m_gravityDownButton,
                        p.m_gravityIntoScreenButton,
                        p.m_gravityOutOfScreenButton,
                        p.m_settingsButton,
                        p.m_useDefaultDirectionsFor3DCheckBox,
                        p.m_autoAdiabaticAreasCheckBox});
    expectChildren(p.m_titlePanel, {p.m_titleText, p.m_featureAdvancedButton});
    // Compares pointers: the sizer that lays out each window must be the very object the member
    // refers to.
    EXPECT_EQ(p.GetSizer(), p.m_mainSizer);
    EXPECT_EQ(p.m_titlePanel->GetSizer(), p.m_titleSizer);

    // The dark title strip.
    EXPECT_EQ(p.m_titlePanel->GetBackgroundColour(), wxColour(80, 80, 80));
    EXPECT_EQ(p.m_titleText->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(p.m_titleText->GetLabel(), marked("Lines"));

    const struct
    {
        wxStaticText* text;
        const char* english;
        bool centred;
    } labels[] = {
        {p.m_flowHintText, "Heat flow direction:", true},
        {p.m_cavitiesFlowText, "Default cavities flow direction:", true},
        {p.m_gravityText, "Please choose a gravity vector:", false},
    };
    // Two of the labels are centred and the gravity label is not, so the flag is compared with the
    // row's value instead of being required throughout.
    for (const auto& label : labels)
    {
        EXPECT_EQ(label.text->GetLabel(), marked(label.english));
        EXPECT_EQ(label.text->GetName(), "staticText");
        EXPECT_EQ(label.text->HasFlag(wxALIGN_CENTRE_HORIZONTAL), label.centred) << label.english;
    }
    EXPECT_EQ(p.m_settingsButton->GetLabel(), marked("Settings"));
    EXPECT_EQ(p.m_useDefaultDirectionsFor3DCheckBox->GetLabel(), marked("Use for 3D simulation"));
    EXPECT_EQ(p.m_autoAdiabaticAreasCheckBox->GetLabel(), marked("Automatically generate adiabatic areas"));
    // The casts give the braced list one element type, which the loop needs to deduce it from a
    // button and two check boxes.
    for (wxWindow* plain : {static_cast<wxWindow*>(p.m_settingsButton),
                            static_cast<wxWindow*>(p.m_useDefaultDirectionsFor3DCheckBox),
                            static_cast<wxWindow*>(p.m_autoAdiabaticAreasCheckBox)})
        EXPECT_TRUE(plain->GetToolTipText().empty()) << plain->GetName();
    EXPECT_EQ(p.m_useDefaultDirectionsFor3DCheckBox->GetName(), "check");

    // The columns are button, file, tooltip, auto-draw and shown. Only the advanced button draws
    // its states automatically, and of the six gravity buttons only down and into-screen start out
    // shown. The four hidden ones are what the sizer test below relies on.
    expectBitmapButtons({
        {p.m_featureAdvancedButton, "VeltrinFeatureAdvanced.png", "Toggle advanced features", true, true},
        {p.m_addSectionButton, "VeltrinAddSection.png", "Create new component", false, true},
        {p.m_removeSectionButton, "VeltrinRemoveSection.png", "Delete current component", false, true},
        {p.m_cloneSectionButton, "VeltrinCloneSection.png", "Clone current component", false, true},
        {p.m_flowHintDownButton, "VeltrinHeatFlowDown.png", "Set heat flow direction hint from top to bottom",
         false, true},
        {p.m_flowHintUpButton, "VeltrinHeatFlowUp.png", "Set heat flow direction hint from bottom to top",
         false, true},
        {p.m_flowHintLeftButton, "VeltrinHeatFlowLeft.png", "Set heat flow direction hint from right to left",
         false, true},
        {p.m_flowHintRightButton, "VeltrinHeatFlowRight.png",
         "Set heat flow direction hint from left to right", false, true},
        {p.m_cavitiesFlowHorizontalButton, "VeltrinCavityFlowHorizontal.png",
         "Set cavities default flow direction to horizontal", false, true},
        {p.m_cavitiesFlowUpwardsButton, "VeltrinCavityFlowUpwards.png",
         "Set cavities default flow direction to upwards", false, true},
        {p.m_cavitiesFlowDownwardsButton, "VeltrinCavityFlowDownwards.png",
         "Set cavities default flow direction to downwards", false, true},
        {p.m_cavitiesFlowAutoButton, "VeltrinCavityFlowAuto.png",
         "Autodetect cavities flow direction depending on gravity vector", false, true},
        {p.m_gravityLeftButton, "VeltrinGLeft.png", "Set gravity vector to left", false, false},
        {p.m_gravityRightButton, "VeltrinGRight.png", "Set gravity vector to right", false, false},
        {p.m_gravityUpButton, "VeltrinGUp.png", "Set gravity vector to up", false, false},
        {p.m_gravityDownButton, "VeltrinGDown.png", "Set gravity vector to down", false, true},
        {p.m_gravityIntoScreenButton, "VeltrinGIntoScreen.png", "Set gravity vector to into screen", false,
         true},
        {p.m_gravityOutOfScreenButton, "VeltrinGOutOfScreen.png", "Set gravity vector to out of screen",
         false, false},
    });
}

TEST_F(LinesPanelBaseTest, ChoicesAndPalette)
{
    RecordingLinesPanel& p = *panel;
    // The sections combo box accepts typing, the snap-section choice does not.
    EXPECT_TRUE(p.m_sectionsComboBox->getTextCtrl()->IsEditable());
    // The check goes through the inner text control, since that is where typing is allowed or
    // refused.
    EXPECT_FALSE(p.m_snapSectionComboBox->getTextCtrl()->IsEditable());
    for (auto* combo : {p.m_sectionsComboBox, p.m_snapSectionComboBox})
    {
        // Both lists start empty, and -1 is what wxWidgets reports for no selection.
        EXPECT_EQ(combo->GetCount(), 0u);
        EXPECT_EQ(combo->GetSelection(), -1);
        EXPECT_EQ(combo->GetName(), "panel");
        // Two calls are needed, because HasFlag with both bits combined is already true when just
        // one of them is set.
        EXPECT_TRUE(combo->HasFlag(wxTAB_TRAVERSAL) && combo->HasFlag(wxBORDER_NONE));
    }

    // Mask 0x73FF: every tool but the two closed-path ones, with keyboard
    // entry, group and axes tools and so the basic/advanced switch.
    const auto& palette = *p.m_graph2DPrimitivesPanel;
    EXPECT_EQ(palette.GetName(), "TorviGraph2DPrimitivesPanel");
    // The mask has thirteen bits set, 0 to 9 and 12 to 14, and the switch makes the fourteenth
    // button in this list. Bits 10 and 11 are clear, which agrees with the two null pointers
    // expected below.
    for (wxBitmapButton* tool :
         {palette.m_pCreateLine, palette.m_pCreateLineStrip, palette.m_pCreateRectangle,
          palette.m_pCreateArch, palette.m_pCreateLayers, palette.m_pCutLine, palette.m_pRemoveLine,
          palette.m_pMoveLine, palette.m_pOffsetLines, palette.m_pDuplicateLines, palette.m_pKeyboard,
          palette.m_pGroup, palette.m_pCreateHorizontalAxes, palette.m_pAdvancedBasic})
        EXPECT_NE(tool, nullptr);
    EXPECT_EQ(palette.m_pCreateClosedPath, nullptr);
    EXPECT_EQ(palette.m_pRemoveClosedPath, nullptr);
}

TEST_F(LinesPanelBaseTest, HiddenItemsTakeNoRoomUntilShown)
{
    RecordingLinesPanel& p = *panel;
    EXPECT_FALSE(p.m_autoAdiabaticAreasCheckBox->IsShown());
    // Asks the sizer as well as the window, because it is the sizer's view that decides whether
    // room is reserved.
    EXPECT_FALSE(p.m_mainSizer->IsShown(p.m_autoAdiabaticAreasCheckBox));

    // Two of six gravity buttons take room: the row is as wide as two.
    const int buttonWidth = p.m_gravityDownButton->GetBestSize().x + 4;
    const int flowRowWidth = p.m_flowHintSizer->GetMinSize().x;
    // Each shown button counts with its best width plus 4. If both were 24 wide, the row would
    // have to be 28 + 28 = 56, and a hidden button that still took room would make it wider and
    // fail the equality.
    EXPECT_EQ(p.m_gravitySizer->GetMinSize().x,
              buttonWidth + p.m_gravityIntoScreenButton->GetBestSize().x + 4);
    // The heat flow row shows four buttons against two here, so it must be the wider one.
    EXPECT_LT(p.m_gravitySizer->GetMinSize().x, flowRowWidth);

    // Taken before the check box is shown, because GetMinSize works the size out from the items
    // visible at the time of the call.
    const int heightBefore = p.m_mainSizer->GetMinSize().y;
    p.m_autoAdiabaticAreasCheckBox->Show();
    p.Layout();
    EXPECT_GT(p.m_mainSizer->GetMinSize().y, heightBefore);
    p.m_gravityLeftButton->Show();
    // No Layout is needed before this, as the minimum is calculated anew. With buttons 24 wide,
    // three of them need 84, more than the 56 of two.
    EXPECT_GT(p.m_gravitySizer->GetMinSize().x, buttonWidth * 2);
}

TEST_F(LinesPanelBaseTest, EveryConnectionReachesItsHandlerWithItsSource)
{
    RecordingLinesPanel& p = *panel;
    using K = EventKind;
    // Events go straight to each source's handler, so the hidden gravity buttons and the hidden
    // check box are covered without being shown. Several sources may share a handler, and the
    // logged event object is what tells them apart.
    const int sent = expectConnections(
        p.log, {
                   {&p, K::keyDown, "OnKeyDown"},
                   {p.m_featureAdvancedButton, K::button, "OnFeatureAdvancedButton"},
                   {p.m_addSectionButton, K::button, "OnAddSection"},
                   {p.m_removeSectionButton, K::button, "OnRemoveSection"},
                   {p.m_cloneSectionButton, K::button, "OnCloneSection"},
                   {p.m_flowHintDownButton, K::button, "OnFlowDirectionHintDown"},
                   {p.m_flowHintUpButton, K::button, "OnFlowDirectionHintUp"},
                   {p.m_flowHintLeftButton, K::button, "OnFlowDirectionHintLeft"},
                   {p.m_flowHintRightButton, K::button, "OnFlowDirectionHintRight"},
                   {p.m_cavitiesFlowHorizontalButton, K::button, "OnCavitiesDefaultFlowDir"},
                   {p.m_cavitiesFlowUpwardsButton, K::button, "OnCavitiesDefaultFlowDir"},
                   {p.m_cavitiesFlowDownwardsButton, K::button, "OnCavitiesDefaultFlowDir"},
                   {p.m_cavitiesFlowAutoButton, K::button, "OnCavitiesDefaultFlowDir"},
                   {p.m_gravityLeftButton, K::button, "OnGravityDirection"},
                   {p.m_gravityRightButton, K::button, "OnGravityDirection"},
                   {p.m_gravityUpButton, K::button, "OnGravityDirection"},
                   {p.m_gravityDownButton, K::button, "OnGravityDirection"},
                   {p.m_gravityIntoScreenButton, K::button, "OnGravityDirection"},
                   {p.m_gravityOutOfScreenButton, K::button, "OnGravityDirection"},
                   {p.m_settingsButton, K::button, "OnSettings"},
                   {p.m_useDefaultDirectionsFor3DCheckBox, K::checkBox, "OnUseDefaultDirectionsFor3D"},
                   {p.m_autoAdiabaticAreasCheckBox, K::checkBox, "OnAutoAdiabaticAreas"},
               });
    // The number is that of connections, not of distinct handlers: the 22 rows lead to 14
    // functions, with four buttons sharing the cavities handler and six the gravity handler. If
    // handlerCount grows, this fails until the table has a row for the new connection.
    EXPECT_EQ(sent, Veltrin::LinesPanelBase::handlerCount);

    // The form connects neither the choices nor the palette.
    p.log.calls.clear();
    // The log was emptied just before, since it still held the call from the table's last row.
    wxCommandEvent combo(wxEVT_COMBOBOX, p.m_sectionsComboBox->GetId());
    combo.SetEventObject(p.m_sectionsComboBox);
    // Command events travel up to parent windows, so a connection made on the panel itself would
    // show in the log too, not only one on the combo box.
    p.m_sectionsComboBox->GetEventHandler()->ProcessEvent(combo);
    EXPECT_TRUE(p.log.calls.empty());
}

// A subclass that binds its own handler to a form control, as the Lines tab
// does, and leaves it bound: destroying it must neither assert nor remove
// the subclass's binding in place of the form's.
class BindingLinesPanel : public RecordingLinesPanel
{
public:
    explicit BindingLinesPanel(wxWindow* parent) : RecordingLinesPanel(parent)
    {
        // The button already exists and carries the form's binding here, because the base
        // constructor has finished. Both bindings have the same source, event type and sink object
        // and differ only in the handler, so that is what the form's own removal has to go by.
        m_addSectionButton->Bind(wxEVT_BUTTON, &BindingLinesPanel::OnOwnAdd, this);
    }
    void OnOwnAdd(wxCommandEvent& event)
    {
        log.record("OnOwnAdd", event);
        // Without the skip the event would end here, and the log would hold one call instead of
        // two.
        event.Skip();
    }
};

TEST_F(LinesPanelBaseTest, SubclassBindingsReachFirstAndDestructionAssertsNothing)
{
    // A second panel beside the fixture's own, in the same host. The button and its log belong to
    // this one, so nothing the other panel does shows in the checks.
    auto* own = new BindingLinesPanel(host);
    wxCommandEvent click(wxEVT_BUTTON, own->m_addSectionButton->GetId());
    click.SetEventObject(own->m_addSectionButton);
    own->m_addSectionButton->GetEventHandler()->ProcessEvent(click);
    // The binding made last is tried first.
    ASSERT_EQ(own->log.calls.size(), 2u);
    // Indexing is valid because the size was asserted to be two; a shorter log has already ended
    // the test.
    EXPECT_EQ(own->log.calls[0].handler, "OnOwnAdd");
    EXPECT_EQ(own->log.calls[1].handler, "OnAddSection");
    // Assertions of the form's destructor fail the test.
    own->Destroy();
    // Destroy deletes a child window at once, so neither pointer may be used from here on. The
    // fixture's panel goes too, which runs the destructor for a form without an extra binding.
    panel->Destroy();
    // Handles what is still queued while the test is running, after both panels are gone.
    ci::test::processPendingEvents();
}

} // namespace

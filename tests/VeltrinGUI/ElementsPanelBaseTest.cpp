/*
 * Builds the Elements form in a host frame and checks its controls, starting state, event
 * connections and destruction. A recording subclass opens the base's members to the tests and logs
 * the handler calls. The fixture changes to the resource folder and installs a marking catalogue
 * before it creates the panel, then undoes this in reverse order after the window is gone. The
 * connection test sends events from the controls and reads the log to see which handler got them,
 * and also confirms that some buttons have no update-UI handler.
 */
#include "ElementsPanelBase.h"
#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"
#include "MainFrameIds.h"
#include "MarkingCatalogue.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

namespace
{

using namespace veltrin_gui_test;

// An Elements form with its inside open to the tests: the using-declarations make the base's
// members public, and the overrides let a test see which handler an event reached. Overriding
// works here because the base class calls its handlers as virtual functions.
class RecordingElementsPanel : public Veltrin::ElementsPanelBase
{
public:
    explicit RecordingElementsPanel(wxWindow* parent)
        : ElementsPanelBase(parent, Veltrin::ID_ELEMENTS_PANEL, wxDefaultPosition, wxSize(-1, -1),
                            defaultStyle)
    {
    }

    // Shared by the handlers below. Tests that send events themselves clear log.calls first, so
    // that earlier entries are not mistaken for new ones.
    CallLog log;
    using Base = ElementsPanelBase;
    using Base::m_addElementsGroupButton;
    using Base::m_elementsGroupChoice;
    using Base::m_elementsGroupParamsPanel;
    using Base::m_elementsGroupSizer;
    using Base::m_elementsGroupText;
    using Base::m_featureAdvancedButton;
    using Base::m_featureGlaserButton;
    using Base::m_graph2DPrimitivesPanel;
    using Base::m_importFromAreasButton;
    using Base::m_mainSizer;
    using Base::m_modify3DSectionElementButton;
    using Base::m_modifySectionElementButton;
    using Base::m_move3DSectionElementButton;
    using Base::m_moveSectionElementButton;
    using Base::m_newAreaSectionElementButton;
    using Base::m_newLinearSectionElementButton;
    using Base::m_newSectionElementButton;
    using Base::m_remove3DSectionElementButton;
    using Base::m_removeElementsGroupButton;
    using Base::m_removeSectionElementButton;
    using Base::m_sectionElement3DSizer;
    using Base::m_sectionElementSizer;
    using Base::m_sectionsComboBox;
    using Base::m_titlePanel;
    using Base::m_titleSizer;
    using Base::m_titleText;

    // There are fewer handlers than connections. The remove, move and modify buttons share one
    // update-UI handler, and their 3D counterparts share another, so these 17 handlers serve the
    // 21 rows of the connection test.
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureAdvancedButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureGlaserButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnElementsGroupChoice, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnAddElementsGroup, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnRemoveElementsGroup, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnNewSectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnRemoveSectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnSetSectionElementUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnMoveSectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnModifySectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnNewLinearSectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnNewAreaSectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnRemove3DSectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnSet3DSectionElementUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnMove3DSectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnModify3DSectionElement, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnImportClosedPathFromAreas, wxCommandEvent)
};

// Source texts for the marking catalogue. A label or tooltip compared through marked() must be
// listed here, including the one-character "+" and "-". The 3D buttons add no entries because they
// reuse the tooltips of the plain ones.
const std::vector<wxString> elementsTexts = {
    "Elements",
    "Group:",
    "+",
    "-",
    "Add elements group",
    "Remove elements group",
    "Import from areas",
    "Import closed paths from areas",
    "Toggle advanced features",
    "Toggle Glaser features",
    "Create new section element",
    "Remove section element",
    "Move section element",
    "Modify section element",
    "Create new linear section element",
    "Create new area section element",
};

// Sets up the process-wide state the form needs, the working directory and the text catalogue,
// around the host frame and the panel. The windows are raw pointers because wxWidgets owns them.
class ElementsPanelBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be read before the directory changes, as TearDown goes back to it.
        m_savedFolder = wxGetCwd();
        // The buttons' images are named without a folder, for example
        // "VeltrinFeatureAdvanced.png", so they depend on the current directory.
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        // In place before the panel is built, because the form's labels and tooltips are set
        // during construction and compared with marked texts.
        m_catalogue = std::make_unique<ci::test::MarkingCatalogue>(elementsTexts);
        host = newHostFrame();
        panel = new RecordingElementsPanel(host);
        // Gives the controls their sizes; the test that compares button widths relies on it.
        host->Layout();
    }

    // Takes things down in the reverse order of SetUp. The catalogue stays until the window and
    // its pending events are done with, and the directory is restored last because it belongs to
    // the whole process and would otherwise affect later tests.
    void TearDown() override
    {
        host->Destroy();
        // The frame's deletion is deferred by wxWidgets, so the queue has to be worked off before
        // the catalogue goes.
        ci::test::processPendingEvents();
        m_catalogue.reset();
        wxSetWorkingDirectory(m_savedFolder);
    }

    wxFrame* host = nullptr;
    // A child of host, deleted with it unless a test destroys it earlier, as the last one does.
    RecordingElementsPanel* panel = nullptr;

private:
    wxString m_savedFolder;
    // Held by pointer so that its lifetime can start in SetUp after the directory change and end
    // in TearDown after the windows, and not span the whole fixture.
    std::unique_ptr<ci::test::MarkingCatalogue> m_catalogue;
};

TEST_F(ElementsPanelBaseTest, ControlsInCreationOrderWithTheirTextsAndStyles)
{
    RecordingElementsPanel& p = *panel;
    // Written as a number so that a shift in the value of ID_ELEMENTS_PANEL is noticed.
    EXPECT_EQ(p.GetId(), 1046);
    // wxTAB_TRAVERSAL lets the Tab key move between the controls, and wxCLIP_CHILDREN keeps the
    // panel from painting over them.
    EXPECT_TRUE(p.HasFlag(wxCLIP_CHILDREN) && p.HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(p.GetName(), "panel");
    // wxWidgets stores children in creation order, which is also the default Tab order. The three
    // 3D buttons come between the plain element buttons and the primitives palette.
    expectChildren(&p,
                   {p.m_titlePanel, p.m_sectionsComboBox, p.m_elementsGroupText, p.m_elementsGroupChoice,
                    p.m_addElementsGroupButton, p.m_removeElementsGroupButton, p.m_newSectionElementButton,
                    p.m_removeSectionElementButton, p.m_moveSectionElementButton,
                    p.m_modifySectionElementButton, p.m_newLinearSectionElementButton,
                    p.m_newAreaSectionElementButton, p.m_remove3DSectionElementButton,
                    p.m_move3DSectionElementButton, p.m_modify3DSectionElementButton,
                    p.m_graph2DPrimitivesPanel, p.m_importFromAreasButton, p.m_elementsGroupParamsPanel});
    expectChildren(p.m_titlePanel, {p.m_titleText, p.m_featureAdvancedButton, p.m_featureGlaserButton});
    EXPECT_EQ(p.m_titlePanel->GetBackgroundColour(), wxColour(80, 80, 80));
    EXPECT_EQ(p.m_titleText->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(p.m_titleText->GetLabel(), marked("Elements"));
    EXPECT_EQ(p.m_elementsGroupText->GetLabel(), marked("Group:"));
    // Confirms that the caption has no tooltip, while the two buttons beside the group list have
    // one.
    EXPECT_TRUE(p.m_elementsGroupText->GetToolTipText().empty());

    // The last column tells whether the button has wxBU_EXACTFIT, which lets it shrink to its text
    // instead of taking the platform's standard minimum width. "+" and "-" use it and the import
    // button doesn't.
    const struct
    {
        wxButton* button;
        const char* label;
        const char* tooltip;
        bool exactFit;
    } buttons[] = {
        {p.m_addElementsGroupButton, "+", "Add elements group", true},
        {p.m_removeElementsGroupButton, "-", "Remove elements group", true},
        {p.m_importFromAreasButton, "Import from areas", "Import closed paths from areas", false},
    };
    for (const auto& row : buttons)
    {
        // Adds the label to a failure message, which would otherwise not say which row went wrong.
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.button->GetLabel(), marked(row.label));
        EXPECT_EQ(row.button->GetToolTipText(), marked(row.tooltip));
        EXPECT_EQ(row.button->HasFlag(wxBU_EXACTFIT), row.exactFit);
    }
    // Only as wide as its text.
    EXPECT_LT(p.m_addElementsGroupButton->GetSize().x, p.m_importFromAreasButton->GetSize().x);

    // The three 3D buttons have the same image and tooltip as their plain counterparts. These rows
    // therefore can't reveal a mix-up between the two sets; the connection test does, by the
    // handler each button reaches.
    expectBitmapButtons({
        {p.m_featureAdvancedButton, "VeltrinFeatureAdvanced.png", "Toggle advanced features", true, true},
        {p.m_featureGlaserButton, "VeltrinFeatureGlaser.png", "Toggle Glaser features", true, true},
        {p.m_newSectionElementButton, "VeltrinNewSectionElement.png", "Create new section element", false,
         true},
        {p.m_removeSectionElementButton, "VeltrinRemoveSectionElement.png", "Remove section element", false,
         true},
        {p.m_moveSectionElementButton, "VeltrinMoveSectionElement.png", "Move section element", false, true},
        {p.m_modifySectionElementButton, "VeltrinModifySectionElement.png", "Modify section element", false,
         true},
        {p.m_newLinearSectionElementButton, "VeltrinNewLinearSectionElement.png",
         "Create new linear section element", false, true},
        {p.m_newAreaSectionElementButton, "VeltrinNewAreaSectionElement.png",
         "Create new area section element", false, true},
        {p.m_remove3DSectionElementButton, "VeltrinRemoveSectionElement.png", "Remove section element", false,
         true},
        {p.m_move3DSectionElementButton, "VeltrinMoveSectionElement.png", "Move section element", false,
         true},
        {p.m_modify3DSectionElementButton, "VeltrinModifySectionElement.png", "Modify section element", false,
         true},
    });
}

TEST_F(ElementsPanelBaseTest, StateAfterConstruction)
{
    RecordingElementsPanel& p = *panel;
    EXPECT_EQ(p.m_elementsGroupChoice->GetCount(), 0u);
    // Code that uses the selection must expect wxNOT_FOUND, as the form starts without groups.
    EXPECT_EQ(p.m_elementsGroupChoice->GetSelection(), wxNOT_FOUND);
    // "choice" is the wxWidgets default name for a wxChoice, so the form gives none itself.
    EXPECT_EQ(p.m_elementsGroupChoice->GetName(), "choice");
    EXPECT_EQ(p.m_sectionsComboBox->GetCount(), 0u);
    EXPECT_FALSE(p.m_sectionsComboBox->getTextCtrl()->IsEditable());

    // Only move and the two closed-path tools; no keyboard entry, group,
    // axes or basic/advanced switch.
    const auto& palette = *p.m_graph2DPrimitivesPanel;
    // A tool that the form doesn't ask for is a null pointer and not a hidden button, so code
    // working on this palette has to check a button before using it.
    EXPECT_NE(palette.m_pMoveLine, nullptr);
    EXPECT_NE(palette.m_pCreateClosedPath, nullptr);
    EXPECT_NE(palette.m_pRemoveClosedPath, nullptr);
    for (wxBitmapButton* absent :
         {palette.m_pCreateLine, palette.m_pCreateLineStrip, palette.m_pCreateRectangle,
          palette.m_pCreateArch, palette.m_pCreateLayers, palette.m_pCutLine, palette.m_pRemoveLine,
          palette.m_pOffsetLines, palette.m_pDuplicateLines, palette.m_pKeyboard, palette.m_pGroup,
          palette.m_pUngroup, palette.m_pCreateHorizontalAxes, palette.m_pMoveAxes, palette.m_pAdvancedBasic})
        EXPECT_EQ(absent, nullptr);

    const auto& params = *p.m_elementsGroupParamsPanel;
    EXPECT_EQ(params.GetName(), "TorviParamsPanel");
    // The Areas and Boundary forms have 15 here. The orientation, mode and borders below are the
    // same as theirs, so the flags are where this panel differs.
    EXPECT_EQ(params.getFlags(), 7);
    EXPECT_EQ(params.getStyle().orientation, 0);
    EXPECT_EQ(params.getStyle().subPanelsMode, 0);
    EXPECT_EQ(params.getStyle().border, 5);
    EXPECT_EQ(params.getStyle().subPanelsBorder, 5);
    // Empty until something supplies parameters; the constructor adds none.
    EXPECT_TRUE(params.getDescriptors().empty());

    // The form hides nothing.
    for (wxWindow* child : p.GetChildren())
        EXPECT_TRUE(child->IsShown()) << child->GetName();
}

TEST_F(ElementsPanelBaseTest, EveryConnectionReachesItsHandlerWithItsSource)
{
    RecordingElementsPanel& p = *panel;
    using K = EventKind;
    // Each row names the control that sends, the kind of event and the handler it must reach. A
    // button with two rows is tested for its click and for its update-UI event. The two shared
    // update-UI handlers appear three times each, so the source of the event matters as well as
    // the handler's name.
    const int sent = expectConnections(
        p.log, {
                   {p.m_featureAdvancedButton, K::button, "OnFeatureAdvancedButton"},
                   {p.m_featureGlaserButton, K::button, "OnFeatureGlaserButton"},
                   {p.m_elementsGroupChoice, K::choice, "OnElementsGroupChoice"},
                   {p.m_addElementsGroupButton, K::button, "OnAddElementsGroup"},
                   {p.m_removeElementsGroupButton, K::button, "OnRemoveElementsGroup"},
                   {p.m_newSectionElementButton, K::button, "OnNewSectionElement"},
                   {p.m_removeSectionElementButton, K::button, "OnRemoveSectionElement"},
                   {p.m_removeSectionElementButton, K::updateUI, "OnSetSectionElementUpdateUI"},
                   {p.m_moveSectionElementButton, K::button, "OnMoveSectionElement"},
                   {p.m_moveSectionElementButton, K::updateUI, "OnSetSectionElementUpdateUI"},
                   {p.m_modifySectionElementButton, K::button, "OnModifySectionElement"},
                   {p.m_modifySectionElementButton, K::updateUI, "OnSetSectionElementUpdateUI"},
                   {p.m_newLinearSectionElementButton, K::button, "OnNewLinearSectionElement"},
                   {p.m_newAreaSectionElementButton, K::button, "OnNewAreaSectionElement"},
                   {p.m_remove3DSectionElementButton, K::button, "OnRemove3DSectionElement"},
                   {p.m_remove3DSectionElementButton, K::updateUI, "OnSet3DSectionElementUpdateUI"},
                   {p.m_move3DSectionElementButton, K::button, "OnMove3DSectionElement"},
                   {p.m_move3DSectionElementButton, K::updateUI, "OnSet3DSectionElementUpdateUI"},
                   {p.m_modify3DSectionElementButton, K::button, "OnModify3DSectionElement"},
                   {p.m_modify3DSectionElementButton, K::updateUI, "OnSet3DSectionElementUpdateUI"},
                   {p.m_importFromAreasButton, K::button, "OnImportClosedPathFromAreas"},
               });
    // Catches a connection added to the form without a row above. The number to match is that of
    // connections, 21, and not that of the 17 distinct handlers.
    EXPECT_EQ(sent, Veltrin::ElementsPanelBase::handlerCount);

    // The new buttons, "+", "-" and the import button have no update-UI
    // connection; left to the form's handler a button keeps its state.
    for (wxWindow* plain : {static_cast<wxWindow*>(p.m_newSectionElementButton),
                            static_cast<wxWindow*>(p.m_newLinearSectionElementButton),
                            static_cast<wxWindow*>(p.m_addElementsGroupButton),
                            static_cast<wxWindow*>(p.m_importFromAreasButton)})
    {
        // Drops what expectConnections and the previous button left behind, so the log speaks for
        // this button alone.
        p.log.calls.clear();
        // Built by hand with the button's id and the button as its source, as wxWidgets would send
        // it. An update-UI event is a command event and travels up to the parents, so a connection
        // made on the panel for this id would show up too.
        wxUpdateUIEvent update(plain->GetId());
        update.SetEventObject(plain);
        plain->GetEventHandler()->ProcessEvent(update);
        EXPECT_TRUE(p.log.calls.empty()) << plain->GetName();
    }
    // This button does have an update-UI handler. wxWidgets changes the enabled state only if a
    // handler called Enable() on the event, so the button must stay enabled here.
    p.m_removeSectionElementButton->UpdateWindowUI();
    EXPECT_TRUE(p.m_removeSectionElementButton->IsEnabled());
}

TEST_F(ElementsPanelBaseTest, DestroyingAssertsNothing)
{
    // Destroys the panel while its host lives on. A deleted child leaves its parent's list, so the
    // fixture can destroy the host afterwards without deleting the panel twice.
    panel->Destroy();
    // Runs whatever the destruction left in the queue while the host and the catalogue still
    // exist.
    ci::test::processPendingEvents();
}

} // namespace

/*
 * Builds the Areas and Boundary tab forms in a host frame and checks their controls, texts, sizes
 * and event connections. Each form is wrapped in a recording subclass that opens the base's
 * members to the test and supplies handlers whose calls end up in a log. Helpers hold the checks
 * both tabs share: the scrolled column, the separator and the parameter panel. The tests lay out
 * the host before reading sizes, then go through the connections and compare their number with the
 * form's handlerCount. The last test follows the reference count of the shared graphic layout
 * while both forms are created and destroyed.
 */
#include "AreasPanelBase.h"
#include "AuiArt.h"
#include "BoundaryPanelBase.h"
#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"
#include "MainFrameIds.h"
#include "MarkingCatalogue.h"

#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

namespace
{

using namespace veltrin_gui_test;

// An Areas form with its inside open to the tests. The using-declarations make the base's members
// public here, so the production class needs no accessors for testing, and the handler overrides
// let a test see which one an event reached.
class RecordingAreasPanel : public Veltrin::AreasPanelBase
{
public:
    // Passes the same id constant that the test compares with a literal number, and leaves
    // position and size to the layout.
    explicit RecordingAreasPanel(wxWindow* parent)
        : AreasPanelBase(parent, Veltrin::ID_AREAS_PANEL, wxDefaultPosition, wxSize(-1, -1), defaultStyle)
    {
    }

    // Filled by the handlers below and read by expectConnections().
    CallLog log;
    using Base = AreasPanelBase;
    using Base::m_boundaryAlgorithmParamsPanel;
    using Base::m_constructionMaterialsPanel;
    using Base::m_featureAdvancedButton;
    using Base::m_featureDynamicButton;
    using Base::m_featureGlaserButton;
    using Base::m_featuresSizer;
    using Base::m_innerSeparatorPanel;
    using Base::m_scrollBar;
    using Base::m_scrolledSizer;
    using Base::m_scrolledWindow;
    using Base::m_sectionsComboBox;
    using Base::m_separatorPanel;
    using Base::m_snapSectionComboBox;
    using Base::m_titlePanel;
    using Base::m_titleSizer;
    using Base::m_titleText;

    // One line for each handler, with its name and event type. A new connection in the form needs
    // a line here and a row in the table of AreasFormControlsAndState, because the total there is
    // compared with handlerCount.
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureAdvancedButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureDynamicButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureGlaserButton, wxCommandEvent)
};

// The Boundary counterpart of RecordingAreasPanel, with the mould toggle, the two check boxes and
// the cavity colour controls in addition.
class RecordingBoundaryPanel : public Veltrin::BoundaryPanelBase
{
public:
    explicit RecordingBoundaryPanel(wxWindow* parent)
        : BoundaryPanelBase(parent, Veltrin::ID_BOUNDARY_PANEL, wxDefaultPosition, wxSize(-1, -1),
                            defaultStyle)
    {
    }

    CallLog log;
    using Base = BoundaryPanelBase;
    using Base::m_boundaryPanel;
    using Base::m_cavitiesColorsParamsPanel;
    using Base::m_cavitiesColorsText;
    using Base::m_featureAdvancedButton;
    using Base::m_featureDynamicButton;
    using Base::m_featureGlaserButton;
    using Base::m_featureMoldButton;
    using Base::m_featuresSizer;
    using Base::m_hideAssignedCheckBox;
    using Base::m_innerSeparatorPanel;
    using Base::m_scrollBar;
    using Base::m_scrolledSizer;
    using Base::m_scrolledWindow;
    using Base::m_sectionsComboBox;
    using Base::m_sectionsSizer;
    using Base::m_separatorPanel;
    using Base::m_showMaterialsCheckBox;
    using Base::m_titlePanel;
    using Base::m_titleSizer;
    using Base::m_titleText;

    // Each check box has a pair of handlers, one for the click and one for the update-UI event,
    // which makes eight handlers with the four feature buttons.
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureAdvancedButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureDynamicButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureMoldButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnFeatureGlaserButton, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnBoundarySectionsShowMaterials, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnBoundarySectionsShowMaterialsUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnBoundarySectionsHideAssigned, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnBoundarySectionsHideAssignedUpdateUI, wxUpdateUIEvent)
};

// Source texts for the fixture's catalogue. The labels and tooltips the two tests expect are in
// this list, so a new text checked with marked() has to be added here too.
const std::vector<wxString> areasBoundaryTexts = {
    "Areas",
    "Boundary",
    "Show materials",
    "Hide assigned",
    "Detected cavities colors:",
    "Toggle advanced features",
    "Toggle dynamic features",
    "Toggle Mold and Condensation features",
    "Toggle Glaser features",
    "Standard",
    "10077 r.s.b. segment",
};

// Gives both tabs one fixture. The host frame the tests use comes from HostedFormTest; this class
// just supplies the texts.
class ScrolledTabFormTest : public HostedFormTest
{
protected:
    ScrolledTabFormTest() : HostedFormTest(areasBoundaryTexts) {}
};

// The scrolled column of both tabs: the toolkit's bar across only, which
// never scrolls (no rate: the column is as wide as its content), five pixel
// steps down, the painted bar of 8 pixels beside it bound to it.
void expectScrolledColumn(wxScrolledWindow* area, TorviKastelworksWidgets::TorviScrollBar* bar,
                          wxWindow* form)
{
    EXPECT_EQ(area->GetParent(), form);
    // The flags and the scroll rates are checked apart because they differ: the horizontal flag is
    // set although the horizontal rate is 0, and the vertical flag is absent although the vertical
    // rate is 5.
    EXPECT_TRUE(area->HasFlag(wxHSCROLL));
    EXPECT_FALSE(area->HasFlag(wxVSCROLL));
    EXPECT_TRUE(area->HasFlag(wxCLIP_CHILDREN));
    int x = 0;
    int y = 0;
    // A rate of 0 pixels per unit turns scrolling off in that direction. The out parameters start
    // at 0, so the vertical 5 is the value that proves the call filled them in.
    area->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(bar->GetParent(), form);
    EXPECT_EQ(bar->orientation(), TorviKastelworksWidgets::TorviScrollBar::Vertical);
    EXPECT_EQ(bar->GetName(), "scrollBar");
    EXPECT_EQ(bar->GetSize().x, 8);
}

// Checks a thin line that spans the form. The 20 pixels of slack leave room for sizer borders: in
// a form 300 pixels wide the line must be at least 280. The widths mean something only after the
// host has been laid out.
void expectSeparator(wxPanel* line, int formWidth)
{
    EXPECT_EQ(line->GetSize().y, 2);
    EXPECT_GE(line->GetSize().x, formWidth - 20);
}

// Shared by the boundary algorithm panel of one tab and the cavity colours panel of the other,
// which must be created with the same flags and style. The panel starts without descriptors, so it
// has no parameters until something fills it.
void expectParams15(const TorviKastelworksWidgets::TorviParamsPanel& params)
{
    EXPECT_EQ(params.GetName(), "TorviParamsPanel");
    EXPECT_EQ(params.getFlags(), 15);
    EXPECT_EQ(params.getStyle().orientation, 0);
    EXPECT_EQ(params.getStyle().subPanelsMode, 0);
    EXPECT_EQ(params.getStyle().border, 5);
    EXPECT_EQ(params.getStyle().subPanelsBorder, 5);
    EXPECT_TRUE(params.getDescriptors().empty());
}

TEST_F(ScrolledTabFormTest, AreasFormControlsAndState)
{
    // No delete follows because the parent window owns its children and deletes them with itself.
    auto* p = new RecordingAreasPanel(host);
    // Lets the sizers give the controls their real sizes, which the separator and scroll bar
    // checks below depend on.
    host->Layout();
    // A literal number, not ID_AREAS_PANEL, so that a shift in the id constants is noticed.
    EXPECT_EQ(p->GetId(), 1047);
    // "panel" is the default wxWidgets name for a wxPanel, so the form sets no name of its own.
    EXPECT_EQ(p->GetName(), "panel");
    // wxWidgets keeps children in creation order, which is also the default order for the Tab key,
    // so moving a control in the form's constructor changes what the user meets.
    expectChildren(p, {p->m_titlePanel, p->m_sectionsComboBox, p->m_snapSectionComboBox, p->m_separatorPanel,
                       p->m_scrolledWindow, p->m_scrollBar});
    expectChildren(p->m_titlePanel, {p->m_titleText, p->m_featureAdvancedButton, p->m_featureDynamicButton,
                                     p->m_featureGlaserButton});
    expectChildren(p->m_scrolledWindow, {p->m_constructionMaterialsPanel, p->m_innerSeparatorPanel,
                                         p->m_boundaryAlgorithmParamsPanel});
    EXPECT_EQ(p->m_titlePanel->GetBackgroundColour(), wxColour(80, 80, 80));
    EXPECT_EQ(p->m_titleText->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(p->m_titleText->GetLabel(), marked("Areas"));
    // A stretch spacer pushes the toggles to the right.
    ASSERT_EQ(p->m_featuresSizer->GetItemCount(), 4u);
    // The size_t is needed: a plain 0 could also convert to a null window or sizer pointer, and
    // the overloaded GetItem call would be ambiguous.
    EXPECT_TRUE(p->m_featuresSizer->GetItem(size_t{0})->IsSpacer());
    expectBitmapButtons({
        {p->m_featureAdvancedButton, "VeltrinFeatureAdvanced.png", "Toggle advanced features", true, true},
        {p->m_featureDynamicButton, "VeltrinFeatureDynamic.png", "Toggle dynamic features", true, true},
        {p->m_featureGlaserButton, "VeltrinFeatureGlaser.png", "Toggle Glaser features", true, true},
    });
    // Both boxes start empty and can't be typed into, so the user can pick entries but not enter
    // free text.
    for (auto* combo : {p->m_sectionsComboBox, p->m_snapSectionComboBox})
    {
        EXPECT_EQ(combo->GetCount(), 0u);
        EXPECT_FALSE(combo->getTextCtrl()->IsEditable());
    }
    expectScrolledColumn(p->m_scrolledWindow, p->m_scrollBar, p);
    expectSeparator(p->m_separatorPanel, p->GetSize().x);
    // This line sits in the scrolled window, so its width follows that column and not the form.
    // That is why the height alone is checked.
    EXPECT_EQ(p->m_innerSeparatorPanel->GetSize().y, 2);
    expectParams15(*p->m_boundaryAlgorithmParamsPanel);

    // Every material kind, from "Standard" to "10077 r.s.b. segment".
    const auto* kinds = p->m_constructionMaterialsPanel->m_pTypeChoice;
    // Fatal because the count is unsigned: for an empty list, count minus 1 would wrap to a huge
    // index. The lower bound lets kinds be added in the middle while the first and last stay
    // fixed.
    ASSERT_GE(kinds->GetCount(), 8u);
    EXPECT_EQ(kinds->GetString(0), marked("Standard"));
    EXPECT_EQ(kinds->GetString(kinds->GetCount() - 1), marked("10077 r.s.b. segment"));
    EXPECT_EQ(p->m_constructionMaterialsPanel->GetName(), "TorviConstructionMaterialsPanel");

    using K = EventKind;
    // The rows prove that the listed controls reach their handlers. Comparing the result with
    // handlerCount covers the other direction, since a connection added to the form without a row
    // here makes the numbers differ.
    EXPECT_EQ(expectConnections(p->log, {{p->m_featureAdvancedButton, K::button, "OnFeatureAdvancedButton"},
                                         {p->m_featureDynamicButton, K::button, "OnFeatureDynamicButton"},
                                         {p->m_featureGlaserButton, K::button, "OnFeatureGlaserButton"}}),
              Veltrin::AreasPanelBase::handlerCount);
}

TEST_F(ScrolledTabFormTest, BoundaryFormControlsAndState)
{
    auto* p = new RecordingBoundaryPanel(host);
    host->Layout();
    // Next after the Areas tab's 1047, again written as a number to pin the id constant.
    EXPECT_EQ(p->GetId(), 1048);
    expectChildren(p, {p->m_titlePanel, p->m_sectionsComboBox, p->m_showMaterialsCheckBox,
                       p->m_hideAssignedCheckBox, p->m_separatorPanel, p->m_scrolledWindow, p->m_scrollBar});
    expectChildren(p->m_titlePanel, {p->m_titleText, p->m_featureAdvancedButton, p->m_featureDynamicButton,
                                     p->m_featureMoldButton, p->m_featureGlaserButton});
    // The cavity text and its parameter panel come after the inner separator, below the boundary
    // panel in the same scrolled column.
    expectChildren(p->m_scrolledWindow, {p->m_boundaryPanel, p->m_innerSeparatorPanel,
                                         p->m_cavitiesColorsText, p->m_cavitiesColorsParamsPanel});
    EXPECT_EQ(p->m_titleText->GetLabel(), marked("Boundary"));
    EXPECT_EQ(p->m_titlePanel->GetBackgroundColour(), wxColour(80, 80, 80));
    // Advanced, dynamic, mould, Glaser: not the order of the feature numbers.
    expectBitmapButtons({
        {p->m_featureAdvancedButton, "VeltrinFeatureAdvanced.png", "Toggle advanced features", true, true},
        {p->m_featureDynamicButton, "VeltrinFeatureDynamic.png", "Toggle dynamic features", true, true},
        {p->m_featureMoldButton, "VeltrinFeatureMold.png", "Toggle Mold and Condensation features", true,
         true},
        {p->m_featureGlaserButton, "VeltrinFeatureGlaser.png", "Toggle Glaser features", true, true},
    });
    EXPECT_EQ(p->m_showMaterialsCheckBox->GetLabel(), marked("Show materials"));
    EXPECT_EQ(p->m_hideAssignedCheckBox->GetLabel(), marked("Hide assigned"));
    // Both boxes start unticked, before an update-UI event has had a chance to set them from
    // application state.
    EXPECT_FALSE(p->m_showMaterialsCheckBox->GetValue());
    EXPECT_FALSE(p->m_hideAssignedCheckBox->GetValue());
    EXPECT_EQ(p->m_cavitiesColorsText->GetLabel(), marked("Detected cavities colors:"));
    EXPECT_EQ(p->m_sectionsComboBox->GetCount(), 0u);
    EXPECT_FALSE(p->m_sectionsComboBox->getTextCtrl()->IsEditable());
    EXPECT_EQ(p->m_boundaryPanel->GetName(), "TorviBoundaryPanel");
    expectScrolledColumn(p->m_scrolledWindow, p->m_scrollBar, p);
    expectSeparator(p->m_separatorPanel, p->GetSize().x);
    expectParams15(*p->m_cavitiesColorsParamsPanel);
    // IsShown reports the child's own flag and not whether it can be seen on screen, so the result
    // doesn't depend on the host being visible.
    for (wxWindow* child : p->GetChildren())
        EXPECT_TRUE(child->IsShown()) << child->GetName();

    using K = EventKind;
    // The check boxes appear twice, once for the click and once for update-UI: four buttons plus
    // two boxes with two rows make eight connections.
    EXPECT_EQ(
        expectConnections(
            p->log, {{p->m_featureAdvancedButton, K::button, "OnFeatureAdvancedButton"},
                     {p->m_featureDynamicButton, K::button, "OnFeatureDynamicButton"},
                     {p->m_featureMoldButton, K::button, "OnFeatureMoldButton"},
                     {p->m_featureGlaserButton, K::button, "OnFeatureGlaserButton"},
                     {p->m_showMaterialsCheckBox, K::checkBox, "OnBoundarySectionsShowMaterials"},
                     {p->m_showMaterialsCheckBox, K::updateUI, "OnBoundarySectionsShowMaterialsUpdateUI"},
                     {p->m_hideAssignedCheckBox, K::checkBox, "OnBoundarySectionsHideAssigned"},
                     {p->m_hideAssignedCheckBox, K::updateUI, "OnBoundarySectionsHideAssignedUpdateUI"}}),
        Veltrin::BoundaryPanelBase::handlerCount);
    // Left to the form's handlers, the box keeps the state the user gave it.
    p->m_showMaterialsCheckBox->SetValue(true);
    // Sends the box an update-UI event at once. wxWidgets changes the tick only if a handler
    // called Check() on that event, so the true set above must survive.
    p->m_showMaterialsCheckBox->UpdateWindowUI();
    EXPECT_TRUE(p->m_showMaterialsCheckBox->GetValue());
}

// The forms hand the shared graphic layout on and keep no reference.
TEST_F(ScrolledTabFormTest, TheSharedLayoutIsHandedOnAndNotKept)
{
    // This local copy holds a reference of its own for the whole test.
    const auto layout = Veltrin::AuiArt::getGraphicLayout();
    // Taken after the copy was made, so the baseline already includes it. If it is 2 here, the
    // count must go above 2 while the forms exist and be back at exactly 2 at the end.
    const long before = layout.use_count();
    auto* areas = new RecordingAreasPanel(host);
    auto* boundary = new RecordingBoundaryPanel(host);
    // Shows that the forms really do pass the layout to their controls; without it the final check
    // would hold even if they ignored the layout. How many controls take a reference is left open.
    EXPECT_GT(layout.use_count(), before);
    areas->Destroy();
    boundary->Destroy();
    // Lets any deletion still waiting run first, since a control that is not yet gone would still
    // hold its reference.
    ci::test::processPendingEvents();
    EXPECT_EQ(layout.use_count(), before);
}

} // namespace

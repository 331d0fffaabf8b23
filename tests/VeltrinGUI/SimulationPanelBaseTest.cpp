/*
 * Checks two wxWidgets form base classes, the simulation panel and its time strip, by building
 * them on a host window and comparing children, labels, colours, icons, sizes and scrolling with
 * fixed expectations. Two recording subclasses publish the protected controls and note handler
 * calls in a log, so a test can send an event to a control and see which handler answered. The
 * layout tests follow one path: give the tab a size, change the content, lay out, process pending
 * events, then read rectangles. The shared fixture passes on the texts that labels and tooltips
 * are compared with.
 */
#include "SimulationPanelBase.h"
#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"
#include "MainFrameIds.h"
#include "MarkingCatalogue.h"
#include "SimulationGradientBitmap.h"
#include "SimulationTimePanelBase.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

using namespace veltrin_gui_test;

// Test double for the simulation panel. It adds no controls of its own: it opens the protected
// ones to the tests and puts recording handlers over those of the base. The helper
// expectTheTopRowsInView takes this type, not the base, because it reads members that are out of
// reach there.
class RecordingSimulationPanel : public Veltrin::SimulationPanelBase
{
public:
    // The parent deletes the panel, as wxWidgets does with child windows, so the tests create it
    // with new and write no delete. A size of (-1, -1) leaves the size to wxWidgets and the
    // layout.
    explicit RecordingSimulationPanel(wxWindow* parent)
        : SimulationPanelBase(parent, Veltrin::ID_SIMULATION_PANEL, wxDefaultPosition, wxSize(-1, -1),
                              defaultStyle)
    {
    }

    // Holds what the recording handlers noted until expectConnections reads it. The Base alias
    // below has to stand before the using-declarations that name it. Those turn protected members
    // into public ones, so a control that a test needs must be listed here first.
    CallLog log;
    using Base = SimulationPanelBase;
    using Base::m_defaultRenderingButton;
    using Base::m_gradientAlphaEqualButton;
    using Base::m_gradientAlphaLessButton;
    using Base::m_gradientAlphaMoreButton;
    using Base::m_gradientBitmap;
    using Base::m_gradientSlider;
    using Base::m_gradientToolsSizer;
    using Base::m_lockBoxDimensionsButton;
    using Base::m_renderingHeaderPanel;
    using Base::m_renderingHeaderText;
    using Base::m_renderingParamsPanel;
    using Base::m_resultsHeaderPanel;
    using Base::m_resultsHeaderText;
    using Base::m_resultsParamsPanel;
    using Base::m_sampleButton;
    using Base::m_scrollBar;
    using Base::m_scrolledSizer;
    using Base::m_scrolledWindow;
    using Base::m_sectionsComboBox;
    using Base::m_separatorPanel;
    using Base::m_simulateButton;
    using Base::m_simulateButtonPanel;
    using Base::m_simulationParamsPanel;
    using Base::m_titlePanel;
    using Base::m_titleText;
    using Base::m_toggleRenderingButton;
    using Base::m_visAreasButton;
    using Base::m_visBoundaryButton;
    using Base::m_visDewMoldButton;
    using Base::m_visFlowButton;
    using Base::m_visFlowDirButton;
    using Base::m_visIsothermsButton;
    using Base::m_visTemperatureButton;
    using Base::m_visualizationComboBox;
    using Base::m_visualizationSizer;

    // Eighteen handlers, matching the eighteen rows of the table in SimulationFormConnections. The
    // sample and lock buttons have two each, one for the click and one for the update of their
    // state. A new form handler needs a line here as well as a row there.
    VELTRIN_RECORD_AND_SKIP(Base, OnKeyDown, wxKeyEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnSimulationGradientAlphaLess, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnSimulationGradientAlphaEqual, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnSimulationGradientAlphaMore, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnSampleSimulation, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnSampleSimulationUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnLockBoxDimensions, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnLockBoxDimensionsUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnVisualizationTemperature, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnVisualizationIsotherms, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnVisualizationFlow, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnVisualizationFlowDir, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnVisualizationAreas, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnVisualizationDewMold, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnVisualizationBoundary, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnUpdateSimulation, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnDefaultRenderingSettings, wxCommandEvent)
    VELTRIN_RECORD_AND_SKIP(Base, OnToggleRenderingSettings, wxCommandEvent)
};

// The same kind of double for the time strip. The row sizer is published along with the texts
// because the test inserts further controls into it.
class RecordingTimePanel : public Veltrin::SimulationTimePanelBase
{
public:
    // Unlike the simulation panel, the strip starts with a size named by its base class,
    // defaultSize().
    explicit RecordingTimePanel(wxWindow* parent)
        : SimulationTimePanelBase(parent, Veltrin::ID_SIMULATION_TIME_PANEL, wxDefaultPosition, defaultSize(),
                                  defaultStyle)
    {
    }

    CallLog log;
    using Base = SimulationTimePanelBase;
    using Base::m_firstValueText;
    using Base::m_rowSizer;
    using Base::m_secondValueText;
    using Base::m_timeText;

    VELTRIN_RECORD_AND_SKIP(Base, OnKeyDown, wxKeyEvent)
};

// The texts the tests expect through marked() and as tooltips in the bitmap button table. A label
// or tooltip that a test newly compares this way belongs in this list too. The vector is built
// before main runs, so it is ready when the fixture constructor passes it on.
const std::vector<wxString> simulationTexts = {
    "Simulation",
    "Results",
    "Simulate",
    "Update simulation",
    "Rendering settings",
    "Default",
    "Toggle box dimensions lock",
    "Temperature visualization",
    "Isotherms visualization",
    "Flow visualization",
    "Flow direction visualization",
    "Areas visualization",
    "Surface condensation/mold visualization",
    "Boundary visualization",
    "Time:",
    "-",
};

// Common fixture of the tests in this file. GoogleTest makes a new fixture object for each test,
// so no panel carries over from one test to the next.
class SimulationFormsTest : public HostedFormTest
{
protected:
    SimulationFormsTest() : HostedFormTest(simulationTexts) {}
};

// Expectations shared by the three parameter panels of the form. They differ in subPanelsMode
// alone: the results and simulation panels are checked with 0, the rendering panel with 1. The
// descriptors must be empty, since a freshly built form holds no parameters yet.
void expectParams10(const TorviKastelworksWidgets::TorviParamsPanel& params, int subPanelsMode)
{
    EXPECT_EQ(params.GetName(), "TorviParamsPanel");
    EXPECT_EQ(params.getFlags(), 10);
    EXPECT_EQ(params.getStyle().orientation, 0);
    EXPECT_EQ(params.getStyle().subPanelsMode, subPanelsMode);
    EXPECT_EQ(params.getStyle().border, 2);
    EXPECT_EQ(params.getStyle().subPanelsBorder, 0);
    EXPECT_TRUE(params.getDescriptors().empty());
}

// Pins the static structure of the form: parents, order of children, labels, colours, icons and
// fixed sizes. The order matters to users as well, because wxWidgets moves the keyboard focus
// through siblings in the order of the child list.
TEST_F(SimulationFormsTest, SimulationFormControlsInCreationOrder)
{
    auto* p = new RecordingSimulationPanel(host);
    // The sizes read further down, such as the 8 pixel scroll bar, are results of a layout pass.
    host->Layout();
    // The constructor passes the named constant while the test compares with the number, so
    // renumbering the ids shows up here.
    EXPECT_EQ(p->GetId(), 1049);
    EXPECT_EQ(p->GetName(), "panel");
    // The scroll bar is a sibling of the scrolled window, not a child, so it stays in place while
    // the column moves.
    expectChildren(p, {p->m_titlePanel, p->m_sectionsComboBox, p->m_separatorPanel, p->m_scrolledWindow,
                       p->m_scrollBar});
    expectChildren(p->m_titlePanel, {p->m_titleText});
    // The twenty direct children of the column, from the legend down to the rendering parameters.
    // Controls inside the two header panels are missing here on purpose of the check: they are
    // children of those panels and are compared separately below.
    expectChildren(p->m_scrolledWindow, {p->m_gradientBitmap,
                                         p->m_gradientSlider,
                                         p->m_gradientAlphaLessButton,
                                         p->m_gradientAlphaEqualButton,
                                         p->m_gradientAlphaMoreButton,
                                         p->m_visualizationComboBox,
                                         p->m_sampleButton,
                                         p->m_lockBoxDimensionsButton,
                                         p->m_visTemperatureButton,
                                         p->m_visIsothermsButton,
                                         p->m_visFlowButton,
                                         p->m_visFlowDirButton,
                                         p->m_visAreasButton,
                                         p->m_visDewMoldButton,
                                         p->m_visBoundaryButton,
                                         p->m_resultsHeaderPanel,
                                         p->m_resultsParamsPanel,
                                         p->m_simulationParamsPanel,
                                         p->m_renderingHeaderPanel,
                                         p->m_renderingParamsPanel});
    expectChildren(p->m_resultsHeaderPanel, {p->m_resultsHeaderText, p->m_simulateButtonPanel});
    expectChildren(p->m_simulateButtonPanel, {p->m_simulateButton});
    expectChildren(p->m_renderingHeaderPanel,
                   {p->m_renderingHeaderText, p->m_defaultRenderingButton, p->m_toggleRenderingButton});

    EXPECT_EQ(p->m_titlePanel->GetBackgroundColour(), wxColour(80, 80, 80));
    EXPECT_EQ(p->m_titleText->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(p->m_titleText->GetLabel(), marked("Simulation"));
    // Read from the system at run time because this colour depends on the desktop theme, whereas
    // the title colours above are fixed values.
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
    EXPECT_EQ(p->m_resultsHeaderPanel->GetBackgroundColour(), light);
    EXPECT_EQ(p->m_renderingHeaderPanel->GetBackgroundColour(), light);
    EXPECT_EQ(p->m_resultsHeaderText->GetLabel(), marked("Results"));
    EXPECT_EQ(p->m_renderingHeaderText->GetLabel(), marked("Rendering settings"));
    EXPECT_EQ(p->m_simulateButton->GetLabel(), marked("Simulate"));
    EXPECT_EQ(p->m_simulateButton->GetToolTipText(), marked("Update simulation"));
    EXPECT_TRUE(p->m_simulateButton->HasFlag(wxBORDER_SIMPLE));
    EXPECT_EQ(p->m_defaultRenderingButton->GetLabel(), marked("Default"));
    // wxBU_EXACTFIT lets a button be as small as its label, so the width of 100 pixels is checked
    // on its own.
    EXPECT_TRUE(p->m_defaultRenderingButton->HasFlag(wxBU_EXACTFIT));
    EXPECT_EQ(p->m_defaultRenderingButton->GetSize().x, 100);

    // The transparency and sample buttons carry no tooltip.
    expectBitmapButtons({
        {p->m_gradientAlphaLessButton, "VeltrinGradientAlphaLess.png", nullptr, true, true},
        {p->m_gradientAlphaEqualButton, "VeltrinGradientAlphaEqual.png", nullptr, true, true},
        {p->m_gradientAlphaMoreButton, "VeltrinGradientAlphaMore.png", nullptr, true, true},
        {p->m_sampleButton, "VeltrinSimulationSample.png", nullptr, true, true},
        {p->m_lockBoxDimensionsButton, "VeltrinBoxDimensionsLock.png", "Toggle box dimensions lock", true,
         true},
        {p->m_visTemperatureButton, "VeltrinVisTemperature.png", "Temperature visualization", true, true},
        {p->m_visIsothermsButton, "VeltrinVisIsotherms.png", "Isotherms visualization", true, true},
        {p->m_visFlowButton, "VeltrinVisFlow.png", "Flow visualization", true, true},
        {p->m_visFlowDirButton, "VeltrinVisFlowDir.png", "Flow direction visualization", true, true},
        {p->m_visAreasButton, "VeltrinVisAreas.png", "Areas visualization", true, true},
        {p->m_visDewMoldButton, "VeltrinVisDewMold.png", "Surface condensation/mold visualization", true,
         true},
        {p->m_visBoundaryButton, "VeltrinVisBoundary.png", "Boundary visualization", true, true},
        {p->m_toggleRenderingButton, "tiw_g2dpp_basic.png", nullptr, true, true},
    });

    // The last argument is the expected subPanelsMode, and the rendering panel is the one that
    // differs.
    expectParams10(*p->m_resultsParamsPanel, 0);
    expectParams10(*p->m_simulationParamsPanel, 0);
    expectParams10(*p->m_renderingParamsPanel, 1);

    // The window style asks for a horizontal native bar but no vertical one. Vertical movement is
    // shown by the separate m_scrollBar, which is why its orientation and width are checked next.
    EXPECT_TRUE(p->m_scrolledWindow->HasFlag(wxHSCROLL));
    EXPECT_FALSE(p->m_scrolledWindow->HasFlag(wxVSCROLL));
    EXPECT_EQ(p->m_scrollBar->GetSize().x, 8);
    EXPECT_EQ(p->m_scrollBar->orientation(), TorviKastelworksWidgets::TorviScrollBar::Vertical);
    EXPECT_EQ(p->m_separatorPanel->GetSize().y, 2);
}

// Covers the values a new form shows before a project fills it, and then the collapsing of the
// rendering settings.
TEST_F(SimulationFormsTest, SimulationFormStateAfterConstruction)
{
    auto* p = new RecordingSimulationPanel(host);
    host->Layout();
    // An empty legend and empty choices.
    EXPECT_FALSE(p->m_gradientBitmap->GetBitmap().IsOk());
    EXPECT_TRUE(p->m_gradientBitmap->getMinText().empty());
    EXPECT_TRUE(p->m_gradientBitmap->getValueText().empty());
    EXPECT_TRUE(p->m_gradientBitmap->getMaxText().empty());
    EXPECT_EQ(p->m_gradientBitmap->GetName(), "staticBitmap");
    EXPECT_EQ(p->m_gradientBitmap->GetMinSize().x, 300);
    // With wxBG_STYLE_PAINT the system does not erase the background first, so the legend has to
    // paint its whole area itself.
    EXPECT_EQ(p->m_gradientBitmap->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    // Both combo boxes start without entries. A selection of -1 is wxNOT_FOUND, and the text part
    // is read-only, so a value has to come from the list.
    for (auto* combo : {p->m_sectionsComboBox, p->m_visualizationComboBox})
    {
        EXPECT_EQ(combo->GetCount(), 0u);
        EXPECT_EQ(combo->GetSelection(), -1);
        EXPECT_FALSE(combo->getTextCtrl()->IsEditable());
    }
    EXPECT_EQ(p->m_gradientSlider->getValue(), 0);
    EXPECT_EQ(p->m_gradientSlider->getMin(), 0);
    EXPECT_EQ(p->m_gradientSlider->getMax(), 100);
    EXPECT_EQ(p->m_gradientSlider->GetSize(), wxSize(210, 30));
    EXPECT_EQ(p->m_gradientSlider->GetName(), "slider");

    // Hiding the rendering settings keeps their header with its buttons.
    p->m_scrolledSizer->Hide(p->m_renderingParamsPanel);
    // Hiding an item in a sizer does not move the others. The explicit layout closes the gap.
    p->m_scrolledWindow->Layout();
    // The sizer's Hide also hides the window itself, so IsShown reports it.
    EXPECT_FALSE(p->m_renderingParamsPanel->IsShown());
    EXPECT_TRUE(p->m_renderingHeaderPanel->IsShown());
    // IsShownOnScreen is stricter than IsShown: it also requires the parents to be shown. It would
    // turn false if the header panel holding the two buttons were hidden together with the
    // settings.
    EXPECT_TRUE(p->m_defaultRenderingButton->IsShownOnScreen());
    EXPECT_TRUE(p->m_toggleRenderingButton->IsShownOnScreen());
}

// The column of the legend, the results, the settings and the rendering
// settings in a tab lower than all of them: every row keeps its height, none
// runs over the next, and the column scrolls to its last row. The results
// grow after a run while the window is tall, and the window is made low
// afterwards, as a user does.
TEST_F(SimulationFormsTest, ALowTabScrollsTheColumnInsteadOfSqueezingIt)
{
    auto* p = new RecordingSimulationPanel(host);
    // With proportion 1 and wxEXPAND the panel fills the host in both directions, so a new host
    // height becomes a new tab height. The host owns the sizer once it is set.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(p, 1, wxEXPAND);
    host->SetSizer(sizer);
    // Sets a new tab height at a constant width of 360 pixels and brings the layout up to date.
    // SetClientSize sizes the inner area, so window borders do not change the numbers.
    const auto give = [&](int height)
    {
        host->SetClientSize(360, height);
        host->Layout();
        // Laid out explicitly as well, since the host's layout does not have to resize the panel
        // when its size stays the same.
        p->Layout();
        ci::test::processPendingEvents();
    };
    // The order of steps is the point of the test: tall window, grown results, then a low window.
    // Starting low would lay the long results out in a small column from the beginning and leave
    // the shrinking step untested.
    give(1000);
    p->m_resultsParamsPanel->SetMinSize(wxSize(-1, 400));
    p->Layout();
    ci::test::processPendingEvents();
    give(500);

    wxScrolledWindow* column = p->m_scrolledWindow;
    // The height the rows need together at their minimum sizes, with the borders between them.
    const int natural = column->GetSizer()->GetMinSize().y;
    // A precondition. If the column were tall enough for its content, nothing would have to scroll
    // and the checks below would prove nothing.
    ASSERT_LT(column->GetClientSize().y, natural);
    EXPECT_GE(column->GetVirtualSize().y, natural);
    // Hidden children are left out: a sizer skips them, so their old rectangles say nothing about
    // the present layout.
    std::vector<wxWindow*> rows;
    for (wxWindow* child : column->GetChildren())
        if (child->IsShown())
            rows.push_back(child);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // The effective minimum combines an explicit minimum size with the best size. For the
        // results panel, given a minimum of 400, a height of 399 would count as squeezed.
        EXPECT_GE(rows[i]->GetSize().y, rows[i]->GetEffectiveMinSize().y) << rows[i]->GetName() << " is squeezed";
        // Compares each pair once by starting at i + 1. Rows that merely touch pass: one with y 0
        // and height 10 ends at pixel 9, and its neighbour may start at 10.
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE(rows[i]->GetRect().Intersects(rows[j]->GetRect()))
                << rows[i]->GetName() << " overlaps " << rows[j]->GetName();
    }
    // -1 leaves the horizontal position alone. The full range lies at or beyond the last possible
    // start position, and wxWidgets limits the request to that, so this scrolls to the end.
    column->Scroll(-1, column->GetScrollRange(wxVERTICAL));
    ci::test::processPendingEvents();
    const wxRect last = p->m_renderingParamsPanel->GetRect();
    EXPECT_GE(last.GetTop(), 0);
    // GetBottom is the last pixel inside the rectangle, hence the - 1: in a view 400 high the
    // lowest visible pixel row is 399.
    EXPECT_LE(last.GetBottom(), column->GetClientSize().y - 1) << "the last row cannot be scrolled into view";
}

// The rows above the results (the legend, the view choice, "Results" and "Simulate") inside the
// column's view, as a user sees them.
void expectTheTopRowsInView(const RecordingSimulationPanel& p, const char* when)
{
    // Child positions count from the visible corner of the scrolled window, so a row scrolled off
    // the top has a negative y and falls outside this rectangle.
    const wxRect view(wxPoint(0, 0), p.m_scrolledWindow->GetClientSize());
    // The casts give the three different control types one common pointer type, which the braced
    // list needs.
    for (const wxWindow* row :
         {static_cast<wxWindow*>(p.m_gradientBitmap), static_cast<wxWindow*>(p.m_visualizationComboBox),
          static_cast<wxWindow*>(p.m_resultsHeaderPanel)})
    {
        const wxRect placed = row->GetRect();
        EXPECT_TRUE(row->IsShown()) << when;
        // Checked separately because a row collapsed to zero height could still lie within the
        // view.
        EXPECT_GT(placed.height, 0) << when;
        EXPECT_TRUE(view.Contains(placed)) << when << ": " << row->GetName() << " at " << placed.y << ", "
                                           << placed.height << " high, outside the view of " << view.height;
    }
    // The button sits two levels below the column, and its own rectangle is relative to its direct
    // parent. Screen coordinates make it comparable with the view.
    const wxRect simulate(p.m_simulateButton->GetScreenRect());
    const wxRect shownView(p.m_scrolledWindow->GetScreenPosition(), view.GetSize());
    // The view start serves the failure message alone. It is given in scroll units, not in pixels.
    int x = 0;
    int start = 0;
    p.m_scrolledWindow->GetViewStart(&x, &start);
    EXPECT_TRUE(shownView.Contains(simulate))
        << when << ": Simulate at " << simulate.y << " in the view from " << shownView.y << " to "
        << shownView.GetBottom() << "; header at " << p.m_resultsHeaderPanel->GetRect().y << ", view start "
        << start << ", extent " << p.m_scrolledWindow->GetVirtualSize().y;
}

// The column scrolled to the end of a long run's results, then the results replaced by short ones
// (a new project's, a generated detail's) and rows shown and hidden, with the tab laid out again
// at its size: the column's extent follows its content, its view keeps within it, and the rows
// above the results stay in view. No size of a window changes on the way, as when the results
// change on a tab of the same size.
TEST_F(SimulationFormsTest, TheColumnFollowsItsContentWhenItShrinksWithoutAResize)
{
    auto* p = new RecordingSimulationPanel(host);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(p, 1, wxEXPAND);
    host->SetSizer(sizer);
    host->SetClientSize(360, 500);
    host->Layout();
    ci::test::processPendingEvents();
    wxScrolledWindow* column = p->m_scrolledWindow;
    // Kept so that the test can prove later that the tab did not change size.
    const wxSize tab = p->GetSize();

    // A minimum of 1500 pixels is far above the 500 pixel host, which forces the column to scroll.
    p->m_resultsParamsPanel->SetMinSize(wxSize(-1, 1500));
    p->Layout();
    ci::test::processPendingEvents();
    ASSERT_GE(column->GetVirtualSize().y, column->GetSizer()->GetMinSize().y);
    column->Scroll(-1, column->GetScrollRange(wxVERTICAL));
    ci::test::processPendingEvents();
    int x = 0;
    int start = 0;
    column->GetViewStart(&x, &start);
    // Without a scrolled column the shrinking below would not be put to the test, so the test
    // stops here.
    ASSERT_GT(start, 0) << "the column did not scroll";
    // Scrolled as far as it goes, the column ends with its last row: no empty space below it.
    const wxRect last = p->m_renderingParamsPanel->GetRect();
    // Allows 5 pixels below the last row. In a view 450 high its bottom may lie from 444 to 449; a
    // smaller value means empty space, a larger one a row cut off.
    EXPECT_GE(last.GetBottom(), column->GetClientSize().y - 1 - 5)
        << "the column scrolled beyond its content";
    EXPECT_LE(last.GetBottom(), column->GetClientSize().y - 1);

    p->m_resultsParamsPanel->SetMinSize(wxSize(-1, 10));
    // The -1 keeps the present width; the height drops to 10 at once, before the layout runs.
    p->m_resultsParamsPanel->SetSize(wxSize(-1, 10));
    p->Layout();
    ci::test::processPendingEvents();
    // A resize would trigger a layout by itself and hide a column that fails to follow its
    // content, so an unchanged size is required before going on.
    ASSERT_EQ(p->GetSize(), tab) << "the tab was resized";
    const int content = column->GetSizer()->GetMinSize().y;
    // The virtual size is not smaller than the visible area. Content of 300 in a view of 450 gives
    // 450, content of 600 gives 600, and the former 1500 pixel results must leave no trace in it.
    EXPECT_EQ(column->GetVirtualSize().y, std::max(content, column->GetClientSize().y))
        << "the extent stays as tall as the long results";
    expectTheTopRowsInView(*p, "short results");

    // A row shown below the results takes its place without a resize: nothing overlaps.
    p->m_renderingParamsPanel->SetMinSize(wxSize(-1, 60));
    // Both rows are switched to the opposite of their present state, so the step changes the
    // layout whatever state construction left them in.
    p->m_renderingParamsPanel->Show(!p->m_renderingParamsPanel->IsShown());
    p->m_visDewMoldButton->Show(!p->m_visDewMoldButton->IsShown());
    p->Layout();
    ci::test::processPendingEvents();
    // Collected only now, after the layout, because the switch changed which children are shown.
    std::vector<wxWindow*> rows;
    for (wxWindow* child : column->GetChildren())
        if (child->IsShown())
            rows.push_back(child);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE(rows[i]->GetRect().Intersects(rows[j]->GetRect()))
                << rows[i]->GetName() << " overlaps " << rows[j]->GetName();
    expectTheTopRowsInView(*p, "a row shown and another hidden");
}

// Sends the listed events to their controls and compares the recorded handler names with the
// table. An event wired to the wrong handler shows up as a different name.
TEST_F(SimulationFormsTest, SimulationFormConnections)
{
    auto* p = new RecordingSimulationPanel(host);
    using K = EventKind;
    const int sent = expectConnections(
        p->log, {
                    {p, K::keyDown, "OnKeyDown"},
                    {p->m_gradientAlphaLessButton, K::button, "OnSimulationGradientAlphaLess"},
                    {p->m_gradientAlphaEqualButton, K::button, "OnSimulationGradientAlphaEqual"},
                    {p->m_gradientAlphaMoreButton, K::button, "OnSimulationGradientAlphaMore"},
                    {p->m_sampleButton, K::button, "OnSampleSimulation"},
                    {p->m_sampleButton, K::updateUI, "OnSampleSimulationUpdateUI"},
                    {p->m_lockBoxDimensionsButton, K::button, "OnLockBoxDimensions"},
                    {p->m_lockBoxDimensionsButton, K::updateUI, "OnLockBoxDimensionsUpdateUI"},
                    {p->m_visTemperatureButton, K::button, "OnVisualizationTemperature"},
                    {p->m_visIsothermsButton, K::button, "OnVisualizationIsotherms"},
                    {p->m_visFlowButton, K::button, "OnVisualizationFlow"},
                    {p->m_visFlowDirButton, K::button, "OnVisualizationFlowDir"},
                    {p->m_visAreasButton, K::button, "OnVisualizationAreas"},
                    {p->m_visDewMoldButton, K::button, "OnVisualizationDewMold"},
                    {p->m_visBoundaryButton, K::button, "OnVisualizationBoundary"},
                    {p->m_simulateButton, K::button, "OnUpdateSimulation"},
                    {p->m_defaultRenderingButton, K::button, "OnDefaultRenderingSettings"},
                    {p->m_toggleRenderingButton, K::button, "OnToggleRenderingSettings"},
                });
    // The table is complete only if the number of events sent equals the count the form itself
    // declares.
    EXPECT_EQ(sent, Veltrin::SimulationPanelBase::handlerCount);
    // For a child window Destroy deletes at once, so the form's destructor runs inside this test
    // and p must not be used afterwards.
    p->Destroy();
    ci::test::processPendingEvents();
}

// Checks the strip as built, then repeats the insertions a subclass makes into its row.
TEST_F(SimulationFormsTest, TimeStripRowAndTheSubclassInsertions)
{
    auto* p = new RecordingTimePanel(host);
    EXPECT_EQ(p->GetId(), 1050);
    EXPECT_EQ(p->GetSizer(), p->m_rowSizer);
    expectChildren(p, {p->m_timeText, p->m_firstValueText, p->m_secondValueText});
    EXPECT_EQ(p->m_timeText->GetLabel(), marked("Time:"));
    // Both values start as a dash, centred in at least 60 pixels.
    for (wxStaticText* value : {p->m_firstValueText, p->m_secondValueText})
    {
        EXPECT_EQ(value->GetLabel(), marked("-"));
        EXPECT_EQ(value->GetMinSize().x, 60);
        EXPECT_TRUE(value->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
    }

    // The time panel's entry goes in at position 1, its slider at 3.
    auto* entry = new wxTextCtrl(p, wxID_ANY);
    auto* slider = new TorviKastelworksWidgets::TorviSlider(p, wxID_ANY, 0, 0, 10);
    // The row goes from time, first, second to time, entry, first, second. Position 3 below counts
    // the entry already inserted and therefore falls between the two values. With the calls
    // swapped, the slider would end up behind the second value.
    p->m_rowSizer->Insert(1, entry, 0, wxALL, 5);
    // Proportion 1 lets the slider take the spare width, while the entry above with 0 keeps its
    // own.
    p->m_rowSizer->Insert(3, slider, 1, wxALL, 5);
    const wxWindow* order[] = {p->m_timeText, entry, p->m_firstValueText, slider, p->m_secondValueText};
    // An assertion that stops the test, because the loop below reads five items by index.
    ASSERT_EQ(p->m_rowSizer->GetItemCount(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(p->m_rowSizer->GetItem(i)->GetWindow(), order[i]) << i;

    // An unhandled key is skipped on to the window chain.
    EXPECT_EQ(expectConnections(p->log, {{p, EventKind::keyDown, "OnKeyDown"}}),
              Veltrin::SimulationTimePanelBase::handlerCount);
    p->Destroy();
    ci::test::processPendingEvents();
}

} // namespace

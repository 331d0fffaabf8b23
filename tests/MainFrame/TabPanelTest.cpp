/*
 * Checks how a feature switched on one tab reaches the tab's own state, its button, the shared
 * project and the main window. Five recording tabs sit in a recording main window, and both
 * recorders pass each call on to the real base class, so the tests see the true chain and its
 * order. The project stores a state under the tab's window id and the feature number. Calls made
 * while preparing a test are cleared before the counted ones. The last test stands apart and
 * checks copying of the record that tabs are initialised with.
 */
#include "TabPanel.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"

#include "AuiArt.h"
#include "GuiTestEnvironment.h"
#include "ProjectData.h"
#include "Settings.h"
#include "Util.h"

#include "heat_conduction_2d/Climatic.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/panel.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using namespace Veltrin;

// A notebook page that records every enableFeature call, then runs the base.
class RecordingTab : public wxPanel, public TabPanel
{
public:
    // The same id serves as window id and as the TabPanel id under which the project keeps this
    // tab's features.
    RecordingTab(wxWindow* parent, int id) : wxPanel(parent, id), TabPanel(id) {}

    // Feature number and state in the order of arrival.
    std::vector<std::pair<int, bool>> calls;

    void initAui() override {}
    void versionLayout() override {}
    void updateControls() override {}
    void updateGUIManager() override {}
    void stopOperations() override {}
    void enableFeature(int feature, bool enabled) override
    {
        // Recorded before the base runs, so a call is listed ahead of whatever it sets off.
        calls.emplace_back(feature, enabled);
        TabPanel::enableFeature(feature, enabled);
    }
};

// The main window with its feature answers recorded.
class RecordingMainFrame : public MainFrame
{
public:
    // Window and test use the same shared project, so a state written through the window can be
    // read from the test's pointer.
    explicit RecordingMainFrame(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries, wxEmptyString,
                    wxEmptyString, shared.application)
    {
    }
    struct Answer
    {
        int tab;
        int feature;
        bool enabled;
    };
    std::vector<Answer> answers;
    // The base still runs after the recording, because a feature that spreads to the other tabs
    // does so through the main window.
    void tabFeatureEnabled(int tab, int feature, bool enabled) override
    {
        answers.push_back({tab, feature, enabled});
        MainFrame::tabFeatureEnabled(tab, feature, enabled);
    }
};

// Tabs are numbered from 1045 in the order of the vector, so tabs[2] has id 1047 and tabs[4] has
// id 1049.
class TabPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new RecordingMainFrame(shared);
        project = shared.project;
        TabPanelInitStruct record;
        record.mainFrame = frame;
        record.project = project;
        for (int id = 1045; id <= 1049; ++id)
        {
            auto* tab = new RecordingTab(frame, id);
            tab->init(record);
            frame->addTabPanel(tab);
            tabs.push_back(tab);
        }
    }

    void TearDown() override
    {
        // The tabs are children of the frame and go with it. A top-level window is deleted later
        // from the event loop, so the events are run here while the shared objects still exist.
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    // Forgets the recorded calls but leaves the feature states as they are.
    void clearCalls()
    {
        frame->answers.clear();
        for (RecordingTab* tab : tabs)
            tab->calls.clear();
    }

    test::SharedObjects shared;
    RecordingMainFrame* frame = nullptr;
    boost::shared_ptr<ProjectData> project;
    std::vector<RecordingTab*> tabs; // Lines, Elements, Areas, Boundary, Simulation
};

TEST_F(TabPanelTest, ToggleReachesTheProjectAndTheMainWindow)
{
    RecordingTab& areas = *tabs[2];
    EXPECT_FALSE(areas.isFeatureEnabled(FEATURE_MOULD));
    areas.toggleFeature(FEATURE_MOULD);
    EXPECT_TRUE(areas.isFeatureEnabled(FEATURE_MOULD));
    // The default passed is the opposite of the expected answer, here and after the second toggle,
    // so a state missing from the project could not pass.
    EXPECT_TRUE(project->isFeatureEnabled(1047, FEATURE_MOULD, false));
    ASSERT_EQ(frame->answers.size(), 1u);
    EXPECT_EQ(frame->answers[0].tab, 1047);
    EXPECT_EQ(frame->answers[0].feature, FEATURE_MOULD);
    EXPECT_TRUE(frame->answers[0].enabled);
    areas.toggleFeature(FEATURE_MOULD);
    EXPECT_FALSE(areas.isFeatureEnabled(FEATURE_MOULD));
    EXPECT_FALSE(project->isFeatureEnabled(1047, FEATURE_MOULD, true));
}

TEST_F(TabPanelTest, GlaserFollowsOnEveryTabOtherFeaturesStayOnTheirOwn)
{
    // The Boundary tab has Glaser on already: set while it knew no main window.
    TabPanelInitStruct alone;
    // Without a main window the change stays on this tab. The second init below adds the window
    // and must leave Glaser on, since the count of zero for this tab depends on that.
    alone.project = project;
    tabs[3]->init(alone);
    tabs[3]->enableFeature(FEATURE_GLASER, true);
    alone.mainFrame = frame;
    tabs[3]->init(alone);
    clearCalls();
    tabs[2]->enableFeature(FEATURE_GLASER, true);
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        SCOPED_TRACE(tabs[i]->m_iWindowId);
        EXPECT_TRUE(tabs[i]->isFeatureEnabled(FEATURE_GLASER));
        const size_t expected = i == 3 ? 0u : 1u; // the started one and each that differed
        // The starting tab has one call as well, so the spread does not come back to it.
        EXPECT_EQ(tabs[i]->calls.size(), expected);
        if (expected)
        {
            EXPECT_EQ(tabs[i]->calls[0], std::make_pair(0, true));
        }
    }

    clearCalls();
    tabs[2]->enableFeature(FEATURE_ADVANCED, true);
    for (size_t i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(tabs[i]->isFeatureEnabled(FEATURE_ADVANCED), i == 2) << i;
    EXPECT_EQ(tabs[0]->calls.size(), 0u);
}

TEST_F(TabPanelTest, ButtonsAreHighlightedOnlyWhenRegisteredAndShown)
{
    RecordingTab& lines = *tabs[0];
    auto* shown = new wxBitmapButton(&lines, wxID_ANY, wxBitmap(16, 16));
    auto* hidden = new wxBitmapButton(&lines, wxID_ANY, wxBitmap(16, 16));
    hidden->Hide();
    // Kept for comparison, since a hidden button must not be recoloured.
    const wxColour hiddenBefore = hidden->GetBackgroundColour();
    lines.registerFeatureButton(FEATURE_ADVANCED, hidden);
    lines.registerFeatureButton(FEATURE_ADVANCED, shown); // replaces the first
    // The hidden button lost its first feature to the other button. It is registered again here to
    // show that being registered is not enough while it is hidden.
    lines.registerFeatureButton(FEATURE_DYNAMIC, hidden);

    lines.enableFeature(FEATURE_ADVANCED, true);
    EXPECT_TRUE(isButtonToggled(shown));
    EXPECT_EQ(shown->GetBackgroundColour(), AuiArt::getSelectionColor());
    lines.enableFeature(FEATURE_DYNAMIC, true);
    EXPECT_EQ(hidden->GetBackgroundColour(), hiddenBefore);
    EXPECT_FALSE(isButtonToggled(hidden));
    // A feature without a button is stored and reported all the same.
    lines.enableFeature(FEATURE_MOULD, true);
    EXPECT_TRUE(lines.isFeatureEnabled(FEATURE_MOULD));
    EXPECT_TRUE(project->isFeatureEnabled(1045, FEATURE_MOULD, false));
    lines.enableFeature(FEATURE_ADVANCED, false);
    EXPECT_FALSE(isButtonToggled(shown));
}

TEST_F(TabPanelTest, ReapplyingGivesFourCallsInOrderAndRecordsTheStatesInAnEmptiedProject)
{
    RecordingTab& simulation = *tabs[4];
    simulation.enableFeature(FEATURE_DYNAMIC, true);
    simulation.enableFeature(FEATURE_MOULD, true);
    // Takes the states out of the project but not out of the tab, so what the project holds
    // afterwards was written by reapplyFeatures().
    project->setFeatureParams({});
    clearCalls();

    simulation.reapplyFeatures();
    // Dynamic and mould were switched on above and come out as 1 and 3. The two features never set
    // are still called, with false.
    const std::vector<std::pair<int, bool>> expected = {{0, false}, {1, true}, {2, false}, {3, true}};
    EXPECT_EQ(simulation.calls, expected) << "features never set read as off";
    for (const auto& [feature, enabled] : expected)
    {
        EXPECT_EQ(simulation.isFeatureEnabled(feature), enabled) << feature;
        // The opposite default shows that the project holds each state itself.
        EXPECT_EQ(project->isFeatureEnabled(1049, feature, !enabled), enabled) << feature;
    }

    // Given states: a missing feature goes off.
    simulation.calls.clear();
    // The given map replaces the tab's own states: 1 and 3 were on, are missing here and go off.
    simulation.reapplyFeatures({{FEATURE_ADVANCED, true}});
    const std::vector<std::pair<int, bool>> given = {{0, false}, {1, false}, {2, true}, {3, false}};
    EXPECT_EQ(simulation.calls, given);
    EXPECT_EQ(simulation.featureStates(),
              (std::map<int, bool>{{0, false}, {1, false}, {2, true}, {3, false}}));
}

TEST(TabPanelInitStructTest, ACopyKeepsItsReferencesAndCallbacks)
{
    TabPanelInitStruct copy;
    int regenerated = 0;
    auto settings = boost::make_shared<Settings>();
    const Settings* const raw = settings.get();
    {
        TabPanelInitStruct original;
        original.settings = settings;
        original.regenerateManagers = [&regenerated] { ++regenerated; };
        // Assigned to an existing record, and the original ends with this block, so the copy must
        // hold what it needs by itself.
        copy = original;
    }
    // Drops the test's own reference. The same address afterwards shows that the settings are
    // shared, not duplicated.
    settings.reset();
    ASSERT_TRUE(copy.settings);
    EXPECT_EQ(copy.settings.get(), raw);
    ASSERT_FALSE(copy.regenerateManagers.empty());
    copy.regenerateManagers();
    EXPECT_EQ(regenerated, 1);
    // A callback that was not set stays empty after copying.
    EXPECT_TRUE(copy.currentGlobalParametersValidator.empty());
}

} // namespace

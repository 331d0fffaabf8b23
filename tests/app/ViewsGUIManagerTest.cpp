// The saved-views manager headless: a recording display with a real camera, the real results
// editor over a simulator built in code, the real label editor and project document.

#include "Camera2DGUIManager.h"
#include "LabelGUIManager.h"
#include "LabelLayoutCache.h"
#include "LabelValidator.h"
#include "ProjectData.h"
#include "ProjectDataTestSupport.h"
#include "ResultEditorFixtures.h"
#include "Settings.h"
#include "View.h"
#include "ViewsDisplay.h"
#include "ViewsGUIManager.h"

#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <wx/image.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace fx = result_editor_fixtures;
using Veltrin::Camera2DGUIManager;
using Veltrin::CameraView;
using Veltrin::View;
using Veltrin::ViewsGUIManager;
using Veltrin::ViewSettings;
using vec3d = ci::math::vec3<double>;

// The canvas and window calls the manager makes, recorded; camera frames are prepared where the
// canvas would draw one.
class RecordingDisplay : public Veltrin::ViewsDisplay
{
public:
    // The viewport matches getClientSize. One frame is prepared at once, so that the camera has
    // already been through a frame when the first view is applied.
    RecordingDisplay()
    {
        camera.setViewportSize({800, 600});
        CameraView start;
        start.center = vec3d(0.5, 0.25, 0.0);
        start.zoom = 0.4;
        camera.setCurrentView(start);
        frame();
    }

    void frame() { camera.prepareFrame(1.0, {}, {-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, false); }

    Camera2DGUIManager& getCamera() const override { return camera; }
    int getViewMode() const override { return viewMode; }
    void setViewMode(int mode) override { viewMode = mode; }
    float getAlphaValue() const override { return alpha; }
    // The plain value is recorded on each call, the animation value only when the flag is set. A
    // test can so tell the transparency an animation started from apart from the one last set.
    void setAlphaValue(float value, bool animation) override
    {
        alpha = value;
        if (animation)
            animationAlpha = value;
    }
    int getAlphaMode() const override { return alphaMode; }
    void setAlphaMode(int mode) override { alphaMode = mode; }
    void startCameraInterpolation() override { calls.push_back("interpolation"); }
    void startCameraInterpolationTimer() override { calls.push_back("timer"); }
    // The frame is prepared right here because no paint event follows in a headless test. Tests
    // read the interpolated view and the matrices straight after a jump.
    void stopCameraInterpolation() override
    {
        calls.push_back("jump");
        frame();
    }
    void zoomReportExtent() override { calls.push_back("fit page"); }
    void performRenderPrecomputation() override { calls.push_back("precompute"); }
    void refresh() override { ++refreshes; }
    bool isDrawingEnabled() const override { return drawing; }
    // Each request to switch drawing off is counted, even when it is off already. The printing
    // test needs this, since it starts with drawing locked and the flag alone would show no
    // change.
    void enableDrawing(bool enable) override
    {
        drawing = enable;
        if (!enable)
            ++drawingCleared;
    }
    // The 800 pixels are the base of the text scale: a screenshot 1600 wide gives 1600 / 800 = 2.
    void getClientSize(int& width, int& height) const override
    {
        width = 800;
        height = 600;
    }
    void setTextScale(double scale) override { textScales.push_back(scale); }
    // The viewport is noted at the moment of the shot, because the manager sets it back before the
    // test can look. The image itself stays untouched.
    void getScreenshot(wxImage&, int width, int height) override
    {
        shotViewport = camera.getViewportSize();
        shotSize = {width, height};
    }
    void getScreenshotMaxResolution(int& width, int& height) const override
    {
        width = 4096;
        height = 4096;
    }
    // Counterpart of applyViewSettings: this one copies the window's layout into a view being
    // captured, the other copies it back and records "layout". Both handle the same two fields.
    void initViewSettings(ViewSettings& settings) const override
    {
        settings.m_bViewportExpanded = expanded;
        settings.m_fLeftPanelScroll = scroll;
    }
    void applyViewSettings(const ViewSettings& settings) override
    {
        expanded = settings.m_bViewportExpanded;
        scroll = settings.m_fLeftPanelScroll;
        calls.push_back("layout");
    }

    // Looks through the calls since the vector was last cleared. It tells whether a call was made,
    // not how often or in which order.
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    // Mutable because getCamera is const but hands out a reference through which the manager
    // changes the camera.
    mutable Camera2DGUIManager camera{2.0, 1.2, 0.01, 170.0, 0.005};
    int viewMode = 5;
    float alpha = 1.0f;
    // Negative until an animated value arrives, which no transparency used in these tests is.
    float animationAlpha = -1.0f;
    int alphaMode = 0;
    bool drawing = true;
    int drawingCleared = 0;
    int refreshes = 0;
    bool expanded = false;
    float scroll = 0.0f;
    std::vector<std::string> calls;
    std::vector<double> textScales;
    Camera2DGUIManager::vec2i shotViewport;
    Camera2DGUIManager::vec2i shotSize;
};

View namedView(const std::wstring& name)
{
    View view;
    view.m_viewSettings.setName(name);
    return view;
}

std::wstring nameOf(const View& view)
{
    std::wstring name;
    view.m_viewSettings.getName(name);
    return name;
}

class ViewsGUIManagerTest : public ::testing::Test
{
protected:
    // The member initializers have already built the manager when this body runs, so the results
    // and the label manager are attached here. The tests refer to the two runs by position:
    // simulation 0 is steady, simulation 1 has 200 dynamic steps, all with the same solution.
    ViewsGUIManagerTest()
    {
        runs.project.add(1, fx::steadyMap(runs.section, runs.steady), L"Steady", L"s");
        runs.project.add(2, fx::dynamicMap(runs.section, runs.steady, std::vector<fx::Solved>(200, runs.steady), 0.0,
                                           86400.0),
                         L"Dynamic", L"d");
        results = runs.project.editor(units);
        views->m_results = results;
        views->setLabelManager(labels);
    }

    void addViews(const std::vector<std::wstring>& names)
    {
        // The size is read again for each name, so views are appended in order, also after those a
        // former call added.
        for (const std::wstring& name : names)
            document->insertView(namedView(name), static_cast<int>(document->getViews().size()));
    }
    // Gives the document's own view, so a change made through the reference changes the project.
    // An index outside the list throws from at(). The reference must not be used once the view is
    // removed.
    View& stored(int index) const { return *document->getViews().at(static_cast<std::size_t>(index)); }
    // Identifiers in list order. Comparing them before and after a move shows which view went
    // where, regardless of names.
    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const auto& view : document->getViews())
            out.push_back(view->m_iID);
        return out;
    }
    // The label manager keeps the label as well, so a test that only needs a layer to be in use
    // may ignore the returned pointer.
    boost::shared_ptr<Veltrin::LabelValidator> label(int layer)
    {
        const auto made = labels->createLabel("__world__", false);
        made->setLayer(layer);
        return made;
    }

    // The order of the members matters: the steady solution is computed from the section, which
    // has to be initialized before it.
    struct Runs
    {
        fx::Project project;
        fx::Section section = fx::wide();
        fx::Solved steady = fx::solve(section, 1, [](const fx::Vec& p) { return 10.0 * p.x; });
    } runs;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<fx::Editor> results;
    boost::shared_ptr<Veltrin::Settings> settings = boost::make_shared<Veltrin::Settings>();
    boost::shared_ptr<Veltrin::ProjectData> document = Veltrin::test::makeDocument();
    boost::shared_ptr<RecordingDisplay> display = boost::make_shared<RecordingDisplay>();
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> labelDictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("labels");
    // Uses the units and the dictionary, so both have to be declared above it.
    boost::shared_ptr<Veltrin::LabelGUIManager> labels = boost::make_shared<Veltrin::LabelGUIManager>(
        units, boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr, labelDictionary, nullptr, 10);
    // Collects the views passed to the applied callback. The tests use only the count and never
    // follow the pointers, which may outlive their views.
    std::vector<const View*> applied;
    int changes = 0;
    // Declared last because the initializer reads the document, settings and display and its
    // callbacks write to the two members above. Members are destroyed in reverse order, so the
    // fixture lets go of its manager before the things those callbacks touch.
    boost::shared_ptr<ViewsGUIManager> views = [this]
    {
        auto made = boost::make_shared<ViewsGUIManager>(document, settings, display,
                                                        [this](const View& view) { applied.push_back(&view); });
        made->m_changedCallback = [this] { ++changes; };
        return made;
    }();
};

TEST_F(ViewsGUIManagerTest, AddedViewsAreNamedByTheFirstFreeNumberAndInsertedAfterTheirPosition)
{
    struct Case
    {
        // The search for a free number starts at the count of existing views, not at 0. With three
        // views, one of them "View 3", the candidate 3 is taken and the name becomes "View 4";
        // without it the name is "View 3", even when the new view goes in at index 1.
        std::vector<std::wstring> existing;
        // -1 appends; 0 inserts after the first view, so the new index is 1.
        int after;
        int index;
        std::wstring name;
    };
    for (const Case& c : {Case{{}, -1, 0, L"View 0"}, Case{{L"a", L"View 3", L"b"}, -1, 3, L"View 4"},
                          Case{{L"a", L"b", L"c"}, 0, 1, L"View 3"}})
    {
        document->removeAllViews();
        addViews(c.existing);
        // The views were removed through the document, behind the manager's back, so the selection
        // left by the previous case is cleared here. The counter is reset afterwards so that it
        // sees addView alone.
        views->selectView(-1, true, false);
        changes = 0;
        EXPECT_EQ(views->addView(c.after), c.index);
        ASSERT_EQ(document->getViews().size(), c.existing.size() + 1);
        EXPECT_EQ(nameOf(stored(c.index)), c.name);
        EXPECT_EQ(views->getSelectedViewIndex(), c.index);
        EXPECT_EQ(changes, 1);
        // The camera knows the view by its name, and the labels follow the stored view.
        CameraView named;
        EXPECT_TRUE(display->camera.getView(c.name, named));
        EXPECT_EQ(labels->getViewID(), stored(c.index).m_iID);
    }
}

TEST_F(ViewsGUIManagerTest, AnAddedViewCapturesTheDisplayAndInheritsTheSelectedViewsSettings)
{
    addViews({L"first"});
    // These three parameters are to come from the selected view. Its name and identifier must not
    // be inherited with them.
    ci::set_param("interpolation_time", stored(0).m_viewSettings.m_parameters, 2.5f);
    ci::set_param("skip_on_play", stored(0).m_viewSettings.m_parameters, true);
    ci::set_param("duration", stored(0).m_viewSettings.m_parameters, 7.0f);
    views->selectView(0, true, false);

    // From here on the display differs from what the selected view stored. The values checked
    // below can therefore only come from the display, the results, the camera and the labels.
    results->setCurrentSimulation(1, 40);
    display->viewMode = 7;
    display->alpha = 0.3f;
    display->alphaMode = 2;
    display->expanded = true;
    display->scroll = 120.0f;
    display->camera.getCurrentView()->center = vec3d(3.0, 4.0, 0.0);
    labels->setLayersVisibility({true, false, true});
    // A key of the test's own in the project's rendering map, which shows that this map is
    // captured with the view.
    ci::set_param("probe", runs.project.rendering->getParameterMap(), 42);

    ASSERT_EQ(views->addView(-1), 1);
    const View& added = stored(1);
    const ci::ParameterMap& parameters = added.m_viewSettings.m_parameters;
    EXPECT_FLOAT_EQ(ci::fparam("interpolation_time", parameters), 2.5f);
    EXPECT_TRUE(ci::bparam("skip_on_play", parameters));
    EXPECT_FLOAT_EQ(ci::fparam("duration", parameters), 7.0f);
    EXPECT_EQ(nameOf(added), L"View 1");
    EXPECT_NE(added.m_iID, stored(0).m_iID);

    const ViewSettings& s = added.m_viewSettings;
    EXPECT_EQ(s.m_uiSimulation, 1u);
    EXPECT_EQ(s.m_iDynamicStep, 40);
    // The number of steps is saved beside the step, so that step 40 of 200 can later be applied as
    // a fraction to a run with another count.
    EXPECT_EQ(s.m_iNumDynamicSteps, 200);
    EXPECT_EQ(s.m_viewMode, 7);
    EXPECT_FLOAT_EQ(s.m_fAlphaValue, 0.3f);
    EXPECT_EQ(s.m_alphaMode, 2);
    EXPECT_TRUE(s.m_bViewportExpanded);
    EXPECT_FLOAT_EQ(s.m_fLeftPanelScroll, 120.0f);
    EXPECT_EQ(s.m_labelLayersVisibility, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(ci::iparam("probe", s.m_renderingSettings), 42);
    EXPECT_EQ(added.center, vec3d(3.0, 4.0, 0.0));
}

TEST_F(ViewsGUIManagerTest, ApplyingAnimatesForTheViewsInterpolationTimeOrJumps)
{
    addViews({L"plain", L"slow"});
    // Without the key the animation takes the default of 800 ms, checked below.
    stored(0).m_viewSettings.m_parameters.erase("interpolation_time");
    ci::set_param("interpolation_time", stored(1).m_viewSettings.m_parameters, 1.5f);
    stored(1).is3D = true;
    stored(1).zoom = 0.25;

    display->alpha = 0.9f;
    stored(0).m_viewSettings.m_fAlphaValue = 0.2f;
    // The second argument chooses a jump (true) or an animation (false); the third marks an
    // offscreen view.
    views->selectView(0, false, false);
    EXPECT_DOUBLE_EQ(display->camera.getCurrentView()->interpolationTime, 800.0);
    EXPECT_TRUE(display->has("timer"));
    EXPECT_FALSE(display->has("jump"));
    // The animation starts from the transparency that was shown.
    EXPECT_FLOAT_EQ(display->animationAlpha, 0.9f);

    display->calls.clear();
    views->selectView(1, false, false);
    // The parameter is in seconds and the camera counts in milliseconds: 1.5 becomes 1500.
    EXPECT_DOUBLE_EQ(display->camera.getCurrentView()->interpolationTime, 1500.0);
    CameraView named;
    // Applying a 3D view also stores it in the camera under this fixed name.
    ASSERT_TRUE(display->camera.getView(L"default_3d", named));
    EXPECT_DOUBLE_EQ(named.zoom, 0.25);
    EXPECT_DOUBLE_EQ(display->camera.getCurrentView()->zoom, 0.25);
    // The previous view is what was on screen, the first view: the animation's start.
    EXPECT_DOUBLE_EQ(display->camera.getPreviousView().zoom, stored(0).zoom);
    EXPECT_NE(stored(0).zoom, 0.25);

    display->calls.clear();
    views->selectView(0, true, false);
    EXPECT_TRUE(display->has("jump"));
    EXPECT_FALSE(display->has("timer"));
    // A jump has no starting value to blend from, so the view's own 0.2 is shown at once.
    EXPECT_FLOAT_EQ(display->alpha, 0.2f);
    EXPECT_DOUBLE_EQ(display->camera.getInterpolatedView().zoom, stored(0).zoom);
    // Animated or not, each of the three selections reached the callback once.
    EXPECT_EQ(applied.size(), 3u);
}

TEST_F(ViewsGUIManagerTest, TheDynamicStepIsTheSameFractionOfTheTargetSimulation)
{
    struct Case
    {
        // The expected step is step * 200 / savedSteps: 50 * 200 / 100 = 100, and with the missing
        // count taken as 200 it stays 50. Simulation 0 has no dynamic steps, so a saved step 3
        // ends up as -1.
        unsigned simulation;
        int step;
        int savedSteps;
        int shownSimulation;
        int shownStep;
    };
    // 50 of 100 is step 100 of the 200; without a count 200 is taken; -1 is the steady result; a
    // simulation past the last leaves the results as they were (simulation 0 here).
    for (const Case& c : {Case{1, 50, 100, 1, 100}, Case{1, 50, 0, 1, 50}, Case{1, -1, 100, 1, -1},
                          Case{0, 3, 10, 0, -1}, Case{5, 50, 100, 0, -1}})
    {
        // Each case starts from the steady run. Otherwise the case with simulation 5, which must
        // change nothing, could inherit a step from the case before it.
        results->setCurrentSimulation(0, -1);
        document->removeAllViews();
        View view;
        view.m_viewSettings.m_uiSimulation = c.simulation;
        view.m_viewSettings.m_iDynamicStep = c.step;
        view.m_viewSettings.m_iNumDynamicSteps = c.savedSteps;
        document->insertView(view, 0);
        views->selectView(0, true, true);
        EXPECT_EQ(results->getCurrentSimulation(), c.shownSimulation) << c.simulation << " " << c.step;
        EXPECT_EQ(results->getCurrentDynamicStep(), c.shownStep) << c.simulation << " " << c.step;
    }
}

TEST_F(ViewsGUIManagerTest, AnOffscreenViewLeavesLayoutAndCallbackAloneAndAReportPageIsFitted)
{
    addViews({L"page"});
    ci::ParameterMap* report = nullptr;
    // The parameter holds a pointer to a nested map, so setting "active" through it changes the
    // stored view itself.
    ASSERT_TRUE(ci::get_param("report", stored(0).m_viewSettings.m_parameters, report));
    ci::set_param("active", *report, true);
    stored(0).m_viewSettings.m_bViewportExpanded = true;
    // Drawn offscreen, the view still gets its page fitted and its rendering prepared, but the
    // user's window keeps its layout and no callback reports a change.
    views->selectView(0, true, true);
    EXPECT_TRUE(display->has("fit page"));
    EXPECT_TRUE(display->has("precompute"));
    EXPECT_FALSE(display->has("layout"));
    EXPECT_FALSE(display->expanded);
    EXPECT_TRUE(applied.empty());

    // Selecting the already selected view applies it again in full, this time with layout and
    // callback.
    views->selectView(0, true, false);
    EXPECT_TRUE(display->expanded);
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(ViewsGUIManagerTest, DeselectingResetsTheRenderingSettingsOnlyWhenAViewWasSelected)
{
    ci::set_param("probe", runs.project.rendering->getParameterMap(), 1);
    const int refreshes = display->refreshes;
    // With no selection there is nothing to undo: the rendering settings stay, only a refresh is
    // asked for.
    views->selectView(-1, true, false);
    EXPECT_EQ(ci::iparam("probe", runs.project.rendering->getParameterMap()), 1) << "nothing was selected";
    EXPECT_GT(display->refreshes, refreshes);

    addViews({L"a"});
    views->selectView(0, true, false);
    ci::set_param("probe", runs.project.rendering->getParameterMap(), 1);
    // An index past the end deselects just as -1 does. As a view was selected this time, the
    // settings are reset and the test's own key disappears.
    views->selectView(7, true, false);
    EXPECT_FALSE(ci::has_param("probe", runs.project.rendering->getParameterMap()));
    EXPECT_EQ(views->getSelectedViewIndex(), -1);
    EXPECT_EQ(views->getSelectedView(), nullptr);
    EXPECT_EQ(views->getSelectionViewID(), -1);
}

TEST_F(ViewsGUIManagerTest, AViewBringsItsRenderingSettingsAndOneWithoutNoneLeavesTheProjects)
{
    addViews({L"captured", L"bare"});
    // Starts from a copy of the complete map and adds one key, because a view's map takes the
    // place of the project's settings.
    ci::ParameterMap captured = runs.project.rendering->getParameterMap();
    ci::set_param("probe", captured, 5);
    stored(0).m_viewSettings.m_renderingSettings = captured;
    stored(1).m_viewSettings.m_renderingSettings.clear();

    views->selectView(0, true, false);
    EXPECT_EQ(ci::iparam("probe", runs.project.rendering->getParameterMap()), 5);
    // The node has to be valid again after it has taken over the view's settings.
    EXPECT_TRUE(runs.project.rendering->isValid());
    views->selectView(1, true, false);
    EXPECT_EQ(ci::iparam("probe", runs.project.rendering->getParameterMap()), 5)
        << "an empty map would wipe the project's rendering settings";
}

TEST_F(ViewsGUIManagerTest, PlayingPassesOverSkippedViews)
{
    addViews({L"0", L"1", L"2", L"3"});
    // The search includes the index it starts from, runs forward and does not wrap round. From 2
    // it passes over 2 and 3 and finds nothing, until a fifth view makes the answer 4.
    ci::set_param("skip_on_play", stored(2).m_viewSettings.m_parameters, true);
    ci::set_param("skip_on_play", stored(3).m_viewSettings.m_parameters, true);
    stored(1).m_viewSettings.m_parameters.erase("skip_on_play");
    EXPECT_EQ(views->getNextPlayView(1), 1) << "a view without the key is played";
    EXPECT_EQ(views->getNextPlayView(2), -1);
    EXPECT_EQ(views->getNextPlayView(4), -1);
    // A start before the list gives -1 too; it is not taken as the first view.
    EXPECT_EQ(views->getNextPlayView(-1), -1);
    addViews({L"4"});
    EXPECT_EQ(views->getNextPlayView(2), 4);
    EXPECT_EQ(views->getNextPlayView(5), -1);
}

TEST_F(ViewsGUIManagerTest, MovedViewsKeepTheirIdentifiersAndTheSelectionFollows)
{
    addViews({L"a", L"b", L"c"});
    const std::vector<int> before = ids();
    views->selectView(1, true, false);
    changes = 0;

    // Four requests that must do nothing: up from the first place, down from the last, and one
    // index on either side of the list.
    views->moveViewUp(0);
    views->moveViewDown(2);
    views->moveViewUp(3);
    views->moveViewDown(-1);
    EXPECT_EQ(ids(), before) << "nothing moves at the ends or outside the list";
    EXPECT_EQ(changes, 0);

    const int refreshes = display->refreshes;
    views->moveViewUp(1);
    EXPECT_EQ(ids(), (std::vector<int>{before[1], before[0], before[2]}));
    EXPECT_EQ(nameOf(stored(0)), L"b");
    EXPECT_EQ(views->getSelectedViewIndex(), 0);
    EXPECT_EQ(views->getSelectionViewID(), before[1]);
    EXPECT_EQ(changes, 1);
    // Only the order changed, not what is shown, so the list is told through the callback but the
    // canvas is not redrawn.
    EXPECT_EQ(display->refreshes, refreshes);

    // Two moves take "b" from 0 to 2, past "a" and then "c". The selection is tied to the view, so
    // its index goes along to 2.
    views->moveViewDown(0);
    views->moveViewDown(1);
    EXPECT_EQ(ids(), (std::vector<int>{before[0], before[2], before[1]}));
    EXPECT_EQ(views->getSelectedViewIndex(), 2);
    EXPECT_EQ(views->getViewID(2), before[1]);
    EXPECT_EQ(views->getViewID(3), -1);
    EXPECT_EQ(views->getViewID(-1), -1);
}

TEST_F(ViewsGUIManagerTest, RemovingViewsDeselects)
{
    addViews({L"a", L"b"});
    views->selectView(1, true, false);
    views->removeView(5);
    EXPECT_EQ(views->getSelectedViewIndex(), 1) << "an index outside the list changes nothing";
    // The selected view was the other one, yet removing any existing view clears the selection,
    // because the indices behind it shift.
    views->removeView(0);
    EXPECT_EQ(document->getViews().size(), 1u);
    EXPECT_EQ(views->getSelectedViewIndex(), -1);
    views->removeAllViews();
    EXPECT_TRUE(document->getViews().empty());
}

TEST_F(ViewsGUIManagerTest, UpdatingAViewKeepsItsSettingsAndIdentifier)
{
    addViews({L"kept"});
    ci::set_param("duration", stored(0).m_viewSettings.m_parameters, 9.0f);
    const int id = stored(0).m_iID;
    // The display is changed after the view was stored. Updating must take over view mode and
    // camera, but leave name, parameters and identifier as they were.
    display->viewMode = 6;
    display->camera.getCurrentView()->zoom = 2.0;
    views->updateView(0);
    EXPECT_EQ(stored(0).m_iID, id);
    EXPECT_EQ(nameOf(stored(0)), L"kept");
    EXPECT_FLOAT_EQ(ci::fparam("duration", stored(0).m_viewSettings.m_parameters), 9.0f);
    EXPECT_EQ(stored(0).m_viewSettings.m_viewMode, 6);
    EXPECT_DOUBLE_EQ(stored(0).zoom, 2.0);
    // An index outside the list is ignored and does not add a view.
    views->updateView(3);
    EXPECT_EQ(document->getViews().size(), 1u);
}

TEST_F(ViewsGUIManagerTest, PurgedLayersLeaveTheViewsOfTheCurrentSection)
{
    // Of the four layers only 0 and 2 carry labels, so 1 and 3 are the ones to go.
    label(0);
    label(2);
    labels->setLayersVisibility({true, true, true, true});
    addViews({L"four", L"two", L"other section"});
    stored(0).m_viewSettings.m_labelLayersVisibility = {true, false, true, false};
    stored(1).m_viewSettings.m_labelLayersVisibility = {false, true};
    stored(2).m_viewSettings.m_labelLayersVisibility = {true, false, true, false};
    stored(2).m_viewSettings.m_iSection = 1;

    views->purgeUnusedLayers();
    EXPECT_EQ(labels->getLayersVisibility().size(), 2u);
    // Positions 0 and 2 of {true, false, true, false} remain, which gives {true, true}.
    EXPECT_EQ(stored(0).m_viewSettings.m_labelLayersVisibility, (std::vector<bool>{true, true}));
    // This vector ends before layer 2. Only position 0 remains, and no entry is made up for the
    // missing one.
    EXPECT_EQ(stored(1).m_viewSettings.m_labelLayersVisibility, (std::vector<bool>{false}));
    // This view belongs to section 1 while section 0 is current, so its flags keep all four
    // positions.
    EXPECT_EQ(stored(2).m_viewSettings.m_labelLayersVisibility, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ViewsGUIManagerTest, SectionsSwitchOnlyThroughTheCallbackAndOnlyWhenTheyChange)
{
    views->setCurrentSection(2, true);
    EXPECT_EQ(views->getCurrentSection(), 2) << "recorded without a callback (2D projects)";

    std::vector<int> switched;
    std::vector<bool> drawingDuring;
    bool autoDuring = true;
    // Set to true beforehand, so that the test can see it switched off during the callback and
    // back on after it.
    ci::set_param("auto_on_simulation_tab", *ci::pparam("simulation", settings->m_parameters), true);
    // Notes the state seen from inside the switch: drawing is off and the automatic setting is
    // suspended while the other section is being loaded.
    views->m_sectionCallback = [&](int section)
    {
        switched.push_back(section);
        drawingDuring.push_back(display->drawing);
        autoDuring = ci::bparam("auto_on_simulation_tab", *ci::pparam("simulation", settings->m_parameters));
    };
    views->setCurrentSection(2, true);
    EXPECT_TRUE(switched.empty()) << "the current section";
    // With false as second argument the callback is not made, even though the section differs.
    views->setCurrentSection(3, false);
    EXPECT_TRUE(switched.empty());
    views->setCurrentSection(1, true);
    EXPECT_EQ(switched, std::vector<int>{1});
    EXPECT_EQ(drawingDuring, std::vector<bool>{false});
    EXPECT_FALSE(autoDuring);
    EXPECT_TRUE(display->drawing);
    EXPECT_TRUE(ci::bparam("auto_on_simulation_tab", *ci::pparam("simulation", settings->m_parameters)));

    // A view of another section switches to it before it is applied.
    addViews({L"section 4"});
    // Selecting the view is enough: the manager compares its section with the current one and goes
    // through the same callback.
    stored(0).m_viewSettings.m_iSection = 4;
    views->selectView(0, true, false);
    EXPECT_EQ(switched.back(), 4);
    EXPECT_EQ(views->getCurrentSection(), 4);
}

TEST_F(ViewsGUIManagerTest, TheScreenshotSizesCameraAndTextForTheFrameAndBack)
{
    wxImage image;
    // The text scale follows 1600 / 800 = 2 and not the 900 / 600 = 1.5 of the heights. It goes
    // back to 1 after the shot, as the viewport goes back to 800 x 600.
    views->getScreenshot(image, 1600, 900);
    EXPECT_EQ(display->shotViewport, Camera2DGUIManager::vec2i(1600, 900));
    EXPECT_EQ(display->shotSize, Camera2DGUIManager::vec2i(1600, 900));
    EXPECT_EQ(display->textScales, (std::vector<double>{2.0, 1.0}));
    EXPECT_EQ(display->camera.getViewportSize(), Camera2DGUIManager::vec2i(800, 600));
    int w = 0;
    int h = 0;
    views->getScreenshotMaxResolution(w, h);
    EXPECT_EQ(w, 4096);
}

// Holds copies of the three views and all the matrices, since the camera changes its state in
// place and a kept pointer would follow it.
struct CameraSnapshot
{
    CameraView current, previous, interpolated;
    std::vector<Camera2DGUIManager::matrix4x4> matrices;

    explicit CameraSnapshot(const Camera2DGUIManager& c)
        : current(*c.getCurrentView()), previous(c.getPreviousView()), interpolated(c.getInterpolatedView()),
          matrices{c.getViewMatrix(),           c.getInvViewMatrix(),        c.getProjectionMatrix(),
                   c.getScreenProjectionMatrix(), c.getViewProjectionMatrix(), c.getInvViewProjectionMatrix(),
                   c.getRotationMatrix(),       c.getPanZoomMatrix()}
    {
    }
};

// Compares with plain equality, not within a tolerance: a restored camera has to carry the saved
// numbers, not ones computed again. The text names the view in a failure.
void expectSameView(const CameraView& a, const CameraView& b, const char* which)
{
    EXPECT_EQ(a.center, b.center) << which;
    EXPECT_EQ(a.zoom, b.zoom) << which;
    EXPECT_EQ(a.q, b.q) << which;
    EXPECT_EQ(a.rotationCenter, b.rotationCenter) << which;
    EXPECT_EQ(a.is3D, b.is3D) << which;
    EXPECT_EQ(a.interpolationTime, b.interpolationTime) << which;
}

TEST_F(ViewsGUIManagerTest, PrintingAViewGivesBackExactlyWhatWasShown)
{
    addViews({L"shown", L"printed"});
    // The second view differs from the first in centre, zoom, simulation, step and view mode, so
    // that anything left over from printing shows up in the checks at the end.
    stored(1).center = vec3d(-4.0, 2.0, 0.0);
    stored(1).zoom = 0.05;
    stored(1).m_viewSettings.m_uiSimulation = 1;
    stored(1).m_viewSettings.m_iDynamicStep = 10;
    stored(1).m_viewSettings.m_viewMode = Veltrin::ViewFlow;
    views->selectView(0, true, false);
    // The user has moved the camera since selecting the view. What is on screen no longer equals
    // the stored view, so selecting view 0 again would not be enough to restore it.
    display->camera.getCurrentView()->center = vec3d(1.0, 1.0, 0.0);
    display->frame();

    const auto a = label(0);
    const auto b = label(0);
    // Valid before printing and again just before popView, so that finding it invalid at the end
    // can only be the work of the restore.
    a->validate();
    ASSERT_TRUE(a->isValid());
    // The text serves as a marker: it tells the layout saved with the pushed view from the one
    // written during printing.
    Veltrin::LabelLayoutCache screen;
    screen.text = L"on screen";
    screen.valid = true;
    a->restoreLayoutCache(screen);
    labels->setSelectionSet({b}, false);
    display->drawing = false; // a task runs: the window is locked

    const ci::ParameterMap userSettings = settings->m_parameters;
    const CameraSnapshot before(display->camera);
    const int selected = views->getSelectedViewIndex();

    EXPECT_FALSE(views->hasPushedViews());
    // The calls nest: push, begin, end, pop. The two stacks are separate, so endPrintView gives
    // back the settings while the pushed view stays until popView.
    ASSERT_TRUE(views->pushView());
    views->beginPrintView(false, false);
    EXPECT_TRUE(views->hasPushedViews());
    EXPECT_TRUE(views->isPrinting());
    views->selectView(1, true, true);
    EXPECT_EQ(views->getSelectedViewIndex(), 1);
    EXPECT_EQ(results->getCurrentSimulation(), 1);
    // The jump reaches the printed view at once, with no animation in between, so a page can be
    // drawn straight away.
    EXPECT_DOUBLE_EQ(display->camera.getInterpolatedView().zoom, 0.05);
    // Plays the part of the printed page, which leaves its own layout in the label; the selection
    // is emptied below for the same reason.
    Veltrin::LabelLayoutCache printed;
    printed.text = L"printed";
    a->restoreLayoutCache(printed);
    labels->setSelectionSet({}, false);
    a->validate();
    views->endPrintView();
    EXPECT_TRUE(views->hasPushedViews());
    views->popView();

    EXPECT_FALSE(views->hasPushedViews());
    EXPECT_TRUE(ci::sameParameterMaps(settings->m_parameters, userSettings));
    EXPECT_EQ(views->getSelectedViewIndex(), selected);
    EXPECT_EQ(labels->getSelectedLabels(), (Veltrin::LabelGUIManager::Selection{b}));
    EXPECT_EQ(a->getLayoutCache().text, L"on screen");
    EXPECT_FALSE(a->isValid()) << "computed again for the restored view";
    // The printed view had switched to simulation 1; the restored state goes back to the steady
    // run.
    EXPECT_EQ(results->getCurrentSimulation(), 0);
    const CameraSnapshot after(display->camera);
    expectSameView(after.current, before.current, "current");
    expectSameView(after.previous, before.previous, "previous");
    expectSameView(after.interpolated, before.interpolated, "interpolated");
    EXPECT_EQ(after.matrices, before.matrices);
    EXPECT_FALSE(display->drawing) << "the locked window stays locked";
    // Drawing was off before, so the flag cannot show that the manager switched it off; the
    // counter can.
    EXPECT_GT(display->drawingCleared, 0);
    // Each camera state that was pushed has been taken off again.
    EXPECT_EQ(display->camera.getStateCount(), 0u);

    views->popView();
    views->endPrintView();
    EXPECT_TRUE(ci::sameParameterMaps(settings->m_parameters, userSettings)) << "empty stacks change nothing";
}

TEST_F(ViewsGUIManagerTest, PrintSettingsAreWhiteWithoutGridAndAxesAndSkipMissingGroups)
{
    // Switched on first, so that both the change made for printing and the return to the user's
    // value can be seen.
    ci::set_param("grid_visible", *ci::pparam("grid_and_axis", settings->m_parameters), true);
    // Both flags last as long as the print settings: isPrintIgnoreReport and isPrintBusy report
    // true until endPrintView.
    views->beginPrintView(true, true);
    EXPECT_TRUE(views->isPrintIgnoreReport());
    EXPECT_TRUE(views->isPrintBusy());
    ci::math::vec4<float> background;
    ASSERT_TRUE(ci::get_param("background", *ci::pparam("color", settings->m_parameters), background));
    EXPECT_EQ(background, ci::math::vec4<float>(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(ci::bparam("grid_visible", *ci::pparam("grid_and_axis", settings->m_parameters)));
    EXPECT_FALSE(ci::bparam("axis_visible", *ci::pparam("grid_and_axis", settings->m_parameters)));
    views->endPrintView();
    EXPECT_FALSE(views->isPrinting());
    EXPECT_FALSE(views->isPrintIgnoreReport());
    EXPECT_FALSE(views->isPrintBusy());
    EXPECT_TRUE(ci::bparam("grid_visible", *ci::pparam("grid_and_axis", settings->m_parameters)));

    // With both groups gone, printing has nothing to adjust. It must neither follow a missing map
    // nor create the groups, so the settings stay equal to the bare copy.
    settings->m_parameters.erase("color");
    settings->m_parameters.erase("grid_and_axis");
    const ci::ParameterMap bare = settings->m_parameters;
    views->beginPrintView(false, false);
    EXPECT_TRUE(ci::sameParameterMaps(settings->m_parameters, bare));
    views->endPrintView();
}

TEST_F(ViewsGUIManagerTest, TheGuardRestoresSettingsDrawingAndCameraWhenThePrintoutFails)
{
    addViews({L"shown", L"printed"});
    views->selectView(0, true, false);
    // Another section than the current one, so that selecting this view runs the callback, which
    // fails.
    stored(1).m_viewSettings.m_iSection = 3;
    const ci::ParameterMap userSettings = settings->m_parameters;
    const CameraSnapshot before(display->camera);
    int switches = 0;
    // Only the first call throws. Restoring the pushed view may switch the section once more, and
    // this happens while the first exception is unwinding the stack, where another one escaping a
    // destructor would end the program.
    views->m_sectionCallback = [&switches](int)
    {
        if (switches++ == 0)
            throw std::runtime_error("no such section");
    };

    // The guard's destructor runs before the exception reaches the macro, so the checks below see
    // the restored state. The viewport is enlarged inside the block as a printout would do, to
    // prove that it comes back too.
    EXPECT_THROW(
        {
            const ViewsGUIManager::PrintScope printing(*views, false, false);
            EXPECT_TRUE(views->isPrinting());
            display->camera.setViewportSize({1600, 1200});
            views->selectView(1, true, true);
        },
        std::runtime_error);
    EXPECT_FALSE(views->isPrinting());
    EXPECT_FALSE(views->hasPushedViews());
    EXPECT_TRUE(display->drawing);
    EXPECT_TRUE(ci::sameParameterMaps(settings->m_parameters, userSettings));
    EXPECT_EQ(display->camera.getViewportSize(), Camera2DGUIManager::vec2i(800, 600));
    EXPECT_EQ(CameraSnapshot(display->camera).matrices, before.matrices);
    EXPECT_EQ(views->getSelectedViewIndex(), 0);
}

TEST_F(ViewsGUIManagerTest, AnExpiredRenderingNodeIsLoggedAndTheDisplayStays)
{
    addViews({L"a"});
    // Cuts the node off from the dictionary, so the manager can no longer reach the rendering
    // settings.
    runs.project.dictionary->disconnect("settings", "rendering");
    display->viewMode = 3;
    EXPECT_NO_THROW(views->selectView(0, true, false));
    // The view is not half applied: the mode set above is still there.
    EXPECT_EQ(display->viewMode, 3);
    // Nothing could be captured, so no view is added and -1 takes the place of an index.
    EXPECT_EQ(views->addView(-1), -1);
    // A push that fails must not leave a camera state behind, because the caller, told false, will
    // not pop it.
    EXPECT_FALSE(views->pushView());
    EXPECT_EQ(display->camera.getStateCount(), 0u);
    // Deselecting normally resets the rendering settings, so this path has to cope without the
    // node as well.
    EXPECT_NO_THROW(views->selectView(-1, true, false));
}

} // namespace

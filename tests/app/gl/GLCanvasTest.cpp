// The GL canvas in a real frame: creation with and without multisampling and with every format
// refused, GL set-up at the first paint, the fonts of the generated resources, the state after
// clear and per view mode, and the camera animation driven by timer events and a clock the test
// sets.

#include <GL/glew.h>

#include "GLCanvas.h"

#include "GuiTestEnvironment.h"

#include "BoundaryMeshEditorScene.h"
#include "Camera2DGUIManager.h"
#include "GraphExtrusionStack.h"
#include "LabelDoubles.h"
#include "ModalDialogAnswers.h"
#include "NullEditor.h"
#include "ProcessLog.h"
#include "RenderingContext.h"
#include "ReportTagFactory.h"
#include "ResultEditorFixtures.h"
#include "Settings.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "parameter/Parameters.h"
#include "rendering/OGLText.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace gl_canvas_test
{
namespace
{

using Veltrin::GLCanvas;
using Clock = GLCanvas::Clock;
namespace canvas = Veltrin::canvas;
namespace TKW = TorviKastelworksWidgets;

// The frame and the canvas of one test, run from the folder holding the generated fonts.
struct Shown
{
    // Initialised before the constructor body runs, so it holds the folder from before the change
    // of working directory and the destructor can go back to it.
    wxString previousFolder = wxGetCwd();
    // Held as a raw pointer because wxWidgets owns its windows: the frame goes through Destroy()
    // in the destructor and takes the canvas, its child, with it.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(320, 240));
    GLCanvas* canvas = nullptr;
    // Counts the runs of the device info hook. paint() takes the first run as the sign that GL
    // set-up has happened, and the tests use the count to tell one set-up from none or several.
    int deviceInfoCalls = 0;
    const ci::DeviceInfoOGL* deviceInfo = nullptr;

    explicit Shown(const std::string& language = "en_US",
                   const TKW::GLDisplayProbe& probe = TKW::toolkitGLDisplayProbe(), int samples = 4)
    {
        // The working directory belongs to the whole process, so two Shown objects must not
        // overlap in time unless they are nested; each one puts back the folder it found.
        wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
        canvas = GLCanvas::create(frame, wxID_ANY, TKW::kGLDoubleBuffer | TKW::kGLMultisample, 24, samples,
                                  wxDefaultPosition, wxSize(320, 240), 0, "Torvi GL Canvas", probe);
        auto settings = boost::make_shared<Veltrin::Settings>();
        ci::ParameterMap localization{{"language", language}};
        settings->m_parameters["localization"] = localization;
        // Settings with the language, the resource folder and the hook all go in before the frame
        // is shown, because the first paint sets up GL and loads the fonts. Anything set after
        // that paint would miss it.
        canvas->setSettings(settings);
        canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);
        // The lambda keeps the address of this object, so a Shown must stay where it was built and
        // not be copied or moved while the canvas lives.
        canvas->setDeviceInfoHook(
            [this](const ci::DeviceInfoOGL* info)
            {
                ++deviceInfoCalls;
                deviceInfo = info;
            });
        frame->Show();
    }
    ~Shown()
    {
        // Destroy() rather than delete, since a top-level window may still have events queued for
        // it. The events are then processed before the folder is restored.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxSetWorkingDirectory(previousFolder);
    }
    // Paints until the canvas has initialised GL (a few rounds at most when it never will).
    void paint()
    {
        // A usable canvas that has not been set up yet gets up to 200 rounds, about one second of
        // sleeping at 5 ms each. An unusable or already initialised one gets 5 at most, so a
        // canvas that will never start GL does not hold up the test.
        const int rounds = canvas->isUsable() && deviceInfoCalls == 0 ? 200 : 5;
        for (int i = 0; i < rounds; ++i)
        {
            // Refresh marks the canvas as dirty, and Update asks for the paint at once instead of
            // leaving it to an event loop, which the tests do not run.
            canvas->Refresh(false);
            ci::test::processPendingEvents();
            canvas->Update();
            // The test on i asks for at least two rounds, so one more paint follows even when
            // set-up happened in the first. A later call to paint() on an initialised canvas
            // therefore stops after its second round.
            if (canvas->isUsable() && deviceInfoCalls > 0 && i > 0)
                break;
            wxMilliSleep(5);
        }
    }
};

bool fontLoaded(const Veltrin::FontPtr& font)
{
    // OpenGL does not hand out 0 as a texture name, so a font object without a texture counts as
    // not loaded, just like a null pointer.
    return font && font->getTexture() != 0;
}

TEST(GLCanvasTest, CreatedWithMultisamplingInitialisesOnceAtTheFirstPaint)
{
    Shown shown;
    ASSERT_NE(shown.canvas, nullptr);
    EXPECT_TRUE(shown.canvas->isUsable());
    shown.paint();
    // The second call repaints a canvas that is already set up; the count of 1 below would become
    // 2 if painting ran the set-up again.
    shown.paint();
    EXPECT_EQ(shown.deviceInfoCalls, 1);
    EXPECT_NE(shown.deviceInfo, nullptr);
    const auto& fonts = shown.canvas->getTextData()->fonts;
    ASSERT_EQ(fonts.size(), 12u);
    for (std::size_t i = 0; i < fonts.size(); ++i)
        EXPECT_TRUE(fontLoaded(fonts[i])) << "font " << i;
    EXPECT_EQ(shown.canvas->getTextData()->font, fonts[0]);
}

TEST(GLCanvasTest, FontsOfLanguageCodes)
{
    const struct
    {
        const char* language;
        bool loaded;
    } rows[] = {{"xx_YY", false}, {"../x", true}, {"", true}};
    // The list has 12 entries in each row, loaded or not, so code that indexes the fonts does not
    // depend on the language. A well-formed but unknown code leaves them unloaded, while "../x"
    // still ends with loaded fonts.
    for (const auto& row : rows)
    {
        // A new canvas for each row, because the fonts are loaded once, at the first paint, with
        // the language set by then.
        Shown shown(row.language);
        shown.paint();
        const auto& fonts = shown.canvas->getTextData()->fonts;
        ASSERT_EQ(fonts.size(), 12u) << row.language;
        for (const auto& font : fonts)
            EXPECT_EQ(fontLoaded(font), row.loaded) << row.language;
    }
}

TEST(GLCanvasTest, RefusedFormats)
{
    // Multisampled lists refused: the canvas comes without multisampling and works.
    std::vector<bool> multisampledAsked;
    const TKW::GLDisplayProbe noSamples = [&](const int* list)
    {
        // The list is read as pairs of attribute and value, ended by a 0 in the attribute place. A
        // sample buffer entry with value 0 does not count as multisampled.
        bool multisampled = false;
        for (int i = 0; list[i] != 0; i += 2)
            multisampled = multisampled || (list[i] == WX_GL_SAMPLE_BUFFERS && list[i + 1] > 0);
        multisampledAsked.push_back(multisampled);
        // Lists without multisampling still go to the toolkit's own probe, so the canvas ends up
        // with a format that this display really supports.
        return !multisampled && TKW::toolkitGLDisplayProbe()(list);
    };
    {
        Shown shown("en_US", noSamples);
        EXPECT_TRUE(shown.canvas->isUsable());
        shown.paint();
        EXPECT_EQ(shown.deviceInfoCalls, 1);
    }

    // Everything refused: kept but unusable, no GL, the user told once.
    ci::test::ModalDialogAnswers answers;
    // The answer is queued before the canvas exists, so the message finds it whether it comes at
    // creation or at a paint. No pending answer and a single title at the end show that the
    // message came exactly once.
    answers.answer(wxID_OK);
    {
        Shown shown("en_US", [](const int*) { return false; });
        EXPECT_FALSE(shown.canvas->isUsable());
        // With an unusable canvas paint() never breaks out early, so the two calls make ten
        // refreshes, none of which may reach GL or show the message again.
        shown.paint();
        shown.paint();
        EXPECT_EQ(shown.deviceInfoCalls, 0) << "no GL call";
        EXPECT_NE(errorLogText().find("refused the pixel formats"), std::string::npos);
        EXPECT_TRUE(shown.canvas->getTextData()->fonts.empty());
    }
    EXPECT_EQ(answers.pending(), 0u);
    ASSERT_EQ(answers.titles().size(), 1u) << "told once";
}

TEST(GLCanvasTest, StatePerViewMode)
{
    Shown shown;
    GLCanvas& c = *shown.canvas;
    auto lines = boost::make_shared<gui_manager_test::NullEditor>();
    auto areas = boost::make_shared<gui_manager_test::NullEditor>();
    auto label = boost::make_shared<gui_manager_test::NullEditor>();
    c.setConstructionLinesEditor(lines);
    c.setAreasEditor(areas);

    c.setViewMode(5, false);
    // Alpha value and mode are kept for the view mode that is current, here 5. Mode 6 still reads
    // 1.0 below, and the reset after clear() is checked mode by mode for the same reason.
    c.setAlphaValue(0.25f, true);
    c.setAlphaMode(Veltrin::AlphaMore);
    EXPECT_EQ(c.getCurrentGraphManager(), nullptr) << "a result mode without label editor";
    c.setLabelManager(label);
    EXPECT_EQ(c.getCurrentGraphManager(), label);
    EXPECT_EQ(c.getAnimation().start.alphaValue, 0.25f);
    EXPECT_EQ(c.getAnimation().current.alphaValue, 0.25f);
    c.setViewMode(6, false);
    EXPECT_EQ(c.getAlphaValue(), 1.0f) << "only the mode that was current";
    c.setViewMode(3, false);
    EXPECT_EQ(c.getCurrentGraphManager(), areas);

    c.enable3DView(true, false);
    Veltrin::CameraView view;
    ASSERT_TRUE(c.getCamera()->getView(canvas::default3DViewName, view));
    EXPECT_TRUE(view.is3D);
    EXPECT_TRUE(c.getCamera()->getCurrentView()->is3D);
    // The mode is 3 already, so this shows that setViewMode applies its rule for the view again
    // even when the mode does not change.
    c.setViewMode(3, false);
    EXPECT_FALSE(c.getCamera()->getCurrentView()->is3D) << "areas always leave 3D";
    c.setViewMode(1, false);
    c.enable3DView(true, false);
    c.setViewMode(0, false);
    EXPECT_TRUE(c.getCamera()->getCurrentView()->is3D) << "mode 0 keeps the 3D view unless asked";

    // The view merely lends its address; the canvas is checked for the pointer, not for what it
    // points to. The view dies before the canvas does, but clear() has dropped the pointer by
    // then.
    c.setSelection(&view);
    c.setUnderlinedArches({1, 2});
    EXPECT_EQ(c.getRenderingObjects()->selection, &view);
    EXPECT_EQ(c.getRenderingObjects()->underlinedArches, (std::set<int>{1, 2}));
    // Puts mode 5 back into a changed state, alpha 0.5 on top of the AlphaMore set earlier, so
    // that the loop after clear() has something to find if a mode is not reset.
    c.setViewMode(5, false);
    c.setAlphaValue(0.5f, false);
    c.clear();
    EXPECT_EQ(c.getViewMode(), 0);
    EXPECT_EQ(c.getCurrentGraphManager(), lines);
    EXPECT_FALSE(c.getCamera()->getCurrentView()->is3D);
    EXPECT_EQ(c.getRenderingObjects()->selection, nullptr);
    EXPECT_TRUE(c.getRenderingObjects()->underlinedArches.empty());
    // The alpha getters answer for the current mode, so each mode has to be entered to be checked.
    // A stored height of -1.0 is what clear() leaves in every mode.
    for (int mode = 0; mode < Veltrin::viewModeCount; ++mode)
    {
        c.setViewMode(mode, false);
        EXPECT_EQ(c.getAlphaValue(), 1.0f) << mode;
        EXPECT_EQ(c.getAlphaMode(), Veltrin::AlphaLess) << mode;
        EXPECT_EQ(c.getStoredGraphHeight(mode), -1.0) << mode;
    }
}

TEST(GLCanvasTest, ThreeDimensionalEditors)
{
    using namespace gui_manager_test;
    using vec3 = ci::math::vec3<double>;
    Shown shown;
    GLCanvas& c = *shown.canvas;
    // This test does not paint, so the viewport size that a camera fit works with is given by
    // hand.
    c.getCamera()->setViewportSize(ci::math::vec2<int>(320, 240));
    const auto is3D = [&c] { return c.getCamera()->getCurrentView()->is3D; };

    // The predicates look at the editor slots, whatever the mode.
    c.setElementsGroupsEditor(boost::make_shared<NullEditor>());
    c.setBoundaryEditor(boost::make_shared<NullEditor>());
    EXPECT_FALSE(c.is3DElementsGroups());
    EXPECT_FALSE(c.is3DBoundary());
    // The 3D editors on small stacks: the elements editor's own model is a 10 m cube.
    extrusion_test::Stack elementsStack;
    // Spans -5 to 5 in x and y, unlike the 2 x 1 x 3 model added later, so the extents checks can
    // tell which of the two models was measured.
    elementsStack.addGraph(extrusion_test::squareGraph<extrusion_test::Areas>(-5, -5, 10));
    elementsStack.addSection(0, 10.0);
    auto elements = boost::make_shared<ci::geometry::ElementsGraphExtrusionGUIManager>(
        nullptr, elementsStack.input, elementsStack.step, 40);
    // The real 3D boundary editor on two boxes made by the boundary copy step.
    boundary_mesh_test::Scene scene;
    auto boundary = scene.editor;
    c.setElementsGroupsEditor(elements);
    c.setBoundaryEditor(boundary);
    EXPECT_TRUE(c.is3DElementsGroups());
    EXPECT_TRUE(c.is3DBoundary());

    // A 3D boundary editor keeps the 3D view in mode 4; a 2D one leaves it.
    c.setViewMode(Veltrin::ViewGraphExtrusion, false);
    c.enable3DView(true, false);
    ASSERT_TRUE(is3D());
    c.setViewMode(Veltrin::ViewBoundary, false);
    EXPECT_TRUE(is3D());
    // Replacing the editor is followed by entering mode 4 again, because the choice between 2D and
    // 3D is checked on entering the mode.
    c.setBoundaryEditor(boost::make_shared<NullEditor>());
    c.setViewMode(Veltrin::ViewBoundary, false);
    EXPECT_FALSE(is3D());
    c.setBoundaryEditor(boundary);

    // Mode 2 shows the 3D view only with the 3D elements editor.
    c.setViewMode(Veltrin::ViewElementsGroups, false);
    c.enable3DView(true, false);
    EXPECT_TRUE(is3D());
    // Leaves 3D first. Otherwise the view could still be 3D from the call before, and the check
    // would say nothing about enabling it with a 2D editor.
    c.enable3DView(false, false);
    c.setElementsGroupsEditor(boost::make_shared<NullEditor>());
    c.enable3DView(true, false);
    EXPECT_FALSE(is3D()) << "2D elements editor: \"default\"";
    c.setElementsGroupsEditor(elements);

    // Extents: the graph-extrusion editor's model in modes 1 and 2, the boundary mesh in mode 4.
    extrusion_test::Stack stack;
    // A base from (0, 0) to (2, 1) with a section 3.0 high gives the box from (0, 0, 0) to (2, 1,
    // 3) expected below.
    stack.addGraph(extrusion_test::rectangleGraph<extrusion_test::Areas>(0, 0, 2, 1));
    stack.addSection(0, 3.0);
    auto extrusion =
        boost::make_shared<ci::geometry::GraphExtrusionGUIManager>(nullptr, stack.input, stack.step, 40);
    // The mesh's own box, from its positions.
    vec3 meshMin = scene.mesh().positions.front();
    // Both corners start from a real vertex and not from zero, which would stretch the box to the
    // origin for a mesh lying away from it. This needs a mesh with at least one position.
    vec3 meshMax = meshMin;
    for (const vec3& p : scene.mesh().positions)
    {
        meshMin = vec3(std::min(meshMin.x, p.x), std::min(meshMin.y, p.y), std::min(meshMin.z, p.z));
        meshMax = vec3(std::max(meshMax.x, p.x), std::max(meshMax.y, p.y), std::max(meshMax.z, p.z));
    }
    vec3 min;
    vec3 max;
    c.setViewMode(Veltrin::ViewGraphExtrusion, false);
    EXPECT_FALSE(c.getProjectExtents(min, max, false)) << "no graph-extrusion editor";
    c.setGraphExtrusionEditor(extrusion);
    ASSERT_TRUE(c.getProjectExtents(min, max, false));
    EXPECT_EQ(min, vec3(0, 0, 0));
    EXPECT_EQ(max, vec3(2, 1, 3));
    // The elements editor in this mode holds the 10 m cube, which would give a maximum x of 5
    // instead of 2.
    c.setViewMode(Veltrin::ViewElementsGroups, false);
    ASSERT_TRUE(c.getProjectExtents(min, max, false));
    EXPECT_EQ(max, vec3(2, 1, 3)) << "the extruded model, not the elements editor's data";
    c.setViewMode(Veltrin::ViewBoundary, false);
    ASSERT_TRUE(c.getProjectExtents(min, max, false));
    EXPECT_EQ(min, meshMin);
    EXPECT_EQ(max, meshMax);
    c.setBoundaryEditor(boost::make_shared<boundary_mesh_test::Editor>(
        nullptr, boost::make_shared<boundary_mesh_test::Mesh>(), scene.dictionary, ci::ParameterMap(),
        ci::DescriptorList(), ci::DescriptorList(), ci::DescriptorList(), 40));
    EXPECT_FALSE(c.getProjectExtents(min, max, false)) << "an empty mesh";
    c.setBoundaryEditor(boundary);
    // Taking away the one graph empties the model without replacing the editor. The undo further
    // down brings it back, so the camera fit has something to fit to.
    extrusion->removeGraphID(0);
    c.setViewMode(Veltrin::ViewGraphExtrusion, false);
    EXPECT_FALSE(c.getProjectExtents(min, max, false)) << "an empty model";

    // Entering 3D in mode 1 fits the camera to the model once.
    extrusion->undo();
    c.enable3DView(false, false);
    // A point far outside the 2 x 1 x 3 box, so a camera centred on the model cannot end up there
    // by chance.
    c.getCamera()->getCurrentView()->center = vec3(40, 40, 40);
    c.enable3DView(true, false);
    EXPECT_NE(c.getCamera()->getCurrentView()->center, vec3(40, 40, 40));
}

TEST(GLCanvasTest, LabelEditorGetsTheCameraFontsAndSelectionCallback)
{
    Shown shown;
    GLCanvas& c = *shown.canvas;
    auto labels = boost::make_shared<gui_manager_test::LabelEditorDouble>();
    int calls = 0;
    // Registered before the label editor arrives, so the canvas has to keep the callback and hand
    // it over in setLabelManager.
    c.setLabelSelectionCallback([&calls](const std::set<boost::shared_ptr<Veltrin::LabelValidator>>&, bool)
                                { ++calls; });
    c.setViewMode(Veltrin::ViewTemperature, false);
    c.setLabelManager(labels);
    EXPECT_EQ(c.getCurrentGraphManager(), labels);
    EXPECT_EQ(labels->getCamera(), c.getCamera());
    ASSERT_TRUE(labels->getLabelSelectionCallback());
    // Calling it through the editor and seeing the counter rise proves that it is the callback
    // given to the canvas. An empty set will do, since the lambda ignores its arguments.
    labels->getLabelSelectionCallback()({}, true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(labels->getFonts().empty()) << "no fonts before GL starts";
    shown.paint();
    ASSERT_EQ(labels->getFonts().size(), 12u) << "handed over again once the fonts are loaded";
    EXPECT_EQ(labels->getFonts(), c.getTextData()->fonts);
}

// A clock that moves only when told.
struct TestClock
{
    Clock::time_point now{};
    boost::function<Clock::time_point()> function()
    {
        // Captures the object and not the time, so a later change of now is seen without setting
        // the clock again. The TestClock must stay in place while the canvas may still ask for the
        // time.
        return [this] { return now; };
    }
};

// Sends a timer event straight to the canvas and returns once it has been handled, so no real time
// passes. The event takes its id from the timer, which is never started.
void tick(GLCanvas& c, int id = Veltrin::GLCanvasCameraAnimation::timerId)
{
    wxTimer timer(&c, id);
    wxTimerEvent event(timer);
    c.ProcessWindowEvent(event);
}

TEST(GLCanvasTest, CameraAnimationFromTimerEvents)
{
    using namespace result_editor_fixtures;
    Shown shown;
    GLCanvas& c = *shown.canvas;
    TestClock clock;
    c.setAnimationClock(clock.function());

    TwoSimulations project(24);
    auto factory = boost::make_shared<Veltrin::ReportTagFactory>(boost::shared_ptr<ci::UnitsManager>());
    c.setResultsManager(project.editor);
    c.setReportTagFactory(factory);
    c.setViewMode(5, false);
    project.editor->setCurrentSimulation(1, 0);
    // The interpolation is started once at step 0 and again at step 20, so there is a change of
    // step to move across; the timer is started separately afterwards.
    c.startCameraInterpolation(false);
    project.editor->setCurrentSimulation(1, 20);
    c.startCameraInterpolation(false);
    c.startCameraInterpolationTimer();
    EXPECT_TRUE(c.getAnimation().running());

    tick(c, 7);
    // The 500 ms pass while the canvas is frozen. The ignored tick must not take them as seen,
    // which is why they turn up in the first tick that counts.
    clock.now += std::chrono::milliseconds(500);
    c.Freeze();
    tick(c);
    c.Thaw();
    EXPECT_EQ(c.getAnimation().elapsed, 0.0) << "another id and a frozen canvas are ignored";

    int ticks = 0;
    // The limit of 100 ends the test with a failure instead of an endless loop if the animation
    // never stops.
    while (c.getAnimation().running() && ticks < 100)
    {
        clock.now += std::chrono::milliseconds(20);
        tick(c);
        ++ticks;
        if (ticks == 3)
        {
            // Three ticks give 500 + 3 x 20 = 560 ms. This extra tick is left out of the count.
            // The hour must not be subtracted, and the animation must go on from the new, earlier
            // time: waiting for the clock to catch up would run the loop to its limit.
            clock.now -= std::chrono::hours(1);
            tick(c);
            EXPECT_EQ(c.getAnimation().elapsed, 560.0) << "a clock set back adds nothing";
        }
    }
    // The first tick after Thaw also counts the 500 ms ignored before, so the move ends on tick 16.
    EXPECT_EQ(ticks, 16);
    EXPECT_FALSE(c.getAnimation().running());
    // By the clock, leaving out the hour, 500 + 15 x 20 = 800 ms have passed at tick 15. The
    // animation still reports running there and stops on the next tick, with the time held at 800
    // and not beyond.
    EXPECT_EQ(c.getCamera()->getCurrentView()->interpolationTime, 800.0);
    EXPECT_EQ(project.editor->getCurrentDynamicStep(), 20);
    EXPECT_DOUBLE_EQ(factory->getCurrentTime(), 20.0 * 3600.0) << "the simulation time of step 20";

    // Pause and resume go on from the kept state; resume without a pause does nothing.
    c.resumeCameraAnimation();
    EXPECT_FALSE(c.getAnimation().running());
    // With true the animation runs without a separate call to start the timer, as the tick that
    // follows relies on.
    c.startCameraInterpolation(true);
    clock.now += std::chrono::milliseconds(100);
    tick(c);
    c.pauseCameraAnimation();
    const double kept = c.getAnimation().elapsed;
    // Stopping after a pause must not throw away the paused state: the resume below still finds it
    // and goes on with the same elapsed time.
    c.stopCameraInterpolation();
    c.resumeCameraAnimation();
    EXPECT_TRUE(c.getAnimation().running());
    EXPECT_EQ(c.getAnimation().elapsed, kept);
    c.stopOperations();
    EXPECT_FALSE(c.getAnimation().running());
}

TEST(GLCanvasTest, ExtentsAndZoom)
{
    using namespace result_editor_fixtures;
    Shown shown;
    GLCanvas& c = *shown.canvas;
    c.getCamera()->setViewportSize(ci::math::vec2<int>(320, 240));

    // Mode 0 without construction lines: no extents, the camera stays.
    c.setConstructionLinesEditor(boost::make_shared<gui_manager_test::NullEditor>());
    // A copy, not the pointer, since the camera's current view would otherwise be compared with
    // itself.
    const Veltrin::CameraView before = *c.getCamera()->getCurrentView();
    c.zoomExtent(false, 1.0, true);
    EXPECT_EQ(c.getCamera()->getCurrentView()->center, before.center);
    EXPECT_EQ(c.getCamera()->getCurrentView()->zoom, before.zoom);

    // A 2 m x 1 m result: 0.4 m of glass on the left, a 0.3 m thick wall on the right.
    Project project;
    Section section;
    // The numbers are two opposite corners, so the glass covers x from 0 to 0.4 and the wall x
    // from 0.4 to 2.
    section.add(rect(0, 0, 0.4, 1), material(1.0, 1.0));
    section.add(rect(0.4, 0, 2, 1), material(1.0, 1.0, 0.3));
    // Finds the glass by position. Both ends of the arch are tested because an edge running from
    // 0.4 to 0 has just one end below 0.2; the wall's corners lie at 0.4 and 2 and never match.
    for (auto* cycle : section.graph->getCycles())
        if (cycle->getArches().front()->v1.x < 0.2 || cycle->getArches().front()->v2.x < 0.2)
            cycle->m_type = ci::heat_conduction_2d::Material::Transparent;
    section.build();
    project.add(1, steadyMap(section, solve(section, 1, [](const Vec& p) { return p.x; })));
    const auto results = project.editor();
    c.setResultsManager(results);

    ci::math::vec3<double> min;
    ci::math::vec3<double> max;
    c.setViewMode(Veltrin::ViewCondensation, false);
    ASSERT_TRUE(c.getProjectExtents(min, max, false));
    EXPECT_EQ(min, (ci::math::vec3<double>(0, 0, 0)));
    EXPECT_EQ(max, (ci::math::vec3<double>(2, 1, 0.3))) << "the largest thickness";
    // Half of the 0.3 m depth, the middle of the model in z. In temperature mode the same call
    // gives 0 although the box has a height.
    EXPECT_DOUBLE_EQ(c.getOffsetZ(min, max), 0.15);
    ASSERT_TRUE(c.getProjectExtents(min, max, true));
    EXPECT_EQ(min.x, 0.4) << "the glass is left out of a filtered fit";

    c.setViewMode(Veltrin::ViewTemperature, false);
    ASSERT_TRUE(c.getProjectExtents(min, max, false));
    // In this mode z is the height of the temperature graph and not the thickness of the material.
    EXPECT_DOUBLE_EQ(max.z, results->getCurrentTemperatureData().graphsHeight);
    EXPECT_EQ(c.getOffsetZ(min, max), 0.0);
    c.zoomExtent(false, 1.1, false);
    // The middle of the 2 x 1 box, (0 + 2) / 2 and (0 + 1) / 2. The factor 1.1 changes how much is
    // shown around it, not the centre.
    EXPECT_NEAR(c.getCamera()->getCurrentView()->center.x, 1.0, 1e-12);
    EXPECT_NEAR(c.getCamera()->getCurrentView()->center.y, 0.5, 1e-12);

    c.getCamera()->getCurrentView()->zoom = 160.0;
    c.zoomIn();
    EXPECT_EQ(c.getCamera()->getCurrentView()->zoom, 170.0);
    c.getCamera()->getCurrentView()->zoom = 0.011;
    c.zoomOut();
    // This is 0.01 as a float widened to double, which differs from the double 0.01, so an exact
    // comparison needs the long form.
    EXPECT_EQ(c.getCamera()->getCurrentView()->zoom, 0.009999999776482582);
    // Only switches the camera to the rectangle operation; the zoom itself would need mouse input,
    // which is not given here.
    c.zoomRect();
    EXPECT_EQ(c.getCamera()->getOperationMode(), Veltrin::Camera2DGUIManager::OperationZoomRectangle);
}

} // namespace
} // namespace gl_canvas_test

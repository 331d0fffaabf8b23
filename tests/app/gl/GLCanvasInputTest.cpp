// The canvas's mouse and keyboard handlers in a real frame: events built and sent to the canvas
// reach recording doubles of the editors and the results manager and the real camera; message
// boxes are answered through the modal-dialog hook; status events are caught by the parent frame;
// held keys come through the canvas's key-state seam.

#include <GL/glew.h>

#include "GLCanvas.h"

#include "GuiTestEnvironment.h"

#include "AreaFillSection.h"
#include "Camera2DGUIManager.h"
#include "ElementsEditorSection.h"
#include "Graph2DGUIManagerInst.h"
#include "GraphExtrusionStack.h"
#include "InertResultsManager.h"
#include "LabelDoubles.h"
#include "ModalDialogAnswers.h"
#include "NullEditor.h"
#include "RenderingContext.h"
#include "ReportViewDoubles.h"
#include "ResultEditorFixtures.h"
#include "Settings.h"
#include "SimulatorEvent.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "heat_conduction_2d/Material.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <cmath>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gl_canvas_input_test
{
namespace
{

using Veltrin::GLCanvas;
using Vec3 = ci::math::vec3<double>;
using Camera = Veltrin::Camera2DGUIManager;
namespace TKW = TorviKastelworksWidgets;

struct Call
{
    std::string editor;
    std::string action;
    Vec3 position;
    double tolerance = 0.0;
};
using Log = std::vector<Call>;

// Any editor, recording its mouse calls in a shared log and answering as the test says: `answers`
// lists the actions it handles, `refusals` the actions it refuses with an operation error code.
template <class Base> class Recording : public Base
{
public:
    using typename Base::vec3_t;

    template <class... Args> explicit Recording(Args&&... args) : Base(std::forward<Args>(args)...) {}

    void attach(Log& log, const std::string& name)
    {
        m_log = &log;
        m_name = name;
    }
    bool OnMouseLeftDown(const vec3_t& p, double t) override { return call("left down", p, t); }
    bool OnMouseLeftUp(const vec3_t& p, double t) override { return call("left up", p, t); }
    bool OnMouseRightDown(const vec3_t& p, double t) override { return call("right down", p, t); }
    bool OnMouseRightUp(const vec3_t& p, double t) override { return call("right up", p, t); }
    bool OnMouseLeftDClick(const vec3_t& p, double t) override { return call("double click", p, t); }
    bool OnMouseMotion(const vec3_t& p, bool, bool, double t) override { return call("motion", p, t); }
    bool OnEscapeKey() override { return key("escape"); }
    bool OnLeftKey() override { return key("left"); }
    bool OnRightKey() override { return key("right"); }
    bool OnUpKey() override { return key("up"); }
    bool OnDownKey() override { return key("down"); }
    void setStatus(const std::wstring& text) { this->m_operationGUIStatusText = text; }

    std::set<std::string> answers;
    std::map<std::string, int> refusals;
    // Runs inside every mouse call, with the action's name.
    std::function<void(const std::string&)> onCall;
    // Whether the 2D elements editor's auto-add was on during its last call.
    bool autoAddDuringCall = true;

protected:
    bool call(const char* action, const vec3_t& p, double t)
    {
        if (m_log != nullptr)
            m_log->push_back({m_name, action, p, t});
        if (const auto* elements = dynamic_cast<const ci::geometry::ElementsGUIManager*>(this))
            autoAddDuringCall = elements->sectionElementsAutoAddEnabled();
        if (onCall)
            onCall(action);
        const auto refusal = refusals.find(action);
        if (refusal != refusals.end())
            throw typename Base::OperationError(refusal->second);
        return answers.count(action) != 0;
    }
    bool key(const char* name)
    {
        if (m_log != nullptr)
            m_log->push_back({m_name, name, Vec3(), 0.0});
        return answers.count(name) != 0;
    }

private:
    Log* m_log = nullptr;
    std::string m_name;
};

// A results manager over the test project that samples nothing.
class ResultsBase : public gui_manager_test::InertResultsManager
{
public:
    using InertResultsManager::InertResultsManager;
    double sampleTemperature(const vec3_t&, double) const override { return 0.0; }
    double sampleTemperature(const vec3_t&, double, int, std::wstring&) const override { return 0.0; }
    double sampleFlow(const vec3_t&, double) const override { return 0.0; }
    double sampleFlow(const vec3_t&, double, int, std::wstring&) const override { return 0.0; }
    bool sampleMaterial(const vec3_t&, double, ci::heat_conduction_2d::Material&) override { return false; }
    double sampleSurfaceRes(const vec3_t&, double) const override { return 0.0; }
    double sampleFRsi(const vec3_t&, double, int, std::wstring&) const override { return 0.0; }
};

// The results manager samples a material on every press it handles.
class ResultsDouble : public Recording<ResultsBase>
{
public:
    using Recording::Recording;
    bool OnMouseLeftDown(const vec3_t& p, double t) override
    {
        const bool handled = call("left down", p, t);
        if (handled)
            lastMaterial = boost::make_shared<ci::heat_conduction_2d::Material>();
        return handled;
    }
};

using LinesEditor = Recording<ci::geometry::LinesGUIManager>;
using ElementsEditor = Recording<ci::geometry::ElementsGUIManager>;
using AreasEditor = Recording<ci::geometry::AreasGUIManager>;
using PlainEditor = Recording<gui_manager_test::NullEditor>;
using ExtrusionEditor = Recording<ci::geometry::GraphExtrusionGUIManager>;
using LabelEditor = Recording<gui_manager_test::LabelEditorDouble>;

// The parent frame: it records the status texts the canvas queues and the keys that reach it.
class StatusFrame : public wxFrame
{
public:
    StatusFrame() : wxFrame(nullptr, wxID_ANY, "input", wxPoint(20, 20), wxSize(400, 300))
    {
        Bind(Veltrin::SIMULATOR_EVT,
             [this](Veltrin::SimulatorEvent& e)
             {
                 if (e.m_command == Veltrin::SimulatorEvent::STATUS_LABEL)
                     status[e.m_iValue].push_back(e.m_strText);
             });
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { keys.push_back(e.GetKeyCode()); });
    }
    std::map<int, std::vector<wxString>> status;
    std::vector<int> keys;
};

class GLCanvasInputTest : public ::testing::Test
{
protected:
    GLCanvasInputTest()
    {
        wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
        canvas = GLCanvas::create(frame, wxID_ANY, TKW::kGLDoubleBuffer, 24, 0, wxDefaultPosition,
                                  wxSize(400, 300), 0, "Torvi GL Canvas");
        canvas->setSettings(settings);
        canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);
        canvas->setRenderCallback([this] { ++frames; });
        canvas->setKeyStateSource([this](int key) { return held.count(key) != 0; });
        canvas->setClickCallback([this] { ++clicks; });

        lines = boost::make_shared<LinesEditor>(nullptr, linesGraph, nullptr,
                                                ci::geometry::LinesGUIManager::sync_validators_t(), 0, 32,
                                                1e-4, false);
        elements = boost::make_shared<ElementsEditor>(nullptr, linesGraph, elementsGraph, 10);
        areas = boost::make_shared<AreasEditor>(
            nullptr, linesGraph, areasGraph, boost::weak_ptr<ci::geometry::AreasGroupsCyclesSyncValidator>(),
            10);
        lines->attach(log, "lines");
        extrusion->attach(log, "extrusion");
        elements->attach(log, "elements");
        areas->attach(log, "areas");
        boundary->attach(log, "boundary");
        label->attach(log, "label");
        results->attach(log, "results");
        canvas->setConstructionLinesEditor(lines);
        canvas->setGraphExtrusionEditor(extrusion);
        canvas->setElementsGroupsEditor(elements);
        canvas->setAreasEditor(areas);
        canvas->setBoundaryEditor(boundary);
        canvas->setResultsManager(results);
        canvas->setLabelManager(label);
        frame->Show();
        paint();
    }
    ~GLCanvasInputTest() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxSetWorkingDirectory(previousFolder);
    }

    void paint()
    {
        for (int i = 0; i < 50 && frames == 0; ++i)
        {
            canvas->Refresh(false);
            ci::test::processPendingEvents();
            canvas->Update();
            wxMilliSleep(5);
        }
    }
    // A mouse event built as the toolkit would deliver it and handed to the canvas's handlers.
    void mouse(wxEventType type, int x, int y, bool left = false, bool right = false, bool control = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = left;
        event.m_rightDown = right;
        event.m_controlDown = control;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    void key(wxEventType type, int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_altDown = (modifiers & wxMOD_ALT) != 0;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    // The names of the editor calls logged since the last look, as "editor action".
    std::vector<std::string> calls()
    {
        std::vector<std::string> out;
        for (const Call& c : log)
            out.push_back(c.editor + " " + c.action);
        log.clear();
        return out;
    }
    int framesAfter()
    {
        frames = 0;
        ci::test::processPendingEvents();
        canvas->Update();
        return frames;
    }
    // The world point under a pixel of the flat view.
    Vec3 world(int x, int y) const
    {
        ci::math::vec2<double> w;
        canvas->getCamera()->screenToWorld(ci::math::vec2<double>(x, y), w, false, 1.0, false);
        return Vec3(w.x, w.y, 0.0);
    }
    const Camera& camera() const { return *canvas->getCamera(); }
    int paramsDialogs() const
    {
        int count = 0;
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<TKW::TorviParamsDlg*>(w) != nullptr && !w->IsBeingDeleted())
                ++count;
        return count;
    }

    wxString previousFolder = wxGetCwd();
    StatusFrame* frame = new StatusFrame;
    GLCanvas* canvas = nullptr;
    int frames = 0;
    int clicks = 0;
    std::set<int> held;
    boost::shared_ptr<Veltrin::Settings> settings = boost::make_shared<Veltrin::Settings>();
    Log log;
    boost::shared_ptr<ci::geometry::LinesGraph2D> linesGraph =
        boost::make_shared<ci::geometry::LinesGraph2D>(ci::math::vec2<double>(16, 16), true, true);
    boost::shared_ptr<ci::geometry::ElementsGraph2D> elementsGraph =
        cyclic_rendering_test::emptyGraph<ci::geometry::ElementsGraph2D>();
    boost::shared_ptr<ci::geometry::AreasGraph2D> areasGraph =
        cyclic_rendering_test::emptyGraph<ci::geometry::AreasGraph2D>();
    boost::shared_ptr<LinesEditor> lines;
    extrusion_test::Stack stack = extrusion_test::squareStack(1);
    boost::shared_ptr<ExtrusionEditor> extrusion =
        boost::make_shared<ExtrusionEditor>(nullptr, stack.input, stack.step, 40);
    boost::shared_ptr<ElementsEditor> elements;
    boost::shared_ptr<AreasEditor> areas;
    boost::shared_ptr<PlainEditor> boundary = boost::make_shared<PlainEditor>();
    boost::shared_ptr<LabelEditor> label = boost::make_shared<LabelEditor>();
    result_editor_fixtures::Project project;
    boost::shared_ptr<ResultsDouble> results =
        boost::make_shared<ResultsDouble>(nullptr, project.simulator, project.dictionary);
};

TEST_F(GLCanvasInputTest, LeftPressReachesTheEditorOfTheViewWithTheCursorAndThePickTolerance)
{
    canvas->setViewMode(Veltrin::ViewConstructionLines, false);
    mouse(wxEVT_MOTION, 100, 80);
    calls();
    lines->answers = {"left down", "left up"};
    mouse(wxEVT_LEFT_DOWN, 100, 80, true);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].editor + " " + log[0].action, "lines left down");
    const Vec3 expected = world(100, 80);
    EXPECT_NEAR(log[0].position.x, expected.x, 1e-9);
    EXPECT_NEAR(log[0].position.y, expected.y, 1e-9);
    EXPECT_DOUBLE_EQ(log[0].tolerance, camera().screenToWorld(4.0));
    EXPECT_GE(framesAfter(), 1) << "a handled press repaints";
    EXPECT_FALSE(canvas->HasCapture()) << "the idle lines editor asks for no capture";
    calls();

    // A drawing tool asks for the capture: the press takes the mouse, the release lets it go.
    lines->startOperation(ci::geometry::LinesGUIManager::OperationMode(1));
    mouse(wxEVT_LEFT_DOWN, 100, 80, true);
    EXPECT_TRUE(canvas->HasCapture());
    mouse(wxEVT_LEFT_UP, 110, 80);
    EXPECT_FALSE(canvas->HasCapture());
    EXPECT_EQ(calls(), (std::vector<std::string>{"lines left down", "lines left up"}));

    // The 2D areas view with the erase tool: a hundredth of the tolerance, the raw position.
    canvas->setViewMode(Veltrin::ViewAreas, false);
    areas->startOperation(ci::geometry::AreasGUIManager::OperationErase);
    mouse(wxEVT_LEFT_DOWN, 120, 90, true);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].editor, "areas");
    EXPECT_DOUBLE_EQ(log[0].tolerance, camera().screenToWorld(4.0) / 100.0);
    calls();
    areas->startOperation(ci::geometry::AreasGUIManager::OperationEyedropper);
    mouse(wxEVT_LEFT_DOWN, 120, 90, true);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_DOUBLE_EQ(log[0].tolerance, camera().screenToWorld(4.0));
}

TEST_F(GLCanvasInputTest, RefusedOperationsShowTheirMessageAndCountAsNotHandled)
{
    ci::test::ModalDialogAnswers answers;
    canvas->setViewMode(Veltrin::ViewConstructionLines, false);
    lines->answers = {"left down"};
    lines->refusals["left down"] = 1;
    // A drawing tool that would capture the mouse on a handled press.
    lines->startOperation(ci::geometry::LinesGUIManager::OperationMode(1));
    answers.answer(wxID_OK);
    mouse(wxEVT_LEFT_DOWN, 50, 50, true);
    EXPECT_FALSE(canvas->HasCapture()) << "a refused press counts as not handled";
    canvas->setViewMode(Veltrin::ViewElementsGroups, false);
    elements->refusals["left down"] = 2;
    answers.answer(wxID_OK);
    mouse(wxEVT_LEFT_DOWN, 50, 50, true);
    elements->refusals["left down"] = 1;
    answers.answer(wxID_OK);
    mouse(wxEVT_LEFT_DOWN, 50, 50, true);
    elements->refusals["left up"] = 2;
    answers.answer(wxID_OK);
    mouse(wxEVT_LEFT_UP, 50, 50);
    // Other codes end silently.
    elements->refusals["left down"] = 7;
    mouse(wxEVT_LEFT_DOWN, 50, 50, true);
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(answers.messages(),
              (std::vector<wxString>{"Can't create line with zero dimensions. Operation aborted.",
                                     "Shape must not intersect itself. Operation aborted.",
                                     "Can't create item with zero dimensions. Operation aborted.",
                                     "Shape must not intersect itself. Operation aborted."}));
    for (const wxString& title : answers.titles())
        EXPECT_EQ(title, "Error");
    for (const wxString& type : answers.classes())
        EXPECT_EQ(type, "wxMessageDialog");
}

TEST_F(GLCanvasInputTest, ResultViewsOfferThePressToResultsElementsAndLabelsInTurn)
{
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    mouse(wxEVT_MOTION, 60, 60);
    calls();
    elements->answers = {"left down"};
    mouse(wxEVT_LEFT_DOWN, 60, 60, true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"results left down", "elements left down"}));
    EXPECT_FALSE(elements->autoAddDuringCall) << "no section element is added from a result view";
    EXPECT_TRUE(elements->sectionElementsAutoAddEnabled());
    EXPECT_EQ(canvas->getCurrentGraphManager(), elements);

    elements->answers.clear();
    label->answers = {"left down"};
    mouse(wxEVT_LEFT_DOWN, 60, 60, true);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"results left down", "elements left down", "label left down"}));
    EXPECT_EQ(canvas->getCurrentGraphManager(), label);

    // Motion: the results inside the viewport, then the label editor, then the elements editor.
    mouse(wxEVT_MOTION, 61, 60);
    EXPECT_EQ(calls(), (std::vector<std::string>{"results motion", "label motion", "elements motion"}));
    // Right click: the label editor, then the elements editor.
    mouse(wxEVT_RIGHT_DOWN, 61, 60, false, true);
    mouse(wxEVT_RIGHT_UP, 61, 60);
    EXPECT_EQ(calls(), (std::vector<std::string>{"label right up", "elements right up"}));
}

TEST_F(GLCanvasInputTest, MaterialDialogAtTheClickReplacedByTheNextOne)
{
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    results->answers = {"left down"};
    mouse(wxEVT_MOTION, 70, 40);
    mouse(wxEVT_LEFT_DOWN, 70, 40, true);
    TKW::TorviParamsDlg* dialog = canvas->getParamsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Material");
    EXPECT_TRUE(dialog->IsShown());
    // Beside the point it describes, never over it, and on the screen.
    const wxPoint clicked = canvas->ClientToScreen(wxPoint(70, 40));
    EXPECT_FALSE(dialog->GetScreenRect().Contains(clicked)) << "the material window covers the point it describes";
    EXPECT_TRUE(ci::wx::workAreaOf(*canvas).Contains(dialog->GetScreenRect()));
    EXPECT_EQ(canvas->getCurrentGraphManager(), label);
    EXPECT_FALSE(dialog->getDescriptors().empty());
    for (const ci::ParameterMap& descriptor : dialog->getDescriptors())
        EXPECT_NE(descriptor.find("read_only"), descriptor.end()) << "read only";

    for (int i = 0; i < 9; ++i)
        mouse(wxEVT_LEFT_DOWN, 70 + i, 40, true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(paramsDialogs(), 1) << "each new dialog destroys the one it replaces";
    canvas->stopOperations();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(paramsDialogs(), 0);
    EXPECT_EQ(canvas->getParamsDialog(), nullptr);
}

TEST_F(GLCanvasInputTest, CameraDragsAndTheZoomRectangle)
{
    canvas->setViewMode(Veltrin::ViewGraphExtrusion, false);
    // W with a left drag pans; the editor sees only the motions of the drag.
    held = {'W'};
    mouse(wxEVT_MOTION, 100, 100);
    const Vec3 centre = camera().getCurrentView()->center;
    calls();
    mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationPan);
    mouse(wxEVT_MOTION, 140, 100, true);
    mouse(wxEVT_LEFT_UP, 140, 100);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationNone);
    EXPECT_NE(camera().getCurrentView()->center.x, centre.x);
    EXPECT_EQ(calls(), std::vector<std::string>{}) << "no editor during a camera drag";
    held.clear();

    // A right drag pans; with Control in a 3D view it rotates.
    mouse(wxEVT_MOTION, 100, 100);
    mouse(wxEVT_RIGHT_DOWN, 100, 100, false, true);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationPan);
    EXPECT_TRUE(canvas->HasCapture());
    mouse(wxEVT_RIGHT_UP, 120, 100);
    EXPECT_FALSE(canvas->HasCapture());
    canvas->enable3DView(true, false);
    mouse(wxEVT_MOTION, 100, 100, false, false, true);
    mouse(wxEVT_RIGHT_DOWN, 100, 100, false, true, true);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationRotate);
    mouse(wxEVT_RIGHT_UP, 130, 100);
    canvas->enable3DView(false, false);
    calls();

    // The zoom rectangle fits and stays armed; a right release in it calls the click callback.
    canvas->zoomRect();
    const double zoom = camera().getCurrentView()->zoom;
    mouse(wxEVT_MOTION, 50, 50);
    mouse(wxEVT_LEFT_DOWN, 50, 50, true);
    mouse(wxEVT_MOTION, 150, 120, true);
    mouse(wxEVT_LEFT_UP, 150, 120);
    EXPECT_NE(camera().getCurrentView()->zoom, zoom);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationZoomRectangle);
    clicks = 0;
    mouse(wxEVT_RIGHT_DOWN, 150, 120, false, true);
    mouse(wxEVT_RIGHT_UP, 150, 120);
    EXPECT_GE(clicks, 1);

    // Nothing reaches the camera while it animates.
    canvas->stopOperations();
    canvas->enable3DView(true, true);
    ASSERT_TRUE(canvas->getAnimation().running());
    mouse(wxEVT_RIGHT_DOWN, 100, 100, false, true);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationNone);
    canvas->stopCameraInterpolation();
}

TEST_F(GLCanvasInputTest, HeldKeysSetTheModesOfTheEditorAndTheCamera)
{
    canvas->setViewMode(Veltrin::ViewConstructionLines, false);
    using Editor = GLCanvas::Editor;
    const struct
    {
        std::set<int> keys;
        int selection;
        int axis;
    } rows[] = {
        {{WXK_CONTROL}, 1, 0}, {{WXK_ALT}, 2, 0}, {{WXK_SHIFT}, 0, 4}, {{WXK_SHIFT, WXK_CONTROL}, 1, 0},
        {{'X'}, 0, 1},         {{'Y'}, 0, 2},     {{'Z'}, 0, 3},       {{}, 0, 0}};
    for (const auto& row : rows)
    {
        held = row.keys;
        mouse(wxEVT_MOTION, 30, 30);
        EXPECT_EQ(lines->getSelectionMode(), static_cast<Editor::SelectionMode>(row.selection));
        EXPECT_EQ(lines->getAxisMode(), static_cast<Editor::AxisMode>(row.axis));
    }
    // X keeps the camera's Control as it was: a right press in 3D still rotates.
    canvas->setViewMode(Veltrin::ViewGraphExtrusion, false);
    canvas->enable3DView(true, false);
    held = {WXK_CONTROL};
    mouse(wxEVT_MOTION, 30, 30);
    held = {'X'};
    mouse(wxEVT_MOTION, 30, 30);
    mouse(wxEVT_RIGHT_DOWN, 30, 30, false, true);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationRotate);
    mouse(wxEVT_RIGHT_UP, 30, 30);

    // Keys the toolkit does not report are tracked by the canvas from their key events.
    held.clear();
    key(wxEVT_KEY_DOWN, 'Y');
    EXPECT_EQ(extrusion->getAxisMode(), Editor::AxisY);
    key(wxEVT_KEY_UP, 'Y');
    EXPECT_EQ(extrusion->getAxisMode(), Editor::AxisFree);

    // The space bar: the grid goes inactive and the picture is drawn again.
    framesAfter();
    held = {WXK_SPACE};
    mouse(wxEVT_MOTION, 31, 30);
    EXPECT_FALSE(canvas->isSpaceNotHeld());
    EXPECT_GE(framesAfter(), 1);
    held.clear();
    mouse(wxEVT_MOTION, 32, 30);
    EXPECT_TRUE(canvas->isSpaceNotHeld());
}

// Ctrl+Q, Ctrl+W, Ctrl+A (and the letters with Alt) are the window's shortcuts: the key goes on to
// the parent and the letter holds no camera key, so a left press after it starts no pan or rotation.
TEST_F(GLCanvasInputTest, LettersWithControlOrAltGoOnToTheWindowAndHoldNoCameraKey)
{
    canvas->setViewMode(Veltrin::ViewGraphExtrusion, false);
    canvas->enable3DView(true, false);
    const struct
    {
        int letter;
        int modifier;
    } rows[] = {{'Q', wxMOD_CONTROL}, {'W', wxMOD_CONTROL}, {'A', wxMOD_CONTROL},
                {'Q', wxMOD_ALT},     {'W', wxMOD_ALT},     {'A', wxMOD_ALT}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.modifier == wxMOD_CONTROL ? "Ctrl+" : "Alt+") + char(row.letter));
        const int modifierKey = row.modifier == wxMOD_CONTROL ? WXK_CONTROL : WXK_ALT;
        frame->keys.clear();
        held = {modifierKey, row.letter};
        key(wxEVT_KEY_DOWN, row.letter, row.modifier);
        EXPECT_EQ(frame->keys, std::vector<int>{row.letter}) << "the shortcut reaches the window";
        mouse(wxEVT_MOTION, 100, 100, false, false, row.modifier == wxMOD_CONTROL);
        mouse(wxEVT_LEFT_DOWN, 100, 100, true, false, row.modifier == wxMOD_CONTROL);
        EXPECT_EQ(camera().getOperationMode(), Camera::OperationNone) << "no camera drag starts";
        mouse(wxEVT_LEFT_UP, 100, 100);
        held.clear();
        key(wxEVT_KEY_UP, row.letter);
    }
    // The plain letters stay the camera's: Q rotates the 3D view and its key goes no further.
    frame->keys.clear();
    held = {'Q'};
    key(wxEVT_KEY_DOWN, 'Q');
    EXPECT_TRUE(frame->keys.empty());
    mouse(wxEVT_MOTION, 100, 100);
    mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationRotate);
    mouse(wxEVT_LEFT_UP, 100, 100);
    held.clear();
    key(wxEVT_KEY_UP, 'Q');
    canvas->enable3DView(false, false);
}

TEST_F(GLCanvasInputTest, RightClicksDragsAndTheRuler)
{
    canvas->setViewMode(Veltrin::ViewGraphExtrusion, false);
    const struct
    {
        int dx;
        bool click;
    } rows[] = {{4, true}, {5, false}};
    for (const auto& row : rows)
    {
        clicks = 0;
        mouse(wxEVT_MOTION, 100, 100);
        calls();
        mouse(wxEVT_RIGHT_DOWN, 100, 100, false, true);
        mouse(wxEVT_MOTION, 100 + row.dx, 100, false, true);
        mouse(wxEVT_RIGHT_UP, 100 + row.dx, 100);
        const std::vector<std::string> got = calls();
        EXPECT_EQ(got,
                  row.click ? std::vector<std::string>{"extrusion right up"} : std::vector<std::string>{})
            << row.dx << " pixels";
        EXPECT_EQ(clicks, row.click ? 1 : 0) << row.dx << " pixels";
    }

    // A right press with the left button down does nothing.
    mouse(wxEVT_RIGHT_DOWN, 100, 100, true, true);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationNone);
    EXPECT_FALSE(canvas->HasCapture());

    // The ruler: a left press places its start; a right click re-arms it, not the click callback.
    canvas->enableRuler(true);
    mouse(wxEVT_MOTION, 80, 90);
    calls();
    mouse(wxEVT_LEFT_DOWN, 80, 90, true);
    EXPECT_EQ(canvas->getRuler(), 2);
    EXPECT_NEAR(canvas->getRulerStart().x, world(80, 90).x, camera().screenToWorld(1.0));
    EXPECT_EQ(calls(), std::vector<std::string>{}) << "the ruler press reaches no editor";
    clicks = 0;
    mouse(wxEVT_RIGHT_DOWN, 80, 90, false, true);
    mouse(wxEVT_RIGHT_UP, 80, 90);
    EXPECT_EQ(canvas->getRuler(), 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GLCanvasInputTest, KeysAndStatusTexts)
{
    canvas->setViewMode(Veltrin::ViewConstructionLines, false);
    lines->answers = {"escape", "up", "left", "motion"};
    lines->setStatus(L"Length: 2.00 mm");
    key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    key(wxEVT_KEY_DOWN, WXK_UP);
    EXPECT_DOUBLE_EQ(lines->getUnitShift(), camera().screenToWorld(1.0)) << "one pixel in world units";
    key(wxEVT_KEY_DOWN, WXK_LEFT);
    key(wxEVT_KEY_DOWN, WXK_RIGHT);
    mouse(wxEVT_MOTION, 200, 150);
    ci::test::processPendingEvents();
    EXPECT_EQ(frame->keys, (std::vector<int>{WXK_UP, WXK_RIGHT}))
        << "a handled Up and an unhandled Right reach the parent, a handled Escape and Left do not";
    ASSERT_EQ(frame->status[2].size(), 1u);
    EXPECT_EQ(frame->status[2][0], "");
    ASSERT_FALSE(frame->status[0].empty());
    const Vec3 p = canvas->getMousePosition();
    // A coordinate that rounds to zero reads "0.00", never "-0.00".
    const auto shown = [](double value) {
        const wxString text = wxString::Format("%.2f", value);
        return text == "-0.00" ? wxString("0.00") : text;
    };
    EXPECT_EQ(frame->status[0].back(), shown(p.x) + " mm; " + shown(p.y) + " mm");
    ASSERT_FALSE(frame->status[1].empty());
    EXPECT_EQ(frame->status[1].back(), "Length: 2.00 mm");

    // A double click that enters a group tells how to leave it; one that does not tells nothing.
    lines->answers.insert("double click");
    mouse(wxEVT_LEFT_DCLICK, 200, 150, true);
    lines->onCall = [this](const std::string& action)
    {
        if (action == "double click")
            linesGraph->getGroupsManager()->makeGroupCurrent(
                boost::make_shared<ci::geometry::Graph2DGroup>());
    };
    mouse(wxEVT_LEFT_DCLICK, 200, 150, true);
    ci::test::processPendingEvents();
    ASSERT_EQ(frame->status[2].size(), 2u);
    EXPECT_EQ(frame->status[2][1], "Press ESC to return to normal editing mode");

    // The extrusion view works with 3D positions: z follows.
    canvas->setViewMode(Veltrin::ViewGraphExtrusion, false);
    mouse(wxEVT_MOTION, 200, 150);
    ci::test::processPendingEvents();
    EXPECT_EQ(frame->status[0].back().Freq(';'), 2);
    EXPECT_EQ(frame->status[1].back(), "") << "only the construction-line view shows the editor's text";
}

// Where a coordinate lands on a report grid of `step` from `origin`: on the nearest line when it
// lies within 0.3 steps of it, else where it was.
double onReportGrid(double v, double origin, double step)
{
    const double line = origin + std::round((v - origin) / step) * step;
    return std::abs(v - line) < 0.3 * step ? line : v;
}

TEST_F(GLCanvasInputTest, ReportPagesSnapTheCursorToTheirGridUnlessPrinting)
{
    // The page of the selected view over [-0.5, 1.5] x [-0.5, 1.5] (the empty scene's unit box at
    // half scale), whose paper the canvas draws with 40 divisions: steps of 0.05. The label editor
    // keeps the settings of the frame that drew it.
    auto views = boost::make_shared<report_view_test::ViewsDouble>();
    views->selected = boost::make_shared<report_view_test::ReportView>();
    canvas->setViewsManager(views);
    settings->m_parameters["snap"] = ci::ParameterMap{{"grid", true}};
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    const int before = frames;
    for (int i = 0; i < 50 && frames == before; ++i)
    {
        canvas->Refresh(false);
        ci::test::processPendingEvents();
        canvas->Update();
        wxMilliSleep(5);
    }
    const Veltrin::LabelScreenSettings& screen = label->getLabelScreenSettings();
    ASSERT_TRUE(screen.m_report);
    EXPECT_EQ(screen.m_reportGridDivisions, 40);
    EXPECT_EQ(screen.m_pageMin.x, -0.5);
    EXPECT_EQ(screen.m_pageMax.y, 1.5);

    // Pixels along a row and a column cover coordinates near and between the grid lines.
    int snappedX = 0;
    int keptX = 0;
    for (int x = 5; x < 400; x += 7)
    {
        const int y = 20 + x * 2 / 3;
        SCOPED_TRACE(x);
        mouse(wxEVT_MOTION, x, y);
        const Vec3 flat = world(x, y);
        const Vec3& cursor = canvas->getMousePosition();
        EXPECT_NEAR(cursor.x, onReportGrid(flat.x, -0.5, 0.05), 1e-9);
        EXPECT_NEAR(cursor.y, onReportGrid(flat.y, -0.5, 0.05), 1e-9);
        EXPECT_EQ(cursor.z, 0.0);
        if (cursor.x != flat.x)
            ++snappedX;
        else
            ++keptX;
    }
    EXPECT_GT(snappedX, 0);
    EXPECT_GT(keptX, 0) << "the camera's zoom should leave coordinates between the lines";

    // A pixel whose x snaps onto a line, and what keeps it where it is.
    int px = 0;
    while (px < 400 && std::abs(onReportGrid(world(px, 100).x, -0.5, 0.05) - world(px, 100).x) < 1e-12)
        ++px;
    ASSERT_LT(px, 400);
    const Vec3 flat = world(px, 100);
    const auto cursorAt = [&]
    {
        mouse(wxEVT_MOTION, px, 100);
        return canvas->getMousePosition();
    };
    EXPECT_NE(cursorAt().x, flat.x);

    held = {WXK_SPACE};
    EXPECT_EQ(cursorAt().x, flat.x) << "space bar held";
    held.clear();

    views->beginPrintView(false, false);
    EXPECT_EQ(cursorAt().x, flat.x) << "printing";
    EXPECT_FALSE(canvas->performSnap());
    views->endPrintView();

    settings->m_parameters["snap"] = ci::ParameterMap{{"grid", false}};
    EXPECT_EQ(cursorAt().x, flat.x) << "grid snapping off";
    settings->m_parameters["snap"] = ci::ParameterMap{{"grid", true}};

    canvas->setViewMode(Veltrin::ViewAreas, false);
    EXPECT_EQ(cursorAt().x, flat.x) << "editing modes show no report page";
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    EXPECT_NE(cursorAt().x, flat.x);
}

TEST_F(GLCanvasInputTest, NoEditorOrResultsCallWhileDrawingIsDisabled)
{
    lines->answers = extrusion->answers = elements->answers = areas->answers = label->answers =
        results->answers = {"left down", "left up", "right up", "motion", "double click", "escape", "left"};
    canvas->enableDrawing(false);
    for (int mode : {0, 1, 2, 3, 4, 5, 10})
    {
        canvas->setViewMode(mode, false);
        mouse(wxEVT_MOTION, 90, 90);
        mouse(wxEVT_LEFT_DOWN, 90, 90, true);
        mouse(wxEVT_LEFT_UP, 90, 90);
        mouse(wxEVT_LEFT_DCLICK, 90, 90, true);
        mouse(wxEVT_RIGHT_DOWN, 90, 90, false, true);
        mouse(wxEVT_RIGHT_UP, 90, 90);
        key(wxEVT_KEY_DOWN, WXK_ESCAPE);
        key(wxEVT_KEY_DOWN, WXK_LEFT);
    }
    EXPECT_EQ(calls(), std::vector<std::string>{});
    // The camera still moves.
    mouse(wxEVT_RIGHT_DOWN, 90, 90, false, true);
    EXPECT_EQ(camera().getOperationMode(), Camera::OperationPan);
    mouse(wxEVT_RIGHT_UP, 90, 90);
}

TEST_F(GLCanvasInputTest, ToolkitDeliveredClickReachesTheEditor)
{
    canvas->setViewMode(Veltrin::ViewGraphExtrusion, false);
    extrusion->answers = {"left down", "left up"};
    // The lower right corner of the display, above the windows of other tests where it can.
    frame->SetWindowStyleFlag(frame->GetWindowStyleFlag() | wxSTAY_ON_TOP);
    frame->Move(860, 480);
    frame->Raise();
    ci::test::processPendingEvents();
    wxUIActionSimulator simulator;
    simulator.MouseMove(canvas->ClientToScreen(wxPoint(150, 120)));
    for (int i = 0; i < 40 && log.empty(); ++i)
    {
        ci::test::processPendingEvents();
        wxMilliSleep(5);
    }
    // The display is shared with other test processes, whose windows may lie above this one.
    if (log.empty())
        GTEST_SKIP() << "the pointer did not reach the canvas: another window covers it";
    simulator.MouseClick();
    std::vector<std::string> got;
    for (int i = 0; i < 100 && got.size() < 2; ++i)
    {
        ci::test::processPendingEvents();
        wxMilliSleep(5);
        got.clear();
        for (const Call& c : log)
            if (c.action != "motion")
                got.push_back(c.editor + " " + c.action);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"extrusion left down", "extrusion left up"}));
}

} // namespace
} // namespace gl_canvas_input_test

/*
 * Ties an OpenGL drawing area to its camera, its editors and its camera animation. The view mode
 * is the central shared state: it selects the current editor, indexes the stored alpha values,
 * alpha modes and graph heights, and helps decide whether a section or a 3D model is measured.
 * View changes fill the animation's target; OnTimer() then advances the current values and
 * stopCameraInterpolation() settles them. GL setup happens in initGL(), which a canvas marked
 * unusable skips. The GLEW header stands first because it has to precede other GL headers.
 */
#include <GL/glew.h>

#include "GLCanvas.h"

#include "Camera2DGUIManager.h"
#include "GLCanvasExtents.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "LabelGUIManager.h"
#include "ProcessLog.h"
#include "RenderingContext.h"
#include "ReportTagFactory.h"
#include "Settings.h"
#include "SimulationResultGUIManager.h"
#include "SimulationResultGUIManager3D.h"
#include "Translation.h"
#include "View.h"
#include "ViewsGUIManager.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"
#include "rendering/OGLText.h"

#include <boost/make_shared.hpp>

#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <limits>
#include <memory>

namespace Veltrin
{

namespace
{

using vec2 = ci::math::vec2<double>;

// Words a format for the refusal message: depth 24 with the double buffer flag and 4 samples reads
// "depth 24 bits, double buffered, 4 samples".
wxString formatText(long flags, int depth, int samples)
{
    return wxString::Format(
        "depth %d bits, %s, %d samples", depth,
        (flags & TorviKastelworksWidgets::kGLDoubleBuffer) ? "double buffered" : "single buffered", samples);
}

// The node box of a graph; whether the graph recomputed it (its content changed since the last ask).
template <class G> bool graphBox(const G& graph, vec2& min, vec2& max)
{
    return graph.getExtents(min, max, true);
}

// The 3D box of a model's drawing data; false (and nothing written) without data.
template <class Data>
bool dataBox(const boost::shared_ptr<const Data>& data, ci::math::vec3<double>& min,
             ci::math::vec3<double>& max)
{
    if (!data)
        return false;
    data->getExtents(min, max);
    return true;
}

} // namespace

// Tries the requested format first, then one of the same depth without multisampling. The result
// is never null: if the second format is refused too, its canvas is returned marked unusable, so
// the caller still has a window to place in its layout.
GLCanvas* GLCanvas::create(wxWindow* parent, int id, long flags, int depthBits, int samples,
                           const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                           const TorviKastelworksWidgets::GLDisplayProbe& probe)
{
    const int depth = TorviGLCanvas::getSupportedDepthBits(flags, depthBits, samples, nullptr, probe);
    const std::unique_ptr<int[]> asked(TorviGLCanvas::newAttributesList(flags, depth, samples));
    if (probe(asked.get()))
    {
        auto* canvas = new GLCanvas(parent, id, asked.get(), pos, size, style, name);
        if (canvas->pixelFormatAccepted())
            return canvas;
        // The probe accepted the format but the real window did not get it. A wxWidgets window is
        // taken down with Destroy() rather than delete, and a second one is built below.
        canvas->Destroy();
    }
    // The flag and the sample count are dropped together, so the second list asks for
    // multisampling in neither way.
    const long plainFlags = flags & ~TorviKastelworksWidgets::kGLMultisample;
    const std::unique_ptr<int[]> plain(TorviGLCanvas::newAttributesList(plainFlags, depth, 0));
    const bool plainAccepted = probe(plain.get());
    auto* canvas = new GLCanvas(parent, id, plain.get(), pos, size, style, name);
    if (!plainAccepted || !canvas->pixelFormatAccepted())
        canvas->markUnusable(formatText(flags, depth, samples) + "; " + formatText(plainFlags, depth, 0));
    return canvas;
}

GLCanvas::GLCanvas(wxWindow* parent, int id, const int* attributes, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name)
    : TorviGLCanvas(parent, id, attributes, pos, size, style, name), m_camera(canvas::makeCanvasCamera()),
      m_animation(boost::make_shared<GLCanvasCameraAnimation>(this)),
      m_renderingObjects(boost::make_shared<RenderingObjects>()), m_textData(boost::make_shared<TextData>())
{
    m_alphaValues.fill(1.0f);
    m_alphaModes.fill(AlphaLess);
    // A negative height means "not measured yet"; getProjectExtents() tests for it in the modes
    // that keep a measured thickness.
    m_graphHeights.fill(-1.0);
    // Both sides share one camera object, so a move made through m_camera is what the rendering
    // objects see.
    m_renderingObjects->camera = m_camera;
    Bind(wxEVT_TIMER, &GLCanvas::OnTimer, this, GLCanvasCameraAnimation::timerId);
    bindInput();
    initSimulationGradient();
}

GLCanvas::~GLCanvas()
{
    // The window can close in the middle of a drag (from the keyboard, or by the window
    // manager); the toolkit must not keep a destroyed window as the mouse's owner.
    if (HasCapture())
        ReleaseMouse();
    // The timer's events are bound to this canvas, so none may be sent once it is going away.
    m_animation->stopTimer();
    // GL names belong to this canvas's context: they are deleted with it current, and not at all
    // when GL never started here.
    if (m_usable && m_bGLInitialized && setContextCurrent())
    {
        // Slots can be empty, and a texture name of 0 stands for no texture, so both are passed
        // over.
        for (const FontPtr& font : m_textData->fonts)
            if (font && font->getTexture() != 0)
            {
                const GLuint texture = font->getTexture();
                glDeleteTextures(1, &texture);
            }
        m_textData->fonts.clear();
        m_textData->font.reset();
        if (m_renderingObjects->isothermLabels3D)
            m_renderingObjects->isothermLabels3D->releaseGL();
        // The shader programs go while the context is current.
        m_renderingObjects.reset();
    }
}

// Clears the flag that onPaint(), initGL() and the destructor test before they touch GL. Each call
// is logged, but the message box appears only once per canvas.
void GLCanvas::markUnusable(const wxString& refusedFormats)
{
    m_usable = false;
    m_refusedFormats = refusedFormats;
    errorLog() << "OpenGL: the display refused the pixel formats (" << refusedFormats.utf8_string()
               << "); the drawing area stays empty.\n";
    if (!m_unusableReported)
    {
        m_unusableReported = true;
        wxMessageBox(ci::Translation::getTranslation(
                         L"OpenGL could not be initialised: the drawing area stays empty."),
                     ci::Translation::getTranslation(L"Error"), wxOK | wxICON_ERROR);
    }
}

void GLCanvas::onPaint(wxPaintEvent& event)
{
    if (!m_usable)
    {
        // The wxPaintDC is needed although nothing is drawn: creating it validates the damaged
        // region, and without it some platforms keep sending paint events.
        wxPaintDC dc(this);
        return;
    }
    TorviGLCanvas::onPaint(event);
}

void GLCanvas::initGL()
{
    if (!m_usable)
        return;
    ci::checkGLError();
    TorviGLCanvas::initGL();
    if (m_deviceInfoHook)
        m_deviceInfoHook(m_pDeviceInfo.get());

    initGLState();
    ci::checkGLError();

    loadFonts();
    // A label editor set before this point was given a font list that loadFonts() had not filled
    // yet, so the handover is repeated once the fonts are there.
    handOverToLabelEditor();
    ci::checkGLError();
    m_renderingObjects->initGL(m_resourceFolder);
}

// Sets the state that drawing starts from. Depth test, textures and lighting are off, so code that
// needs one of them has to switch it on. The values given to GL_LIGHT0 have no effect while
// GL_LIGHTING is disabled, and glBlendFunc() only chooses the factors, without enabling blending.
void GLCanvas::initGLState()
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glClearDepth(1.0);
    glDisable(GL_TEXTURE_2D);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glShadeModel(GL_SMOOTH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_LIGHT0);
    const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[] = {0.3f, 0.3f, 0.3f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
}

void GLCanvas::loadFonts()
{
    // Stays in force when the canvas has no settings.
    std::string language = "en_US";
    if (m_settings)
        m_settings->getCurrentLanguage(language);
    // All slots are created first, so fewer paths than fontCount leave null pointers behind. More
    // paths than fontCount would write past the end of the list, so the two have to be kept in
    // step.
    m_textData->fonts.assign(fontCount, FontPtr());
    const auto paths = canvas::fontPaths(canvas::fontLanguageFolder(language, "en_US"));
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        auto font = boost::make_shared<Font>();
        // A font that cannot be read stays empty and draws nothing.
        font->init(paths[i], 1);
        m_textData->fonts[i] = font;
    }
    m_textData->font = m_textData->fonts.front();
}

void GLCanvas::resize(int width, int height)
{
    TorviGLCanvas::resize(width, height);
    // The viewport itself is set at the start of every frame, with the context current.
    m_camera->setViewportSize(ci::math::vec2<int>(width, height));
}

void GLCanvas::setAnimationClock(boost::function<Clock::time_point()> clock)
{
    m_clock = std::move(clock);
}

// Time source of the animation: the installed clock, or Clock::now() when none is set. OnTimer()
// subtracts two of its readings, so exchanging the clock while an animation runs makes one step
// meaningless.
GLCanvas::Clock::time_point GLCanvas::now() const
{
    return m_clock ? m_clock() : Clock::now();
}

void GLCanvas::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& units)
{
    m_unitsManager = units;
    // The rendering objects hold their own pointer, which has to change together with the
    // canvas's.
    m_renderingObjects->unitsManager = units;
}

void GLCanvas::setLabelManager(const EditorPtr& editor)
{
    m_labelEditor = editor;
    // m_currentEditor is a copy of one of the editor pointers; in label mode it would go on
    // pointing at the replaced editor.
    setCurrentGraphManager();
    handOverToLabelEditor();
}

// Does nothing without a label editor or with one of another class, so it can be called at any
// stage. It has to run again whenever the fonts or the editor change.
void GLCanvas::handOverToLabelEditor() const
{
    auto* labels = dynamic_cast<LabelGUIManager*>(m_labelEditor.get());
    if (labels == nullptr)
        return;
    labels->setCamera(m_camera);
    labels->setFonts(m_textData->fonts);
    labels->setLabelSelectionCallback(m_labelSelectionCallback);
}

void GLCanvas::setSettings(const boost::shared_ptr<Settings>& settings)
{
    m_settings = settings;
    if (m_settings)
        m_textData->setSettings(m_settings->m_parameters);
    initCameraInterpolation();
    // Start and current values take over the new target, so changed settings apply without a fade
    // from the old colours.
    m_animation->start = m_animation->target;
    m_animation->current = m_animation->target;
}

// --- state ---

void GLCanvas::setViewMode(int mode, bool leave3D)
{
    // m_viewMode still holds the old mode here. That is why holds3DResults() is asked, which looks
    // only at the results, and not is3DSimulation(), which would judge by the mode being left.
    const bool model3D = canvas::drawsModel3D(mode, is3DElementsGroups(), is3DBoundary(), holds3DResults());
    const canvas::CameraSwitch camera = canvas::cameraOnViewMode(mode, leave3D, model3D, m_bDrawsModel3D);
    // Overwritten only after cameraOnViewMode() has compared the old value with the new one.
    m_bDrawsModel3D = model3D;
    // An editing tab of a section leaves the 3D view before its mode is set, as it always has; a
    // change between a section and the 3D model fits the camera to what the new mode draws.
    const bool editingSection = camera == canvas::CameraSwitch::To2D && !canvas::isResultMode(mode);
    if (editingSection)
        enable3DView(false, false);
    m_renderingObjects->underlinedElements.clear();
    m_renderingObjects->underlinedArches.clear();
    m_viewMode = mode;
    // Has to follow the assignment of m_viewMode, from which the editor is chosen.
    setCurrentGraphManager();
    if (camera != canvas::CameraSwitch::Kept && !editingSection)
        enable3DView(camera == canvas::CameraSwitch::To3D, false);
}

// Copies the editor that belongs to the view mode into m_currentEditor. Modes that answer
// Unchanged keep the previous one, so the result can depend on the mode visited before.
void GLCanvas::setCurrentGraphManager()
{
    switch (canvas::inputEditorOf(m_viewMode))
    {
    case canvas::InputEditor::ConstructionLines:
        m_currentEditor = m_linesEditor;
        break;
    case canvas::InputEditor::GraphExtrusion:
        m_currentEditor = m_extrusionEditor;
        break;
    case canvas::InputEditor::ElementsGroups:
        m_currentEditor = m_elementsEditor;
        break;
    case canvas::InputEditor::Areas:
        m_currentEditor = m_areasEditor;
        break;
    case canvas::InputEditor::Boundary:
        m_currentEditor = m_boundaryEditor;
        break;
    case canvas::InputEditor::Label:
        m_currentEditor = m_labelEditor;
        break;
    case canvas::InputEditor::Unchanged:
        break;
    }
}

bool GLCanvas::holds3DResults() const
{
    // A null manager gives false, since dynamic_cast of a null pointer is null.
    return dynamic_cast<const ci::heat_conduction_3d::SimulationResultGUIManager<double>*>(
               m_resultsManager.get()) != nullptr;
}

bool GLCanvas::is3DSimulation() const
{
    return canvas::isResultMode(m_viewMode) && holds3DResults();
}

bool GLCanvas::is3DElementsGroups() const
{
    return dynamic_cast<const ci::geometry::ElementsGraphExtrusionGUIManager*>(m_elementsEditor.get()) !=
           nullptr;
}

bool GLCanvas::is3DBoundary() const
{
    return dynamic_cast<const ci::geometry::BoundaryGraphExtrusionGUIManager*>(m_boundaryEditor.get()) !=
           nullptr;
}

// Each view mode has its own value. at() checks the index and throws std::out_of_range for a mode
// outside the table.
float GLCanvas::getAlphaValue() const
{
    return m_alphaValues.at(static_cast<std::size_t>(m_viewMode));
}

void GLCanvas::setAlphaValue(float value, bool animation)
{
    m_alphaValues.at(static_cast<std::size_t>(m_viewMode)) = value;
    // updateAnimationParameters() writes the animation's current alpha back into the table, so
    // with `animation` set the new value goes there too and is not replaced by an older one.
    if (animation)
    {
        m_animation->start.alphaValue = value;
        m_animation->current.alphaValue = value;
    }
}

AlphaMode GLCanvas::getAlphaMode() const
{
    return m_alphaModes.at(static_cast<std::size_t>(m_viewMode));
}

void GLCanvas::setAlphaMode(AlphaMode mode)
{
    m_alphaModes.at(static_cast<std::size_t>(m_viewMode)) = mode;
}

void GLCanvas::setSelection(const void* selection)
{
    m_renderingObjects->selection = selection;
}

void GLCanvas::setUnderlinedElements(const std::set<int>& elements)
{
    m_renderingObjects->underlinedElements = elements;
}

void GLCanvas::setUnderlinedArches(const std::set<int>& arches)
{
    m_renderingObjects->underlinedArches = arches;
}

const std::set<int>& GLCanvas::getUnderlinedElements() const
{
    return m_renderingObjects->underlinedElements;
}

const std::set<int>& GLCanvas::getUnderlinedArches() const
{
    return m_renderingObjects->underlinedArches;
}

// Height of the result graph drawn in the current mode: 0 without results and in modes that have
// neither a temperature nor a flow graph.
double GLCanvas::getGraphHeight() const
{
    if (!m_resultsManager)
        return 0.0;
    switch (canvas::graphHeightSourceOf(m_viewMode))
    {
    case canvas::GraphHeightSource::Temperature:
        return m_resultsManager->getCurrentTemperatureData().graphsHeight;
    case canvas::GraphHeightSource::Flow:
        return m_resultsManager->getCurrentFlowData().graphsHeight;
    case canvas::GraphHeightSource::None:
        break;
    }
    return 0.0;
}

void GLCanvas::clear()
{
    closeParamsDialog();
    m_camera->clear();
    m_renderingObjects->underlinedElements.clear();
    m_renderingObjects->underlinedArches.clear();
    m_renderingObjects->selection = nullptr;
    m_alphaValues.fill(1.0f);
    m_alphaModes.fill(AlphaLess);
    // Runs before m_viewMode is reset, so the return to 2D follows the rules of the mode being
    // left.
    enable3DView(false, false);
    m_renderingObjects->underlinedElements.clear();
    m_renderingObjects->underlinedArches.clear();
    m_viewMode = ViewConstructionLines;
    m_bDrawsModel3D = false;
    setCurrentGraphManager();
    // Drops the measured heights, so values of the cleared model are not reused.
    m_graphHeights.fill(-1.0);
    // Comes after the mode and the heights are reset, because it measures what the new mode draws.
    zoomExtent(false, 1.0, true);
    m_dynamicStepChanging = false;
    m_rendering = false;
    m_arrangedReportViews.clear();
}

void GLCanvas::stopOperations()
{
    closeParamsDialog();
    m_camera->startOperation(Camera2DGUIManager::OperationNone);
    initCameraInterpolation();
    // Ends a running animation at its goal: the target is brought up to date, the current values
    // take it over, and stopCameraInterpolation() hands them to the results manager.
    m_animation->current = m_animation->target;
    stopCameraInterpolation();
    m_animation->stopTimer();
    m_dynamicStepChanging = false;
    m_renderingObjects->selection = nullptr;
    m_ruler = 0;
    // wxWidgets asserts when ReleaseMouse() is called by a window that does not hold the capture.
    if (HasCapture())
        ReleaseMouse();
    Refresh(true, nullptr);
    m_camera->setControlKeyPressed(false);
    m_camera->setShiftKeyPressed(false);
}

// Switches the camera between 2D and 3D. A mode that does not allow 3D gets the default view
// whatever `enable` says; otherwise the extents are fitted again only if switchDimension() reports
// a change. With `animate` the new look is approached by the timer, without it it is settled
// before the method returns.
void GLCanvas::enable3DView(bool enable, bool animate)
{
    if (!canvas::modeAllows3D(m_viewMode, is3DSimulation(), is3DElementsGroups()))
        m_camera->setCurrentView(std::wstring(canvas::defaultViewName));
    else if (canvas::switchDimension(*m_camera, enable, animate))
        zoomExtent(false, 1.0, true);
    if (m_resultsManager)
    {
        // Loads the animation with what is shown now, so that a move starts from the present time
        // step, alpha and height.
        m_animation->current.dynamicStep = m_resultsManager->getCurrentDynamicStep();
        m_animation->current.alphaValue = getAlphaValue();
        m_animation->current.graphHeight = getGraphHeight();
    }
    if (animate)
    {
        initCameraInterpolation();
        m_animation->begin();
        startCameraInterpolationTimer();
    }
    else
    {
        initCameraInterpolation();
        stopCameraInterpolation();
    }
}

// --- camera animation ---

void GLCanvas::initCameraInterpolation()
{
    // Only the target is prepared here; start and current values are left to the callers. Without
    // settings the target keeps what it had.
    if (!m_settings)
        return;
    canvas::Appearance colours;
    const ci::ParameterMap* colour = ci::pparam("color", m_settings->m_parameters);
    if (colour != nullptr)
    {
        ci::get_param("background", *colour, colours.background);
        ci::get_param("grid", *colour, colours.grid);
        ci::get_param("axis", *colour, colours.axis);
    }
    // Has to follow the reading of "background", since the text colour is derived from it.
    colours.text = RenderingSettings::contrastOf(colours.background);
    CameraInterpolationData& target = m_animation->target;
    canvas::targetAppearance(m_camera->getCurrentView()->is3D, colours, target);
    if (m_resultsManager)
    {
        target.dynamicStep = m_resultsManager->getCurrentDynamicStep();
        // Tells whether the animation still has to travel to another time step, as when step 3 is
        // shown and step 7 has been chosen.
        m_dynamicStepChanging = m_animation->current.dynamicStep != target.dynamicStep;
    }
    target.alphaValue = getAlphaValue();
    target.graphHeight = getGraphHeight();
}

void GLCanvas::startCameraInterpolation(bool startTimer)
{
    initCameraInterpolation();
    m_animation->begin();
    if (startTimer)
        startCameraInterpolationTimer();
}

void GLCanvas::startCameraInterpolationTimer()
{
    // Time is counted from this moment; otherwise the first tick would include the idle time since
    // the previous animation and could jump far ahead.
    m_lastTick = now();
    m_animation->startTimer();
}

void GLCanvas::stopCameraInterpolation()
{
    // A saved view's own duration lasts for one move.
    CameraView view = *m_camera->getCurrentView();
    view.interpolationTime = GLCanvasCameraAnimation::defaultDuration;
    m_camera->setCurrentView(view);
    // finish() goes before updateAnimationParameters(), which passes on the animation's current
    // values.
    m_animation->finish(GLCanvasCameraAnimation::defaultDuration);
    updateAnimationParameters();
    m_dynamicStepChanging = false;
}

// Carries the animation's current values to their readers: the time step to the results manager,
// that step's time to the report tags, and the alpha to the table of the current mode. The tag
// factory is updated after the step is set, since it is given the time of that step.
void GLCanvas::updateAnimationParameters()
{
    if (m_resultsManager)
    {
        m_resultsManager->setCurrentSimulation(m_resultsManager->getCurrentSimulation(),
                                               m_animation->current.dynamicStep);
        if (m_reportTagFactory)
            m_reportTagFactory->setCurrentTime(m_resultsManager->getCurrentSimulationTime());
    }
    m_alphaValues.at(static_cast<std::size_t>(m_viewMode)) = m_animation->current.alphaValue;
}

// Keeps a copy of a running animation for resumeCameraAnimation(). If nothing runs, an earlier
// copy is dropped, so a later resume cannot bring back an old move.
void GLCanvas::pauseCameraAnimation()
{
    if (m_animation->running())
        m_pausedAnimation = boost::make_shared<GLCanvasCameraAnimation>(*m_animation);
    else
        m_pausedAnimation.reset();
}

void GLCanvas::resumeCameraAnimation()
{
    if (!m_pausedAnimation)
        return;
    *m_animation = *m_pausedAnimation;
    m_pausedAnimation.reset();
    m_animation->startTimer();
}

void GLCanvas::OnTimer(wxTimerEvent& event)
{
    // A tick that arrives while the window is frozen leaves m_lastTick alone, so the next step
    // also covers the frozen time.
    if (event.GetId() != GLCanvasCameraAnimation::timerId || IsFrozen())
        return;
    const Clock::time_point t = now();
    // The step is the time really elapsed, not the timer's nominal interval: readings at 100 ms
    // and 140 ms advance the animation by 40 ms. Without an earlier tick it is zero.
    const Clock::duration step = m_lastTick ? t - *m_lastTick : Clock::duration::zero();
    m_lastTick = t;
    if (m_animation->advance(step, m_camera->getCurrentView()->interpolationTime) ==
        GLCanvasCameraAnimation::Tick::Ended)
    {
        stopCameraInterpolation();
        Refresh(false);
        return;
    }
    // The animation has already advanced, so a tick during rendering only skips its redraw and
    // loses no time.
    if (m_rendering)
        return;
    if (m_resultsManager)
        m_dynamicStepChanging = m_animation->current.dynamicStep != m_resultsManager->getCurrentDynamicStep();
    Refresh(false);
}

// --- zoom and extents ---

bool GLCanvas::getProjectExtents(vec3& min, vec3& max, bool filtered) const
{
    namespace geo = ci::geometry;
    // An inverted box, with low at the largest double and high at its negative, stands for
    // "nothing found". If no branch fills it, it reaches acceptsExtents() unchanged.
    vec2 low(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    vec2 high = -low;
    // A reference into the table, so assignments below store the height for this mode and later
    // calls can reuse it.
    double& height = m_graphHeights.at(static_cast<std::size_t>(m_viewMode));
    // The 3D model gives its own box; the 2D rectangle is not used.
    if (canvas::drawsModel3D(m_viewMode, is3DElementsGroups(), is3DBoundary(), is3DSimulation()))
    {
        min = vec3(low.x, low.y, 0.0);
        max = vec3(high.x, high.y, 0.0);
        bool found = false;
        if (m_viewMode == ViewBoundary)
        {
            const auto& boundary =
                dynamic_cast<const geo::BoundaryGraphExtrusionGUIManager&>(*m_boundaryEditor);
            found = dataBox(boundary.getBoundaryRenderingDataManager(), min, max);
        }
        else if (const auto* extrusion =
                     dynamic_cast<const geo::GraphExtrusionGUIManager*>(m_extrusionEditor.get()))
            found = dataBox(extrusion->getRenderingDataManager(), min, max);
        return found && canvas::acceptsExtents(min);
    }
    switch (m_viewMode)
    {
    case ViewConstructionLines:
        if (const auto* lines = dynamic_cast<const geo::LinesGUIManager*>(m_linesEditor.get()))
            if (lines->getGraph())
                graphBox(*lines->getGraph(), low, high);
        break;
    case ViewElementsGroups:
        if (const auto* elements = dynamic_cast<const geo::ElementsCyclicGUIManager*>(m_elementsEditor.get()))
            if (elements->getGraph())
                graphBox(*elements->getGraph(), low, high);
        break;
    case ViewAreas:
        if (const auto* areas = dynamic_cast<const geo::AreasGUIManager*>(m_areasEditor.get()))
            if (areas->getGraph())
            {
                bool recomputed = graphBox(*areas->getGraph(), low, high);
                if (areas->getGraphCyclic())
                {
                    vec2 a;
                    vec2 b;
                    // The cyclic graph is asked only whether it changed; its box in a and b is not
                    // used. The call stands left of || so that it is made even if the first graph
                    // has already changed, which keeps its change from being reported again on the
                    // next request.
                    recomputed = graphBox(*areas->getGraphCyclic(), a, b) || recomputed;
                    if (recomputed || height < 0.0)
                        height = canvas::largestThickness(*areas->getGraphCyclic());
                }
            }
        break;
    case ViewBoundary:
        if (const auto* boundary = dynamic_cast<const geo::BoundaryGUIManager*>(m_boundaryEditor.get()))
            if (boundary->getGraph() && (graphBox(*boundary->getGraph(), low, high) || height < 0.0))
                height = canvas::largestThickness(*boundary->getGraph());
        break;
    default:
        if (canvas::isResultMode(m_viewMode))
        {
            const auto* results = dynamic_cast<const ci::heat_conduction_2d::SimulationResultGUIManager*>(
                m_resultsManager.get());
            const auto graph = results != nullptr ? results->getCurrentGraph() : nullptr;
            if (!graph)
                break;
            if (filtered)
                canvas::filteredCycleExtents(*graph, low, high);
            else
                graphBox(*graph, low, high);
            // Modes that show the section's areas take the largest thickness as height, the others
            // the height of their result graph. It is set on each call, as it can change without
            // the graph changing.
            switch (m_viewMode)
            {
            case ViewCondensation:
            case ViewResultAreas:
            case ViewResultBoundary:
            case ViewAreasIsotherms:
                height = canvas::largestThickness(*graph);
                break;
            case ViewFlow:
                height = results->getCurrentFlowData().graphsHeight;
                break;
            default:
                height = results->getCurrentTemperatureData().graphsHeight;
                break;
            }
        }
        break;
    }
    min = vec3(low.x, low.y, 0.0);
    max = vec3(high.x, high.y, height);
    return canvas::acceptsExtents(min);
}

double GLCanvas::getOffsetZ(const vec3& min, const vec3& max) const
{
    return canvas::offsetZ(m_viewMode, is3DSimulation(), min, max);
}

void GLCanvas::zoomExtent(bool filtered, double factor, bool refresh)
{
    vec3 min;
    vec3 max;
    // Measured even for a report page, because the page's rectangle is worked out from the model's
    // box.
    const bool extents = getProjectExtents(min, max, filtered);
    // A shown report page is what the user looks at: it is fitted, the model on it stays as the
    // page places it.
    if (report())
    {
        vec2 pageMin;
        vec2 pageMax;
        if (extents && m_viewsManager->getSelectedView()->getReportPage(min, max, *m_camera, getOffsetZ(min, max),
                                                                        pageMin, pageMax))
            canvas::fitCameraToPage(*m_camera, pageMin, pageMax, factor);
        // A report is redrawn on request even if nothing could be fitted, while the plain view
        // below returns without a redraw when it has no extents.
        if (refresh)
            Refresh(false);
        return;
    }
    if (!extents)
        return;
    canvas::fitCamera(*m_camera, min, max, factor, getOffsetZ(min, max));
    if (refresh)
        Refresh(false);
}

// Leaves the camera alone if the box is already shown. Otherwise the whole model is fitted, not
// just the given box.
void GLCanvas::bringIntoView(const vec2& min, const vec2& max)
{
    if (!m_camera->showsBox2D(min, max))
        zoomExtent(false, 1.0, true);
}

void GLCanvas::zoomIn()
{
    m_camera->zoomIn();
    Refresh(false);
}

void GLCanvas::zoomOut()
{
    m_camera->zoomOut();
    Refresh(false);
}

void GLCanvas::zoomRect()
{
    // Only starts the operation; the view does not change until a rectangle has been drawn.
    m_camera->startOperation(Camera2DGUIManager::OperationZoomRectangle);
    Refresh(false);
}

} // namespace Veltrin

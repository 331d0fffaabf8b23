// The frame of the GL canvas: preparation (records, camera, label screen settings, report page),
// drawing by view mode, report page, labels and overlays, and the hand-back of the label records.

#include <GL/glew.h>

#include "GLCanvas.h"

#include "Camera2DGUIManager.h"
#include "GLCanvasFrame.h"
#include "FrameLabels.h"
#include "GLCanvasSnapping.h"
#include "LabelGUIManager.h"
#include "LabelScreenSettings.h"
#include "ProjectData.h"
#include "Rendering.h"
#include "RenderingBoundary.h"
#include "RenderingLabels.h"
#include "RenderingOverlays.h"
#include "RenderingResults.h"
#include "RenderingSectionElements.h"
#include "Settings.h"
#include "SimulationResultGUIManagerBase.h"
#include "View.h"
#include "ViewsGUIManager.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"

#include <limits>
#include <utility>

namespace Veltrin
{

namespace
{

using Color = ci::math::vec4<float>;

// Null settings yield the empty map, so callers look up groups without a null check of their own.
// The result refers into the Settings object and is valid only while that object lives.
const ci::ParameterMap& settingsMap(const boost::shared_ptr<Settings>& settings)
{
    return settings ? settings->m_parameters : ci::emptyParameterMap;
}

// `missing` is the answer when the group is absent, since the value starts at it. With no "gui"
// group frameState() gets true for the simulation name; with no "grid_and_axis" group it gets
// false for the axes.
bool settingFlag(const ci::ParameterMap& settings, const char* group, const char* key, bool missing)
{
    const ci::ParameterMap* map = ci::pparam(group, settings);
    bool value = missing;
    if (map != nullptr)
        ci::get_param(key, *map, value);
    return value;
}

// The modelview of the report page: the page lies flat in the view plane, in world units.
const ci::math::matrix4x4<double>& pageMatrix(const Camera2DGUIManager& camera)
{
    return camera.getPanZoomMatrix();
}

void setColor(const Color& c)
{
    glColor4f(c.x, c.y, c.z, c.w);
}

// The quad behind a flat model, which fills the depth buffer that the 3D cursor reads.
void drawBackdrop(const Color& color, const ci::math::vec3<double>& min, const ci::math::vec3<double>& max)
{
    setColor(color);
    glEnable(GL_DEPTH_TEST);
    // Just below the z = 0 plane, so flat content drawn at zero does not share the quad's depth
    // and flicker against it.
    const double z = -0.0005;
    const double quad[] = {min.x, min.y, z, max.x, min.y, z, max.x, max.y, z, min.x, max.y, z};
    // Client-side vertex data: GL_VERTEX_ARRAY must already be enabled, which prepareLabelScreen()
    // does before the background is drawn. The array is read during glDrawArrays and ends with
    // this function, so the next draw has to set its own pointer.
    glVertexPointer(3, GL_DOUBLE, 0, quad);
    glDrawArrays(GL_QUADS, 0, 4);
}

} // namespace

// A page needs a result mode, a views manager that is not told to leave the report out, and a
// selected view that is a report. A true result therefore guarantees a manager and a selected
// view, which beginFrame() relies on when it asks for blankReport() without a null check.
bool GLCanvas::report() const
{
    if (!canvas::isResultMode(m_viewMode) || !m_viewsManager || m_viewsManager->isPrintIgnoreReport())
        return false;
    const boost::shared_ptr<View> view = m_viewsManager->getSelectedView();
    return view && view->report();
}

// Turns the pick radius from pixels into a length in the model. While the displayed view is 3D it
// is scaled by the world size of one pixel: 0.01 per pixel and a radius of 5 give 0.05. Otherwise
// the camera converts it.
double GLCanvas::computeWorldThreshold() const
{
    if (m_camera->isInterpolatedView3D())
        return m_camera->m_pixelWorldSize * m_pickRadius;
    return m_camera->screenToWorld(m_pickRadius);
}

const ci::ParameterMap& GLCanvas::getRenderingParams() const
{
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator> validator =
        m_resultsManager ? m_resultsManager->getCurrentRenderingSettings() : nullptr;
    const ci::ParameterMapAlgorithmValidator* constValidator = validator.get();
    return canvas::renderingParamsOf(
        m_viewMode, constValidator != nullptr ? &constValidator->getParameterMap() : nullptr);
}

void GLCanvas::initRendering(bool white, RenderingSettings& settings, RenderingObjects& objects,
                             TextData& text, const vec3& /*min*/, const vec3& /*max*/) const
{
    const ci::ParameterMap& stored = settingsMap(m_settings);
    canvas::readFrameColors(white, stored, settings);
    // The text colour is derived from the background, so the colours must have been read first.
    settings.textColor = canvas::textColorOn(settings.backgroundColor);

    // Set before the optional lookup, so that a frame without a validator or a "general" group
    // still has a defined font id.
    settings.sectionElementsFontId = 0;
    if (m_resultsManager)
        if (const auto validator = m_resultsManager->getCurrentRenderingSettings())
        {
            const ci::ParameterMapAlgorithmValidator& constValidator = *validator;
            if (const ci::ParameterMap* general = ci::pparam("general", constValidator.getParameterMap()))
                canvas::readSimulationRendering(*general, settings);
        }

    settings.gridZoomMultiplier = m_camera->getGridZoomMultiplier();
    settings.pointSize = m_pickRadius;
    settings.pointSizeWorld = computeWorldThreshold();
    settings.renderStyle = m_renderStyle;
    settings.pickRequested = m_pickRequest;
    settings.hideAssignedBoundaries = m_boundaryHideAssigned;
    settings.showMaterials = m_boundaryShowMaterials;
    settings.cameraAnimationRunning = m_animation->running();
    settings.alphaMode = getAlphaMode();
    settings.alphaValue = getAlphaValue();
    settings.viewInterpolation = m_animation->progress;
    settings.cameraInterpolationActive = m_dynamicStepChanging;
    settings.results3D = canvas::isResultMode(m_viewMode) && is3DSimulation();
    settings.mouseInside = m_mouseInside;
    settings.gridActive = m_spaceNotHeld;
    settings.snapActive = performSnap();
    settings.printView = m_viewsManager && m_viewsManager->isPrinting();
    settings.screenshotFramebuffer = static_cast<int>(getCurrentScreenshotFB());

    objects.camera = m_camera;
    objects.imageLibrary = m_project ? m_project->getImageLibrary() : nullptr;
    objects.unitsManager = m_unitsManager;
    objects.interpolation = m_animation->current;

    text.textScale = m_textScale;
    // The frame's text began as a copy of m_textData and still holds the records of the frame
    // before. They are emptied here so that this frame's labels are not added to them, while the
    // canvas keeps its old records until endFrame() replaces them.
    text.labelScreenInfos.clear();
    text.placedLabels.clear();
    text.screenWidth = m_iWidth;
    text.screenHeight = m_iHeight;
}

void GLCanvas::initLabelScreenSettings(LabelScreenSettings& screen, const vec3& min, const vec3& max) const
{
    using vec2 = ci::math::vec2<double>;
    vec2 pageMin;
    vec2 pageMax;
    vec2 imageMin;
    vec2 imageMax;
    // The view's page hands over the paper width in metres and the print resolution.
    float paperWidth = 0.0f;
    int dpi = 0;
    // Stays false unless a selected report view exists and getReportPaper() succeeds.
    bool shown = false;
    if (report())
        if (const boost::shared_ptr<View> view = m_viewsManager->getSelectedView())
        {
            double z = 0.0;
            // For a flat simulation these modes place the paper at mid height of the model:
            // extents of 0 to 3 give z = 1.5. Every other case keeps z = 0. Extents still at the
            // minus and plus maximum set by beginFrame() add up to 0 and do not overflow.
            if (!is3DSimulation() && (m_viewMode == ViewCondensation || m_viewMode == ViewResultAreas ||
                                      m_viewMode == ViewResultBoundary || m_viewMode == ViewAreasIsotherms))
                z = (min.z + max.z) / 2.0;
            shown = view->getReportPaper(min, max, *m_camera, z, pageMin, pageMax, imageMin, imageMax,
                                         paperWidth, dpi);
        }
    const auto pageWidth = static_cast<float>(m_camera->worldToScreen(pageMax.x - pageMin.x));
    screen.init(m_camera->getViewProjectionMatrix(), pageMatrix(*m_camera) * m_camera->getProjectionMatrix(),
                m_iWidth, m_iHeight, m_textScale, shown, pageMin, pageMax, imageMin, imageMax, paperWidth,
                pageWidth, dpi, m_camera->getCurrentView()->is3D, canvas::reportGridDivisions);
}

void GLCanvas::performRenderPrecomputation()
{
    if (!m_resultsManager)
        return;
    // The index must lie in 0 to count - 1. With three simulations both -1 and 3 stop here, so no
    // getter below is called without a valid selection.
    const int simulation = m_resultsManager->getCurrentSimulation();
    if (simulation < 0 || simulation >= m_resultsManager->getNumSimulations())
        return;
    // The getters are called for their effect, as their results are dropped. Temperatures are
    // asked for before the isotherms, and condensation data before its isotherms; a mode without a
    // case requests nothing.
    switch (m_viewMode)
    {
    case ViewTemperature:
        m_resultsManager->getCurrentTemperatureData();
        break;
    case ViewIsotherms:
        m_resultsManager->getCurrentTemperatureData();
        m_resultsManager->getCurrentIsothermsData(m_dynamicStepChanging);
        break;
    case ViewFlow:
        m_resultsManager->getCurrentFlowData();
        break;
    case ViewFlowDirection:
        m_resultsManager->getCurrentFlowDirectionData();
        break;
    case ViewCondensation:
        m_resultsManager->getCurrentCondensationData();
        m_resultsManager->getCurrentCondensationIsothermsData(m_dynamicStepChanging);
        break;
    default:
        break;
    }
}

// The report ordering of the selected view, arranged on its first frame and prepared on every one.
void GLCanvas::arrangeReportPage()
{
    const boost::shared_ptr<View> view = m_viewsManager ? m_viewsManager->getSelectedView() : nullptr;
    auto* labels = dynamic_cast<LabelGUIManager*>(m_labelEditor.get());
    if (!view)
        return;
    LabelGUIManager::ReportOrdering ordering = view->m_orderedLabels;
    if (labels != nullptr)
    {
        // insert().second is true only when the id was not yet in the set, so a view's ordering is
        // arranged once and later frames only prepare it. The id is recorded only when a label
        // manager is there, so a frame without one does not use up the first arrangement.
        if (m_arrangedReportViews.insert(view->m_iID).second)
            labels->arrangeReport(ordering);
        labels->preArrangeReport(ordering);
    }
    view->m_orderedLabels = ordering;
}

// What one frame draws with, made once at its start.
struct GLCanvas::Frame
{
    // Text and objects are held by value, so drawing can change the text scale and the label
    // records without touching the canvas members. Of these, only the label records go back, in
    // endFrame().
    Frame(const TextData& textData, const RenderingObjects& renderingObjects)
        : text(textData), objects(renderingObjects)
    {
    }

    vec3 min;
    vec3 max;
    bool extentsValid = false;
    bool reportPage = false;
    bool blankReport = false;
    bool printing = false;
    bool results3D = false;
    TextData text;
    RenderingObjects objects;
    RenderingSettings settings;
    LabelScreenSettings screen;
};

// The steps depend on each other: beginFrame() fills settings and extents, startCamera() starts
// the camera, prepareLabelScreen() enables the vertex array, and planFrame() then chooses the
// layers from the finished frame. Background, content, page, labels and overlays follow in that
// order, so later ones are painted over earlier ones.
void GLCanvas::render()
{
    if (!m_usable)
        return;
    // Printing may draw while another frame is marked as running, but disabled drawing stops it as
    // well.
    const bool printing = m_viewsManager && m_viewsManager->isPrinting();
    // A paint that arrives while a frame is drawn, or while a task writes the model, only keeps the
    // viewport in step.
    if ((m_rendering && !printing) || !m_drawingEnabled)
    {
        TorviGLCanvas::render();
        return;
    }
    if (m_iWidth <= 0 || m_iHeight <= 0)
        return;
    ci::checkGLError();
    // Only endFrame() clears this flag. A return added between here and there would leave it set,
    // and every later paint outside printing would stop at the check above.
    m_rendering = true;

    Frame frame(*m_textData, *m_renderingObjects);
    frame.printing = printing;
    beginFrame(frame);
    startCamera(frame);
    prepareLabelScreen(frame);
    const canvas::FrameLayers layers = canvas::planFrame(frameState(frame));

    drawBackground(frame, layers);
    if (layers.content)
    {
        // The automatic labels of the content, placed together and written over it.
        LabelPass labels(frame.text);
        drawFrameContent(frame.settings, frame.objects, frame.text, frame.screen, frame.max, frame.results3D);
    }
    drawReportPage(frame);
    // From here on drawing order decides what is on top, so the model's depth does not hide labels
    // or overlays.
    glDisable(GL_DEPTH_TEST);
    if (layers.labels)
        drawUserLabels(frame);
    if (layers.overlays)
        drawOverlays(frame, layers);
    endFrame(frame);
}

void GLCanvas::beginFrame(Frame& frame)
{
    // Runs before the frame reads the animation's progress, colours and light, so all its steps
    // see the same state.
    if (canvas::isResultMode(m_viewMode) && m_animation->running())
        updateAnimationParameters();
    constexpr double huge = std::numeric_limits<double>::max();
    frame.min = vec3(-huge, -huge, -huge);
    frame.max = vec3(huge, huge, huge);
    frame.extentsValid = getProjectExtents(frame.min, frame.max, false);
    frame.reportPage = report();
    frame.blankReport = frame.reportPage && m_viewsManager->getSelectedView()->blankReport();
    frame.results3D = canvas::isResultMode(m_viewMode) && is3DSimulation();
    initRendering(frame.reportPage, frame.settings, frame.objects, frame.text, frame.min, frame.max);

    TorviGLCanvas::render();
    // A report page is cleared to white whatever the background setting is. Alpha is 0 in both
    // cases.
    if (frame.reportPage)
        glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    else
        glClearColor(frame.settings.backgroundColor.x, frame.settings.backgroundColor.y,
                     frame.settings.backgroundColor.z, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A directional light fixed to the eye, and the camera's matrices for the frame.
void GLCanvas::startCamera(const Frame& frame)
{
    // OpenGL transforms a light position by the modelview that is current when it is set. With the
    // identity loaded the direction stays in eye space, and w = 0 makes it a direction and not a
    // point. The push and pop leave the previous matrix in place.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const ci::math::vec3<float>& light = m_animation->current.lightDirection;
    const GLfloat position[] = {light.x, light.y, light.z, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();

    const vec3 centre =
        canvas::sceneCentre(frame.min, frame.max, frame.extentsValid, m_viewMode, frame.results3D);
    // Paired with endGL() in endFrame().
    m_camera->startGL(m_animation->progress, centre, frame.min, frame.max, needs3DMousePosition());
}

// The screen and report page the labels are drawn in, handed to the label editor and the
// current editor.
void GLCanvas::prepareLabelScreen(Frame& frame)
{
    initLabelScreenSettings(frame.screen, frame.min, frame.max);
    if (auto* labels = dynamic_cast<LabelGUIManager*>(m_labelEditor.get()))
        labels->setLabelScreenSettings(frame.screen);
    // Comes after the label manager has received the new screen settings, so that it arranges the
    // labels with this frame's page and not the last one's.
    if (frame.screen.m_report)
        arrangeReportPage();
    if (m_currentEditor)
    {
        const Camera2DGUIManager::VisibleRect& visible = m_camera->getVisibleRect();
        m_currentEditor->setScreenExtremities(ci::math::vec2<double>(visible.left, visible.bottom),
                                              ci::math::vec2<double>(visible.right, visible.top));
    }
    const Color& specular = m_animation->current.specularColor;
    const GLfloat specularColor[] = {specular.x, specular.y, specular.z, specular.w};
    glLightfv(GL_LIGHT0, GL_SPECULAR, specularColor);
    glEnableClientState(GL_VERTEX_ARRAY);
}

// Gathers plain values, so that planFrame() chooses the layers without access to the canvas.
canvas::FrameState GLCanvas::frameState(const Frame& frame) const
{
    const ci::ParameterMap& stored = settingsMap(m_settings);
    canvas::FrameState state;
    state.viewMode = m_viewMode;
    state.extentsValid = frame.extentsValid;
    state.elements3D = is3DElementsGroups();
    state.boundary3D = is3DBoundary();
    state.results3D = frame.results3D;
    state.currentView3D = m_camera->getCurrentView()->is3D;
    state.shownView3D = m_camera->isInterpolatedView3D();
    state.animationProgress = m_animation->progress;
    state.reportShown = frame.reportPage;
    state.blankReport = frame.blankReport;
    state.printing = frame.printing;
    state.gridVisible = frame.settings.gridVisible;
    state.axisVisible = settingFlag(stored, "grid_and_axis", "axis_visible", false);
    state.spaceNotHeld = m_spaceNotHeld;
    state.showLabels = m_showLabels;
    state.simulationNameOnViewport = settingFlag(stored, "gui", "simulation_name_on_viewport", true);
    state.ruler = m_ruler;
    return state;
}

// The backdrop, the grid and the axes under the content.
void GLCanvas::drawBackground(const Frame& frame, const canvas::FrameLayers& layers) const
{
    const RenderingSettings& settings = frame.settings;
    // The backdrop is drawn with the depth test on and so writes depth. Grid and axes follow with
    // the test off, which also stops depth writes: they cover the backdrop, and content drawn
    // later can cover them because they left no depth behind.
    if (layers.backdrop)
        drawBackdrop(settings.backgroundColor, frame.min, frame.max);
    glDisable(GL_DEPTH_TEST);
    if (layers.grid)
    {
        setColor(layers.gridInactive ? settings.inactiveGridColor : m_animation->current.gridColor);
        glPointSize(1.0f);
        m_camera->drawGridGL(settings.gridSize, 10, nullptr);
    }
    if (layers.axes2D)
    {
        setColor(m_animation->current.axisColor);
        m_camera->drawAxisGL();
    }
    if (layers.axisIndicator3D)
        m_camera->draw3DAxisGL(settings.axisColor, layers.axisIndicatorFade);
    glEnable(GL_DEPTH_TEST);
}

// The page of a report view: its paper and the grid the report cursor snaps to.
void GLCanvas::drawReportPage(const Frame& frame)
{
    const LabelScreenSettings& screen = frame.screen;
    if (!screen.m_report || (m_viewsManager && m_viewsManager->isPrintIgnoreReport()))
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The page matrix replaces the camera's modelview for the paper only. The matrix mode is
    // selected again before the pop because glPopMatrix acts on the current stack, which the paper
    // drawing may have changed.
    glLoadMatrixd(pageMatrix(*m_camera).data());
    renderReportPaper(screen.m_pageMin, screen.m_pageMax, screen.m_imageMin, screen.m_imageMax,
                      screen.m_reportGridDivisions, frame.printing);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    ci::checkGLError();
}

// The user's labels, and what the pointer snaps to until the next frame: the labels as drawn.
void GLCanvas::drawUserLabels(Frame& frame)
{
    renderLabels(frame.settings, frame.objects, frame.text, frame.screen, m_labelEditor, m_resultsManager);
    ci::checkGLError();
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (auto* labels = dynamic_cast<LabelGUIManager*>(m_labelEditor.get()))
    {
        // The settings are handed over again after the labels are drawn and before the snap points
        // are kept, so the points belong to the screen just drawn.
        labels->setLabelScreenSettings(frame.screen);
        labels->keepFrameSnapPoints();
    }
}

// The camera's operation marks, the snap mark, the unit, the axis letters, the ruler and the
// simulation's name over everything.
void GLCanvas::drawOverlays(Frame& frame, const canvas::FrameLayers& layers)
{
    const RenderingSettings& settings = frame.settings;
    RenderingObjects& objects = frame.objects;
    TextData& text = frame.text;
    renderCameraOperationPositions(settings, objects);
    ci::checkGLError();
    // On a report page the cursor snaps in page coordinates, as in snapFlatCursor(), so the snap
    // mark has to be drawn under the page matrix.
    if (frame.screen.m_report)
    {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadMatrixd(pageMatrix(*m_camera).data());
    }
    renderSnap(settings, objects, m_snapMarkPosition, m_editorSnapped, m_gridSnapped);
    if (frame.screen.m_report)
    {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    ci::checkGLError();
    renderUnit(settings, objects, text);
    if (layers.axisLetters)
        render3DAxis(settings, objects, text);
    if (layers.ruler)
        renderRuler(settings, objects, text, m_currentEditor, m_snapMarkPosition, m_rulerStart, m_mousePosition);
    if (layers.simulationName)
        renderSimulationName(text, m_resultsManager);
}

// The frame's end: the observers' callback, the GL state put back, and the label records of this
// frame handed back for the label hit test between frames, with the boxes its labels took.
void GLCanvas::endFrame(Frame& frame)
{
    // Observers run while m_rendering is still set and before the camera's endGL(). A paint they
    // trigger outside printing takes the short path in render() and does not start a second frame
    // inside this one.
    if (m_renderCallback)
        m_renderCallback();
    glEnable(GL_DEPTH_TEST);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    ci::checkGLError();
    m_camera->endGL();
    ci::checkGLError();

    // The records are moved out, so nothing may read them from the frame afterwards. Up to this
    // point the canvas still holds those of the previous frame.
    m_textData->labelScreenInfos = std::move(frame.text.labelScreenInfos);
    m_textData->placedLabels = std::move(frame.text.placedLabels);
    // A step change counts for one frame; initRendering() has already copied it into the settings.
    m_dynamicStepChanging = false;
    m_rendering = false;

    if (m_pickRequest)
    {
        // The picking colours are not shown; a normal frame follows.
        m_pickRequest = false;
        m_bSkipNextSwap = true;
        // CallAfter() runs the refresh once the current event has been handled, so the new paint
        // is not requested inside this one. The pick flag is off by then, which keeps the next
        // frame from being another pick frame.
        CallAfter([this] { Refresh(true, nullptr); });
    }
    ci::checkGLError();
}

void GLCanvas::drawFrameContent(const RenderingSettings& settings, RenderingObjects& objects, TextData& text,
                                const LabelScreenSettings& screen, const vec3& max, bool results3D)
{
    switch (m_viewMode)
    {
    case ViewConstructionLines:
        renderConstructionLines(settings, objects, text, m_linesEditor);
        break;
    case ViewGraphExtrusion:
        // A missing editor, or one of another type, leaves the cast empty and nothing is drawn.
        if (const auto extrusion =
                boost::dynamic_pointer_cast<const ci::geometry::GraphExtrusionGUIManager>(m_extrusionEditor))
            renderGraphExtrusion(settings, objects, text, extrusion, extrusion->getRenderingDataManager(),
                                 true, true, false);
        break;
    case ViewElementsGroups:
        renderElementsGroups(settings, objects, text, m_elementsEditor, m_linesEditor);
        break;
    case ViewAreas:
        renderAreas(settings, objects, text, m_areasEditor, m_linesEditor, m_areas3DEditor);
        break;
    case ViewBoundary:
        renderBoundary(settings, objects, text, m_boundaryEditor, m_resultsManager);
        break;
    case ViewTemperature:
    case ViewIsotherms:
    case ViewFlow:
    {
        // The scale must be put back, because the same text object later serves the user's labels
        // and the overlays. On a report page a scale of 2 with a pixel scale of 0.5 draws at 1 and
        // returns to 2.
        const double textScale = text.textScale;
        if (screen.m_report)
            text.textScale *= screen.m_reportPixelScale;
        const auto mode = static_cast<SubRenderMode>(canvas::subRenderModeOf(m_viewMode));
        if (results3D)
            renderTemperatureFlowIsotherms3D(settings, objects, text, getRenderingParams(), m_resultsManager,
                                             m_labelEditor, m_areasEditor, mode, true, false, true);
        else
            renderTemperatureFlowIsotherms(settings, objects, text, getRenderingParams(), m_boundaryEditor,
                                           m_resultsManager, max, mode);
        if (!screen.m_report)
            renderSimulationOperationLabels(settings, objects, text, m_resultsManager);
        drawSectionElementsOverResults(settings, objects, text, results3D);
        text.textScale = textScale;
        break;
    }
    case ViewFlowDirection:
        renderFlowDirection(settings, objects, text, m_resultsManager);
        break;
    case ViewCondensation:
        renderCondensation(settings, objects, text, m_resultsManager, max, true);
        break;
    case ViewResultAreas:
        // Underlined elements replace the areas only for 3D results; over flat results the areas
        // and section lines are drawn even when the list is filled.
        if (!objects.underlinedElements.empty() && results3D)
            renderUnderlinedElements3D(settings, objects, m_boundaryEditor);
        else
        {
            renderSimulationAreas(settings, objects, text, m_resultsManager, m_labelEditor, m_areasEditor,
                                  false);
            drawSectionElementsOverResults(settings, objects, text, results3D);
        }
        break;
    case ViewResultBoundary:
        renderSimulationBoundary(settings, objects, text, m_boundaryEditor, m_resultsManager);
        break;
    case ViewSubdivision:
        renderTriangulation(m_resultsManager, settings.triangulationColor, false);
        break;
    case ViewErrorEstimate:
        renderError(m_resultsManager);
        break;
    case ViewAreasIsotherms:
        renderAreasAndIsotherms(settings, objects, text, getRenderingParams(), m_resultsManager,
                                m_labelEditor, m_areasEditor, max);
        break;
    default:
        break;
    }
}

// Flat section elements only over flat results: a 2D model seen in a 3D camera view has its
// results raised into a relief that the lines would cut through.
void GLCanvas::drawSectionElementsOverResults(const RenderingSettings& settings, RenderingObjects& objects,
                                              TextData& text, bool results3D)
{
    if (m_camera->getCurrentView()->is3D && !results3D)
        return;
    renderSectionElementsSimulation(settings, objects, text, getRenderingParams(), m_elementsEditor,
                                    m_elementsEditors, m_resultsManager);
}

} // namespace Veltrin

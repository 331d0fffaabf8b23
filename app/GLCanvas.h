#pragma once

// The single drawing surface of the main window. It owns the GL context (through its base), the
// camera, the twelve fonts and the rendering objects with the shader programs; it keeps one editor
// slot per view mode and the results manager, switches between the fifteen view modes and between
// 2D and 3D, animates the camera and the state around it between views, and fits the camera to what
// the current mode shows. The frame is drawn in GLCanvasRender.cpp; the mouse and keyboard input is
// handled in GLCanvasInput.cpp.
//
// A canvas whose display refused every pixel format is kept but marked unusable: its paints make
// no GL call.
//
// GUI thread only. Include <GL/glew.h> before this header where both are needed.

#include "GLCanvasCameraAnimation.h"
#include "GLCanvasUtil.h"
#include "math/vec2.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"
#include "wxTorviGLCtrl/TorviGLCanvas.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/bitmap.h>

#include <array>
#include <set>
#include <vector>

class wxTimerEvent;

// The material dialog of the input handlers and its layout.
namespace TorviKastelworksWidgets
{
class TorviGraphicLayout;
class TorviParamsDlg;
} // namespace TorviKastelworksWidgets

namespace ci
{
class ParameterMapAlgorithmValidator;
class UnitsManager;
struct DeviceInfoOGL;
} // namespace ci

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
}

namespace ci::heat_conduction_2d
{
template <class T> class SimulationResultGUIManagerBase;
}

namespace Veltrin
{

class Camera2DGUIManager;
class LabelValidator;
class ProjectData;
class ReportTagFactory;
class Settings;
class ViewsGUIManager;
struct LabelScreenSettings;
struct RenderingObjects;
struct RenderingSettings;
struct TextData;

namespace canvas
{
struct FrameLayers;
struct FrameState;
} // namespace canvas

class GLCanvas : public TorviGLCanvas
{
public:
    using Editor = ci::geometry::Graph2DGUIManagerBase<double>;
    using EditorPtr = boost::shared_ptr<Editor>;
    using ResultsManager = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
    using Clock = GLCanvasCameraAnimation::clock;
    using vec3 = ci::math::vec3<double>;
    // The labels now selected in the label editor, and whether the user changed them.
    using LabelSelectionCallback =
        boost::function<void(const std::set<boost::shared_ptr<LabelValidator>>&, bool)>;

    // A canvas for (flags, depth, samples); when the display refuses that pixel format, one without
    // multisampling; when it refuses that too, the second canvas marked unusable (the error log
    // names both formats; the user is told once, at its first paint).
    static GLCanvas* create(wxWindow* parent, int id, long flags, int depthBits, int samples,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0, const wxString& name = wxT("Torvi GL Canvas"),
                            const TorviKastelworksWidgets::GLDisplayProbe& probe =
                                TorviKastelworksWidgets::toolkitGLDisplayProbe());
    GLCanvas(wxWindow* parent, int id, const int* attributes, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0,
             const wxString& name = wxT("Torvi GL Canvas"));
    ~GLCanvas() override;

    bool isUsable() const { return m_usable; }
    // The fixed GL state the canvas draws in (culling, shading, blending, light 0), set once by initGL
    // in the current context.
    static void initGLState();
    void initGL() override;
    void render() override;
    void resize(int width, int height) override;
    void onPaint(wxPaintEvent& event) override;

    // The OpenGL device's information, filled at the first paint; null before it.
    const ci::DeviceInfoOGL* getDeviceInfo() const { return m_pDeviceInfo.get(); }
    // Called once by initGL with the filled device information; its owner keeps it.
    void setDeviceInfoHook(boost::function<void(const ci::DeviceInfoOGL*)> hook)
    {
        m_deviceInfoHook = std::move(hook);
    }
    // The clock of the camera animation (the steady clock unless a test sets another).
    void setAnimationClock(boost::function<Clock::time_point()> clock);

    // --- editor slots, in view-mode order ---
    void setConstructionLinesEditor(const EditorPtr& editor) { m_linesEditor = editor; }
    void setGraphExtrusionEditor(const EditorPtr& editor) { m_extrusionEditor = editor; }
    void setElementsGroupsEditor(const EditorPtr& editor) { m_elementsEditor = editor; }
    void setAreasEditor(const EditorPtr& editor) { m_areasEditor = editor; }
    void setBoundaryEditor(const EditorPtr& editor) { m_boundaryEditor = editor; }
    void setResultsManager(const boost::shared_ptr<ResultsManager>& manager) { m_resultsManager = manager; }
    // The label editor, which gets the camera, the fonts and the label-selection callback.
    void setLabelManager(const EditorPtr& editor);
    void setLabelSelectionCallback(const LabelSelectionCallback& callback)
    {
        m_labelSelectionCallback = callback;
    }
    void setViewsManager(const boost::shared_ptr<ViewsGUIManager>& manager) { m_viewsManager = manager; }
    void setSettings(const boost::shared_ptr<Settings>& settings);
    const boost::shared_ptr<Settings>& getSettings() const { return m_settings; }
    void setReportTagFactory(const boost::shared_ptr<ReportTagFactory>& factory)
    {
        m_reportTagFactory = factory;
    }
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& units);
    void setResourceFolder(const wxString& folder) { m_resourceFolder = folder; }

    // --- state ---
    // Shows view mode `mode`. With `leave3D` the camera follows it (canvas::cameraOnViewMode): a
    // section's editing tabs and a section's results after the 3D model are drawn with the 2D
    // camera, the 3D model after a section with the 3D camera; without it (a saved view, which
    // brings its own camera) only the Areas tab and a section's Boundary tab leave the 3D view.
    void setViewMode(int mode, bool leave3D);
    int getViewMode() const { return m_viewMode; }
    // The editor that receives the input of the view mode.
    void setCurrentGraphManager();
    const EditorPtr& getCurrentGraphManager() const { return m_currentEditor; }
    float getAlphaValue() const;
    // With `animation` also the animation's start and current states.
    void setAlphaValue(float value, bool animation);
    AlphaMode getAlphaMode() const;
    void setAlphaMode(AlphaMode mode);
    void setSelection(const void* selection);
    void setUnderlinedElements(const std::set<int>& elements);
    void setUnderlinedArches(const std::set<int>& arches);
    const std::set<int>& getUnderlinedElements() const;
    const std::set<int>& getUnderlinedArches() const;
    // The raised height of the current result picture (temperature in modes 5 and 6, flow in 7).
    double getGraphHeight() const;
    // A project reset: mode 0 on "default", alphas 1 and "less", heights unknown, fitted.
    void clear();
    void stopOperations();
    void enable3DView(bool enable, bool animate);

    // --- camera animation ---
    void initCameraInterpolation();
    void startCameraInterpolation(bool startTimer);
    void startCameraInterpolationTimer();
    void stopCameraInterpolation();
    void updateAnimationParameters();
    void pauseCameraAnimation();
    void resumeCameraAnimation();
    void OnTimer(wxTimerEvent& event);
    const GLCanvasCameraAnimation& getAnimation() const { return *m_animation; }
    bool isDynamicStepChanging() const { return m_dynamicStepChanging; }
    // Set by the time strip while the user moves through the dynamic steps.
    void setDynamicStepChanging(bool changing) { m_dynamicStepChanging = changing; }
    // True while a frame is being drawn.
    bool isRendering() const { return m_rendering; }

    // --- zoom and extents ---
    bool getProjectExtents(vec3& min, vec3& max, bool filtered) const;
    double getOffsetZ(const vec3& min, const vec3& max) const;
    void zoomExtent(bool filtered, double factor, bool refresh);
    // A shape just added that lies outside the 2D view, in part or whole,
    // brings the drawing into view as Zoom extent does; one in view leaves
    // the camera alone.
    void bringIntoView(const ci::math::vec2<double>& min, const ci::math::vec2<double>& max);
    void zoomIn();
    void zoomOut();
    void zoomRect();

    const boost::shared_ptr<Camera2DGUIManager>& getCamera() const { return m_camera; }
    const boost::shared_ptr<RenderingObjects>& getRenderingObjects() const { return m_renderingObjects; }
    const boost::shared_ptr<TextData>& getTextData() const { return m_textData; }
    double getStoredGraphHeight(int mode) const { return m_graphHeights.at(static_cast<std::size_t>(mode)); }
    // Whether a result view mode shows the results of a 3D project (the
    // results manager is the 3D results editor).
    bool is3DSimulation() const;
    // Whether the elements-groups editor is the 3D section-element editor (in any view mode).
    bool is3DElementsGroups() const;
    // Whether the boundary editor is the 3D boundary editor (in any view mode).
    bool is3DBoundary() const;
    // Whether the results manager is the 3D results editor (in any view mode).
    bool holds3DResults() const;

    // --- cursor and hit tests ---
    // Whether the cursor of the current view mode is picked in 3D from the depth buffer.
    bool needs3DMousePosition() const;
    // The id of the label drawn last in the last frame under the pixel (window pixels, y down); -1
    // for none.
    int getLabelScreenInfoID(const ci::math::vec2<int>& pixel) const;
    // The nearest see-through area of `data` under the cursor pixel in the current camera view (its
    // prism within `tolerance` pixels); `position` receives a point just inside the middle of its
    // first edge for the areas editor to pick it by. False when none is.
    template <class DataManager>
    bool transparentHitTest(DataManager& data, const ci::math::vec2<int>& pixel, vec3& position,
                            double tolerance) const;

    // --- render loop: the frame and what prepares it (GLCanvasRender.cpp) ---
    // Fills the three records of a frame; `white` for a report page.
    void initRendering(bool white, RenderingSettings& settings, RenderingObjects& objects, TextData& text,
                       const vec3& min, const vec3& max) const;
    // The shown simulation's rendering settings for the view mode; never a missing map.
    const ci::ParameterMap& getRenderingParams() const;
    void initLabelScreenSettings(LabelScreenSettings& screen, const vec3& min, const vec3& max) const;
    // The pick radius in world units.
    double computeWorldThreshold() const;
    // Whether the frame shows the report page of the selected saved view.
    bool report() const;
    // Builds the result data of the view mode before a saved view is applied.
    void performRenderPrecomputation();

    // --- result legend (GLCanvasGradient.cpp) ---
    // The legend of a view mode for simulation `simulation`: the colour scale's picture and its two
    // ends in the user's units, numbers only. False, with nothing written, for a mode without a
    // colour scale, a simulation that does not exist or without results.
    bool getGradientInformation(int viewMode, int simulation, wxBitmap& bitmap, wxString& low,
                                wxString& high) const;
    // The same for the view mode and simulation shown.
    bool getGradientInformation(wxBitmap& bitmap, wxString& low, wxString& high) const;

    void setAreas3DEditor(const EditorPtr& editor) { m_areas3DEditor = editor; }
    void setElementsGroupsEditors(const std::vector<EditorPtr>& editors) { m_elementsEditors = editors; }
    // The next frame is a hidden picking frame (the 3D boundary editor picks its triangles).
    void requestPick() { m_pickRequest = true; }
    void setShowLabels(bool show) { m_showLabels = show; }
    bool getShowLabels() const { return m_showLabels; }
    void setTextScale(double scale) { m_textScale = scale; }
    double getTextScale() const { return m_textScale; }
    // 0 fill, 1 wire, 2 x-ray.
    void set3DRenderStyle(int style) { m_renderStyle = style; }
    void setBoundarySectionOptions(bool showMaterials, bool hideAssigned)
    {
        m_boundaryShowMaterials = showMaterials;
        m_boundaryHideAssigned = hideAssigned;
    }
    const std::set<int>& getArrangedReportViews() const { return m_arrangedReportViews; }
    // A new simulation arranges every report page's labels again.
    void clearArrangedReportViews() { m_arrangedReportViews.clear(); }
    // Called in every frame after its drawing, the camera's matrices still loaded: tests and
    // benchmarks observe frames through it.
    void setRenderCallback(boost::function<void()> callback) { m_renderCallback = std::move(callback); }
    // --- end of the render loop block ---

private:
    // The steps of one frame, in the order render() takes them (GLCanvasRender.cpp).
    struct Frame;
    void beginFrame(Frame& frame);
    void startCamera(const Frame& frame);
    void prepareLabelScreen(Frame& frame);
    canvas::FrameState frameState(const Frame& frame) const;
    void drawBackground(const Frame& frame, const canvas::FrameLayers& layers) const;
    void drawReportPage(const Frame& frame);
    void drawUserLabels(Frame& frame);
    void drawOverlays(Frame& frame, const canvas::FrameLayers& layers);
    void endFrame(Frame& frame);

    // The pictures of the temperature and flow scales, made once at construction.
    void initSimulationGradient();
    void drawFrameContent(const RenderingSettings& settings, RenderingObjects& objects, TextData& text,
                          const LabelScreenSettings& screen, const vec3& max, bool results3D);
    void drawSectionElementsOverResults(const RenderingSettings& settings, RenderingObjects& objects,
                                        TextData& text, bool results3D);
    void arrangeReportPage();
    void markUnusable(const wxString& refusedFormats);
    void loadFonts();
    void handOverToLabelEditor() const;
    Clock::time_point now() const;
    CameraInterpolationData& animationCurrent();

    bool m_usable = true;
    wxString m_refusedFormats;
    bool m_unusableReported = false;
    int m_viewMode = ViewConstructionLines;
    // Whether the view mode set last draws the whole 3D model rather than a section: the camera
    // follows a change between the two (canvas::cameraOnViewMode).
    bool m_bDrawsModel3D = false;
    std::array<float, viewModeCount> m_alphaValues{};
    std::array<AlphaMode, viewModeCount> m_alphaModes{};
    EditorPtr m_currentEditor;
    EditorPtr m_linesEditor;
    EditorPtr m_extrusionEditor;
    EditorPtr m_elementsEditor;
    EditorPtr m_areasEditor;
    EditorPtr m_boundaryEditor;
    EditorPtr m_labelEditor;
    boost::shared_ptr<ResultsManager> m_resultsManager;
    boost::shared_ptr<ViewsGUIManager> m_viewsManager;
    boost::shared_ptr<Settings> m_settings;
    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::shared_ptr<Camera2DGUIManager> m_camera;
    wxString m_resourceFolder;
    boost::shared_ptr<GLCanvasCameraAnimation> m_animation;
    boost::shared_ptr<GLCanvasCameraAnimation> m_pausedAnimation;
    boost::optional<Clock::time_point> m_lastTick;
    boost::function<Clock::time_point()> m_clock;
    bool m_dynamicStepChanging = false;
    bool m_rendering = false;
    // Per view mode; -1: not computed. Written by the const extents query.
    mutable std::array<double, viewModeCount> m_graphHeights{};
    boost::shared_ptr<RenderingObjects> m_renderingObjects;
    boost::shared_ptr<TextData> m_textData;
    boost::function<void(const ci::DeviceInfoOGL*)> m_deviceInfoHook;
    LabelSelectionCallback m_labelSelectionCallback;
    // Render loop state.
    EditorPtr m_areas3DEditor;
    std::vector<EditorPtr> m_elementsEditors;
    int m_renderStyle = 0;
    double m_textScale = 1.0;
    bool m_showLabels = true;
    bool m_boundaryShowMaterials = false;
    bool m_boundaryHideAssigned = false;
    // Saved views whose report page was arranged; emptied by clear().
    std::set<int> m_arrangedReportViews;
    boost::function<void()> m_renderCallback;
    // Indexed by canvas::GradientScale.
    std::array<wxBitmap, 2> m_gradientImages;

    // --- mouse and keyboard input (GLCanvasInput.cpp) ---
public:
    // Whether a key is down, by wx key code; the toolkit's wxGetKeyState unless a test sets another.
    using KeyStateSource = boost::function<bool(int keyCode)>;
    void setKeyStateSource(KeyStateSource source) { m_keyStateSource = std::move(source); }
    // Called for a plain right click; the main window binds its stopOperations.
    void setClickCallback(boost::function<void()> callback) { m_clickCallback = std::move(callback); }
    // Cleared while a task runs: no editor and no results manager sees the input then.
    void enableDrawing(bool enable) { m_drawingEnabled = enable; }
    bool isDrawingEnabled() const { return m_drawingEnabled; }
    // Ruler 1 (armed) or 0 (off); the first left press then starts measuring (2).
    void enableRuler(bool enable) { m_ruler = enable ? 1 : 0; }
    int getRuler() const { return m_ruler; }
    const vec3& getRulerStart() const { return m_rulerStart; }
    // What the material dialog of a result view reads: the image library of the project and the
    // default cavity flow direction of the section's global parameters; its layout.
    void setProject(const boost::shared_ptr<ProjectData>& project) { m_project = project; }
    void setGlobalParameters(const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& parameters)
    {
        m_globalParameters = parameters;
    }
    const boost::shared_ptr<ProjectData>& getProject() const { return m_project; }
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& getGlobalParameters() const
    {
        return m_globalParameters;
    }
    void setGraphicLayout(const boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout>& layout)
    {
        m_graphicLayout = layout;
    }
    TorviKastelworksWidgets::TorviParamsDlg* getParamsDialog() const { return m_paramsDlg; }

    const vec3& getMousePosition() const { return m_mousePosition; }
    const vec3& getSnapMarkPosition() const { return m_snapMarkPosition; }
    bool isMouseInside() const { return m_mouseInside; }
    bool isSpaceNotHeld() const { return m_spaceNotHeld; }
    bool isGridSnapped() const { return m_gridSnapped; }
    bool isEditorSnapped() const { return m_editorSnapped; }
    // The next frame is to be a hidden picking frame of the 3D boundary mesh.
    bool isPickRequested() const { return m_pickRequest; }
    void clearPickRequest() { m_pickRequest = false; }
    // The pick threshold in pixels (4 at start).
    double getPickRadius() const { return m_pickRadius; }
    void setPickRadius(double radius) { m_pickRadius = radius; }
    // Whether the cursor snaps now.
    bool performSnap() const;

    void OnMouseLeftDown(wxMouseEvent& event);
    void OnMouseLeftUp(wxMouseEvent& event);
    void OnMouseRightDown(wxMouseEvent& event);
    void OnMouseRightUp(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeftDClick(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

private:
    struct InputOutcome;
    void bindInput();
    // Inside the window (or captured by a construction-line operation); otherwise releases the
    // capture, skips the event and returns false.
    bool checkMousePosition(wxMouseEvent& event);
    // Applies the held keys to the current editor and the camera; true when the key is consumed.
    bool updateKeyboardHoldState(const wxKeyboardState& state);
    void updateMousePosition(wxMouseEvent& event, ci::math::vec2<double>& position, bool& snap,
                             bool& cameraBusy, bool& report);
    void resetAxisMode();
    bool keyHeld(int keyCode) const;
    void trackKey(int keyCode, bool down);
    void OnKillFocus(wxFocusEvent& event);
    // The editor calls of a mouse event, as the dispatch rules give them.
    InputOutcome dispatchInput(int action, const wxMouseEvent& event);
    Editor* inputEditor(int target) const;
    double inputTolerance() const;
    void finishInput(bool repaint, bool release);
    void openMaterialDialog(const ci::math::vec2<int>& pixel);
    void closeParamsDialog();
    void queueStatus(int field, const wxString& text);

    double m_pickRadius = 4.0;
    vec3 m_mousePosition;
    vec3 m_snapMarkPosition;
    ci::math::vec2<double> m_lastPress;
    bool m_mouseInside = false;
    bool m_spaceNotHeld = true;
    bool m_gridSnapped = false;
    bool m_editorSnapped = false;
    int m_ruler = 0;
    vec3 m_rulerStart;
    bool m_pickRequest = false;
    bool m_drawingEnabled = true;
    // Owned by the toolkit as the canvas's child; destroyed when replaced or closed.
    TorviKastelworksWidgets::TorviParamsDlg* m_paramsDlg = nullptr;
    boost::function<void()> m_clickCallback;
    KeyStateSource m_keyStateSource;
    // Keys seen going down and not yet up (space and the letters the toolkit may not report).
    std::set<int> m_trackedKeys;
    boost::shared_ptr<ProjectData> m_project;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> m_globalParameters;
    boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> m_graphicLayout;
    // --- end of input ---
};

} // namespace Veltrin

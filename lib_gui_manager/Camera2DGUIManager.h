#pragma once

// The camera of the main GL canvas. It keeps the named camera views, the one
// being edited (current), the one a change of view started from (previous)
// and the one on screen (interpolated, blended from previous to current while
// the canvas animates). From the interpolated view it builds the matrices each
// frame is drawn with, converts between pixels and world coordinates, fits
// views to boxes and report pages, snaps positions to the grid and the axes,
// and picks 3D points through the depth buffer. The mouse moves it: pans,
// rotations, wheel zooms and the zoom rectangle; it draws the grid, the scale
// bracket and the axes; and it keeps a stack of whole camera states.
//
// Matrices multiply row vectors from the right (translation in elements 12 to
// 14, as glLoadMatrixd takes them). A view's zoom is the fraction of the
// viewport width that one world unit covers. Pixel rows count from the top.
//
// GUI thread only. resize, startGL, endGL and the depth pick need the canvas's
// GL context to be current; setViewportSize and prepareFrame do the same work
// without touching OpenGL. The header names no GL or toolkit type.
//
// Definitions: Camera2DGUIManager.cpp (views, zoom, fits, the state stack),
// Camera2DGUIManagerTransforms.cpp (matrices, conversions, snapping),
// Camera2DGUIManagerNavigation.cpp (mouse and keys),
// Camera2DGUIManagerAids.cpp (what the drawing aids draw, without OpenGL),
// Camera2DGUIManagerGL.cpp (the OpenGL calls).

#include "CameraView.h"

#include "math/matrix4x4.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Veltrin
{

class Camera2DGUIManager
{
public:
    using vec2i = ci::math::vec2<int>;
    using vec2d = ci::math::vec2<double>;
    using vec3d = ci::math::vec3<double>;
    using vec4f = ci::math::vec4<float>;
    using matrix4x4 = ci::math::matrix4x4<double>;

    // The orientations of setStandardView, in the order of the 3D main
    // window's menu commands.
    enum StandardView : std::int32_t
    {
        Left = 0,
        Right = 1,
        Front = 2,
        Back = 3,
        Top = 4,
        Bottom = 5,
    };

    // What a mouse drag does.
    enum OperationMode : std::int32_t
    {
        OperationNone = 0,
        OperationPan = 1,
        OperationRotate = 2,
        // Stays set across drags until the canvas sets another mode.
        OperationZoomRectangle = 3,
    };

    // A whole camera as pushState saves it: the eight matrices in member
    // order (view, inverse view, projection, screen projection,
    // view-projection, inverse view-projection, rotation, pan-zoom) and the
    // current, previous and interpolated views.
    struct State
    {
        std::vector<matrix4x4> matrices;
        std::vector<CameraView> views;
    };

    // The key codes of the keys that change a left drag.
    static constexpr unsigned char kRotateKey = 'A';
    static constexpr unsigned char kRotateAboutZKey = 'Q';
    static constexpr unsigned char kPanKey = 'W';

    // The 2D world coordinates of pixel column 0, row 0 (left, top) and of
    // column w, row h (right, bottom); all 0 while the zoom is not positive.
    struct VisibleRect
    {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
    };

    // The canvas passes 2, 1.2, 0.01f, 170 and 0.005. After construction the
    // view "default" is current and the previous and interpolated views are
    // the all-zero 2D view (zoom 0), so 2D pixel conversions give (0, 0)
    // until the first frame.
    Camera2DGUIManager(double defaultZoom, double zoomStep, double minZoom, double maxZoom,
                       double rotationSpeed);

    // The current view points into the named views: copies would share it.
    Camera2DGUIManager(const Camera2DGUIManager&) = delete;
    Camera2DGUIManager& operator=(const Camera2DGUIManager&) = delete;

    // --- Named views ---

    // Resets "default" to the flat view of the origin at the default zoom and
    // makes it current; the other views stay.
    void clear();
    // Starts a change of view: what is on screen becomes the previous view,
    // the named view (made like "default" when missing) becomes current and
    // is shown until the next frame blends towards it.
    void setCurrentView(const std::wstring& name);
    // Overwrites every field of the current view.
    void setCurrentView(const CameraView& view);
    // Never null; callers edit the current view in place.
    CameraView* getCurrentView() const { return m_currentView; }
    const CameraView& getPreviousView() const { return m_previousView; }
    const CameraView& getInterpolatedView() const { return m_interpolatedView; }
    bool isInterpolatedView3D() const { return m_interpolatedView.is3D; }
    // Creates or replaces a named view; the current view stays the same entry.
    void setView(const std::wstring& name, const CameraView& view);
    // False, and view untouched, for an unknown name.
    bool getView(const std::wstring& name, CameraView& view) const;
    // Replaces the rotation of the current view by a standard orientation;
    // any value outside Left..Bottom acts as Top.
    void setStandardView(StandardView view);

    // --- Zoom and fits (of the current view) ---

    void zoomIn();
    void zoomOut();
    // Fits the current view (rotation centre, centre, zoom) to a box, the
    // zoom multiplied by factor and kept within the limits.
    void zoomExtent(const vec3d& min, const vec3d& max, double factor, double zOffset);
    // The same fit with explicit outputs; rotationCentre is written only for
    // a 3D current view.
    void zoomExtent(const vec3d& min, const vec3d& max, double factor, double zOffset, vec3d& rotationCentre,
                    vec3d& centre, vec3d& size, double& zoom) const;
    // Centres the current view on a page rectangle and fits it exactly: no
    // factor, no zoom limits.
    void zoomExtentReport(const vec2d& min, const vec2d& max);
    // The axis-aligned box of the eight corners of (min, max) mapped affinely
    // through m.
    static void getTransformedExtents(const matrix4x4& m, const vec3d& min, const vec3d& max, vec3d& outMin,
                                      vec3d& outMax);

    // --- Viewport and frames ---

    // setViewportSize, then glViewport(0, 0, w, h).
    void resize(const vec2i& size);
    // Records the viewport, rebuilds both projections as the 2D projection and
    // the derived matrices, the visible rectangle, and marks the grid stale.
    void setViewportSize(const vec2i& size);
    // prepareFrame, then pushes the projection and model-view matrices on the
    // emulated stacks and loads the camera's. t is the animation fraction:
    // below 1 the view on screen is blended from the previous to the current
    // view; 1, or any value that is not a finite number, shows the current view.
    void startGL(double t, const vec3d& rotationCentre, const vec3d& sceneMin, const vec3d& sceneMax,
                 bool fitDepth);
    // Everything startGL does except the OpenGL calls.
    void prepareFrame(double t, const vec3d& rotationCentre, const vec3d& sceneMin, const vec3d& sceneMax,
                      bool fitDepth);
    // Restores the model-view and projection matrices that startGL saved;
    // leaves the projection mode selected.
    void endGL() const;

    void computeProjectionMatrix(bool fitDepth) { computeProjectionMatrix(fitDepth, m_projectionMatrix); }
    // Orthographic: view x in [-0.5, 0.5] fills the width. Without depth
    // fitting (or for a 2D view) view depths +20 (near) to -20 (far); with it
    // the rotated scene box plus 10 % on either side.
    void computeProjectionMatrix(bool fitDepth, matrix4x4& out) const;
    // From the interpolated view: rotation about rotationCentre (identity for
    // a 2D view), then the pan by the centre and the zoom; view = rotation *
    // panZoom.
    void createViewMatrix(const vec3d& rotationCentre, matrix4x4& view, matrix4x4& rotation,
                          matrix4x4& panZoom) const;
    // The view's rotation about the point rotationCentre.
    void createRotationViewMatrix(const CameraView& view, const vec3d& rotationCentre, matrix4x4& out) const;
    // The inverse view, the view-projection product and its inverse.
    void initMatrices();
    // Replaces the view matrix until the next frame (drawing in a temporarily
    // changed space); the projection is kept.
    void setView(const matrix4x4& view);

    const matrix4x4& getViewMatrix() const { return m_viewMatrix; }
    const matrix4x4& getInvViewMatrix() const { return m_invViewMatrix; }
    const matrix4x4& getProjectionMatrix() const { return m_projectionMatrix; }
    const matrix4x4& getScreenProjectionMatrix() const { return m_screenProjectionMatrix; }
    const matrix4x4& getViewProjectionMatrix() const { return m_viewProjectionMatrix; }
    const matrix4x4& getInvViewProjectionMatrix() const { return m_invViewProjectionMatrix; }
    const matrix4x4& getRotationMatrix() const { return m_rotationMatrix; }
    const matrix4x4& getPanZoomMatrix() const { return m_panZoomMatrix; }
    const VisibleRect& getVisibleRect() const { return m_visibleRect; }
    // True when the box lies wholly in the 2D picture of the current view
    // (where a running change of view ends) at the present viewport; false
    // for a 3D view, a zoom that is not positive or an empty viewport.
    bool showsBox2D(const vec2d& min, const vec2d& max) const;
    const vec2i& getViewportSize() const { return m_viewportSize; }
    const vec3d& getSceneMin() const { return m_sceneMin; }
    const vec3d& getSceneMax() const { return m_sceneMax; }

    // --- Conversions (through the interpolated view and the viewport) ---

    // The 2D point under a pixel, optionally snapped to the grid (tolerance
    // 0.3 grid steps) or, when no coordinate snapped to the grid, to the axes.
    void screenToWorld(const vec2d& pixel, vec2d& world, bool snapToGrid, double gridStep,
                       bool snapToAxes) const;
    // The 3D point under a pixel, read from the depth buffer of the last
    // frame: the drawn point when there is one (overGeometry true), else the
    // point of the plane z = 0 on the view ray. False, leaving world and
    // m_pixelWorldSize as they were, when nothing was hit and the view ray is
    // parallel to that plane. The fourth argument has no effect.
    bool screenToWorld(const vec2d& pixel, vec3d& world, bool& overGeometry, double unused, bool snapToGrid,
                       double gridStep, bool snapToAxes) const;
    // A length in pixels as a world length, and back.
    double screenToWorld(double pixels) const;
    double worldToScreen(double length) const;
    void worldToScreen(const vec2d& world, vec2d& pixel) const;
    // Through the view-projection matrix; the output z is the normalised depth.
    void worldToScreen(const vec3d& world, vec3d& pixel) const;
    // The world point of a pixel at a depth-buffer value (0 near, 1 far).
    void unproject(const vec2d& pixel, float depth, vec3d& world) const;

    // Each coordinate within 0.3 steps (strictly) of a grid line moves onto
    // it; true when either did.
    static bool gridSnap(double& x, double& y, double stepX, double stepY, double originX, double originY);
    // Each coordinate of magnitude at most tolerance becomes 0; true when any did.
    bool axesSnap(double& x, double& y, double& z, double tolerance) const;

    // The power of two by which the grid step of the last grid draw must be
    // multiplied to keep its points the minimum number of pixels apart (1
    // before any grid draw).
    double getGridZoomMultiplier() const;
    // The world direction the camera looks along (view -z).
    void getCameraDirection(vec3d& direction) const;

    // --- Mouse navigation ---
    //
    // Right drag pans; in a 3D view with Ctrl or Shift held it rotates. A left
    // drag rotates a 3D view while 'A' or 'Q' is held and pans while 'W' is;
    // in the zoom-rectangle mode it fits the dragged box. The press handlers
    // return true when the camera took the press (the canvas then keeps it
    // from the editor); the pixel of a press is the last one OnMouseMotion
    // recorded.

    // Sets the mode and ends any drag; the canvas passes
    // OperationZoomRectangle for its zoom-rectangle command and OperationNone
    // when it stops camera operations or loses the mouse capture.
    void startOperation(OperationMode mode);
    OperationMode getOperationMode() const { return m_operationMode; }
    // A zoom-rectangle drag is under way.
    bool isOperationActive() const { return m_operationActive; }

    bool OnMouseLeftDown();
    bool OnMouseLeftUp();
    bool OnMouseRightDown();
    bool OnMouseRightUp();
    // Reads the depth buffer under the pixel (the 3D cursor position; the
    // canvas's GL context must be current), then processMouseMotion. The
    // double, the canvas's pick tolerance, has no effect.
    bool OnMouseMotion(const vec2i& pixel, double unused, bool use3DPosition);
    // The motion once the 2 x 2 depth block under the pixel is read (in the
    // order glReadPixels returns it; all 1 is background): records the cursor
    // in 2D and 3D and advances a running pan, rotation or zoom rectangle.
    // Without use3DPosition, or when the pick fails, the 3D cursor is the 2D
    // one. True when an operation used the motion.
    bool processMouseMotion(const vec2i& pixel, const std::array<float, 4>& depthBlock, bool use3DPosition);
    // One notch (rotation == delta) zooms in by 1 + 0.3 (zoom step - 1)
    // towards the cursor, or out by the same factor about the view centre,
    // within the zoom limits. Always true.
    bool OnMouseWheel(int rotation, int delta);
    // Changing Ctrl or Shift during a pan or rotation of a 3D view restarts it
    // as the right button would start it now; changing 'A' or 'Q' restarts it
    // as the left button would (it ends when neither is held and 'W' is not).
    void setControlKeyPressed(bool pressed);
    void setShiftKeyPressed(bool pressed);
    void setKeyPressed(unsigned char key, bool pressed);
    // Enters the rotation mode. When the view keeps its own rotation centre
    // and the cursor is over geometry, the picked point becomes the rotation
    // centre and the view centre moves so that the picture stays put.
    void startRotationOperation();

    const vec2i& getMousePosition() const { return m_mousePosition; }
    // The cursor in 2D world coordinates (z = 0), and as picked in 3D.
    const vec3d& getMouseWorld() const { return m_mouseWorld; }
    const vec3d& getMouseWorld3D() const { return m_mouseWorld3D; }
    // The zoom rectangle being dragged: four segments as eight points; empty
    // when none. The canvas draws it stippled.
    const std::vector<vec2d>& getZoomRectOutline() const { return m_zoomRectOutline; }

    // --- Drawing aids (inside a frame that startGL opened) ---

    // The grid of points on the world multiples of step * multiplier, the
    // multiplier the smallest power of two that keeps the points minPixels
    // apart (written to *multiplier when given). Nothing is drawn when
    // minPixels or the step in pixels is not positive. Colour, point size
    // and the vertex-array client state are the caller's.
    void drawGridGL(double step, int minPixels, double* multiplier) const;
    // The grid drawGridGL would draw: the cached lattice (rebuilt when the
    // step, the spacing or the viewport changed), the multiplier and the
    // model-view matrix that lays it out. False, and nothing to draw, when
    // minPixels or the step in pixels is not positive.
    bool prepareGrid(double step, int minPixels, double& multiplier, matrix4x4& modelView) const;
    const std::vector<vec3d>& getGridPoints() const { return m_gridPoints; }
    // The scale bracket under one grid cell at the lower-left corner; length
    // is the grid multiplier. anchor receives its corner for the caption.
    void drawUnitGL(double length, vec2d* anchor) const;
    // The lines x = 0 and y = 0 across the visible rectangle, in the
    // caller's colour.
    void drawAxisGL() const;
    // The world axes in 3D, turning from colour (t = 0) to red, green and
    // blue (t = 1).
    void draw3DAxisGL(const vec4f& colour, double t) const;
    // The small axis triad in the lower-left corner, turned like the view;
    // labelPositions receives the pixels of the letters X, Y and Z.
    void draw3DAxisGL(double alpha, std::vector<vec3d>& labelPositions) const;

    // --- State stack ---

    // Saves the matrices and the current, previous and interpolated views.
    // The viewport, the other named views, the operation and the caches are
    // not saved. Pops must match pushes of the same owner.
    void pushState();
    // Restores the last saved state (the current view's values into whatever
    // view is current now) and drops it; nothing when none is saved.
    void popState();
    std::size_t getStateCount() const { return m_states.size(); }

    // The result and the hit flag of the last 3D cursor pick.
    bool m_mouse3DValid = false;
    bool m_mouseOverGeometry = false;

    // The interpolated view carries its own rotation centre; set by the
    // canvas before every frame.
    bool m_ownRotationCentre = false;
    // World size of one pixel at the last 3D pick; the canvas multiplies it by
    // its pick tolerance in pixels.
    mutable double m_pixelWorldSize = 0.0;

private:
    // The 3D pick once the depth values of the 2 x 2 block at the pixel are
    // read (the order glReadPixels returns them: the pixel, the one to its
    // right, then the two of the row above).
    bool pickFromDepths(const vec2d& pixel, const float depths[4], vec3d& world, bool& overGeometry,
                        bool snapToGrid, double gridStep, bool snapToAxes) const;
    // p M with the translation, the fourth column ignored.
    static vec3d transformAffine(const matrix4x4& m, const vec3d& p);
    // p M divided by its homogeneous coordinate.
    static vec3d transformProjective(const matrix4x4& m, const vec3d& p);
    vec2d pixelToWorld2D(double px, double py) const;
    // The same through `view`.
    vec2d pixelToWorld2D(const CameraView& view, double px, double py) const;
    // The visible rectangle of `view` at the present viewport.
    VisibleRect visibleRectOf(const CameraView& view) const;
    double fitZoom(double sizeX, double sizeY) const;
    void updateVisibleRect();
    CameraView makeDefaultView() const;
    // Reads the 2 x 2 depth block at the pixel (GL).
    void readDepthBlock(const vec2d& pixel, float depths[4]) const;
    // The exact inverse of pixelToWorld2D through the given view.
    vec2d worldToPixel2D(const CameraView& view, const vec2d& world) const;
    void startPanOperation();
    // Ends a pan or rotation; false when none runs.
    bool endDragOperation();

    std::map<std::wstring, CameraView> m_views;
    CameraView* m_currentView = nullptr;
    CameraView m_previousView;
    CameraView m_interpolatedView;
    double m_defaultZoom;
    double m_zoomStep;
    double m_minZoom;
    double m_maxZoom;
    double m_rotationSpeed;
    // Grid cache: step and minimum pixel spacing of the last grid draw and
    // its lattice; drawing is const, the cache is not part of the picture.
    mutable double m_gridStep = 0.0;
    mutable std::int32_t m_gridMinPixels = 0;
    mutable std::vector<vec3d> m_gridPoints;
    vec2i m_viewportSize;
    vec2i m_mousePosition;
    vec3d m_mouseWorld3D;
    vec3d m_mouseWorld;
    matrix4x4 m_viewMatrix;
    matrix4x4 m_invViewMatrix;
    matrix4x4 m_projectionMatrix;
    matrix4x4 m_screenProjectionMatrix;
    matrix4x4 m_viewProjectionMatrix;
    matrix4x4 m_invViewProjectionMatrix;
    matrix4x4 m_rotationMatrix;
    matrix4x4 m_panZoomMatrix;
    VisibleRect m_visibleRect;

    OperationMode m_operationMode = OperationNone;
    bool m_operationActive = false;
    // Element 0: the pixel where the running pan or rotation started.
    std::vector<vec2i> m_dragPixels;
    // Element 0: the first corner of the zoom rectangle (2D world).
    std::vector<vec3d> m_dragWorld;
    std::vector<vec2d> m_zoomRectOutline;
    // Panning: the view centre at the press; rotating: the base angles.
    vec2d m_dragOrigin;
    matrix4x4 m_rotationStart;
    bool m_controlKey = false;
    bool m_shiftKey = false;
    std::bitset<256> m_keys;

    vec3d m_sceneMin;
    vec3d m_sceneMax;
    // The grid's cached points must be rebuilt (viewport changed).
    mutable bool m_gridDirty = false;
    std::deque<State> m_states;
};

} // namespace Veltrin

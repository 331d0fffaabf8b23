#pragma once

// The rules behind the canvas's cursor position: whether snapping applies, whether the view needs a
// 3D cursor, the report-page grid, the label under a pixel and the see-through area under the cursor
// in a 3D view of the areas. Plain functions over plain values; the canvas gathers the values from
// its editors and camera.

#include "math/matrix4x4.h"
#include "math/vec2.h"
#include "math/vec3.h"

#include <vector>

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
class GraphExtrusionGUIManager;
} // namespace ci::geometry

namespace Veltrin
{

class Camera2DGUIManager;
struct LabelScreenInfo;

namespace canvas
{

// What the snapping decision reads of the canvas, its editors and its camera. Operation modes and
// steps of an editor that is absent are not read.
struct SnapState
{
    bool hasLinesEditor = false;
    bool hasLabelEditor = false;
    bool hasResultsManager = false;
    bool cameraAnimating = false;
    // The saved-views manager prints.
    bool printing = false;
    // The camera runs a pan, rotation or zoom-rectangle operation.
    bool cameraOperation = false;
    int viewMode = 0;
    int linesOperation = 0;
    int linesStep = 0;
    bool reportShown = false;
    // The step counter of the label editor's current operation.
    int labelStep = 0;
    // The elements-groups editor is the 3D section-element editor.
    bool elements3D = false;
    // The operation mode of the elements-groups editor (3D) or its current operation mode (2D).
    int elementsOperation = 0;
    int elementsStep = 0;
    int extrusionOperation = 0;
    // The ruler is armed or measuring.
    bool rulerOn = false;
};

// Whether the cursor snaps now.
bool performSnap(const SnapState& state);

// Whether the cursor position must be picked in 3D: the graph-extrusion view, the 3D elements and
// boundary editors in their views, and the results of a 3D simulation.
bool needs3DMousePosition(int viewMode, bool elements3D, bool boundary3D, bool results3D);

// A grid step that snaps: positive and finite. Any other step (a report page of zero size, a grid
// size of 0 in the settings) snaps nothing, so no editor is ever handed a position that is not a
// number.
bool isGridStep(double step);

// Grid and axes snapping of the camera's conversion, as asked for: both off while the space bar is
// held or when the grid step does not snap.
struct GridSnapRequest
{
    bool grid = false;
    bool axes = false;
};
GridSnapRequest cameraGridSnap(bool gridOn, bool axesOn, bool spaceNotHeld, double gridStep);

// Moves `position` onto the grid of `divisions` steps per side of the report page from pageMin to
// pageMax (from the lower corner, 0.3 steps tolerance, no axes). Nothing moves when the page has
// no extent in x or y or there are no divisions. True when a coordinate moved.
bool snapToReportGrid(ci::math::vec2<double>& position, const ci::math::vec2<double>& pageMin,
                      const ci::math::vec2<double>& pageMax, int divisions);

// The snap switches of the settings ("snap" and "grid_size" of "grid_and_axis").
struct SnapSettings
{
    bool grid = false;
    bool axes = false;
    bool vertices = false;
    bool lines = false;
    bool intersections = false;
    bool ortho = false;
    double gridSize = 1.0;
};

// Grid steps across the report page's width and height: the paper's grid and the report
// cursor's snapping grid.
constexpr int reportGridDivisions = 40;

// The report page's corners and its grid divisions, while a report page is shown.
struct ReportGrid
{
    ci::math::vec2<double> pageMin;
    ci::math::vec2<double> pageMax;
    int divisions = 0;
};

// Where the cursor ends up: the position the editors receive, where the snap mark goes, and
// whether the editor snapped (onto a perpendicular foot: grid snapped).
struct CursorSnap
{
    ci::math::vec3<double> mouse;
    ci::math::vec3<double> mark;
    bool gridSnapped = false;
    bool editorSnapped = false;
};

// The largest angle of a perpendicular snap the canvas asks of the editors, in single precision.
constexpr float perpendicularSnapAngle = 0.2f;

// Snaps the cursor of a flat view (and of any report page): the grid candidate from the report grid
// or the camera's grid, then the editor's geometry with a tolerance of 8 pixels, else the camera's
// own grid and axes (through the depth buffer when `view3D`, which needs the canvas's GL context).
// `snap` comes in with the unsnapped position in `mouse` and `mark`; `position` is that position
// in the plane. While the space bar is held only the unsnapped position is used.
void snapFlatCursor(const Camera2DGUIManager& camera,
                    const ci::geometry::Graph2DGUIManagerBase<double>* editor,
                    const ci::math::vec2<double>& pixel, const ci::math::vec2<double>& position,
                    const SnapSettings& settings, bool spaceNotHeld, const ReportGrid* report, bool view3D,
                    CursorSnap& snap);

// Snaps the cursor of the 3D editors (graph extrusion, 3D section elements): the editor moves the
// camera's raw 3D position onto its vertices and lines within 8 pixels, writing `mouse` and
// `mark`. Nothing moves while the space bar is held or without an editor.
void snap3DEditorCursor(const Camera2DGUIManager& camera,
                        const ci::geometry::GraphExtrusionGUIManager* editor,
                        const ci::math::vec3<double>& raw, const SnapSettings& settings, bool spaceNotHeld,
                        CursorSnap& snap);

// The id of the label drawn last whose rectangle (border included) holds the pixel; -1 for none.
int labelAtPixel(const std::vector<LabelScreenInfo>& labels, const ci::math::vec2<int>& pixel);

// One area as the see-through hit test sees it: its closed outline, drawn as a prism of its
// material's thickness with its material's opacity.
struct SeeThroughArea
{
    const std::vector<ci::math::vec2<double>>* outline = nullptr;
    double opacity = 1.0;
    double thickness = 0.0;
};

// The nearest area that is not opaque and whose projected prism holds the pixel (within
// `tolerance` pixels of its hull). On a hit `position` receives a point just beside the middle of
// the area's first outline edge, at z = 0, for the areas editor to pick the area by, and `index`
// the area's place in `areas`. Outline points that do not project to finite pixels (at or behind
// the eye) are left out.
bool transparentHitTest(const std::vector<SeeThroughArea>& areas,
                        const ci::math::matrix4x4<double>& viewProjection,
                        const ci::math::vec2<int>& viewport, const ci::math::vec2<int>& pixel,
                        double tolerance, ci::math::vec3<double>& position, int& index);

} // namespace canvas
} // namespace Veltrin

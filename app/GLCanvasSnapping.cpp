/*
 * Decides whether the pointer snaps, where a snapped cursor lands, and which label or see-through
 * area lies under a pixel. The functions keep no state: the canvas passes in its modes, settings
 * and records, and answers come back as return values or through reference arguments. Cursor
 * positions pass from the grid to the editor and, if neither a page nor an editor settles them, to
 * the camera. Hit tests work in pixels with y counted downwards from the top.
 */
#include "GLCanvasSnapping.h"

#include "Camera2DGUIManager.h"
#include "GLCanvasUtil.h"
#include "Graph2DGUIManagerBaseInst.h"
#include "RenderingContext.h"
#include "geometry/Hull2D.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"

#include <cmath>
#include <limits>
#include <map>

namespace Veltrin::canvas
{

namespace
{

using vec2d = ci::math::vec2<double>;
using vec2i = ci::math::vec2<int>;

// Operations 2 to 12 and 15 upwards snap at any step, 14 only once its step has left 0, and 0, 1
// and 13 not at all.
bool linesEditorSnaps(int operation, int step)
{
    return (operation >= 2 && operation <= 12) || operation > 14 || (operation == 14 && step != 0);
}

bool elements3DSnaps(int operation)
{
    return operation == 0 || operation == 1 || operation == 2 || operation == 4 || operation == 5;
}

bool elements2DSnaps(int operation, int step)
{
    return operation == 7 || operation == 8 || operation == 11 || (operation == 13 && step != 0);
}

// Clip coordinates of p (z given) and their pixel: false when p lies at or behind the eye or the
// pixel is not a finite int.
bool projectToPixel(const ci::math::matrix4x4<double>& m, const vec2d& p, double z, const vec2i& viewport,
                    vec2i& pixel, double& depth)
{
    // Points are row vectors, so the translation sits in m[12] to m[14]. The negated test below
    // also rejects a NaN w.
    const double w = p.x * m[3] + p.y * m[7] + z * m[11] + m[15];
    if (!(w > 0.0))
        return false;
    const double nx = (p.x * m[0] + p.y * m[4] + z * m[8] + m[12]) / w;
    const double ny = (p.x * m[1] + p.y * m[5] + z * m[9] + m[13]) / w;
    const double nz = (p.x * m[2] + p.y * m[6] + z * m[10] + m[14]) / w;
    const double px = viewport.x * (nx + 1.0) / 2.0;
    // Clip y points up and pixel y down: in a viewport 600 high, ny = 0.5 gives 600 - 0.75 * 600 =
    // 150. The limit is checked before the casts because converting a double outside the int range
    // is undefined.
    const double py = viewport.y - (ny + 1.0) / 2.0 * viewport.y;
    constexpr double limit = static_cast<double>(std::numeric_limits<int>::max());
    if (!(std::abs(px) < limit && std::abs(py) < limit && std::isfinite(nz)))
        return false;
    pixel = vec2i(static_cast<int>(px), static_cast<int>(py));
    depth = nz;
    return true;
}

// The pixel lies inside the closed hull, or within `tolerance` pixels outside any of its edges.
bool hullHolds(const std::vector<vec2i>& hull, const vec2i& pixel, double tolerance)
{
    for (std::size_t i = 0; i + 1 < hull.size(); ++i)
    {
        const double dx = static_cast<double>(hull[i + 1].x) - hull[i].x;
        const double dy = static_cast<double>(hull[i + 1].y) - hull[i].y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // Repeated points have no direction and would divide by zero.
        if (length == 0.0)
            continue;
        // Signed distance from the edge's line, positive on the side taken as outside. For the
        // edge (0,0) to (10,0) the pixel (5,-3) gives 3 and (5,3) gives -3, so the hull's turning
        // direction matters.
        const double outside = (dy * (pixel.x - hull[i].x) - dx * (pixel.y - hull[i].y)) / length;
        if (outside > tolerance)
            return false;
    }
    return !hull.empty();
}

} // namespace

// The first two checks veto snapping, even with the ruler on. After them each test can only grant
// it, and the ruler decides when none has.
bool performSnap(const SnapState& s)
{
    if (!s.hasLinesEditor || !s.hasLabelEditor || !s.hasResultsManager || s.cameraAnimating || s.printing)
        return false;
    if (s.cameraOperation)
        return false;
    if (s.viewMode == ViewConstructionLines && linesEditorSnaps(s.linesOperation, s.linesStep))
        return true;
    if (isResultMode(s.viewMode) && (s.reportShown || s.labelStep > 0))
        return true;
    if (s.viewMode == ViewElementsGroups && s.elements3D && elements3DSnaps(s.elementsOperation))
        return true;
    if ((s.viewMode == ViewElementsGroups || s.viewMode == ViewTemperature) && !s.elements3D &&
        elements2DSnaps(s.elementsOperation, s.elementsStep))
        return true;
    if (s.viewMode == ViewGraphExtrusion && s.extrusionOperation == 1)
        return true;
    return s.rulerOn;
}

bool needs3DMousePosition(int viewMode, bool elements3D, bool boundary3D, bool results3D)
{
    if (viewMode == ViewGraphExtrusion)
        return true;
    if (viewMode == ViewElementsGroups)
        return elements3D;
    if (viewMode == ViewBoundary)
        return boundary3D;
    return isResultMode(viewMode) && results3D;
}

// Rejects NaN, infinity, zero and negative steps, none of which can span a grid.
bool isGridStep(double step)
{
    return std::isfinite(step) && step > 0.0;
}

GridSnapRequest cameraGridSnap(bool gridOn, bool axesOn, bool spaceNotHeld, double gridStep)
{
    const bool usable = spaceNotHeld && isGridStep(gridStep);
    return GridSnapRequest{gridOn && usable, axesOn && usable};
}

// A page 2 wide with 10 divisions has steps of 0.2, counted from pageMin. Without a positive
// division count and page size the position stays as given.
bool snapToReportGrid(vec2d& position, const vec2d& pageMin, const vec2d& pageMax, int divisions)
{
    if (divisions <= 0)
        return false;
    const double stepX = (pageMax.x - pageMin.x) / divisions;
    const double stepY = (pageMax.y - pageMin.y) / divisions;
    if (!isGridStep(stepX) || !isGridStep(stepY))
        return false;
    return Camera2DGUIManager::gridSnap(position.x, position.y, stepX, stepY, pageMin.x, pageMin.y);
}

// The grid candidate comes first, then the editor's answer, which may replace it; a report page or
// an editor snap ends there. Otherwise the camera is asked again, this time with the axes
// included.
void snapFlatCursor(const Camera2DGUIManager& camera,
                    const ci::geometry::Graph2DGUIManagerBase<double>* editor, const vec2d& pixel,
                    const vec2d& position, const SnapSettings& settings, bool spaceNotHeld,
                    const ReportGrid* report, bool view3D, CursorSnap& snap)
{
    const double gridStep = settings.gridSize * camera.getGridZoomMultiplier();
    const GridSnapRequest own = cameraGridSnap(settings.grid, settings.axes, spaceNotHeld, gridStep);
    vec2d candidate = position;
    if (report)
    {
        if (settings.grid && spaceNotHeld)
            snapToReportGrid(candidate, report->pageMin, report->pageMax, report->divisions);
    }
    else
        camera.screenToWorld(pixel, candidate, own.grid, gridStep, false);

    // Without an editor's answer (none, or the space bar held) the grid candidate stands.
    vec2d snapped = candidate;
    if (spaceNotHeld && editor)
    {
        // The editor takes a 2D mark, so a copy goes in and only x and y return; z is kept. The
        // reach is 8 pixels turned into world units.
        vec2d mark(snap.mark.x, snap.mark.y);
        snap.editorSnapped = editor->computeSnappedPosition(
            position, candidate, snapped, mark, camera.screenToWorld(8.0),
            static_cast<double>(perpendicularSnapAngle), settings.grid, settings.vertices, settings.lines,
            settings.intersections, settings.ortho, &snap.gridSnapped);
        snap.mark.x = mark.x;
        snap.mark.y = mark.y;
    }
    if (report || snap.editorSnapped)
    {
        snap.mouse.x = snapped.x;
        snap.mouse.y = snapped.y;
        return;
    }
    if (view3D)
    {
        bool overGeometry = false;
        ci::math::vec3<double> world = snap.mouse;
        // If the camera gives no position, mouse and mark stay as they came in. Otherwise mouse
        // takes x and y and keeps its z, while mark takes the whole point.
        if (camera.screenToWorld(pixel, world, overGeometry, 0.0, own.grid, gridStep, own.axes))
        {
            snap.mouse.x = world.x;
            snap.mouse.y = world.y;
            snap.mark = world;
        }
        return;
    }
    vec2d world;
    camera.screenToWorld(pixel, world, own.grid, gridStep, own.axes);
    snap.mouse.x = snap.mark.x = world.x;
    snap.mouse.y = snap.mark.y = world.y;
}

void snap3DEditorCursor(const Camera2DGUIManager& camera,
                        const ci::geometry::GraphExtrusionGUIManager* editor,
                        const ci::math::vec3<double>& raw, const SnapSettings& settings, bool spaceNotHeld,
                        CursorSnap& snap)
{
    // With the space bar held or no editor, the whole snap result is left untouched.
    if (!spaceNotHeld || !editor)
        return;
    snap.editorSnapped = editor->computeSnappedPosition(raw, camera.screenToWorld(8.0), settings.vertices,
                                                        settings.lines, snap.mouse, snap.mark);
}

// Records are searched from last to first, so the later of two overlapping labels wins. Both
// borders count: x = 10 with width 20 holds pixels 10 to 30. No hit gives -1.
int labelAtPixel(const std::vector<LabelScreenInfo>& labels, const vec2i& pixel)
{
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
    {
        if (it->x <= pixel.x && pixel.x <= it->x + it->width && it->y <= pixel.y &&
            pixel.y <= it->y + it->height)
            return it->labelId;
    }
    return -1;
}

bool transparentHitTest(const std::vector<SeeThroughArea>& areas,
                        const ci::math::matrix4x4<double>& viewProjection, const vec2i& viewport,
                        const vec2i& pixel, double tolerance, ci::math::vec3<double>& position, int& index)
{
    // Below this an area counts as opaque (one unit in the last place under 1).
    constexpr double opaque = 0.9999999999999998;
    // Sorted by mean depth, so begin() is the nearest hit. Areas of exactly equal depth share a
    // key, and the later one replaces the earlier.
    std::map<double, int> byDepth;
    std::vector<vec2i> projected;
    std::vector<vec2i> hull;
    for (std::size_t i = 0; i < areas.size(); ++i)
    {
        const SeeThroughArea& area = areas[i];
        // Two points are the minimum because the position below is taken from the first edge.
        if (!area.outline || area.opacity >= opaque || area.outline->size() < 2)
            continue;
        projected.clear();
        double depthSum = 0.0;
        int topPoints = 0;
        // Where no top point lies before the eye, the bottom face gives the depth.
        double bottomDepthSum = 0.0;
        int bottomPoints = 0;
        for (const vec2d& p : *area.outline)
        {
            vec2i bottom;
            vec2i top;
            double bottomDepth = 0.0;
            double topDepth = 0.0;
            if (projectToPixel(viewProjection, p, 0.0, viewport, bottom, bottomDepth))
            {
                projected.push_back(bottom);
                bottomDepthSum += bottomDepth;
                ++bottomPoints;
            }
            if (projectToPixel(viewProjection, p, area.thickness, viewport, top, topDepth))
            {
                projected.push_back(top);
                depthSum += topDepth;
                ++topPoints;
            }
        }
        if (topPoints == 0 && bottomPoints == 0)
            continue;
        // Bottom and top points go into one hull, which encloses the whole extruded area on
        // screen.
        ci::geometry::hull2d(projected, hull);
        if (hullHolds(hull, pixel, tolerance))
            byDepth[topPoints > 0 ? depthSum / topPoints : bottomDepthSum / bottomPoints] =
                static_cast<int>(i);
    }
    if (byDepth.empty())
        return false;
    index = byDepth.begin()->second;
    const std::vector<vec2d>& outline = *areas[static_cast<std::size_t>(index)].outline;
    const vec2d& p0 = outline[0];
    const vec2d& p1 = outline[1];
    double ux = p1.x - p0.x;
    double uy = p1.y - p0.y;
    const double length = std::sqrt(ux * ux + uy * uy);
    // A first edge of zero length keeps the direction at 0, and the position is then its midpoint
    // without a shift.
    if (length > 0.0)
    {
        ux /= length;
        uy /= length;
    }
    position = ci::math::vec3<double>((p0.x + p1.x) / 2.0 - tolerance * uy,
                                      (p0.y + p1.y) / 2.0 + tolerance * ux, 0.0);
    return true;
}

} // namespace Veltrin::canvas

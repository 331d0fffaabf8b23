#pragma once

// The rules of the result drawing that need no GL: the colour range of a
// map, the alpha test of a view mode, the options of a result view, the fade
// of the subdivision, and where isotherm labels and minimum-temperature
// values go.

#include "geometry/LabelBoxLayout.h"
#include "math/matrix4x4.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"

#include <array>
#include <vector>

namespace Veltrin
{

// The factor that maps the colour range [lo, hi] onto [0, 1]: 1 / (hi - lo)
// while the range exceeds the double machine epsilon, otherwise hi - lo
// itself, so that an empty range shows the gradient's first colour.
double colorRangeScale(double lo, double hi);

enum class AlphaCompare
{
    less,
    equal,
    greater
};

// The alpha test of a result map. Mode 2 ("more") keeps alpha above the
// value and is off at or below 0, mode 0 ("less") keeps alpha below it and is
// off at or above 1, mode 1 ("equal") is always on; any other mode is off.
struct AlphaTest
{
    bool enabled = false;
    AlphaCompare compare = AlphaCompare::less;
    float reference = 0.0f;
};
AlphaTest alphaTestFor(int alphaMode, float alphaValue);

// The keys of a result view's rendering settings, at their defaults when
// missing. "show_triangulation_in_3d" defaults to false in the isotherm view.
struct ResultViewOptions
{
    bool showTriangulation3D = true;
    bool showCavities = true;
    bool transparency = false;
    bool minTemperaturePoints = false;
    bool condensation = false;
    bool showTemperature = true;
    bool showAreas = false;
    bool showBoundary = false;

    static ResultViewOptions read(const ci::ParameterMap& params, bool isothermView);
};

// What the 3D temperature, isotherm and flow drawing does in one frame.
// mode: 0 temperature, 1 temperature with isotherms, 2 flow; any other mode
// draws no map, only the areas and the decorations. cameraOperation is the
// camera's current operation mode (1 and 2 turn or move the view).
struct Results3DFrame
{
    // The map is see-through: by polygon stipple or by blending.
    bool transparency = false;
    bool stipple = false;
    bool blend = false;
    // The map itself; isotherms adds the isotherm texture to the temperature.
    bool temperatureMap = false;
    bool isotherms = false;
    bool flowMap = false;
    bool triangulation = false;
    bool minTemperaturePoints = false;
    bool labels = false;

    static Results3DFrame plan(int mode, const ResultViewOptions& options, bool stipple,
                               bool forceTransparency, bool drawLabels, bool view3D, int cameraOperation,
                               bool cameraAnimating);
};

// The steps of 2^-24 of the window depth that keep two drawings of one
// surface apart in depth in a 3D result view: the model's faces behind the
// result drawn on them, the subdivision's wires in front of it. The two take
// different single-precision paths to their depths (the fixed pipeline and
// the result programs), which may differ by a few float steps of the view
// depth of the scene's farthest corner. Relative to the depth range of the
// projection that is many steps when the scene is shallow along the view, as
// a wall seen square on is; the slope factor of a polygon offset is 0 there.
// At least 1, at most 10,000 (under a thousandth of the depth range); 1 for a
// projection without a depth range.
double sameSurfaceDepthUnits(const ci::math::vec3<double>& sceneMin, const ci::math::vec3<double>& sceneMax,
                             const ci::math::matrix4x4<double>& view,
                             const ci::math::matrix4x4<double>& projection);

// The window depth (a fraction of the projection's depth range) of `units`
// steps of 2^-24, at least 4 (a window depth computed in single precision
// near the far end moves in steps of 2^-24, which a smaller shift may round
// away), or of the depth buffer's own step where that is coarser (a buffer
// of fewer than 24 bits; 0 bits counts as 24). It is not a polygon offset's
// units: those count the buffer's own smallest step, 2^-32 in the 32-bit
// buffer a window may get (where the same units move a surface 256 times
// less) and one that varies with the depth in a floating-point buffer.
double sameSurfaceDepthShift(double units, int depthBits);

// The projection that draws every point `shift` farther in window depth
// (nearer for a negative shift), for an orthographic and a perspective one
// alike: the clip depth gains 2 shift times the clip w.
ci::math::matrix4x4<double> depthShiftedProjection(const ci::math::matrix4x4<double>& projection,
                                                   double shift);

// Whether `point` lies within `tolerance` of a triangle of a surface
// (`positions` taken three by three through `indices`, wound
// counter-clockwise on the side the drawing shows) that faces the viewer of
// `view`: seen through the view, its winding is counter-clockwise and it is
// turned more than about 0.06 degrees out of edge-on. A point on an edge
// counts when any triangle at it faces the viewer.
bool onFacingTriangle(const ci::math::vec3<double>& point,
                      const std::vector<ci::math::vec3<float>>& positions,
                      const std::vector<unsigned int>& indices, const ci::math::matrix4x4<double>& view,
                      double tolerance);

// The sub-map under key, or an empty map.
const ci::ParameterMap& subMapOrEmpty(const ci::ParameterMap& map, const char* key);

// The subdivision's alpha while the camera moves between the 2D and the 3D
// view: faded in towards a 3D view, out towards a 2D one, as it is otherwise.
float triangulationAlpha(float alpha, bool current3D, bool previous3D, double interpolation);

using ScreenPoint = ci::math::vec2<double>;

// The unit direction from a to b, (0, 0) when they coincide.
ScreenPoint screenDirection(const ScreenPoint& a, const ScreenPoint& b);

// The layout request of an isotherm value on its own isotherm: `line` is the
// isotherm's strip in screen pixels and `anchor` the point of it the value
// belongs to (a strip's first or last point, as the isotherm records give
// them; on a closed strip `atLast` tells which). `cover` is what the label
// covers with its text's top-left corner at (0, 0), the text w x h. The
// text's centre stands on the line: where the anchor is, moved in from a
// strip end by `inset` plus half the label's extent along the line there,
// so that it does not hang past the end; from there the label may move
// along the whole line, and nowhere else.
ci::geometry::LabelRequest isothermLabelRequest(std::vector<ci::geometry::LabelPoint> line,
                                                const ScreenPoint& anchor, bool atLast, double width,
                                                double height, const ci::geometry::LabelBox& cover,
                                                double inset, int priority);

// The five places a minimum-temperature value may take, in the order they
// are tried: at the point, below, below left, above, above left.
std::array<ScreenPoint, 5> minTemperatureAnchors(const ScreenPoint& s, double width, double height,
                                                 double textScale);

} // namespace Veltrin

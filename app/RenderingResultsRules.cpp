#include "RenderingResultsRules.h"

#include "parameter/Parameters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrin
{

double colorRangeScale(double lo, double hi)
{
    const double range = hi - lo;
    return range > std::numeric_limits<double>::epsilon() ? 1.0 / range : range;
}

AlphaTest alphaTestFor(int alphaMode, float alphaValue)
{
    AlphaTest test;
    test.reference = alphaValue;
    switch (alphaMode)
    {
    case 2:
        test.enabled = alphaValue > 0.0f;
        test.compare = AlphaCompare::greater;
        break;
    case 1:
        test.enabled = true;
        test.compare = AlphaCompare::equal;
        break;
    case 0:
        test.enabled = alphaValue < 1.0f;
        test.compare = AlphaCompare::less;
        break;
    default:
        break;
    }
    return test;
}

const ci::ParameterMap& subMapOrEmpty(const ci::ParameterMap& map, const char* key)
{
    static const ci::ParameterMap none;
    const ci::ParameterMap* found = ci::pparam(key, map);
    return found != nullptr ? *found : none;
}

ResultViewOptions ResultViewOptions::read(const ci::ParameterMap& params, bool isothermView)
{
    ResultViewOptions o;
    o.showTriangulation3D = !isothermView;
    ci::get_param("show_triangulation_in_3d", params, o.showTriangulation3D);
    ci::get_param("show_cavities", params, o.showCavities);
    ci::get_param("transparency", params, o.transparency);
    ci::get_param("min_temperature_points", params, o.minTemperaturePoints);
    ci::get_param("condensation", params, o.condensation);
    ci::get_param("show_temperature", params, o.showTemperature);
    ci::get_param("show_areas", params, o.showAreas);
    ci::get_param("show_boundary", params, o.showBoundary);
    return o;
}

Results3DFrame Results3DFrame::plan(int mode, const ResultViewOptions& options, bool stipple,
                                    bool forceTransparency, bool drawLabels, bool view3D, int cameraOperation,
                                    bool cameraAnimating)
{
    Results3DFrame f;
    f.transparency = options.transparency || forceTransparency;
    f.stipple = f.transparency && stipple;
    f.blend = f.transparency && !stipple;
    f.temperatureMap = mode == 0 || mode == 1;
    f.isotherms = mode == 1;
    f.flowMap = mode == 2;
    f.triangulation = options.showTriangulation3D && view3D;
    // Over a see-through map the markers would stand in front of faces they
    // lie behind.
    f.minTemperaturePoints = !f.transparency && options.minTemperaturePoints && (mode == 0 || mode == 1);
    // The labels are placed from an image drawn for the view at rest; while
    // the view turns, moves or animates they would lag behind it.
    f.labels = mode == 1 && drawLabels && cameraOperation != 1 && cameraOperation != 2 && !cameraAnimating;
    return f;
}

float triangulationAlpha(float alpha, bool current3D, bool previous3D, double interpolation)
{
    if (current3D && !previous3D)
        return static_cast<float>(alpha * interpolation);
    if (!current3D && previous3D)
        return static_cast<float>(alpha * (1.0 - interpolation));
    return alpha;
}

ScreenPoint screenDirection(const ScreenPoint& a, const ScreenPoint& b)
{
    const ScreenPoint d(b.x - a.x, b.y - a.y);
    const double length = std::hypot(d.x, d.y);
    return length > 0.0 ? ScreenPoint(d.x / length, d.y / length) : d;
}

ScreenPoint isothermLabelAnchor(const ScreenPoint& s, const ScreenPoint& firstDirection,
                                const ScreenPoint& lastDirection, bool first, double width, double textScale,
                                double offset)
{
    ScreenPoint anchor(s.x, s.y - 7.0 * textScale);
    const double distance = textScale * offset;
    if (first)
    {
        anchor.x -= distance * firstDirection.x;
        anchor.y -= distance * firstDirection.y;
        if (firstDirection.x > 0.0)
            anchor.x -= width;
    }
    else
    {
        anchor.x += distance * lastDirection.x;
        anchor.y += distance * lastDirection.y;
        if (lastDirection.x < 0.0)
            anchor.x -= width;
    }
    return anchor;
}

ScreenPoint containedLabelAnchor(const ScreenPoint& s, double width, double height, int screenWidth,
                                 int screenHeight)
{
    ScreenPoint anchor = s;
    if (anchor.x + width > screenWidth - 2.0)
        anchor.x -= width;
    if (anchor.y + height > screenHeight - 2.0)
        anchor.y -= height;
    return anchor;
}

std::array<ScreenPoint, 5> minTemperatureAnchors(const ScreenPoint& s, double width, double height,
                                                 double textScale)
{
    const double m = 5.0 * textScale;
    return {ScreenPoint(s.x, s.y), ScreenPoint(s.x, s.y + m), ScreenPoint(s.x - width, s.y + m),
            ScreenPoint(s.x, s.y - (m + height)), ScreenPoint(s.x - width, s.y - (m + height))};
}

double sameSurfaceDepthUnits(const ci::math::vec3<double>& sceneMin, const ci::math::vec3<double>& sceneMax,
                             const ci::math::matrix4x4<double>& view,
                             const ci::math::matrix4x4<double>& projection)
{
    // Matrices act on row vectors: a point's view depth is x m2 + y m6 + z m10 + m14.
    double largest = 0.0;
    for (const double x : {sceneMin.x, sceneMax.x})
        for (const double y : {sceneMin.y, sceneMax.y})
            for (const double z : {sceneMin.z, sceneMax.z})
                largest = std::max(largest, std::abs(x * view[2]) + std::abs(y * view[6]) +
                                                std::abs(z * view[10]) + std::abs(view[14]));
    // A window depth step per view depth unit is |p10| / 2; a float step of
    // `largest` is about largest x 2^-24, the depth buffer's step 2^-24: the
    // two paths' depths differ by some such steps, 16 of them allowed for.
    const double units = 16.0 * largest * std::abs(projection[10]) / 2.0;
    if (!std::isfinite(units))
        return 1.0;
    return std::clamp(units, 1.0, 10000.0);
}

} // namespace Veltrin

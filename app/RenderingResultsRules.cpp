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

namespace
{

using ci::geometry::LabelPoint;

double distanceBetween(const LabelPoint& a, const ScreenPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The length along the line of its point nearest p (the shorter length on
// equal distances).
double lengthAlongOf(const std::vector<LabelPoint>& line, const ScreenPoint& p)
{
    double best = std::numeric_limits<double>::infinity();
    double at = 0.0;
    double length = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i)
    {
        const LabelPoint& a = line[i - 1];
        const LabelPoint& b = line[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double span = std::hypot(dx, dy);
        const double u =
            span > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (span * span), 0.0, 1.0) : 0.0;
        const double d = std::hypot(a.x + u * dx - p.x, a.y + u * dy - p.y);
        if (d < best)
        {
            best = d;
            at = length + u * span;
        }
        length += span;
    }
    return at;
}

// The unit direction of the line's first (or last) stretch of some length.
ScreenPoint endDirection(const std::vector<LabelPoint>& line, bool last)
{
    const std::size_t n = line.size();
    for (std::size_t i = 1; i < n; ++i)
    {
        const LabelPoint& a = last ? line[n - i] : line[i - 1];
        const LabelPoint& b = last ? line[n - 1 - i] : line[i];
        const ScreenPoint d = screenDirection({a.x, a.y}, {b.x, b.y});
        if (d.x != 0.0 || d.y != 0.0)
            return d;
    }
    return {};
}

} // namespace

ci::geometry::LabelRequest isothermLabelRequest(std::vector<LabelPoint> line, const ScreenPoint& anchor,
                                                bool atLast, double width, double height,
                                                const ci::geometry::LabelBox& cover, double inset,
                                                int priority)
{
    ci::geometry::LabelRequest request;
    request.priority = priority;
    if (line.empty())
        return request;
    const double total = ci::geometry::labelPathLength(line);
    // An anchor within half a pixel of an end starts from that end.
    const double toFirst = distanceBetween(line.front(), anchor);
    const double toLast = distanceBetween(line.back(), anchor);
    const bool first = toFirst <= 0.5 && (toFirst < toLast || (toFirst == toLast && !atLast));
    const bool last = !first && toLast <= 0.5;
    double start = first ? 0.0 : last ? total : lengthAlongOf(line, anchor);
    if (first || last)
    {
        // Half the label's extent along the line's direction at that end.
        const ScreenPoint d = endDirection(line, last);
        const double half = 0.5 * (std::abs(d.x) * cover.width + std::abs(d.y) * cover.height);
        const double in = std::max(inset, 0.0) + half;
        start = first ? std::min(in, 0.5 * total) : std::max(total - in, 0.5 * total);
    }
    const LabelPoint at = ci::geometry::labelPathPoint(line, start);
    request.candidates.push_back(
        {at.x - 0.5 * width + cover.x, at.y - 0.5 * height + cover.y, cover.width, cover.height});
    ci::geometry::LabelPath path;
    path.points = std::move(line);
    path.start = start;
    request.path = std::move(path);
    return request;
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

double sameSurfaceDepthShift(double units, int depthBits)
{
    const int bits = depthBits > 0 ? std::min(depthBits, 24) : 24;
    return std::max(units, 4.0) * std::ldexp(1.0, -bits);
}

ci::math::matrix4x4<double> depthShiftedProjection(const ci::math::matrix4x4<double>& projection,
                                                   double shift)
{
    // Row vectors: element 4 i + 2 gives the clip depth, 4 i + 3 the clip w.
    ci::math::matrix4x4<double> shifted = projection;
    for (int i = 0; i < 4; ++i)
        shifted[4 * i + 2] += 2.0 * shift * projection[4 * i + 3];
    return shifted;
}

namespace
{

using Vec3 = ci::math::vec3<double>;

// The point of triangle abc nearest p (Ericson, Real-Time Collision
// Detection, 5.1.5).
Vec3 nearestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 ap = p - a;
    const double d1 = ab.dot(ap);
    const double d2 = ac.dot(ap);
    if (d1 <= 0.0 && d2 <= 0.0)
        return a;
    const Vec3 bp = p - b;
    const double d3 = ab.dot(bp);
    const double d4 = ac.dot(bp);
    if (d3 >= 0.0 && d4 <= d3)
        return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0)
        return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const double d5 = ab.dot(cp);
    const double d6 = ac.dot(cp);
    if (d6 >= 0.0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0)
        return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const double denominator = 1.0 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

Vec3 inView(const ci::math::matrix4x4<double>& view, const Vec3& p)
{
    return {p.x * view[0] + p.y * view[4] + p.z * view[8] + view[12],
            p.x * view[1] + p.y * view[5] + p.z * view[9] + view[13],
            p.x * view[2] + p.y * view[6] + p.z * view[10] + view[14]};
}

} // namespace

bool onFacingTriangle(const ci::math::vec3<double>& point,
                      const std::vector<ci::math::vec3<float>>& positions,
                      const std::vector<unsigned int>& indices, const ci::math::matrix4x4<double>& view,
                      double tolerance)
{
    // The sine of the smallest turn out of edge-on that counts as facing: a
    // standard view is about 4e-8 rad off its axes, so its side faces stay edge-on.
    constexpr double facing = 1e-3;
    const auto corner = [&positions](unsigned int i)
    {
        const auto& p = positions[i];
        return Vec3(p.x, p.y, p.z);
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        if (indices[t] >= positions.size() || indices[t + 1] >= positions.size() ||
            indices[t + 2] >= positions.size())
            continue;
        const Vec3 a = corner(indices[t]);
        const Vec3 b = corner(indices[t + 1]);
        const Vec3 c = corner(indices[t + 2]);
        const Vec3 gap = point - nearestOnTriangle(point, a, b, c);
        if (gap.dot(gap) > tolerance * tolerance)
            continue;
        // The normal as the view sees it: the winding on screen, the view's
        // own zoom of x and y included.
        const Vec3 va = inView(view, a);
        const Vec3 normal = (inView(view, b) - va).cross(inView(view, c) - va);
        const double length = std::sqrt(normal.dot(normal));
        if (length > 0.0 && normal.z > facing * length)
            return true;
    }
    return false;
}

} // namespace Veltrin

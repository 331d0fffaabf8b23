/*
 * Keeps the view of one drawing, with its matrices, window size and report page, and converts
 * points between world coordinates, window pixels and page-relative report coordinates. init
 * stores everything, including the inverted matrices, and must run before the conversions, which
 * only read. The report conversions all take their unit from reportUnit and pass values through
 * unchanged when there is no usable page. The caller hands project a matrix and the unproject
 * methods an inverse, so the same code serves the normal and the report view.
 */
#include "LabelScreenSettings.h"

#include <Eigen/Core>
#include <Eigen/LU>

#include <cfloat>
#include <cmath>

namespace Veltrin
{

namespace label_screen_detail
{

// The inverse of a view-projection. Affine matrices (the orthographic camera)
// go through the math library's inverse; a projective one (a perspective
// projection) needs the general inverse, which the library does not give.
// A singular matrix gives the identity, so that what is mapped stays finite.
ci::math::matrix4x4<double> invert(const ci::math::matrix4x4<double>& m)
{
    // Elements 3, 7, 11 and 15 are the bottom row of a column-major matrix; 0, 0, 0, 1 there means
    // that w stays 1.
    const bool affine = std::abs(m[15] - 1.0) <= 1e-5 && std::abs(m[3]) <= 1e-6 && std::abs(m[7]) <= 1e-5 &&
                        std::abs(m[11]) <= 1e-5;
    if (affine)
        return m.inverse();
    ci::math::matrix4x4<double> result;
    // The storage order does not matter: the inverse of the transpose is the
    // transpose of the inverse.
    const Eigen::Map<const Eigen::Matrix4d> source(m.data());
    Eigen::Matrix4d inverse;
    bool invertible = false;
    source.computeInverseWithCheck(inverse, invertible, 1e-300);
    // The threshold above turns away only determinants that are practically zero, so the result is
    // also checked for infinities and NaN.
    if (!invertible || !inverse.allFinite())
        return result;
    Eigen::Map<Eigen::Matrix4d>(result.data()) = inverse;
    return result;
}

} // namespace label_screen_detail

// The report pixel scale compares the page's pixels per inch with the given dpi: 1000 pixels
// across 0.254 m of paper, about 10 inches, are 100 per inch, which at 50 dpi gives 2. Outside a
// report, or when a width or the dpi is not positive, m_reportPixelScale keeps its earlier value.
void LabelScreenSettings::init(const matrix4x4& viewProj, const matrix4x4& reportViewProj, int width,
                               int height, double textScale, bool report,
                               const ci::math::vec2<double>& pageMin, const ci::math::vec2<double>& pageMax,
                               const ci::math::vec2<double>& imageMin, const ci::math::vec2<double>& imageMax,
                               float paperWidth, float pageWidthPixels, int dpi, bool is3D,
                               int reportGridDivisions)
{
    m_viewProj = viewProj;
    m_viewProjInv = label_screen_detail::invert(viewProj);
    m_reportViewProj = reportViewProj;
    m_reportViewProjInv = label_screen_detail::invert(reportViewProj);
    m_width = width;
    m_height = height;
    m_textScale = textScale;
    m_report = report;
    m_pageMin = pageMin;
    m_pageMax = pageMax;
    m_imageMin = imageMin;
    m_imageMax = imageMax;
    m_paperWidth = paperWidth;
    m_pageWidthPixels = pageWidthPixels;
    m_dpi = dpi;
    m_3D = is3D;
    m_reportGridDivisions = reportGridDivisions;

    // 39.3701 inches per metre; single precision, as the report labels were laid out with.
    if (dpi > 0 && paperWidth > FLT_EPSILON && pageWidthPixels > FLT_EPSILON && report)
        m_reportPixelScale =
            static_cast<double>(pageWidthPixels / (paperWidth * 39.3701f) / static_cast<float>(dpi));
}

// The width of the page in world units, which is the length of one report unit on all axes. 0
// tells the callers to map nothing.
float LabelScreenSettings::reportUnit() const
{
    if (!m_report)
        return 0.0f;
    const auto width = static_cast<float>(m_pageMax.x - m_pageMin.x);
    // A page without a usable width maps nothing: dividing by it would store
    // infinite coordinates in a dragged report label.
    return std::isfinite(width) && width > 0.0f ? width : 0.0f;
}

// Report coordinates start at the page centre and are measured in page widths. On a page from (0,
// 0) to (200, 100), the point (0.5, 0.25) maps to (100 + 100, 50 + 50) = (200, 100), the upper
// right corner; y too is scaled by the width.
void LabelScreenSettings::reportToWorld(const ci::math::vec3<float>& r, ci::math::vec3<float>& w) const
{
    const float pw = reportUnit();
    if (pw == 0.0f)
    {
        w = r;
        return;
    }
    const auto cx = static_cast<float>((m_pageMin.x + m_pageMax.x) / 2.0);
    const auto cy = static_cast<float>((m_pageMin.y + m_pageMax.y) / 2.0);
    w = ci::math::vec3<float>(cx + r.x * pw, cy + r.y * pw, r.z * pw);
}

// The reverse of reportToWorld, with the same centre and unit, so that a point converted there and
// back returns to its place up to rounding. On the page above, x 150 gives (150 - 100) / 200 =
// 0.25.
void LabelScreenSettings::worldToReport(const ci::math::vec3<float>& w, ci::math::vec3<float>& r) const
{
    const float pw = reportUnit();
    if (pw == 0.0f)
    {
        r = w;
        return;
    }
    const auto cx = static_cast<float>((m_pageMin.x + m_pageMax.x) / 2.0);
    const auto cy = static_cast<float>((m_pageMin.y + m_pageMax.y) / 2.0);
    const float inv = 1.0f / pw;
    r = ci::math::vec3<float>((w.x - cx) * inv, (w.y - cy) * inv, w.z * inv);
}

// A size has no position, so the page centre is left out and only the unit is applied; z becomes
// 0.
void LabelScreenSettings::reportSizeToWorld(const ci::math::vec2<float>& size,
                                            ci::math::vec3<float>& world) const
{
    const float pw = reportUnit();
    if (pw == 0.0f)
    {
        world = ci::math::vec3<float>(size.x, size.y, 0.0f);
        return;
    }
    world = ci::math::vec3<float>(size.x * pw, size.y * pw, 0.0f);
}

// The reverse of reportSizeToWorld for x and y.
void LabelScreenSettings::worldSizeToReport(const ci::math::vec2<float>& size,
                                            ci::math::vec2<float>& report) const
{
    const float pw = reportUnit();
    if (pw == 0.0f)
    {
        report = size;
        return;
    }
    report = ci::math::vec2<float>(size.x / pw, size.y / pw);
}

// Maps a world point to window pixels with y up, the frame of the label layout. The matrix is
// column-major, with the translation in elements 12 to 14. Depth is not computed. The division by
// w makes perspective views work; x / w = 0.5 in a window 800 wide gives 800 * 0.75 = 600.
ci::math::vec2<double> LabelScreenSettings::project(const matrix4x4& viewProj,
                                                    const ci::math::vec3<double>& p) const
{
    const double* m = viewProj.data();
    const double x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    const double y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
    const double w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
    return {m_width * (x / w * 0.5 + 0.5), m_height * (y / w * 0.5 + 0.5)};
}

namespace label_screen_detail
{

// Takes a point in device coordinates from -1 to 1 back to the world. The device depth is taken as
// 0, which is why elements 8 to 11 do not appear: the result lies on that depth plane, not
// necessarily at the depth of a point projected before.
ci::math::vec3<double> fromDevice(const ci::math::matrix4x4<double>& inv, double nx, double ny)
{
    const double* m = inv.data();
    const double x = nx * m[0] + ny * m[4] + m[12];
    const double y = nx * m[1] + ny * m[5] + m[13];
    const double z = nx * m[2] + ny * m[6] + m[14];
    // Stays 1 for an affine inverse; for a perspective one the division is needed to get the
    // actual point.
    const double w = nx * m[3] + ny * m[7] + m[15];
    return {x / w, y / w, z / w};
}

} // namespace label_screen_detail

ci::math::vec3<double> LabelScreenSettings::unproject(const matrix4x4& viewProjInv,
                                                      const ci::math::vec2<double>& screen) const
{
    return label_screen_detail::fromDevice(viewProjInv, (screen.x / m_width - 0.5) * 2.0,
                                           (screen.y / m_height - 0.5) * 2.0);
}

// The same for mouse positions, whose y counts down from the top: mouse y 0 becomes device y 1,
// the upper edge.
ci::math::vec3<double> LabelScreenSettings::unprojectMouse(const matrix4x4& viewProjInv,
                                                           const ci::math::vec2<double>& mouse) const
{
    return label_screen_detail::fromDevice(viewProjInv, (mouse.x / m_width - 0.5) * 2.0,
                                           (1.0 - mouse.y / m_height - 0.5) * 2.0);
}

} // namespace Veltrin

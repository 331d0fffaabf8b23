#pragma once

// What a frame tells the labels about the screen they are drawn on: the
// matrices that take world and report-page points to the screen, the window
// size, the text scale, and the report page when the frame shows one (its
// corners in world units, its scale and value, its grid division count).
// The canvas fills one per frame; the label editor keeps a copy.

#include "math/matrix4x4.h"
#include "math/vec2.h"

namespace Veltrin
{

struct LabelScreenSettings
{
    using matrix4x4 = ci::math::matrix4x4<double>;
    using vec2 = ci::math::vec2<double>;

    // The division count of the report page's grid when nothing else is set.
    static constexpr int defaultReportDivisions = 40;

    void init(const matrix4x4& viewProjection, const matrix4x4& pageProjection, int width, int height,
              double textScale, bool report, const vec2& pageMin, const vec2& pageMax, const vec2& areaMin,
              const vec2& areaMax, float pageScale, float pageWidthPixels, int pageValue, bool view3D,
              int reportDivisions);

    // World to screen (view then projection), and report page to screen.
    matrix4x4 m_viewProjection;
    matrix4x4 m_pageProjection;
    int m_iWidth = 0;
    int m_iHeight = 0;
    double m_dTextScale = 1.0;
    // The frame shows the report page: labels of the page are drawn, those
    // of the screen are not.
    bool m_bReport = false;
    // The page and its printable area, lower and upper corners.
    vec2 m_pageMin;
    vec2 m_pageMax;
    vec2 m_areaMin;
    vec2 m_areaMax;
    float m_fPageScale = 1.0f;
    float m_fPageWidthPixels = 0.0f;
    int m_iPageValue = 0;
    bool m_b3DView = false;
    int m_iReportDivisions = defaultReportDivisions;
};

} // namespace Veltrin

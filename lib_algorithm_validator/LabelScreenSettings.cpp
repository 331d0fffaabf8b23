/*
 * Takes over one frame's screen and report-page values in a single call, stored as given and
 * without checks. Every field is overwritten, so nothing of an earlier frame remains and no
 * default survives: a division count of 0 stays 0 and does not become 40.
 */
#include "LabelScreenSettings.h"

namespace Veltrin
{

void LabelScreenSettings::init(const matrix4x4& viewProjection, const matrix4x4& pageProjection, int width,
                               int height, double textScale, bool report, const vec2& pageMin,
                               const vec2& pageMax, const vec2& areaMin, const vec2& areaMax, float pageScale,
                               float pageWidthPixels, int pageValue, bool view3D, int reportDivisions)
{
    m_viewProjection = viewProjection;
    m_pageProjection = pageProjection;
    m_iWidth = width;
    m_iHeight = height;
    m_dTextScale = textScale;
    m_bReport = report;
    m_pageMin = pageMin;
    m_pageMax = pageMax;
    m_areaMin = areaMin;
    m_areaMax = areaMax;
    m_fPageScale = pageScale;
    m_fPageWidthPixels = pageWidthPixels;
    m_iPageValue = pageValue;
    m_b3DView = view3D;
    m_iReportDivisions = reportDivisions;
}

} // namespace Veltrin

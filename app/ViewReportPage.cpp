// The report page of a saved view: its paper format, and where the page and
// the model image lie in the camera's plane for a scene box. Every setting is
// read with a fallback of its own; settings that would make the page
// degenerate (a zoom, scale, width or ratio that is not a positive number, a
// resolution that is not positive) are taken at that fallback, so that the
// label frames and the printout never divide by zero.

#include "View.h"

#include "Camera2DGUIManager.h"

#include "parameter/Parameters.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Veltrin
{

namespace
{

constexpr float a4Width = 0.21f;
constexpr float a4LandscapeWidth = 0.297f;
constexpr float a4Ratio = 1.4142135f;
constexpr float a4LandscapeRatio = 0.70710677f;
constexpr int fallbackDpi = 96;

// Places a page of `extent` along one axis: against the image's low side
// (less the margin), against its high side (plus the margin), or centred on
// `centre`.
void placeAlongAxis(bool atLow, bool atHigh, double imageLow, double imageHigh, double centre, double extent,
                    double margin, double& pageLow, double& pageHigh)
{
    if (atLow)
    {
        pageLow = imageLow - margin;
        pageHigh = pageLow + extent;
    }
    else if (atHigh)
    {
        pageHigh = imageHigh + margin;
        pageLow = pageHigh - extent;
    }
    else
    {
        pageLow = centre - extent / 2.0;
        pageHigh = centre + extent / 2.0;
    }
}

// The active "report" sub-map, or null.
const ci::ParameterMap* activePage(const ci::ParameterMap& parameters)
{
    const auto report = parameters.find("report");
    if (report == parameters.end())
        return nullptr;
    const auto* page = boost::any_cast<ci::ParameterMap>(&report->second);
    if (!page)
        return nullptr;
    const auto active = page->find("active");
    if (active == page->end())
        return nullptr;
    const bool* flag = boost::any_cast<bool>(&active->second);
    return flag && *flag ? page : nullptr;
}

float positiveSetting(const ci::ParameterMap& page, const char* key, float fallback)
{
    float value = fallback;
    ci::get_param(key, page, value);
    return std::isfinite(value) && value > 0.0f ? value : fallback;
}

std::string textSetting(const ci::ParameterMap& page, const char* key, const char* fallback)
{
    std::string value = fallback;
    ci::get_param(key, page, value);
    return value;
}

bool flagSetting(const ci::ParameterMap& page, const char* key)
{
    bool value = false;
    ci::get_param(key, page, value);
    return value;
}

void paperFormat(const ci::ParameterMap& page, float& width, float& height, float& ratio)
{
    ratio = positiveSetting(page, "custom_aspect_ratio", 1.0f);
    width = positiveSetting(page, "custom_width", 1.0f) / 1000.0f;
    const std::string layout = textSetting(page, "layout", "a4_vertical");
    if (layout == "a4_vertical")
    {
        ratio = a4Ratio;
        width = a4Width;
    }
    else if (layout == "a4_horizontal")
    {
        ratio = a4LandscapeRatio;
        width = a4LandscapeWidth;
    }
    height = width * ratio;
}

} // namespace

bool View::getReportPaperSize(float& width, float& height, float& ratio) const
{
    const ci::ParameterMap* page = activePage(m_viewSettings.m_parameters);
    if (!page)
        return false;
    paperFormat(*page, width, height, ratio);
    return true;
}

bool View::getReportPage(const vec3& boxMin, const vec3& boxMax, const Camera2DGUIManager& camera,
                         double depth, vec2& pageMin, vec2& pageMax) const
{
    vec2 imageMin;
    vec2 imageMax;
    float paperWidth = 0.0f;
    int dpi = 0;
    return getReportPaper(boxMin, boxMax, camera, depth, pageMin, pageMax, imageMin, imageMax, paperWidth, dpi);
}

bool View::getReportPaper(const vec3& boxMin, const vec3& boxMax, const Camera2DGUIManager& camera,
                          double depth, vec2& pageMin, vec2& pageMax, vec2& imageMin, vec2& imageMax,
                          float& paperWidth, int& dpi) const
{
    vec3 m = boxMin;
    vec3 M = boxMax;
    // An empty project has an inverted box.
    if (m.x >= M.x || m.y >= M.y)
    {
        m = vec3(0.0, 0.0, 0.0);
        M = vec3(1.0, 1.0, 1.0);
    }
    const ci::ParameterMap* page = activePage(m_viewSettings.m_parameters);
    if (!page)
        return false;

    const bool blank = flagSetting(*page, "blank");
    const double s = positiveSetting(*page, "scale", 1.0f);
    float width = 0.0f;
    float height = 0.0f;
    float ratio = 1.0f;
    paperFormat(*page, width, height, ratio);
    const double r = ratio;
    const std::string hAlign = textSetting(*page, "h_align", "center");
    const std::string vAlign = textSetting(*page, "v_align", "top");
    const double z = positiveSetting(*page, "zoom", 0.9f);

    vec3 rotationCentre;
    vec3 c;
    vec3 e;
    double fittedZoom = 0.0;
    camera.zoomExtent(m, M, z, depth, rotationCentre, c, e, fittedZoom);

    vec2 iMin(0.0, 0.0);
    vec2 iMax(0.0, 0.0);
    if (!blank)
    {
        iMin = vec2(c.x - e.x / (2.0 * z), c.y - e.y / (2.0 * z));
        iMax = vec2(c.x + e.x / (2.0 * z), c.y + e.y / (2.0 * z));
    }

    // The smallest page of ratio r that holds the needed size.
    const double sx = e.x / (s * z);
    const double sy = e.y / (s * z);
    double w = sx;
    double h = sx * r;
    if (!(sy < sx * r))
    {
        h = sy;
        w = sy / r;
    }
    const double margin =
        std::min(0.03 * std::min(w, h), 0.5 * s * std::min(sy - (iMax.y - iMin.y), sx - (iMax.x - iMin.x)));

    placeAlongAxis(hAlign == "left", hAlign == "right", iMin.x, iMax.x, c.x, w, margin, pageMin.x, pageMax.x);
    placeAlongAxis(vAlign == "bottom", vAlign == "top", iMin.y, iMax.y, c.y, h, margin, pageMin.y, pageMax.y);
    imageMin = iMin;
    imageMax = iMax;
    paperWidth = width;
    dpi = fallbackDpi;
    ci::get_param("dpi", *page, dpi);
    if (dpi <= 0)
        dpi = fallbackDpi;
    return true;
}

} // namespace Veltrin

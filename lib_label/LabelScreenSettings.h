#pragma once

// What one redraw tells the labels about the canvas: the camera's
// view-projection and the flat view-projection of the report page (each with
// its inverse), the viewport, the text scale and, while the report page of the
// selected saved view is shown, the page and its print metrics. The canvas
// builds a fresh value for every redraw; the label editor keeps a copy for the
// label operations between redraws.
//
// Frames: world (the model's coordinates), screen pixels (origin bottom-left,
// y up), mouse pixels (origin top-left, y down), viewport fractions, and report
// coordinates (origin at the page centre, unit = the page width, z scaled by
// the same unit). Points are row vectors: clip = (x, y, z, 1) x M.

#include "math/matrix4x4.h"
#include "math/vec2.h"
#include "math/vec3.h"

#include <cstdint>

namespace Veltrin
{

struct LabelScreenSettings
{
    using matrix4x4 = ci::math::matrix4x4<double>;

    LabelScreenSettings() = default;

    // Stores every argument, inverts both matrices and, when the page can
    // tell it, updates the report pixel scale (otherwise it keeps its value).
    void init(const matrix4x4& viewProj, const matrix4x4& reportViewProj, int width, int height,
              double textScale, bool report, const ci::math::vec2<double>& pageMin,
              const ci::math::vec2<double>& pageMax, const ci::math::vec2<double>& imageMin,
              const ci::math::vec2<double>& imageMax, float paperWidth, float pageWidthPixels, int dpi,
              bool is3D, int reportGridDivisions);

    // Between report coordinates and the world; the identity while no usable
    // report page is shown. In and out may be the same object.
    void reportToWorld(const ci::math::vec3<float>& r, ci::math::vec3<float>& w) const;
    void worldToReport(const ci::math::vec3<float>& w, ci::math::vec3<float>& r) const;
    void reportSizeToWorld(const ci::math::vec2<float>& size, ci::math::vec3<float>& world) const;
    void worldSizeToReport(const ci::math::vec2<float>& size, ci::math::vec2<float>& report) const;

    // The world point p through `viewProj` to screen pixels (origin bottom-left).
    ci::math::vec2<double> project(const matrix4x4& viewProj, const ci::math::vec3<double>& p) const;
    // A screen pixel (origin bottom-left) back to the world plane of depth 0
    // through the inverse matrix `viewProjInv`.
    ci::math::vec3<double> unproject(const matrix4x4& viewProjInv,
                                     const ci::math::vec2<double>& screen) const;
    // The same for a mouse pixel (origin top-left, y downwards).
    ci::math::vec3<double> unprojectMouse(const matrix4x4& viewProjInv,
                                          const ci::math::vec2<double>& mouse) const;

    matrix4x4 m_viewProj;
    matrix4x4 m_viewProjInv;
    // The camera's pan and zoom without the 3D rotation, times the projection:
    // the report page and its labels stay flat on the screen.
    matrix4x4 m_reportViewProj;
    matrix4x4 m_reportViewProjInv;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    double m_textScale = 1.0;
    // Screen pixels per printed dot of the report page.
    double m_reportPixelScale = 1.0;
    // The canvas shows the active report page of the selected saved view.
    bool m_report = false;
    // The page in the camera's plane and the model image placed on it
    // ((0, 0) for a blank page).
    ci::math::vec2<double> m_pageMin;
    ci::math::vec2<double> m_pageMax;
    ci::math::vec2<double> m_imageMin;
    ci::math::vec2<double> m_imageMax;
    // Metres.
    float m_paperWidth = 0.0f;
    float m_pageWidthPixels = 0.0f;
    std::int32_t m_dpi = 0;
    bool m_3D = false;
    // Grid steps across the page width and height that the report cursor
    // snaps to and the paper shows.
    std::int32_t m_reportGridDivisions = 40;

private:
    // The page width when report coordinates apply: the report flag is on and
    // the width is positive and finite. Zero otherwise.
    float reportUnit() const;
};

} // namespace Veltrin

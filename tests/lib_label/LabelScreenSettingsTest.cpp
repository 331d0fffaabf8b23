// The coordinate frames of label layout: report transforms, the report pixel
// scale, screen projection and unprojection, and the matrix a label picks.
// Expected values are worked out by hand from the page geometry, the
// OpenGL projection matrices (glOrtho, glFrustum) and 39.3701 inches per metre.

#include "LabelScreenSettings.h"
#include "LabelTestKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace label_screen_test
{

using Veltrin::LabelScreenSettings;
using Matrix = ci::math::matrix4x4<double>;
using V2 = ci::math::vec2<double>;
using V3 = ci::math::vec3<double>;
using label_test::Vec2f;
using label_test::Vec3f;

// glOrtho's matrix in OpenGL's storage order.
Matrix ortho(double l, double r, double b, double t, double n, double f)
{
    Matrix m;
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    return m;
}

// glFrustum's matrix in OpenGL's storage order.
Matrix frustum(double l, double r, double b, double t, double n, double f)
{
    Matrix m;
    m[0] = 2 * n / (r - l);
    m[5] = 2 * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[11] = -1;
    m[14] = -2 * f * n / (f - n);
    m[15] = 0;
    return m;
}

LabelScreenSettings pageSettings(const V2& pageMin, const V2& pageMax, bool report = true)
{
    LabelScreenSettings s;
    s.init(Matrix(), Matrix(), 200, 100, 1.0, report, pageMin, pageMax, V2(), V2(), 0.21f, 800.0f, 96, false,
           40);
    return s;
}

void expectPoint(const Vec3f& p, double x, double y, double z, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 1e-5) << what;
    EXPECT_NEAR(p.y, y, 1e-5) << what;
    EXPECT_NEAR(p.z, z, 1e-5) << what;
}

TEST(LabelScreenSettingsTest, ReportTransformsAndPixelScale)
{
    // A default value: a 0 x 0 viewport takes every point to (0, 0), and there is no page.
    const LabelScreenSettings none;
    for (const V3& p : {V3(0, 0, 0), V3(3, -7, 2), V3(1e6, 1e6, 0)})
    {
        const V2 s = none.project(none.m_viewProj, p);
        EXPECT_EQ(s.x, 0.0);
        EXPECT_EQ(s.y, 0.0);
    }
    EXPECT_EQ(none.m_reportPixelScale, 1.0);
    EXPECT_EQ(none.m_reportGridDivisions, 40);

    const V2 a4Min(0, -5.656854);
    const V2 a4Max(4, 2);
    const double centreY = (-5.656854 + 2) / 2; // -1.828427
    const struct
    {
        const char* name;
        LabelScreenSettings settings;
        bool identity;
    } frames[] = {
        {"default", none, true},
        {"report flag off", pageSettings(a4Min, a4Max, false), true},
        {"page of width 0", pageSettings(V2(1, 0), V2(1, 3)), true},
        {"page of width -1", pageSettings(V2(1, 0), V2(0, 3)), true},
        {"page of width NaN", pageSettings(V2(std::nan(""), 0), V2(1, 3)), true},
        {"page of width 4", pageSettings(a4Min, a4Max), false},
    };
    for (const auto& f : frames)
    {
        SCOPED_TRACE(f.name);
        const LabelScreenSettings& s = f.settings;
        Vec3f out;
        s.worldToReport(Vec3f(1, 2, 3), out);
        Vec2f size;
        s.worldSizeToReport(Vec2f(4, 5), size);
        Vec3f worldSize;
        s.reportSizeToWorld(Vec2f(4, 5), worldSize);
        if (f.identity)
        {
            expectPoint(out, 1, 2, 3, "worldToReport");
            s.reportToWorld(Vec3f(1, 2, 3), out);
            expectPoint(out, 1, 2, 3, "reportToWorld");
            EXPECT_EQ(size.x, 4.0f);
            EXPECT_EQ(size.y, 5.0f);
            expectPoint(worldSize, 4, 5, 0, "reportSizeToWorld");
            continue;
        }
        expectPoint(out, (1 - 2) / 4.0, (2 - centreY) / 4.0, 3 / 4.0, "worldToReport");
        EXPECT_NEAR(size.x, 1.0, 1e-6);
        EXPECT_NEAR(size.y, 1.25, 1e-6);
        expectPoint(worldSize, 16, 20, 0, "reportSizeToWorld");
        // The page centre, the middle of its right edge, and back; in and out one object.
        Vec3f p(0, 0, 0);
        s.reportToWorld(p, p);
        expectPoint(p, 2, -1.828427, 0, "centre");
        s.worldToReport(p, p);
        expectPoint(p, 0, 0, 0, "centre back");
        p = Vec3f(0.5f, 0, 0);
        s.reportToWorld(p, p);
        expectPoint(p, 4, -1.828427, 0, "right edge");
        s.worldToReport(p, p);
        expectPoint(p, 0.5, 0, 0, "right edge back");
        // The top edge lies at half the page's height over its width: 7.656854 / 8.
        s.reportToWorld(Vec3f(0, 7.656854f / 8, 0.25f), p);
        expectPoint(p, 2, 2, 1, "top edge, z in page widths");
    }

    // 800 pixels for an A4 width (0.21 m = 8.267721 in) at 96 dpi: 800 / 8.267721 / 96.
    LabelScreenSettings s = pageSettings(a4Min, a4Max);
    EXPECT_NEAR(s.m_reportPixelScale, 1.007936, 1e-5);
    const double computed = s.m_reportPixelScale;
    s.init(Matrix(), Matrix(), 200, 100, 1.0, true, a4Min, a4Max, V2(), V2(), 0.21f, 400.0f, 0, false, 40);
    EXPECT_EQ(s.m_reportPixelScale, computed) << "dpi 0 keeps the previous scale";
    s.init(Matrix(), Matrix(), 200, 100, 1.0, false, a4Min, a4Max, V2(), V2(), 0.21f, 400.0f, 96, false, 40);
    EXPECT_EQ(s.m_reportPixelScale, computed) << "no report keeps the previous scale";
    for (const int dpi : {0, -96})
    {
        LabelScreenSettings fresh;
        fresh.init(Matrix(), Matrix(), 200, 100, 1.0, true, a4Min, a4Max, V2(), V2(), 0.21f, 800.0f, dpi,
                   false, 40);
        EXPECT_EQ(fresh.m_reportPixelScale, 1.0) << dpi;
    }
    LabelScreenSettings off;
    off.init(Matrix(), Matrix(), 200, 100, 1.0, false, a4Min, a4Max, V2(), V2(), 0.21f, 800.0f, 96, false,
             40);
    EXPECT_EQ(off.m_reportPixelScale, 1.0);
}

TEST(LabelScreenSettingsTest, ProjectionAndUnprojection)
{
    // A 2D view: centre (3, -2), zoom 0.5, then glOrtho(-10, 10, -5, 5, -1, 1) on a 400 x 200 viewport.
    Matrix view;
    view[0] = 0.5;
    view[5] = 0.5;
    view[12] = -3 * 0.5;
    view[13] = 2 * 0.5;
    const Matrix viewProj = view * ortho(-10, 10, -5, 5, -1, 1);
    LabelScreenSettings s;
    s.init(viewProj, viewProj, 400, 200, 1.0, false, V2(), V2(), V2(), V2(), 0, 0, 0, false, 40);
    for (const V3& p : {V3(3, -2, 0), V3(-17.25, 8.5, 0), V3(1e-3, 12345.678, 0), V3(40, -20, 0)})
    {
        const V2 screen = s.project(s.m_viewProj, p);
        const V3 back = s.unproject(s.m_viewProjInv, screen);
        EXPECT_NEAR(back.x, p.x, 1e-9) << p.x;
        EXPECT_NEAR(back.y, p.y, 1e-9) << p.y;
    }
    // The view centre is the middle of the viewport.
    const V2 centre = s.project(s.m_viewProj, V3(3, -2, 0));
    EXPECT_NEAR(centre.x, 200, 1e-9);
    EXPECT_NEAR(centre.y, 100, 1e-9);

    // Hand-computed points on a 200 x 100 viewport.
    const struct
    {
        const char* name;
        Matrix matrix;
        V3 world;
        V2 screen;
        // A screen point and the world point on the plane of depth 0 it unprojects to.
        V2 pick;
        V3 picked;
    } rows[] = {
        // glOrtho(-2, 6, -1, 3, -1, 1): x = 8 (sx / 200) - 2, y = 4 (sy / 100) - 1.
        {"orthographic centre", ortho(-2, 6, -1, 3, -1, 1), V3(2, 1, 0), V2(100, 50), V2(150, 75),
         V3(4, 2, 0)},
        {"orthographic corner", ortho(-2, 6, -1, 3, -1, 1), V3(6, 3, 0.5), V2(200, 100), V2(0, 0),
         V3(-2, -1, 0)},
        // glFrustum(-1, 1, -1, 1, 1, 3): w = -z, depth 0 at z = -1.5.
        {"perspective near", frustum(-1, 1, -1, 1, 1, 3), V3(0.5, -0.25, -2), V2(125, 43.75), V2(125, 43.75),
         V3(0.375, -0.1875, -1.5)},
        {"perspective far", frustum(-1, 1, -1, 1, 1, 3), V3(1, 1, -3), V2(400.0 / 3, 200.0 / 3), V2(200, 100),
         V3(1.5, 1.5, -1.5)},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.name);
        LabelScreenSettings frame;
        frame.init(r.matrix, r.matrix, 200, 100, 1.0, false, V2(), V2(), V2(), V2(), 0, 0, 0, true, 40);
        const V2 screen = frame.project(frame.m_viewProj, r.world);
        EXPECT_NEAR(screen.x, r.screen.x, 1e-9);
        EXPECT_NEAR(screen.y, r.screen.y, 1e-9);
        const V3 picked = frame.unproject(frame.m_viewProjInv, r.pick);
        EXPECT_NEAR(picked.x, r.picked.x, 1e-9);
        EXPECT_NEAR(picked.y, r.picked.y, 1e-9);
        EXPECT_NEAR(picked.z, r.picked.z, 1e-9);
        // The same pixel as the mouse reports it: y from the top.
        const V3 mouse = frame.unprojectMouse(frame.m_viewProjInv, V2(r.pick.x, 100 - r.pick.y));
        EXPECT_NEAR(mouse.x, r.picked.x, 1e-9);
        EXPECT_NEAR(mouse.y, r.picked.y, 1e-9);
        EXPECT_NEAR(mouse.z, r.picked.z, 1e-9);
    }
}

TEST(LabelScreenSettingsTest, LabelsOnTheShownReportPageUseThePageMatrix)
{
    const Matrix camera = frustum(-1, 1, -1, 1, 1, 3);
    const Matrix page = ortho(-2, 6, -1, 3, -1, 1);
    label_test::TestLabel onPage;
    onPage.setLabelParam("anchor_to_report", true);
    const label_test::TestLabel onDrawing;
    const struct
    {
        const label_test::TestLabel* label;
        bool report;
        bool usesPage;
    } rows[] = {
        {&onPage, true, true},
        {&onPage, false, false},
        {&onDrawing, true, false},
        {&onDrawing, false, false},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(std::to_string(r.label == &onPage) + " " + std::to_string(r.report));
        LabelScreenSettings s;
        s.init(camera, page, 200, 100, 1.0, r.report, V2(0, 0), V2(4, 2), V2(), V2(), 0.21f, 800, 96, true,
               40);
        EXPECT_EQ(&r.label->getViewProj(s), r.usesPage ? &s.m_reportViewProj : &s.m_viewProj);
        EXPECT_EQ(&r.label->getViewProjInv(s), r.usesPage ? &s.m_reportViewProjInv : &s.m_viewProjInv);
    }
    // A page label's points are stored in page widths from the centre of the page (0, 0) to (4, 2).
    LabelScreenSettings s;
    s.init(camera, page, 200, 100, 1.0, true, V2(0, 0), V2(4, 2), V2(), V2(), 0.21f, 800, 96, true, 40);
    Vec3f world;
    onPage.getWorldPosition(0, world, s);
    expectPoint(world, 2, 1, 0, "world position of report (0, 0, 0)");
    onPage.setWorldPosition(0, Vec3f(6, 3, 0), s);
    Vec3f stored;
    ci::get_param("position", onPage.getLabelParams(), stored);
    expectPoint(stored, 1, 0.5, 0, "stored in page widths");
}

} // namespace label_screen_test

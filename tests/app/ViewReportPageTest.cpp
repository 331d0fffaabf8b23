// The report page of a saved view: the paper formats, and the page and model
// image placed in the camera's plane. The expected values are hand
// computations from the page rules: the image is the box fitted at the zoom,
// the page the smallest of the paper's ratio that holds the box at the scale,
// set against the image with a margin of 3 % of its smaller side at most.

#include "View.h"

#include "Camera2DGUIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace view_report_page_test
{
namespace
{

using Veltrin::View;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;

// The nearest single-precision value to the square root of 2, as the A4 ratio is held.
constexpr double a4Ratio = static_cast<double>(1.4142135f);

ci::ParameterMap& page(View& view)
{
    return boost::any_cast<ci::ParameterMap&>(view.m_viewSettings.m_parameters.at("report"));
}

View activeView(float zoom, float scale, const char* h = "center", const char* v = "top")
{
    View view;
    ci::ParameterMap& p = page(view);
    p["active"] = true;
    p["zoom"] = zoom;
    p["scale"] = scale;
    p["h_align"] = std::string(h);
    p["v_align"] = std::string(v);
    return view;
}

struct Page
{
    Vec2 pageMin{-111.0, -111.0};
    Vec2 pageMax{-111.0, -111.0};
    Vec2 imageMin{-111.0, -111.0};
    Vec2 imageMax{-111.0, -111.0};
    float paperWidth = -1.0f;
    int dpi = -1;
    bool shown = false;
};

class ViewReportPageTest : public ::testing::Test
{
protected:
    Veltrin::Camera2DGUIManager m_camera{1.0, 1.2, 1e-6, 1e6, 0.005};

    Page layOut(const View& view, const Vec3& min = Vec3(0, 0, 0), const Vec3& max = Vec3(4, 2, 0))
    {
        Page p;
        p.shown = view.getReportPaper(min, max, m_camera, 0.0, p.pageMin, p.pageMax, p.imageMin, p.imageMax,
                                      p.paperWidth, p.dpi);
        return p;
    }
};

TEST_F(ViewReportPageTest, PaperFormats)
{
    struct Case
    {
        const char* layout;
        float width;
        float ratio;
    };
    const Case cases[] = {
        {"a4_vertical", 0.21f, 1.4142135f}, {"a4_horizontal", 0.297f, 0.70710677f}, {"custom", 0.21f, 1.5f},
        {"A4_vertical", 0.21f, 1.5f}, // compared exactly: an unknown layout is the custom one
        {nullptr, 0.21f, 1.4142135f}, // no layout stored: A4 portrait
    };
    for (const Case& c : cases)
    {
        View view = activeView(1.0f, 1.0f);
        page(view)["custom_width"] = 210.0f;
        page(view)["custom_aspect_ratio"] = 1.5f;
        if (c.layout)
            page(view)["layout"] = std::string(c.layout);
        else
            page(view).erase("layout");
        float width = 0.0f;
        float height = 0.0f;
        float ratio = 0.0f;
        const std::string what = c.layout ? c.layout : "(none)";
        ASSERT_TRUE(view.getReportPaperSize(width, height, ratio)) << what;
        EXPECT_EQ(width, c.width) << what;
        EXPECT_EQ(ratio, c.ratio) << what;
        EXPECT_EQ(height, c.width * c.ratio) << what;
    }
    View custom = activeView(1.0f, 1.0f);
    page(custom)["layout"] = std::string("custom");
    page(custom)["custom_width"] = 210.0f;
    page(custom)["custom_aspect_ratio"] = 1.5f;
    float width = 0.0f;
    float height = 0.0f;
    float ratio = 0.0f;
    custom.getReportPaperSize(width, height, ratio);
    EXPECT_NEAR(height, 0.315, 1e-7);
}

TEST_F(ViewReportPageTest, NoActivePageLeavesEveryOutputAsItWas)
{
    View none;
    none.m_viewSettings.m_parameters.erase("report");
    View inactive;
    View noFlag = activeView(1.0f, 1.0f);
    page(noFlag).erase("active");
    View mistyped = activeView(1.0f, 1.0f);
    page(mistyped)["active"] = 1;
    for (const View* view : {static_cast<const View*>(&none), static_cast<const View*>(&inactive),
                             static_cast<const View*>(&noFlag), static_cast<const View*>(&mistyped)})
    {
        const Page p = layOut(*view);
        EXPECT_FALSE(p.shown);
        EXPECT_EQ(p.pageMin.x, -111.0);
        EXPECT_EQ(p.pageMax.y, -111.0);
        EXPECT_EQ(p.imageMin.x, -111.0);
        EXPECT_EQ(p.imageMax.y, -111.0);
        EXPECT_EQ(p.paperWidth, -1.0f);
        EXPECT_EQ(p.dpi, -1);
        float width = 7.0f;
        float height = 7.0f;
        float ratio = 7.0f;
        EXPECT_FALSE(view->getReportPaperSize(width, height, ratio));
        EXPECT_EQ(width + height + ratio, 21.0f);
    }
}

TEST_F(ViewReportPageTest, TheBoxOfFourByTwoAtFullZoomAndScale)
{
    const Page p = layOut(activeView(1.0f, 1.0f));
    ASSERT_TRUE(p.shown);
    EXPECT_DOUBLE_EQ(p.imageMin.x, 0.0);
    EXPECT_DOUBLE_EQ(p.imageMin.y, 0.0);
    EXPECT_DOUBLE_EQ(p.imageMax.x, 4.0);
    EXPECT_DOUBLE_EQ(p.imageMax.y, 2.0);
    // 2 < 4 x 1.4142135: the page is 4 wide and 5.656854 high, with no margin at scale 1.
    EXPECT_DOUBLE_EQ(p.pageMin.x, 0.0);
    EXPECT_DOUBLE_EQ(p.pageMax.x, 4.0);
    EXPECT_DOUBLE_EQ(p.pageMax.y, 2.0);
    EXPECT_NEAR(p.pageMin.y, 2.0 - 5.656854, 1e-6);
    EXPECT_EQ(p.paperWidth, 0.21f);
    EXPECT_EQ(p.dpi, 192) << "a new view's resolution";
}

// The box (0, 0)-(4, 2) at zoom 0.8 and scale 0.9: the image spans 4 / 0.8 by 2 / 0.8 about the
// centre (2, 1), so x from -0.5 to 4.5 and y from -0.25 to 2.25. The page must hold 4 / 0.72 by
// 2 / 0.72; the width decides, W = 50/9 and H = W x ratio. The margin is the smaller of 3 % of W
// (1/6) and 0.45 x the smaller room beside the image (2/0.72 - 2.5 = 5/18), 0.125; without an
// image the room is the needed size itself and the margin is 1/6.
TEST_F(ViewReportPageTest, NineAlignmentsWithAndWithoutAnImage)
{
    const double w = 50.0 / 9.0;
    const double h = w * a4Ratio;
    for (const bool blank : {false, true})
    {
        const double g = blank ? 1.0 / 6.0 : 0.125;
        const double imageLeft = blank ? 0.0 : -0.5;
        const double imageRight = blank ? 0.0 : 4.5;
        const double imageBottom = blank ? 0.0 : -0.25;
        const double imageTop = blank ? 0.0 : 2.25;
        struct Side
        {
            const char* name;
            double min;
            double max;
        };
        const Side across[] = {{"left", imageLeft - g, imageLeft - g + w},
                               {"center", 2.0 - w / 2.0, 2.0 + w / 2.0},
                               {"right", imageRight + g - w, imageRight + g},
                               {"middle", 2.0 - w / 2.0, 2.0 + w / 2.0}};
        const Side up[] = {{"bottom", imageBottom - g, imageBottom - g + h},
                           {"center", 1.0 - h / 2.0, 1.0 + h / 2.0},
                           {"top", imageTop + g - h, imageTop + g},
                           {"Top", 1.0 - h / 2.0, 1.0 + h / 2.0}};
        for (const Side& x : across)
            for (const Side& y : up)
            {
                View view = activeView(0.8f, 0.9f, x.name, y.name);
                page(view)["blank"] = blank;
                const Page p = layOut(view);
                const std::string what = std::string(x.name) + "/" + y.name + (blank ? " blank" : "");
                ASSERT_TRUE(p.shown) << what;
                EXPECT_NEAR(p.pageMin.x, x.min, 1e-6) << what;
                EXPECT_NEAR(p.pageMax.x, x.max, 1e-6) << what;
                EXPECT_NEAR(p.pageMin.y, y.min, 1e-6) << what;
                EXPECT_NEAR(p.pageMax.y, y.max, 1e-6) << what;
                EXPECT_NEAR(p.imageMin.x, imageLeft, 1e-6) << what;
                EXPECT_NEAR(p.imageMax.y, imageTop, 1e-6) << what;
            }
    }
}

TEST_F(ViewReportPageTest, DegenerateSettingsAreTakenAtTheirFallbacks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* key;
        boost::any bad;
        boost::any fallback;
    };
    const Case cases[] = {
        {"zoom", 0.0f, 0.9f},
        {"zoom", static_cast<float>(nan), 0.9f},
        {"zoom", -2.0f, 0.9f},
        {"scale", 0.0f, 1.0f},
        {"scale", nan, 1.0f},
        {"custom_width", 0.0f, 1.0f},
        {"custom_width", nan, 1.0f},
        {"custom_aspect_ratio", 0.0f, 1.0f},
        {"custom_aspect_ratio", nan, 1.0f},
        {"custom_aspect_ratio", std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const Case& c : cases)
    {
        View bad = activeView(0.8f, 0.9f);
        page(bad)["layout"] = std::string("custom");
        page(bad)[c.key] = c.bad;
        View good = bad;
        page(good)[c.key] = c.fallback;
        const Page b = layOut(bad);
        const Page g = layOut(good);
        ASSERT_TRUE(b.shown) << c.key;
        EXPECT_TRUE(std::isfinite(b.pageMin.y) && std::isfinite(b.pageMax.y)) << c.key;
        EXPECT_EQ(b.pageMin.x, g.pageMin.x) << c.key;
        EXPECT_EQ(b.pageMax.y, g.pageMax.y) << c.key;
        EXPECT_EQ(b.pageMin.y, g.pageMin.y) << c.key;
        EXPECT_EQ(b.imageMax.x, g.imageMax.x) << c.key;
        EXPECT_EQ(b.paperWidth, g.paperWidth) << c.key;
    }
}

TEST_F(ViewReportPageTest, ResolutionFallsBackTo96)
{
    struct Case
    {
        const char* what;
        boost::any dpi;
        int expected;
    };
    const Case cases[] = {
        {"missing", boost::any(), 96}, {"negative", -5, 96}, {"zero", 0, 96}, {"stored", 300, 300}};
    for (const Case& c : cases)
    {
        View view = activeView(1.0f, 1.0f);
        page(view).erase("dpi");
        if (!c.dpi.empty())
            page(view)["dpi"] = c.dpi;
        EXPECT_EQ(layOut(view).dpi, c.expected) << c.what;
    }
}

TEST_F(ViewReportPageTest, AnEmptyProjectIsLaidOutOnTheUnitBox)
{
    // Scene extents of an empty project are inverted.
    const double big = std::numeric_limits<double>::max();
    const Page p = layOut(activeView(1.0f, 1.0f), Vec3(big, big, big), Vec3(-big, -big, -big));
    ASSERT_TRUE(p.shown);
    EXPECT_DOUBLE_EQ(p.imageMin.x, 0.0);
    EXPECT_DOUBLE_EQ(p.imageMax.x, 1.0);
    EXPECT_DOUBLE_EQ(p.imageMax.y, 1.0);
    EXPECT_DOUBLE_EQ(p.pageMin.x, 0.0);
    EXPECT_DOUBLE_EQ(p.pageMax.x, 1.0);
    EXPECT_DOUBLE_EQ(p.pageMax.y, 1.0);
    EXPECT_NEAR(p.pageMin.y, 1.0 - a4Ratio, 1e-12);
}

TEST_F(ViewReportPageTest, ARotated3DCameraPlacesThePageInItsPlane)
{
    // A quarter turn about z swaps the box's extents in the camera's plane: 2 wide and 4 high
    // about the box middle (2, 1). The height decides: H = 4 and W = 4 / ratio.
    const double quarter = std::acos(-1.0) / 2.0;
    m_camera.setCurrentView(Veltrin::CameraView(Vec3(), 1.0, quarter, 0.0, 0.0, 0.0, Vec3(), true));
    const Page p = layOut(activeView(1.0f, 1.0f), Vec3(0, 0, 0), Vec3(4, 2, 1));
    ASSERT_TRUE(p.shown);
    EXPECT_NEAR(p.imageMin.x, 1.0, 1e-9);
    EXPECT_NEAR(p.imageMax.x, 3.0, 1e-9);
    EXPECT_NEAR(p.imageMin.y, -1.0, 1e-9);
    EXPECT_NEAR(p.imageMax.y, 3.0, 1e-9);
    EXPECT_NEAR(p.pageMax.y, 3.0, 1e-9);
    EXPECT_NEAR(p.pageMin.y, -1.0, 1e-9);
    EXPECT_NEAR(p.pageMax.x - p.pageMin.x, 4.0 / a4Ratio, 1e-9);
    EXPECT_NEAR((p.pageMax.x + p.pageMin.x) / 2.0, 2.0, 1e-9);
}

} // namespace
} // namespace view_report_page_test

#include "wx_utility/gui/ToolImageFilters.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/srchctrl.h>

#include <array>
#include <memory>
#include <set>
#include <vector>

// Expected values below are worked out by hand from the blend rule
// channel = floor(stroke * t + old * (1 - t)), t = min(n / 4, 1).

namespace
{

using Rgb = std::array<int, 3>;

Rgb pixel(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// A w x h image of one colour, opaque, with the listed pixels fully transparent.
wxImage imageWithHoles(int w, int h, const Rgb& colour, const std::vector<wxPoint>& transparent)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), colour[0], colour[1], colour[2]);
    image.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetAlpha(x, y, wxALPHA_OPAQUE);
    for (const wxPoint& p : transparent)
        image.SetAlpha(p.x, p.y, wxALPHA_TRANSPARENT);
    return image;
}

std::vector<unsigned char> bytes(const wxImage& image)
{
    const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    std::vector<unsigned char> out(image.GetData(), image.GetData() + 3 * n);
    if (image.HasAlpha())
        out.insert(out.end(), image.GetAlpha(), image.GetAlpha() + n);
    return out;
}

TEST(ToolImageFiltersTest, MatchColourReplacesPixelsStrictlyWithinTheTolerance)
{
    struct Case
    {
        Rgb in;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {{10, 20, 30}, true},  {{12, 22, 32}, true},  {{8, 18, 28}, true},  {{13, 20, 30}, false},
        {{10, 17, 30}, false}, {{10, 20, 33}, false}, {{7, 23, 27}, false},
    };
    for (const Case& c : cases)
    {
        wxImage image(1, 1);
        image.SetRGB(0, 0, c.in[0], c.in[1], c.in[2]);
        ci::wx::filterImageConstantColor(image, wxColour(200, 150, 100), wxColour(10, 20, 30), 3);
        const Rgb expected = c.replaced ? Rgb{200, 150, 100} : c.in;
        EXPECT_EQ(pixel(image, 0, 0), expected) << c.in[0] << "," << c.in[1] << "," << c.in[2];
    }
}

TEST(ToolImageFiltersTest, WithoutMatchColourEveryPixelIsPaintedAndAlphaKept)
{
    wxImage image = imageWithHoles(3, 2, {1, 2, 3}, {{0, 0}, {2, 1}});
    image.SetRGB(1, 0, 250, 250, 250);
    image.SetAlpha(1, 1, 77);
    ci::wx::filterImageConstantColor(image, wxColour(100, 110, 120), wxColour(), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixel(image, x, y), (Rgb{100, 110, 120}));
    EXPECT_EQ(image.GetAlpha(0, 0), wxALPHA_TRANSPARENT);
    EXPECT_EQ(image.GetAlpha(2, 1), wxALPHA_TRANSPARENT);
    EXPECT_EQ(image.GetAlpha(1, 1), 77);
    EXPECT_EQ(image.GetAlpha(1, 0), wxALPHA_OPAQUE);
}

TEST(ToolImageFiltersTest, BitmapFilterMatchesWithinThreeAndKeepsAlpha)
{
    wxImage image = imageWithHoles(3, 1, {10, 20, 30}, {{2, 0}});
    image.SetRGB(1, 0, 15, 22, 32);
    image.SetAlpha(0, 0, 90);
    wxBitmap matched(image);
    ci::wx::filterBitmapConstantColor(matched, wxColour(200, 150, 100), wxColour(12, 22, 32));
    const wxImage m = matched.ConvertToImage();
    ASSERT_TRUE(m.HasAlpha());
    EXPECT_EQ(pixel(m, 0, 0), (Rgb{200, 150, 100}));
    EXPECT_EQ(pixel(m, 1, 0), (Rgb{15, 22, 32})) << "a channel 3 away is not matched";
    EXPECT_EQ(m.GetAlpha(0, 0), 90);
    EXPECT_EQ(m.GetAlpha(2, 0), wxALPHA_TRANSPARENT);

    wxBitmap whole(image);
    ci::wx::filterBitmapConstantColor(whole, wxColour(1, 2, 3), wxColour());
    const wxImage w = whole.ConvertToImage();
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(pixel(w, x, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(w.GetAlpha(0, 0), 90);
}

TEST(ToolImageFiltersTest, StrokeBlendsAQuarterPerTransparentNeighbour)
{
    const Rgb old{40, 80, 120};
    const wxColour stroke(200, 0, 100);
    struct Case
    {
        const char* what;
        int w, h, width;
        std::vector<wxPoint> transparent;
        wxPoint probe;
        Rgb expected;
    };
    const std::vector<Case> cases = {
        // 200*.25+40*.75 = 80, 0+80*.75 = 60, 100*.25+120*.75 = 115
        {"one transparent neighbour", 3, 3, 1, {{0, 0}}, {1, 1}, {80, 60, 115}},
        // t = .5: 120, 40, 110
        {"two transparent neighbours", 3, 3, 1, {{0, 0}, {2, 2}}, {1, 1}, {120, 40, 110}},
        // t = .75: 160, 20, 105
        {"three transparent neighbours", 3, 3, 1, {{0, 0}, {2, 0}, {2, 2}}, {1, 1}, {160, 20, 105}},
        {"four transparent neighbours", 3, 3, 1, {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, {1, 1}, {200, 0, 100}},
        {"six transparent neighbours",
         3,
         3,
         1,
         {{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}},
         {1, 1},
         {200, 0, 100}},
        {"only opaque neighbours", 4, 4, 1, {{0, 0}}, {2, 2}, old},
        // Outside pixels do not count: a corner pixel sees one transparent pixel.
        {"border counts only pixels inside", 2, 1, 1, {{1, 0}}, {0, 0}, {80, 60, 115}},
        {"width 2 reaches two pixels away", 5, 5, 2, {{0, 0}}, {2, 2}, {80, 60, 115}},
        {"width 1 does not", 5, 5, 1, {{0, 0}}, {2, 2}, old},
        {"a transparent pixel keeps its colour", 3, 3, 1, {{0, 0}, {1, 1}}, {1, 1}, old},
    };
    for (const Case& c : cases)
    {
        wxImage image = imageWithHoles(c.w, c.h, old, c.transparent);
        const std::vector<unsigned char> alphaBefore(image.GetAlpha(), image.GetAlpha() + c.w * c.h);
        ci::wx::filterImageStrokeInside(image, stroke, c.width);
        EXPECT_EQ(pixel(image, c.probe.x, c.probe.y), c.expected) << c.what;
        EXPECT_EQ(std::vector<unsigned char>(image.GetAlpha(), image.GetAlpha() + c.w * c.h), alphaBefore)
            << c.what;
    }
}

TEST(ToolImageFiltersTest, StrokeChangesNothingWithoutWidthOrAlpha)
{
    const wxImage withAlpha = imageWithHoles(3, 3, {40, 80, 120}, {{0, 0}, {2, 2}});
    wxImage opaque(3, 3);
    opaque.SetRGB(wxRect(0, 0, 3, 3), 40, 80, 120);
    struct Case
    {
        const char* what;
        wxImage image;
        int width;
    };
    const std::vector<Case> cases = {
        {"width 0", withAlpha, 0},
        {"negative width", withAlpha, -2},
        {"no alpha plane", opaque, 1},
    };
    for (const Case& c : cases)
    {
        wxImage image = c.image.Copy();
        ci::wx::filterImageStrokeInside(image, wxColour(200, 0, 100), c.width);
        EXPECT_EQ(bytes(image), bytes(c.image)) << c.what;
    }
}

TEST(ToolImageFiltersTest, DisabledColourIsHalfwayToWhiteUnlessGiven)
{
    struct Case
    {
        wxColour tool, disabled;
        Rgb expected;
    };
    const std::vector<Case> cases = {
        {wxColour(100, 100, 100), wxColour(), {177, 177, 177}}, // (100 + 255) / 2 = 177
        {wxColour(255, 255, 255), wxColour(), {255, 255, 255}},
        {wxColour(0, 10, 254), wxColour(), {127, 132, 254}},
        {wxColour(100, 100, 100), wxColour(1, 2, 3), {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        wxImage image(2, 2);
        wxImage disabled(2, 2);
        ci::wx::filterToolImagesConstantColor(image, disabled, c.tool, c.disabled, wxColour(), 0);
        EXPECT_EQ(pixel(image, 1, 1), (Rgb{c.tool.Red(), c.tool.Green(), c.tool.Blue()}));
        EXPECT_EQ(pixel(disabled, 1, 1), c.expected);
    }
}

TEST(ToolImageFiltersTest, ToolImagesBecomeSilhouettesAndOnlyTheImageGetsTheStroke)
{
    wxImage image = imageWithHoles(3, 3, {9, 9, 9}, {{0, 0}});
    wxImage disabled = imageWithHoles(3, 3, {9, 9, 9}, {{0, 0}});
    ci::wx::filterToolImagesConstantColor(image, disabled, wxColour(100, 100, 100), wxColour(),
                                          wxColour(200, 0, 100), 1);
    // Image: grey 100, then one transparent neighbour blends a quarter of the stroke in:
    // 200*.25+100*.75 = 125, 0+75 = 75, 25+75 = 100.
    EXPECT_EQ(pixel(image, 1, 1), (Rgb{125, 75, 100}));
    EXPECT_EQ(pixel(image, 2, 2), (Rgb{100, 100, 100}));
    EXPECT_EQ(pixel(disabled, 1, 1), (Rgb{177, 177, 177}));
    EXPECT_EQ(image.GetAlpha(0, 0), wxALPHA_TRANSPARENT);
    EXPECT_EQ(disabled.GetAlpha(0, 0), wxALPHA_TRANSPARENT);

    // Invalid images are left alone, and a valid one beside them is still painted.
    wxImage none;
    wxImage single(1, 1);
    ci::wx::filterToolImagesConstantColor(none, single, wxColour(100, 100, 100), wxColour(), wxColour(), 0);
    EXPECT_FALSE(none.IsOk());
    EXPECT_EQ(pixel(single, 0, 0), (Rgb{177, 177, 177}));
}

wxBitmap colouredBitmap(const Rgb& colour)
{
    wxImage image = imageWithHoles(16, 16, colour, {{0, 0}});
    return wxBitmap(image);
}

TEST(ToolImageFiltersTest, ToolBarRecoloursToolsButNotSkippedIdsSeparatorsOrControls)
{
    std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(new wxFrame(nullptr, wxID_ANY, "tool bar"),
                                                       [](wxFrame* f) { f->Destroy(); });
    auto* toolBar = new wxAuiToolBar(frame.get(), wxID_ANY);
    const Rgb red{220, 10, 10};
    toolBar->AddTool(101, "Painted", colouredBitmap(red));
    toolBar->AddSeparator();
    toolBar->AddTool(102, "Skipped", colouredBitmap(red));
    auto* search = new wxSearchCtrl(toolBar, 103);
    toolBar->AddControl(search);
    toolBar->AddTool(104, "With disabled", colouredBitmap(red), colouredBitmap({0, 200, 0}), wxITEM_NORMAL,
                     "", "", nullptr);
    toolBar->Realize();

    ci::wx::filterToolsConstantColor(toolBar, wxColour(100, 100, 100), wxColour(), wxColour(), 0, {102});

    const auto centre = [](const wxBitmap& bitmap) { return pixel(bitmap.ConvertToImage(), 8, 8); };
    const wxAuiToolBarItem* painted = toolBar->FindTool(101);
    EXPECT_EQ(centre(painted->GetBitmapFor(toolBar)), (Rgb{100, 100, 100}));
    EXPECT_EQ(painted->GetBitmapFor(toolBar).ConvertToImage().GetAlpha(0, 0), wxALPHA_TRANSPARENT);
    // Added without a disabled picture: one is made, the lighter silhouette.
    ASSERT_TRUE(painted->GetDisabledBitmapFor(toolBar).IsOk());
    EXPECT_EQ(centre(painted->GetDisabledBitmapFor(toolBar)), (Rgb{177, 177, 177}));
    EXPECT_EQ(painted->GetDisabledBitmapFor(toolBar).ConvertToImage().GetAlpha(0, 0), wxALPHA_TRANSPARENT);
    const wxAuiToolBarItem* withDisabled = toolBar->FindTool(104);
    EXPECT_EQ(centre(withDisabled->GetBitmapFor(toolBar)), (Rgb{100, 100, 100}));
    EXPECT_EQ(centre(withDisabled->GetDisabledBitmapFor(toolBar)), (Rgb{177, 177, 177}));

    EXPECT_EQ(centre(toolBar->FindTool(102)->GetBitmapFor(toolBar)), red);
    EXPECT_FALSE(toolBar->FindTool(102)->GetDisabledBitmapFor(toolBar).IsOk());
    EXPECT_FALSE(toolBar->FindToolByIndex(1)->GetBitmapFor(toolBar).IsOk()); // the separator
    wxAuiToolBarItem* control = toolBar->FindTool(103);
    EXPECT_EQ(control->GetWindow(), search);
    EXPECT_FALSE(control->GetBitmapFor(toolBar).IsOk());
    EXPECT_EQ(toolBar->GetToolCount(), 5u);
}

} // namespace

#include "BridgeGeneratorControl.h"
#include "BridgeGeneratorPreviewLayout.h"
#include "BridgeGeneratorTSupport.h"

#include "GuiTestEnvironment.h"
#include "MouseInput.h"
#include "WindowCapture.h"

#include "ProcessLog.h"
#include "image/gl/ImageLibraryOGL.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace Veltrin::test
{

namespace
{

using Point = BridgeGeneratorOutput::Point;

wxColour colourAt(const wxImage& image, const wxPoint& p)
{
    return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

bool near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

int countPixels(const wxImage& image, const std::function<bool(const wxColour&)>& matches,
                wxRect within = wxRect())
{
    if (within.IsEmpty())
        within = wxRect(0, 0, image.GetWidth(), image.GetHeight());
    within.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    int count = 0;
    for (int y = within.y; y < within.GetBottom() + 1; ++y)
        for (int x = within.x; x < within.GetRight() + 1; ++x)
            if (matches(colourAt(image, {x, y})))
                ++count;
    return count;
}

bool isDark(const wxColour& c)
{
    return c.Red() < 70 && c.Green() < 70 && c.Blue() < 70;
}

bool isRed(const wxColour& c)
{
    return c.Red() > 200 && c.Green() < 80 && c.Blue() < 80;
}

// A material whose colour gives exactly these bytes.
ci::heat_conduction_2d::Material coloured(int r, int g, int b, int texture = -1)
{
    ci::heat_conduction_2d::Material material;
    auto component = [](int byte) { return (static_cast<float>(byte) + 0.5f) / 255.0f; };
    material.m_color = ci::math::vec4<float>(component(r), component(g), component(b), 1.0f);
    material.m_iTextureID = texture;
    return material;
}

// A rectangle outlined as four segments, filled with `material`.
void addRectangle(BridgeGeneratorOutput& output, double x0, double y0, double x1, double y1,
                  const ci::heat_conduction_2d::Material& material)
{
    const std::size_t first = output.lines.size();
    const Point corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i)
    {
        output.lines.push_back(corners[i]);
        output.lines.push_back(corners[(i + 1) % 4]);
    }
    output.areaMaterials.emplace_back(Point((x0 + x1) / 2, (y0 + y1) / 2), material);
    output.areaOutlines.push_back({first, 4});
}

ci::image::bmp_image twoColourTexture(const wxColour& left, const wxColour& right)
{
    std::vector<unsigned char> bits;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const wxColour& c = x < 8 ? left : right;
            bits.insert(bits.end(), {c.Red(), c.Green(), c.Blue()});
        }
    ci::image::bmp_image image;
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 16, 16, bits.data());
    return image;
}

} // namespace

class BridgeGeneratorControlTest : public ::testing::Test
{
protected:
    void create(const wxSize& size)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "preview", wxPoint(0, 0), size + wxSize(40, 40));
        auto* panel = new wxPanel(m_frame);
        m_control = new BridgeGeneratorControl(panel, wxID_ANY, wxPoint(0, 0), size);
        m_control->SetBackgroundColour(*wxWHITE);
        m_control->SetForegroundColour(*wxBLACK);
        m_frame->Show();
        ci::test::processPendingEvents();
    }

    void SetUp() override { create(wxSize(600, 400)); }
    void TearDown() override
    {
        m_frame->Destroy();
        ci::test::processPendingEvents();
    }

    // Draws the control off screen, through its paint handler.
    wxImage paint(const BridgeGeneratorOutput& output)
    {
        m_control->m_output = output;
        m_control->Refresh();
        ci::test::processPendingEvents();
        const wxImage image = ci::test::drawnImage(*m_control);
        EXPECT_TRUE(image.IsOk());
        return image;
    }

    wxPoint pixelOf(const Point& world) const
    {
        const wxSize client = m_control->GetClientSize();
        const BridgeGeneratorPreviewLayout layout =
            BridgeGeneratorPreviewLayout::compute(m_control->m_output, client.x, client.y);
        wxPoint out;
        m_control->worldToScreen(world, layout.scale, {layout.offsetX, layout.offsetY}, out);
        return out;
    }

    // The text extent in the control's font, for checks of where texts go.
    wxSize textExtent(const wxString& text) const
    {
        wxBitmap bitmap(10, 10);
        wxMemoryDC dc(bitmap);
        dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
        return dc.GetTextExtent(text);
    }

    wxFrame* m_frame = nullptr;
    BridgeGeneratorControl* m_control = nullptr;
};

namespace
{

BridgeGeneratorOutput oneRectangle(const std::wstring& warnings = {})
{
    BridgeGeneratorOutput output;
    addRectangle(output, 0, 0, 2, 1, coloured(40, 200, 220));
    output.warnings = warnings;
    return output;
}

} // namespace

TEST_F(BridgeGeneratorControlTest, OutputWithoutLinesShowsOnlyTheBackground)
{
    const wxColour background(30, 160, 90);
    m_control->SetBackgroundColour(background);
    int fixes = 0;
    m_control->m_fixCallback = [&fixes] { ++fixes; };
    paint(oneRectangle(L"Too short"));
    ASSERT_FALSE(m_control->m_fixRect.IsEmpty());
    const wxPoint oldButton(m_control->m_fixRect.x + 3, m_control->m_fixRect.y + 3);

    BridgeGeneratorOutput warned;
    warned.warnings = L"Too short";
    warned.labels.emplace_back(Point(1, 1), L"1");
    BridgeGeneratorOutput refused;
    refused.inputError = L"Right width (right_width) must be positive.";
    for (const auto& [name, output] :
         {std::pair<const char*, BridgeGeneratorOutput>{"Empty", BridgeGeneratorOutput()}, {"Warnings", warned},
          {"InputError", refused}})
    {
        SCOPED_TRACE(name);
        const wxImage image = paint(output);
        EXPECT_EQ(countPixels(image, [&](const wxColour& c) { return c != background; }), 0);
        EXPECT_TRUE(m_control->m_fixRect.IsEmpty());
        ci::test::sendMouse(*m_control, wxEVT_LEFT_DOWN, oldButton);
        EXPECT_EQ(fixes, 0);
    }
}

TEST_F(BridgeGeneratorControlTest, DefaultWallShowsItsLayerColourInsideEveryLayerAndBlackOutlines)
{
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(defaultWall(), {}, output);
    ASSERT_GE(output.areaMaterials.size(), 2u);
    m_control->m_bDrawLabels = false;
    const wxImage image = paint(output);

    for (const auto& [seed, material] : output.areaMaterials)
        EXPECT_EQ(colourAt(image, pixelOf(seed)), wxColour(204, 153, 0)) << seed.x << ", " << seed.y;
    for (std::size_t k = 0; 2 * k + 1 < output.lines.size(); ++k)
    {
        const Point& a = output.lines[2 * k];
        const Point& b = output.lines[2 * k + 1];
        const wxPoint middle = pixelOf({(a.x + b.x) / 2, (a.y + b.y) / 2});
        EXPECT_GT(countPixels(image, isDark, wxRect(middle.x - 1, middle.y - 1, 3, 3)), 0) << "segment " << k;
    }
}

TEST_F(BridgeGeneratorControlTest, TNodeAndAnLShapedPieceFillEveryPieceWithItsOwnMaterial)
{
    BridgeGeneratorInput input = tNode("top", false, true);
    nodeOf(input)["node_lowering"] = 0.05;
    nodeOf(input)["balcony_width"] = 1.0;
    setLayers(input, "top_layers", {{0.02, "plaster", false}, {0.32, "standard", true}, {0.02, "plaster", false}});
    setLayers(input, "bottom_layers", {{0.02, "plaster", false}, {0.22, "standard", true}, {0.02, "plaster", false}});
    setLayers(input, "horizontal_layers",
              {{0.05, "insole", false}, {0.2, "standard", true}, {0.07, "standard", false}, {0.02, "plaster", false}});
    setLayers(input, "node_layers", {{0.02, "plaster", false}, {0.34, "standard", false}});
    setLayers(input, "balcony_layers", {{0.04, "standard", false}, {0.16, "standard", true}});
    BridgeGeneratorOutput output = generatedT(input);
    ASSERT_EQ(output.areaMaterials.size(), output.areaOutlines.size());
    // Ahead of the T's pieces, an L-shaped piece of six corners away from
    // it: with eight points taken per area every later fill would shift.
    const std::size_t shift = output.lines.size();
    const Point ell[6] = {{-3, -3}, {-2, -3}, {-2, -2.6}, {-2.6, -2.6}, {-2.6, -2}, {-3, -2}};
    std::vector<Point> ellLines;
    for (int i = 0; i < 6; ++i)
        ellLines.insert(ellLines.end(), {ell[i], ell[(i + 1) % 6]});
    output.lines.insert(output.lines.begin(), ellLines.begin(), ellLines.end());
    for (auto& outline : output.areaOutlines)
        outline.firstLine += ellLines.size();
    output.areaOutlines.insert(output.areaOutlines.begin(), {0, 6});
    output.areaMaterials.insert(output.areaMaterials.begin(), {Point(-2.8, -2.8), coloured(0, 0, 0)});
    ASSERT_EQ(output.lines.size(), shift + 12);

    std::vector<wxColour> colours;
    for (std::size_t i = 0; i < output.areaMaterials.size(); ++i)
    {
        const int r = 30 + static_cast<int>(i * 53 % 190);
        const int g = 30 + static_cast<int>(i * 97 % 190);
        const int b = 30 + static_cast<int>(i * 31 % 190);
        output.areaMaterials[i].second = coloured(r, g, b);
        colours.emplace_back(r, g, b);
    }
    m_frame->Destroy();
    create(wxSize(900, 600));
    m_control->m_bDrawLabels = false;
    const wxImage image = paint(output);
    for (std::size_t i = 0; i < output.areaMaterials.size(); ++i)
        EXPECT_EQ(colourAt(image, pixelOf(output.areaMaterials[i].first)), colours[i]) << "piece " << i;
}

TEST_F(BridgeGeneratorControlTest, PieceWithoutMaterialLeavesTheOtherFillsInPlace)
{
    BridgeGeneratorOutput full;
    BridgeGenerator::generate(defaultWall(), {}, full);
    ASSERT_GE(full.areaMaterials.size(), 3u);
    for (std::size_t i = 0; i < full.areaMaterials.size(); ++i)
        full.areaMaterials[i].second = coloured(40 + 20 * static_cast<int>(i), 90, 200);

    // The generator keeps the outline of a piece without material but gives
    // it no area entry.
    const std::size_t middle = full.areaMaterials.size() / 2;
    BridgeGeneratorOutput output = full;
    output.areaMaterials.erase(output.areaMaterials.begin() + static_cast<std::ptrdiff_t>(middle));
    output.areaOutlines.erase(output.areaOutlines.begin() + static_cast<std::ptrdiff_t>(middle));
    // And an entry whose record reaches past the lines is left unfilled.
    output.areaMaterials.emplace_back(full.areaMaterials[middle].first, coloured(250, 0, 250));
    output.areaOutlines.push_back({output.lines.size() - 4, 4});
    const std::size_t logged = errorLogText().size();

    m_control->m_bDrawLabels = false;
    const wxImage image = paint(output);
    for (std::size_t i = 0; i < full.areaMaterials.size(); ++i)
    {
        const wxColour expected = i == middle ? *wxWHITE : wxColour(40 + 20 * static_cast<int>(i), 90, 200);
        EXPECT_EQ(colourAt(image, pixelOf(full.areaMaterials[i].first)), expected) << "piece " << i;
    }
    EXPECT_EQ(countPixels(image, [](const wxColour& c) { return c == wxColour(250, 0, 250); }), 0);
    EXPECT_NE(errorLogText().find("Bridge preview: area", logged), std::string::npos);
}

TEST_F(BridgeGeneratorControlTest, WideDetailIsLimitedByTheWidthAndMovesDownForTheWarning)
{
    m_frame->Destroy();
    create(wxSize(400, 400));
    const wxColour fill(40, 200, 220);
    // The fill's first and last rows and columns through the middle.
    auto extent = [&](const wxImage& image)
    {
        std::vector<int> rows, columns;
        for (int y = 0; y < 400; ++y)
            if (colourAt(image, {200, y}) == fill)
                rows.push_back(y);
        for (int x = 0; x < 400; ++x)
            if (colourAt(image, {x, 250}) == fill)
                columns.push_back(x);
        EXPECT_FALSE(rows.empty());
        EXPECT_FALSE(columns.empty());
        return rows.empty() || columns.empty()
                   ? wxRect()
                   : wxRect(wxPoint(columns.front(), rows.front()), wxPoint(columns.back(), rows.back()));
    };
    // Margins 50 on each side: 300 pixels wide, 150 high, centred at y 200.
    const wxRect plain = extent(paint(oneRectangle()));
    EXPECT_NEAR(plain.x, 50, 2);
    EXPECT_NEAR(plain.GetRight(), 350, 2);
    EXPECT_NEAR((plain.y + plain.GetBottom()) / 2.0, 200, 1.5);
    const wxRect warned = extent(paint(oneRectangle(L"Too short")));
    EXPECT_EQ(warned.width, plain.width);
    EXPECT_NEAR(warned.y - plain.y, 20, 1);
    EXPECT_NEAR(warned.GetBottom() - plain.GetBottom(), 20, 1);
}

TEST_F(BridgeGeneratorControlTest, TextureFillsItsAreaAndUnusableTexturesFillWithTheColour)
{
    auto library = boost::make_shared<ci::image::ImageLibraryOGL>();
    const wxColour left(250, 10, 10), right(10, 10, 250);
    ASSERT_EQ(library->addImage(twoColourTexture(left, right), ci::image::ImageID(1, 1, "two colours"), true), 0);
    // A grey picture has one byte a pixel: too few for a pattern.
    std::vector<unsigned char> grey(16 * 16, 128);
    ci::image::bmp_image greyImage;
    greyImage.set(ci::image::bmp_image::FORMAT_GREY, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 16, 16, grey.data());
    ASSERT_EQ(library->addImage(greyImage, ci::image::ImageID(2, 1, "grey"), true), 1);

    BridgeGeneratorOutput output;
    addRectangle(output, 0, 0, 2, 1, coloured(200, 200, 0, 0));
    addRectangle(output, 2.5, 0, 3.5, 1, coloured(0, 180, 60, 1));
    addRectangle(output, 4, 0, 5, 1, coloured(100, 60, 30, 7)); // id without image
    output.imageLibrary = library;
    m_control->m_bDrawLabels = false;

    wxImage image = paint(output);
    const wxRect inside(pixelOf({0.1, 0.9}), pixelOf({1.9, 0.1}));
    EXPECT_GT(countPixels(image, [&](const wxColour& c) { return c == left; }, inside), 100);
    EXPECT_GT(countPixels(image, [&](const wxColour& c) { return c == right; }, inside), 100);
    EXPECT_EQ(colourAt(image, pixelOf({3, 0.5})), wxColour(0, 180, 60));
    EXPECT_EQ(colourAt(image, pixelOf({4.5, 0.5})), wxColour(100, 60, 30));

    // Painted again, and after the picture in slot 0 was replaced.
    image = paint(output);
    EXPECT_GT(countPixels(image, [&](const wxColour& c) { return c == left; }, inside), 100);
    library->eraseImage(0);
    const wxColour green(10, 240, 10);
    ASSERT_EQ(library->addImage(twoColourTexture(green, green), ci::image::ImageID(3, 1, "green"), true), 0);
    image = paint(output);
    EXPECT_EQ(countPixels(image, [&](const wxColour& c) { return c == left; }, inside), 0);
    EXPECT_GT(countPixels(image, [&](const wxColour& c) { return c == green; }, inside), 100);
}

TEST_F(BridgeGeneratorControlTest, FlatAndSinglePointDetailsPaint)
{
    for (const auto& points : {std::vector<Point>{{0, 1}, {2, 1}, {2, 1}, {5, 1}}, std::vector<Point>{{1, 1}, {1, 1}}})
    {
        BridgeGeneratorOutput output;
        output.lines = points;
        output.areaMaterials.emplace_back(points.front(), coloured(10, 20, 30));
        output.areaOutlines.push_back({0, points.size() / 2});
        output.labels.emplace_back(points.front(), L"1");
        output.dimensionLabels.push_back({1.0, points.front(), 0.0});
        output.warnings = L"Too short";
        m_control->m_unitsManager = boost::make_shared<ci::UnitsManager>();
        const wxImage image = paint(output);
        EXPECT_EQ(colourAt(image, {0, 399}), *wxWHITE);
        EXPECT_GT(countPixels(image, isDark), 0);
    }
}

TEST_F(BridgeGeneratorControlTest, LabelsAndDimensionTextsInTheUsersUnits)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    m_control->m_unitsManager = units;
    BridgeGeneratorOutput output = oneRectangle();
    output.lines = {{0, 0}, {1.5, 0}, {1.5, 0}, {1.5, 0.5}, {1.5, 0.5}, {0, 0.5}, {0, 0.5}, {0, 0}};
    output.areaMaterials.front().first = {0.75, 0.25};
    output.labels.emplace_back(Point(0.75, 0.25), L"1");
    output.dimensionLabels.push_back({1.5, {0.75, -0.2}, 0.0});

    for (const auto& [set, text] : {std::pair<const wchar_t*, const char*>{L"SI", "1500.0 mm"}, {L"US", "59.1 in."}})
    {
        SCOPED_TRACE(text);
        units->setCurrentUnitsSet(set);
        const wxImage image = paint(output);
        // The layer number at its seed.
        const wxPoint seed = pixelOf({0.75, 0.25});
        EXPECT_GT(countPixels(image, isDark, wxRect(seed.x - 6, seed.y - 8, 13, 17)), 3);
        // The dimension text ends at the centre point, above it and to the
        // left: its first dark column is one text width to the left.
        const wxPoint centre = pixelOf({0.75, -0.2});
        const wxSize extent = textExtent(text);
        const wxRect box(centre.x - extent.x - 4, centre.y - extent.y, extent.x + 8, extent.y - 1);
        int first = -1;
        for (int x = box.x; x <= box.GetRight() && first < 0; ++x)
            if (countPixels(image, isDark, wxRect(x, box.y, 1, box.height)) > 0)
                first = x;
        EXPECT_NEAR(first, centre.x - extent.x, 3);
    }
}

TEST_F(BridgeGeneratorControlTest, QuarterTurnDimensionIsAVerticalLineWithHorizontalTicks)
{
    BridgeGeneratorOutput output;
    addRectangle(output, 0, 0, 1, 1, coloured(40, 200, 220));
    output.dimensionLabels.push_back({1.0, {1.3, 0.5}, M_PI / 2});
    const wxImage image = paint(output);
    const BridgeGeneratorPreviewLayout layout = BridgeGeneratorPreviewLayout::compute(output, 600, 400);
    const double t = layout.tick;
    auto grey = [](const wxColour& c) { return near(c, wxColour(128, 128, 128), 30); };
    EXPECT_TRUE(grey(colourAt(image, pixelOf({1.3, 0.25}))));
    EXPECT_TRUE(grey(colourAt(image, pixelOf({1.3, 0.75}))));
    EXPECT_TRUE(grey(colourAt(image, pixelOf({1.3 + t / 2, 1.0}))));
    EXPECT_TRUE(grey(colourAt(image, pixelOf({1.3 - t / 2, 0.0}))));
    // Nothing grey beyond the ends of the line.
    const wxPoint above = pixelOf({1.3, 1.0});
    EXPECT_EQ(countPixels(image, grey, wxRect(above.x - 1, above.y - 8, 3, 5)), 0);
}

TEST_F(BridgeGeneratorControlTest, WarningWithFixButtonAndItsClick)
{
    int fixes = 0;
    m_control->m_fixCallback = [&fixes] { ++fixes; };
    BridgeGeneratorOutput output = oneRectangle(L"The left width is shorter than the ISO 10211 minimum");
    output.dimensionLabels.push_back({2.0, {1.0, -0.2}, 0.0});
    wxImage image = paint(output);

    const wxRect fix = m_control->m_fixRect;
    ASSERT_FALSE(fix.IsEmpty());
    // The warning line at y = 10 + H/10, left of the button.
    const int textHeight = textExtent("Tg").y;
    EXPECT_GT(countPixels(image, isRed, wxRect(0, 50, fix.x - 5, textHeight)), 10);
    EXPECT_EQ(fix.y, 400 / 10 + 5);
    EXPECT_EQ(fix.height, textHeight + 10);
    // The button's red face above its text.
    EXPECT_TRUE(isRed(colourAt(image, {fix.x + 3, fix.y + 3})));
    EXPECT_TRUE(isRed(colourAt(image, {fix.GetRight() - 3, fix.GetBottom() - 3})));

    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(m_control);
    click.SetPosition(wxPoint(fix.x + fix.width / 2, fix.y + fix.height / 2));
    EXPECT_FALSE(m_control->ProcessWindowEvent(click)) << "the click goes on to other handlers";
    EXPECT_EQ(fixes, 1);
    ci::test::sendMouse(*m_control, wxEVT_LEFT_DOWN, {fix.x - 2, fix.y + 2});
    ci::test::sendMouse(*m_control, wxEVT_LEFT_DOWN, {fix.x + 2, fix.GetBottom() + 2});
    EXPECT_EQ(fixes, 1);

    // Labels off: no warning, button, dimension or label; a click where the
    // button was does nothing.
    m_control->m_bDrawLabels = false;
    image = paint(output);
    EXPECT_TRUE(m_control->m_fixRect.IsEmpty());
    EXPECT_EQ(countPixels(image, isRed), 0);
    EXPECT_EQ(countPixels(image, [](const wxColour& c) { return near(c, wxColour(128, 128, 128), 30); }), 0);
    ci::test::sendMouse(*m_control, wxEVT_LEFT_DOWN, {fix.x + fix.width / 2, fix.y + fix.height / 2});
    EXPECT_EQ(fixes, 1);
}

} // namespace Veltrin::test

namespace Veltrin::test
{

// The default details at the preview's size in the dialog of a 1600 x 1000
// window, measured in the control's own font: every layer number, letter and
// dimension text is written, none closer than the gap to another, all inside
// the window, and no dimension text stands over the detail's materials (the
// eaves' inner slab dimension used to sit between its layer numbers).
TEST_F(BridgeGeneratorControlTest, DefaultDetailsWriteEveryTextApartAndBesideTheDetail)
{
    m_frame->Destroy();
    ci::test::processPendingEvents();
    create(wxSize(733, 720));
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    m_control->m_unitsManager = units;
    for (const char* node : {"__wall1__", "__t1__", "__l1__", "__ceiling1__", "__ceiling2__"})
    {
        SCOPED_TRACE(node);
        BridgeGeneratorOutput output;
        BridgeGenerator::generate(defaultInput(node), units, output);
        const wxImage image = paint(output);
        const std::vector<wxRect>& texts = m_control->m_textRects;
        ASSERT_EQ(texts.size(), output.labels.size() + output.dimensionLabels.size());
        const wxRect client(m_control->GetClientSize());
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            EXPECT_TRUE(client.Contains(texts[i])) << "text " << i;
            EXPECT_GT(countPixels(image, isDark, texts[i]), 3)
                << "text " << i << " is written where recorded";
            for (std::size_t j = i + 1; j < texts.size(); ++j)
            {
                const wxRect grown = wxRect(texts[i]).Inflate(PreviewTextLayout::gap - 1);
                EXPECT_FALSE(grown.Intersects(texts[j])) << "texts " << i << " and " << j;
            }
        }
        auto material = [&](const wxColour& c)
        {
            for (const auto& area : output.areaMaterials)
            {
                const auto& colour = area.second.m_color;
                if (near(c,
                         wxColour(static_cast<unsigned char>(colour.x * 255),
                                  static_cast<unsigned char>(colour.y * 255),
                                  static_cast<unsigned char>(colour.z * 255)),
                         8))
                    return true;
            }
            return false;
        };
        for (std::size_t i = output.labels.size(); i < texts.size(); ++i)
            EXPECT_EQ(countPixels(image, material, texts[i]), 0)
                << "dimension text " << i - output.labels.size();
    }
}

} // namespace Veltrin::test

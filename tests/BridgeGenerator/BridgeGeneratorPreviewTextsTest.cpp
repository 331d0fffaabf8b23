// Where the preview writes its texts: labels (layer numbers, environment
// letters) centred on their points, dimension texts beside their centres,
// none over another or over the warning line, all inside the window.

#include "BridgeGeneratorPreviewLayout.h"
#include "BridgeGeneratorTestSupport.h"

#include "geometry/LabelBoxLayout.h"
#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltrin::test
{

namespace
{

constexpr int gap = PreviewTextLayout::gap;

struct TextBox
{
    int x, y, width, height;
};

ci::geometry::LabelBox boxOf(const TextBox& b)
{
    return {static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(b.width),
            static_cast<double>(b.height)};
}

std::string show(const PreviewTextPlace& p)
{
    return p.shown ? "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")" : "left out";
}

// A label "1" 8 x 16 centred on its point; a dimension text 70 x 16.
PreviewText label(int x, int y)
{
    return {{x, y}, 8, 16};
}
PreviewText dimension(int x, int y)
{
    return {{x, y}, 70, 16};
}

TEST(BridgeGeneratorPreviewTextsTest, TextsTakeTheFirstFreePlace)
{
    struct Case
    {
        const char* what;
        std::vector<PreviewText> labels;
        std::vector<PreviewText> dimensions;
        std::vector<PreviewRect> taken;
        std::vector<PreviewTextPlace> expectedLabels;
        std::vector<PreviewTextPlace> expectedDimensions;
    };
    const Case cases[] = {
        {"apart: the label centred, the dimension text ending at its centre",
         {label(50, 50)},
         {dimension(300, 200)},
         {},
         {{true, 46, 42}},
         {{true, 230, 184}}},
        {"a dimension text over a label: above right of its centre",
         {label(280, 190)},
         {dimension(300, 200)},
         {},
         {{true, 276, 182}},
         {{true, 300, 184}}},
        {"labels above both sides: below left, the gap below the label",
         {label(260, 190), label(340, 190)},
         {dimension(300, 200)},
         {},
         {{true, 256, 182}, {true, 336, 182}},
         {{true, 230, 201}}},
        {"two labels half over each other: the second slides clear",
         {label(100, 100), label(100, 114)},
         {},
         {},
         {{true, 96, 92}, {true, 96, 111}},
         {}},
        {"two labels on one point: the second is left out",
         {label(100, 100), label(100, 100)},
         {},
         {},
         {{true, 96, 92}, {false}},
         {}},
        {"a label keeps its place, two dimension texts on one centre take the next places",
         {label(265, 192)},
         {dimension(300, 200), dimension(300, 200)},
         {},
         {{true, 261, 184}},
         {{true, 300, 184}, {true, 230, 203}}},
        {"a dimension text at the left edge: above right",
         {},
         {dimension(20, 100)},
         {},
         {},
         {{true, 20, 84}}},
        {"a dimension text in the top left corner: below right",
         {},
         {dimension(10, 5)},
         {},
         {},
         {{true, 10, 5}}},
        {"off the warning line and its button",
         {},
         {dimension(300, 60)},
         {{200, 40, 100, 16}, {305, 35, 30, 26}},
         {},
         {{true, 230, 60}}},
        {"a label outside the window is left out", {label(-40, 50)}, {}, {}, {{false}}, {}},
    };
    for (const Case& c : cases)
    {
        const PreviewTextLayout layout =
            PreviewTextLayout::compute(c.labels, c.dimensions, 400, 300, c.taken);
        ASSERT_EQ(layout.labels.size(), c.expectedLabels.size()) << c.what;
        ASSERT_EQ(layout.dimensions.size(), c.expectedDimensions.size()) << c.what;
        auto expectPlace = [&](const PreviewTextPlace& got, const PreviewTextPlace& expected,
                               const char* kind, std::size_t i)
        {
            EXPECT_EQ(got.shown, expected.shown) << c.what << ", " << kind << " " << i << ": " << show(got);
            if (got.shown && expected.shown)
            {
                EXPECT_EQ(got.x, expected.x) << c.what << ", " << kind << " " << i << ": " << show(got);
                EXPECT_EQ(got.y, expected.y) << c.what << ", " << kind << " " << i << ": " << show(got);
            }
        };
        for (std::size_t i = 0; i < c.expectedLabels.size(); ++i)
            expectPlace(layout.labels[i], c.expectedLabels[i], "label", i);
        for (std::size_t i = 0; i < c.expectedDimensions.size(); ++i)
            expectPlace(layout.dimensions[i], c.expectedDimensions[i], "dimension", i);
    }
}

TEST(BridgeGeneratorPreviewTextsTest, SegmentsCrossingATextBox)
{
    const PreviewRect box{10, 10, 20, 10};
    struct Case
    {
        const char* what;
        PreviewSegment segment;
        bool crosses;
    };
    const Case cases[] = {
        {"through it", {{0, 15}, {40, 15}}, true},    {"wholly inside", {{12, 12}, {14, 14}}, true},
        {"ending inside", {{0, 0}, {15, 15}}, true},  {"along an edge", {{10, 0}, {10, 30}}, true},
        {"beside it", {{0, 25}, {40, 25}}, false},    {"diagonal past a corner", {{25, 0}, {40, 15}}, false},
        {"short of it", {{0, 15}, {5, 15}}, false},   {"a point inside", {{20, 15}, {20, 15}}, true},
        {"a point outside", {{5, 5}, {5, 5}}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(previewSegmentCrosses(c.segment, box), c.crosses) << c.what;
        EXPECT_EQ(previewSegmentCrosses({c.segment.b, c.segment.a}, box), c.crosses)
            << c.what << " (reversed)";
    }
}

// The texts of a generated detail at the preview's mapping, measured as the
// dialog's 10-point font roughly does (7 pixels a character, 16 high).
struct DetailTexts
{
    std::vector<PreviewText> labels;
    std::vector<PreviewText> dimensions;
    std::vector<PreviewSegment> drawing;
};

DetailTexts detailTexts(const BridgeGeneratorOutput& output, const ci::UnitsManager& units, int width,
                        int height)
{
    const BridgeGeneratorPreviewLayout layout = BridgeGeneratorPreviewLayout::compute(output, width, height);
    auto measure = [&](const BridgeGeneratorOutput::Point& p, const std::wstring& text)
    {
        const PreviewPixel at = previewWorldToScreen(p, layout.scale, layout.offsetX, layout.offsetY, height);
        return PreviewText{at, 7 * static_cast<int>(text.size()), 16};
    };
    DetailTexts texts;
    for (const auto& [point, text] : output.labels)
        texts.labels.push_back(measure(point, text));
    for (const auto& d : output.dimensionLabels)
        texts.dimensions.push_back(measure(d.centre, previewDimensionText(units, d.length)));
    auto map = [&](const BridgeGeneratorOutput::Point& p)
    { return previewWorldToScreen(p, layout.scale, layout.offsetX, layout.offsetY, height); };
    for (std::size_t k = 0; 2 * k + 1 < output.lines.size(); ++k)
        texts.drawing.push_back({map(output.lines[2 * k]), map(output.lines[2 * k + 1])});
    return texts;
}

// The boxes the picture drew before texts kept off each other.
std::vector<TextBox> firstPlaces(const DetailTexts& texts)
{
    std::vector<TextBox> boxes;
    for (const PreviewText& t : texts.labels)
        boxes.push_back({t.at.x - t.width / 2, t.at.y - t.height / 2, t.width, t.height});
    for (const PreviewText& t : texts.dimensions)
        boxes.push_back({t.at.x - t.width, t.at.y - t.height, t.width, t.height});
    return boxes;
}

bool crossesDrawing(const TextBox& box, const std::vector<PreviewSegment>& drawing)
{
    return std::any_of(drawing.begin(), drawing.end(),
                       [&](const PreviewSegment& segment) {
                           return previewSegmentCrosses(segment, {box.x, box.y, box.width, box.height});
                       });
}

bool anyConflict(const std::vector<TextBox>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (ci::geometry::labelBoxesConflict(boxOf(boxes[i]), boxOf(boxes[j]), gap))
                return true;
    return false;
}

TEST(BridgeGeneratorPreviewTextsTest, DefaultDetailsShowEveryTextApartAndInside)
{
    ci::UnitsManager units;
    units.setCurrentUnitsSet(L"SI");
    const boost::shared_ptr<ci::UnitsManager> shared(new ci::UnitsManager(units));
    struct Size
    {
        int width, height;
    };
    // The preview in the dialog of a 1600 x 1000 window, and a small one.
    for (const Size size : {Size{733, 720}, Size{420, 360}})
        for (const char* node : {"__wall1__", "__t1__", "__l1__", "__ceiling1__", "__ceiling2__"})
        {
            BridgeGeneratorOutput output;
            BridgeGenerator::generate(defaultInput(node), shared, output);
            ASSERT_FALSE(output.lines.empty()) << node;
            const DetailTexts texts = detailTexts(output, units, size.width, size.height);
            if (std::string(node) == "__ceiling1__")
            {
                const TextBox first = firstPlaces(texts)[texts.labels.size() + 1];
                EXPECT_TRUE(crossesDrawing(first, texts.drawing))
                    << "the eaves' inner slab dimension no longer starts among its layers";
            }

            const PreviewTextLayout layout = PreviewTextLayout::compute(
                texts.labels, texts.dimensions, size.width, size.height, {}, texts.drawing);
            std::vector<TextBox> shown;
            auto collect = [&](const std::vector<PreviewText>& measured,
                               const std::vector<PreviewTextPlace>& places, const char* kind)
            {
                ASSERT_EQ(places.size(), measured.size());
                for (std::size_t i = 0; i < places.size(); ++i)
                {
                    EXPECT_TRUE(places[i].shown) << node << " at " << size.width << ": " << kind << " " << i;
                    if (places[i].shown)
                        shown.push_back({places[i].x, places[i].y, measured[i].width, measured[i].height});
                }
            };
            collect(texts.labels, layout.labels, "label");
            collect(texts.dimensions, layout.dimensions, "dimension");
            for (std::size_t i = texts.labels.size(); i < shown.size(); ++i)
                EXPECT_FALSE(crossesDrawing(shown[i], texts.drawing))
                    << node << " at " << size.width << ": dimension " << i - texts.labels.size()
                    << " over the detail";
            EXPECT_FALSE(anyConflict(shown)) << node << " at " << size.width;
            for (const TextBox& b : shown)
                EXPECT_TRUE(ci::geometry::labelBoxInside(boxOf(b), boxOf({0, 0, size.width, size.height})))
                    << node << " at " << size.width << ": " << b.x << ", " << b.y;
        }
}

} // namespace

} // namespace Veltrin::test

// The chart's layout with a fake text measure (every character 6 x 10
// pixels): bands, mapping, label collisions and the readout, without a window.

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"

#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace
{

using TorviKastelworksWidgets::PlotDescriptorGUIControl;
using TorviKastelworksWidgets::PlotDescriptorGUIControlInput;
using TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation;
using AnyVector = std::vector<boost::any>;
using Input = boost::shared_ptr<PlotDescriptorGUIControlInput>;

void fakeMeasure(const wxString& text, int& width, int& height)
{
    width = 6 * static_cast<int>(text.length());
    height = 10;
}

AnyVector point(double x, double y)
{
    return AnyVector{boost::any(x), boost::any(y)};
}

ci::ParameterMap curve(std::vector<std::pair<double, double>> points)
{
    AnyVector list;
    for (const auto& [x, y] : points)
        list.push_back(point(x, y));
    return {{"points", list}};
}

ci::ParameterMap valueAt(double x, double y, double value)
{
    return {{"position", point(x, y)}, {"value", value}};
}

ci::ParameterMap axisLegend(int axis, double at, const std::wstring& text)
{
    return {{"axis", axis}, {"axis_value", at}, {"value", text}};
}

Input makeInput(ci::ParameterMap map)
{
    return boost::make_shared<PlotDescriptorGUIControlInput>(boost::any(map));
}

PlotDescriptorGUIControlPrecomputation layout(const Input& input, wxRect rect, bool flipped = false)
{
    PlotDescriptorGUIControlPrecomputation pre;
    PlotDescriptorGUIControl::precompute(input, {}, rect, fakeMeasure, flipped, pre, 1.0);
    return pre;
}

// A unit square of data, so that the plot area maps 0..1 onto its pixels.
ci::ParameterMap unitSquare()
{
    return {{"font_height", 12}, {"curves", AnyVector{curve({{0, 0}, {1, 1}})}}};
}

TEST(PlotLayoutTest, BandsAndMargin)
{
    ci::ParameterMap map = unitSquare();
    AnyVector legends(5, ci::ParameterMap{{"value", std::wstring(L"L")}});
    map["legends"] = legends;
    map["title"] = std::wstring(L"T");
    const wxRect full(10, 20, 400, 300);
    const auto pre = layout(makeInput(map), full);
    const int fh = 12;
    const int band = 3 * (fh / 2) * 7;
    EXPECT_EQ(pre.m_legendRect.height, band);
    const int margin = std::max(400 / 40, 300 / 40);
    // The axes' values take their room off the plot area: the widest value
    // of 0.0 to 1.0 in steps of 0.2 ("0.0", 18 px) and 8 px on the left, a
    // text row (10 px) and 5 px at the bottom.
    const int axisLeft = 18 + 8, axisBottom = 10 + 5;
    EXPECT_EQ(pre.m_plotRect.x, full.x + margin + axisLeft);
    EXPECT_EQ(pre.m_plotRect.width, full.width - 2 * margin - axisLeft);
    EXPECT_EQ(pre.m_plotRect.y, full.y + 2 * fh + margin);
    EXPECT_EQ(pre.m_plotRect.height, full.height - 2 * fh - band - 2 * margin - axisBottom);
    EXPECT_EQ(pre.m_legendRect.y, full.y + 2 * fh + (full.height - 2 * fh - band) - 1);
    EXPECT_EQ(pre.m_iTitleY, full.y + fh / 3);

    // Without a title the plot area starts at the top, plus the margin.
    map.erase("title");
    EXPECT_EQ(layout(makeInput(map), full).m_plotRect.y, full.y + margin);

    // Flipped (OpenGL, y up) the bands are mirrored inside the chart, the
    // axis row at the bottom of the plot area then its lowest rows.
    map["title"] = std::wstring(L"T");
    const auto flipped = layout(makeInput(map), full, true);
    const int plotY = full.y + 2 * fh;
    const int plotH = full.height - 2 * fh - band;
    EXPECT_EQ(flipped.m_plotRect.y, full.height + 2 * full.y - plotY - plotH + margin + axisBottom);
    EXPECT_EQ(flipped.m_plotRect.height, pre.m_plotRect.height);
    EXPECT_EQ(flipped.m_legendRect.y, full.height + 2 * full.y - band - (plotY + plotH - 1));
    EXPECT_EQ(flipped.m_iTitleY, full.y + full.height);
}

TEST(PlotLayoutTest, MappingAndItsInverseAgree)
{
    const wxRect rect(15, 25, 300, 200);
    for (const double offset : {0.0, -2.5, 7.0})
        for (const double scale : {1.0, 0.125})
            for (const double v : {-3.0, 0.0, 0.7, 12.0})
            {
                EXPECT_NEAR(
                    PlotDescriptorGUIControl::toWorldX(
                        PlotDescriptorGUIControl::toScreenX(v, rect, offset, scale), rect, offset, scale),
                    v, 1e-9);
                EXPECT_NEAR(PlotDescriptorGUIControl::toWorldY(
                                PlotDescriptorGUIControl::toScreenY(v, rect, offset, scale, false), rect,
                                offset, scale),
                            v, 1e-9);
            }
    const auto pre = layout(makeInput(unitSquare()), wxRect(0, 0, 400, 300));
    const wxRect& plot = pre.m_plotRect;
    ASSERT_EQ(pre.m_curvePoints[0].size(), 2u);
    EXPECT_EQ(pre.m_curvePoints[0][0], wxPoint(plot.x, plot.y + plot.height));
    EXPECT_EQ(pre.m_curvePoints[0][1], wxPoint(plot.x + plot.width, plot.y));
}

TEST(PlotLayoutTest, TinyDataRangesMapToTheLeftEdgeAndAFlatLineOnAScaleFromZero)
{
    // A time range of rounding noise has no width: the left edge. A value of
    // 5 with rounding noise is a constant: drawn flat on the top row of a
    // scale from 0 to 5.
    const float tiny = std::ldexp(1.0f, -23);
    const auto pre = layout(makeInput({{"curves", AnyVector{curve({{1.0, 5.0}, {1.0 + tiny, 5.0 + tiny}})}}}),
                            wxRect(0, 0, 400, 300));
    EXPECT_EQ(pre.m_scale.x, 0.0f);
    EXPECT_FLOAT_EQ(pre.m_scale.y, 0.2f);
    EXPECT_EQ(pre.m_offset.y, 0.0f);
    for (const wxPoint& p : pre.m_curvePoints[0])
    {
        EXPECT_EQ(p.x, pre.m_plotRect.x);
        EXPECT_NEAR(p.y, pre.m_plotRect.y, 1) << "5 and 5 + 2^-23 within a row";
    }
    std::vector<wxString> values;
    for (const auto& text : pre.m_axisTexts)
        values.push_back(text.text);
    for (const char* tick : {"0", "1", "2", "3", "4", "5"})
        EXPECT_NE(std::find(values.begin(), values.end(), wxString(tick)), values.end()) << tick;
}

TEST(PlotLayoutTest, EmptyChartComputesNoMappedCoordinate)
{
    ci::ParameterMap map{{"axis_legends", AnyVector{axisLegend(0, 1.0, L"a"), axisLegend(1, 1.0, L"b")}},
                         {"legends", AnyVector{ci::ParameterMap{{"value", std::wstring(L"q")}}}},
                         {"curves", AnyVector{curve({})}}};
    const auto pre = layout(makeInput(map), wxRect(0, 0, 400, 300));
    EXPECT_TRUE(pre.m_bComputed);
    EXPECT_FALSE(pre.hasMapping());
    EXPECT_TRUE(pre.m_curvePoints[0].empty());
    EXPECT_EQ(pre.m_referenceVisible, std::vector<bool>(2, false));
    for (const wxPoint& p : pre.m_referencePoints)
        EXPECT_EQ(p, wxPoint());
    EXPECT_EQ(pre.m_legendRect.height, 3 * 8 * 3);
}

TEST(PlotLayoutTest, CoordinatesBeyondTheIntRangeSaturate)
{
    EXPECT_EQ(PlotDescriptorGUIControl::toPixel(1e300), INT_MAX);
    EXPECT_EQ(PlotDescriptorGUIControl::toPixel(-1e300), INT_MIN);
    EXPECT_EQ(PlotDescriptorGUIControl::toPixel(std::nan("")), 0);
    EXPECT_EQ(PlotDescriptorGUIControl::toPixel(-2.7), -2);
    // A reference line far outside the data range does not wrap around.
    const auto pre = layout(makeInput({{"curves", AnyVector{curve({{0, 0}, {1, 1}})}},
                                       {"axis_legends", AnyVector{axisLegend(1, 1e30, L"far")}}}),
                            wxRect(0, 0, 400, 300));
    EXPECT_EQ(pre.m_referencePoints[0].y, INT_MIN);
    EXPECT_FALSE(pre.m_referenceVisible[0]);
}

TEST(PlotLayoutTest, HorizontalReferenceAtTheBottomIsLabelledAndOnePixelLowerIsNot)
{
    const auto base = layout(makeInput(unitSquare()), wxRect(0, 0, 400, 300));
    const wxRect& plot = base.m_plotRect;
    const double pixel = 1.0 / plot.height;
    const auto pre = layout(makeInput(
                                [&]
                                {
                                    ci::ParameterMap map = unitSquare();
                                    map["axis_legends"] = AnyVector{axisLegend(1, 0.0, L"bottom"),
                                                                    axisLegend(1, -1.5 * pixel, L"below")};
                                    return map;
                                }()),
                            wxRect(0, 0, 400, 300));
    EXPECT_EQ(pre.m_referenceLabelY[0], plot.y + plot.height);
    EXPECT_TRUE(pre.m_referenceVisible[0]);
    EXPECT_EQ(pre.m_referenceLabelY[1], plot.y + plot.height + 1);
    EXPECT_FALSE(pre.m_referenceVisible[1]);
    EXPECT_EQ(pre.m_referencePoints[0], wxPoint(plot.x + 1, plot.y + plot.height));
    EXPECT_EQ(pre.m_referencePoints[1], wxPoint(plot.x + plot.width - 1, plot.y + plot.height));
}

TEST(PlotLayoutTest, VerticalReferenceLabelsAlternateAndStayInside)
{
    ci::ParameterMap map = unitSquare();
    map["axis_legends"] = AnyVector{axisLegend(0, 0.2, L"even"), axisLegend(0, 0.5, L"odd"),
                                    axisLegend(0, 0.99, L"too wide"), axisLegend(7, 0.5, L"none")};
    const auto pre = layout(makeInput(map), wxRect(0, 0, 400, 300));
    const wxRect& plot = pre.m_plotRect;
    EXPECT_EQ(pre.m_referenceLabelY[0], plot.y + plot.height - 1 - 10);
    EXPECT_EQ(pre.m_referenceLabelY[1], plot.y);
    EXPECT_TRUE(pre.m_referenceVisible[0]);
    EXPECT_TRUE(pre.m_referenceVisible[1]);
    EXPECT_FALSE(pre.m_referenceVisible[2]);
    EXPECT_FALSE(pre.m_referenceVisible[3]);

    // In OpenGL (flipped, y up) the mirrored layout puts even ones at the top.
    const auto gl = layout(makeInput(map), wxRect(0, 0, 400, 300), true);
    const wxRect& glPlot = gl.m_plotRect;
    EXPECT_EQ(gl.m_referenceLabelY[0], glPlot.y + glPlot.height - 1);
    EXPECT_EQ(gl.m_referenceLabelY[1], glPlot.y + 10);
}

TEST(PlotLayoutTest, CollisionsHideLaterLabelsValuesFirst)
{
    ci::ParameterMap map = unitSquare();
    map["values"] = AnyVector{valueAt(0.5, 0.5, 1.0), valueAt(0.5, 0.5, 2.0), valueAt(0.1, 0.9, 3.0)};
    const auto pre = layout(makeInput(map), wxRect(0, 0, 400, 300));
    EXPECT_EQ(pre.m_valueVisible, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(pre.m_valuePositions[0], pre.m_valuePositions[1]);
    EXPECT_EQ(pre.m_valueTexts[0], wxString("1.00 "));

    // A reference label over a value's label loses to the value.
    map["axis_legends"] = AnyVector{axisLegend(1, 0.5, L"ref")};
    map["values"] = AnyVector{ci::ParameterMap{{"position", point(0.0, 0.5)}, {"value", 1.0}}};
    const auto second = layout(makeInput(map), wxRect(0, 0, 400, 300));
    EXPECT_TRUE(second.m_valueVisible[0]);
    EXPECT_FALSE(second.m_referenceVisible[0]);

    // The rule itself: overlapping boxes collide, touching ones do not.
    PlotDescriptorGUIControl::LabelOccupancy occupancy;
    EXPECT_TRUE(PlotDescriptorGUIControl::checkValueVisibility({100, 100}, {30, 10}, 30, occupancy));
    EXPECT_FALSE(PlotDescriptorGUIControl::checkValueVisibility({120, 109}, {30, 10}, 30, occupancy));
    EXPECT_TRUE(PlotDescriptorGUIControl::checkValueVisibility({130, 100}, {30, 10}, 30, occupancy));
    EXPECT_TRUE(PlotDescriptorGUIControl::checkValueVisibility({100, 110}, {30, 10}, 30, occupancy));
    EXPECT_TRUE(
        PlotDescriptorGUIControl::checkValueVisibility({INT_MAX - 5, INT_MAX}, {30, 10}, 30, occupancy));
}

TEST(PlotLayoutTest, SamplingAtTheEndsAndBetweenPoints)
{
    const auto input = makeInput({{"curves", AnyVector{curve({{0, 0}, {1, 10}, {2, 30}})}}});
    const auto pre = layout(input, wxRect(0, 0, 400, 300));
    const auto readAt = [&](float x)
    {
        PlotDescriptorGUIControl::Points values;
        PlotDescriptorGUIControl::Points points;
        PlotDescriptorGUIControl::sample(input, 50.0f, x, pre.m_plotRect, pre.m_offset, pre.m_scale, values,
                                         points, false);
        return values;
    };
    EXPECT_TRUE(readAt(0.0f).empty());
    EXPECT_TRUE(readAt(-1.0f).empty());
    EXPECT_TRUE(readAt(2.5f).empty());
    const auto last = readAt(2.0f);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_FLOAT_EQ(last[0].y, 30.0f);
    const auto middle = readAt(1.5f);
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_FLOAT_EQ(middle[0].x, 1.5f);
    EXPECT_FLOAT_EQ(middle[0].y, 20.0f);
}

TEST(PlotLayoutTest, ReadoutsCloserThanFifteenPixelsAreDropped)
{
    // A 400 x 268 chart without legends has a plot area 185 pixels high
    // (legend band 3 * 8 * 2, margin 10, the x axis's text row 10 + 5):
    // ordinates 0..20, a round scale already, give 9.25 pixels per unit.
    const auto input = makeInput({{"curves", AnyVector{curve({{0, 0}, {1, 0}}), curve({{0, 1}, {1, 1}}),
                                                       curve({{0, 2}, {1, 2}}), curve({{0, 20}, {1, 20}})}}});
    const auto pre = layout(input, wxRect(0, 0, 400, 268));
    ASSERT_EQ(pre.m_plotRect.height, 185);
    PlotDescriptorGUIControl::Points values;
    PlotDescriptorGUIControl::Points points;
    PlotDescriptorGUIControl::sample(input, 70.0f, 0.5f, pre.m_plotRect, pre.m_offset, pre.m_scale, values,
                                     points, false);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0].y, 0.0f);
    EXPECT_FLOAT_EQ(values[1].y, 2.0f);
    EXPECT_FLOAT_EQ(values[2].y, 20.0f);
    EXPECT_FLOAT_EQ(points[1].y - points[0].y, -18.5f);
    EXPECT_EQ(points[0].x, 70.0f);
}

// The box of a placed text under the fake measure.
wxRect boxOf(const TorviKastelworksWidgets::PlotPlacedText& text)
{
    return wxRect(text.position.x, text.position.y, 6 * static_cast<int>(text.text.length()), 10);
}

TEST(PlotLayoutTest, TheTitleKeepsClearOfTheCornerButtonsInLinesOfWholeWords)
{
    // 77 characters, 462 pixels.
    const std::wstring title =
        L"Heat flow from each environment [W/m] over the time from the series start [s]";
    struct Case
    {
        int width;
        bool buttons;
        std::size_t lines;
    };
    // With the buttons the title keeps "Export" (36 px) and 12 px off each
    // side: 504, 304 and 204 px of room; without them (the enlarged view) 4 px.
    // However narrow, the whole title shows, its unit at the end included.
    const Case cases[] = {{600, true, 1}, {400, true, 2}, {300, true, 3}, {300, false, 2}, {200, true, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.buttons);
        ci::ParameterMap map = unitSquare();
        map["title"] = title;
        const wxRect full(0, 0, c.width, 300);
        PlotDescriptorGUIControlPrecomputation pre;
        PlotDescriptorGUIControl::precompute(makeInput(map), {}, full, fakeMeasure, false, pre, 1.0,
                                             c.buttons);
        ASSERT_EQ(pre.m_titleLines.size(), c.lines);
        wxString joined;
        for (const auto& line : pre.m_titleLines)
            joined += (joined.empty() ? "" : " ") + line.text;
        EXPECT_EQ(joined, wxString(title));

        int s = 0, cx = 0, cy = 0;
        PlotDescriptorGUIControl::getExpandArrowInfo(full, s, cx, cy);
        const wxRect arrow(cx - s, cy - s, 2 * s + 1, 2 * s + 1);
        const wxRect exportButton(2, 2, 36 + 4, 10 + 4);
        for (const auto& line : pre.m_titleLines)
        {
            const wxRect box = boxOf(line);
            EXPECT_TRUE(full.Contains(box)) << line.text;
            EXPECT_NEAR(box.x + box.width / 2.0, c.width / 2.0, 1.0) << "centred: " << line.text;
            if (c.buttons)
            {
                EXPECT_FALSE(box.Intersects(exportButton)) << line.text;
                EXPECT_FALSE(box.Intersects(arrow)) << line.text;
            }
            EXPECT_LE(box.y + box.height, pre.m_plotRect.y) << "above the plot area";
        }
    }
}

TEST(PlotLayoutTest, AxisValuesWithTheirUnitsReadTheScaleAndCoverNoOtherText)
{
    // A constant 8.32 W/m over 0 to 10 s: the value axis 0 to 10 in steps of 2,
    // the curve flat on it.
    ci::ParameterMap map{{"font_height", 12},
                         {"title", std::wstring(L"Heat flow")},
                         {"unit", std::wstring(L"W/m")},
                         {"x_unit", std::wstring(L"s")},
                         {"curves", AnyVector{curve({{0, 8.32}, {5, 8.32}, {10, 8.32}})}}};
    const wxRect full(0, 0, 400, 300);
    const auto pre = layout(makeInput(map), full);
    const wxRect& plot = pre.m_plotRect;
    ASSERT_EQ(pre.m_curvePoints[0].size(), 3u);
    for (const wxPoint& p : pre.m_curvePoints[0])
        EXPECT_EQ(p.y, pre.m_curvePoints[0][0].y) << "drawn flat";
    EXPECT_EQ(pre.m_curvePoints[0][0].y,
              PlotDescriptorGUIControl::toPixel(plot.y + plot.height - 0.832 * plot.height));

    std::vector<wxRect> boxes;
    for (const auto& line : pre.m_titleLines)
        boxes.push_back(boxOf(line));
    // The value axis's texts left of the plot area, the time axis's under it.
    std::map<wxString, wxRect> texts;
    for (const auto& text : pre.m_axisTexts)
    {
        if (text.position.y < plot.y + plot.height || text.text == "s")
            texts[text.text] = boxOf(text);
        boxes.push_back(boxOf(text));
    }
    for (const char* value : {"0", "2", "4", "6", "8", "10"})
    {
        ASSERT_TRUE(texts.count(value)) << value;
        const wxRect& box = texts[value];
        const int row =
            PlotDescriptorGUIControl::toPixel(plot.y + plot.height - std::atof(value) / 10.0 * plot.height);
        EXPECT_EQ(box.x + box.width, plot.x - 6) << value << " right-aligned left of the plot";
        EXPECT_NEAR(box.y, row - 5, 1) << value << " centred on its row";
    }
    ASSERT_TRUE(texts.count("W/m"));
    EXPECT_LE(texts["W/m"].y + 10 + 2, texts["10"].y) << "the unit above the top value, apart from it";
    ASSERT_TRUE(texts.count("s"));
    EXPECT_GE(texts["s"].y, plot.y + plot.height) << "the time unit under the plot";
    bool timeValue = false;
    for (const char* value : {"2", "4", "6", "8"})
        for (const auto& text : pre.m_axisTexts)
            timeValue = timeValue || (text.text == value && text.position.y >= plot.y + plot.height);
    EXPECT_TRUE(timeValue) << "the time axis's values under the plot";

    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        EXPECT_TRUE(full.Contains(boxes[i]));
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << i << " and " << j;
    }

    // OpenGL's layout (y up) is the same mirrored: the plot area as high,
    // the same texts, each at the mirror of its row.
    const auto flipped = layout(makeInput(map), full, true);
    EXPECT_EQ(flipped.m_plotRect.height, plot.height);
    EXPECT_EQ(flipped.m_plotRect.y, full.height + 2 * full.y - plot.y - plot.height);
    ASSERT_EQ(flipped.m_axisTexts.size(), pre.m_axisTexts.size());
    for (std::size_t i = 0; i < pre.m_axisTexts.size(); ++i)
    {
        EXPECT_EQ(flipped.m_axisTexts[i].text, pre.m_axisTexts[i].text);
        EXPECT_EQ(flipped.m_axisTexts[i].position.y,
                  full.height + 2 * full.y - pre.m_axisTexts[i].position.y);
    }
}

TEST(PlotLayoutTest, ATitleReachingTheUnitsRowLowersThePlotArea)
{
    // Texts 16 px high in a 12-point chart, as a large font sets them: a
    // title whose wide second line (276 px, centred) reaches into the row over
    // the top value where the unit stands lowers the plot area, against the
    // same title without a unit; a narrow second line leaves that row free.
    const auto tallMeasure = [](const wxString& text, int& width, int& height)
    {
        width = 6 * static_cast<int>(text.length());
        height = 16;
    };
    const wxRect full(0, 0, 300, 300);
    const auto laidOut = [&](const std::wstring& title, bool unit, bool flipped)
    {
        ci::ParameterMap map{
            {"font_height", 12}, {"title", title}, {"curves", AnyVector{curve({{0, 0}, {1, 10}})}}};
        if (unit)
            map["unit"] = std::wstring(L"W/m");
        PlotDescriptorGUIControlPrecomputation pre;
        PlotDescriptorGUIControl::precompute(makeInput(map), {}, full, tallMeasure, flipped, pre, 1.0);
        return pre;
    };
    const std::wstring wide = std::wstring(10, L'x') + L" " + std::wstring(46, L'x');
    const std::wstring narrow =
        std::wstring(10, L'x') + L" " + std::wstring(20, L'x') + L" " + std::wstring(20, L'x');
    for (const bool flipped : {false, true})
    {
        SCOPED_TRACE(flipped);
        const auto wideWith = laidOut(wide, true, flipped);
        const auto wideWithout = laidOut(wide, false, flipped);
        ASSERT_EQ(wideWith.m_titleLines.size(), 2u);
        EXPECT_LT(wideWith.m_plotRect.height, wideWithout.m_plotRect.height) << "lowered for the unit";
        const auto narrowWith = laidOut(narrow, true, flipped);
        const auto narrowWithout = laidOut(narrow, false, flipped);
        ASSERT_EQ(narrowWith.m_titleLines.size(), 2u);
        EXPECT_EQ(narrowWith.m_plotRect.height, narrowWithout.m_plotRect.height) << "room beside the title";
        // The unit shown left of the plot area, over the values.
        for (const auto* pre : {&wideWith, &narrowWith})
        {
            bool unitOverValues = false;
            for (const auto& text : pre->m_axisTexts)
                if (text.text == "W/m")
                    unitOverValues = text.position.x + 18 <= pre->m_plotRect.x;
            EXPECT_TRUE(unitOverValues);
        }
    }
}
} // namespace

// The chart's layout with a fake text measure (every character 6 x 10
// pixels): bands, mapping, label collisions and the readout, without a window.

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"

#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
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
    EXPECT_EQ(pre.m_plotRect.x, full.x + margin);
    EXPECT_EQ(pre.m_plotRect.width, full.width - 2 * margin);
    EXPECT_EQ(pre.m_plotRect.y, full.y + 2 * fh + margin);
    EXPECT_EQ(pre.m_plotRect.height, full.height - 2 * fh - band - 2 * margin);
    EXPECT_EQ(pre.m_legendRect.y, full.y + 2 * fh + (full.height - 2 * fh - band) - 1);
    EXPECT_EQ(pre.m_iTitleY, full.y + fh / 3);

    // Without a title the plot area starts at the top, plus the margin.
    map.erase("title");
    EXPECT_EQ(layout(makeInput(map), full).m_plotRect.y, full.y + margin);

    // Flipped (OpenGL, y up) the bands are mirrored inside the chart.
    map["title"] = std::wstring(L"T");
    const auto flipped = layout(makeInput(map), full, true);
    const int plotY = full.y + 2 * fh;
    const int plotH = full.height - 2 * fh - band;
    EXPECT_EQ(flipped.m_plotRect.y, full.height + 2 * full.y - plotY - plotH + margin);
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

TEST(PlotLayoutTest, TinyDataRangesMapToTheLeftAndBottomEdges)
{
    const float tiny = std::ldexp(1.0f, -23);
    const auto pre = layout(makeInput({{"curves", AnyVector{curve({{1.0, 5.0}, {1.0 + tiny, 5.0 + tiny}})}}}),
                            wxRect(0, 0, 400, 300));
    EXPECT_EQ(pre.m_scale.x, 0.0f);
    EXPECT_EQ(pre.m_scale.y, 0.0f);
    for (const wxPoint& p : pre.m_curvePoints[0])
        EXPECT_EQ(p, wxPoint(pre.m_plotRect.x, pre.m_plotRect.y + pre.m_plotRect.height));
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
    // A 400 x 268 chart without legends has a plot area 200 pixels high
    // (legend band 3 * 8 * 2, margin 10): ordinates 0..20 give 10 pixels per unit.
    const auto input = makeInput({{"curves", AnyVector{curve({{0, 0}, {1, 0}}), curve({{0, 1}, {1, 1}}),
                                                       curve({{0, 2}, {1, 2}}), curve({{0, 20}, {1, 20}})}}});
    const auto pre = layout(input, wxRect(0, 0, 400, 268));
    ASSERT_EQ(pre.m_plotRect.height, 200);
    PlotDescriptorGUIControl::Points values;
    PlotDescriptorGUIControl::Points points;
    PlotDescriptorGUIControl::sample(input, 70.0f, 0.5f, pre.m_plotRect, pre.m_offset, pre.m_scale, values,
                                     points, false);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0].y, 0.0f);
    EXPECT_FLOAT_EQ(values[1].y, 2.0f);
    EXPECT_FLOAT_EQ(values[2].y, 20.0f);
    EXPECT_FLOAT_EQ(points[1].y - points[0].y, -20.0f);
    EXPECT_EQ(points[0].x, 70.0f);
}

} // namespace

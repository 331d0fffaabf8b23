#pragma once

// Shared helpers of the generator tests: the default inputs, access to their
// nested maps and a geometry check of the generated areas.

#include "BridgeGenerator.h"
#include "BridgeGeneratorInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Veltrin::test
{

// The default detail of a node type with its materials synchronised.
inline BridgeGeneratorInput defaultInput(const char* nodeType)
{
    BridgeGeneratorInput input;
    BridgeGenerator::makeDefault(nodeType, input.parameters, input.materialsMap);
    input.syncMaterials();
    return input;
}

inline BridgeGeneratorInput defaultWall()
{
    return defaultInput("__wall1__");
}

inline ci::ParameterMap& mapOf(ci::ParameterMap& map, const char* key)
{
    return *boost::any_cast<ci::ParameterMap>(&map[key]);
}

inline ci::ParameterMap& nodeOf(BridgeGeneratorInput& input)
{
    return mapOf(input.parameters, "bridge_parameters");
}

// Changes of the default wall that leave no detail to draw, each with the
// text its refusal must name.
struct BadWallCase
{
    const char* name;
    void (*change)(BridgeGeneratorInput&);
    const wchar_t* named;
};

inline const std::vector<BadWallCase>& badWallCases()
{
    static const std::vector<BadWallCase> cases = {
        {"NaNWidth",
         [](BridgeGeneratorInput& in)
         { nodeOf(in)["left_width"] = std::numeric_limits<double>::quiet_NaN(); },
         L"Left width (left_width)"},
        {"InfiniteWidth",
         [](BridgeGeneratorInput& in) { nodeOf(in)["left_width"] = std::numeric_limits<double>::infinity(); },
         L"Left width (left_width)"},
        {"NegativeWidth", [](BridgeGeneratorInput& in) { nodeOf(in)["right_width"] = -0.5; },
         L"Right width (right_width)"},
        {"NegativeLayer",
         [](BridgeGeneratorInput& in)
         { mapOf(mapOf(nodeOf(in), "left_layers"), "left_layers 2")["thickness"] = -0.01; },
         L"Left layers (left_layers), layer 2, Thickness (thickness)"},
        {"NaNConductivity",
         [](BridgeGeneratorInput& in)
         {
             mapOf(mapOf(nodeOf(in), "right_layers"), "right_layers 1")["conductivity"] =
                 std::numeric_limits<double>::quiet_NaN();
         },
         L"Right layers (right_layers), layer 1, Conductivity (conductivity)"},
        {"ZeroConductivity",
         [](BridgeGeneratorInput& in)
         { mapOf(mapOf(nodeOf(in), "right_layers"), "right_layers 1")["conductivity"] = 0.0; },
         L"Conductivity (conductivity)"},
        {"NoNodeType", [](BridgeGeneratorInput& in) { nodeOf(in).erase("__descriptor_name__"); },
         L"node type"},
        {"UnknownNodeType",
         [](BridgeGeneratorInput& in) { nodeOf(in)["__descriptor_name__"] = std::string("__wall9__"); },
         L"__wall9__"},
        {"NoInternalBoundary", [](BridgeGeneratorInput& in) { nodeOf(in).erase("internal_boundary"); },
         L"internal_boundary"},
        {"LayerWithoutMaterial", [](BridgeGeneratorInput& in) { in.materialsMap.erase("left_layers 1"); },
         L"Left layers (left_layers), layer 1"},
        {"NaNAirTemperature",
         [](BridgeGeneratorInput& in) {
             mapOf(nodeOf(in), "external_boundary")["air_temperature"] =
                 std::numeric_limits<double>::quiet_NaN();
         },
         L"Temperature (air_temperature)"},
    };
    return cases;
}

struct Box
{
    double xMin, yMin, xMax, yMax;
};

// The bounding boxes of the filled areas, from their recorded outlines.
inline std::vector<Box> areaBoxes(const BridgeGeneratorOutput& output)
{
    std::vector<Box> boxes;
    for (const auto& outline : output.areaOutlines)
    {
        Box b{1e300, 1e300, -1e300, -1e300};
        for (std::size_t k = 0; k < outline.points; ++k)
        {
            const BridgeGenerator::Point& p = output.lines.at(outline.firstLine + 2 * k);
            b = {std::min(b.xMin, p.x), std::min(b.yMin, p.y), std::max(b.xMax, p.x), std::max(b.yMax, p.y)};
        }
        boxes.push_back(b);
    }
    return boxes;
}

// The bounding boxes of the filled areas, in drawing order.
inline void expectBoxes(const BridgeGeneratorOutput& output, const std::vector<Box>& expected)
{
    const std::vector<Box> boxes = areaBoxes(output);
    ASSERT_EQ(boxes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("area " + std::to_string(i));
        EXPECT_NEAR(boxes[i].xMin, expected[i].xMin, 1e-12);
        EXPECT_NEAR(boxes[i].yMin, expected[i].yMin, 1e-12);
        EXPECT_NEAR(boxes[i].xMax, expected[i].xMax, 1e-12);
        EXPECT_NEAR(boxes[i].yMax, expected[i].yMax, 1e-12);
    }
}

// Pitches of 90 degrees or more, below 0 or not a number are refused with a
// message naming the angle, and nothing is drawn.
inline void expectPitchesRefused(const char* nodeType)
{
    for (const double angle : {90.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
    {
        SCOPED_TRACE(angle);
        BridgeGeneratorInput input = defaultInput(nodeType);
        nodeOf(input)["angle"] = angle;
        BridgeGeneratorOutput output;
        BridgeGenerator::generate(input, {}, output);
        EXPECT_NE(output.inputError.find(L"Angle (angle)"), std::wstring::npos);
        EXPECT_TRUE(output.lines.empty());
        EXPECT_TRUE(output.boundaries.empty());
    }
}

// The outline of area i, from its recorded place in `lines`.
inline std::vector<BridgeGenerator::Point> areaOutline(const BridgeGeneratorOutput& output, std::size_t i)
{
    std::vector<BridgeGenerator::Point> polygon;
    const auto& outline = output.areaOutlines.at(i);
    for (std::size_t k = 0; k < outline.points; ++k)
        polygon.push_back(output.lines.at(outline.firstLine + 2 * k));
    return polygon;
}

// Twice the signed area.
inline double signedArea(const std::vector<BridgeGenerator::Point>& p)
{
    double area = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k)
    {
        const auto& a = p[k];
        const auto& b = p[(k + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Convex with one winding (no inverted or folded outline) and an inside.
inline bool convexOutline(const std::vector<BridgeGenerator::Point>& p)
{
    const double area = signedArea(p);
    if (!(std::fabs(area) > 1e-12))
        return false;
    for (std::size_t k = 0; k < p.size(); ++k)
    {
        const auto& a = p[k];
        const auto& b = p[(k + 1) % p.size()];
        const auto& c = p[(k + 2) % p.size()];
        const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (turn * area < -1e-12)
            return false;
    }
    return true;
}

// Strictly inside a convex outline, by more than `margin`.
inline bool insideConvex(const std::vector<BridgeGenerator::Point>& p, const BridgeGenerator::Point& q,
                         double margin = 1e-9)
{
    const double sign = signedArea(p) > 0 ? 1.0 : -1.0;
    for (std::size_t k = 0; k < p.size(); ++k)
    {
        const auto& a = p[k];
        const auto& b = p[(k + 1) % p.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length == 0.0)
            continue;
        const double side = sign * ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / length;
        if (!(side > margin))
            return false;
    }
    return true;
}

// Two convex outlines share interior: no edge of either separates them by
// more than `tolerance`.
inline bool convexOverlap(const std::vector<BridgeGenerator::Point>& p,
                          const std::vector<BridgeGenerator::Point>& q, double tolerance = 1e-9)
{
    for (const auto* polygon : {&p, &q})
        for (std::size_t k = 0; k < polygon->size(); ++k)
        {
            const auto& a = (*polygon)[k];
            const auto& b = (*polygon)[(k + 1) % polygon->size()];
            const double nx = -(b.y - a.y), ny = b.x - a.x;
            const double length = std::hypot(nx, ny);
            if (length == 0.0)
                continue;
            double pMin = 1e300, pMax = -1e300, qMin = 1e300, qMax = -1e300;
            for (const auto& v : p)
            {
                const double d = (nx * v.x + ny * v.y) / length;
                pMin = std::min(pMin, d);
                pMax = std::max(pMax, d);
            }
            for (const auto& v : q)
            {
                const double d = (nx * v.x + ny * v.y) / length;
                qMin = std::min(qMin, d);
                qMax = std::max(qMax, d);
            }
            if (pMax <= qMin + tolerance || qMax <= pMin + tolerance)
                return false;
        }
    return true;
}

// The geometry check of generated details, whose layer pieces are convex:
// every outline convex with one winding and an inside (nothing flat, folded
// or turned inside out), every seed strictly inside its own outline, and no
// two outlines sharing interior.
inline void expectSeedsInsideAndNoOverlap(const BridgeGeneratorOutput& output)
{
    ASSERT_EQ(output.areaOutlines.size(), output.areaMaterials.size());
    std::vector<std::vector<BridgeGenerator::Point>> outlines;
    for (std::size_t i = 0; i < output.areaOutlines.size(); ++i)
        outlines.push_back(areaOutline(output, i));
    for (std::size_t i = 0; i < outlines.size(); ++i)
    {
        EXPECT_TRUE(convexOutline(outlines[i])) << "area " << i << " is flat, folded or inside out";
        EXPECT_TRUE(insideConvex(outlines[i], output.areaMaterials[i].first)) << "seed " << i;
        for (std::size_t j = i + 1; j < outlines.size(); ++j)
            EXPECT_FALSE(convexOverlap(outlines[i], outlines[j]))
                << "areas " << i << " and " << j << " overlap";
    }
}

} // namespace Veltrin::test

namespace Veltrin::test
{

// Sample points of the detail's bounding box that no outline covers although
// outlines lie on all four sides of them along the axes: holes between the
// pieces, not the rooms around the detail. The grid is offset from round
// coordinates so that no sample lies on a piece's edge.
inline std::vector<BridgeGenerator::Point> enclosedGaps(const BridgeGeneratorOutput& output, double step)
{
    std::vector<std::vector<BridgeGenerator::Point>> outlines;
    Box all{1e300, 1e300, -1e300, -1e300};
    const std::vector<Box> boxes = areaBoxes(output);
    for (std::size_t i = 0; i < output.areaOutlines.size(); ++i)
    {
        outlines.push_back(areaOutline(output, i));
        all = {std::min(all.xMin, boxes[i].xMin), std::min(all.yMin, boxes[i].yMin),
               std::max(all.xMax, boxes[i].xMax), std::max(all.yMax, boxes[i].yMax)};
    }
    if (outlines.empty())
        return {};
    const int nx = static_cast<int>((all.xMax - all.xMin) / step) + 1;
    const int ny = static_cast<int>((all.yMax - all.yMin) / step) + 1;
    std::vector<char> covered(static_cast<std::size_t>(nx) * ny, 0);
    const auto at = [&](int i, int j) -> char& { return covered[static_cast<std::size_t>(j) * nx + i]; };
    const auto point = [&](int i, int j) {
        return BridgeGenerator::Point{all.xMin + (i + 0.4137) * step, all.yMin + (j + 0.3719) * step};
    };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            for (std::size_t k = 0; k < outlines.size() && !at(i, j); ++k)
            {
                const BridgeGenerator::Point p = point(i, j);
                if (p.x > boxes[k].xMin && p.x < boxes[k].xMax && p.y > boxes[k].yMin &&
                    p.y < boxes[k].yMax && insideConvex(outlines[k], p, 0.0))
                    at(i, j) = 1;
            }
    // The first and last covered sample of every row and column.
    std::vector<int> rowFirst(ny, nx), rowLast(ny, -1), columnFirst(nx, ny), columnLast(nx, -1);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            if (at(i, j))
            {
                rowFirst[j] = std::min(rowFirst[j], i);
                rowLast[j] = std::max(rowLast[j], i);
                columnFirst[i] = std::min(columnFirst[i], j);
                columnLast[i] = std::max(columnLast[i], j);
            }
    std::vector<BridgeGenerator::Point> gaps;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            if (!at(i, j) && rowFirst[j] < i && i < rowLast[j] && columnFirst[i] < j && j < columnLast[i])
                gaps.push_back(point(i, j));
    return gaps;
}

} // namespace Veltrin::test

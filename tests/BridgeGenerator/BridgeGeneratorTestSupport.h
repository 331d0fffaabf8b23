#pragma once

// Shared helpers of the generator tests: the default inputs, access to their
// nested maps and a geometry check of the generated areas.

#include "BridgeGenerator.h"
#include "BridgeGeneratorInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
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

// Every outline with an inside, every seed strictly inside its own outline
// and no two outlines sharing interior, for details whose areas are axis-aligned rectangles.
inline void expectSeedsInsideAndNoOverlap(const BridgeGeneratorOutput& output)
{
    const std::vector<Box> boxes = areaBoxes(output);
    ASSERT_EQ(boxes.size(), output.areaMaterials.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        EXPECT_TRUE(boxes[i].xMax > boxes[i].xMin && boxes[i].yMax > boxes[i].yMin)
            << "area " << i << " is flat";
        const BridgeGenerator::Point& seed = output.areaMaterials[i].first;
        EXPECT_TRUE(seed.x > boxes[i].xMin && seed.x < boxes[i].xMax && seed.y > boxes[i].yMin &&
                    seed.y < boxes[i].yMax)
            << "seed " << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
        {
            const double dx = std::min(boxes[i].xMax, boxes[j].xMax) - std::max(boxes[i].xMin, boxes[j].xMin);
            const double dy = std::min(boxes[i].yMax, boxes[j].yMax) - std::max(boxes[i].yMin, boxes[j].yMin);
            EXPECT_FALSE(dx > 1e-12 && dy > 1e-12) << "areas " << i << " and " << j << " overlap";
        }
    }
}

} // namespace Veltrin::test

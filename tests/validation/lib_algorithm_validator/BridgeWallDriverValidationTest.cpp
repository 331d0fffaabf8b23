// Generated walls installed into a fresh project and simulated through the 2D driver with the
// default simulation settings (Basic, quality "high", quadratic elements), against hand values.
//
// Conditions and the one-dimensional hand values: BridgeDriverHandValues.h (EN ISO 6946, Rsi with
// hci = 2.5 W/(m²K): the generator's gravity points out of the drawing, so every face is vertical).
//
// 1. The default wall: two parts 1.0 m wide of two layers 0.1 m thick, λ = 0.5 W/(mK). The field is
//    one-dimensional across the wall, so the internal flow per metre is (wL + wR)·q within 0.1 %,
//    ψ = L2D − U·(wL + wR) vanishes within ±0.001 W/(mK) and the flow imbalance stays below 1e-4.
// 2. A concrete pillar (λ = 2.3, 0.3 m wide) through the masonry layer (0.25 m, λ = 0.8) of the same
//    wall, under continuous insulation (0.05 m, λ = 0.04) on the external side. EN ISO 6946 clause 6.7
//    bounds its conductance: the upper limit of resistance R'T (parallel paths, one per section:
//    L' = (wL + wR)·Ua + W·Ub) and the lower limit R''T (isothermal planes, each layer's conductivity
//    averaged over the width: L'' = (wL + W + wR) / R''T). They are bounds of the exact field (adding
//    adiabatic or isothermal planes only lowers or raises the conductance), so L2D lies between
//    them. Rsi is taken at each build-up's own surface temperature; its spread along the face,
//    below 1e-4 m²K/W, is far inside the gap between the bounds. 0.05 m inside each cut plane the
//    field is that of the plain wall, so the heat-flux density is within 1 % of its q; and the pillar
//    conducts more than the wall it replaces, so ψ = L2D − Ua·(wL + W + wR) > 0.

#include "BridgeDriverHandValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bridge_wall_driver_validation
{
using namespace driver_project;
using namespace bridge_driver;
using Veltrin::BridgeGenerator;
using Veltrin::BridgeGeneratorInput;
using Veltrin::BridgeGeneratorOutput;

TEST(BridgeWallDriverValidationTest, TheDefaultWallConductsInOneDimension)
{
    DriverProject project;
    install(project, Veltrin::test::defaultWall());
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;

    const double width = 2.0;
    const OneDimensional wall = oneDimensional(0.1 / 0.5 + 0.1 / 0.5, kHorizontal);
    const double flow = internalFlow(project);
    EXPECT_NEAR(flow, width * wall.q, 1e-3 * width * wall.q);
    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    ASSERT_GE(boundaries.size(), 2u);
    EXPECT_NEAR(-boundaries[1].q, width * wall.q, 1e-3 * width * wall.q);
    const double u = wall.q / (kInside - kOutside);
    EXPECT_NEAR(flow / (kInside - kOutside) - u * width, 0.0, 1e-3);
    EXPECT_LT(project.driver->records.back().flowError, 1e-4);
}

struct Layer
{
    double thickness;
    double conductivity;
    const wchar_t* name;
    const char* type; // for the pillar's list
};

// Replaces a layer list of the node map with `layers`, each with a material of its own.
void setLayers(BridgeGeneratorInput& input, const std::string& bind, const std::vector<Layer>& layers)
{
    ci::ParameterMap& node = Veltrin::test::nodeOf(input);
    ci::ParameterMap list;
    for (const Layer& layer : layers)
    {
        BridgeGenerator::addLayerParam(bind, layer.thickness, solidMaterial(layer.name, layer.conductivity),
                                       list, input.materialsMap);
        if (layer.type != nullptr)
            for (auto& [key, value] : list)
                if (ci::ParameterMap* entry = boost::any_cast<ci::ParameterMap>(&value))
                    if (!ci::has_param("type", *entry))
                        (*entry)["type"] = std::string(layer.type);
    }
    node[bind] = list;
}

TEST(BridgeWallDriverValidationTest, APillarThroughTheMasonryIsAThermalBridgeWithinTheIso6946Bounds)
{
    const double wL = 1.0, wR = 1.0, pillar = 0.3;
    const double masonry = 0.25, insulation = 0.05;
    const double lambdaMasonry = 0.8, lambdaConcrete = 2.3, lambdaInsulation = 0.04;

    BridgeGeneratorInput input = Veltrin::test::defaultWall();
    const std::vector<Layer> wallLayers = {{masonry, lambdaMasonry, L"masonry", nullptr},
                                           {insulation, lambdaInsulation, L"insulation", nullptr}};
    setLayers(input, "left_layers", wallLayers);
    setLayers(input, "right_layers", wallLayers);
    setLayers(input, "node_layers",
              {{masonry, lambdaConcrete, L"concrete", "pillar"},
               {insulation, lambdaInsulation, L"insulation", "standard"}});
    ci::ParameterMap& node = Veltrin::test::nodeOf(input);
    node["left_width"] = wL;
    node["right_width"] = wR;
    node["node"] = true;
    node["node_width"] = pillar;
    node["node_correction"] = std::string("external");
    input.syncMaterials();

    DriverProject project;
    install(project, input);
    std::vector<double> fluxes;
    project.script->afterRun = [&](const Simulator& simulator)
    {
        for (const double x : {-wL + 0.05, pillar + wR - 0.05})
            for (const double y : {-0.5 * masonry, -masonry - 0.5 * insulation})
                fluxes.push_back(simulator.sampleFlow(x, y));
    };
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    EXPECT_LT(project.driver->records.back().flowError, 1e-4);

    const double deltaT = kInside - kOutside;
    const OneDimensional wall =
        oneDimensional(masonry / lambdaMasonry + insulation / lambdaInsulation, kHorizontal);
    const OneDimensional column =
        oneDimensional(masonry / lambdaConcrete + insulation / lambdaInsulation, kHorizontal);
    const double width = wL + pillar + wR;
    const double ua = wall.q / deltaT, ub = column.q / deltaT;
    const double lower = (wL + wR) * ua + pillar * ub;
    const double lambdaAveraged = ((wL + wR) * lambdaMasonry + pillar * lambdaConcrete) / width;
    const double rsi = 0.5 * (wall.rsi + column.rsi);
    const double upper = width / (rsi + masonry / lambdaAveraged + insulation / lambdaInsulation + kRse);
    ASSERT_LT(lower, upper);

    const double l2d = internalFlow(project) / deltaT;
    EXPECT_GT(l2d, lower);
    EXPECT_LT(l2d, upper);
    EXPECT_GT(l2d - ua * width, 0.0);

    ASSERT_EQ(fluxes.size(), 4u);
    for (const double flux : fluxes)
        EXPECT_NEAR(std::fabs(flux), wall.q, 0.01 * wall.q);
}

} // namespace bridge_wall_driver_validation

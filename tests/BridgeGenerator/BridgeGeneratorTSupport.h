#pragma once

// T nodes built from layer lists written out layer by layer, for the T node
// tests and the sweep over its options.

#include "BridgeGeneratorTestSupport.h"

#include <initializer_list>
#include <sstream>
#include <vector>
#include <string>

namespace Veltrin::test
{

struct TLayerRow
{
    double thickness;
    const char* family;
    bool structural;
};

// Replaces the list under `bind` (for example "top_layers") with `layers`,
// each with a material of its own.
inline void setLayers(BridgeGeneratorInput& input, const char* bind, std::initializer_list<TLayerRow> layers)
{
    ci::heat_conduction_2d::Material material;
    material.m_conductivity.x = 1.0;
    ci::ParameterMap list;
    list["__descriptor_name__"] = "__" + std::string(bind) + "__";
    int n = 0;
    for (const TLayerRow& layer : layers)
    {
        const std::string key = std::string(bind) + " " + std::to_string(n + 1);
        material.m_strName = std::wstring(key.begin(), key.end());
        BridgeGenerator::addLayerParam(bind, layer.thickness, material, list, input.materialsMap);
        ci::ParameterMap& entry = mapOf(list, (std::string(bind) + " " + std::to_string(++n)).c_str());
        entry["family"] = std::string(layer.family);
        entry["structural"] = layer.structural;
    }
    nodeOf(input)[bind] = list;
}

// The default T with the given widths and options; its lists stay the
// defaults until setLayers replaces them.
inline BridgeGeneratorInput tNode(const char* composition, bool aligned, bool node, double lh = 1.5,
                                  double lt = 1.5, double lb = 1.5)
{
    BridgeGeneratorInput input = defaultInput("__t1__");
    ci::ParameterMap& n = nodeOf(input);
    n["horizontal_width"] = lh;
    n["top_width"] = lt;
    n["bottom_width"] = lb;
    n["node_composition"] = std::string(composition);
    n["bottom_left_aligned"] = aligned;
    n["node"] = node;
    return input;
}

inline BridgeGeneratorOutput generatedT(const BridgeGeneratorInput& input)
{
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(input, {}, output);
    EXPECT_TRUE(output.inputError.empty()) << std::string(output.inputError.begin(), output.inputError.end());
    return output;
}

inline void expectPoint(const BridgeGenerator::Point& p, const BridgeGenerator::Point& expected,
                        const char* what)
{
    EXPECT_NEAR(p.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(p.y, expected.y, 1e-12) << what;
}

inline double totalArea(const BridgeGeneratorOutput& output)
{
    double area = 0.0;
    for (std::size_t i = 0; i < output.areaOutlines.size(); ++i)
        area += std::fabs(signedArea(areaOutline(output, i))) / 2.0;
    return area;
}

// One combination of the T node's options, for the sweeps over them.
struct SweepCase
{
    const char* composition;
    bool aligned, node;
    double lowering;
    bool balcony, thickerTop;
    double nodeThickness = 0.36;

    std::string name() const
    {
        std::ostringstream text;
        text << composition << (aligned ? " aligned" : " unaligned") << (node ? " node" : " no-node")
             << " NL=" << lowering << (balcony ? " balcony" : " no-balcony")
             << (thickerTop ? " Dt>Db" : " Db>Dt") << " Dn=" << nodeThickness;
        return text.str();
    }

    // Walls 0.36 and 0.26 thick with plaster on both faces; a floor with a
    // structural band 0.05 to 0.25 and 0.09 below it; a node as thick as
    // the thicker wall or thinner than both walls' structure; a balcony
    // whose band starts 0.04 down.
    BridgeGeneratorInput input() const
    {
        BridgeGeneratorInput in = tNode(composition, aligned, node);
        nodeOf(in)["node_lowering"] = lowering;
        nodeOf(in)["balcony_width"] = 1.0;
        const double top = thickerTop ? 0.36 : 0.26;
        const double bottom = thickerTop ? 0.26 : 0.36;
        setLayers(in, "top_layers",
                  {{0.02, "plaster", false}, {top - 0.04, "standard", true}, {0.02, "plaster", false}});
        setLayers(in, "bottom_layers",
                  {{0.02, "plaster", false}, {bottom - 0.04, "standard", true}, {0.02, "plaster", false}});
        setLayers(in, "horizontal_layers",
                  {{0.05, "insole", false},
                   {0.2, "standard", true},
                   {0.07, "standard", false},
                   {0.02, "plaster", false}});
        setLayers(in, "node_layers", {{0.02, "plaster", false}, {nodeThickness - 0.02, "standard", false}});
        if (balcony)
            setLayers(in, "balcony_layers", {{0.04, "standard", false}, {0.16, "standard", true}});
        return in;
    }
};

inline std::vector<SweepCase> sweepCases()
{
    std::vector<SweepCase> cases;
    for (const char* composition : {"top", "bottom", "horizontal", "other"})
        for (const bool aligned : {false, true})
            for (const bool node : {false, true})
                // With a node also lowered into the ceiling finish (down to
                // y = -0.33) and through the element's underside (-0.37).
                for (const double lowering : {0.0, 0.05, 0.08, 0.12})
                    for (const bool balcony : {false, true})
                        for (const bool thickerTop : {false, true})
                        {
                            if (!node && lowering > 0.05)
                                continue;
                            cases.push_back({composition, aligned, node, lowering, balcony, thickerTop});
                            // A node thinner than either wall's structure.
                            if (node)
                                cases.push_back(
                                    {composition, aligned, node, lowering, balcony, thickerTop, 0.12});
                        }
    return cases;
}

} // namespace Veltrin::test

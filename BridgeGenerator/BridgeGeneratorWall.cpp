#include "BridgeGenerator.h"

#include "BridgeGeneratorLayerFields.h"
#include "BridgeGeneratorMinimumLength.h"

#include "parameter/Parameters.h"

#include <algorithm>
#include <limits>

namespace Veltrin
{

namespace
{

constexpr double thinLayer = std::numeric_limits<double>::epsilon();

} // namespace

void BridgeGenerator::generateWall1(const ci::ParameterMap& node, const MaterialsMap& materials,
                                    const boost::shared_ptr<ci::UnitsManager>& units,
                                    BridgeGeneratorOutput& output)
{
    std::vector<double> widths;
    std::vector<ci::ParameterMap> lists;
    if (!getWidthsAndLayers(node, {"left", "right"}, widths, lists))
        return;
    if (!getWidthsAndLayers(node, {"node"}, widths, lists))
    {
        widths.push_back(0.0);
        lists.emplace_back();
    }
    const double wL = widths[0];
    const double wR = widths[1];
    const double wN = widths[2];
    const ci::ParameterMap& pillarLayers = lists[2];

    std::vector<ci::ParameterMap> pillar;
    std::vector<std::string> pillarKeys;
    getOrderedLayers(pillarLayers, pillar, pillarKeys);
    bool hasPillar = false;
    if (!pillar.empty())
        ci::get_param("node", node, hasPillar);

    const bool inverted = getInvertBoundaries(node);
    std::string side;
    ci::get_param("node_correction", node, side);
    if (inverted && side == "internal")
        side = "external";
    else if (inverted && side == "external")
        side = "internal";

    output.flowDirectionHint = inverted ? 1 : 0;
    output.cavitiesDefaultFlowDirection = 0;
    output.gravityDirection = 5;

    const double tL = getLayersThickness(lists[0]);
    const double tR = getLayersThickness(lists[1]);
    const double H = tR > tL ? tR : tL;

    double W = 0.0;
    if (hasPillar)
    {
        W = wN;
        double correction = 0.0;
        for (const ci::ParameterMap& layer : pillar)
            if (bridge_layer_fields::type(layer) == "correction")
            {
                correction = bridge_layer_fields::thickness(layer);
                break;
            }
        if (side == "all_around")
            W = wN + 2.0 * correction;
        generateNodeWall1Layers(pillarLayers, {0.0, 0.0}, {W, H}, side, materials, output);
    }

    generateLayers(lists[0], {-wL, 0.0}, wL, 0.0, materials, output, 0, 0, 0, 0, 0, 0);
    generateLayers(lists[1], {W, 0.0}, wR, 0.0, materials, output, 0, 0, 0, 0, 0, 0);

    output.labels.emplace_back(Point{0.0, 0.4 * H}, inverted ? L"B" : L"A");
    output.labels.emplace_back(Point{0.0, -1.4 * H}, inverted ? L"A" : L"B");
    output.dimensionLabels.push_back({wL, {-wL / 2.0, 0.2 * H}, 0.0});
    output.dimensionLabels.push_back({wR, {W + wR / 2.0, 0.2 * H}, 0.0});

    // ISO 10211: each part reaches from the pillar (or the other part) to its
    // cut at least 1 m and three times its own thickness; the left part first.
    using bridge_minimum_length::required;
    bridge_minimum_length::checkParts(
        {{wL, required(tL), "ISO 10211 WARNING: left width must be at least", "min_left_width"},
         {wR, required(tR), "ISO 10211 WARNING: right width must be at least", "min_right_width"}},
        units, output);

    output.sectionElements.push_back(createSectionElement({-wL, -tL / 2.0}, {W / 2.0, -tL / 2.0}, 1.1 * tL));
    output.sectionElements.push_back(
        createSectionElement({W / 2.0, -tR / 2.0}, {W + wR, -tR / 2.0}, 1.1 * tR));

    generateBoundaryPoints(true, -wL, -1, output);
    generateBoundaryPoints(true, W + wR, -1, output);
    generateBoundaryPoints(false, 0.0, inverted ? 1 : 0, output);
    generateBoundaryPoints(false, -tL, inverted ? 0 : 1, output);
}

bool BridgeGenerator::generateNodeWall1Layers(const ci::ParameterMap& layers, const Point& origin,
                                              const Point& size, const std::string& correctionSide,
                                              const MaterialsMap& materials, BridgeGeneratorOutput& output)
{
    std::vector<ci::ParameterMap> ordered;
    std::vector<std::string> keys;
    getOrderedLayers(layers, ordered, keys);
    if (ordered.empty())
        return false;

    const double W = size.x;
    const double H = size.y;
    // A piece the correction leaves without height or width is not drawn: its
    // outline would be a line, and its seed on that line would fill a
    // neighbouring area with its material.
    const auto draw = [&](std::size_t i, std::vector<Point> polygon)
    {
        const auto [xMin, xMax] = std::minmax_element(
            polygon.begin(), polygon.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
        const auto [yMin, yMax] = std::minmax_element(
            polygon.begin(), polygon.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
        if (!(xMax->x - xMin->x >= thinLayer) || !(yMax->y - yMin->y >= thinLayer))
            return;
        for (Point& p : polygon)
            p += origin;
        generateLayerCommon(static_cast<int>(i), polygon, materials, keys[i], output, nullptr);
    };

    // First pass: the standard layers, and where the block lies between them.
    double y = 0.0;
    double yA = 0.0;
    double yB = 0.0;
    double c = 0.0;
    bool blockFound = false;
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        const double t = bridge_layer_fields::thickness(ordered[i]);
        if (!(t >= thinLayer))
            continue;
        const std::string type = bridge_layer_fields::type(ordered[i]);
        if (type == "standard")
        {
            draw(i, {{0.0, y}, {0.0, y - t}, {W, y - t}, {W, y}});
            y -= t;
            continue;
        }
        if (!blockFound)
        {
            blockFound = true;
            double below = 0.0;
            for (std::size_t j = i + 1; j < ordered.size(); ++j)
                if (bridge_layer_fields::type(ordered[j]) == "standard")
                    below += bridge_layer_fields::thickness(ordered[j]);
            yA = y;
            yB = below - H < y ? below - H : y;
            y = yB;
        }
        if (type == "correction")
            c = t;
    }

    const bool allAround = correctionSide == "all_around";
    c = std::min(c, allAround ? (yA - yB) / 2.0 : yA - yB);
    if (yA == yB)
        return true;

    const bool upper = correctionSide == "external" || allAround;
    const bool lower = correctionSide == "internal" || allAround;
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        if (!(bridge_layer_fields::thickness(ordered[i]) >= thinLayer))
            continue;
        const std::string type = bridge_layer_fields::type(ordered[i]);
        if (type == "correction")
        {
            if (upper)
                draw(i, {{0.0, yA}, {W, yA}, {W, yA - c}, {0.0, yA - c}});
            if (lower)
                draw(i, {{0.0, yB}, {W, yB}, {W, yB + c}, {0.0, yB + c}});
            if (allAround)
            {
                draw(i, {{0.0, yA - c}, {c, yA - c}, {c, yB + c}, {0.0, yB + c}});
                draw(i, {{W, yA - c}, {W - c, yA - c}, {W - c, yB + c}, {W, yB + c}});
            }
        }
        else if (type == "pillar")
        {
            if (correctionSide == "external")
                draw(i, {{0.0, yA - c}, {W, yA - c}, {W, yB}, {0.0, yB}});
            else if (correctionSide == "internal")
                draw(i, {{0.0, yA}, {W, yA}, {W, yB + c}, {0.0, yB + c}});
            else if (allAround)
                draw(i, {{c, yA - c}, {W - c, yA - c}, {W - c, yB + c}, {c, yB + c}});
        }
    }
    return true;
}

} // namespace Veltrin

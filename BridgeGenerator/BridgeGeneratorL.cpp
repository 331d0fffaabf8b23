#include "BridgeGenerator.h"

#include "BridgeGeneratorLayerFields.h"
#include "BridgeGeneratorMinimumLength.h"

#include "parameter/Parameters.h"

#include <cmath>

namespace Veltrin
{

namespace
{

// Moves one coordinate of a node offset by t towards the zone's far side,
// stopping there.
double advance(double offset, double t, double extent)
{
    const double moved = extent > 0.0 ? offset + t : offset - t;
    if ((moved > 0.0 && moved > extent) || (moved < 0.0 && moved < extent))
        return extent;
    return moved;
}

using Point = BridgeGenerator::Point;

// The outer layer of each wall, carried round the corner square as a band:
// its thickness and its key (none without the node).
struct OuterBands
{
    double dh = 0.0;
    double dv = 0.0;
    std::string horizontal;
    std::string vertical;
};

// The outer layer of each wall lies on the corner's convex side; the layer
// order itself is the same in every orientation.
OuterBands outerBands(bool withNode, bool onTop, bool onRight, const std::vector<ci::ParameterMap>& horizontal,
                      const std::vector<std::string>& horizontalKeys, const std::vector<ci::ParameterMap>& vertical,
                      const std::vector<std::string>& verticalKeys)
{
    OuterBands bands;
    if (withNode && !horizontal.empty())
    {
        const std::size_t outer = onTop ? 0 : horizontal.size() - 1;
        bands.dh = bridge_layer_fields::thickness(horizontal[outer]);
        bands.horizontal = horizontalKeys[outer];
    }
    if (withNode && !vertical.empty())
    {
        const std::size_t outer = onRight ? vertical.size() - 1 : 0;
        bands.dv = bridge_layer_fields::thickness(vertical[outer]);
        bands.vertical = verticalKeys[outer];
    }
    return bands;
}

// Without the node: both walls end on the mitre through the outer and the
// inner corner.
void generateMitredWalls(const std::vector<ci::ParameterMap>& lists, double Lh, double Lv, double Dh, double Dv,
                         bool onTop, bool onRight, const BridgeGenerator::MaterialsMap& materials,
                         BridgeGeneratorOutput& output)
{
    const double phiH = std::atan2(Dv, Dh);
    const double phiV = std::atan2(Dh, Dv);
    struct Wall
    {
        Point origin;
        double length;
        double endAngle;
    };
    const int orientation = (onTop ? 2 : 0) + (onRight ? 1 : 0);
    const Wall horizontalWalls[] = {{{Dv + Lh, 0.0}, -Lh, -phiH},
                                    {{0.0, 0.0}, Lh, phiH},
                                    {{Dv + Lh, Lv}, -(Dv + Lh), phiH},
                                    {{0.0, Lv}, Dv + Lh, -phiH}};
    const Wall verticalWalls[] = {{{0.0, Lv}, -(Dh + Lv), phiV},
                                  {{Lh, Lv}, -Lv, -phiV},
                                  {{0.0, -Dh}, Dh + Lv, -phiV},
                                  {{Lh, -Dh}, Lv, phiV}};
    const Wall& h = horizontalWalls[orientation];
    const Wall& v = verticalWalls[orientation];
    BridgeGenerator::generateSkewedLayers(lists[0], h.origin, h.length, 0.0, h.endAngle, materials, output);
    BridgeGenerator::generateSkewedLayers(lists[1], v.origin, v.length, BridgeGenerator::quarterTurn, v.endAngle,
                                          materials, output);
}

// The corner square, laid out in the basic orientation and mirrored: the two
// outer layers carried round as bands meeting at B, the rest filled from the
// node list between B and the inner corner I.
void generateCornerSquare(const ci::ParameterMap& nodeList, const OuterBands& bands, double Lh, double Lv,
                          double Dh, double Dv, bool onTop, bool onRight, bool externalConvex,
                          const BridgeGenerator::MaterialsMap& materials, BridgeGeneratorOutput& output)
{
    const double dh = bands.dh;
    const double dv = bands.dv;
    const auto place = [&](const Point& p) {
        return Point{onRight ? Lh + Dv - p.x : p.x, onTop ? Lv - Dh - p.y : p.y};
    };
    const Point B = place({dv, -Dh + dh});
    const Point I = place({Dv, 0.0});
    BridgeGenerator::generateLayerCommon(-1, {B, place({0.0, -Dh}), place({Dv, -Dh}), place({Dv, -Dh + dh})},
                                         materials, bands.horizontal, output, nullptr);
    BridgeGenerator::generateLayerCommon(-1, {place({0.0, 0.0}), place({0.0, -Dh}), B, place({dv, 0.0})},
                                         materials, bands.vertical, output, nullptr);
    if (externalConvex)
        BridgeGenerator::generateNodeL1Layers(nodeList, B, I - B, materials, output);
    else
        BridgeGenerator::generateNodeL1Layers(nodeList, I, B - I, materials, output);
}

// Psi sections of the kinds `psiType` names across one wall: the long line
// through the corner square, the short one over the free part. The internal
// line is the short one when the external side is convex.
void addPsiSection(const std::string& psiType, bool externalConvex, const Point& longA, const Point& longB,
                   const Point& shortA, const Point& shortB, double width, BridgeGeneratorOutput& output)
{
    const bool ext = psiType == "ext" || psiType == "int_ext";
    const bool in = psiType == "int" || psiType == "int_ext";
    const Point& inA = externalConvex ? shortA : longA;
    const Point& inB = externalConvex ? shortB : longB;
    const Point& extA = externalConvex ? longA : shortA;
    const Point& extB = externalConvex ? longB : shortB;
    if (ext && in)
        output.sectionElements.push_back(BridgeGenerator::markPsiLengths(
            BridgeGenerator::createSectionElement(inA, inB, extA, extB, width), "int_ext"));
    else if (in)
        output.sectionElements.push_back(
            BridgeGenerator::markPsiLengths(BridgeGenerator::createSectionElement(inA, inB, width), "int"));
    else if (ext)
        output.sectionElements.push_back(
            BridgeGenerator::markPsiLengths(BridgeGenerator::createSectionElement(extA, extB, width), "ext"));
}

} // namespace

void BridgeGenerator::generateL1(const ci::ParameterMap& node, const MaterialsMap& materials,
                                 const boost::shared_ptr<ci::UnitsManager>& units,
                                 BridgeGeneratorOutput& output)
{
    std::vector<double> widths;
    std::vector<ci::ParameterMap> lists;
    if (!getWidthsAndLayers(node, {"horizontal", "vertical", "node"}, widths, lists))
        return;
    const double Lh = widths[0];
    const double Lv = widths[1];
    std::vector<ci::ParameterMap> horizontal, vertical, nodeLayers;
    std::vector<std::string> horizontalKeys, verticalKeys, nodeKeys;
    getOrderedLayers(lists[0], horizontal, horizontalKeys);
    getOrderedLayers(lists[1], vertical, verticalKeys);
    getOrderedLayers(lists[2], nodeLayers, nodeKeys);

    bool onTop = false;
    bool onRight = false;
    ci::get_param("horizontal_on_top", node, onTop);
    ci::get_param("vertical_on_right", node, onRight);
    bool withNode = false;
    if (!nodeLayers.empty())
        ci::get_param("node", node, withNode);

    const OuterBands bands =
        outerBands(withNode, onTop, onRight, horizontal, horizontalKeys, vertical, verticalKeys);

    std::string psiType = "int_ext";
    ci::get_param("psi_type", node, psiType);
    const bool inverted = getInvertBoundaries(node);

    output.flowDirectionHint = inverted ? 3 : 2;
    output.cavitiesDefaultFlowDirection = 0;
    output.gravityDirection = 5;

    const double Dh = getLayersThickness(lists[0]);
    const double Dv = getLayersThickness(lists[1]);
    // The vertical wall's left face, the horizontal wall's upper face, and
    // where the free parts start.
    const double xV = onRight ? Lh : 0.0;
    const double yH = onTop ? Lv : 0.0;
    const double xF = onRight ? 0.0 : Dv;
    const double yF = onTop ? -Dh : 0.0;
    const bool externalConvex = onRight == inverted;

    if (!withNode)
        generateMitredWalls(lists, Lh, Lv, Dh, Dv, onTop, onRight, materials, output);
    else
    {
        generateSkewedLayers(lists[0], {xF, yH}, Lh, 0.0, 0.0, materials, output);
        generateSkewedLayers(lists[1], {xV, yF}, Lv, quarterTurn, 0.0, materials, output);
        generateCornerSquare(lists[2], bands, Lh, Lv, Dh, Dv, onTop, onRight, externalConvex, materials, output);
    }

    output.labels.emplace_back(Point{Lh + 1.4 * Dv, 0.5 * Lv}, inverted ? L"B" : L"A");
    output.labels.emplace_back(Point{-0.4 * Dv, 0.75 * Lv}, inverted ? L"A" : L"B");

    output.dimensionLabels.push_back({Lh, {xF + 0.5 * Lh, yH + 0.2 * Dh}, 0.0});
    output.dimensionLabels.push_back({Lv, {xV - 0.2 * Dv, yF + 0.5 * Lv}, quarterTurn});

    // ISO 10211, the horizontal wall first.
    bridge_minimum_length::checkParts(
        {{Lh, bridge_minimum_length::required(Dh), "ISO 10211 WARNING: horizontal width must be at least",
          "min_horizontal_width"},
         {Lv, bridge_minimum_length::required(Dv), "ISO 10211 WARNING: vertical width must be at least",
          "min_vertical_width"}},
        units, output);

    // Psi sections on each wall's middle line.
    const double xMiddle = xV + 0.5 * Dv;
    const double yMiddle = yH - 0.5 * Dh;
    addPsiSection(psiType, externalConvex, {xMiddle, -Dh}, {xMiddle, Lv}, {xMiddle, yF}, {xMiddle, yF + Lv},
                  1.1 * Dv, output);
    addPsiSection(psiType, externalConvex, {0.0, yMiddle}, {Lh + Dv, yMiddle}, {xF, yMiddle}, {xF + Lh, yMiddle},
                  1.1 * Dh, output);

    generateBoundaryPoints(false, onTop ? -Dh : Lv, -1, output);
    generateBoundaryPoints(true, onRight ? 0.0 : Dv + Lh, -1, output);
    generateBoundaryPoints(true, xV + Dv, inverted ? 1 : 0, output);
    generateBoundaryPoints(true, xV, inverted ? 0 : 1, output);
}

bool BridgeGenerator::generateNodeL1Layers(const ci::ParameterMap& layers, const Point& start,
                                           const Point& extent, const MaterialsMap& materials,
                                           BridgeGeneratorOutput& output)
{
    std::vector<ci::ParameterMap> ordered;
    std::vector<std::string> keys;
    getOrderedLayers(layers, ordered, keys);
    if (ordered.empty())
        return false;

    // Each correction layer outlines what is left of the zone; the nested
    // outlines leave one strip per layer round `start`.
    const auto remaining = [&](const Point& d) -> std::vector<Point> {
        return {start + d, start + Point{extent.x, d.y}, start + extent, start + Point{d.x, extent.y}};
    };
    Point d{0.0, 0.0};
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        if (bridge_layer_fields::type(ordered[i]) != "correction")
            continue;
        const double t = bridge_layer_fields::thickness(ordered[i]);
        const Point next{advance(d.x, t, extent.x), advance(d.y, t, extent.y)};
        const Point seed = start + (d + next) * 0.5;
        generateLayerCommon(static_cast<int>(i), remaining(d), materials, keys[i], output, &seed);
        d = next;
    }
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (bridge_layer_fields::type(ordered[i]) == "pillar")
        {
            generateLayerCommon(static_cast<int>(i), remaining(d), materials, keys[i], output, nullptr);
            break;
        }
    return true;
}

} // namespace Veltrin

#include "BridgeGenerator.h"

#include "BridgeGeneratorMinimumLength.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cmath>

namespace Veltrin
{

void BridgeGenerator::generateCeiling1(const ci::ParameterMap& node, const MaterialsMap& materials,
                                       const boost::shared_ptr<ci::UnitsManager>& units,
                                       BridgeGeneratorOutput& output)
{
    std::vector<ci::ParameterMap> lists;
    getLayers(node, {"horizontal", "vertical"}, lists);
    double h1 = 0.0, h2 = 0.0, wV = 0.0, angle = 0.0;
    ci::get_param("horizontal_width_1", node, h1);
    ci::get_param("horizontal_width_2", node, h2);
    ci::get_param("vertical_width", node, wV);
    ci::get_param("angle", node, angle);
    const double a = angle * 3.14159265358979323846 / 180.0;
    const double C = std::cos(a);
    const double S = std::sin(a);

    output.flowDirectionHint = 2;
    output.cavitiesDefaultFlowDirection = 0;
    output.gravityDirection = 3;

    // The slab's upper face rises from its outer end (-C·h1, 0); the wall
    // stands under it with its outer face on x = 0, its top cut along the
    // slab's underside.
    const double tH = getLayersThickness(lists[0]);
    generateSkewedLayers(lists[0], {-C * h1, 0.0}, C * (h1 + h2), a, materials, output);
    const double tV = getLayersThickness(lists[1]);
    const double y0 = S * h1 - wV - tH / C;
    generateSkewedLayers(lists[1], {0.0, y0}, wV, quarterTurn, a, materials, output);

    output.labels.emplace_back(Point{1.8 * tV, 0.25 * y0}, L"A");
    output.labels.emplace_back(Point{-0.8 * tV, 0.25 * y0}, L"B");
    output.dimensionLabels.push_back({h1, {-0.5 * C * h1, 0.5 * S * h1 + 0.2 * tH / C}, a});
    output.dimensionLabels.push_back({h2, {0.5 * C * h2, (0.5 * h2 + h1) * S - 1.2 * tH / C}, a});
    output.dimensionLabels.push_back({wV, {-0.2 * tV, y0 + 0.5 * wV}, quarterTurn});

    // ISO 10211 on the slab's whole length, the wall only when the slab
    // passes. Both slab lengths grow in proportion; a slab of no length
    // takes half the minimum on each side.
    const double mH = bridge_minimum_length::required(tH);
    const double T = h1 + h2;
    if (output.minimumLengths.empty() && bridge_minimum_length::tooShort(T, mH))
    {
        output.warnings =
            bridge_minimum_length::warning("ISO 10211 WARNING: horizontal width must be at least", mH, units);
        output.minimumLengths["min_horizontal_width_1"] = T > 0.0 ? h1 + h1 * (mH - T) / T : mH / 2.0;
        output.minimumLengths["min_horizontal_width_2"] = T > 0.0 ? h2 + h2 * (mH - T) / T : mH / 2.0;
    }
    bridge_minimum_length::checkParts(
        {{wV, bridge_minimum_length::required(tV), "ISO 10211 WARNING: vertical width must be at least",
          "min_vertical_width"}},
        units, output);

    // The slab's section along its middle line, over the heated envelope
    // only: the projecting slab lies outside it. Length 0 runs from the
    // wall's outer face to the inner cut (external, h2), length 1 from the
    // wall's inner face (internal, h2 - tV/C; none when the wall, measured
    // along the slab, is as deep as the slab's inner part). Length 0 keeps
    // the slab's direction and a length for every input, so its centre, where
    // the U is cut, stays 0.4·C·(h1 + h2) beyond the middle of the whole slab.
    const auto middleAt = [&](double x) { return Point{x, S * h1 + x * S / C - 0.5 * tH / C}; };
    const Point innerCut{C * h2, S * (h1 + h2) - 0.5 * tH / C};
    const Point internalStart = middleAt(std::min(tV, C * h2));
    const auto slab = markPsiLengths(
        createSectionElement(middleAt(0.0), innerCut, internalStart, innerCut, 1.1 * tH), "ext_int");
    // Stored as they are: the element places a second length's start before
    // its centre, which would turn a start beyond the midpoint around.
    slab->m_v1[1] = internalStart;
    slab->m_v2[1] = innerCut;
    slab->m_lengthOffset = 0.4 * C * (h1 + h2) - 0.5 * h1;
    output.sectionElements.push_back(slab);
    // The wall's along its outer face from the lower cut. Length 0 is the
    // internal length, the inner face up to the slab's underside
    // (wV + tV·tan a); length 1 the external one, the outer face up to the
    // slab's upper face (wV + tH/C). The centre, where the U is cut, stays
    // halfway up the outer face below the slab, and the band is centred on
    // the wall.
    const double Tn = S / C;
    const double internalTop = y0 + wV + tV * Tn;
    const auto wall =
        createSectionElement({0.0, y0}, {0.0, internalTop}, {0.0, y0}, {0.0, y0 + wV + tH / C}, 1.1 * tV);
    wall->m_lengthOffset = -0.5 * tV * Tn;
    wall->m_widthOffset = -0.5 * tV;
    output.sectionElements.push_back(wall);

    generateBoundaryPoints(true, C * h2, -1, output);
    generateBoundaryPoints(false, y0, -1, output);
    generateBoundaryPoints(true, tV, 0, output);
    generateBoundaryPoints(true, 0.0, 1, output);
}

} // namespace Veltrin

#include "BridgeGenerator.h"

#include "BridgeGeneratorMinimumLength.h"

#include "parameter/Parameters.h"

#include <cmath>
#include <limits>

namespace Veltrin
{

namespace
{

constexpr double pi = 3.14159265358979323846;
constexpr double thinSegment = std::numeric_limits<double>::epsilon();

} // namespace

void BridgeGenerator::generateCeiling2(const ci::ParameterMap& node, const MaterialsMap& materials,
                                       const boost::shared_ptr<ci::UnitsManager>& units,
                                       BridgeGeneratorOutput& output)
{
    std::vector<double> widths;
    std::vector<ci::ParameterMap> lists;
    getWidthsAndLayers(node, {"left", "right"}, widths, lists);
    const double wL = widths[0];
    const double wR = widths[1];
    double angle = 0.0;
    ci::get_param("angle", node, angle);
    const double a = angle * pi / 180.0;
    const double C = std::cos(a);
    const double S = std::sin(a);
    const double Tn = std::tan(a);
    const double tR = getLayersThickness(lists[1]);
    const double wRLower = wR - Tn * tR;

    output.flowDirectionHint = 1;
    output.cavitiesDefaultFlowDirection = 0;
    output.gravityDirection = 3;

    // A slab whose lower face would have no length at this pitch is not
    // drawn: its layers would turn inside out.
    double tL = getLayersThickness(lists[0]);
    const bool leftDrawn = wL - Tn * tL > 0.0;
    const bool rightDrawn = wRLower > 0.0;
    if (leftDrawn)
        tL = generateSkewedLayers(lists[0], {-C * wL, 0.0}, wL, a, -a, materials, output);
    if (rightDrawn)
        generateSkewedLayers(lists[1], {C * wRLower, (wL - wRLower) * S - tR / C}, wRLower, pi - a, a,
                             materials, output);
    const double Tm = tR > tL ? tR : tL;

    output.labels.emplace_back(Point{0.0, S * wL - 1.4 * Tm / C}, L"A");
    output.labels.emplace_back(Point{0.0, S * wL + 0.4 * Tm}, L"B");
    output.dimensionLabels.push_back({wL, {-0.5 * C * wL - 0.2 * Tm * S, 0.5 * S * wL + 0.2 * Tm * C}, a});
    output.dimensionLabels.push_back(
        {wR, {0.5 * C * wR + 0.2 * Tm * S, S * wL - 0.5 * S * wR + 0.2 * Tm * C}, -a});

    // ISO 10211, the left slab first and at most one warning. An undrawn slab
    // needs the pitch's share on top, so that its lower face reaches the
    // minimum once corrected.
    const auto minimum = [Tn](double thickness, bool drawn)
    { return (drawn ? 0.0 : Tn * thickness) + bridge_minimum_length::required(thickness); };
    bridge_minimum_length::checkParts(
        {{wL, minimum(tL, leftDrawn), "ISO 10211 WARNING: left width must be at least", "min_left_width"},
         {wR, minimum(tR, rightDrawn), "ISO 10211 WARNING: right width must be at least", "min_right_width"}},
        units, output);

    // Length 0 along the upper face (outside), length 1 along the lower one (inside).
    if (leftDrawn)
    {
        const Point v1{-C * wL + 0.5 * S * tL, -0.5 * C * tL};
        const Point along{C, S};
        output.sectionElements.push_back(markPsiLengths(
            createSectionElement(v1, v1 + along * wL, v1, v1 + along * (wL - Tn * tL), 1.1 * tL), "ext_int"));
    }
    if (rightDrawn)
    {
        const Point v1{-0.5 * S * tR, S * wL - 0.5 * C * tR};
        const Point along{C, -S};
        const Point v2 = v1 + along * wR;
        output.sectionElements.push_back(
            markPsiLengths(createSectionElement(v1, v2, v1 + along * (Tn * tR), v2, 1.1 * tR), "ext_int"));
    }

    // The segments of the two outer cuts, then the inside under the ridge and
    // the apex.
    const double xL = S * tL - C * wL;
    const double xR = C * wR - S * tR;
    for (std::size_t k = 0; k < output.segmentCount(); ++k)
    {
        const Point& p = output.lines[2 * k];
        const Point& q = output.lines[2 * k + 1];
        const Point middle{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0};
        const double squared = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        const double tolerance = squared < thinSegment ? 0.0 : 1e-4 * std::sqrt(squared);
        if (middle.x < xL + tolerance || middle.x > xR - tolerance)
            output.boundaryPoints.emplace_back(middle, -1);
    }
    output.boundaryPoints.emplace_back(Point{0.0, S * wL - tL / C}, 0);
    output.boundaryPoints.emplace_back(Point{0.0, S * wL}, 1);
}

} // namespace Veltrin

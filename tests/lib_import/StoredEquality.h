/*
 * Compares two projects member by member and answers with a single bool, without telling where
 * they differ. The overloads of same handle a number, a point or one element, and sameList and the
 * vector template carry them over whole lists. The sameStored functions combine these for each
 * section and finally for the project. A member that is not named in them can differ unnoticed, so
 * a newly stored one has to be added there.
 */
#pragma once

// Equality of what the first-generation stream stores of a project, for
// write-and-read-back checks. Label colours are not stored (they read back
// as zero) and are left out; numbers compare bit for bit, NaN equal to NaN.

#include "FirstGenerationInst.h"

#include <cmath>
#include <vector>

namespace stored_equality
{

using namespace ci::heat_conduction_2d::first_generation;

inline bool same(double a, double b)
{
    // There is no tolerance. The second half is needed because NaN never equals itself under ==;
    // 0.0 and -0.0 count as equal.
    return a == b || (std::isnan(a) && std::isnan(b));
}
inline bool same(int a, int b)
{
    return a == b;
}
// Without this overload a call with two std::uint32_t would be ambiguous, since int, double and
// bool are all equally good conversions.
inline bool same(std::uint32_t a, std::uint32_t b)
{
    return a == b;
}
inline bool same(bool a, bool b)
{
    return a == b;
}
inline bool same(const Point& a, const Point& b)
{
    return same(a.x, b.x) && same(a.y, b.y);
}
inline bool same(const Colour& a, const Colour& b)
{
    // The casts select the double overload whatever type the components have, so NaN matches NaN
    // here too.
    return same(double(a.x), double(b.x)) && same(double(a.y), double(b.y)) &&
           same(double(a.z), double(b.z)) && same(double(a.w), double(b.w));
}
// The length is part of the type, so only the elements need comparing. The overload for the
// element type has to be declared above this template to be found.
template <class E, std::size_t N> bool same(const std::array<E, N>& a, const std::array<E, N>& b)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!same(a[i], b[i]))
            return false;
    return true;
}
// Takes the comparison as an argument because it stands above most element overloads and could not
// find them by itself.
template <class E, class Same>
bool sameList(const std::vector<E>& a, const std::vector<E>& b, Same sameElement)
{
    // Checked first so that b[i] below stays in range. Order counts: the same elements in another
    // sequence are a difference.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameElement(a[i], b[i]))
            return false;
    return true;
}
// Defined after every element overload, so that its lookup sees them all.
template <class E> bool same(const std::vector<E>& a, const std::vector<E>& b);

inline bool same(const ConstructionLinesD::Line& a, const ConstructionLinesD::Line& b)
{
    // A line holds its ends twice, as vertex numbers and as positions, and both must agree between
    // the two sides.
    return a.vertex1 == b.vertex1 && a.vertex2 == b.vertex2 && same(a.v1, b.v1) && same(a.v2, b.v2);
}
inline bool same(const ConstructionLinesD::Vertex& a, const ConstructionLinesD::Vertex& b)
{
    return same(a.position, b.position) && a.lineIds == b.lineIds;
}
inline bool same(const AreasD::Material& a, const AreasD::Material& b)
{
    // Unlike the colour of a text label, the colour of a material takes part.
    return a.type == b.type && same(a.conductivity, b.conductivity) && same(a.emissivity, b.emissivity) &&
           a.name == b.name && same(a.gas.volumetricMass, b.gas.volumetricMass) &&
           same(a.gas.dynamicViscosity, b.gas.dynamicViscosity) &&
           same(a.gas.gasConductivity, b.gas.gasConductivity) &&
           same(a.gas.specificThermalCapacity, b.gas.specificThermalCapacity) && a.flag == b.flag &&
           same(a.color, b.color);
}
inline bool same(const AreasD::Triangle& a, const AreasD::Triangle& b)
{
    return a.vertexIds == b.vertexIds && a.tag == b.tag;
}
inline bool same(const AreasD::Area& a, const AreasD::Area& b)
{
    return same(a.triangles, b.triangles) && same(a.material, b.material);
}
inline bool same(const AreasD::AreaBorder::BorderLine& a, const AreasD::AreaBorder::BorderLine& b)
{
    // The cast makes the call pick the overload for the base class Line. Without it the call would
    // choose this same function again and never end.
    return same(static_cast<const ConstructionLinesD::Line&>(a), b) && a.lineKind == b.lineKind &&
           same(a.values, b.values) && a.boundaryIndex == b.boundaryIndex;
}
inline bool same(const AreasD::AreaBorder& a, const AreasD::AreaBorder& b)
{
    return same(a.lines, b.lines) && same(a.loops, b.loops) && same(a.material, b.material) &&
           same(a.boundsMin, b.boundsMin) && same(a.boundsMax, b.boundsMax);
}
inline bool same(const AreasD::AreaBorderLineID& a, const AreasD::AreaBorderLineID& b)
{
    return a.borderIndex == b.borderIndex && a.lineIndex == b.lineIndex;
}
inline bool same(const AreasD::AmbientLine& a, const AreasD::AmbientLine& b)
{
    return same(a.lineRef, b.lineRef) && a.kind == b.kind && same(a.start, b.start) && same(a.end, b.end) &&
           a.flag1 == b.flag1 && a.flag2 == b.flag2;
}
inline bool same(const TextLabel<Point, Colour>& a, const TextLabel<Point, Colour>& b)
{
    return a.text == b.text && same(a.position, b.position) && a.kind == b.kind;
}
inline bool same(const SimulationDataD::Triangle& a, const SimulationDataD::Triangle& b)
{
    // Node numbers must match exactly, while the value goes through same, so a NaN on both sides
    // passes. The boundary overloads below work alike.
    return a.nodes == b.nodes && same(a.value, b.value);
}
inline bool same(const SimulationDataD::PhiBoundary& a, const SimulationDataD::PhiBoundary& b)
{
    return a.node == b.node && same(a.value, b.value);
}
inline bool same(const SimulationDataD::QBoundary& a, const SimulationDataD::QBoundary& b)
{
    return a.nodes == b.nodes && same(a.value, b.value);
}
inline bool same(const SimulationDataD::HBoundary& a, const SimulationDataD::HBoundary& b)
{
    return a.nodes == b.nodes && same(a.value1, b.value1) && same(a.value2, b.value2);
}
inline bool same(const SimulationDataD::Isotherm& a, const SimulationDataD::Isotherm& b)
{
    return same(a.value, b.value) && same(a.points, b.points);
}
inline bool same(const SimulationDataD::BoxDimensions& a, const SimulationDataD::BoxDimensions& b)
{
    return same(a.corners, b.corners) && a.kind == b.kind;
}

// Argument-dependent lookup searches the namespaces of the elements, not this one, so an overload
// for a new element type placed further down would not be found from here. Lists of lists work
// because the template is declared before its own body and can call itself for the inner list.
template <class E> bool same(const std::vector<E>& a, const std::vector<E>& b)
{
    return sameList(a, b, [](const E& x, const E& y) { return same(x, y); });
}

inline bool sameStored(const ConstructionLinesD& a, const ConstructionLinesD& b)
{
    // The vertex tree is not compared. It is an index over the vertices, and treeAnswers in
    // StreamInputCheck.h tests it against a scan instead.
    return same(a.lines, b.lines) && same(a.vertices, b.vertices) && a.optimizationID == b.optimizationID;
}

inline bool sameStored(const AreasD& a, const AreasD& b)
{
    bool settings = true;
    // Entry 3 is passed over, just as only entry 1 of extraValues and of optionFlags is looked at
    // further down. A difference in the other entries does not count.
    for (const int i : {0, 1, 2, 4, 5, 6})
        settings = settings && same(a.settingValues[i], b.settingValues[i]);
    return same(a.vertices, b.vertices) && same(a.areas, b.areas) && same(a.areas2, b.areas2) &&
           same(a.borders, b.borders) && same(a.borderVertices, b.borderVertices) &&
           same(a.borderLineIds, b.borderLineIds) && same(a.ambientLines, b.ambientLines) &&
           same(a.flowDirection, b.flowDirection) && a.option == b.option &&
           a.cachedIndex1 == b.cachedIndex1 && a.cachedIndex2 == b.cachedIndex2 &&
           same(a.textLabels, b.textLabels) && settings && a.cavityModel == b.cavityModel &&
           same(a.extraValues[1], b.extraValues[1]) && a.extraOption == b.extraOption &&
           a.optionFlags[1] == b.optionFlags[1];
}

inline bool sameStored(const SimulationDataD& a, const SimulationDataD& b)
{
    // What generateRenderingData produces (triangleIndices, flowArrows, triangleTree) does not
    // take part, nor do the sampled labels, the boundary statistics and the modified mark. A
    // document prepared for drawing can therefore equal one that is not.
    return same(a.nodes, b.nodes) && same(a.triangles, b.triangles) &&
           same(a.phiBoundaries, b.phiBoundaries) && same(a.qBoundaries, b.qBoundaries) &&
           same(a.hBoundaries, b.hBoundaries) && a.indexListB == b.indexListB &&
           same(a.nodeValues, b.nodeValues) && a.lineStrips == b.lineStrips &&
           same(a.triangleFlows, b.triangleFlows) && same(a.isotherms, b.isotherms) &&
           same(a.secondaryIsotherms, b.secondaryIsotherms) &&
           same(a.secondaryTextLabels, b.secondaryTextLabels) && a.mode == b.mode &&
           same(a.summaryValues, b.summaryValues) && same(a.l2d, b.l2d) && same(a.frameBoxes, b.frameBoxes) &&
           same(a.panelBoxes, b.panelBoxes) && a.secondaryFlag == b.secondaryFlag &&
           same(a.secondaryValue, b.secondaryValue) && a.resultsOutdated == b.resultsOutdated &&
           same(a.textLabels, b.textLabels);
}

inline bool sameStored(const ProjectDataD& a, const ProjectDataD& b)
{
    // Both line sets and all three area sets are compared with the same two functions, so a change
    // to one of those applies to every section that uses it.
    return sameStored(a.constructionLines, b.constructionLines) &&
           sameStored(a.optimizedLines, b.optimizedLines) && sameStored(a.fillAreas, b.fillAreas) &&
           sameStored(a.boundingAreas, b.boundingAreas) && sameStored(a.simulationAreas, b.simulationAreas) &&
           sameStored(a.simulationData, b.simulationData) && a.flowDirection == b.flowDirection &&
           a.optionFlag == b.optionFlag;
}

} // namespace stored_equality

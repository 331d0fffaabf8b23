#pragma once

// What the first-generation import steps share: the legacy construction
// lines added to a section's lines graph, and the legacy filled areas
// flood-filled with their materials in the section's cleaned lines.

#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"

#include <boost/function.hpp>
#include <boost/pointer_cast.hpp>

#include <cstddef>
#include <list>
#include <stdexcept>

namespace ci::geometry::first_generation_conversion
{

// Thickness given to every imported material (metres).
constexpr double importedThickness = 0.05;
// How far beside its first arch a filled region's contained point lies.
constexpr double containedPointOffset = 1e-5;

template <class G> boost::shared_ptr<G> graphOf(const Graph2DAlgorithmValidator& node)
{
    auto graph = boost::dynamic_pointer_cast<G>(node.getGraph());
    if (!graph)
        throw std::logic_error("first-generation import: a section node holds no graph of the expected kind");
    return graph;
}

template <class Items> bool indexIn(int index, const Items& items)
{
    return index >= 0 && static_cast<std::size_t>(index) < items.size();
}

// Each line from the reference positions of its two vertices, as stored.
template <class GLines, class LegacyLines>
void addConstructionLines(const LegacyLines& legacy, Graph2DAlgorithmValidator& node)
{
    const auto graph = graphOf<GLines>(node);
    for (const auto& line : legacy.lines)
    {
        if (!indexIn(line.vertex1, legacy.vertices) || !indexIn(line.vertex2, legacy.vertices))
            continue;
        const auto& a = legacy.vertices[static_cast<std::size_t>(line.vertex1)].referencePosition;
        const auto& b = legacy.vertices[static_cast<std::size_t>(line.vertex2)].referencePosition;
        addLine(*graph, typename GLines::vec2_t(a.x, a.y), typename GLines::vec2_t(b.x, b.y), nullptr,
                nullptr, false, 0.0);
    }
    // The cleaned lines derive from these: they must be built again.
    node.invalidate();
}

// The current material of a legacy one, by the legacy type.
template <class LegacyMaterial>
ci::heat_conduction_2d::Material importedMaterial(const LegacyMaterial& legacy)
{
    using ci::heat_conduction_2d::Material;
    Material material;
    material.m_dThickness = importedThickness;
    material.m_strName = legacy.name;
    material.m_color = legacy.color;
    switch (legacy.type)
    {
    case 0:
        material.m_type = Material::Standard;
        material.m_conductivity = {legacy.conductivity, legacy.conductivity, legacy.conductivity};
        material.m_dEmissivity = legacy.emissivity;
        material.m_dVapourDiffusion = legacy.vapourDiffusion;
        break;
    case 1:
        material.m_type = Material::Adiabatic;
        break;
    case 2:
        material.m_type = Material::Insulation10077;
        break;
    case 5:
        material.m_type = Material::Transparent;
        break;
    case 6:
        material.m_type = Material::Gas;
        material.m_conductivity = {legacy.gas.gasConductivity, legacy.gas.gasConductivity,
                                   legacy.gas.gasConductivity};
        material.m_dVolumetricMass = legacy.gas.volumetricMass;
        material.m_dDynamicViscosity = legacy.gas.dynamicViscosity;
        material.m_dGasConductivity = legacy.gas.gasConductivity;
        material.m_dSpecificThermalCapacity = legacy.gas.specificThermalCapacity;
        break;
    default:
        break;
    }
    return material;
}

// Each area that has a triangle is filled from its first triangle's centre.
template <class GLines, class GAreas, class LegacyAreas>
void fillAreas(const LegacyAreas& legacy, const Graph2DAlgorithmValidator& cleanedLinesNode,
               Graph2DAlgorithmValidator& areasNode)
{
    using vec2_t = typename GAreas::vec2_t;
    const auto lines = graphOf<GLines>(cleanedLinesNode);
    const auto areas = graphOf<GAreas>(areasNode);
    bool filled = false;
    for (const auto& area : legacy.areas)
    {
        if (area.triangles.empty())
            continue;
        const auto& ids = area.triangles.front().vertexIds;
        if (ids.size() < 3 || !indexIn(ids[0], legacy.vertices) || !indexIn(ids[1], legacy.vertices) ||
            !indexIn(ids[2], legacy.vertices))
            continue;
        vec2_t seed(0, 0);
        for (int i = 0; i < 3; ++i)
        {
            const auto& p = legacy.vertices[static_cast<std::size_t>(ids[i])].position;
            seed = vec2_t(seed.x + p.x, seed.y + p.y);
        }
        seed = vec2_t(seed.x * 0.3333333333333333, seed.y * 0.3333333333333333);
        auto* cycle = floodFill(*lines, *areas, seed, importedMaterial(area.material),
                                boost::function1<void, typename GAreas::cycle_set_t&>());
        if (cycle == nullptr || cycle->getArches().empty())
            continue;
        const auto* arch = cycle->getArches().front();
        const vec2_t middle((arch->v1.x + arch->v2.x) / 2, (arch->v1.y + arch->v2.y) / 2);
        cycle->setContainedPoints(std::list<vec2_t>{vec2_t(middle.x - containedPointOffset * arch->dir.y,
                                                           middle.y + containedPointOffset * arch->dir.x)});
        filled = true;
    }
    if (filled)
        areasNode.invalidate();
}

} // namespace ci::geometry::first_generation_conversion

#pragma once

// The boundary conditions of a first-generation project in the current
// model: each legacy environment as a boundary condition, the section-wide
// coupling, grouping and timing maps and the two boundary-step settings, all
// from the legacy parameter map; and the legacy border lines' environments
// carried over to the arches of the boundary graph that lie on them.
//
// A legacy key that is missing or holds a value of another type reads as the
// legacy program's default. Environment and check indices are copied as they
// stand, negative codes included: the consumers of boundary ids treat ids
// that name no boundary.

#include "heat_conduction_2d/Material.h"
#include "parameter/ParameterMap.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace ci::geometry::px1_boundary_conversion
{

// How far from a border line an arch's end point may lie and still be on it
// (metres).
constexpr double matchTolerance = 5e-5;

// The legacy environments, in list order.
std::vector<ParameterMap> legacyEnvironments(const ParameterMap& project);

// `boundary` (a new boundary condition) with the type, temperature,
// humidity, resistance and colour of the legacy environment and the
// project's climatic location, turned into the current layout.
ParameterMap convertedEnvironment(const ParameterMap& environment, const ParameterMap& project,
                                  ParameterMap boundary);

// The section-wide maps, their other keys kept: the internal-external couples
// of the condensation checks (and, for each internal environment of a
// humidity class that no check pairs, a couple with the first external
// environment), grouping by temperature, and the month of the monthly timing.
void convertCoupling(const ParameterMap& project, ParameterMap& coupling);
void convertGrouping(const ParameterMap& project, ParameterMap& grouping);
void convertTiming(const ParameterMap& project, ParameterMap& timing);

// The cavity standard of the boundary step for a legacy cavity model.
ParameterMap cavityDetection(int cavityModel);

// The increased surface resistance: whether it applies, the boundary to
// increase and the boundary whose resistance it takes.
struct IncreasedResistance
{
    bool active = false;
    int boundaryToIncrease = -1;
    int increasedBoundary = -1;
};
IncreasedResistance increasedResistance(const ParameterMap& project);

// Whether a border line of this kind separates the construction from an
// environment (the lines whose environment arches take).
constexpr bool isAmbientKind(int lineKind)
{
    return lineKind == 1 || lineKind == 2 || lineKind == 3 || lineKind == 7;
}

// The environment of the first ambient border line, in the order of the
// ambient-line groups, that passes through `point`; false when none does.
// Ambient lines naming a border line that does not exist are passed over.
template <class Areas, class Point>
bool environmentAt(const Areas& areas, const Point& point, int& environment)
{
    for (const auto& group : areas.ambientLines)
        for (const auto& ambient : group)
        {
            const int border = ambient.lineRef.borderIndex;
            const int line = ambient.lineRef.lineIndex;
            if (border < 0 || static_cast<std::size_t>(border) >= areas.borders.size())
                continue;
            const auto& lines = areas.borders[static_cast<std::size_t>(border)].lines;
            if (line < 0 || static_cast<std::size_t>(line) >= lines.size())
                continue;
            const auto& borderLine = lines[static_cast<std::size_t>(line)];
            using LinePoint = std::decay_t<decltype(borderLine.v1)>;
            if (!isAmbientKind(borderLine.lineKind) ||
                !borderLine.hitTest(LinePoint(point.x, point.y), matchTolerance))
                continue;
            environment = borderLine.boundaryIndex;
            return true;
        }
    return false;
}

// Gives each outline arch of a region that exchanges heat with its
// surroundings (not adiabatic, fixed-temperature or transparent) the
// environment of the border line under its first end point, else under its
// second; other arches keep their ids.
template <class GBoundary, class Areas> void assignEnvironments(GBoundary& boundary, const Areas& areas)
{
    using ci::heat_conduction_2d::Material;
    const auto& adjacency = boundary.getArchAdjacencyMap();
    for (auto* arch : boundary.getArches())
    {
        const auto regions = adjacency.find(arch->getID());
        if (regions == adjacency.end() || regions->second == nullptr || regions->second->size() != 1)
            continue;
        const auto type = regions->second->front().first->m_type;
        if (type == Material::Adiabatic || type == Material::FixedTemperature ||
            type == Material::Transparent)
            continue;
        int environment = 0;
        if (environmentAt(areas, arch->v1, environment) || environmentAt(areas, arch->v2, environment))
            arch->boundaryID = environment;
    }
}

} // namespace ci::geometry::px1_boundary_conversion

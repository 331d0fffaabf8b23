/*
 * Replaces the conductivity of cavities and gas layers by an equivalent value that depends on the
 * last known temperatures. Control enters at computeParameters, which builds a
 * CavityConductivityPass and runs its two stages; each stage reduces an outline to an equivalent
 * rectangle through computePathProperties, asks a correlation for the conductivity and writes it
 * back. The stages share a list of finished regions, so the screw groups have to run first. The
 * geometry helpers are const and only read the analysis, while the pass changes the graph and the
 * mesh. Without earlier records the code falls back on fixed temperatures and the default flow
 * direction.
 */
#pragma once

// The equivalent conductivities of cavities and gas layers: dimensions across and along the flow and
// the wall emissivities from the boundary graph, wall temperatures from the analysis, the correlation
// of the material's cavity type, and the result written into the graph and the mesh. Screw groups and
// regions are visited in region-id order. A cavity whose outline has no extent or no area keeps the
// conductivity it had: no correlation is asked with a zero width or thickness.

#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"
#include "geometry/graph2D/algorithm/Screws13947.h"
#include "heat_conduction_2d/GasGapEN673.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "heat_conduction_2d/simulation_analysis_util/CavityConductivity.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <list>

namespace ci::heat_conduction_2d
{

namespace simulation_analysis_cavities_detail
{
// Tests the region type before the cavity type, so the m_cavityType of a gas or solid never counts
// as a match.
inline bool isCavityType(const Material& m, std::initializer_list<int> types)
{
    return m.m_type == Material::Cavity && std::find(types.begin(), types.end(), int(m.m_cavityType)) != types.end();
}
// Selects the cavities that go through one nominal direction (1, 0) and take temperatures and
// emissivities from their four walls instead of from the region record.
inline bool isIso15099(const Material& m)
{
    return isCavityType(m, {Material::Cavity15099Unventilated, Material::Cavity15099SlightlyVentilated});
}
} // namespace simulation_analysis_cavities_detail

// Resolves the emissivity by precedence: the arch's own material, then the material on the
// opposite side's arch, then the neighbouring region. Callers pass an arch of the region being
// computed, since the pointer itself tells which side is the own one.
template <class G>
double SimulationAnalysis<G>::getArchEmissivity(const typename G::arch_t* arch, const G& graph,
                                                double defaultEmissivity) const
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto entry = adjacency.find(arch->getID());
    // Covers an arch that is missing from the map as well as one with a null or empty list; the
    // dereference below relies on this test.
    if (entry == adjacency.end() || entry->second == nullptr || entry->second->empty())
        return defaultEmissivity;
    const auto& list = *entry->second;
    // With a single region on the arch there is no neighbour to look at, so the arch material
    // decides, or else that region's own emissivity.
    if (list.size() == 1)
        return arch->material ? arch->material->m_dEmissivity : static_cast<const Material&>(*list.front().first).m_dEmissivity;
    // A junction of three or more regions along one edge has no side of its own.
    if (list.size() != 2)
        return defaultEmissivity;
    const auto* own = &list.front();
    const auto* other = &list.back();
    // The two entries come in no assumed order; the one holding this very arch pointer is taken as
    // the own side.
    if (own->second != arch)
        std::swap(own, other);
    if (arch->material)
        return arch->material->m_dEmissivity;
    if (other->second != nullptr && other->second->material)
        return other->second->material->m_dEmissivity;
    // A neighbour with a parent region is represented by that parent, so the parent's type and
    // emissivity decide.
    const auto* beside = other->first->getParent() != nullptr ? other->first->getParent() : other->first;
    const Material& o = *beside;
    // Two cavities that touch have no solid surface between them, so the region's own emissivity
    // is used rather than the neighbour's.
    if (o.m_type == Material::Cavity)
        return static_cast<const Material&>(*own->first).m_dEmissivity;
    return o.m_dEmissivity;
}

// Reduces the outline to a rectangle with the same area and the same ratio of extents across and
// along d, and averages the emissivities of the two walls that face the flow, weighted by length.
// The vector d should have unit length, because the wall tests compare cosines; a zero d gives
// zero extents and so ends in the degenerate branch.
template <class G>
void SimulationAnalysis<G>::computePathProperties(arch_iterator begin, arch_iterator end, const G& graph,
                                                  const vec2_t& d, double area, double defaultEmissivity,
                                                  double& width, double& thickness, double& e1, double& e2,
                                                  double& perimeter) const
{
    double s1 = 0, s2 = 0, l1 = 0, l2 = 0;
    perimeter = 0;
    // This is d turned by 90 degrees counterclockwise. For d = (1, 0) it is (0, 1), so ascending
    // arches feed e1 and descending ones feed e2.
    const vec2_t p(-d.y, d.x);
    double acrossMin = std::numeric_limits<double>::max(), acrossMax = -std::numeric_limits<double>::max();
    double alongMin = acrossMin, alongMax = acrossMax;
    for (auto it = begin; it != end; ++it)
    {
        const auto* arch = *it;
        const vec2_t delta = arch->v2 - arch->v1;
        const double length = std::sqrt(delta.dot(delta));
        // A zero-length arch gets a zero tangent, which avoids the division and keeps it out of
        // both wall sums.
        const vec2_t t = length > 0 ? delta * (1.0 / length) : vec2_t(0, 0);
        const double e = getArchEmissivity(arch, graph, defaultEmissivity);
        // A cosine above 0.9 accepts arches within about 26 degrees of the across direction.
        // Arches that run more nearly along the flow count for perimeter and extents but not for
        // e1 or e2.
        if (t.dot(p) > 0.9)
        {
            s1 += e * length;
            l1 += length;
        }
        else if (t.dot(p) < -0.8999999761581421)
        {
            s2 += e * length;
            l2 += length;
        }
        perimeter += length;
        // Looking at v1 alone is enough on a closed outline, where each corner is the start of
        // some arch.
        const double across = arch->v1.dot(p), along = arch->v1.dot(d);
        acrossMin = std::min(acrossMin, across);
        acrossMax = std::max(acrossMax, across);
        alongMin = std::min(alongMin, along);
        alongMax = std::max(alongMax, along);
    }
    const double f = acrossMax - acrossMin, g = alongMax - alongMin;
    // The negated comparisons also catch NaN, and an empty outline lands here because its extents
    // come out negative. Callers start width and thickness at 0 and skip the correlation when they
    // are still 0 afterwards.
    if (!(f >= DBL_EPSILON) || area <= 0 || !(g >= DBL_EPSILON))
    {
        e1 = s1;
        e2 = s2;
        return;
    }
    // A side without any facing arch has no length to divide by and gets the default emissivity.
    e1 = l1 < DBL_EPSILON ? defaultEmissivity : s1 / l1;
    e2 = l2 < DBL_EPSILON ? defaultEmissivity : s2 / l2;
    // The product of the two results is the area and their ratio is f / g. With area 2, f = 2 and
    // g = 4, the width is sqrt(2 * 2 / 4) = 1 and the thickness is sqrt(2 * 4 / 2) = 2.
    width = std::sqrt(area * f / g);
    thickness = std::sqrt(area * g / f);
}

// Sorts the arches into four walls by tangent, averages the segment temperatures and emissivities
// of each wall by length, then picks the pair of opposite walls that belongs to the flow
// direction. The left and right, top and bottom reading holds for an outline that runs
// counterclockwise. The parameter fd is both input and output.
template <class G>
void SimulationAnalysis<G>::computePathPropertiesISO15099(arch_iterator begin, arch_iterator end, const G& graph,
                                                          const std::vector<std::vector<int>>& archSegments,
                                                          Material::FlowDirection& fd, double defaultEmissivity,
                                                          double& hot, double& cold, double& mean, double& eHot,
                                                          double& eCold) const
{
    eHot = eCold = defaultEmissivity;
    // An analysis of order 0 supplies fixed temperatures here, before any segment record is read.
    // The flow direction is overwritten even if the caller passed a definite one.
    if (order == 0)
    {
        hot = 10;
        cold = 0;
        mean = 10;
        fd = Material::FlowHorizontal;
        return;
    }
    // Walls: 0 descending (left), 1 ascending (right), 2 leftward (top), 3 rightward (bottom).
    double sumT[4] = {0, 0, 0, 0}, sumE[4] = {0, 0, 0, 0}, len[4] = {0, 0, 0, 0};
    // These arches stand in for walls that no arch belongs to: smallest x, largest x, largest y
    // and smallest y of the start point, in wall order.
    const typename G::arch_t* extreme[4] = {nullptr, nullptr, nullptr, nullptr};
    const auto segmentsOf = [&](const typename G::arch_t* arch) -> const std::vector<int>* {
        const auto id = static_cast<std::size_t>(arch->getID());
        return id < archSegments.size() && !archSegments[id].empty() ? &archSegments[id] : nullptr;
    };
    for (auto it = begin; it != end; ++it)
    {
        const auto* arch = *it;
        const std::vector<int>* segments = segmentsOf(arch);
        // An arch without mesh segments has no temperature. Skipping it also keeps it from
        // becoming an extreme, so the dereference in the fallback below always finds a segment.
        if (segments == nullptr)
            continue;
        const vec2_t delta = arch->v2 - arch->v1;
        const double length = std::sqrt(delta.dot(delta));
        const vec2_t t = length > 0 ? delta * (1.0 / length) : vec2_t(0, 0);
        // Arches steeper than about 45 degrees count as side walls, the others as top or bottom. A
        // zero-length arch has t = (0, 0) and falls into wall 3.
        const int wall = std::fabs(t.y) > 0.707099974155426 ? (t.y < 0 ? 0 : 1) : (t.x < 0 ? 2 : 3);
        const double e = getArchEmissivity(arch, graph, defaultEmissivity);
        for (const int s : *segments)
        {
            const PrimitiveAnalysis& r = segment_analysis[std::size_t(s)];
            sumT[wall] += r.av_t * r.dimension;
            sumE[wall] += e * r.dimension;
            len[wall] += r.dimension;
        }
        // The strict comparisons let the first arch win when several share the extreme coordinate.
        if (extreme[0] == nullptr || arch->v1.x < extreme[0]->v1.x)
            extreme[0] = arch;
        if (extreme[1] == nullptr || arch->v1.x > extreme[1]->v1.x)
            extreme[1] = arch;
        if (extreme[2] == nullptr || arch->v1.y > extreme[2]->v1.y)
            extreme[2] = arch;
        if (extreme[3] == nullptr || arch->v1.y < extreme[3]->v1.y)
            extreme[3] = arch;
    }
    double wallT[4] = {0, 0, 0, 0}, wallE[4] = {defaultEmissivity, defaultEmissivity, defaultEmissivity, defaultEmissivity};
    for (int w = 0; w < 4; ++w)
    {
        // A triangular cavity, for example, may have no top wall; its top temperature then comes
        // from the first segment of the arch that starts highest. If no arch had segments at all,
        // the wall keeps temperature 0 and the default emissivity.
        if (len[w] > DBL_EPSILON)
        {
            wallT[w] = sumT[w] / len[w];
            wallE[w] = sumE[w] / len[w];
        }
        else if (extreme[w] != nullptr)
        {
            wallT[w] = segment_analysis[std::size_t(segmentsOf(extreme[w])->front())].av_t;
            wallE[w] = getArchEmissivity(extreme[w], graph, defaultEmissivity);
        }
    }
    const double tl = wallT[0], tr = wallT[1], tt = wallT[2], tb = wallT[3];
    // The larger temperature difference chooses the axis, and a tie goes to the horizontal one.
    // With left 12, right 4, top 9 and bottom 7, the differences are 8 and 2, so the result is
    // FlowRight, away from the hot left wall.
    if (fd == Material::FlowAutomatic)
    {
        if (std::fabs(tr - tl) >= std::fabs(tt - tb))
            fd = tl < tr ? Material::FlowLeft : Material::FlowRight;
        else
            fd = tt < tb ? Material::FlowUpwards : Material::FlowDownwards;
    }
    if (fd == Material::FlowHorizontal || fd == Material::FlowLeft || fd == Material::FlowRight)
    {
        // Hot and cold are ordered by temperature and not by fd, so a prescribed FlowLeft with a
        // hotter left wall still gives hot >= cold. With left 12 and right 4, hot is 12, cold is
        // 4, the mean is 8 and eHot is the left wall's emissivity.
        hot = std::max(tl, tr);
        cold = std::min(tl, tr);
        eHot = tr < tl ? wallE[0] : wallE[1];
        eCold = tr < tl ? wallE[1] : wallE[0];
    }
    else if (fd == Material::FlowUpwards || fd == Material::FlowDownwards)
    {
        hot = std::max(tt, tb);
        cold = std::min(tt, tb);
        eHot = tb < tt ? wallE[2] : wallE[3];
        eCold = tb < tt ? wallE[3] : wallE[2];
    }
    // For a direction that matches neither branch, hot and cold are still the caller's values and
    // the mean is formed from those.
    mean = (hot + cold) / 2;
}

// Before triangles are analysed the area comes from the graph geometry; afterwards it is the sum
// over the region's mesh triangles.
template <class G> double SimulationAnalysis<G>::computeCycleArea(const graph_cycle_t& cycle, const mesh_t& mesh) const
{
    if (triangle_analysis.empty())
        return ci::geometry::getCycleArea(cycle);
    const auto id = static_cast<std::size_t>(cycle.getID());
    // An area of 0 sends computePathProperties into its degenerate branch, so a region unknown to
    // the mesh is never given a width.
    if (id >= mesh.getCycles().size())
        return 0.0;
    double area = 0.0;
    for (const unsigned t : mesh.getCycles()[id].triangle_indices)
        area += triangle_analysis[t].dimension;
    return area;
}

template <class G>
void SimulationAnalysis<G>::computeCycleProperties(const graph_cycle_t& cycle, const G& graph, const mesh_t& mesh,
                                                   const vec2_t& d, double defaultEmissivity, double& width,
                                                   double& thickness, double& e1, double& e2, double& perimeter) const
{
    computePathProperties(cycle.getArches().begin(), cycle.getArches().end(), graph, d, computeCycleArea(cycle, mesh),
                          defaultEmissivity, width, thickness, e1, e2, perimeter);
}

// Appends to `out` without clearing it, so callers pass an empty vector. The number of entries
// carries meaning: computeRegion treats one direction as isotropic and two as separate x and y
// conductivities.
template <class G>
void SimulationAnalysis<G>::getCavityConductivityAxis(const graph_cycle_t& cycle, const mesh_t& /*mesh*/,
                                                      const result_t& /*result*/, Material::CavityHeatTransmission mode,
                                                      std::vector<vec2_t>& out) const
{
    const auto id = static_cast<std::size_t>(cycle.getID());
    // A region whose mean flow is (0, 0) passes that vector on; its extents are then 0 and it
    // keeps its conductivity.
    if (static_cast<const Material&>(cycle).isIsotropicCavityOrGas(mode))
        out.push_back(!per_cycle_analysis.empty() && id < per_cycle_analysis.size() ? per_cycle_analysis[id].v_av_flow
                                                                                     : default_flow_direction);
    else
    {
        out.emplace_back(1.0, 0.0);
        out.emplace_back(0.0, 1.0);
    }
}

namespace simulation_analysis_cavities_detail
{
// The mesh segments of every graph arch, in segment order.
template <class Segments>
std::vector<std::vector<int>> archSegmentsOf(std::size_t archCount, const Segments& segments)
{
    // The result is indexed by arch id, and ids beyond the arch count are dropped. A segment that
    // lies on several arches is listed under each of them.
    std::vector<std::vector<int>> archSegments(archCount);
    for (std::size_t s = 0; s < segments.size(); ++s)
        for (const unsigned arch : segments[s].arch_ids)
            if (arch < archSegments.size())
                archSegments[arch].push_back(int(s));
    return archSegments;
}

// One pass of equivalent conductivities over a graph and its mesh: screw groups first, each as one
// cavity, then every other cavity or gas region in region-id order.
template <class G> class CavityConductivityPass
{
public:
    using analysis_t = SimulationAnalysis<G>;
    using graph_cycle_t = typename analysis_t::graph_cycle_t;
    using vec2_t = typename analysis_t::vec2_t;

    // Builds the arch-to-segment table once for the whole pass, so the mesh segments must not be
    // renumbered while it runs. The analysis, result, mesh and graph are held by reference and
    // must outlive the object.
    CavityConductivityPass(const analysis_t& analysis, const typename analysis_t::result_t& result,
                           double defaultEmissivity, GravityDirection gravity,
                           typename analysis_t::mesh_t& mesh, G& graph)
        : m_analysis(analysis), m_result(result), m_defaultEmissivity(defaultEmissivity), m_gravity(gravity),
          m_mesh(mesh), m_graph(graph), m_withRegions(!analysis.per_cycle_analysis.empty()),
          m_meshCycles(mesh.getCycles()),
          m_archSegments(archSegmentsOf(graph.getArches().size(), mesh.getSegments())),
          m_done(graph.getCycles().size(), 0)
    {
    }

    // Has to run before computeOtherRegions: it marks the group members as done, and without those
    // marks the second stage would overwrite the group's common conductivity with one value per
    // region.
    void computeScrewGroups()
    {
        std::vector<ci::geometry::ScrewCycleSet<G>> groups, screws;
        ci::geometry::groupScrewCavities(m_graph, groups, screws, 0.002, 0.0001);
        // The two lists run in parallel: screws[g] holds the screw regions that belong to the
        // cavities in groups[g].
        for (std::size_t g = 0; g < groups.size(); ++g)
            computeScrewGroup(groups[g], screws[g]);
    }

    // Sorts a copy of the region pointers, so the order of work does not depend on how the graph
    // stores its regions.
    void computeOtherRegions()
    {
        std::vector<graph_cycle_t*> ordered(m_graph.getCycles().begin(), m_graph.getCycles().end());
        std::sort(ordered.begin(), ordered.end(), ci::geometry::CycleIdLess());
        for (graph_cycle_t* c : ordered)
            computeRegion(c);
    }

private:
    // The walls of a screw group: temperature range, area-weighted mean and flow, and the outline.
    struct GroupWalls
    {
        // The limits start reversed, so the first region of the group sets both of them.
        double tMin = std::numeric_limits<double>::max(), tMax = -std::numeric_limits<double>::max(),
               tMean = 0, area = 0;
        std::list<typename G::arch_t*> outline;
        vec2_t flowSum{0, 0};
    };

    Material::CavityHeatTransmission modeOf(const Material& m) const
    {
        return static_cast<Material::CavityHeatTransmission>(
            m.m_type == Material::Cavity ? m_analysis.default_cavity_ht : m_analysis.default_gas_ht);
    }

    // Returns null when the analysis has no region records or none for this id; callers then use
    // their fixed temperatures. The pointer refers into the analysis and is not owned.
    const PrimitiveAnalysis* regionRecord(const graph_cycle_t* c) const
    {
        const auto id = static_cast<std::size_t>(c->getID());
        return m_withRegions && id < m_analysis.per_cycle_analysis.size() ? &m_analysis.per_cycle_analysis[id]
                                                                          : nullptr;
    }

    void markDone(const graph_cycle_t* c)
    {
        const auto id = static_cast<std::size_t>(c->getID());
        if (id < m_done.size())
            m_done[id] = 1;
    }

    // Collects what the group needs to be treated as one cavity. Temperatures and flow come from
    // the cavity regions alone, while area and outline also include the screws.
    GroupWalls groupWalls(const ci::geometry::ScrewCycleSet<G>& group,
                          const ci::geometry::ScrewCycleSet<G>& groupScrews) const
    {
        GroupWalls walls;
        for (graph_cycle_t* c : group)
        {
            const double a = m_analysis.computeCycleArea(*c, m_mesh);
            const PrimitiveAnalysis* r = regionRecord(c);
            const double cMin = r ? r->min_t : 5.0, cMax = r ? r->max_t : 15.0, cAv = r ? r->av_t : 10.0;
            if (cMin < walls.tMin)
                walls.tMin = cMin;
            if (cMax > walls.tMax)
                walls.tMax = cMax;
            walls.tMean += cAv * a;
            if (r)
                walls.flowSum += r->v_av_flow * a;
            walls.outline.insert(walls.outline.end(), c->getArches().begin(), c->getArches().end());
            walls.area += a;
        }
        // The division has to come before the screw areas are added. Cavities of area 1 and 3 at 8
        // and 12 degrees give (8 + 36) / 4 = 11; a screw of area 1 then raises the area to 5 but
        // leaves the mean at 11.
        if (walls.area > DBL_EPSILON)
            walls.tMean /= walls.area;
        for (graph_cycle_t* s : groupScrews)
        {
            walls.outline.insert(walls.outline.end(), s->getArches().begin(), s->getArches().end());
            walls.area += m_analysis.computeCycleArea(*s, m_mesh);
        }
        return walls;
    }

    // The flow directions a screw group's conductivity is computed along: one for an isotropic
    // cavity (the group's mean flow), both axes otherwise.
    std::vector<vec2_t> groupDirections(const Material& m, const vec2_t& flowSum) const
    {
        std::vector<vec2_t> directions;
        // This test comes first because such a cavity takes its real direction from the wall
        // temperatures; (1, 0) only fixes the axis along which its rectangle is measured.
        if (isIso15099(m))
            directions.emplace_back(1.0, 0.0);
        else if (m.isIsotropicCavityOrGas(modeOf(m)))
        {
            vec2_t d = m_analysis.default_flow_direction;
            if (m_withRegions)
            {
                const double n = std::sqrt(flowSum.dot(flowSum));
                // The sum is weighted by area and has to be normalised for the cosine tests in
                // computePathProperties: (3, 4) becomes (0.6, 0.8). A zero sum is passed on as it
                // is, which leaves the conductivity unchanged.
                d = n != 0 ? flowSum * (1.0 / n) : flowSum;
            }
            directions.push_back(d);
        }
        else
        {
            directions.emplace_back(1.0, 0.0);
            directions.emplace_back(0.0, 1.0);
        }
        return directions;
    }

    // Computes one set of conductivities from the material of the group's first region and stores
    // it in all its members. The group must not be empty, as its first element is dereferenced.
    void computeScrewGroup(const ci::geometry::ScrewCycleSet<G>& group,
                           const ci::geometry::ScrewCycleSet<G>& groupScrews)
    {
        GroupWalls walls = groupWalls(group, groupScrews);
        graph_cycle_t* first = *group.begin();
        const auto firstId = static_cast<std::size_t>(first->getID());
        Material m = firstId < m_meshCycles.size() ? m_meshCycles[firstId].material()
                                                   : static_cast<const Material&>(*first);
        const std::vector<vec2_t> directions = groupDirections(m, walls.flowSum);
        // Starting from the present conductivity means that a direction skipped for lack of extent
        // keeps its old value.
        double lambda[2] = {m.m_conductivity.x, directions.size() > 1 ? m.m_conductivity.y : 0.0};
        for (std::size_t k = 0; k < directions.size(); ++k)
        {
            // Reset for each direction, because the wall analysis below may replace an automatic
            // direction by a definite one.
            Material::FlowDirection fd = m.m_flowDirection;
            double b = 0, d = 0, e1 = 0, e2 = 0, perimeter = 0;
            m_analysis.computePathProperties(walls.outline.begin(), walls.outline.end(), m_graph,
                                             directions[k], walls.area, m_defaultEmissivity, b, d, e1, e2,
                                             perimeter);
            double hot = walls.tMax, cold = walls.tMin, mean = walls.tMean;
            // The hot emissivity goes into e2 and the cold one into e1, matching the correlation
            // call, where cold precedes hot.
            if (isIso15099(m))
                m_analysis.computePathPropertiesISO15099(walls.outline.begin(), walls.outline.end(), m_graph,
                                                         m_archSegments, fd, m_defaultEmissivity, hot, cold,
                                                         mean, e2, e1);
            else if (m.m_type == Material::Cavity && m.m_cavityType <= 2)
            {
                // Here the wall analysis serves only to settle fd. Its temperatures and
                // emissivities go into throwaway variables, so those of the group records remain
                // in use.
                double h = 0, c = 0, mm = 0, eh = 0, ec = 0;
                m_analysis.computePathPropertiesISO15099(walls.outline.begin(), walls.outline.end(), m_graph,
                                                         m_archSegments, fd, m_defaultEmissivity, h, c, mm,
                                                         eh, ec);
            }
            if (b > 0 && d > 0)
                lambda[k] = computeCavityConductivity<double>(&m, m_gravity, fd, b, d, e1, e2, cold, hot,
                                                              mean, &m.cavity_ha, &m.cavity_hr,
                                                              m_analysis.radiative_cavities);
        }
        for (graph_cycle_t* c : group)
        {
            markDone(c);
            storeGroupRegion(c, m, directions.size() == 1, lambda[0],
                             directions.size() == 1 ? 0.0 : lambda[1]);
        }
    }

    // Writes the conductivities of one region of a screw group into the graph and the mesh.
    void storeGroupRegion(graph_cycle_t* c, const Material& m, bool isotropic, double l0, double l1)
    {
        // The graph is updated even when the mesh has no region of this id. In the mesh, a copy of
        // the region's own material is changed, so its other properties do not take on those of
        // the group's first region.
        Material& inGraph = *c;
        inGraph.m_bIsotropic = isotropic;
        // The z component repeats x. In the isotropic case y is passed as 0, and the isotropy flag
        // set above marks that only one value was computed.
        inGraph.m_conductivity = ci::math::vec3<double>(l0, l1, l0);
        const auto id = static_cast<std::size_t>(c->getID());
        if (id >= m_meshCycles.size())
            return;
        Material copy = m_meshCycles[id].material();
        copy.m_bIsotropic = isotropic;
        copy.m_conductivity = ci::math::vec3<double>(l0, l1, l0);
        copy.cavity_ha = m.cavity_ha;
        copy.cavity_hr = m.cavity_hr;
        m_mesh.updateCycleMaterial(int(id), copy);
    }

    // Computes one region that no screw group has handled. Solids leave early with their
    // conductivity untouched, and so do regions the mesh does not know.
    void computeRegion(graph_cycle_t* c)
    {
        const auto id = static_cast<std::size_t>(c->getID());
        if (id < m_done.size() && m_done[id])
            return;
        markDone(c);
        if (id >= m_meshCycles.size())
            return;
        Material m = m_meshCycles[id].material();
        if (m.m_type != Material::Cavity && m.m_type != Material::Gas)
            return;
        const PrimitiveAnalysis* r = regionRecord(c);
        double tMin = r ? r->min_t : 5.0, tMax = r ? r->max_t : 15.0, tMean = r ? r->av_t : 10.0;
        std::vector<vec2_t> directions;
        if (isIso15099(m))
            directions.emplace_back(1.0, 0.0);
        else
            m_analysis.getCavityConductivityAxis(*c, m_mesh, m_result, modeOf(m), directions);
        // Set before the correlation is called, since cavityRegionConductivity hands this same
        // material on to it.
        m.m_bIsotropic = directions.size() == 1;
        // Both values start from the stored conductivity, so an axis that is skipped below writes
        // back what was there before.
        double lambda[2] = {m.m_conductivity.x, m.m_conductivity.y};
        Material::FlowDirection fd = m.m_flowDirection;
        for (std::size_t k = 0; k < directions.size(); ++k)
        {
            const double area = m_analysis.computeCycleArea(*c, m_mesh);
            double b = 0, d = 0, e1 = 0, e2 = 0, perimeter = 0;
            m_analysis.computePathProperties(c->getArches().begin(), c->getArches().end(), m_graph,
                                             directions[k], area, m_defaultEmissivity, b, d, e1, e2,
                                             perimeter);
            if (!(b > 0 && d > 0))
                continue; // no extent: the conductivity stays
            if (m.m_type == Material::Cavity)
                lambda[k] = cavityRegionConductivity(c, id, m, fd, b, d, e1, e2, tMin, tMax, tMean);
            else
                lambda[k] =
                    gasISO673(d, e1, e2, tMin, tMax, tMean, m.m_dVolumetricMass, m.m_dDynamicViscosity,
                              m.m_dGasConductivity, m.m_dSpecificThermalCapacity);
        }
        m.m_conductivity.x = lambda[0];
        // With a single direction, y keeps its former value.
        if (directions.size() > 1)
            m.m_conductivity.y = lambda[1];
        Material& inGraph = *c;
        inGraph.m_bIsotropic = m.m_bIsotropic;
        inGraph.m_conductivity = m.m_conductivity;
        // The mesh receives the whole material, including cavity_ha and cavity_hr, whereas the
        // graph gets only the isotropy flag and the conductivity here.
        m_mesh.updateCycleMaterial(int(id), m);
    }

    // The conductivity of a cavity region across width b and thickness d; an ISO 15099 cavity takes
    // its wall temperatures, emissivities and flow direction from its walls (stored in the graph).
    double cavityRegionConductivity(graph_cycle_t* c, std::size_t id, Material& m,
                                    Material::FlowDirection& fd, double b, double d, double& e1, double& e2,
                                    double& tMin, double& tMax, double& tMean) const
    {
        // Starts again from the material's direction on every call, so a direction settled for the
        // first axis does not carry over to the second.
        fd = m.m_flowDirection;
        if (isIso15099(m))
            m_analysis.computePathPropertiesISO15099(c->getArches().begin(), c->getArches().end(), m_graph,
                                                     m_archSegments, fd, m_defaultEmissivity, tMax, tMin,
                                                     tMean, e2, e1);
        else if (m.m_cavityType <= 2)
        {
            // Only fd is wanted from this call; the region record's temperatures and the
            // emissivities along the axis stay in force.
            double h = 0, cc = 0, mm = 0, eh = 0, ec = 0;
            m_analysis.computePathPropertiesISO15099(c->getArches().begin(), c->getArches().end(), m_graph,
                                                     m_archSegments, fd, m_defaultEmissivity, h, cc, mm, eh,
                                                     ec);
        }
        // Takes cavity_hr from the region's aux_value in the previous analysis, before the
        // correlation receives a pointer to it. A previous analysis of another type, or one
        // without this region, gives 0; with no previous analysis the material's own value stays.
        if (m_analysis.prev_analysis)
        {
            const auto* prev = dynamic_cast<const analysis_t*>(m_analysis.prev_analysis.get());
            m.cavity_hr = prev != nullptr && id < prev->per_cycle_analysis.size()
                              ? prev->per_cycle_analysis[id].aux_value
                              : 0.0;
        }
        const double lambda =
            computeCavityConductivity<double>(&m, m_gravity, fd, b, d, e1, e2, tMin, tMax, tMean,
                                              &m.cavity_ha, &m.cavity_hr, m_analysis.radiative_cavities);
        // The direction goes into the graph only and m keeps its own, so an automatic setting
        // survives in the mesh material and is settled anew from the temperatures of the next
        // pass.
        static_cast<Material&>(*c).m_flowDirection = fd;
        return lambda;
    }

    const analysis_t& m_analysis;
    const typename analysis_t::result_t& m_result;
    const double m_defaultEmissivity;
    const GravityDirection m_gravity;
    typename analysis_t::mesh_t& m_mesh;
    G& m_graph;
    const bool m_withRegions;
    const std::vector<SimulationDataCycle>& m_meshCycles;
    const std::vector<std::vector<int>> m_archSegments;
    // One flag per region id, set by both stages; ids beyond the graph's region count are not
    // tracked.
    std::vector<char> m_done;
};
} // namespace simulation_analysis_cavities_detail

template <class G>
void SimulationAnalysis<G>::computeParameters(const result_t& result, double defaultEmissivity,
                                              GravityDirection gravity,
                                              Material::CavityHeatTransmission cavityDefault,
                                              Material::CavityHeatTransmission gasDefault, mesh_t& mesh,
                                              G& graph)
{
    // The defaults must be stored before the stages run, because modeOf reads them from the
    // analysis to decide whether a region counts as isotropic.
    default_cavity_ht = cavityDefault;
    default_gas_ht = gasDefault;
    simulation_analysis_cavities_detail::CavityConductivityPass<G> pass(*this, result, defaultEmissivity,
                                                                        gravity, mesh, graph);
    pass.computeScrewGroups();
    pass.computeOtherRegions();
}

} // namespace ci::heat_conduction_2d

/*
 * Works in two stages that share the per-segment records. The cavity stage floods outward from a
 * radiative region to find its surface, walks that surface into closed paths, cuts out the runs on
 * isolated solids and hands the result to solveRadiosity, after which the segment flows are summed
 * into regions and a global total. The boundary stage sorts boundary segments by graph path and
 * radiation group, then runs radiosity, enclosure convection or the blackbody formula for each
 * group. Both stages read temperatures left in the analysis records by the conduction solution, so
 * they must run after it. Enclosures are appended to a list in the mesh that is emptied at the
 * start of a pass, and segments refer to them by index.
 */
#pragma once

// The radiative pass between steady steps: which radiative cavities and boundary groups exchange
// radiation, how their mesh segments are ordered into paths and systems, the blackbody flows, the
// convection inside radiant enclosures (ISO 15099), and the region and global sums. Regions, paths,
// segments and boundaries are visited in id order, so results never depend on addresses.

#include "geometry/graph2D/algorithm/GetBoundaryPaths.h"
#include "geometry/graph2D/algorithm/IsolatedCycles.h"
#include "heat_conduction_2d/CavityISO15099.h"
#include "heat_conduction_2d/ConnectedBoundaries.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisCavities.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisRadiosity.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace radiative_detail
{
// The match is exact and case-sensitive: "argon" gives argon, while "Argon", an empty name or an
// unknown one falls through to air.
inline GasType enclosureGas(const std::string& name)
{
    if (name == "argon")
        return GasArgon;
    if (name == "krypton")
        return GasKrypton;
    if (name == "xenon")
        return GasXenon;
    return GasAir;
}

// The signed angle (radians, positive counter-clockwise) from direction p to direction q.
template <class V> double signedAngle(const V& p, const V& q)
{
    // The dot product equals the cosine only for unit vectors. Rounding can push it slightly past
    // 1 for parallel directions, where acos would return NaN, hence the clamp.
    const double angle = std::acos(std::clamp(p.dot(q), -1.0, 1.0));
    // The sign of the cross product supplies the side that acos cannot tell. From (1,0) to (0,1)
    // the cross product is 1 and the angle +pi/2; to (0,-1) it is -1 and the angle -pi/2. An exact
    // reversal has cross product 0 and gives +pi.
    return p.x * q.y - p.y * q.x < 0 ? -angle : angle;
}
} // namespace radiative_detail

// With no detailed and no blackbody boundaries the return value tells whether a radiative cavity
// was handled; once either set has an entry it is true whatever the cavities did. `previous` may
// be empty, as on a first step.
template <class G>
bool SimulationAnalysis<G>::computeRadiativeParameters(double defaultEmissivity, GravityDirection gravity,
                                                       mesh_t& mesh, G& graph, bool cavities,
                                                       const std::set<int>& detailed,
                                                       const std::set<int>& blackbody,
                                                       const std::vector<double>& boundaryTemperatures,
                                                       const previous_t& previous)
{
    // This exit comes before any reset, so the enclosures and the count of unsolved systems keep
    // their earlier values.
    if (order == 0)
        return false;
    unsolved_radiosity_systems = 0;
    // Enclosures are appended further on and referred to by position, so a list left from the last
    // pass would shift the new indices and keep growing.
    mesh.getRadiantEnclosures().clear();
    const auto transmission = static_cast<Material::CavityHeatTransmission>(default_cavity_ht);
    const auto& graphCycles = graph.getCycles();
    const auto& meshCycles = mesh.getCycles();
    // One index r names the same region in the graph and in the mesh. Taking the smaller size
    // keeps r valid in both lists.
    const std::size_t regionCount = std::min(graphCycles.size(), meshCycles.size());
    const auto regionMaterial = [&graphCycles](std::size_t r) -> const Material& { return *graphCycles[r]; };
    const auto zeroRadiative = [](PrimitiveAnalysis& r)
    { r.radiative_flow = r.radiative_positive_flow = r.radiative_negative_flow = 0.0; };
    const auto addRadiative = [](PrimitiveAnalysis& to, const PrimitiveAnalysis& from)
    {
        to.radiative_flow += from.radiative_flow;
        to.radiative_positive_flow += from.radiative_positive_flow;
        to.radiative_negative_flow += from.radiative_negative_flow;
    };

    // The solver may be null. The boundary count is then 0, so the loops that dereference the
    // solver below do not run.
    const BoundarySolver* solver = mesh.getBoundarySolver().get();
    const int boundaryCount = solver != nullptr ? static_cast<int>(solver->boundaryCount()) : 0;

    bool cavityResult = false;
    if (cavities)
    {
        // The position in this vector is the boundary number, so one entry is pushed per boundary,
        // in order.
        std::vector<ParameterMap> conditions;
        for (int b = 0; b < boundaryCount; ++b)
            conditions.push_back(solver->getBoundaryCondition(b));
        ci::geometry::CycleIdSet<G> isolatedRegions;
        ci::geometry::getIsolatedCycles(graph, conditions, transmission, isolatedRegions);
        // The isolated regions are turned into a flag per mesh segment, because the path splitting
        // later asks about segments, not regions.
        std::vector<bool> isolated(mesh.getSegments().size(), false);
        for (const auto* region : isolatedRegions)
        {
            const auto id = static_cast<std::size_t>(region->getID());
            if (id < meshCycles.size())
                for (const unsigned s : meshCycles[id].segment_indices)
                    isolated[s] = true;
        }

        // One cavity may span several regions. The walk marks the regions it touches here, so that
        // a later c belonging to the same cavity does not solve it a second time.
        std::vector<bool> visited(graphCycles.size(), false);
        for (std::size_t c = 0; c < regionCount; ++c)
        {
            if (visited[c] || !regionMaterial(c).isRadiativeCavity(transmission))
                continue;
            const bool radiativeOnly = regionMaterial(c).isRadiativeOnlyCavity(transmission);
            std::set<unsigned> regions;
            cavity_path_list_t paths;
            getRadiativeCavitiesSegments(mesh, graph, static_cast<unsigned>(c), isolated, visited, regions,
                                         paths);
            cavityResult = true;
            // The mean temperature of the region the search started from stands for the whole
            // cavity, even when the cavity covers several regions.
            const double environment = c < per_cycle_analysis.size() ? per_cycle_analysis[c].av_t : 0.0;
            const bool anyFlagged =
                std::any_of(paths.begin(), paths.end(), [](const cavity_path_t& p) { return p.second; });
            // A flagged path runs clockwise or lies on an isolated solid, so it cannot be treated
            // apart from the surface around it: all paths then go into one system. A
            // radiative-only cavity takes this route as well. Otherwise each collected region is
            // solved alone from its own segment list.
            if (radiativeOnly || anyFlagged)
            {
                // Unflagged paths are placed before flagged ones, each kind keeping its order: A,
                // B flagged, C becomes A, C, B.
                cavity_path_list_t system;
                for (const auto& p : paths)
                    if (!p.second)
                        system.push_back(p);
                for (const auto& p : paths)
                    if (p.second)
                        system.push_back(p);
                solveRadiosity(system, mesh, graph, defaultEmissivity, environment, previous, true, false,
                               isolated, nullptr);
            }
            else
                for (const unsigned r : regions)
                {
                    // The ids come from the mesh, which may have more regions than the graph, and
                    // graphCycles[r] is read just below.
                    if (r >= regionCount)
                        continue;
                    const cavity_path_list_t system{cavity_path_t(meshCycles[r].segment_indices, false)};
                    solveRadiosity(system, mesh, graph, defaultEmissivity, environment, previous, true, false,
                                   isolated, graphCycles[r]);
                }
        }

        // This must follow the radiosity calls, since it reads the segment records. A segment
        // between two regions adds its flow to both of them.
        for (std::size_t r = 0; r < std::min(regionCount, per_cycle_analysis.size()); ++r)
        {
            PrimitiveAnalysis& record = per_cycle_analysis[r];
            // Clearing first keeps the sums from piling up when the pass is repeated on the same
            // records.
            zeroRadiative(record);
            for (const unsigned s : meshCycles[r].segment_indices)
            {
                const PrimitiveAnalysis& segment = segment_analysis[s];
                addRadiative(record, segment);
                // The extremes are only ever widened: a segment inside the known range leaves
                // min_t and max_t alone.
                if (segment.min_t < record.min_t)
                    record.min_t = segment.min_t;
                if (segment.max_t > record.max_t)
                    record.max_t = segment.max_t;
            }
            // The outline of a hole also bounds this region, so its segments count towards the
            // region's flow. They do not touch the temperature extremes.
            for (const auto* hole : graphCycles[r]->getSubcycles())
            {
                const auto h = static_cast<std::size_t>(hole->getID());
                if (h < meshCycles.size())
                    for (const unsigned s : meshCycles[h].segment_indices)
                        addRadiative(record, segment_analysis[s]);
            }
        }
    }

    // This runs even when cavities is false; the region records then enter the total as they
    // stand. Regions that are not radiative cavities are left out, although they have summed
    // records too.
    zeroRadiative(global_analysis);
    for (std::size_t r = 0; r < std::min(regionCount, per_cycle_analysis.size()); ++r)
        if (regionMaterial(r).isRadiativeCavity(transmission))
            addRadiative(global_analysis, per_cycle_analysis[r]);

    // Without boundary radiation there is no need to build the boundary paths and the adjacency.
    if (detailed.empty() && blackbody.empty())
        return cavityResult;

    std::vector<bool> adiabatic(static_cast<std::size_t>(boundaryCount), false);
    for (int b = 0; b < boundaryCount; ++b)
        adiabatic[static_cast<std::size_t>(b)] = solver->getType(b) == "adiabatic";

    ci::geometry::BoundaryPathList<G> boundaryPaths;
    ci::geometry::getBoundaryPaths(graph, boundaryPaths);
    // Looks up the boundary path by arch id. emplace keeps the first entry, so an arch listed in
    // two paths stays with the lower path number.
    std::map<int, std::size_t> pathOfArch;
    for (std::size_t p = 0; p < boundaryPaths.size(); ++p)
        for (const auto* arch : boundaryPaths[p].first)
            pathOfArch.emplace(arch->getID(), p);
    std::vector<std::vector<unsigned>> pathSegments(boundaryPaths.size());
    const auto& segments = mesh.getSegments();
    for (std::size_t s = 0; s < segments.size(); ++s)
    {
        // A boundary_id of -1 means no boundary condition. The arch test protects front(), which
        // is undefined on an empty vector.
        if (segments[s].boundary_id == -1 || segments[s].arch_ids.empty())
            continue;
        // The first arch alone decides the path. As s rises, each path's segments end up in index
        // order and not in the order met along the outline.
        const auto found = pathOfArch.find(static_cast<int>(segments[s].arch_ids.front()));
        if (found != pathOfArch.end())
            pathSegments[found->second].push_back(static_cast<unsigned>(s));
    }

    std::vector<std::set<int>> adjacency;
    connectedBoundaries(graph, adiabatic, adjacency);
    // Built once here and passed to every path, as it depends on the whole mesh and not on a path.
    const std::vector<std::vector<int>> archSegments =
        simulation_analysis_cavities_detail::archSegmentsOf(graph.getArches().size(), segments);

    // Groups are formed anew within each path, so two separate outlines never exchange radiation
    // with each other, even if their boundaries belong to the same group.
    for (const auto& list : pathSegments)
        computePathRadiativeParameters(defaultEmissivity, gravity, mesh, graph, list, detailed, blackbody,
                                       boundaryTemperatures, previous, adjacency, archSegments);
    return true;
}

namespace radiative_detail
{
// The surface of one radiative cavity and its walk into closed paths: type-7 cavity regions that
// share arches form one cavity, the segments between them lie inside it, the others bound it.
template <class G, class Mesh> class CavitySurfaceWalk
{
public:
    using graph_cycle_t = typename G::cycle_t;
    using graph_arch_t = typename G::arch_t;
    using vec2_t = ci::math::vec2<double>;
    using path_list_t = std::vector<std::pair<std::vector<unsigned>, bool>>;

    // The mesh and graph are held by reference, as are the lists taken from them. Both must
    // outlive the walk, and their lists must not be resized meanwhile.
    CavitySurfaceWalk(const Mesh& mesh, const G& graph, Material::CavityHeatTransmission transmission)
        : m_mesh(mesh), m_graph(graph), m_transmission(transmission), m_meshCycles(mesh.getCycles()),
          m_segments(mesh.getSegments()), m_positions(mesh.getPositions())
    {
    }

    // The regions reached from `start` across arches with a cavity on both sides, and the surface
    // segments of those regions (ordered by index).
    std::set<unsigned> surfaceSegments(unsigned start) const
    {
        // A depth-first flood over regions: `done` holds the regions already expanded, `remaining`
        // the surface found so far. Being ordered sets, they make the later walks start from the
        // lowest segment index whatever order the flood took.
        std::set<unsigned> done, remaining;
        std::vector<unsigned> stack{start};
        while (!stack.empty())
        {
            const unsigned c = stack.back();
            stack.pop_back();
            // The same region can be on the stack several times, reached from different
            // neighbours. The insert test lets just the first one through, which also ends the
            // flood on rings of regions.
            if (c >= m_meshCycles.size() || !done.insert(c).second)
                continue;
            std::set<unsigned> pushed;
            for (const unsigned s : m_meshCycles[c].segment_indices)
            {
                int neighbour = -1;
                const int sides = cavitySidesAcross(s, c, neighbour);
                // Without a second side there is nothing to exchange with across the edge, so the
                // segment is neither surface nor passage.
                if (sides < 0)
                    continue;
                // Two cavity sides make the segment interior: it leads to the neighbour and is
                // kept out of the surface. A count of 0 or 1 falls through to the insert below.
                if (sides == 2)
                {
                    // The neighbour stays -1 when both sides lead back to c. `pushed` stops a
                    // shared edge made of many segments from stacking the same neighbour once per
                    // segment.
                    if (neighbour >= 0 && done.count(unsigned(neighbour)) == 0 &&
                        pushed.insert(unsigned(neighbour)).second)
                        stack.push_back(unsigned(neighbour));
                    continue;
                }
                remaining.insert(s);
            }
            // Holes are expanded too, so the outlines of solids standing inside the cavity join
            // its surface.
            for (const unsigned hole : m_meshCycles[c].subcycles_indices)
                if (done.count(hole) == 0)
                    stack.push_back(hole);
        }
        return remaining;
    }

    // Walks the remaining segments into closed paths, lowest index first, appending one path per
    // walk; each walked segment's regions are marked visited and its radiative cavities collected.
    void walkClosedPaths(std::set<unsigned>& remaining, std::vector<bool>& visited,
                         std::set<unsigned>& cavityRegions, path_list_t& paths) const
    {
        // Each round removes at least s0 from the set, either here or in the first step of
        // walkFrom, so the loop ends.
        while (!remaining.empty())
        {
            paths.emplace_back(std::vector<unsigned>(), false);
            const unsigned s0 = *remaining.begin();
            const graph_arch_t* arch = startArch(s0);
            if (arch == nullptr)
            {
                // With no arch there is no direction to walk in, so the segment becomes a path of
                // one.
                remaining.erase(s0);
                paths.back().first.push_back(s0);
                continue;
            }
            walkFrom(s0, arch, remaining, visited, cavityRegions, paths.back());
        }
    }

private:
    // This is what "type-7" in these comments means: the material must be a radiative cavity under
    // the current default transmission and also have the Cavity10077Radiosity type. A cavity
    // meeting just the first condition fails here.
    bool radiosityCavity(const graph_cycle_t* c) const
    {
        const Material& m = *c;
        return m.isRadiativeCavity(m_transmission) && m.m_cavityType == Material::Cavity10077Radiosity;
    }

    // How many type-7 cavity sides the arch of segment s has, with the other region than c in
    // `neighbour`; -1 for a segment on no arch or on an arch with one side only.
    int cavitySidesAcross(unsigned s, unsigned c, int& neighbour) const
    {
        const graph_arch_t* arch = radiosity_detail::archOf(m_graph, m_segments[s]);
        const auto* list = arch != nullptr ? radiosity_detail::adjacencyOf(m_graph, arch->getID()) : nullptr;
        if (list == nullptr || list->size() == 1)
            return -1;
        // An adjacency entry pairs a region with the arch on its side. For a solid in a cavity the
        // entry may be a hole, whose parent is the cavity, so the parent is tested when the entry
        // itself fails.
        int count = 0;
        for (const auto& side : *list)
        {
            // A hole carries its region's material: one entry counts once.
            const graph_cycle_t* found = nullptr;
            if (radiosityCavity(side.first))
                found = side.first;
            else if (side.first->getParent() != nullptr && radiosityCavity(side.first->getParent()))
                found = side.first->getParent();
            if (found == nullptr)
                continue;
            ++count;
            // Only a region other than c is reported. If neither side differs, the caller's
            // initial value of `neighbour` survives.
            if (static_cast<unsigned>(found->getID()) != c)
                neighbour = found->getID();
        }
        return count;
    }

    // The arch a walk starts on from s0: the side facing a radiative cavity, else a hole's side, else
    // the segment's own arch.
    const graph_arch_t* startArch(unsigned s0) const
    {
        const graph_arch_t* s0Arch = radiosity_detail::archOf(m_graph, m_segments[s0]);
        const auto* list =
            s0Arch != nullptr ? radiosity_detail::adjacencyOf(m_graph, s0Arch->getID()) : nullptr;
        if (list == nullptr)
            return s0Arch;
        // The first radiative cavity side wins, whereas the last hole side wins. The choice
        // matters because the direction of the returned arch decides which end of s0 the walk
        // leaves by.
        const graph_arch_t* cavitySide = nullptr;
        const graph_arch_t* holeSide = nullptr;
        for (const auto& side : *list)
        {
            if (cavitySide == nullptr &&
                static_cast<const Material&>(*side.first).isRadiativeCavity(m_transmission))
                cavitySide = side.second;
            if (side.first->getParent() != nullptr)
                holeSide = side.second;
        }
        return cavitySide != nullptr ? cavitySide : (holeSide != nullptr ? holeSide : s0Arch);
    }

    // The candidate arch of a segment for the walk, and how many type-7 cavity sides the edge has.
    const graph_arch_t* walkArch(unsigned s, int& count) const
    {
        // Unlike startArch, the last matching side is taken, and a hole is accepted even if its
        // parent is no cavity. The count is separate from the choice: leftmostTurn uses it to keep
        // to surface edges, which have exactly one cavity side.
        count = 0;
        const graph_arch_t* arch = radiosity_detail::archOf(m_graph, m_segments[s]);
        const auto* list = arch != nullptr ? radiosity_detail::adjacencyOf(m_graph, arch->getID()) : nullptr;
        if (list == nullptr)
            return arch;
        const graph_arch_t* chosen = nullptr;
        for (const auto& side : *list)
        {
            const bool cavity = radiosityCavity(side.first);
            const bool inCavityHole =
                side.first->getParent() != nullptr && radiosityCavity(side.first->getParent());
            // A hole carries its region's material: one entry counts once.
            if (cavity || inCavityHole)
                ++count;
            if (cavity || side.first->getParent() != nullptr)
                chosen = side.second;
        }
        return chosen != nullptr ? chosen : arch;
    }

    // One walk from s0 along `arch`, always taking the leftmost turn, until it closes, repeats a
    // segment or finds no way on; the path is flagged when it turns clockwise overall.
    void walkFrom(unsigned s0, const graph_arch_t* arch, std::set<unsigned>& remaining,
                  std::vector<bool>& visited, std::set<unsigned>& cavityRegions,
                  typename path_list_t::value_type& path) const
    {
        // The walk must leave s0 in the direction of the arch, while the mesh may store the
        // segment either way round. With arch direction (1,0), index0 at x=2 and index1 at x=1, d
        // is (-1,0), the dot product is negative and the walk leaves through index0.
        vec2_t d = m_positions[m_segments[s0].index1] - m_positions[m_segments[s0].index0];
        unsigned node = arch->dir.dot(d) >= 0 ? m_segments[s0].index1 : m_segments[s0].index0;
        unsigned current = s0;
        double turning = 0;
        // Bounded by the segment count, so that a damaged mesh cannot keep the walk going.
        for (std::size_t guard = 0; guard <= m_segments.size(); ++guard)
        {
            // The current segment is taken out of `remaining` before moving on, so no later walk
            // can start from it.
            remaining.erase(current);
            markRegions(current, visited, cavityRegions);
            path.first.push_back(current);

            unsigned winner = 0;
            const graph_arch_t* winnerArch = leftmostTurn(node, current, arch, winner);
            if (winnerArch == nullptr)
                break;
            // The turn is added before the closing tests below, so the last corner back into s0
            // counts as well. A square walked counter-clockwise sums four turns of +pi/2 to 2 pi;
            // clockwise it gives -2 pi and the path is flagged.
            turning += signedAngle(arch->dir, winnerArch->dir);
            // Steps to the far end of the winning segment, whichever way round it is stored.
            node = m_segments[winner].index0 == node ? m_segments[winner].index1 : m_segments[winner].index0;
            arch = winnerArch;
            if (winner == s0)
                break;
            // Meeting a segment of this path other than s0 means the walk has entered a smaller
            // loop, which it would circle until the guard ran out.
            const auto& walked = path.first;
            if (std::find(walked.begin(), walked.end(), winner) != walked.end())
                break;
            current = winner;
        }
        // A path of one segment has turning 0 and stays unflagged.
        path.second = turning < 0;
    }

    void markRegions(unsigned s, std::vector<bool>& visited, std::set<unsigned>& cavityRegions) const
    {
        std::vector<unsigned> regions;
        m_mesh.getSegmentCycleIDs(s, regions);
        for (const unsigned r : regions)
        {
            // Both sides of the segment are marked, solids included; that does no harm to solids,
            // since the caller skips them anyway. Only radiative cavities are collected for
            // solving.
            if (r < visited.size())
                visited[r] = true;
            if (r < m_meshCycles.size() && m_meshCycles[r].material().isRadiativeCavity(m_transmission))
                cavityRegions.insert(r);
        }
    }

    // The segment at `node` (other than `current`, on the cavity's surface) whose arch turns furthest
    // to the left of `arch`, with that arch; null when there is none.
    const graph_arch_t* leftmostTurn(unsigned node, unsigned current, const graph_arch_t* arch,
                                     unsigned& winner) const
    {
        const graph_arch_t* winnerArch = nullptr;
        double best = 0;
        for (const unsigned t : m_mesh.getNodes()[node].segment_indices)
        {
            if (t == current)
                continue;
            int count = 0;
            const graph_arch_t* candidate = walkArch(t, count);
            // A count of 2 is an edge inside the cavity and 0 is one away from it. Following
            // either would leave the surface.
            if (count != 1 || candidate == nullptr)
                continue;
            // p should point into the node and q out of it, so an arch drawn the other way is
            // reversed. At a node in the middle of a long arch both tests fail and both directions
            // flip, which still gives the correct angle of 0 for going straight on.
            const vec2_t p = arch->v2 == m_positions[node] ? arch->dir : arch->dir * -1.0;
            const vec2_t q = candidate->v1 == m_positions[node] ? candidate->dir : candidate->dir * -1.0;
            const double angle = signedAngle(p, q);
            // The first candidate is accepted whatever its angle, as every turn may be to the
            // right and so negative. On equal angles the segment listed first at the node stays.
            if (winnerArch == nullptr || angle > best)
            {
                best = angle;
                winner = t;
                winnerArch = candidate;
            }
        }
        return winnerArch;
    }

    const Mesh& m_mesh;
    const G& m_graph;
    const Material::CavityHeatTransmission m_transmission;
    const std::vector<SimulationDataCycle>& m_meshCycles;
    const std::vector<SimulationDataSegment>& m_segments;
    const std::vector<vec2_t>& m_positions;
};

// Cuts the runs of segments on isolated solids out of the unflagged paths [first, paths.size())
// into flagged paths of their own (appended); a path lying wholly on them becomes flagged itself.
template <class PathList>
void splitIsolatedRuns(PathList& paths, std::size_t firstPath, const std::vector<bool>& isolatedSegments)
{
    // A segment beyond the end of the flags counts as not isolated, so an empty vector leaves the
    // paths unchanged.
    const auto isolated = [&isolatedSegments](unsigned s)
    { return s < isolatedSegments.size() && isolatedSegments[s]; };
    // The end is fixed before the loop because new paths are appended to the same list; those are
    // already flagged and need no second look.
    const std::size_t lastPath = paths.size();
    for (std::size_t p = firstPath; p < lastPath; ++p)
    {
        if (paths[p].second)
            continue;
        // Each pass cuts out one run of at least one segment, until no isolated segment is left in
        // the path.
        for (;;)
        {
            // The reference is taken again on every pass, because the emplace_back below may move
            // the paths in memory.
            std::vector<unsigned>& path = paths[p].first;
            const std::size_t n = path.size();
            std::size_t first = n;
            for (std::size_t k = 0; k < n; ++k)
                if (isolated(path[k]))
                {
                    first = k;
                    break;
                }
            if (first == n)
                break;
            std::size_t length = 0;
            // Bounding the length by n stops the count when the whole path is isolated, where the
            // modulo would otherwise circle forever.
            while (length < n && isolated(path[(first + length) % n]))
                ++length;
            std::vector<unsigned> run;
            for (std::size_t k = 0; k < length; ++k)
                run.push_back(path[(first + k) % n]);
            // Nothing would be left of the path, so it is flagged in place and no empty path
            // remains.
            if (length == n)
            {
                path = run;
                paths[p].second = true;
                break;
            }
            // What is left keeps its order; the run may wrap from the end to the start.
            std::vector<unsigned> kept;
            for (std::size_t k = 0; k < n; ++k)
            {
                // The offset is the distance from the start of the run. With n = 5 and segments 1
                // and 2 isolated, first is 1 and length 2; the offsets for k = 0 to 4 are 4, 0, 1,
                // 2, 3, so 0, 3 and 4 are kept.
                const std::size_t offset = (k + n - first) % n;
                if (offset >= length)
                    kept.push_back(path[k]);
            }
            // This assignment has to precede emplace_back, which may reallocate `paths` and leave
            // the reference `path` dangling.
            path = kept;
            paths.emplace_back(run, true);
        }
    }
}
} // namespace radiative_detail

// Results are appended to `visited`, `cavityRegions` and `paths`, never reset, so the caller
// decides whether they start empty.
template <class G>
void SimulationAnalysis<G>::getRadiativeCavitiesSegments(const mesh_t& mesh, const G& graph, unsigned start,
                                                         const std::vector<bool>& isolatedSegments,
                                                         std::vector<bool>& visited,
                                                         std::set<unsigned>& cavityRegions,
                                                         cavity_path_list_t& paths) const
{
    const auto transmission = static_cast<Material::CavityHeatTransmission>(default_cavity_ht);
    const radiative_detail::CavitySurfaceWalk<G, mesh_t> walk(mesh, graph, transmission);
    std::set<unsigned> remaining = walk.surfaceSegments(start);
    // Remembering where the new paths begin keeps the split away from paths the caller already
    // had. The split comes last because it needs finished paths, and the walk empties `remaining`.
    const std::size_t firstPath = paths.size();
    walk.walkClosedPaths(remaining, visited, cavityRegions, paths);
    radiative_detail::splitIsolatedRuns(paths, firstPath, isolatedSegments);
}

namespace radiative_detail
{
// The radiation groups of a solver's boundaries: a boundary with everything connected to it or, when
// the solver groups by name, named like it. Writes each boundary's group and returns the group count.
inline int radiationGroups(const BoundarySolver& solver, const std::vector<std::set<int>>& boundaryAdjacency,
                           std::vector<int>& groupOf)
{
    const int count = static_cast<int>(solver.boundaryCount());
    std::string groupBy;
    ci::get_param("group_by", solver.getGroupingParameters(), groupBy);
    const auto groupName = [&solver](int b)
    {
        std::wstring name;
        ci::get_param("group", solver.getBoundaryCondition(b), name);
        return name;
    };
    const auto neighbours = [&boundaryAdjacency](int b) -> const std::set<int>*
    {
        return b >= 0 && static_cast<std::size_t>(b) < boundaryAdjacency.size()
                   ? &boundaryAdjacency[std::size_t(b)]
                   : nullptr;
    };

    // -1 marks a boundary without a group. The loop below gives every such boundary one, so none
    // is left on return; groupTemperatures relies on this when it uses the values as indices.
    groupOf.assign(static_cast<std::size_t>(count), -1);
    int groups = 0;
    for (int i = 0; i < count; ++i)
    {
        if (groupOf[std::size_t(i)] != -1)
            continue;
        // Groups are numbered by the first boundary that opens them. If 0 touches 1, 1 touches 2
        // and 3 stands alone, the flood from 0 reaches 2 through 1, giving groups 0, 0, 0, 1 and a
        // count of 2.
        const int g = groups++;
        groupOf[std::size_t(i)] = g;
        const std::wstring name = groupName(i);
        for (int j = 0; j < count; ++j)
        {
            if (j == i)
                continue;
            const auto* adjacent = neighbours(i);
            // A shared name joins j directly to i, and unnamed boundaries never match each other.
            // From j onward the flood follows connections only, not names.
            const bool joins = (adjacent != nullptr && adjacent->count(j) != 0) ||
                               (groupBy == "group" && !name.empty() && groupName(j) == name);
            if (!joins)
                continue;
            std::vector<bool> marked(static_cast<std::size_t>(count), false);
            // Marking i keeps the flood from running back through the boundary that opened the
            // group.
            marked[std::size_t(i)] = true;
            std::vector<int> flood{j};
            while (!flood.empty())
            {
                const int b = flood.back();
                flood.pop_back();
                if (b < 0 || b >= count || marked[std::size_t(b)])
                    continue;
                groupOf[std::size_t(b)] = g;
                marked[std::size_t(b)] = true;
                if (const auto* next = neighbours(b))
                    for (const int n : *next)
                        if (n >= 0 && n < count && !marked[std::size_t(n)])
                            flood.push_back(n);
            }
        }
    }
    return groups;
}

// The environment temperature of each group: that of its highest-numbered boundary, 0 without one.
inline std::vector<double> groupTemperatures(const std::vector<int>& groupOf, int groups,
                                             const std::vector<double>& boundaryTemperatures)
{
    std::vector<int> representative(static_cast<std::size_t>(groups), -1);
    // Later boundaries overwrite earlier ones. With groups 0, 0, 1, 0 and temperatures 20, 5, -10,
    // 8, boundary 3 represents group 0, which gets 8, and group 1 gets -10.
    for (std::size_t b = 0; b < groupOf.size(); ++b)
        representative[std::size_t(groupOf[b])] = static_cast<int>(b);
    std::vector<double> temperatures(static_cast<std::size_t>(groups), 0.0);
    for (std::size_t g = 0; g < representative.size(); ++g)
    {
        const int b = representative[g];
        if (b >= 0 && static_cast<std::size_t>(b) < boundaryTemperatures.size())
            temperatures[g] = boundaryTemperatures[std::size_t(b)];
    }
    return temperatures;
}

// The boundary segments of one path by radiation group: the boundaries met and, in path order, the
// segments with detailed radiation and those exchanging with a black environment.
struct GroupedPathSegments
{
    // The group number indexes all three vectors. `members` also takes boundaries that are in
    // neither radiation set, and these take part in the later test for a radiant enclosure.
    std::vector<std::set<int>> members;
    std::vector<std::vector<unsigned>> detailed;
    std::vector<std::vector<unsigned>> blackbody;
};

template <class Segments>
GroupedPathSegments groupPathSegments(const std::vector<unsigned>& pathSegments, const Segments& segments,
                                      const std::vector<int>& groupOf, int groups,
                                      const std::set<int>& detailed, const std::set<int>& blackbody)
{
    const int count = static_cast<int>(groupOf.size());
    GroupedPathSegments grouped{std::vector<std::set<int>>(static_cast<std::size_t>(groups)),
                                std::vector<std::vector<unsigned>>(static_cast<std::size_t>(groups)),
                                std::vector<std::vector<unsigned>>(static_cast<std::size_t>(groups))};
    for (const unsigned s : pathSegments)
    {
        const int b = segments[s].boundary_id;
        // Protects groupOf from segments with no boundary (-1) and from numbers the solver does
        // not have.
        if (b < 0 || b >= count)
            continue;
        const auto g = static_cast<std::size_t>(groupOf[std::size_t(b)]);
        grouped.members[g].insert(b);
        // The two tests are independent: a boundary named in both sets puts its segment in both
        // lists.
        if (detailed.count(b) != 0)
            grouped.detailed[g].push_back(s);
        if (blackbody.count(b) != 0)
            grouped.blackbody[g].push_back(s);
    }
    return grouped;
}

// The graph arches under the segments, each once, in segment order.
template <class G, class Segments>
std::list<typename G::arch_t*> archesUnder(const G& graph, const Segments& segments,
                                           const std::vector<unsigned>& list)
{
    std::list<typename G::arch_t*> arches;
    // Neighbouring segments often lie on the same arch. Counting it twice would distort the area
    // and the path properties worked out from the list.
    std::set<int> seen;
    for (const unsigned s : list)
    {
        const typename G::arch_t* arch = radiosity_detail::archOf(graph, segments[s]);
        if (arch != nullptr && seen.insert(arch->getID()).second)
            arches.push_back(const_cast<typename G::arch_t*>(arch));
    }
    return arches;
}

// The surface resistance (1 / 2 ha) of a radiant enclosure bounded by the segments of `list`, from
// the ISO 15099 convection of its outline with the gas of `boundary`; 1 without convection.
template <class G>
double enclosureSurfaceResistance(const SimulationAnalysis<G>& analysis, const std::vector<unsigned>& list,
                                  int boundary, double defaultEmissivity, GravityDirection gravity,
                                  const SimulationData<G>& mesh, const G& graph,
                                  const std::vector<std::vector<int>>& archSegments)
{
    using vec2_t = typename SimulationAnalysis<G>::vec2_t;
    const std::list<typename G::arch_t*> arches =
        radiative_detail::archesUnder(graph, mesh.getSegments(), list);
    // The shoelace sum over the arch ends. A rectangle 2 by 1 with a corner at the origin gives 0
    // + 2 + 2 + 0 = 4, so the area is 2; fabs removes the sign that a clockwise outline would
    // bring.
    double twiceArea = 0;
    for (const auto* arch : arches)
        twiceArea += arch->v1.x * arch->v2.y - arch->v1.y * arch->v2.x;
    const double area = std::fabs(twiceArea / 2);
    // The summed flow vectors give the main direction of heat flow, which is scaled to length 1
    // for the path properties. A zero sum is left as it is to avoid dividing by zero.
    vec2_t u(0, 0);
    for (const unsigned s : list)
        u += analysis.segment_analysis[s].v_av_flow;
    const double norm = std::sqrt(u.dot(u));
    if (norm != 0)
        u = u * (1.0 / norm);
    double width = 0, thickness = 0, e1 = 0, e2 = 0, perimeter = 0;
    analysis.computePathProperties(arches.begin(), arches.end(), graph, u, area, defaultEmissivity, width,
                                   thickness, e1, e2, perimeter);
    // Starts as automatic; the value standing after the ISO 15099 call is the one handed to the
    // convection formula.
    Material::FlowDirection direction = Material::FlowAutomatic;
    double hot = 0, cold = 0, mean = 0, eHot = 0, eCold = 0;
    analysis.computePathPropertiesISO15099(arches.begin(), arches.end(), graph, archSegments, direction,
                                           defaultEmissivity, hot, cold, mean, eHot, eCold);
    std::string gasName;
    // The boundary solver is dereferenced unchecked here; computePathRadiativeParameters returns
    // early when there is none.
    ci::get_param("gas_type", mesh.getBoundarySolver()->getBoundaryCondition(boundary), gasName);
    const double ha =
        cavityUnventilatedISO15099_ha(width, thickness, 1.0, hot, cold, mean, gravity,
                                      static_cast<int>(direction), radiative_detail::enclosureGas(gasName));
    // The resistance 1/ha is shared equally by the two surfaces the heat crosses. With ha = 2.5
    // each side gets 1/5 = 0.2, and the two in series give 0.4 = 1/2.5.
    return ha > DBL_EPSILON ? 1 / (2 * ha) : 1.0;
}

// Adds the radiant enclosure of the segments of `list` to the mesh (air at their length-weighted
// mean temperature) and points the segments at it; nothing when no segment exchanges with the air.
template <class G>
void addEnclosureConvection(const SimulationAnalysis<G>& analysis, const std::vector<unsigned>& list,
                            int boundary, double defaultEmissivity, GravityDirection gravity,
                            SimulationData<G>& mesh, const G& graph,
                            const std::vector<std::vector<int>>& archSegments)
{
    const auto& segment_analysis = analysis.segment_analysis;
    const double resistance = enclosureSurfaceResistance(analysis, list, boundary, defaultEmissivity, gravity,
                                                         mesh, graph, archSegments);
    // Sums of length, of temperature times length, and of conductance. Segments 0.2 long at 10
    // degrees and 0.3 long at 20 degrees give 8 / 0.5 = 16 degrees for the air; a resistance of
    // 0.2 makes the conductance 2.5.
    double sumL = 0, sumTL = 0, sumLR = 0;
    for (const unsigned s : list)
    {
        const double length = segment_analysis[s].dimension;
        sumL += length;
        sumTL += segment_analysis[s].av_t * length;
        if (std::fabs(length / resistance) > DBL_EPSILON)
            sumLR += length / resistance;
    }
    const double air = std::fabs(sumL) > DBL_EPSILON ? sumTL / sumL : sumTL;
    // Leaving here adds no record and does not touch the rad_enclosure_id of the segments.
    if (std::fabs(sumLR) <= DBL_EPSILON)
        return;
    auto& enclosures = mesh.getRadiantEnclosures();
    SimulationDataRadiantEnclosure record;
    record.air_t = air;
    record.surf_r = resistance;
    record.mode = SimulationDataRadiantEnclosure::Default;
    // The record must be in the list before the segments are linked, because their id is the index
    // of the last entry: 0 for the first enclosure of a pass.
    enclosures.push_back(record);
    for (const unsigned s : list)
        mesh.getSegments()[s].rad_enclosure_id = static_cast<std::int32_t>(enclosures.size() - 1);
}
} // namespace radiative_detail

template <class G>
void SimulationAnalysis<G>::computePathRadiativeParameters(
    double defaultEmissivity, GravityDirection gravity, mesh_t& mesh, const G& graph,
    const std::vector<unsigned>& pathSegments, const std::set<int>& detailed, const std::set<int>& blackbody,
    const std::vector<double>& boundaryTemperatures, const previous_t& previous,
    const std::vector<std::set<int>>& boundaryAdjacency, const std::vector<std::vector<int>>& archSegments)
{
    const BoundarySolver* solver = mesh.getBoundarySolver().get();
    if (solver == nullptr)
        return;
    std::vector<int> groupOf;
    // Groups cover all boundaries of the solver, while the lists below hold just this path's
    // segments, so many groups may be empty here.
    const int groups = radiative_detail::radiationGroups(*solver, boundaryAdjacency, groupOf);
    const std::vector<double> temperatures =
        radiative_detail::groupTemperatures(groupOf, groups, boundaryTemperatures);
    const radiative_detail::GroupedPathSegments grouped = radiative_detail::groupPathSegments(
        pathSegments, mesh.getSegments(), groupOf, groups, detailed, blackbody);

    for (int g = 0; g < groups; ++g)
    {
        const auto& list = grouped.detailed[std::size_t(g)];
        // A non-empty list means the group has at least one member. That keeps the all_of test
        // below from being true for an empty set and makes *set.begin() valid.
        if (list.empty())
            continue;
        const auto& set = grouped.members[std::size_t(g)];
        // Every boundary of the group met on this path must be a radiant enclosure, whereas a
        // single one with detailed radiation is enough to run radiosity for the whole list.
        const bool enclosure = std::all_of(
            set.begin(), set.end(), [solver](int b) { return solver->getType(b) == "radiant_enclosure"; });
        const bool detailedRadiation =
            std::any_of(set.begin(), set.end(),
                        [solver](int b) { return solver->getFlowRateType(b) == "detailed_radiation"; });
        if (detailedRadiation)
            solveRadiosity(cavity_path_list_t{cavity_path_t(list, true)}, mesh, graph, defaultEmissivity,
                           temperatures[std::size_t(g)], previous, enclosure, false, std::vector<bool>(),
                           nullptr);
        // The boundary with the lowest number supplies the gas for the whole enclosure.
        if (enclosure)
            radiative_detail::addEnclosureConvection(*this, list, *set.begin(), defaultEmissivity, gravity,
                                                     mesh, graph, archSegments);
    }

    for (int g = 0; g < groups; ++g)
        if (!grouped.blackbody[std::size_t(g)].empty())
            analyseBlackbodyRadiativeFlow(grouped.blackbody[std::size_t(g)], mesh, graph, defaultEmissivity,
                                          previous, temperatures[std::size_t(g)]);
}

template <class G>
void SimulationAnalysis<G>::analyseBlackbodyRadiativeFlow(const std::vector<unsigned>& segments, mesh_t& mesh,
                                                          const G& graph, double defaultEmissivity,
                                                          const previous_t& previous, double environment)
{
    // Temperatures are stored in degrees Celsius, but the fourth-power law needs kelvin.
    const double environment4 = std::pow(environment + 273.15, 4);
    for (const unsigned s : segments)
    {
        SimulationDataSegment& segment = mesh.getSegments()[s];
        const graph_arch_t* arch = radiosity_detail::archOf(graph, segment);
        // The segment keeps the flow and absorption it had, since emissivity is found through the
        // arch.
        if (arch == nullptr)
            continue;
        const double emissivity = getArchEmissivity(arch, graph, defaultEmissivity);
        PrimitiveAnalysis& record = segment_analysis[s];
        const double now = record.av_t + 273.15;
        // `previous` is tested just for presence; the earlier temperature is read from this
        // record, which must already carry it in kelvin. On a first step the current temperature
        // stands in, so the blend below has no effect.
        const double earlier = previous && !previous->segment_analysis.empty() ? record.radiation_t : now;
        // Only a tenth of the change is taken per step, which damps the swings the fourth power
        // would cause between steps. With 300 K before and 310 K now, the result is 301 K.
        const double radiation = 0.9 * earlier + 0.1 * now;
        record.radiation_t = radiation;
        // Net flow leaving the surface, negative when the environment is warmer. At emissivity
        // 0.9, a surface at 293.15 K facing 273.15 K loses about 93 W/m2.
        segment.rad_flow = emissivity * sim::rad::stefan_boltzmann * std::pow(radiation, 4) -
                           emissivity * sim::rad::stefan_boltzmann * environment4;
        segment.rad_absorption = getArchRadiativeAbsorption(graph, arch);
    }
}

} // namespace ci::heat_conduction_2d

/*
 * Turns a mesh and its boundary conditions into what the solvers take: numbered points, element
 * groups and a list of fixed temperatures. buildModel chooses which cycles take part, numbers
 * their vertices and middle nodes, makes or fetches the domain elements, and hands over to
 * buildBoundary, which depends on that numbering. The elements store callbacks instead of values,
 * so conductivity, storage and convection are worked out during the solve from the simulator's
 * current mesh and the previous step's temperatures. The simulator and the meshes it points to
 * must therefore stay in place until solving is done.
 */
#pragma once

// Model assembly of a 2D step: solver nodes, middle nodes, domain elements, boundary elements and
// fixed temperatures, and the property functions the elements call at their quadrature points.

#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/step_simulator/StepSimulator.h"

#include <boost/any.hpp>
#include <boost/bind/bind.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace ci::heat_conduction_2d
{

namespace step_simulator_detail
{
// Temperature at which properties are taken without a previous step, and that of the suggested time
// step's conductivities.
inline constexpr double kReferenceTemperature = 10.0;
// Used as an absolute threshold, about 2.2e-16: resistances and flows no larger than this count as
// zero.
inline constexpr double kEpsilon = DBL_EPSILON;

// Air without surface resistance would need a coefficient of 1 / 0, so the surface is held at the
// air temperature instead. A resistance of 0.04 is not fixed and becomes convection with a
// coefficient of 25.
inline bool isFixedTemperature(const std::string& type, double resistance)
{
    return type == "fixed_temperature" || (type == "environment_air" && resistance <= kEpsilon);
}
} // namespace step_simulator_detail

// Working data of one step, discarded with it except for the domain groups, which belong to the
// simulator.
template <class G> template <class Traits> struct StepSimulator<G>::Model
{
    using domain_groups_t = std::vector<typename Traits::domain_group_variant_t>;
    using boundary_groups_t = std::vector<typename Traits::boundary_group_variant_t>;

    bool cavityMode = false;
    point_list_t points;
    // From mesh vertex to solver node, -1 for a vertex left out of the model. Check for -1 before
    // using a value as an index.
    node_map_t nodeMap;
    // Middle nodes by pairs of mesh vertices. It stays empty for linear elements, and
    // getSegmentIndices takes that emptiness as its sign to look for no middle node.
    edge_map_t edgeMap;
    // Middle node numbers by mesh triangle.
    extra_nodes_t extraNodes;
    // From mesh triangle to its group and its place in that group, (-1, -1) where this step built
    // no element for it.
    element_map_t elementMap;
    // The simulator's kept domain groups: built by a steady step, reused by its time steps.
    domain_groups_t* domainGroups = nullptr;
    boundary_groups_t boundaryGroups;
    // Solver node and temperature, each node at most once.
    fixed_displacements_t fixed;
    // Every imposed temperature met so far equals the previous one (true without any).
    bool uniform = false;
    // Once uniform has survived the boundary pass, this is the temperature of the whole body.
    double lastTemperature = 0.0;
    // A flux element with a flow above the double epsilon was appended.
    bool flowImposed = false;
    // Lets solveSteady tell whether anything besides a fixed node ties the temperatures to a
    // level.
    std::size_t convectionCount = 0;
};

// The one test for cycles left out in cavity mode. Model, cavity fill, suggested time step and
// error estimate share it, so they agree on which triangles have no element.
template <class G> bool StepSimulator<G>::isCavityCycle(const SimulationDataCycle& cycle) const
{
    return cycle.isBoundaryCavityOrGas(Material::HeatTransmissionDefault);
}

// Numbers vertices in the order they are first met. Starting empty, triangle (7, 3, 9) maps 7 to
// 0, 3 to 1 and 9 to 2, and a following (3, 9, 4) adds only 4 as 3. Repeated calls continue the
// numbering, so cycles that touch share their nodes. nodeMap must cover all mesh positions and
// start at -1.
template <class G>
void StepSimulator<G>::addCycle(const SimulationDataCycle& cycle, const boost::shared_ptr<mesh_t>& mesh,
                                point_list_t& points, node_map_t& nodeMap) const
{
    const auto& triangles = mesh->getTriangles();
    const auto& positions = mesh->getPositions();
    for (const unsigned t : cycle.triangle_indices)
    {
        const auto& triangle = triangles[t];
        for (const std::uint32_t v : {triangle.index_0, triangle.index_1, triangle.index_2})
            if (nodeMap[v] == -1)
            {
                // Taken before the push, so the number is the index the point is about to get.
                nodeMap[v] = static_cast<int>(points.size());
                points.push_back(positions[v]);
            }
    }
}

// Appends one conducting and storing element. The corners of t must already have solver nodes: a
// -1 in nodeMap would turn into a huge unsigned index into points.
template <class G>
template <class Traits>
void StepSimulator<G>::addTriangleDomain(unsigned t, const boost::shared_ptr<mesh_t>& mesh,
                                         bool continueSimulation, const point_list_t& points,
                                         const node_map_t& nodeMap, const extra_nodes_t& extraNodes,
                                         std::vector<typename Traits::domain_element1_t>& elements)
{
    using boost::placeholders::_1;
    using point_t = typename Traits::point_t;
    const auto& triangle = mesh->getTriangles()[t];
    // The triangle whose earlier temperatures apply: t itself when the mesh is unchanged,
    // otherwise the triangle it was derived from.
    const int b = continueSimulation ? static_cast<int>(t) : static_cast<int>(triangle.original_triangle_id);
    // The callback holds this simulator and the triangle numbers, not a conductivity. Elements
    // kept for later time steps thus look up the mesh and previous result of the step that is
    // running.
    const typename Traits::conduction_function_t conductivity(boost::bind(
        &StepSimulator::template getTriangleConductivity<Traits>, this, static_cast<int>(t), b, _1));
    const typename Traits::storage_function_t storage(
        boost::bind(&StepSimulator::template getTriangleStorage<Traits>, this, static_cast<int>(t), b, _1));
    // Corners first, then middle nodes. For linear elements the last three entries stay 0.
    unsigned nodes[6] = {static_cast<unsigned>(nodeMap[triangle.index_0]),
                         static_cast<unsigned>(nodeMap[triangle.index_1]),
                         static_cast<unsigned>(nodeMap[triangle.index_2]),
                         0,
                         0,
                         0};
    if (!extraNodes.empty())
        for (std::size_t k = 0; k < 3 && k < extraNodes[t].size(); ++k)
            nodes[3 + k] = extraNodes[t][k];
    const vec2_t& p0 = points[nodes[0]];
    const vec2_t& p1 = points[nodes[1]];
    const vec2_t& p2 = points[nodes[2]];
    elements.emplace_back(nodes, point_t(p0.x, p0.y), point_t(p1.x, p1.y), point_t(p2.x, p2.y),
                          typename Traits::conduction_t(conductivity), typename Traits::storage_t(storage));
}

// Collects the solver nodes of a segment: its two ends, then the middle node for quadratic
// elements. Ends mapped to 4 and 6 with middle node 40 give {4, 6, 40}. On false the contents of
// out are not usable and the caller has to skip the segment.
template <class G>
bool StepSimulator<G>::getSegmentIndices(const SimulationDataSegment& segment, const node_map_t& nodeMap,
                                         const edge_map_t& edgeMap, std::vector<unsigned>& out) const
{
    // Cuts off a middle node left from the previous segment, since callers reuse the vector.
    out.resize(2);
    const int a = segment.index0 < nodeMap.size() ? nodeMap[segment.index0] : -1;
    const int b = segment.index1 < nodeMap.size() ? nodeMap[segment.index1] : -1;
    // An end inside a region left out of the model (cavity mode) has no solver node: the segment is
    // left out like one whose middle node is missing.
    out[0] = static_cast<unsigned>(a);
    out[1] = static_cast<unsigned>(b);
    if (a < 0 || b < 0)
        return false;
    if (edgeMap.empty())
        return true;
    // The lookup takes mesh vertex numbers, not the solver nodes a and b.
    const unsigned* middle = edgeMap.find(segment.index0, segment.index1);
    if (middle == nullptr)
        return false;
    out.push_back(*middle);
    return true;
}

// The order matters: cavity mode decides the vertex numbers, middle nodes continue from them, and
// both domain and boundary elements store the finished numbers. m_pMesh must already be set, as
// buildBoundary reads it.
template <class G>
template <class Traits>
void StepSimulator<G>::buildModel(const input_t& input, Model<Traits>& model)
{
    using domain_groups_t = typename Model<Traits>::domain_groups_t;
    const boost::shared_ptr<mesh_t> mesh = boost::static_pointer_cast<mesh_t>(m_simulationData);
    const auto& cycles = mesh->getCycles();
    const auto& triangles = mesh->getTriangles();
    const auto& positions = mesh->getPositions();
    constexpr bool quadratic = Traits::triangle_shape_t::node_count == 6;

    // Time steps number their nodes as the steady step whose elements they reuse.
    if (!input.continueSimulation)
    {
        // Decided anew by each steady step, and not switched on at step 0, where the cavities are
        // solved along with everything else.
        m_bCavityMode = false;
        if (input.step > 0)
            for (const auto& cycle : cycles)
                if (cycle.isRadiativeOnlyCavity(Material::HeatTransmissionDefault))
                {
                    // One such cavity switches the whole step; which cycles are then left out is
                    // decided by isCavityCycle, a different test.
                    m_bCavityMode = true;
                    break;
                }
    }
    model.cavityMode = m_bCavityMode;

    if (model.cavityMode)
    {
        // Starts with nothing in the model, and then only cycles that are not cavities bring in
        // their vertices. A vertex on the rim of a cavity gets its node from the solid side.
        model.nodeMap.assign(positions.size(), -1);
        for (const auto& cycle : cycles)
            if (!isCavityCycle(cycle))
                addCycle(cycle, mesh, model.points, model.nodeMap);
    }
    else
    {
        // The map is the identity here, which lets a time step hand over its solution without
        // renumbering.
        model.points = positions;
        model.nodeMap.resize(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i)
            model.nodeMap[i] = static_cast<int>(i);
    }

    if (quadratic)
    {
        // An inner edge belongs to two triangles, so 1000 triangles have about 1500 edges; with
        // the 16 added, 1516 are reserved.
        model.edgeMap.reserve(triangles.size() * 3 / 2 + 16);
        model.points.reserve(model.points.size() + triangles.size() * 2);
        generateMiddleNodes(2, std::vector<vec2_t>(), triangles, cycles, model.nodeMap, model.edgeMap,
                            model.points, model.extraNodes, model.cavityMode);
        // Gives each triangle an entry, possibly empty, so that indexing by triangle stays in
        // range.
        model.extraNodes.resize(triangles.size());
    }

    model.elementMap.assign(triangles.size(), std::make_pair(-1, -1));
    if (input.continueSimulation)
    {
        // Null when nothing is kept or when the groups come from a different element order,
        // because the stored type must match exactly.
        model.domainGroups = boost::any_cast<domain_groups_t>(&m_domainGroups);
        if (model.domainGroups == nullptr)
            throw std::logic_error("A time step found no domain elements kept from a steady step.");
    }
    else
    {
        // The conductivity of constant materials does not depend on where it is asked.
        m_constantConductivity.assign(cycles.size(), vec2_t(std::nan(""), std::nan("")));
        // Cycles whose material varies keep the NaN, which getTriangleConductivity reads as a
        // request to sample the temperature.
        for (std::size_t c = 0; c < cycles.size(); ++c)
            if (cycles[c].m_bConstantConductivity)
                cycles[c].getConductivity(m_constantConductivity[c],
                                          step_simulator_detail::kReferenceTemperature);

        typename Traits::domain_group1_t group;
        group.elements.reserve(triangles.size());
        for (const auto& cycle : cycles)
        {
            if (model.cavityMode && isCavityCycle(cycle))
                continue;
            for (const unsigned t : cycle.triangle_indices)
            {
                // Recorded before the element is appended, so the size is the place it will take.
                // Group 0 is the only domain group made here, and moving it later leaves these
                // places valid.
                model.elementMap[t] = std::make_pair(0, static_cast<int>(group.elements.size()));
                addTriangleDomain<Traits>(t, mesh, false, model.points, model.nodeMap, model.extraNodes,
                                          group.elements);
            }
        }
        // Kept for the time steps that follow; the steady solve does not consume it.
        m_domainGroups = domain_groups_t();
        // The pointer leads into the simulator's own storage. Assigning m_domainGroups again would
        // leave it dangling, so it is fetched after the assignment.
        model.domainGroups = boost::any_cast<domain_groups_t>(&m_domainGroups);
        model.domainGroups->push_back(std::move(group));
    }

    buildBoundary<Traits>(model);
}

// Sorts segments into imposed flows, convection and fixed nodes, and notes along the way what
// solveSteady needs to recognise a uniform or an undetermined problem.
template <class G> template <class Traits> void StepSimulator<G>::buildBoundary(Model<Traits>& model)
{
    using boost::placeholders::_1;
    using point_t = typename Traits::point_t;
    using step_simulator_detail::kEpsilon;
    mesh_t& mesh = *m_pMesh;
    const boost::shared_ptr<BoundarySolver>& solver = mesh.getBoundarySolver();
    const auto& segments = mesh.getSegments();
    const auto& enclosures = mesh.getRadiantEnclosures();

    typename Traits::boundary_group1_t flux;
    typename Traits::boundary_group2_t convection;
    std::vector<char> isFixed(model.points.size(), 0);
    // Assumed until two met temperatures differ; an empty mesh is never uniform.
    model.uniform = !mesh.getTriangles().empty();
    model.lastTemperature = 0.0;
    bool firstTemperature = true;
    const auto meetTemperature = [&](double t)
    {
        // The comparison is exact: 20, 20, 5 ends the uniform state at the third value. Written as
        // a negated equality, it also makes a NaN count as different.
        if (!firstTemperature && !(t == model.lastTemperature))
            model.uniform = false;
        firstTemperature = false;
        model.lastTemperature = t;
    };
    // The first segment to reach a node decides its temperature. At a corner between two fixed
    // segments the later value is ignored and does not count as met.
    const auto fixNodes =
        [&](const std::vector<unsigned>& nodes, const boost::function<double(unsigned)>& temperature)
    {
        for (const unsigned k : nodes)
        {
            if (isFixed[k])
                continue;
            const double t = temperature(k);
            meetTemperature(t);
            model.fixed.emplace_back(k, t);
            isFixed[k] = 1;
        }
    };
    // Valid only after getSegmentIndices has accepted the segment, which guarantees that both ends
    // have a solver node.
    const auto endPoint = [&](std::uint32_t node)
    {
        const vec2_t& p = model.points[static_cast<std::size_t>(model.nodeMap[node])];
        return point_t(p.x, p.y);
    };
    // A zero flow still gets its element but does not set flowImposed, so adiabatic edges alone do
    // not rule out the uniform shortcut.
    const auto addFlux = [&](const SimulationDataSegment& seg, const std::vector<unsigned>& nodes, double q)
    {
        flux.elements.emplace_back(nodes.data(), endPoint(seg.index0), endPoint(seg.index1),
                                   typename Traits::flow_t(sim::fem::constant_function<double>(q)));
        if (std::fabs(q) > kEpsilon)
            model.flowImposed = true;
    };
    // The element stores the index u; getBoundaryH and getBoundaryTa read that segment again
    // whenever the solver evaluates them.
    const auto addConvection =
        [&](const SimulationDataSegment& seg, const std::vector<unsigned>& nodes, int u)
    {
        convection.elements.emplace_back(
            nodes.data(), endPoint(seg.index0), endPoint(seg.index1),
            typename Traits::convection_t(typename Traits::h_function_t(boost::bind(
                                              &StepSimulator::template getBoundaryH<Traits>, this, u, _1)),
                                          typename Traits::Ta_function_t(boost::bind(
                                              &StepSimulator::template getBoundaryTa<Traits>, this, u, _1))));
        ++model.convectionCount;
    };

    std::vector<unsigned> ids;
    std::vector<unsigned> nodes;
    // A segment u may stand for several simulation segments: geometry and nodes come from each s,
    // while convection properties are read through u.
    for (std::size_t u = 0; u < segments.size(); ++u)
    {
        ids.clear();
        mesh.getUsedSimulationSegmentID(static_cast<unsigned>(u), ids);
        for (const unsigned s : ids)
        {
            const SimulationDataSegment& seg = segments[s];
            const double r = mesh.getSegmentRadiativeFlow(seg);
            // Radiative flow comes on top of other conditions: after adding it, a segment can
            // still go on to the boundary types below.
            if (r != 0.0)
            {
                if (!getSegmentIndices(seg, model.nodeMap, model.edgeMap, nodes))
                    continue;
                const int e = seg.rad_enclosure_id;
                // In cavity mode the air of the enclosure is not part of the mesh, so its exchange
                // with the surface is added as a boundary condition beside the radiative flow.
                if (model.cavityMode && e >= 0 && static_cast<std::size_t>(e) < enclosures.size() &&
                    static_cast<int>(enclosures[static_cast<std::size_t>(e)].mode) == 1)
                {
                    const auto& enclosure = enclosures[static_cast<std::size_t>(e)];
                    // No resistance at all: the surface takes the enclosure's air temperature, as an
                    // environment-air boundary without resistance does (1 / 0 is no coefficient).
                    if (std::fabs(seg.surface_resistance) <= kEpsilon &&
                        std::fabs(enclosure.surf_r) <= kEpsilon)
                        fixNodes(nodes, [&](unsigned) { return enclosure.air_t; });
                    else
                        addConvection(seg, nodes, static_cast<int>(u));
                }
                addFlux(seg, nodes, r);
            }
            // No boundary condition is attached, so a radiative flow was all this segment could
            // contribute.
            if (seg.boundary_id == -1)
                continue;
            // Leaves the whole list of segments for u, not just this one: none of the boundary
            // types below is applied to it.
            if (seg.rad_enclosure_id != -1)
                break;
            if (!solver)
                continue;
            const int b = seg.boundary_id;
            const std::string& type = solver->getType(b);
            const double resistance = solver->getSurfaceResistance(b);
            if (step_simulator_detail::isFixedTemperature(type, resistance))
            {
                if (!getSegmentIndices(seg, model.nodeMap, model.edgeMap, nodes))
                    continue;
                // Asked at the position of each node, so a temperature that varies along the edge
                // is followed, middle node included.
                fixNodes(nodes, [&](unsigned k)
                         { return solver->getProperty(b, BoundarySolver::Temperature, model.points[k]); });
            }
            else if (type == "environment_air")
            {
                // Counted before the segment can be skipped, so the air temperature enters the
                // uniform check even if the segment has no nodes in this model.
                meetTemperature(solver->getProperty(b, BoundarySolver::Temperature));
                if (!getSegmentIndices(seg, model.nodeMap, model.edgeMap, nodes))
                    continue;
                addConvection(seg, nodes, static_cast<int>(u));
                // An extra flow on an air boundary joins the convection as its own element, with
                // the sign turned: 5 from the mesh becomes -5 in the element.
                const double q = mesh.getBoundaryFlow(seg);
                if (std::fabs(q) > kEpsilon)
                    addFlux(seg, nodes, -q);
            }
            else if (type == "adiabatic")
            {
                if (getSegmentIndices(seg, model.nodeMap, model.edgeMap, nodes))
                    addFlux(seg, nodes, 0.0);
            }
            else if (type == "flow_rate")
            {
                // The sign is turned here as well, so boundary flow rates enter the flow elements
                // the same way in both branches.
                if (getSegmentIndices(seg, model.nodeMap, model.edgeMap, nodes))
                    addFlux(seg, nodes, -solver->getProperty(b, BoundarySolver::FlowRate));
            }
        }
    }

    // Flows come first and convection second, even if one of them is empty.
    model.boundaryGroups.clear();
    model.boundaryGroups.push_back(std::move(flux));
    model.boundaryGroups.push_back(std::move(convection));
}

// ---------------------------------------------------------------------------
// Property functions

template <class G>
template <class Traits>
typename Traits::lambda_t
StepSimulator<G>::getTriangleConductivity(int t, int b,
                                          const typename Traits::conduction_function_t::domain_type& l)
{
    // For a constant material the stored values answer at once, which spares a temperature lookup
    // at each quadrature point. Others are evaluated at the previous step's temperature.
    const std::uint32_t c = m_pMesh->getTriangles()[static_cast<std::size_t>(t)].cycle_id;
    if (c < m_constantConductivity.size() && !std::isnan(m_constantConductivity[c].x))
        return typename Traits::lambda_t(m_constantConductivity[c].x, m_constantConductivity[c].y);
    vec2_t lambda;
    m_pMesh->getCycles()[c].getConductivity(lambda, getTemperature<Traits>(sampledTriangle(t, b), l));
    return typename Traits::lambda_t(lambda.x, lambda.y);
}

// Heat stored per volume and degree: a capacity of 1000 and a density of 2400 give 2.4 million.
template <class G>
template <class Traits>
typename Traits::float_t
StepSimulator<G>::getTriangleStorage(int t, int b, const typename Traits::storage_function_t::domain_type& l)
{
    const std::uint32_t c = m_pMesh->getTriangles()[static_cast<std::size_t>(t)].cycle_id;
    const Material& material = m_pMesh->getCycles()[c];
    // Both properties must be constant to skip the lookup, because one temperature serves for
    // both. The reference value then has no influence on the result.
    const double theta = material.m_bConstantSpecificThermalCapacity && material.m_bConstantVolumetricMass
                             ? step_simulator_detail::kReferenceTemperature
                             : getTemperature<Traits>(sampledTriangle(t, b), l);
    const double capacity = material.getSpecificThermalCapacity(theta);
    return capacity * material.getVolumetricMass(theta);
}

// Turns the weights l of a quadrature point into a position inside triangle b of the previous mesh
// and samples the previous result there.
template <class G>
template <class Traits>
double StepSimulator<G>::getTemperature(int b, const typename Traits::triangle_shape_t::domain_type& l)
{
    // Without an initialised analysis, mesh and result from before, properties are taken at the
    // reference temperature.
    if (!m_previousAnalysis || !m_previousAnalysis->inited() || m_pPreviousMesh == nullptr ||
        m_pPreviousResult == nullptr)
        return step_simulator_detail::kReferenceTemperature;
    const auto& triangles = m_pPreviousMesh->getTriangles();
    if (b < 0 || static_cast<std::size_t>(b) >= triangles.size())
        return step_simulator_detail::kReferenceTemperature;
    const auto& triangle = triangles[static_cast<std::size_t>(b)];
    const auto& p = m_pPreviousMesh->getPositions();
    // The weights blend the three corners: for corners (0,0), (3,0) and (0,3), weights of one
    // third each give (1,1).
    const vec2_t point = p[triangle.index_0] * l[0] + p[triangle.index_1] * l[1] + p[triangle.index_2] * l[2];
    return getTemperature(b, point);
}

// Rejects only negative triangle numbers; the upper limit is checked by the overload above before
// it calls this one.
template <class G> double StepSimulator<G>::getTemperature(int b, const vec2_t& p)
{
    if (m_pPreviousResult == nullptr || b < 0)
        return step_simulator_detail::kReferenceTemperature;
    return m_pPreviousResult->sampleTemperature(static_cast<unsigned>(b), p);
}

// Inverse of the surface resistance, so 0.04 gives 25. A resistance of practically zero gives 0,
// which switches the convection off instead of dividing by zero; buildBoundary fixes the nodes of
// such surfaces.
template <class G>
template <class Traits>
typename Traits::float_t StepSimulator<G>::getBoundaryH(int u,
                                                        const typename Traits::h_function_t::domain_type& xi)
{
    using step_simulator_detail::kEpsilon;
    const SimulationDataSegment& seg = m_pMesh->getSegments()[static_cast<std::size_t>(u)];
    if (seg.rad_enclosure_id != -1)
    {
        // A resistance on the segment itself takes precedence over the one of its enclosure.
        const double r =
            seg.surface_resistance != 0.0
                ? seg.surface_resistance
                : m_pMesh->getRadiantEnclosures()[static_cast<std::size_t>(seg.rad_enclosure_id)].surf_r;
        return std::fabs(r) <= kEpsilon ? 0.0 : 1.0 / r;
    }
    const auto& solver = m_pMesh->getBoundarySolver();
    // The position is worked out only if the resistance depends on temperature; otherwise the
    // origin is passed along.
    vec2_t p(0, 0);
    if (solver && solver->surfaceResistanceNeedsTemperature(seg.boundary_id))
    {
        const auto& positions = m_pMesh->getPositions();
        p = positions[seg.index0] * (1.0 - xi[0]) + positions[seg.index1] * xi[0];
    }
    const double r = getBoundaryResistance(u, p);
    return r < kEpsilon ? 0.0 : 1.0 / r;
}

// Has to choose between segment and enclosure by the same test as getBoundaryH, so that the air
// temperature belongs to the coefficient it is used with.
template <class G>
template <class Traits>
typename Traits::float_t
StepSimulator<G>::getBoundaryTa(int u, const typename Traits::Ta_function_t::domain_type& xi)
{
    const SimulationDataSegment& seg = m_pMesh->getSegments()[static_cast<std::size_t>(u)];
    if (seg.rad_enclosure_id != -1)
        return seg.surface_resistance != 0.0
                   ? seg.air_temperature
                   : m_pMesh->getRadiantEnclosures()[static_cast<std::size_t>(seg.rad_enclosure_id)].air_t;
    const auto& solver = m_pMesh->getBoundarySolver();
    // Without a boundary solver the resistance is 0 and so is the coefficient in getBoundaryH,
    // which means this value carries no weight.
    if (!solver)
        return 0.0;
    const auto& positions = m_pMesh->getPositions();
    // xi runs from 0 at index0 to 1 at index1: at 0.25 the point is three quarters of the first
    // end plus one quarter of the second.
    const vec2_t p = positions[seg.index0] * (1.0 - xi[0]) + positions[seg.index1] * xi[0];
    return solver->getProperty(seg.boundary_id, BoundarySolver::Temperature, p);
}

template <class G> double StepSimulator<G>::getBoundaryResistance(int u, const vec2_t& p)
{
    const SimulationDataSegment& seg = m_pMesh->getSegments()[static_cast<std::size_t>(u)];
    const auto& solver = m_pMesh->getBoundarySolver();
    if (!solver)
        return 0.0;
    const BoundarySolver::Point3 point(p.x, p.y, 0.0);
    // The previous analysis supplies the temperature if there is one. Without it the boundary's
    // own temperature stands in, and 0.0 is passed when the resistance does not depend on it.
    double theta = 0.0;
    if (m_previousAnalysis)
        theta = m_previousAnalysis->getTemperatureForSurfaceResistance(solver, seg.boundary_id, point);
    else if (solver->surfaceResistanceNeedsTemperature(seg.boundary_id))
        theta = solver->getProperty(seg.boundary_id, BoundarySolver::Temperature, p);
    return m_pMesh->getBoundaryResistance(seg, theta, p);
}

// Works from its arguments alone, so the function bound in simulate needs no simulator. A missing
// mesh or result, or a point outside all triangles, gives 0.0.
template <class G>
double StepSimulator<G>::sampleTemperature(const vec2_t& p, const boost::shared_ptr<mesh_t>& mesh,
                                           const boost::shared_ptr<result_t>& result)
{
    if (!mesh || !result)
        return 0.0;
    const unsigned t = mesh->getTriangleID(p, 1e-05);
    if (t == mesh_t::kNone)
        return 0.0;
    return result->sampleTemperature(t, p);
}

} // namespace ci::heat_conduction_2d

#pragma once

// One step of a 3D simulation: domain elements, boundary pass, solve (steady,
// or one implicit time step in sub-steps), result and analysis. Included by
// the instantiation unit in lib_core_3d.

#include "heat_conduction_3d/step_simulator/ErrorEstimate.h"
#include "heat_conduction_3d/step_simulator/StepSimulator.h"
#include "heat_conduction_3d/step_simulator/StepSimulatorSolver.h"

#include "ProcessLog.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorStopFunction.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"

#include "MeshInst.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace ci::heat_conduction_3d
{

namespace step_simulator_detail
{
inline constexpr double kReferenceTemperature = 10.0;
inline constexpr double kTheta = 2.0 / 3.0;
inline constexpr double kTimeStepFloor = 0.001;
inline constexpr double kLookupTolerance = 1e-5;

class StageClock
{
public:
    double lap()
    {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - m_last).count();
        m_last = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

// Corner k of a tetrahedron: the first node of its face k.
inline int cornerNode(const SimulationMesh& mesh, const SimulationMesh::volume_t& volume, int k)
{
    return mesh.triangles[static_cast<std::size_t>(volume.indices[static_cast<std::size_t>(k)])]
        .node_indices[0];
}

template <class Point> Point toPoint(const ci::math::vec3<double>& p)
{
    return Point(p.x, p.y, p.z);
}

// The property functions of one element: the simulator and the element's
// tetrahedron (and face). Small enough for boost::function to hold in place,
// so that an element owns its functions without a heap block each, and an
// evaluation reads no memory beyond the element.
template <class Traits> struct TetConductivity
{
    StepSimulator* simulator;
    int tet;
    typename Traits::lambda_t operator()(const typename Traits::tetrahedron_shape_t::domain_type& l) const
    {
        return simulator->template getTetConductivity<Traits>(tet, l);
    }
};

template <class Traits> struct TetStorage
{
    StepSimulator* simulator;
    int tet;
    double operator()(const typename Traits::tetrahedron_shape_t::domain_type& l) const
    {
        return simulator->template getTetStorage<Traits>(tet, l);
    }
};

// A face's functions know its boundary, found when the boundary pass made
// its element, and its place among the step's convection elements.
template <class Traits> struct FaceH
{
    StepSimulator* simulator;
    int triangle;
    int boundary;
    double operator()(const typename Traits::triangle_shape_t::domain_type& l) const
    {
        return simulator->template getFaceH<Traits>(triangle, boundary, l);
    }
};

template <class Traits> struct FaceTa
{
    StepSimulator* simulator;
    int triangle;
    int boundary;
    unsigned place;
    double operator()(const typename Traits::triangle_shape_t::domain_type& l) const
    {
        return simulator->template getFaceTa<Traits>(triangle, boundary, place, l);
    }
};

// Each element holds its functions in boost::function's own buffer, without a
// heap block.
template <class F>
constexpr bool kHeldInPlace = boost::detail::function::function_allows_small_object_optimization<F>::value;

// The point of area coordinates (a, b, c) of the face of corners p, q, r.
inline ci::math::vec3<double> facePoint(const ci::math::vec3<double>& p, const ci::math::vec3<double>& q,
                                        const ci::math::vec3<double>& r, double a, double b, double c)
{
    return ci::math::vec3<double>(a * p.x + b * q.x + c * r.x, a * p.y + b * q.y + c * r.y,
                                  a * p.z + b * q.z + c * r.z);
}
// Starts `job` on a thread of its own; an empty future when no thread can be
// had, and the caller then does the work itself where it would otherwise wait
// for it.
template <class Job> std::future<void> onOwnThread(Job&& job)
{
    try
    {
        return std::async(std::launch::async, std::forward<Job>(job));
    }
    catch (const std::system_error&)
    {
        return {};
    }
}

// A face that can carry a boundary condition (a boundary id, one
// tetrahedron): the tetrahedron, the face and its boundary id.
struct BoundaryFace
{
    std::size_t tet;
    int face;
    int boundary;
};

// The faces that can carry a boundary condition, in tetrahedron and face
// order, looked for on the runner's threads, a range of tetrahedra per part
// (on the calling thread for a mesh whose light passes stay there). A face
// meets its one tetrahedron once.
inline std::vector<BoundaryFace> boundaryFaces(const SimulationMesh& mesh,
                                               const sim::fem::part_runner& runner)
{
    constexpr std::size_t kTetsPerPart = 8192;
    const std::size_t tets = mesh.volumes.size();
    std::vector<std::vector<BoundaryFace>> found((tets + kTetsPerPart - 1) / kTetsPerPart);
    const sim::fem::part_runner own =
        tets < error_estimate_detail::kSerialLightMesh ? sim::fem::part_runner() : runner;
    own(found.size(),
        [&](unsigned, std::size_t part)
        {
            const std::size_t end = std::min(tets, (part + 1) * kTetsPerPart);
            for (std::size_t i = part * kTetsPerPart; i < end; ++i)
                for (const int t : mesh.volumes[i].indices)
                {
                    const auto& triangle = mesh.triangles[static_cast<std::size_t>(t)];
                    if (triangle.data.boundary_id != -1 && triangle.volume_indices.size() == 1)
                        found[part].push_back({i, t, triangle.data.boundary_id});
                }
        });
    std::size_t count = 0;
    for (const auto& part : found)
        count += part.size();
    std::vector<BoundaryFace> faces;
    faces.reserve(count);
    for (const auto& part : found)
        faces.insert(faces.end(), part.begin(), part.end());
    return faces;
}
} // namespace step_simulator_detail

struct StepSimulator::TetMaterials
{
    // The mesh the table belongs to, as KeptMesh knows its mesh.
    boost::weak_ptr<SimulationMesh> mesh;
    std::size_t tets = 0;
    // Each tetrahedron's place in `materials`.
    std::vector<std::uint32_t> place;
    // The distinct materials, in the order the domain groups' threads met them.
    std::vector<MaterialValues> materials;
    // Guards `materials` while the groups are built.
    std::mutex adding;

    explicit TetMaterials(const boost::shared_ptr<SimulationMesh>& of)
        : mesh(of), tets(of->volumes.size()), place(of->volumes.size(), 0)
    {
    }
    bool holds(const SimulationMesh& of) const
    {
        return mesh.lock().get() == &of && tets == of.volumes.size();
    }
    // The place of `material`, added when no thread has met it yet.
    std::uint32_t placeOf(const boost::shared_ptr<ci::heat_conduction_2d::Material>& material)
    {
        const std::lock_guard<std::mutex> lock(adding);
        for (std::size_t k = 0; k < materials.size(); ++k)
            if (materials[k].material == material)
                return static_cast<std::uint32_t>(k);
        MaterialValues values;
        values.material = material;
        materials.push_back(std::move(values));
        return static_cast<std::uint32_t>(materials.size() - 1);
    }
    // The values of the materials as they stand now.
    void refresh()
    {
        using step_simulator_detail::kReferenceTemperature;
        for (MaterialValues& values : materials)
        {
            const ci::heat_conduction_2d::Material* material = values.material.get();
            if (material == nullptr)
                continue;
            values.constantConductivity = material->m_bConstantConductivity;
            if (values.constantConductivity)
                material->getConductivity(values.conductivity, kReferenceTemperature);
            values.constantStorage =
                material->m_bConstantSpecificThermalCapacity && material->m_bConstantVolumetricMass;
            if (values.constantStorage)
                values.storage = material->getSpecificThermalCapacity(kReferenceTemperature) *
                                 material->getVolumetricMass(kReferenceTemperature);
        }
    }
};

struct StepSimulator::KeptMesh
{
    // The mesh the lists belong to, known by its object and its sizes; held
    // weakly, so that another mesh made later at the same address is not
    // taken for it.
    boost::weak_ptr<SimulationMesh> mesh;
    std::size_t tets = 0;
    std::size_t triangles = 0;
    std::size_t positions = 0;
    // A list of the mesh, found at its first use and kept.
    template <class T> class List
    {
    public:
        template <class Find> const T& get(Find&& find)
        {
            if (!m_found)
            {
                m_value = find();
                m_found = true;
            }
            return m_value;
        }

    private:
        T m_value{};
        bool m_found = false;
    };
    List<std::vector<step_simulator_detail::BoundaryFace>> boundaryFaces;
    List<SimulationResult::TetrahedronNodes> nodes;
    List<SimulationAnalysis::MeshFaces> faces;
    // A time step released the mesh's topology; a later one that finds it
    // still released (no node records, no edges) need not visit every face.
    bool topologyReleased = false;

    explicit KeptMesh(const boost::shared_ptr<SimulationMesh>& of)
        : mesh(of), tets(of->volumes.size()), triangles(of->triangles.size()), positions(of->positions.size())
    {
    }
    bool holds(const SimulationMesh& of) const
    {
        return mesh.lock().get() == &of && tets == of.volumes.size() && triangles == of.triangles.size() &&
               positions == of.positions.size();
    }
};

// ---------------------------------------------------------------------------
// Domains and boundary

template <class Traits>
void StepSimulator::generateDomains(std::vector<typename Traits::domain_group_variant_t>& groups,
                                    element_map_t& map)
{
    using namespace step_simulator_detail;
    using point_t = typename Traits::point_t;
    constexpr unsigned nodesPerTet = Traits::tetrahedron_shape_t::node_count;
    static_assert(kHeldInPlace<TetConductivity<Traits>> && kHeldInPlace<TetStorage<Traits>>,
                  "a tetrahedron's property functions fit boost::function's buffer");
    const SimulationMesh& mesh = *m_pData->getMesh();
    map.resize(mesh.volumes.size());
    // The groups' conductivity and storage functions read the materials
    // through this table, made beside them.
    auto materials = std::make_shared<TetMaterials>(m_pData->getMesh());
    m_tetMaterials.reset();
    const bool sampled = m_pPreviousResult != nullptr && !m_pPreviousResult->temperatures.empty();
    m_tetCorners.assign(sampled ? mesh.volumes.size() : 0, {});
    // The groups are independent: each is built on its own, on the solve's threads.
    const std::size_t tets = mesh.volumes.size();
    const std::size_t first = groups.size();
    groups.resize(first + (tets + kGroupSize - 1) / kGroupSize);
    partRunner(tets)(
        groups.size() - first,
        [&](unsigned, std::size_t g)
        {
            typename Traits::domain_group1_t group;
            const std::size_t begin = g * kGroupSize;
            const std::size_t end = std::min(tets, begin + kGroupSize);
            group.elements.reserve(end - begin);
            // A block of tetrahedra at a time: first their nodes and corner
            // positions, scattered over the mesh's records, in a tight loop
            // whose reads overlap; then their elements from what was read.
            constexpr std::size_t kBlock = 128;
            unsigned nodes[kBlock][10];
            point_t corners[kBlock][4];
            // The materials this group met, with their places: tetrahedra of
            // one region follow each other and share theirs.
            std::vector<std::pair<const ci::heat_conduction_2d::Material*, std::uint32_t>> met;
            std::size_t last = 0;
            for (std::size_t block = begin; block < end; block += kBlock)
            {
                const std::size_t count = std::min(kBlock, end - block);
                for (std::size_t b = 0; b < count; ++b)
                {
                    const auto& volume = mesh.volumes[block + b];
                    for (int k = 0; k < 4; ++k)
                        nodes[b][k] = static_cast<unsigned>(cornerNode(mesh, volume, k));
                    const ci::heat_conduction_2d::Material* material = volume.data.material.get();
                    if (met.empty() || met[last].first != material)
                    {
                        last = 0;
                        while (last < met.size() && met[last].first != material)
                            ++last;
                        if (last == met.size())
                            met.emplace_back(material, materials->placeOf(volume.data.material));
                    }
                    materials->place[block + b] = met[last].second;
                    if (nodesPerTet == 10)
                    {
                        if (volume.data.second_order_nodes.size() != 6)
                            throw std::logic_error(
                                "A quadratic step met a tetrahedron without its mid-edge nodes.");
                        for (int k = 0; k < 6; ++k)
                            nodes[b][4 + k] = static_cast<unsigned>(
                                volume.data.second_order_nodes[static_cast<std::size_t>(k)]);
                    }
                }
                for (std::size_t b = 0; b < count; ++b)
                    for (int k = 0; k < 4; ++k)
                        corners[b][k] = toPoint<point_t>(mesh.positions[nodes[b][k]]);
                for (std::size_t b = 0; b < count; ++b)
                {
                    const std::size_t i = block + b;
                    if (sampled)
                        std::copy_n(nodes[b], 4, m_tetCorners[i].begin());
                    map[i] = std::make_pair(static_cast<int>(first + g), static_cast<int>(i - begin));
                    const int tet = static_cast<int>(i);
                    group.elements.emplace_back(
                        nodes[b], corners[b][0], corners[b][1], corners[b][2], corners[b][3],
                        typename Traits::conduction_function_t(TetConductivity<Traits>{this, tet}),
                        typename Traits::storage_function_t(TetStorage<Traits>{this, tet}));
                }
            }
            groups[first + g] = std::move(group);
        });
    materials->refresh();
    m_tetMaterials = std::move(materials);
}

namespace step_simulator_detail
{
// What a boundary condition makes of a face, from the boundary's type and
// surface resistance.
enum class FaceKind : unsigned char
{
    None,
    Fixed,
    Convection,
    Adiabatic,
    FlowRate
};

inline FaceKind kindOfType(const std::string& type, double rs)
{
    if (type == "fixed_temperature" || (type == "environment_air" && rs <= DBL_EPSILON))
        return FaceKind::Fixed;
    if (type == "environment_air")
        return FaceKind::Convection;
    if (type == "adiabatic")
        return FaceKind::Adiabatic;
    if (type == "flow_rate")
        return FaceKind::FlowRate;
    return FaceKind::None;
}

// The boundary solver's answers that hold for a whole boundary, asked once per
// boundary instead of once per face: the kind of face it makes (from its type
// and surface resistance) and its temperature and flow rate at the step's
// time. A negative boundary id is asked every time.
class BoundaryAnswers
{
public:
    using Solver = ci::heat_conduction_2d::BoundarySolver;

    explicit BoundaryAnswers(const Solver& solver) : m_solver(solver) {}

    FaceKind kind(int b)
    {
        if (b < 0)
            return kindOfType(m_solver.getType(b), m_solver.getSurfaceResistance(b));
        const auto k = static_cast<std::size_t>(b);
        if (k >= m_kinds.size())
        {
            m_kinds.resize(k + 1, FaceKind::None);
            m_kindAsked.resize(k + 1, false);
        }
        if (!m_kindAsked[k])
        {
            m_kinds[k] = kindOfType(m_solver.getType(b), m_solver.getSurfaceResistance(b));
            m_kindAsked[k] = true;
        }
        return m_kinds[k];
    }

    // `property` is Solver::Temperature or Solver::FlowRate.
    double wide(int b, int property)
    {
        if (b < 0)
            return m_solver.getProperty(b, property);
        const auto k = static_cast<std::size_t>(b);
        const auto slot = static_cast<std::size_t>(property == Solver::Temperature ? 0 : 1);
        if (k >= m_wide.size())
        {
            m_wide.resize(k + 1, {0.0, 0.0});
            m_wideAsked.resize(k + 1, {false, false});
        }
        if (!m_wideAsked[k][slot])
        {
            m_wide[k][slot] = m_solver.getProperty(b, property);
            m_wideAsked[k][slot] = true;
        }
        return m_wide[k][slot];
    }

private:
    const Solver& m_solver;
    std::vector<FaceKind> m_kinds;
    std::vector<bool> m_kindAsked;
    std::vector<std::array<double, 2>> m_wide;
    std::vector<std::array<bool, 2>> m_wideAsked;
};

// The nodes of a face: its corners, then for a quadratic step its mid-edge
// nodes.
template <unsigned NodesPerFace>
void faceNodes(const SimulationMesh::triangle_t& triangle, unsigned* nodes)
{
    for (int k = 0; k < 3; ++k)
        nodes[k] = static_cast<unsigned>(triangle.node_indices[static_cast<std::size_t>(k)]);
    if (NodesPerFace == 6)
    {
        if (triangle.data.second_order_nodes.size() != 3)
            throw std::logic_error("A quadratic step met a face without its mid-edge nodes.");
        for (int k = 0; k < 3; ++k)
            nodes[3 + k] = static_cast<unsigned>(triangle.data.second_order_nodes[static_cast<std::size_t>(k)]);
    }
}

// Which elements a face makes, at which place of their groups.
struct FaceElements
{
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t tet;
    int face;
    std::size_t convection; // place in the convection group, or npos
    std::size_t flow;       // place in the flow group, or npos
    int boundary;
    double phi;
};

// The faces' elements in face order, with the size of each group.
struct FacePlan
{
    std::vector<FaceElements> made;
    std::size_t convectionCount = 0;
    std::size_t flowCount = 0;
};
} // namespace step_simulator_detail

template <class Traits> void StepSimulator::buildBoundary(Boundary<Traits>& boundary)
{
    using namespace step_simulator_detail;
    static_assert(kHeldInPlace<FaceH<Traits>> && kHeldInPlace<FaceTa<Traits>>,
                  "a face's property functions fit boost::function's buffer");
    std::vector<BoundaryFace> found;
    const std::vector<BoundaryFace>& faces = boundaryFacesOfStep(found);
    keepBoundaryH();
    const FacePlan plan = planFaces<Traits>(faces, boundary);
    boundary.convectionCount += plan.convectionCount;
    makeFaceElements<Traits>(plan, boundary);
}

inline const std::vector<step_simulator_detail::BoundaryFace>&
StepSimulator::boundaryFacesOfStep(std::vector<step_simulator_detail::BoundaryFace>& found)
{
    // The faces that can carry a boundary condition: those kept for the time
    // steps of this mesh, or found now.
    const SimulationMesh& mesh = *m_pData->getMesh();
    const auto find = [&] { return step_simulator_detail::boundaryFaces(mesh, partRunner(mesh.volumes.size())); };
    return !m_pData->getBoundarySolver()         ? found
           : m_keptMesh && m_keptMesh->holds(mesh) ? m_keptMesh->boundaryFaces.get(find)
                                                   : (found = find());
}

inline void StepSimulator::keepBoundaryH()
{
    // The h of the boundaries whose surface resistance is a constant of the
    // boundary: the value every face of theirs evaluates, 1 / r.
    const auto& solver = m_pData->getBoundarySolver();
    m_boundaryH.clear();
    if (solver)
        for (int b = 0; b < static_cast<int>(solver->boundaryCount()); ++b)
        {
            double h = std::numeric_limits<double>::quiet_NaN();
            if (!solver->surfaceResistanceNeedsTemperature(b))
            {
                const double r = solver->getSurfaceResistance(b);
                h = r < DBL_EPSILON ? 0.0 : 1.0 / r;
            }
            m_boundaryH.push_back(h);
        }
}

template <class Traits>
step_simulator_detail::FacePlan
StepSimulator::planFaces(const std::vector<step_simulator_detail::BoundaryFace>& faces, Boundary<Traits>& boundary)
{
    // On this thread and in tetrahedron and face order, everything that
    // asks the boundary solver or depends on the order: the fixed nodes (the
    // first face of a node fixes it), the temperatures met, and which element
    // each face makes, at which place of its group.
    using namespace step_simulator_detail;
    using Solver = ci::heat_conduction_2d::BoundarySolver;
    constexpr unsigned nodesPerFace = Traits::triangle_shape_t::node_count;
    constexpr std::size_t npos = FaceElements::npos;
    FacePlan plan;
    if (faces.empty())
        return plan;
    const SimulationMesh& mesh = *m_pData->getMesh();
    const auto& solver = m_pData->getBoundarySolver();
    BoundaryAnswers answers(*solver);
    std::vector<bool> visited(mesh.triangles.size(), false);
    std::vector<bool> fixedNode(mesh.positions.size(), false);
    const auto meetTemperature = [&](double t)
    {
        if (boundary.temperatureMet && !(t == boundary.lastTemperature))
            boundary.uniform = false;
        boundary.temperatureMet = true;
        boundary.lastTemperature = t;
    };
    plan.made.reserve(faces.size());
    unsigned nodes[6];
    for (const auto& [i, t, b] : faces)
    {
        const auto face = static_cast<std::size_t>(t);
        if (visited[face])
            continue;
        visited[face] = true;
        FaceElements entry{i, t, npos, npos, b, 0.0};
        const auto addFlow = [&](double phi)
        {
            entry.flow = plan.flowCount++;
            entry.phi = phi;
            if (std::fabs(phi) > DBL_EPSILON)
                boundary.flowImposed = true;
        };
        switch (answers.kind(b))
        {
        case FaceKind::Fixed:
            faceNodes<nodesPerFace>(mesh.triangles[face], nodes);
            for (unsigned k = 0; k < nodesPerFace; ++k)
            {
                if (fixedNode[nodes[k]])
                    continue;
                const double temperature =
                    solver->getProperty(b, Solver::Temperature, mesh.positions[nodes[k]]);
                meetTemperature(temperature);
                boundary.fixed.emplace_back(nodes[k], temperature);
                fixedNode[nodes[k]] = true;
            }
            break;
        case FaceKind::Convection:
        {
            meetTemperature(answers.wide(b, Solver::Temperature));
            entry.convection = plan.convectionCount++;
            const double q = answers.wide(b, Solver::FlowRate);
            if (std::fabs(q) > DBL_EPSILON)
                addFlow(-q);
            break;
        }
        case FaceKind::Adiabatic:
            addFlow(0.0);
            break;
        case FaceKind::FlowRate:
            addFlow(-answers.wide(b, Solver::FlowRate));
            break;
        case FaceKind::None:
            break;
        }
        if (entry.convection != npos || entry.flow != npos)
            plan.made.push_back(entry);
    }
    return plan;
}

template <class Traits>
void StepSimulator::makeFaceElements(const step_simulator_detail::FacePlan& plan, Boundary<Traits>& boundary)
{
    // The elements themselves, each into its place, on the solve's threads:
    // they ask the solver nothing while they are made.
    using namespace step_simulator_detail;
    using point_t = typename Traits::point_t;
    constexpr unsigned nodesPerFace = Traits::triangle_shape_t::node_count;
    constexpr std::size_t npos = FaceElements::npos;
    const SimulationMesh& mesh = *m_pData->getMesh();
    const std::vector<FaceElements>& made = plan.made;
    typename Traits::boundary_group1_t flows;
    typename Traits::boundary_group2_t convections;
    convections.elements.resize(plan.convectionCount);
    flows.elements.resize(plan.flowCount);
    m_faceCorners.assign(plan.convectionCount, FaceCorners());
    constexpr std::size_t kFacesPerPart = 2048;
    partRunner(mesh.volumes.size())(
        (made.size() + kFacesPerPart - 1) / kFacesPerPart,
        [&](unsigned, std::size_t part)
        {
            unsigned own[6];
            const std::size_t end = std::min(made.size(), (part + 1) * kFacesPerPart);
            for (std::size_t m = part * kFacesPerPart; m < end; ++m)
            {
                const FaceElements& entry = made[m];
                faceNodes<nodesPerFace>(mesh.triangles[static_cast<std::size_t>(entry.face)], own);
                const vec3_t& q0 = mesh.positions[own[0]];
                const vec3_t& q1 = mesh.positions[own[1]];
                const vec3_t& q2 = mesh.positions[own[2]];
                const point_t p0 = toPoint<point_t>(q0);
                const point_t p1 = toPoint<point_t>(q1);
                const point_t p2 = toPoint<point_t>(q2);
                if (entry.convection != npos)
                {
                    m_faceCorners[entry.convection] = FaceCorners{entry.face, {q0, q1, q2}};
                    convections.elements[entry.convection] = typename Traits::boundary_element2_t(
                        own, p0, p1, p2,
                        typename Traits::convection_t(
                            typename Traits::h_function_t(FaceH<Traits>{this, entry.face, entry.boundary}),
                            typename Traits::Ta_function_t(FaceTa<Traits>{
                                this, entry.face, entry.boundary, static_cast<unsigned>(entry.convection)})));
                }
                if (entry.flow != npos)
                    flows.elements[entry.flow] = typename Traits::boundary_element1_t(
                        own, p0, p1, p2,
                        typename Traits::flow_t(sim::fem::constant_function<double>(entry.phi)));
            }
        });
    boundary.groups.clear();
    boundary.groups.push_back(std::move(flows));
    boundary.groups.push_back(std::move(convections));
}

// ---------------------------------------------------------------------------
// Property functions

inline const StepSimulator::MaterialValues* StepSimulator::tableValues(std::size_t tet) const
{
    const TetMaterials* table = m_tetMaterials.get();
    return table != nullptr && tet < table->place.size() ? &table->materials[table->place[tet]] : nullptr;
}

inline const ci::heat_conduction_2d::Material& StepSimulator::tetMaterial(std::size_t tet,
                                                                          const MaterialValues* values) const
{
    return values != nullptr ? *values->material : *m_pData->getMesh()->volumes[tet].data.material;
}

template <class Traits>
typename Traits::lambda_t
StepSimulator::getTetConductivity(int tet, const typename Traits::tetrahedron_shape_t::domain_type& l)
{
    const auto t = static_cast<std::size_t>(tet);
    const MaterialValues* values = tableValues(t);
    if (values != nullptr && values->constantConductivity)
        return
            typename Traits::lambda_t(values->conductivity.x, values->conductivity.y, values->conductivity.z);
    const auto& material = tetMaterial(t, values);
    vec3_t lambda;
    if (material.m_bConstantConductivity)
        material.getConductivity(lambda, step_simulator_detail::kReferenceTemperature);
    else
        threadMaterial(material).getConductivity(lambda, getTemperature<Traits>(tet, l));
    return typename Traits::lambda_t(lambda.x, lambda.y, lambda.z);
}

template <class Traits>
double StepSimulator::getTetStorage(int tet, const typename Traits::tetrahedron_shape_t::domain_type& l)
{
    const auto t = static_cast<std::size_t>(tet);
    const MaterialValues* values = tableValues(t);
    if (values != nullptr && values->constantStorage)
        return values->storage;
    const auto& material = tetMaterial(t, values);
    if (material.m_bConstantSpecificThermalCapacity && material.m_bConstantVolumetricMass)
        return material.getSpecificThermalCapacity(step_simulator_detail::kReferenceTemperature) *
               material.getVolumetricMass(step_simulator_detail::kReferenceTemperature);
    const auto& own = threadMaterial(material);
    const double temperature = getTemperature<Traits>(tet, l);
    return own.getSpecificThermalCapacity(temperature) * own.getVolumetricMass(temperature);
}

template <class Traits>
double StepSimulator::getTemperature(int tet, const typename Traits::tetrahedron_shape_t::domain_type& l)
{
    if (m_pPreviousResult == nullptr || m_pPreviousResult->temperatures.empty())
        return step_simulator_detail::kReferenceTemperature;
    const auto t = static_cast<std::size_t>(tet);
    using integrator_t = typename Traits::tetrahedron_integrator_t;
    if (m_aheadPoints == integrator_t::point_count && t < m_aheadTemperatures.size() / m_aheadPoints)
    {
        const auto* rule = integrator_t::points();
        for (unsigned k = 0; k < integrator_t::point_count; ++k)
            if (l[0] == rule[k][0] && l[1] == rule[k][1] && l[2] == rule[k][2] && l[3] == rule[k][3])
            {
                const double ahead = m_aheadTemperatures[t * m_aheadPoints + k];
                if (!std::isnan(ahead))
                    return ahead;
                break;
            }
    }
    TemperatureCache& cache = threadTemperatureCache();
    if (cache.tet != tet)
    {
        cache.tet = tet;
        cache.count = 0;
    }
    const std::array<double, 4> key{l[0], l[1], l[2], l[3]};
    for (std::size_t i = 0; i < std::min(cache.count, TemperatureCache::kPoints); ++i)
        if (cache.points[i] == key)
            return cache.values[i];
    const double temperature = getTemperature(tetPoint<Traits>(t, l));
    const std::size_t slot = cache.count % TemperatureCache::kPoints;
    cache.points[slot] = key;
    cache.values[slot] = temperature;
    ++cache.count;
    return temperature;
}

template <class Traits>
ci::math::vec3<double>
StepSimulator::tetPoint(std::size_t tet, const typename Traits::tetrahedron_shape_t::domain_type& l) const
{
    const SimulationMesh& mesh = *m_pData->getMesh();
    const bool kept = tet < m_tetCorners.size();
    vec3_t p(0.0, 0.0, 0.0);
    for (int k = 0; k < 4; ++k)
    {
        const auto corner =
            kept ? m_tetCorners[tet][static_cast<std::size_t>(k)]
                 : static_cast<std::size_t>(step_simulator_detail::cornerNode(mesh, mesh.volumes[tet], k));
        p += mesh.positions[corner] * l[static_cast<std::size_t>(k)];
    }
    return p;
}

template <class Traits> void StepSimulator::findTemperaturesAhead(const TetHitGrid* grid)
{
    using integrator_t = typename Traits::tetrahedron_integrator_t;
    constexpr unsigned points = integrator_t::point_count;
    const std::size_t tets = m_pData->getMesh()->volumes.size();
    releaseTemperaturesAhead();
    if (m_pPreviousResult == nullptr || m_pPreviousResult->temperatures.empty() || tets == 0)
        return;
    // Parts small enough to share a region of searches out evenly.
    constexpr std::size_t kTetsPerPart = 1024;
    m_aheadTemperatures.resize(tets * points);
    m_aheadPoints = points;
    const auto* rule = integrator_t::points();
    partRunner(tets)((tets + kTetsPerPart - 1) / kTetsPerPart,
                     [&](unsigned, std::size_t part)
                     {
                         const std::size_t end = std::min(tets, (part + 1) * kTetsPerPart);
                         for (std::size_t t = part * kTetsPerPart; t < end; ++t)
                         {
                             double* values = m_aheadTemperatures.data() + t * points;
                             if (!conductivityNeedsTemperature(t))
                                 std::fill(values, values + points, std::numeric_limits<double>::quiet_NaN());
                             else
                                 for (unsigned k = 0; k < points; ++k)
                                     values[k] = grid != nullptr
                                                     ? gridTemperature(*grid, tetPoint<Traits>(t, rule[k]))
                                                     : getTemperature(tetPoint<Traits>(t, rule[k]));
                         }
                     });
}

template <class Traits>
double StepSimulator::getBoundaryH(int /*tet*/, int triangle,
                                   const typename Traits::triangle_shape_t::domain_type& l)
{
    return getFaceH<Traits>(
        triangle, m_pData->getMesh()->triangles[static_cast<std::size_t>(triangle)].data.boundary_id, l);
}

template <class Traits>
double StepSimulator::getBoundaryTa(int triangle, const typename Traits::triangle_shape_t::domain_type& l)
{
    return getFaceTa<Traits>(
        triangle, m_pData->getMesh()->triangles[static_cast<std::size_t>(triangle)].data.boundary_id,
        m_faceCorners.size(), l);
}

template <class Traits>
double StepSimulator::getFaceH(int triangle, int b, const typename Traits::triangle_shape_t::domain_type& l)
{
    if (b >= 0 && static_cast<std::size_t>(b) < m_boundaryH.size() &&
        !std::isnan(m_boundaryH[static_cast<std::size_t>(b)]))
        return m_boundaryH[static_cast<std::size_t>(b)];
    vec3_t p(0.0, 0.0, 0.0);
    if (m_pData->getBoundarySolver()->surfaceResistanceNeedsTemperature(b))
        getTrianglePosition(triangle, l[0], l[1], l[2], p);
    const double r = getBoundaryResistance(triangle, p);
    return r < DBL_EPSILON ? 0.0 : 1.0 / r;
}

template <class Traits>
double StepSimulator::getFaceTa(int triangle, int b, std::size_t place,
                                const typename Traits::triangle_shape_t::domain_type& l)
{
    vec3_t p;
    if (place < m_faceCorners.size() && m_faceCorners[place].triangle == triangle)
    {
        const auto& corners = m_faceCorners[place].corners;
        p = step_simulator_detail::facePoint(corners[0], corners[1], corners[2], l[0], l[1], l[2]);
    }
    else
        getTrianglePosition(triangle, l[0], l[1], l[2], p);
    return m_pData->getBoundarySolver()->getProperty(b, ci::heat_conduction_2d::BoundarySolver::Temperature,
                                                     p);
}

// ---------------------------------------------------------------------------
// The step

namespace step_simulator_detail
{
// What one step holds from its start to its analysis: the data it runs on,
// the work started on threads of their own, the domain groups, the boundary
// and the temperatures solved for. The futures are joined, when the step
// throws, before the data they read goes.
template <class Traits> struct StepRun
{
    using domain_groups_t = std::vector<typename Traits::domain_group_variant_t>;
    boost::shared_ptr<SimulationData> data;
    boost::shared_ptr<SimulationData> previousData;
    boost::shared_ptr<SimulationResult> previousResult;
    bool transient = false;
    // Whether a steady solve samples the previous field.
    bool samplesPrevious = false;
    StageClock clock;
    std::future<void> searchTree;
    std::future<void> topologyRelease;
    domain_groups_t generated;
    domain_groups_t* domains = nullptr;
    StepSimulator::element_map_t elementMap;
    StepSimulator::Boundary<Traits> boundary;
    std::vector<double> temperatures;
};
} // namespace step_simulator_detail

template <class Traits, int Order> bool StepSimulator::simulate(const input_t& input, output_t& output)
{
    using namespace step_simulator_detail;
    using transient_t = transient_solver_t<Traits>;

    calculationLog() << "Starting simulation\n";
    State callState = StateNone;
    if (!initSimulation<transient_t>(input, callState))
        return false;
    StepRun<Traits> run;
    takeStepData(run, input.continueSimulation);
    startSideWork(run);

    calculationLog() << "Generate domains\n";
    generateStepDomains(input, run);
    m_timings.domains = run.clock.lap();

    calculationLog() << "Generate boundary conditions\n";
    buildBoundary<Traits>(run.boundary);
    m_timings.boundary = run.clock.lap();

    calculationLog() << "Solve\n";
    if (!run.transient)
        solveSteady(input, output, run);
    else
        solveTimeStep(input, output, run);
    releaseSolveInputs(run);

    calculationLog() << "Create simulation result\n";
    const boost::shared_ptr<SimulationResult> result = makeStepResult<Traits, Order>(input, output, run);

    calculationLog() << "Create simulation analysis\n";
    makeStepAnalysis(run, result, output);
    calculationLog() << "Simulation done\n";
    m_state = callState;
    return true;
}

template <class Traits> void StepSimulator::takeStepData(step_simulator_detail::StepRun<Traits>& run, bool transient)
{
    run.data = boost::dynamic_pointer_cast<SimulationData>(m_simulationData);
    if (!run.data || !run.data->getMesh())
        throw std::invalid_argument("The 3D step simulator was given no tetrahedral simulation mesh.");
    run.previousData = boost::dynamic_pointer_cast<SimulationData>(m_previousSimulationData);
    run.previousResult = boost::dynamic_pointer_cast<SimulationResult>(m_previousResult);
    run.transient = transient;
    const auto& data = run.data;
    m_pData = data.get();
    m_pPreviousData = run.previousData.get();
    m_pPreviousResult = run.previousResult.get();
    m_timings = Timings();
    beginStep();
    if (!transient)
        m_keptMesh.reset();
    else if (!m_keptMesh || !m_keptMesh->holds(*data->getMesh()))
        m_keptMesh = std::make_shared<KeptMesh>(data->getMesh());
    // The materials' table of the kept groups serves their mesh alone, with
    // the materials' values as they stand at this step; a steady step, and a
    // time step without kept groups, make their own with their groups.
    if (m_tetMaterials && !m_tetMaterials->holds(*data->getMesh()))
        m_tetMaterials.reset();
    else if (m_tetMaterials)
        m_tetMaterials->refresh();
    std::vector<FaceCorners>().swap(m_faceCorners);
    std::vector<std::array<unsigned, 4>>().swap(m_tetCorners);
    run.clock = step_simulator_detail::StageClock();
    if (run.previousResult)
        run.previousResult->makeMinimal();
}

template <class Traits> void StepSimulator::startSideWork(step_simulator_detail::StepRun<Traits>& run)
{
    using namespace step_simulator_detail;
    const auto& data = run.data;
    // The assembly's threads search the previous mesh at once; only a
    // temperature-dependent conductivity reads the previous field in a steady
    // solve, so the search tree and its grid are built for it alone. The tree
    // is built on a thread of its own while the domains and the boundary are,
    // when the previous mesh is not the one this step releases and rebuilds
    // and the step has more than one processor.
    run.samplesPrevious = !run.transient && m_pPreviousData != nullptr && m_pPreviousResult != nullptr &&
                          !m_pPreviousResult->temperatures.empty() && anyConductivityNeedsTemperature();
    // Without a thread to be had the tree is built before the solve instead.
    if (run.samplesPrevious && partRunner(data->getMesh()->volumes.size()).parallel() &&
        m_pPreviousData != data.get() && m_pPreviousData->getMesh() != data->getMesh())
    {
        // The tree's wrappers on the team, which the domains take next; the
        // tree itself on a thread of its own.
        m_pPreviousData->beginTetSearch();
        run.searchTree = onOwnThread([previous = m_pPreviousData] { previous->endTetSearch(); });
    }

    // A steady step releases the mesh's topology before its solve. The node
    // and edge records go on a thread of their own while the domains and the
    // boundary are built, which read neither; it is joined before the rest is
    // released and the solve begins, and also when the step throws before
    // that. Below kOwnReleaseThreadFrom tetrahedra the records take less time to
    // free than a thread takes to start and share the allocator, so the
    // release stays where it was, as it does without a thread to be had.
    constexpr std::size_t kOwnReleaseThreadFrom = 16384;
    if (!run.transient && data->getMesh()->volumes.size() >= kOwnReleaseThreadFrom &&
        partRunner(data->getMesh()->volumes.size()).parallel())
        run.topologyRelease = onOwnThread([data] { data->releaseNodeRecords(); });
}

template <class Traits>
void StepSimulator::generateStepDomains(const input_t& input, step_simulator_detail::StepRun<Traits>& run)
{
    using domain_groups_t = typename step_simulator_detail::StepRun<Traits>::domain_groups_t;
    run.domains = run.transient ? boost::any_cast<domain_groups_t>(&m_domainGroups) : nullptr;
    if (run.domains != nullptr)
        return;
    // A time step after a steady step that kept nothing builds the groups of the current mesh.
    generateDomains<Traits>(run.generated, run.elementMap);
    if (run.transient)
    {
        m_domainGroups = std::move(run.generated);
        run.domains = boost::any_cast<domain_groups_t>(&m_domainGroups);
    }
    else
    {
        if (input.staticForDynamic)
            m_domainGroups = run.generated;
        run.domains = &run.generated;
    }
}

template <class Traits>
void StepSimulator::solveSteady(const input_t& input, output_t& output, step_simulator_detail::StepRun<Traits>& run)
{
    using namespace step_simulator_detail;
    SimulationData& data = *run.data;
    SimulationMesh& mesh = *data.getMesh();
    Boundary<Traits>& boundary = run.boundary;
    const auto n = static_cast<unsigned>(mesh.positions.size());
    const ci::heat_conduction_2d::StepSimulatorStopFunction<Traits, StepSimulator> stop(input.maxError, this);
    const bool noTemperature = !boundary.temperatureMet;
    const bool shortcut = !boundary.flowImposed && (noTemperature || boundary.uniform);
    if (!shortcut && boundary.fixed.empty() && boundary.convectionCount == 0)
        throw std::runtime_error(kNoSteadySolution);
    if (run.topologyRelease.valid())
        run.topologyRelease.get();
    data.makeMeshMinimal(true);
    // The temperatures found ahead serve this step's assembly alone, also
    // when the step throws.
    struct AheadRelease
    {
        StepSimulator* simulator;
        ~AheadRelease() { simulator->releaseTemperaturesAhead(); }
    } aheadRelease{this};
    // While the previous mesh's tree is still being built on its own
    // thread, its grid is made and the temperatures are found ahead
    // through it on the team; they hold once the grid is taken below.
    std::shared_ptr<const TetHitGrid> aheadGrid;
    if (run.samplesPrevious && !shortcut && run.searchTree.valid())
    {
        aheadGrid = m_pPreviousData->makeTetGrid(kLookupTolerance);
        if (aheadGrid)
            findTemperaturesAhead<Traits>(aheadGrid.get());
    }
    if (run.searchTree.valid())
        run.searchTree.get();
    run.elementMap.clear();
    std::vector<double>& temperatures = run.temperatures;
    if (shortcut)
    {
        addWarning(Warning::kUniformTemperature);
        temperatures.assign(n, noTemperature ? 0.0 : boundary.lastTemperature);
        run.generated.clear();
    }
    else
    {
        temperatures.assign(n, 0.0);
        if (run.samplesPrevious)
        {
            if (!m_pPreviousData->prepareTetGrid(kLookupTolerance, aheadGrid))
                releaseTemperaturesAhead(); // not the tree's answers
            else if (!aheadGrid)
                findTemperaturesAhead<Traits>();
            aheadGrid.reset();
        }
        const unsigned limit =
            input.lastStep ? input.maxIterations : std::min(input.maxIterations, kRefinementIterations);
        const int status = steady_solver_t<Traits>().solve(n, *run.domains, boundary.groups, boundary.fixed,
                                                           temperatures, limit, stop, true,
                                                           partRunner(mesh.volumes.size()));
        releaseTemperaturesAhead();
        bool notANumber = false;
        for (double& value : temperatures)
            if (std::isnan(value))
            {
                value = 0.0;
                notANumber = true;
            }
        if (input.lastStep && (status != 0 || notANumber))
            noteNotConverged("steady solve");
    }
    m_timings.solve = run.clock.lap();
    data.rebuildMeshTopology();
    m_timings.topology = run.clock.lap();

    // Suggested time step from the specific heat capacity alone, as the 2D steps have it.
    double timeStep = suggestedTimeStep();
    if (!mesh.volumes.empty() && !(timeStep > kTimeStepFloor))
        timeStep = kTimeStepFloor;
    output.timeStep = timeStep;
}

template <class Traits>
void StepSimulator::solveTimeStep(const input_t& input, output_t& output,
                                  step_simulator_detail::StepRun<Traits>& run)
{
    using namespace step_simulator_detail;
    using transient_t = transient_solver_t<Traits>;
    SimulationMesh& mesh = *run.data->getMesh();
    Boundary<Traits>& boundary = run.boundary;
    const auto n = static_cast<unsigned>(mesh.positions.size());
    const ci::heat_conduction_2d::StepSimulatorStopFunction<Traits, StepSimulator> stop(input.maxError, this);
    auto* kept = boost::any_cast<boost::shared_ptr<transient_t>>(&m_solverState);
    if (kept == nullptr)
        throw std::logic_error("A time step found no transient solver state.");
    const sim::fem::part_runner runner = partRunner(mesh.volumes.size());
    if (!*kept)
        *kept = boost::make_shared<transient_t>(n, *run.domains, boundary.groups, 0.0, runner);
    std::vector<double> previous(n, 0.0);
    if (run.previousResult)
        std::copy_n(run.previousResult->temperatures.begin(),
                    std::min<std::size_t>(n, run.previousResult->temperatures.size()), previous.begin());
    std::vector<double>& temperatures = run.temperatures;
    temperatures.assign(n, 0.0);
    const int subSteps = std::max(1, input.subSteps);
    const double dt = output.timeStep / subSteps;
    bool failed = false;
    for (int k = 0; k < subSteps; ++k)
    {
        if ((*kept)->time_step(dt, *run.domains, boundary.groups, previous, boundary.fixed, temperatures, kTheta,
                               input.maxIterations, stop, runner) != 0)
            failed = true;
        if (k + 1 < subSteps)
            previous = temperatures;
    }
    if (failed || std::any_of(temperatures.begin(), temperatures.end(), [](double v) { return std::isnan(v); }))
        noteNotConverged("time step");
    m_timings.solve = run.clock.lap();
}

template <class Traits> void StepSimulator::releaseSolveInputs(step_simulator_detail::StepRun<Traits>& run)
{
    std::vector<std::array<unsigned, 4>>().swap(m_tetCorners);
    if (run.previousData && run.previousData != run.data)
        run.previousData->clear();
    if (run.previousResult)
        run.previousResult->clear();
    m_pPreviousResult = nullptr;
    run.boundary = Boundary<Traits>();
    m_boundaryH.clear();
    std::vector<FaceCorners>().swap(m_faceCorners);
}

template <class Traits, int Order>
boost::shared_ptr<SimulationResult> StepSimulator::makeStepResult(const input_t& input, output_t& output,
                                                                  step_simulator_detail::StepRun<Traits>& run)
{
    SimulationData& data = *run.data;
    SimulationMesh& mesh = *data.getMesh();
    auto result = boost::make_shared<SimulationResult>(Order, input.time, run.temperatures, false);
    output.result = result;
    std::vector<double>().swap(run.temperatures);
    // Time steps run on kept groups without a map, and need no estimate.
    if (!run.transient && !input.lastStep)
    {
        calculationLog() << "Init simulation result\n";
        result->init(mesh.positions, mesh.triangles, mesh.volumes,
                     SimulationResult::tetrahedronNodes(mesh.positions, mesh.triangles, mesh.volumes, Order,
                                                        partRunner(mesh.volumes.size())),
                     partRunner(mesh.volumes.size()));
        m_timings.result = run.clock.lap();
        calculationLog() << "Compute errors\n";
        if (input.maxElements >= 1)
        {
            std::vector<double> errors;
            const double upper = input.step < 2 ? 0.2 : 10.0;
            // The estimate needs only each tetrahedron's corners, its
            // conductivity at the sample points and the result's gradients:
            // read from the mesh and the property function instead of groups
            // built again.
            const auto conductivity =
                [this](std::size_t tet, const typename Traits::tetrahedron_shape_t::domain_type& l)
            { return getTetConductivity<Traits>(static_cast<int>(tet), l); };
            estimateErrorOf<Traits>(data, result->dx_coefficients, result->dy_coefficients,
                                    result->dz_coefficients, conductivity, errors, output.requiredAreas,
                                    input.maxTriangleError, upper, input.maxElements,
                                    partRunner(mesh.volumes.size()));
            result->errors = std::move(errors);
        }
        m_timings.estimate = run.clock.lap();
    }
    run.generated.clear();
    run.elementMap.clear();
    if (!(m_keptMesh && m_keptMesh->topologyReleased && mesh.nodes.empty() && mesh.edges.empty()))
        data.makeMeshMinimal(false);
    if (m_keptMesh)
        m_keptMesh->topologyReleased = true;
    const sim::fem::part_runner runner = partRunner(mesh.volumes.size());
    if (!result->flowsReady())
    {
        calculationLog() << "Init simulation result\n";
        SimulationResult::TetrahedronNodes own;
        const auto find = [&] {
            return SimulationResult::tetrahedronNodes(mesh.positions, mesh.triangles, mesh.volumes, Order,
                                                      runner);
        };
        result->init(mesh.positions, mesh.triangles, mesh.volumes,
                     m_keptMesh ? m_keptMesh->nodes.get(find) : (own = find()), runner);
        m_timings.result = run.clock.lap();
    }
    return result;
}

template <class Traits>
void StepSimulator::makeStepAnalysis(step_simulator_detail::StepRun<Traits>& run,
                                     const boost::shared_ptr<SimulationResult>& result, output_t& output)
{
    SimulationData& data = *run.data;
    const sim::fem::part_runner runner = partRunner(data.getMesh()->volumes.size());
    if (!m_keptMesh)
        output.analysis =
            boost::make_shared<SimulationAnalysis>(m_simulationData, result, m_previousAnalysis, runner);
    else
        output.analysis = boost::make_shared<SimulationAnalysis>(
            m_simulationData, result, m_previousAnalysis, runner,
            m_keptMesh->faces.get([&] { return SimulationAnalysis::findMeshFaces(data, runner); }));
    if (m_previousAnalysis)
        m_previousAnalysis->clear();
    m_timings.analysis = run.clock.lap();
}

} // namespace ci::heat_conduction_3d

/*
 * Fits a temperature polynomial to each tetrahedron of a mesh, differentiates it, and multiplies
 * the gradient by the material's conductivity to get a flow at the four corners. tetrahedronNodes
 * first turns faces into node lists and marks which tetrahedra can be solved; initCoefficients
 * solves for the coefficients from those lists, and init runs that step before it derives
 * gradients and flows. The passes are cut into equal chunks of tetrahedra, and the chunk numbering
 * is shared by the node lists, the stored factors and the solver, so they must agree on it. Once
 * the coefficients exist, sampleTemperature evaluates them at a point given relative to the
 * tetrahedron's first corner.
 */
#include "heat_conduction_3d/SimulationResult.h"

#include "heat_conduction_2d/Material.h"

#include "fem/polynomial_coefficients.h"
#include "heat_conduction_3d/SimulationDataThreads.h"
#include "numeric/LargeArrays.h"

#include "fem/part_runner.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ci::heat_conduction_3d
{

namespace
{

using Material = ci::heat_conduction_2d::Material;

// The corner nodes of a tetrahedron, the first node of each of its faces in
// face order; false when a face or a node does not exist.
bool cornerNodes(const SimulationResult::volume_t& volume,
                 const std::vector<SimulationResult::triangle_t>& triangles, std::size_t positionCount,
                 int* corners)
{
    // The mesh has to order each face's nodes so that the four first nodes are the four different
    // corners. On false, corners may already be partly filled, so a caller must not use its
    // content.
    if (volume.indices.size() != 4)
        return false;
    for (std::size_t k = 0; k < 4; ++k)
    {
        const int face = volume.indices[k];
        if (face < 0 || static_cast<std::size_t>(face) >= triangles.size())
            return false;
        const auto& faceNodes = triangles[static_cast<std::size_t>(face)].node_indices;
        if (faceNodes.empty() || faceNodes[0] < 0 || static_cast<std::size_t>(faceNodes[0]) >= positionCount)
            return false;
        corners[k] = faceNodes[0];
    }
    return true;
}

// The passes over the tetrahedra run in chunks, each chunk writing only its
// own tetrahedra's entries; below two chunks (about 4,000 tetrahedra) they
// stay on the calling thread.
constexpr std::size_t kTetsPerChunk = 2048;

// Rounds up, so a partly filled last chunk counts. With 5000 tetrahedra, (5000 + 2047) / 2048
// gives 3 chunks: 0 to 2047, 2048 to 4095 and 4096 to 4999. No tetrahedra give 0 chunks.
std::size_t chunkCount(std::size_t tets)
{
    return (tets + kTetsPerChunk - 1) / kTetsPerChunk;
}

// The limit is 4096 tetrahedra: 4095 still run without the team although they make two chunks,
// 4096 use it.
sim::fem::part_runner ownThreads(std::size_t tets)
{
    return teamRunner(tets, 2 * kTetsPerChunk);
}

// The nodes of one chunk's valid tetrahedra, one after the other.
std::vector<int> validNodes(const SimulationResult::TetrahedronNodes& found, std::size_t chunk)
{
    // The chunk must be below chunkCount of the same mesh; otherwise begin passes end and the
    // unsigned difference in the reserve wraps around.
    const std::size_t n = found.perTet;
    const std::size_t begin = chunk * kTetsPerChunk;
    const std::size_t end = std::min(found.valid.size(), begin + kTetsPerChunk);
    std::vector<int> nodes;
    nodes.reserve((end - begin) * n);
    // Skipped tetrahedra leave no gap, so position in the result is not position in the chunk.
    // Whoever reads the solved rows back has to walk the valid flags in the same order, as
    // initCoefficients does.
    for (std::size_t t = begin; t < end; ++t)
        if (found.valid[t] != 0)
            nodes.insert(nodes.end(), found.nodes.begin() + static_cast<std::ptrdiff_t>(t * n),
                         found.nodes.begin() + static_cast<std::ptrdiff_t>((t + 1) * n));
    return nodes;
}

} // namespace

// One interpolation per chunk of tetrahedra, over the chunk's valid
// tetrahedra in order.
struct SimulationResult::TetrahedronNodes::Factors
{
    std::vector<sim::fem::polynomial_interpolation<1>> chunks;
};

// Nothing is fitted here: coefficients, derivatives and flows need the mesh, which init and
// initCoefficients receive.
SimulationResult::SimulationResult(int degree_, double time_, const std::vector<double>& temperatures_,
                                   bool radiativeCavities)
    : SimulationResultBase<double>(degree_, time_, temperatures_, radiativeCavities)
{
}

// Coefficients per tetrahedron, equal to the nodes that determine them: 1, x, y, z for degree 1,
// plus three squares and three mixed products for degree 2. Zero marks an unsupported degree, and
// the callers then stop before they compute anything.
int SimulationResult::getNumC() const
{
    return degree == 1 ? 4 : (degree == 2 ? 10 : 0);
}

// Coefficients of one partial derivative: a constant for degree 1; a constant and the x, y and z
// factors for degree 2.
int SimulationResult::getNumDC() const
{
    return degree == 1 ? 1 : (degree == 2 ? 4 : 0);
}

// Collects what the fit and the flows need from the mesh and nothing from the temperatures, so one
// outcome can serve several results on the same mesh and of the same order.
SimulationResult::TetrahedronNodes SimulationResult::tetrahedronNodes(
    const std::vector<vec3_t>& positions, const std::vector<triangle_t>& triangles,
    const std::vector<volume_t>& volumes, int order, const sim::fem::part_runner& runner)
{
    TetrahedronNodes found;
    found.perTet = order == 2 ? 10 : 4;
    const std::size_t perTet = found.perTet;
    const std::size_t positionCount = positions.size();
    // The -1 entries stay for tetrahedra whose corners cannot be found; init tests the first entry
    // to skip their flows.
    found.nodes.assign(volumes.size() * perTet, -1);
    found.valid.assign(volumes.size(), 0);
    const std::size_t chunks = chunkCount(volumes.size());
    // Each chunk has its own slot for its largest node and its materials, so no locking is needed;
    // the slots are merged once the runner has returned.
    std::vector<int> largest(chunks, -1);
    std::vector<std::vector<const Material*>> chunkMaterials(chunks);
    // Stays null for any order but 1, and initCoefficients then lets each chunk factor its own
    // systems.
    std::shared_ptr<TetrahedronNodes::Factors> factors;
    if (order == 1)
    {
        factors = std::make_shared<TetrahedronNodes::Factors>();
        factors->chunks.resize(chunks);
    }
    runner(chunks,
           [&](unsigned, std::size_t chunk)
           {
               int most = -1;
               auto& materials = chunkMaterials[chunk];
               const Material* last = nullptr;
               const std::size_t end = std::min(volumes.size(), (chunk + 1) * kTetsPerChunk);
               for (std::size_t t = chunk * kTetsPerChunk; t < end; ++t)
               {
                   const auto& volume = volumes[t];
                   // Neighbouring tetrahedra mostly share one material object.
                   const Material* material = volume.data.material.get();
                   // The material is recorded before the node checks, so a tetrahedron that fails
                   // them still has its material listed. init depends on this, as it looks up the
                   // material even where just the middle nodes were bad.
                   if (material != last && material != nullptr)
                   {
                       last = material;
                       if (std::find(materials.begin(), materials.end(), material) == materials.end())
                           materials.push_back(material);
                   }
                   // Filled locally first, because cornerNodes can fail halfway and the shared
                   // entries must then remain -1.
                   int list[10];
                   if (!cornerNodes(volume, triangles, positionCount, list))
                       continue;
                   int* own = found.nodes.data() + t * perTet;
                   // Corners are stored before the middle nodes are checked. A second-order
                   // tetrahedron with bad middle nodes thus keeps its corners but stays invalid,
                   // and its zero coefficients give zero flows.
                   std::copy(list, list + 4, own);
                   if (order == 2)
                   {
                       const auto& middle = volume.data.second_order_nodes;
                       // Exactly six are required: together with the four corners they fill list,
                       // and more would write past its end.
                       if (middle.size() != 6 ||
                           !std::all_of(middle.begin(), middle.end(),
                                        [positionCount](int n)
                                        { return n >= 0 && static_cast<std::size_t>(n) < positionCount; }))
                           continue;
                       std::copy(middle.begin(), middle.end(), list + 4);
                   }
                   // Set once all nodes have passed the range checks, since the solver indexes
                   // positions and temperatures by the nodes of valid tetrahedra without a further
                   // check here.
                   found.valid[t] = 1;
                   std::copy(list, list + perTet, own);
                   most = std::max(most, *std::max_element(list, list + perTet));
               }
               largest[chunk] = most;
               // Must follow the loop: validNodes reads the flags and nodes this chunk has just
               // written, and no other chunk's.
               if (factors)
                   factors->chunks[chunk] =
                       sim::fem::polynomial_interpolation<1>(positions, validNodes(found, chunk));
           });
    found.factors = std::move(factors);
    // Remains -1 when no tetrahedron is valid, which tells initCoefficients that no temperature
    // will be read.
    found.largest = largest.empty() ? -1 : *std::max_element(largest.begin(), largest.end());
    // Merged in chunk order, so the list comes out the same whichever thread finished first. A
    // material used in several chunks is kept once.
    for (const auto& materials : chunkMaterials)
        for (const Material* material : materials)
            if (std::find(found.materials.begin(), found.materials.end(), material) == found.materials.end())
                found.materials.push_back(material);
    return found;
}

void SimulationResult::initCoefficients(const std::vector<vec3_t>& positions,
                                        const std::vector<triangle_t>& triangles,
                                        const std::vector<volume_t>& volumes)
{
    // Checked before the nodes are collected, so a repeated call does not pay for that pass again.
    if (coefficients_initialized || positions.empty() || triangles.empty() || volumes.empty() ||
        getNumC() == 0)
        return;
    const sim::fem::part_runner runner = ownThreads(volumes.size());
    initCoefficients(positions, volumes, tetrahedronNodes(positions, triangles, volumes, degree, runner),
                     runner);
}

// The nodes must come from these same volumes, since the valid flags are read at each volume's
// index; init compares the sizes before it calls this. Here the order alone is checked.
void SimulationResult::initCoefficients(const std::vector<vec3_t>& positions,
                                        const std::vector<volume_t>& volumes, const TetrahedronNodes& found,
                                        const sim::fem::part_runner& runner)
{
    if (coefficients_initialized || positions.empty() || volumes.empty())
        return;
    const int numC = getNumC();
    if (numC == 0)
        return;
    const auto n = static_cast<std::size_t>(numC);
    // For example, a result of degree 2 needs 10 nodes per tetrahedron and refuses a list made for
    // order 1, which holds 4.
    if (found.perTet != n)
        throw std::invalid_argument("The tetrahedron nodes handed to a 3D result are of another order.");
    // Nodes without a temperature count as 0.0: with 100 temperatures and 120 as the largest node,
    // the vector grows to 121. This has to happen before the chunks start, because they all read
    // the vector and a resize could move it.
    if (found.largest >= 0 && static_cast<std::size_t>(found.largest) >= temperatures.size())
        temperatures.resize(static_cast<std::size_t>(found.largest) + 1, 0.0);
    // The systems are solved a chunk at a time on the runner's threads, by
    // the math library's batched LU; tetrahedra with broken faces or nodes
    // keep zeros. Factors found with the nodes are used when they cover this
    // mesh's chunks (only the back substitution is left); otherwise each
    // chunk factors its own systems.
    const std::vector<char>& valid = found.valid;
    const std::size_t chunks = chunkCount(volumes.size());
    // The chunk count is what ties stored factors to this mesh, so factors for another number of
    // chunks are ignored rather than indexed out of range.
    const TetrahedronNodes::Factors* factors =
        degree == 1 && found.factors && found.factors->chunks.size() == chunks ? found.factors.get()
                                                                               : nullptr;
    std::vector<double> solved(volumes.size() * n, 0.0);
    runner(chunks,
           [&](unsigned, std::size_t chunk)
           {
               const std::size_t begin = chunk * kTetsPerChunk;
               const std::size_t end = std::min(volumes.size(), begin + kTetsPerChunk);
               std::vector<double> chunkSolved;
               if (factors)
                   factors->chunks[chunk].coefficients(temperatures, chunkSolved);
               else if (degree == 1)
                   sim::fem::compute_polynomial_coefficients_local<1>(positions, temperatures,
                                                                      validNodes(found, chunk), chunkSolved);
               else
                   sim::fem::compute_polynomial_coefficients_local<2>(positions, temperatures,
                                                                      validNodes(found, chunk), chunkSolved);
               // Counts solved rows, which exist for valid tetrahedra alone. With flags 1, 0, 1 at
               // the start of a chunk, rows 0 and 1 go to tetrahedra 0 and 2, and tetrahedron 1
               // keeps its zeros.
               std::size_t next = 0;
               for (std::size_t t = begin; t < end; ++t)
                   if (valid[t] != 0)
                   {
                       std::copy_n(chunkSolved.begin() + static_cast<std::ptrdiff_t>(next * n), n,
                                   solved.begin() + static_cast<std::ptrdiff_t>(t * n));
                       ++next;
                   }
           });
    // The members change after all chunks are done, so an exception during the solve leaves the
    // former coefficients and the flag as they were.
    coefficients.swap(solved);
    coefficients_initialized = true;
}

void SimulationResult::init(const std::vector<vec3_t>& positions, const std::vector<triangle_t>& triangles,
                            const std::vector<volume_t>& volumes)
{
    if (initialized || positions.empty() || triangles.empty() || volumes.empty())
        return;
    // One runner serves both the node search and the passes after it.
    const sim::fem::part_runner runner = ownThreads(volumes.size());
    init(positions, triangles, volumes, tetrahedronNodes(positions, triangles, volumes, degree, runner),
         runner);
}

void SimulationResult::init(const std::vector<vec3_t>& positions, const std::vector<triangle_t>& triangles,
                            const std::vector<volume_t>& volumes, const TetrahedronNodes& found,
                            const sim::fem::part_runner& runner)
{
    if (initialized || positions.empty() || triangles.empty() || volumes.empty())
        return;
    // Guards the unchecked indexing below: one flag per tetrahedron, perTet nodes each, and at
    // least the four corners.
    if (found.valid.size() != volumes.size() || found.nodes.size() != volumes.size() * found.perTet ||
        found.perTet < 4)
        throw std::invalid_argument("The tetrahedron nodes handed to a 3D result belong to another mesh.");
    // Returns at once if coefficients already exist; those are then used below, provided their
    // count fits this mesh.
    initCoefficients(positions, volumes, found, runner);
    const auto numC = static_cast<std::size_t>(getNumC());
    const auto numDC = static_cast<std::size_t>(getNumDC());
    const std::size_t tets = volumes.size();
    // Coefficients made for another mesh are not read.
    if (!coefficients_initialized || numC == 0 || coefficients.size() != tets * numC)
        return;

    // Sized before the pass so that each chunk writes into existing entries. The zeros in
    // corner_flows are the final value for tetrahedra without a material or corners.
    ci::numeric::assignLargeOnThreads(dx_coefficients, tets * numDC, 0.0, runner);
    ci::numeric::assignLargeOnThreads(dy_coefficients, tets * numDC, 0.0, runner);
    ci::numeric::assignLargeOnThreads(dz_coefficients, tets * numDC, 0.0, runner);
    ci::numeric::assignLargeOnThreads(corner_flows, 4 * tets, vec3_t(0.0, 0.0, 0.0), runner);
    // Each material's conductivity at 10 °C, read on the calling thread (a
    // material whose conductivity follows a curve keeps its last segment, so
    // it is not sampled from several threads at once).
    std::vector<std::pair<const Material*, vec3_t>> conductivities;
    for (const Material* material : found.materials)
    {
        vec3_t conductivity(0.0, 0.0, 0.0);
        material->getConductivity(conductivity, 10.0);
        conductivities.emplace_back(material, conductivity);
    }
    // The corners are the first four nodes listed of each tetrahedron.
    const std::size_t perTet = found.perTet;
    runner(chunkCount(tets),
           [&](unsigned, std::size_t chunk)
           {
               // Index of the material last used in this chunk. Neighbours often share one, so the
               // search runs when the material changes, not for each tetrahedron.
               std::size_t entry = 0;
               const std::size_t end = std::min(tets, (chunk + 1) * kTetsPerChunk);
               for (std::size_t t = chunk * kTetsPerChunk; t < end; ++t)
               {
                   const double* c = coefficients.data() + t * numC;
                   double* dx = dx_coefficients.data() + t * numDC;
                   double* dy = dy_coefficients.data() + t * numDC;
                   double* dz = dz_coefficients.data() + t * numDC;
                   computeDxCoefficients(c, dx);
                   computeDyCoefficients(c, dy);
                   computeDzCoefficients(c, dz);
                   const auto& volume = volumes[t];
                   const int* corners = found.nodes.data() + t * perTet;
                   if (!volume.data.material || corners[0] < 0)
                       continue;
                   // The search finds an entry as long as the volumes still hold the materials
                   // they had when the nodes were collected, because that pass listed every
                   // non-null one.
                   if (conductivities[entry].first != volume.data.material.get())
                       entry = static_cast<std::size_t>(
                           std::find_if(conductivities.begin(), conductivities.end(),
                                        [&](const auto& e)
                                        { return e.first == volume.data.material.get(); }) -
                           conductivities.begin());
                   const vec3_t& conductivity = conductivities[entry].second;
                   // The polynomial is written in offsets from the first corner, so the same
                   // corner must be the origin here and in sampleTemperature.
                   const vec3_t& origin = positions[static_cast<std::size_t>(corners[0])];
                   // Flows of tetrahedron t lie at 4 * t to 4 * t + 3, in corner order. For degree
                   // 1 all four are equal, as the gradient is constant.
                   for (std::size_t k = 0; k < 4; ++k)
                       computeFlow(dx, dy, dz, origin, conductivity,
                                   positions[static_cast<std::size_t>(corners[k])], corner_flows[4 * t + k]);
               }
           });
    // Set last, so a call that returned early or threw can be repeated.
    initialized = true;
}

// For a degree other than 1 or 2, out is left untouched; the same holds for the y and z versions.
void SimulationResult::computeDxCoefficients(const double* c, double* out) const
{
    if (degree == 1)
        computeDxCoefficients1(c, out);
    else if (degree == 2)
        computeDxCoefficients2(c, out);
}

void SimulationResult::computeDyCoefficients(const double* c, double* out) const
{
    if (degree == 1)
        computeDyCoefficients1(c, out);
    else if (degree == 2)
        computeDyCoefficients2(c, out);
}

void SimulationResult::computeDzCoefficients(const double* c, double* out) const
{
    if (degree == 1)
        computeDzCoefficients1(c, out);
    else if (degree == 2)
        computeDzCoefficients2(c, out);
}

void SimulationResult::computeDxCoefficients1(const double* c, double* out)
{
    out[0] = c[1];
}

void SimulationResult::computeDyCoefficients1(const double* c, double* out)
{
    out[0] = c[2];
}

void SimulationResult::computeDzCoefficients1(const double* c, double* out)
{
    out[0] = c[3];
}

// Derivative of c0 + c1 x + c2 y + c3 z + c4 x² + c5 y² + c6 z² + c7 xy + c8 xz + c9 yz with
// respect to x. The result is ordered as constant, x, y, z, the order computeFlow2 reads. With c4
// = 3, the term 3x² becomes 6x, so out[1] is 6.
void SimulationResult::computeDxCoefficients2(const double* c, double* out)
{
    out[0] = c[1];
    out[1] = 2.0 * c[4];
    out[2] = c[7];
    out[3] = c[8];
}

// The mixed coefficients appear in two derivatives each: c7 multiplies x here and y in the x
// derivative.
void SimulationResult::computeDyCoefficients2(const double* c, double* out)
{
    out[0] = c[2];
    out[1] = c[7];
    out[2] = 2.0 * c[5];
    out[3] = c[9];
}

// The square's factor moves with the axis: slot 1 for x, slot 2 for y and slot 3 here.
void SimulationResult::computeDzCoefficients2(const double* c, double* out)
{
    out[0] = c[3];
    out[1] = c[8];
    out[2] = c[9];
    out[3] = 2.0 * c[6];
}

void SimulationResult::computeFlow(const double* dcx, const double* dcy, const double* dcz,
                                   const vec3_t& origin, const vec3_t& conductivity, const vec3_t& p,
                                   vec3_t& flow) const
{
    if (degree == 1)
        computeFlow1(dcx, dcy, dcz, conductivity, flow);
    else if (degree == 2)
        computeFlow2(dcx, dcy, dcz, origin, conductivity, p, flow);
}

// Works straight from a tetrahedron's coefficients, without the stored derivative arrays, so it
// does not depend on init having filled them.
void SimulationResult::computeFlow(const double* c, const vec3_t& origin, const vec3_t& conductivity,
                                   const vec3_t& p, vec3_t& flow) const
{
    // Four entries suffice for degree 2, the larger case; degree 1 fills and reads just the first.
    double dx[4];
    double dy[4];
    double dz[4];
    computeDxCoefficients(c, dx);
    computeDyCoefficients(c, dy);
    computeDzCoefficients(c, dz);
    computeFlow(dx, dy, dz, origin, conductivity, p, flow);
}

void SimulationResult::computeFlow1(const double* dcx, const double* dcy, const double* dcz,
                                    const vec3_t& conductivity, vec3_t& flow)
{
    // Conductivity is given per axis and multiplies the gradient component by component. The sign
    // is that of the gradient, so with positive conductivities a component is positive where the
    // temperature rises along its axis.
    flow = vec3_t(conductivity.x * dcx[0], conductivity.y * dcy[0], conductivity.z * dcz[0]);
}

void SimulationResult::computeFlow2(const double* dcx, const double* dcy, const double* dcz,
                                    const vec3_t& origin, const vec3_t& conductivity, const vec3_t& p,
                                    vec3_t& flow)
{
    // At the first corner d is zero, and the flow comes from the constant terms alone.
    const vec3_t d = p - origin;
    const auto linear = [&d](const double* a) { return a[0] + a[1] * d.x + a[2] * d.y + a[3] * d.z; };
    flow = vec3_t(conductivity.x * linear(dcx), conductivity.y * linear(dcy), conductivity.z * linear(dcz));
}

// The origin must be the tetrahedron's first corner, and at that point the result is c[0]. Whether
// p lies inside the tetrahedron is not checked; outside it the polynomial is extrapolated.
double SimulationResult::sampleTemperature(const int& tet, const vec3_t& origin, const vec3_t& p) const
{
    const auto numC = static_cast<std::size_t>(getNumC());
    // The whole row must fit: for degree 2 and 3 tetrahedra there are 30 coefficients, so index 2
    // needs 30 and passes, while index 3 needs 40 and gives 0.0. Tetrahedra that could not be
    // solved also give 0.0, so the value alone does not tell a failure from a real zero.
    if (!coefficients_initialized || numC == 0 || tet < 0 ||
        (static_cast<std::size_t>(tet) + 1) * numC > coefficients.size())
        return 0.0;
    const double* c = coefficients.data() + static_cast<std::size_t>(tet) * numC;
    const vec3_t d = p - origin;
    double value = c[0] + c[1] * d.x + c[2] * d.y + c[3] * d.z;
    if (degree == 2)
        value += c[4] * d.x * d.x + c[5] * d.y * d.y + c[6] * d.z * d.z + c[7] * d.x * d.y +
                 c[8] * d.x * d.z + c[9] * d.y * d.z;
    return value;
}

void SimulationResult::makeMinimal()
{
    SimulationResultBase<double>::makeMinimal();
    // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
    // capacity. The coefficients, which sampleTemperature needs, are not among the arrays released
    // here.
    std::vector<vec3_t>().swap(corner_flows);
    std::vector<double>().swap(dx_coefficients);
    std::vector<double>().swap(dy_coefficients);
    std::vector<double>().swap(dz_coefficients);
}

// Counts elements in use, not reserved capacity, so the memory actually held can be larger.
std::size_t SimulationResult::computeUsedMemory() const
{
    return sizeof(*this) +
           sizeof(double) * (temperatures.size() + coefficients.size() + dx_coefficients.size() +
                             dy_coefficients.size() + dz_coefficients.size() + errors.size()) +
           sizeof(vec3_t) * corner_flows.size();
}

} // namespace ci::heat_conduction_3d

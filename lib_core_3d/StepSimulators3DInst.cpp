/*
 * Compiles the linear and quadratic 3D step simulators and defines the parts of StepSimulator that
 * do not depend on the element order. Lookups in the previous step's result supply temperatures,
 * with a reference temperature where there is none to read. Work that runs on several threads
 * keeps its caches and material copies per thread, tagged with a step serial: beginStep takes a
 * new serial, and a thread drops its old scratch when it next asks for it. Mesh-wide scans are
 * split into ranges whose results are joined after the runner returns.
 */
#include "StepSimulators3DInst.h"

#include "heat_conduction_3d/step_simulator/StepSimulatorImpl.h"

#include "heat_conduction_3d/SimulationDataTetGrid.h"
#include "heat_conduction_3d/SimulationDataThreads.h"
#include "torvi/ProcessorCount.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

// These stand outside the namespace below, so the solver types are given with their full names.
VELTRIN_FEM_SOLVERS_3D(, ci::heat_conduction_3d::LinearStepSimulatorSolver<double>)
VELTRIN_FEM_SOLVERS_3D(, ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>)

namespace ci::heat_conduction_3d
{

// The property functions, also called on their own by tests and tools.
#define VELTRIN_STEP_SIMULATOR_3D_PROPERTIES(traits)                                                         \
    template traits::lambda_t StepSimulator::getTetConductivity<traits>(                                     \
        int, const traits::tetrahedron_shape_t::domain_type&);                                               \
    template double StepSimulator::getTetStorage<traits>(int,                                                \
                                                         const traits::tetrahedron_shape_t::domain_type&);   \
    template double StepSimulator::getTemperature<traits>(int,                                               \
                                                          const traits::tetrahedron_shape_t::domain_type&);  \
    template double StepSimulator::getBoundaryH<traits>(int, int,                                            \
                                                        const traits::triangle_shape_t::domain_type&);       \
    template double StepSimulator::getBoundaryTa<traits>(int, const traits::triangle_shape_t::domain_type&); \
    template double StepSimulator::getFaceH<traits>(int, int, const traits::triangle_shape_t::domain_type&); \
    template double StepSimulator::getFaceTa<traits>(int, int, std::size_t,                                  \
                                                     const traits::triangle_shape_t::domain_type&);          \
    template void StepSimulator::findTemperaturesAhead<traits>(const TetHitGrid*);

// After expansion `traits` is a concrete class, so the macro can name its nested types without
// typename. Both element orders get the same set of functions.
VELTRIN_STEP_SIMULATOR_3D_PROPERTIES(LinearStepSimulatorSolver<double>)
VELTRIN_STEP_SIMULATOR_3D_PROPERTIES(QuadraticStepSimulatorSolver<double>)
#undef VELTRIN_STEP_SIMULATOR_3D_PROPERTIES

namespace
{

// What a thread keeps for the property functions of the step named `step`:
// per thread, so that the assembly's and the estimate's threads never share it.
struct PropertyScratch
{
    // Serials handed out by nextStepSerial start at 1, so 0 marks scratch that no such step has
    // claimed yet.
    std::uint64_t step = 0;
    StepSimulator::TemperatureCache cache;
    // Pairs of the original's address and this thread's copy. The copies sit behind unique_ptr so
    // that references to them stay valid when the vector grows.
    std::vector<
        std::pair<const ci::heat_conduction_2d::Material*, std::unique_ptr<ci::heat_conduction_2d::Material>>>
        materials;
};

// Returns the calling thread's scratch, emptied first if it was last used under another serial.
// There is one scratch per thread, not per simulator: using serials 7, 8 and 7 again on one thread
// empties it at each switch, and references into the material copies taken before a switch are
// then dangling.
PropertyScratch& scratchFor(std::uint64_t step)
{
    thread_local PropertyScratch scratch; // thread_local: one per thread
    if (scratch.step != step)
    {
        scratch.step = step;
        scratch.cache = StepSimulator::TemperatureCache();
        // Copies are found by address, and a later step may have a different material at the same
        // address; keeping them would return the wrong one.
        scratch.materials.clear();
    }
    return scratch;
}

} // namespace

// Hands out a number no other simulator in the process has, the first being 1. Were serials
// counted per simulator, two simulators on one thread could share a number and read each other's
// scratch.
std::uint64_t StepSimulator::nextStepSerial()
{
    static std::atomic<std::uint64_t> serial{0}; // shared by all simulators: atomic
    return ++serial;
}

// The reference belongs to the calling thread and must not be passed to another one.
StepSimulator::TemperatureCache& StepSimulator::threadTemperatureCache() const
{
    return scratchFor(m_stepSerial).cache;
}

// Gives the thread its own copy of the material, made at the first request within a step and
// reused after that. Changes to the original are not seen until the scratch is emptied for another
// serial. The search is linear, which suits a small number of distinct materials.
const ci::heat_conduction_2d::Material&
StepSimulator::threadMaterial(const ci::heat_conduction_2d::Material& material) const
{
    auto& copies = scratchFor(m_stepSerial).materials;
    for (const auto& [original, copy] : copies)
        if (original == &material)
            return *copy;
    copies.emplace_back(&material, std::make_unique<ci::heat_conduction_2d::Material>(material));
    return *copies.back().second;
}

// Clears nothing itself: the new serial makes the scratch of all threads stale, and each resets
// its own on next use. Without this call a step would go on with the cache and material copies of
// the one before.
void StepSimulator::beginStep()
{
    m_stepSerial = nextStepSerial();
}

sim::fem::part_runner StepSimulator::partRunner(std::size_t tetrahedra)
{
    return teamRunner(tetrahedra, kParallelTetrahedra);
}

// Falls back to the reference temperature when there is no previous result, no previous data, no
// stored temperatures, or no tetrahedron found at p.
double StepSimulator::getTemperature(const vec3_t& p) const
{
    if (m_pPreviousResult == nullptr || m_pPreviousData == nullptr || m_pPreviousResult->temperatures.empty())
        return step_simulator_detail::kReferenceTemperature;
    // The search's answer carries the tetrahedron's corners: corner 0 is the
    // origin of its coefficients.
    return temperatureIn(m_pPreviousData->findTet(p, step_simulator_detail::kLookupTolerance), p);
}

// NaN means that the grid could not decide, not that p lies outside: a decided search without a
// tetrahedron yields the reference temperature. Test the answer with std::isnan, as NaN compares
// unequal even to itself. Unlike getTemperature, this does not check that previous data exists, so
// the caller must.
double StepSimulator::gridTemperature(const TetHitGrid& grid, const vec3_t& p) const
{
    bool decided = false;
    const auto* tet = m_pPreviousData->findTetInGrid(grid, p, decided);
    return decided ? temperatureIn(tet, p) : std::numeric_limits<double>::quiet_NaN();
}

double StepSimulator::temperatureIn(const ci::geometry::TetOctreeWrapper* tet, const vec3_t& p) const
{
    if (tet == nullptr)
        return step_simulator_detail::kReferenceTemperature;
    return m_pPreviousResult->sampleTemperature(tet->id, tet->corner(0), p);
}

// Prefers the step's table and reads the mesh only when the table has no record for the
// tetrahedron. One without a material needs no temperature.
bool StepSimulator::conductivityNeedsTemperature(std::size_t tet) const
{
    const MaterialValues* values = tableValues(tet);
    if (values != nullptr)
        return !values->constantConductivity && values->material != nullptr &&
               !values->material->m_bConstantConductivity;
    const auto* material = m_pData->getMesh()->volumes[tet].data.material.get();
    return material != nullptr && !material->m_bConstantConductivity;
}

void StepSimulator::releaseTemperaturesAhead()
{
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<double>().swap(m_aheadTemperatures);
    m_aheadPoints = 0;
}

bool StepSimulator::anyConductivityNeedsTemperature() const
{
    const SimulationMesh& mesh = *m_pData->getMesh();
    // Tetrahedra of one region share their material, so a run of them reads
    // one record; the ranges run on the solve's threads, on the calling
    // thread alone for a mesh whose light passes stay there.
    const std::size_t tets = mesh.volumes.size();
    // Never more parts than tetrahedra, and at most 64: a million tetrahedra make parts of 15,625
    // on average.
    const std::size_t parts = std::min<std::size_t>(tets, 64);
    std::atomic<bool> found{false};
    const sim::fem::part_runner runner =
        tets < error_estimate_detail::kSerialLightMesh ? sim::fem::part_runner() : partRunner(tets);
    runner(parts,
           [&](unsigned, std::size_t part)
           {
               std::size_t first = 0, end = 0;
               sim::fem::part_range(tets, parts, part, first, end);
               const ci::heat_conduction_2d::Material* last = nullptr;
               // Once one part has found such a material the others stop early. Relaxed order is
               // enough because the flag guards no other data; seeing it late costs only a few
               // more reads.
               for (std::size_t i = first; i < end && !found.load(std::memory_order_relaxed); ++i)
               {
                   const auto* material = mesh.volumes[i].data.material.get();
                   if (material == last)
                       continue;
                   last = material;
                   // The null test is needed: a tetrahedron without a material that follows one
                   // with a material gets past the comparison with `last`.
                   if (material != nullptr && !material->m_bConstantConductivity)
                       found.store(true, std::memory_order_relaxed);
               }
           });
    return found.load();
}

// The corners go to facePoint in the order of node_indices together with a, b and c, so the two
// orders must stay matched. The triangle index is not checked.
void StepSimulator::getTrianglePosition(int triangle, double a, double b, double c, vec3_t& out) const
{
    const SimulationMesh& mesh = *m_pData->getMesh();
    const auto& nodes = mesh.triangles[static_cast<std::size_t>(triangle)].node_indices;
    const vec3_t& p = mesh.positions[static_cast<std::size_t>(nodes[0])];
    const vec3_t& q = mesh.positions[static_cast<std::size_t>(nodes[1])];
    const vec3_t& r = mesh.positions[static_cast<std::size_t>(nodes[2])];
    out = step_simulator_detail::facePoint(p, q, r, a, b, c);
}

// The surface temperature comes from the previous analysis if there is one, else from the
// boundary's own temperature if its resistance depends on one. Otherwise 0.0 is passed on, for a
// resistance that the solver reports as not needing a temperature.
double StepSimulator::getBoundaryResistance(int triangle, const vec3_t& p) const
{
    const auto& solver = m_pData->getBoundarySolver();
    const int b = m_pData->getMesh()->triangles[static_cast<std::size_t>(triangle)].data.boundary_id;
    double surfaceTemperature = 0.0;
    if (m_previousAnalysis)
        surfaceTemperature = m_previousAnalysis->getTemperatureForSurfaceResistance(solver, b, p);
    else if (solver->surfaceResistanceNeedsTemperature(b))
        surfaceTemperature = solver->getProperty(b, ci::heat_conduction_2d::BoundarySolver::Temperature, p);
    return m_pData->getBoundaryResistance(triangle, surfaceTemperature, p);
}

// Returns the smallest value of 2·c·l²/(3·λm) over the tetrahedra that have a material, where l is
// a length taken from the corners. With no such tetrahedron the result is the largest double, so a
// caller must be ready for a value that sets no limit.
double StepSimulator::suggestedTimeStep() const
{
    using step_simulator_detail::cornerNode;
    const SimulationMesh& mesh = *m_pData->getMesh();
    const std::size_t tets = mesh.volumes.size();
    // What a tetrahedron's term takes of its material: c and λm, asked once
    // per material of the step's table; NaN c for a tetrahedron without one.
    struct Values
    {
        double c = std::numeric_limits<double>::quiet_NaN();
        double lambdaMean = 0.0;
    };
    const auto valuesOf = [](const ci::heat_conduction_2d::Material* material)
    {
        Values values;
        if (material == nullptr)
            return values;
        vec3_t lambda;
        // Conductivity is taken at the reference temperature, so a material that follows a curve
        // counts with its value there and not at the current temperatures.
        material->getConductivity(lambda, step_simulator_detail::kReferenceTemperature);
        values.lambdaMean = (lambda.x + lambda.y + lambda.z) / 3.0;
        values.c = material->m_dSpecificThermalCapacity;
        return values;
    };
    // The table is used only if it was made for this mesh, since place[t] is indexed by the mesh's
    // tetrahedra.
    const TetMaterials* table =
        m_tetMaterials && m_tetMaterials->holds(mesh) ? m_tetMaterials.get() : nullptr;
    // Has the same order as table->materials, so place[t] indexes both. It is filled before the
    // runner starts and only read afterwards, hence needs no lock.
    std::vector<Values> perMaterial;
    if (table != nullptr)
        for (const MaterialValues& m : table->materials)
            perMaterial.push_back(valuesOf(m.material.get()));
    // The smallest term of each range of tetrahedra, on the solve's threads
    // when the table gives the materials' values (a material whose
    // conductivity follows a curve is asked on this thread alone); the
    // smallest of a set does not depend on the order it is looked for in.
    constexpr std::size_t kTetsPerPart = 16384;
    // The part count is rounded up: 40,000 tetrahedra give 3 parts, the last covering 32,768 to
    // 39,999. A part that finds no material leaves the largest double, which cannot win the final
    // minimum.
    std::vector<double> smallest((tets + kTetsPerPart - 1) / kTetsPerPart,
                                 std::numeric_limits<double>::max());
    const sim::fem::part_runner runner = table == nullptr || tets < error_estimate_detail::kSerialLightMesh
                                             ? sim::fem::part_runner()
                                             : partRunner(tets);
    runner(smallest.size(),
           [&](unsigned, std::size_t part)
           {
               double timeStep = std::numeric_limits<double>::max();
               const std::size_t end = std::min(tets, (part + 1) * kTetsPerPart);
               for (std::size_t t = part * kTetsPerPart; t < end; ++t)
               {
                   const auto& volume = mesh.volumes[t];
                   const Values values =
                       table != nullptr ? perMaterial[table->place[t]] : valuesOf(volume.data.material.get());
                   if (std::isnan(values.c))
                       continue;
                   const vec3_t* v[4];
                   for (int k = 0; k < 4; ++k)
                       v[k] = &mesh.positions[static_cast<std::size_t>(cornerNode(mesh, volume, k))];
                   // Adds |dx|+|dy|+|dz| along the closed walk over corners 0-1-2-3-0. Corners
                   // (0,0,0), (1,0,0), (0,1,0), (0,0,1) give 1+2+2+1 = 6, so l = 1; with c = 3 and
                   // λm = 1 the term is 2.
                   double perimeter = 0.0;
                   for (int k = 0; k < 4; ++k)
                   {
                       const vec3_t d = *v[(k + 1) % 4] - *v[k];
                       perimeter += std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
                   }
                   const double l = perimeter / 6.0;
                   timeStep = std::min(timeStep, 2.0 * values.c * l * l / (3.0 * values.lambdaMean));
               }
               // Each part writes only its own slot, once, so the threads need no lock.
               smallest[part] = timeStep;
           });
    double timeStep = std::numeric_limits<double>::max();
    for (const double s : smallest)
        timeStep = std::min(timeStep, s);
    return timeStep;
}

// Adds the warning and the log line only while m_warnings holds no such entry; a later call from
// another place therefore leaves no trace of its `where`.
void StepSimulator::noteNotConverged(const char* where)
{
    for (const Warning& w : m_warnings)
        if (w.code == Warning::kNotConverged)
            return;
    addWarning(Warning::kNotConverged);
    errorLog() << "3D step simulator (" << where << "): " << getWarningText(Warning::kNotConverged)
               << std::endl;
}

// The two simulators differ only in the template arguments given to the shared simulate, so a
// change to that procedure affects both.
bool LinearStepSimulator::simulate(const input_t& input, output_t& output)
{
    return StepSimulator::simulate<LinearStepSimulatorSolver<double>, 1>(input, output);
}

bool QuadraticStepSimulator::simulate(const input_t& input, output_t& output)
{
    return StepSimulator::simulate<QuadraticStepSimulatorSolver<double>, 2>(input, output);
}

} // namespace ci::heat_conduction_3d

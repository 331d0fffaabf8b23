// The analysis pass of a 3D step over every face of the tetrahedral mesh.

#include "heat_conduction_3d/SimulationAnalysis.h"

#include "ProcessLog.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/SimulationAnalysisFaceWork.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationDataThreads.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "numeric/Prefetch.h"

#include "fem/part_runner.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace ci::heat_conduction_3d
{

namespace
{

using vec3_t = ci::math::vec3<double>;
using Material = ci::heat_conduction_2d::Material;

// The analysis's parts: ranges of tetrahedra when the faces are found,
// blocks of faces (their records held at once) cut into ranges. The first
// blocks are smaller, so that the calling thread waits less for the first
// mesh part before it begins the boundary part.
constexpr std::size_t kTetsPerPart = 2048;
constexpr std::size_t kFirstFacesPerBlock = 512;
constexpr std::size_t kFacesPerBlock = 4096;
constexpr std::size_t kFacesPerPart = 256;

// Where each block of `faces` faces begins, and the end of the last.
std::vector<std::size_t> blockStarts(std::size_t faces)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t size = kFirstFacesPerBlock; starts.back() < faces;
         size = std::min(2 * size, kFacesPerBlock))
        starts.push_back(std::min(faces, starts.back() + size));
    return starts;
}

// The 3D data and result of a step; throws std::invalid_argument for others.
std::pair<const SimulationData*, const SimulationResult*>
stepObjects(const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
            const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result)
{
    const auto* data3d = dynamic_cast<const SimulationData*>(data.get());
    const auto* result3d = dynamic_cast<const SimulationResult*>(result.get());
    if (!data3d || !result3d)
        throw std::invalid_argument("The 3D analysis needs the 3D simulation data and result of its step.");
    return {data3d, result3d};
}

// The mesh part of the blocks after the first, on one helper thread for the
// whole pass, one block ahead of the calling thread, which takes the boundary
// part block after block. The helper takes block b + 1 only once the calling
// thread has begun block b: its records then go into the buffer that block
// b - 1 no longer needs. The helper is always stopped and joined (also when
// the boundary part throws), and what the mesh part threw is rethrown when the
// calling thread next waits for a block. Without a thread to be had, the
// calling thread takes the next block's mesh part itself before the current
// block's boundary part.
template <class MeshPart> class BlocksAhead
{
public:
    // Block 0's mesh part must be done; the helper starts for more blocks.
    BlocksAhead(std::size_t blocks, const MeshPart& meshPart) : m_blocks(blocks), m_meshPart(meshPart)
    {
        if (m_blocks < 2)
            return;
        try
        {
            m_thread = std::thread([this] { takeBlocks(); });
        }
        catch (const std::system_error&)
        {
            // No thread to be had: the calling thread takes the blocks itself.
        }
    }
    BlocksAhead(const BlocksAhead&) = delete;
    BlocksAhead& operator=(const BlocksAhead&) = delete;
    ~BlocksAhead()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // Before the boundary part of `block`: waits for its mesh part, rethrows
    // what a mesh part threw, and lets the next block's mesh part begin.
    void begin(std::size_t block)
    {
        if (!m_thread.joinable())
        {
            if (m_failure)
                std::rethrow_exception(m_failure);
            if (block + 1 < m_blocks)
            {
                try
                {
                    m_meshPart(block + 1);
                }
                catch (...)
                {
                    m_failure = std::current_exception();
                }
            }
            return;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_done > block || m_failure; });
        if (m_failure)
        {
            lock.unlock();
            m_thread.join();
            std::rethrow_exception(m_failure);
        }
        m_allowed = block + 1;
        lock.unlock();
        m_changed.notify_all();
    }

private:
    void takeBlocks()
    {
        for (std::size_t block = 1; block < m_blocks; ++block)
        {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return m_allowed >= block || m_stop; });
                if (m_stop)
                    return;
            }
            try
            {
                m_meshPart(block);
            }
            catch (...)
            {
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    m_failure = std::current_exception();
                }
                m_changed.notify_all();
                return;
            }
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_done = block + 1;
            }
            m_changed.notify_all();
        }
    }

    const std::size_t m_blocks;
    const MeshPart& m_meshPart;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Blocks [0, m_done) have their mesh part done; the helper may take
    // blocks up to m_allowed.
    std::size_t m_done = 1;
    std::size_t m_allowed = 0;
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

// The tetrahedra of each source volume, in tetrahedron order: each range's
// (volume, tetrahedron) pairs found on the threads, then filed range after
// range.
using VolumeTetPairs = std::vector<std::pair<int, int>>;

void findVolumeTets(const std::vector<SimulationMesh::volume_t>& volumes, std::size_t part,
                    VolumeTetPairs& into)
{
    const std::size_t end = std::min(volumes.size(), (part + 1) * kTetsPerPart);
    for (std::size_t t = part * kTetsPerPart; t < end; ++t)
        if (volumes[t].data.original_volume_id >= 0)
            into.emplace_back(volumes[t].data.original_volume_id, static_cast<int>(t));
}

std::vector<std::vector<int>> fileVolumeTets(const std::vector<VolumeTetPairs>& found)
{
    std::vector<std::vector<int>> lists;
    for (const auto& list : found)
        for (const auto& [id, t] : list)
        {
            if (static_cast<std::size_t>(id) >= lists.size())
                lists.resize(static_cast<std::size_t>(id) + 1);
            lists[static_cast<std::size_t>(id)].push_back(t);
        }
    return lists;
}

std::vector<std::vector<int>> volumeTetsOf(const std::vector<SimulationMesh::volume_t>& volumes,
                                           const sim::fem::part_runner& runner)
{
    const std::size_t parts = (volumes.size() + kTetsPerPart - 1) / kTetsPerPart;
    std::vector<VolumeTetPairs> found(parts);
    runner(parts, [&](unsigned, std::size_t part) { findVolumeTets(volumes, part, found[part]); });
    return fileVolumeTets(found);
}

// How many faces ahead the boundary part asks for a face's record, and for
// the limits of its corners.
constexpr std::size_t kRecordsAhead = 8;
constexpr std::size_t kLimitsAhead = 4;

void prefetchLimits(const analysis_detail::FaceWork& work,
                    const std::vector<analysis_detail::NodeLimits>& limits)
{
    for (const int node : work.sampleNodes)
        if (node >= 0 && static_cast<std::size_t>(node) < limits.size())
            ci::numeric::prefetchForWrite(&limits[static_cast<std::size_t>(node)]);
}

// Every record of `analysis` in its initial state, one per boundary of the
// data's solver and one per volume.
void resetRecords(SimulationAnalysis& analysis, const SimulationData& data)
{
    analysis.global_analysis = PrimitiveAnalysis();
    const std::size_t boundaries = data.getBoundarySolver() ? data.getBoundarySolver()->boundaryCount() : 0;
    analysis.boundary_analysis.assign(boundaries, PrimitiveAnalysis());
    analysis.masked_boundary_analysis.assign(boundaries, {});
    analysis.volume_analyses.assign(analysis.volume_tets.size(), PrimitiveAnalysis());
}

// The faces' facts as found with them; faces handed in without them have
// theirs read from the mesh here, into `own`.
const std::vector<SimulationAnalysis::AnalysedFace>&
analysedFaces(const SimulationMesh& mesh, const SimulationAnalysis::MeshFaces& found,
              const sim::fem::part_runner& runner, std::vector<SimulationAnalysis::AnalysedFace>& own)
{
    const std::vector<std::pair<int, unsigned char>>& faces = found.faces;
    if (found.analysed.size() != faces.size())
    {
        own.resize(faces.size());
        runner((faces.size() + kFacesPerPart - 1) / kFacesPerPart,
               [&](unsigned, std::size_t part)
               {
                   const std::size_t end = std::min(faces.size(), (part + 1) * kFacesPerPart);
                   for (std::size_t i = part * kFacesPerPart; i < end; ++i)
                   {
                       const auto [t, k] = faces[i];
                       own[i] = analysis_detail::analysedFace(
                           mesh, t, mesh.volumes[static_cast<std::size_t>(t)].indices[k]);
                   }
               });
    }
    return own.empty() ? found.analysed : own;
}

// The conductivity of each outer material. A material that follows a curve
// keeps its last segment: each one is asked once, here, and the parts read
// the answers.
class OuterConductivities
{
public:
    explicit OuterConductivities(const std::vector<const Material*>& materials)
    {
        for (const Material* material : materials)
        {
            vec3_t lambda;
            material->getConductivity(lambda, 10.0);
            m_conductivities.emplace_back(material, lambda);
        }
    }

    // `material` must be one of the outer materials.
    const vec3_t& of(const Material* material) const
    {
        return std::find_if(m_conductivities.begin(), m_conductivities.end(),
                            [&](const auto& entry) { return entry.first == material; })
            ->second;
    }

private:
    std::vector<std::pair<const Material*, vec3_t>> m_conductivities;
};

// The mesh part of the `count` faces from `first` on, into the first `count`
// records of `into`, on the runner's threads.
void analyseMeshBlock(const SimulationData& data, const SimulationResult& result,
                      const std::vector<std::pair<int, unsigned char>>& faces,
                      const std::vector<SimulationAnalysis::AnalysedFace>& analysed,
                      const OuterConductivities& conductivities, std::size_t first, std::size_t count,
                      std::vector<analysis_detail::FaceWork>& into, const sim::fem::part_runner& runner)
{
    using analysis_detail::FaceWork;
    runner((count + kFacesPerPart - 1) / kFacesPerPart,
           [&](unsigned, std::size_t part)
           {
               const std::size_t end = std::min(count, (part + 1) * kFacesPerPart);
               for (std::size_t i = part * kFacesPerPart; i < end; ++i)
               {
                   const auto [t, k] = faces[first + i];
                   const SimulationAnalysis::AnalysedFace& face = analysed[first + i];
                   FaceWork& work = into[i];
                   work = FaceWork();
                   const Material* material = face.material;
                   work.tet = t;
                   work.volume = face.volume;
                   work.triangle = face.triangle;
                   work.boundary = face.boundary;
                   work.mask = material ? material->m_uiMask : 0u;
                   work.outer = face.outer;
                   work.record.dimension = face.area;
                   analysis_detail::sampleTemperatures(t, face, data, result, work);
                   if (work.outer && material)
                   {
                       work.flows = true;
                       analysis_detail::analyseFlows(t, face, SimulationData::m_tetTriIndicesMap[k].data(),
                                                     conductivities.of(material), data, result, work);
                   }
               }
           });
}

// The record of the tetrahedron whose faces the boundary part is adding,
// combined into its volume's record when the next tetrahedron begins.
struct TetRecord
{
    PrimitiveAnalysis record;
    int tet = -1;
    // The source volume of `tet`, from its faces' table rather than from its
    // volume record, which this thread would read in scattered order.
    int volume = -1;

    // Ends the current tetrahedron's record when `work` is of another one.
    void enter(const analysis_detail::FaceWork& work, std::vector<PrimitiveAnalysis>& volumes)
    {
        if (work.tet != tet)
        {
            end(volumes);
            tet = work.tet;
            volume = work.volume;
        }
    }

    void end(std::vector<PrimitiveAnalysis>& volumes)
    {
        if (tet < 0)
            return;
        record.endCombining();
        const int id = volume;
        if (id >= 0 && static_cast<std::size_t>(id) < volumes.size())
            volumes[static_cast<std::size_t>(id)].combine(record);
        record = PrimitiveAnalysis();
    }
};

// Every per-volume, boundary, mask and adiabatic record's combining ended.
void endCombiningRecords(SimulationAnalysis& analysis)
{
    for (auto& record : analysis.volume_analyses)
        record.endCombining();
    for (auto& record : analysis.boundary_analysis)
        record.endCombining();
    for (auto& masks : analysis.masked_boundary_analysis)
        for (auto& entry : masks)
            entry.second.endCombining();
    analysis.adiabatic_analysis.endCombining();
}

// The global record's average temperature per area and its flow split into
// a length and a direction.
void averageGlobalRecord(PrimitiveAnalysis& global)
{
    if (global.dimension > DBL_EPSILON)
        global.av_t /= global.dimension;
    const vec3_t& v = global.v_av_flow;
    const double squared = v.dot(v);
    const double l = squared < DBL_EPSILON ? 0.0 : std::sqrt(squared);
    if (l > DBL_EPSILON)
    {
        global.av_flow = l;
        global.v_av_flow = v / l;
    }
    else
        global.av_flow = 0.0;
}

} // namespace

SimulationAnalysis::SimulationAnalysis(
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
    const boost::shared_ptr<Base>& previous)
{
    prev_analysis = previous;
    SimulationAnalysis::init(data, result, previous);
}

SimulationAnalysis::SimulationAnalysis(
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
    const boost::shared_ptr<Base>& previous, const sim::fem::part_runner& runner)
{
    prev_analysis = previous;
    const auto [data3d, result3d] = stepObjects(data, result);
    init(*data3d, *result3d, runner);
}

SimulationAnalysis::SimulationAnalysis(
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
    const boost::shared_ptr<Base>& previous, const sim::fem::part_runner& runner, const MeshFaces& faces)
{
    prev_analysis = previous;
    const auto [data3d, result3d] = stepObjects(data, result);
    init(*data3d, *result3d, runner, faces);
}

void SimulationAnalysis::init(
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
    const boost::shared_ptr<Base>& /*previous*/)
{
    const auto [data3d, result3d] = stepObjects(data, result);
    init(*data3d, *result3d);
}

void SimulationAnalysis::initVolumeTets(const SimulationData& data)
{
    volume_tets.clear();
    if (data.getMesh())
        volume_tets = volumeTetsOf(data.getMesh()->volumes, sim::fem::part_runner());
}

void SimulationAnalysis::init(const SimulationData& data, const SimulationResult& result)
{
    const std::size_t tets = data.getMesh() ? data.getMesh()->volumes.size() : 0;
    init(data, result, teamRunner(tets, 2 * kTetsPerPart));
}

SimulationAnalysis::MeshFaces SimulationAnalysis::findMeshFaces(const SimulationData& data,
                                                                const sim::fem::part_runner& runner)
{
    MeshFaces found;
    if (!data.getMesh())
        return found;
    const SimulationMesh& mesh = *data.getMesh();
    // The faces to analyse, in tetrahedron and face order: faces inside one
    // source volume add nothing (both tetrahedra share one material object),
    // and a tetrahedron without a face to analyse would add an empty record,
    // which changes nothing (the sums start at +0 and gain +0, the extremes
    // keep theirs). Found on the threads, a range of tetrahedra per part,
    // with the materials behind the outer faces in order of first use, and
    // the tetrahedra of each source volume in the same pass.
    const std::size_t parts = (mesh.volumes.size() + kTetsPerPart - 1) / kTetsPerPart;
    std::vector<VolumeTetPairs> volumeTets(parts);
    std::vector<std::vector<std::pair<int, unsigned char>>> lists(parts);
    std::vector<std::vector<AnalysedFace>> analysed(parts);
    std::vector<std::vector<const Material*>> partMaterials(parts);
    runner(
        parts,
        [&](unsigned, std::size_t part)
        {
            findVolumeTets(mesh.volumes, part, volumeTets[part]);
            auto& list = lists[part];
            auto& materials = partMaterials[part];
            const std::size_t end = std::min(mesh.volumes.size(), (part + 1) * kTetsPerPart);
            for (std::size_t t = part * kTetsPerPart; t < end; ++t)
            {
                unsigned faces = 0;
                bool outer = false;
                for (std::size_t k = 0; k < 4; ++k)
                {
                    const auto& owners =
                        mesh.triangles[static_cast<std::size_t>(mesh.volumes[t].indices[k])].volume_indices;
                    if (owners.size() == 2 &&
                        mesh.volumes[static_cast<std::size_t>(owners[0])].data.material ==
                            mesh.volumes[static_cast<std::size_t>(owners[1])].data.material)
                        continue;
                    faces |= 1u << k;
                    outer = outer || owners.size() == 1;
                }
                if (faces == 0)
                    continue;
                list.emplace_back(static_cast<int>(t), static_cast<unsigned char>(faces));
                for (std::size_t k = 0; k < 4; ++k)
                    if ((faces >> k) & 1u)
                        analysed[part].push_back(analysis_detail::analysedFace(mesh, static_cast<int>(t),
                                                                               mesh.volumes[t].indices[k]));
                const Material* material = mesh.volumes[t].data.material.get();
                if (outer && material &&
                    std::find(materials.begin(), materials.end(), material) == materials.end())
                    materials.push_back(material);
            }
        });
    found.volumeTets = fileVolumeTets(volumeTets);
    for (const auto& materials : partMaterials)
        for (const Material* material : materials)
            if (std::find(found.outerMaterials.begin(), found.outerMaterials.end(), material) ==
                found.outerMaterials.end())
                found.outerMaterials.push_back(material);
    for (const auto& list : lists)
        for (const auto& [t, mask] : list)
            for (unsigned char k = 0; k < 4; ++k)
                if ((mask >> k) & 1u)
                    found.faces.emplace_back(t, k);
    found.analysed.reserve(found.faces.size());
    for (const auto& part : analysed)
        found.analysed.insert(found.analysed.end(), part.begin(), part.end());
    return found;
}

void SimulationAnalysis::init(const SimulationData& data, const SimulationResult& result,
                              const sim::fem::part_runner& runner)
{
    if (inited_flag)
        return;
    MeshFaces faces = findMeshFaces(data, runner);
    if (volume_tets.empty())
        volume_tets = std::move(faces.volumeTets);
    init(data, result, runner, faces);
}

void SimulationAnalysis::init(const SimulationData& data, const SimulationResult& result,
                              const sim::fem::part_runner& runner, const MeshFaces& found)
{
    using analysis_detail::FaceWork;
    if (inited_flag)
        return;
    if (volume_tets.empty())
        volume_tets = found.volumeTets;
    if (!data.getMesh() || data.getMesh()->volumes.empty())
        return;
    const SimulationMesh& mesh = *data.getMesh();

    order = result.degree;
    resetRecords(*this, data);

    // The previous analysis of a 3D run is always a 3D one; without it, the
    // surface resistances take the air temperatures.
    const auto* previousAnalysis = dynamic_cast<const SimulationAnalysis*>(prev_analysis.get());
    const SimulationAnalysis none;
    const SimulationAnalysis& previous = previousAnalysis ? *previousAnalysis : none;
    const std::vector<std::pair<int, unsigned char>>& faces = found.faces;
    std::vector<AnalysedFace> own;
    const std::vector<AnalysedFace>& analysed = analysedFaces(mesh, found, runner, own);
    const OuterConductivities conductivities(found.outerMaterials);

    // Block by block: the mesh part of every face on the threads, then the
    // boundary solver's part and the sums on this thread, face after face.
    const auto& solver = data.getBoundarySolver();
    const std::vector<analysis_detail::BoundaryFacts> facts =
        solver ? analysis_detail::boundaryFacts(data) : std::vector<analysis_detail::BoundaryFacts>();
    // Two blocks of face records: while this thread takes one block's
    // boundary part, the mesh part of the next fills the other.
    const std::vector<std::size_t> starts = blockStarts(faces.size());
    const std::size_t blocks = starts.size() - 1;
    std::vector<FaceWork> works[2];
    for (std::size_t block = 0; block < blocks; ++block)
        if (works[block % 2].size() < starts[block + 1] - starts[block])
            works[block % 2].resize(starts[block + 1] - starts[block]);
    const auto meshPart = [&](std::size_t block)
    {
        const std::size_t first = starts[block];
        analyseMeshBlock(data, result, faces, analysed, conductivities, first, starts[block + 1] - first,
                         works[block % 2], runner);
    };
    // The dew and mould limits at the corner nodes, asked once per boundary and node.
    std::vector<analysis_detail::NodeLimits> nodeLimits;
    std::set<int> unknownBoundaries;
    TetRecord tetRecord;
    if (blocks > 0)
        meshPart(0);
    BlocksAhead<decltype(meshPart)> ahead(blocks, meshPart);
    for (std::size_t block = 0; block < blocks; ++block)
    {
        ahead.begin(block);
        std::vector<FaceWork>& current = works[block % 2];
        const std::size_t count = starts[block + 1] - starts[block];
        for (std::size_t i = 0; i < count; ++i)
        {
            // The records were written by the mesh part's threads, and the
            // corners' limits lie in node order: both are asked for a few
            // faces ahead, the limits once their record has arrived.
            if (i + kRecordsAhead < count)
                ci::numeric::prefetchRecord(&current[i + kRecordsAhead], sizeof(FaceWork));
            if (solver && i + kLimitsAhead < count)
                prefetchLimits(current[i + kLimitsAhead], nodeLimits);
            FaceWork& work = current[i];
            tetRecord.enter(work, volume_analyses);
            if (solver)
                analysis_detail::addDewAndMould(*solver, work, &nodeLimits);
            if (work.flows)
                analysis_detail::addHeatFlow(data, result, previous, facts, work);
            addFace(work, unknownBoundaries, tetRecord.record);
        }
    }
    tetRecord.end(volume_analyses);
    for (const int b : unknownBoundaries)
        calculationLog() << "3D analysis: faces carry the boundary id " << b
                         << ", which no boundary condition has; they are analysed as faces without one.\n";

    endCombiningRecords(*this);
    averageGlobalRecord(global_analysis);
    inited_flag = true;
}

void SimulationAnalysis::addFace(const analysis_detail::FaceWork& work, std::set<int>& unknownBoundaries,
                                 PrimitiveAnalysis& tetRecord)
{
    const PrimitiveAnalysis& record = work.record;
    tetRecord.combine(record);

    global_analysis.min_t = std::min(global_analysis.min_t, record.min_t);
    global_analysis.max_t = std::max(global_analysis.max_t, record.max_t);
    global_analysis.av_t += record.av_t * record.dimension;
    global_analysis.min_flow = std::min(global_analysis.min_flow, record.min_flow);
    global_analysis.max_flow = std::max(global_analysis.max_flow, record.max_flow);
    global_analysis.v_av_flow += record.v_av_flow;
    global_analysis.dimension += record.dimension;

    int b = work.boundary;
    if (b != -1 && (b < 0 || static_cast<std::size_t>(b) >= boundary_analysis.size()))
    {
        unknownBoundaries.insert(b);
        b = -1;
    }
    if (b != -1)
    {
        boundary_analysis[static_cast<std::size_t>(b)].combine(record);
        if (work.outer && work.mask != 0)
            masked_boundary_analysis[static_cast<std::size_t>(b)][work.mask].combine(record);
        global_analysis.q += record.q;
        global_analysis.dew_area += record.dew_area;
        global_analysis.mold_area += record.mold_area;
    }
    else if (work.outer)
        adiabatic_analysis.combine(record);
}

const ci::heat_conduction_2d::PrimitiveAnalysisBase<double>&
SimulationAnalysis::getBoundaryAnalysisBase(int boundary) const
{
    return boundary_analysis[static_cast<std::size_t>(boundary)];
}

const ci::heat_conduction_2d::PrimitiveAnalysisBase<double>&
SimulationAnalysis::getMaskedBoundaryAnalysisBase(int boundary, unsigned mask) const
{
    if (boundary < 0 || static_cast<std::size_t>(boundary) >= masked_boundary_analysis.size())
        return empty_analysis;
    const auto& masks = masked_boundary_analysis[static_cast<std::size_t>(boundary)];
    const auto found = masks.find(mask);
    return found == masks.end() ? empty_analysis : found->second;
}

void SimulationAnalysis::getMaskedBoundaryAnalysisMasks(int boundary, std::vector<unsigned>& masks) const
{
    if (boundary < 0 || static_cast<std::size_t>(boundary) >= masked_boundary_analysis.size())
        return;
    for (const auto& entry : masked_boundary_analysis[static_cast<std::size_t>(boundary)])
        masks.push_back(entry.first);
}

std::size_t SimulationAnalysis::computeUsedMemory() const
{
    std::size_t entries = 0;
    for (const auto& masks : masked_boundary_analysis)
        entries += masks.size();
    return sizeof(*this) +
           sizeof(PrimitiveAnalysis) * (volume_analyses.size() + boundary_analysis.size() + entries);
}

void SimulationAnalysis::clear()
{
    Base::clear();
    global_analysis = PrimitiveAnalysis();
    adiabatic_analysis = PrimitiveAnalysis();
    std::vector<PrimitiveAnalysis>().swap(boundary_analysis);
    std::vector<std::map<unsigned, PrimitiveAnalysis>>().swap(masked_boundary_analysis);
}

void SimulationAnalysis::makeMinimal()
{
    Base::makeMinimal();
    std::vector<PrimitiveAnalysis>().swap(volume_analyses);
}

} // namespace ci::heat_conduction_3d

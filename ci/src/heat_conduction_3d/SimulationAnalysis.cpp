// The analysis pass of a 3D step over every face of the tetrahedral mesh.

#include "heat_conduction_3d/SimulationAnalysis.h"

#include "ProcessLog.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "numeric/ParallelChunks.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace ci::heat_conduction_3d
{

namespace
{

using vec3_t = ci::math::vec3<double>;

// Half the length of the cross product of two edges: legs 3 and 4 at a right angle give a normal
// of length 12 and an area of 6. A squared length below DBL_EPSILON counts as 0, so a sliver or a
// face with coinciding nodes carries no weight in the area-weighted sums.
double faceArea(const SimulationMesh& mesh, const SimulationMesh::triangle_t& face)
{
    const vec3_t& p0 = mesh.positions[static_cast<std::size_t>(face.node_indices[0])];
    const vec3_t n = (mesh.positions[static_cast<std::size_t>(face.node_indices[1])] - p0)
                         .cross(mesh.positions[static_cast<std::size_t>(face.node_indices[2])] - p0);
    const double squared = n.dot(n);
    return squared < DBL_EPSILON ? 0.0 : 0.5 * std::sqrt(squared);
}

// The local corners of each face of a tetrahedron.
const std::vector<int>& faceCorners(int face)
{
    // Built once, on the first call, so that analyseTriangleFlow can take a reference to a vector
    // without a new one per face. `face` indexes the table unchecked and must be 0 to 3.
    static const std::vector<int> corners[4] = {
        {SimulationData::m_tetTriIndicesMap[0].begin(), SimulationData::m_tetTriIndicesMap[0].end()},
        {SimulationData::m_tetTriIndicesMap[1].begin(), SimulationData::m_tetTriIndicesMap[1].end()},
        {SimulationData::m_tetTriIndicesMap[2].begin(), SimulationData::m_tetTriIndicesMap[2].end()},
        {SimulationData::m_tetTriIndicesMap[3].begin(), SimulationData::m_tetTriIndicesMap[3].end()}};
    return corners[face];
}

} // namespace

SimulationAnalysis::SimulationAnalysis(
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
    const boost::shared_ptr<Base>& previous)
{
    // Must be set before init runs: the pass takes the previous step from this member, and init
    // ignores its third argument.
    prev_analysis = previous;
    SimulationAnalysis::init(data, result, previous);
}

void SimulationAnalysis::init(
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
    const boost::shared_ptr<Base>& /*previous*/)
{
    // The cast gives null for a null pointer as well as for an object of another type, so the one
    // test below covers both.
    const auto data3d = boost::dynamic_pointer_cast<SimulationData>(data);
    const auto result3d = boost::dynamic_pointer_cast<SimulationResult>(result);
    if (!data3d || !result3d)
        throw std::invalid_argument("The 3D analysis needs the 3D simulation data and result of its step.");
    init(*data3d, *result3d);
}

// Turns the volume id of each tetrahedron into a list of tetrahedra per volume. Ids 0, 2, 0 give
// {0, 2}, {}, {1}: the table reaches up to the highest id, an id without tetrahedra has an empty
// list, and negative ids belong to no volume.
void SimulationAnalysis::initVolumeTets(const SimulationData& data)
{
    volume_tets.clear();
    if (!data.getMesh())
        return;
    const auto& volumes = data.getMesh()->volumes;
    for (std::size_t t = 0; t < volumes.size(); ++t)
    {
        const int id = volumes[t].data.original_volume_id;
        if (id < 0)
            continue;
        if (static_cast<std::size_t>(id) >= volume_tets.size())
            volume_tets.resize(static_cast<std::size_t>(id) + 1);
        volume_tets[static_cast<std::size_t>(id)].push_back(static_cast<int>(t));
    }
}

void SimulationAnalysis::init(const SimulationData& data, const SimulationResult& result)
{
    // The flag is set only at the very end of the pass, so a return below for a missing or empty
    // mesh leaves the analysis open to a later call.
    if (inited_flag)
        return;
    // Comes before the records are sized, because volume_analyses takes its length from this
    // table. A table that is already filled is reused.
    if (volume_tets.empty())
        initVolumeTets(data);
    if (!data.getMesh() || data.getMesh()->volumes.empty())
        return;
    const SimulationMesh& mesh = *data.getMesh();

    order = result.degree;
    global_analysis = PrimitiveAnalysis();
    // Without a boundary solver the count is 0; every id other than -1 is then unknown, and its
    // outer faces go to the adiabatic record.
    const std::size_t boundaries = data.getBoundarySolver() ? data.getBoundarySolver()->boundaryCount() : 0;
    boundary_analysis.assign(boundaries, PrimitiveAnalysis());
    masked_boundary_analysis.assign(boundaries, {});
    volume_analyses.assign(volume_tets.size(), PrimitiveAnalysis());

    // The previous analysis of a 3D run is always a 3D one; without it, the
    // surface resistances take the air temperatures.
    const auto* previous = dynamic_cast<const SimulationAnalysis*>(prev_analysis.get());
    const SimulationAnalysis none;
    // A set, so that an unknown id is logged once however many faces carry it.
    std::set<int> unknownBoundaries;
    // Faces inside one source volume add nothing. The faces that do are found
    // first, on the machine's threads (a pure pass over the mesh), so that the
    // pass over the tetrahedra, which asks the boundary solver and sums in
    // tetrahedron order, reads only the faces it analyses. Below two chunks
    // (about 2,000 tetrahedra) everything stays on the calling thread.
    constexpr std::size_t kChunk = 2048;
    // One char per face rather than vector<bool>: threads write neighbouring entries at the same
    // time, and packed bits would share a byte.
    std::vector<char> inner(mesh.triangles.size(), 0);
    // Twice the chunk used for tetrahedra, since a tetrahedral mesh has about two triangles per
    // tetrahedron: four each, nearly all shared by two.
    ci::numeric::forEachChunk(mesh.triangles.size(), 2 * kChunk,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  for (std::size_t f = begin; f < end; ++f)
                                  {
                                      const auto& owners = mesh.triangles[f].volume_indices;
                                      inner[f] =
                                          owners.size() == 2 &&
                                          mesh.volumes[static_cast<std::size_t>(owners[0])].data.material ==
                                              mesh.volumes[static_cast<std::size_t>(owners[1])].data.material;
                                  }
                              });
    // The tetrahedra with a face to analyse, in tetrahedron order, with bit k
    // set for their local face k. The others would add an empty record,
    // which changes nothing: the sums start at +0 and gain +0, the extremes
    // keep theirs.
    const std::size_t chunks = (mesh.volumes.size() + kChunk - 1) / kChunk;
    // One list per chunk, rounded up: 5000 tetrahedra need 3. Each chunk appends only to its own
    // list, so no lock is needed; the index relies on `begin` being a multiple of kChunk.
    std::vector<std::vector<std::pair<int, unsigned char>>> found(chunks);
    ci::numeric::forEachChunk(mesh.volumes.size(), kChunk,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  auto& list = found[begin / kChunk];
                                  for (std::size_t t = begin; t < end; ++t)
                                  {
                                      // Faces 1 and 3 to analyse give 2 + 8 = 10; 0 means the
                                      // tetrahedron is left out.
                                      unsigned faces = 0;
                                      for (std::size_t k = 0; k < 4; ++k)
                                          if (!inner[static_cast<std::size_t>(mesh.volumes[t].indices[k])])
                                              faces |= 1u << k;
                                      if (faces != 0)
                                          list.emplace_back(static_cast<int>(t),
                                                            static_cast<unsigned char>(faces));
                                  }
                              });
    // Frees the flags before the long serial pass, which needs only the bits in `found`.
    std::vector<char>().swap(inner);
    // Reading the lists in chunk order restores tetrahedron order, so the floating-point sums do
    // not depend on which thread finished first.
    for (const auto& list : found)
        for (const auto& [t, faces] : list)
        {
            PrimitiveAnalysis tetRecord;
            for (int k = 0; k < 4; ++k)
                if ((faces >> k) & 1u)
                    analyseFace(t, k, data, result, previous ? *previous : none, unknownBoundaries,
                                tetRecord);
            tetRecord.endCombining();
            // A tetrahedron with a negative id has no volume record, though its faces have already
            // entered the surface records.
            const int id = mesh.volumes[static_cast<std::size_t>(t)].data.original_volume_id;
            if (id >= 0 && static_cast<std::size_t>(id) < volume_analyses.size())
                volume_analyses[static_cast<std::size_t>(id)].combine(tetRecord);
        }
    for (const int b : unknownBoundaries)
        calculationLog() << "3D analysis: faces carry the boundary id " << b
                         << ", which no boundary condition has; they are analysed as faces without one.\n";

    for (auto& record : volume_analyses)
        record.endCombining();
    for (auto& record : boundary_analysis)
        record.endCombining();
    for (auto& masks : masked_boundary_analysis)
        for (auto& entry : masks)
            entry.second.endCombining();
    adiabatic_analysis.endCombining();

    // Until here av_t holds the sum of temperature times area. 20 °C on 3 m² and 10 °C on 1 m²
    // give 70 / 4 = 17.5 °C.
    if (global_analysis.dimension > DBL_EPSILON)
        global_analysis.av_t /= global_analysis.dimension;
    // Splits the summed flow vector into length and unit direction: (3, 0, 4) becomes av_flow 5
    // and (0.6, 0, 0.8). A sum of nearly zero length has no usable direction, so it is not
    // divided.
    const vec3_t& v = global_analysis.v_av_flow;
    const double squared = v.dot(v);
    const double l = squared < DBL_EPSILON ? 0.0 : std::sqrt(squared);
    if (l > DBL_EPSILON)
    {
        global_analysis.av_flow = l;
        global_analysis.v_av_flow = v / l;
    }
    else
        global_analysis.av_flow = 0.0;
    inited_flag = true;
}

// Analyses one face as seen from one tetrahedron, then adds the same record to the tetrahedron,
// the model surface and either its boundary or, for an outer face without one, the adiabatic
// record.
void SimulationAnalysis::analyseFace(int tet, int localFace, const SimulationData& data,
                                     const SimulationResult& result, const SimulationAnalysis& previous,
                                     std::set<int>& unknownBoundaries, PrimitiveAnalysis& tetRecord)
{
    const SimulationMesh& mesh = *data.getMesh();
    const auto& volume = mesh.volumes[static_cast<std::size_t>(tet)];
    const int triangle = volume.indices[static_cast<std::size_t>(localFace)];
    const auto& face = mesh.triangles[static_cast<std::size_t>(triangle)];
    const auto& owners = face.volume_indices;
    // Inside one source volume: both tetrahedra share one material object.
    if (owners.size() == 2 && mesh.volumes[static_cast<std::size_t>(owners[0])].data.material ==
                                  mesh.volumes[static_cast<std::size_t>(owners[1])].data.material)
        return;
    const bool outer = owners.size() == 1;

    PrimitiveAnalysis record;
    // Set first, because analyseTriangleT weights the dew and mould areas with it.
    record.dimension = faceArea(mesh, face);
    analyseTriangleT(tet, triangle, data, result, record);
    const auto& material = volume.data.material;
    // Other faces keep the initial flow values of a new record and contribute temperatures and
    // area only.
    if (outer && material)
        analyseTriangleFlow(tet, triangle, faceCorners(localFace), *material, data, result, previous, record);
    tetRecord.combine(record);

    // Summed by hand, because av_t stays an area-weighted sum until the end of init and because q
    // and the risk areas are added further down, for faces with a boundary condition only.
    global_analysis.min_t = std::min(global_analysis.min_t, record.min_t);
    global_analysis.max_t = std::max(global_analysis.max_t, record.max_t);
    global_analysis.av_t += record.av_t * record.dimension;
    global_analysis.min_flow = std::min(global_analysis.min_flow, record.min_flow);
    global_analysis.max_flow = std::max(global_analysis.max_flow, record.max_flow);
    global_analysis.v_av_flow += record.v_av_flow;
    global_analysis.dimension += record.dimension;

    int b = face.data.boundary_id;
    if (b != -1 && (b < 0 || static_cast<std::size_t>(b) >= boundary_analysis.size()))
    {
        // Treated as -1 from here on, which also keeps the id from indexing past the boundary
        // records.
        unknownBoundaries.insert(b);
        b = -1;
    }
    if (b != -1)
    {
        boundary_analysis[static_cast<std::size_t>(b)].combine(record);
        // Mask 0 stands for no mask and gets no entry, so the masked records of a boundary need
        // not add up to its full record.
        const unsigned mask = material ? material->m_uiMask : 0u;
        if (outer && mask != 0)
            masked_boundary_analysis[static_cast<std::size_t>(b)][mask].combine(record);
        global_analysis.q += record.q;
        global_analysis.dew_area += record.dew_area;
        global_analysis.mold_area += record.mold_area;
    }
    else if (outer)
        adiabatic_analysis.combine(record);
}

const ci::heat_conduction_2d::PrimitiveAnalysisBase<double>&
SimulationAnalysis::getBoundaryAnalysisBase(int boundary) const
{
    // Unchecked, unlike the masked getters: `boundary` must be from 0 to getNumBoundaryAnalysis()
    // - 1.
    return boundary_analysis[static_cast<std::size_t>(boundary)];
}

const ci::heat_conduction_2d::PrimitiveAnalysisBase<double>&
SimulationAnalysis::getMaskedBoundaryAnalysisBase(int boundary, unsigned mask) const
{
    if (boundary < 0 || static_cast<std::size_t>(boundary) >= masked_boundary_analysis.size())
        return empty_analysis;
    const auto& masks = masked_boundary_analysis[static_cast<std::size_t>(boundary)];
    // Uses find, since operator[] would insert a record for a mask that no face has.
    const auto found = masks.find(mask);
    return found == masks.end() ? empty_analysis : found->second;
}

void SimulationAnalysis::getMaskedBoundaryAnalysisMasks(int boundary, std::vector<unsigned>& masks) const
{
    // An unknown boundary leaves `masks` as it was, including what the caller had in it.
    if (boundary < 0 || static_cast<std::size_t>(boundary) >= masked_boundary_analysis.size())
        return;
    for (const auto& entry : masked_boundary_analysis[static_cast<std::size_t>(boundary)])
        masks.push_back(entry.first);
}

std::size_t SimulationAnalysis::computeUsedMemory() const
{
    // Counts the records themselves; the map nodes around them and volume_tets are not included.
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
    // Swapping with a temporary releases the storage, which vector::clear() would keep as
    // capacity.
    std::vector<PrimitiveAnalysis>().swap(boundary_analysis);
    std::vector<std::map<unsigned, PrimitiveAnalysis>>().swap(masked_boundary_analysis);
}

void SimulationAnalysis::makeMinimal()
{
    Base::makeMinimal();
    // volume_tets stays, so a later init sizes these records again without walking the mesh for
    // it.
    std::vector<PrimitiveAnalysis>().swap(volume_analyses);
}

} // namespace ci::heat_conduction_3d

// Generation and refinement of the tetrahedral mesh through TetGen. TetGen is
// included here only.

#define TETLIBRARY
#include <tetgen.h>

#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SurfaceSelfIntersection.h"

#include "MeshInst.h"

#include "StringUtils.h"
#include "Translation.h"
#include "geometry/graph_extrusion/NodeSetIndex.h"
#include "heat_conduction_2d/simulation_data_2/MeshingError.h"
#include "numeric/LargeArrays.h"
#include "numeric/ParallelChunks.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ci::heat_conduction_3d
{

using ci::heat_conduction_2d::Material;
using ci::heat_conduction_2d::MeshingError;

namespace
{

// Markers of boundary nodes and boundary ids are offset by 10, so that a
// boundary id of -1 becomes 9 and TetGen's own markers (0, 1) stay apart.
constexpr int kMarkerOffset = 10;
constexpr int kNoBoundaryMarker = kMarkerOffset - 1;

template <class T> void releaseList(std::vector<T>& list)
{
    std::vector<T>().swap(list);
}

// Maps the pages of the unused capacity of `list` on the program's threads,
// so that moving the records in later does not take every page fault on one
// thread. Only a hint: where the system does not know it, nothing happens.
template <class T> void prefaultCapacity(const std::vector<T>& list)
{
    const ci::numeric::PageSpan span =
        ci::numeric::wholePages(list.data() + list.size(), (list.capacity() - list.size()) * sizeof(T));
    ci::numeric::forEachChunk(span.count, 2048,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              { ci::numeric::populatePages(span, begin, end); });
}

std::string utf8(const std::wstring& text)
{
    std::string out;
    ci::stdStringToUTF8(text, out);
    return out;
}

std::string translated(const char* text)
{
    return utf8(ci::Translation::getTranslation(text));
}

bool isMeshed(const Material& material)
{
    return material.m_type != Material::Adiabatic && material.m_type != Material::FixedTemperature &&
           material.m_type != Material::Transparent;
}

std::string volumeFailure(const BoundaryMesh& mesh, int volumeIndex)
{
    const auto& volume = mesh.volumes[static_cast<std::size_t>(volumeIndex)];
    ci::math::vec3<double> min(DBL_MAX, DBL_MAX, DBL_MAX);
    ci::math::vec3<double> max(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (const int t : volume.indices)
        for (const int n : mesh.triangles[static_cast<std::size_t>(t)].node_indices)
        {
            const auto& p = mesh.positions[static_cast<std::size_t>(n)];
            min = ci::math::vec3<double>(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
            max = ci::math::vec3<double>(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        }
    char box[256];
    std::snprintf(box, sizeof box, "\nMin: x = %.4fm y = %.4fm z = %.4fm\nMax: x = %.4fm y = %.4fm z = %.4fm",
                  min.x, min.y, min.z, max.x, max.y, max.z);
    return translated("Error generating volume with material") + " \"" + utf8(volume.data.m_strName) +
           "\".\n" + translated("Volume boundaries:") + box;
}

// TetGen keeps the input surface under "Y": every corner of an output face
// must then be one of the input points (marked above 9). A point added on
// the surface would not exist in the neighbouring volume.
bool conforms(const tetgenio& out)
{
    if (out.pointmarkerlist == nullptr)
        return false;
    for (int f = 0; f < out.numberoftrifaces; ++f)
        for (int k = 0; k < 3; ++k)
        {
            const int point = out.trifacelist[3 * f + k];
            if (point < 0 || point >= out.numberofpoints || out.pointmarkerlist[point] <= kNoBoundaryMarker)
                return false;
        }
    return true;
}

void runTetgen(const std::string& switches, tetgenio& in, tetgenio& out)
{
    std::string buffer = switches;
    tetrahedralize(buffer.data(), &in, &out, nullptr, nullptr);
}

// Debian's TetGen 1.5.0 ends the process (its memory pools are freed twice
// while its exception unwinds) on a surface that meets itself: crossing or
// touching facets, a facet listed twice, one without area. Such a surface is
// refused before TetGen sees it.
bool selfIntersects(const tetgenio& in)
{
    std::vector<ci::math::vec3<double>> points;
    points.reserve(static_cast<std::size_t>(in.numberofpoints));
    for (int p = 0; p < in.numberofpoints; ++p)
        points.emplace_back(in.pointlist[3 * p], in.pointlist[3 * p + 1], in.pointlist[3 * p + 2]);
    std::vector<std::array<int, 3>> triangles;
    triangles.reserve(static_cast<std::size_t>(in.numberoffacets));
    for (int f = 0; f < in.numberoffacets; ++f)
    {
        const int* corners = in.facetlist[f].polygonlist[0].vertexlist;
        triangles.push_back({corners[0], corners[1], corners[2]});
    }
    return surfaceSelfIntersects(points, triangles);
}

} // namespace

std::string SimulationData::refineSwitches(int maxElements)
{
    char text[64];
    std::snprintf(text, sizeof text, "zq4.0QpraS%i", maxElements / 6);
    return text;
}

void SimulationData::generateTetgenSurfaceIn(const BoundaryMesh& boundaryMesh, int volumeIndex,
                                             tetgenio& in) const
{
    const auto& volume = boundaryMesh.volumes[static_cast<std::size_t>(volumeIndex)];
    const std::size_t n = volume.indices.size();
    in.numberoffacets = static_cast<int>(n);
    in.facetlist = new tetgenio::facet[n];
    in.facetmarkerlist = new int[n];
    in.pointmarkerlist = new int[3 * n];
    std::vector<double> coordinates;
    coordinates.reserve(9 * n);
    std::vector<int> pointOfNode(boundaryMesh.positions.size(), -1);
    int points = 0;
    for (std::size_t k = 0; k < n; ++k)
    {
        const auto& triangle = boundaryMesh.triangles[static_cast<std::size_t>(volume.indices[k])];
        tetgenio::facet& facet = in.facetlist[k];
        tetgenio::init(&facet);
        facet.numberofpolygons = 1;
        facet.polygonlist = new tetgenio::polygon[1];
        tetgenio::polygon& polygon = facet.polygonlist[0];
        tetgenio::init(&polygon);
        polygon.numberofvertices = 3;
        polygon.vertexlist = new int[3];
        for (int c = 0; c < 3; ++c)
        {
            const int node = triangle.node_indices[static_cast<std::size_t>(c)];
            int& point = pointOfNode[static_cast<std::size_t>(node)];
            if (point == -1)
            {
                point = points++;
                const auto& p = boundaryMesh.positions[static_cast<std::size_t>(node)];
                coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
                in.pointmarkerlist[point] = node + kMarkerOffset;
            }
            polygon.vertexlist[c] = point;
        }
        in.facetmarkerlist[k] = triangle.data.boundary_id + kMarkerOffset;
    }
    in.numberofpoints = points;
    in.pointlist = new REAL[coordinates.size()];
    std::copy(coordinates.begin(), coordinates.end(), in.pointlist);
}

void SimulationData::generateTetgenIn(const std::vector<double>& targetVolumes, tetgenio& in) const
{
    if (!m_pMesh || m_pMesh->volumes.empty())
        return;
    const SimulationMesh& mesh = *m_pMesh;
    std::vector<int> constrained;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        const auto& triangle = mesh.triangles[t];
        const auto& owners = triangle.volume_indices;
        if (triangle.data.boundary_id != -1 ||
            (owners.size() == 2 && mesh.volumes[static_cast<std::size_t>(owners[0])].data.material !=
                                       mesh.volumes[static_cast<std::size_t>(owners[1])].data.material))
            constrained.push_back(static_cast<int>(t));
    }
    in.numberoftrifaces = static_cast<int>(constrained.size());
    in.trifacelist = new int[3 * constrained.size()];
    in.trifacemarkerlist = new int[constrained.size()];
    for (std::size_t i = 0; i < constrained.size(); ++i)
    {
        const auto& triangle = mesh.triangles[static_cast<std::size_t>(constrained[i])];
        for (std::size_t c = 0; c < 3; ++c)
            in.trifacelist[3 * i + c] = triangle.node_indices[c];
        in.trifacemarkerlist[i] = triangle.data.boundary_id + kMarkerOffset;
    }

    const std::size_t count = mesh.volumes.size();
    in.numberoftetrahedra = static_cast<int>(count);
    in.numberofcorners = 4;
    in.tetrahedronlist = new int[4 * count];
    in.numberoftetrahedronattributes = 1;
    in.tetrahedronattributelist = new REAL[count];
    in.tetrahedronvolumelist = new REAL[count];
    int largest = -1;
    for (std::size_t v = 0; v < count; ++v)
    {
        const auto& volume = mesh.volumes[v];
        for (std::size_t k = 0; k < 4; ++k)
        {
            const int node = mesh.triangles[static_cast<std::size_t>(volume.indices[k])].node_indices[0];
            in.tetrahedronlist[4 * v + k] = node;
            largest = std::max(largest, node);
        }
        in.tetrahedronattributelist[v] = volume.data.original_volume_id;
        // Without a limit TetGen leaves the tetrahedron's size free.
        in.tetrahedronvolumelist[v] = v < targetVolumes.size() ? targetVolumes[v] : -1.0;
    }
    in.numberofpoints = largest + 1;
    in.pointlist = new REAL[3 * static_cast<std::size_t>(largest + 1)];
    for (int p = 0; p <= largest; ++p)
    {
        const auto& position = mesh.positions[static_cast<std::size_t>(p)];
        in.pointlist[3 * p] = position.x;
        in.pointlist[3 * p + 1] = position.y;
        in.pointlist[3 * p + 2] = position.z;
    }
}

namespace
{

// The output faces with a boundary id, by their corners, and the points of
// those faces: a face with another corner is none of them, which spares most
// faces the lookup.
class MarkedFaces
{
public:
    explicit MarkedFaces(const tetgenio& out) : MarkedFaces(out, markedFaceList(out)) {}

    // The boundary id of the face with output points a, b and c; -1 for none.
    int boundaryId(int a, int b, int c) const
    {
        const int face = m_onMarkedFace[static_cast<std::size_t>(a)] != 0 &&
                                 m_onMarkedFace[static_cast<std::size_t>(b)] != 0 &&
                                 m_onMarkedFace[static_cast<std::size_t>(c)] != 0
                             ? m_faces.find(ci::geometry::NodeTripleIndex::key(a, b, c))
                             : -1;
        return face < 0 ? -1 : std::max(-1, m_out.trifacemarkerlist[face] - kMarkerOffset);
    }

private:
    // The output faces with a boundary id.
    static std::vector<int> markedFaceList(const tetgenio& out)
    {
        std::vector<int> marked;
        if (out.trifacemarkerlist != nullptr)
            for (int f = 0; f < out.numberoftrifaces; ++f)
                if (out.trifacemarkerlist[f] != kNoBoundaryMarker)
                    marked.push_back(f);
        return marked;
    }

    MarkedFaces(const tetgenio& out, const std::vector<int>& marked)
        : m_out(out), m_faces(marked.size()),
          m_onMarkedFace(static_cast<std::size_t>(std::max(0, out.numberofpoints)), 0)
    {
        for (const int f : marked)
        {
            const int* corner = out.trifacelist + 3 * f;
            m_faces.findOrInsert(ci::geometry::NodeTripleIndex::key(corner[0], corner[1], corner[2]), f);
            for (int c = 0; c < 3; ++c)
                if (corner[c] >= 0 && corner[c] < out.numberofpoints)
                    m_onMarkedFace[static_cast<std::size_t>(corner[c])] = 1;
        }
    }

    const tetgenio& m_out;
    ci::geometry::NodeTripleIndex m_faces;
    std::vector<unsigned char> m_onMarkedFace;
};

// The tetrahedra's mesh nodes and source volumes, and one material object
// per source volume.
struct NumberedTets
{
    std::vector<int> nodeOf;
    std::vector<int> sourceOf;
    std::vector<boost::shared_ptr<Material>> regionMaterials;
};

// Points are numbered by first use, tetrahedron by tetrahedron, and the
// material objects made by `materialOf`: both in order. A point already
// mapped keeps its node; in a later pass, a boundary point takes the node
// its marker names.
template <class MaterialOf>
NumberedTets numberTets(const tetgenio& out, int volumeIndex, bool fresh,
                        std::vector<SimulationData::vec3_t>& positions,
                        std::vector<int>& pointMap, const MaterialOf& materialOf)
{
    const std::size_t tetrahedra = static_cast<std::size_t>(out.numberoftetrahedra);
    const std::size_t corners = static_cast<std::size_t>(out.numberofcorners);
    const std::size_t attributes = static_cast<std::size_t>(out.numberoftetrahedronattributes);
    NumberedTets numbered;
    numbered.nodeOf.resize(4 * tetrahedra);
    numbered.sourceOf.resize(tetrahedra);
    std::vector<boost::shared_ptr<Material>>& regionMaterials = numbered.regionMaterials;
    for (std::size_t t = 0; t < tetrahedra; ++t)
    {
        for (std::size_t c = 0; c < 4; ++c)
        {
            const int l = out.tetrahedronlist[t * corners + c];
            int& mapped = pointMap[static_cast<std::size_t>(l)];
            if (!fresh && mapped == -1 && out.pointmarkerlist != nullptr &&
                out.pointmarkerlist[l] > kNoBoundaryMarker)
                mapped = out.pointmarkerlist[l] - kMarkerOffset;
            if (mapped == -1)
            {
                mapped = static_cast<int>(positions.size());
                positions.emplace_back(out.pointlist[3 * l], out.pointlist[3 * l + 1],
                                       out.pointlist[3 * l + 2]);
            }
            numbered.nodeOf[4 * t + c] = mapped;
        }
        const int source =
            volumeIndex != -1 ? volumeIndex : static_cast<int>(out.tetrahedronattributelist[t * attributes]);
        numbered.sourceOf[t] = source;
        if (source >= 0 && static_cast<std::size_t>(source) >= regionMaterials.size())
            regionMaterials.resize(static_cast<std::size_t>(source) + 1);
        if (source >= 0 && !regionMaterials[static_cast<std::size_t>(source)])
            regionMaterials[static_cast<std::size_t>(source)] = materialOf(source);
    }
    return numbered;
}

// Writes the records of the output's tetrahedra whose faces follow face
// `firstFace` of the mesh; the materials are shared apart.
class TetRecordWriter
{
public:
    TetRecordWriter(const tetgenio& out, std::size_t firstFace, const NumberedTets& numbered,
                    const MarkedFaces& marked)
        : m_out(out), m_firstFace(firstFace), m_numbered(numbered), m_marked(marked)
    {
    }

    // The records of tetrahedron t, its faces from `faces` on.
    void fill(std::size_t t, SimulationMesh::volume_t& volume, SimulationMesh::triangle_t* faces) const
    {
        const std::size_t corners = static_cast<std::size_t>(m_out.numberofcorners);
        volume.data.original_volume_id = m_numbered.sourceOf[t];
        volume.data.parent_volume_id = -1;
        const int first = static_cast<int>(m_firstFace + 4 * t);
        volume.indices = {first, first + 1, first + 2, first + 3};
        const int* point = m_out.tetrahedronlist + t * corners;
        const int* node = m_numbered.nodeOf.data() + 4 * t;
        for (std::size_t f = 0; f < 4; ++f)
        {
            const auto& local = SimulationData::m_tetTriIndicesMap[f];
            auto& triangle = faces[f];
            triangle.data.boundary_id = m_marked.boundaryId(point[local[0]], point[local[1]], point[local[2]]);
            triangle.node_indices = {node[local[0]], node[local[1]], node[local[2]]};
        }
    }

    void shareMaterial(SimulationMesh::volume_t& volume) const
    {
        const int source = volume.data.original_volume_id;
        if (source >= 0)
            volume.data.material = m_numbered.regionMaterials[static_cast<std::size_t>(source)];
    }

private:
    const tetgenio& m_out;
    std::size_t m_firstFace;
    const NumberedTets& m_numbered;
    const MarkedFaces& m_marked;
};

constexpr std::size_t kTetsPerChunk = 8192;

// The records appended on this thread, grown in place.
void appendTetRecords(const TetRecordWriter& writer, std::size_t tetrahedra, const SimulationMesh::triangle_t& blank,
                      std::vector<SimulationMesh::triangle_t>& triangles,
                      std::vector<SimulationMesh::volume_t>& volumes)
{
    const std::size_t t0 = triangles.size();
    const std::size_t v0 = volumes.size();
    triangles.resize(t0 + 4 * tetrahedra, blank);
    volumes.resize(v0 + tetrahedra);
    for (std::size_t t = 0; t < tetrahedra; ++t)
    {
        writer.fill(t, volumes[v0 + t], triangles.data() + t0 + 4 * t);
        writer.shareMaterial(volumes[v0 + t]);
    }
}

// On several threads the records, each with lists of its own, are made by
// chunks, every chunk into a list of its own, and then moved behind the
// existing records in order: a list grown in place is filled on one thread.
// The materials are shared in that last step, since every tetrahedron of a
// region holds the same object, whose count the threads would otherwise
// contend for.
void appendTetRecordsByChunks(const TetRecordWriter& writer, std::size_t tetrahedra,
                              const SimulationMesh::triangle_t& blank,
                              std::vector<SimulationMesh::triangle_t>& triangles,
                              std::vector<SimulationMesh::volume_t>& volumes)
{
    constexpr std::size_t grain = kTetsPerChunk;
    const std::size_t t0 = triangles.size();
    const std::size_t v0 = volumes.size();
    const std::size_t chunks = (tetrahedra + grain - 1) / grain;
    std::vector<std::vector<SimulationMesh::triangle_t>> triangleParts(chunks);
    std::vector<std::vector<SimulationMesh::volume_t>> volumeParts(chunks);
    ci::numeric::forEachChunk(tetrahedra, grain,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  auto& ownTriangles = triangleParts[begin / grain];
                                  auto& ownVolumes = volumeParts[begin / grain];
                                  ownTriangles.resize(4 * (end - begin), blank);
                                  ownVolumes.resize(end - begin);
                                  for (std::size_t t = begin; t < end; ++t)
                                      writer.fill(t, ownVolumes[t - begin], ownTriangles.data() + 4 * (t - begin));
                              });
    triangles.reserve(t0 + 4 * tetrahedra);
    volumes.reserve(v0 + tetrahedra);
    prefaultCapacity(triangles);
    prefaultCapacity(volumes);
    for (std::size_t chunk = 0; chunk < chunks; ++chunk)
    {
        auto& ownTriangles = triangleParts[chunk];
        triangles.insert(triangles.end(), std::make_move_iterator(ownTriangles.begin()),
                         std::make_move_iterator(ownTriangles.end()));
        for (auto& volume : volumeParts[chunk])
        {
            volumes.push_back(std::move(volume));
            writer.shareMaterial(volumes.back());
        }
    }
    ci::numeric::forEachChunk(chunks, 1,
                              [&](unsigned, std::size_t chunk, std::size_t)
                              {
                                  releaseList(triangleParts[chunk]);
                                  releaseList(volumeParts[chunk]);
                              });
}

} // namespace

void SimulationData::generateGeometryFromTetgen(const tetgenio& out, std::vector<vec3_t>& positions,
                                                int volumeIndex,
                                                std::vector<SimulationMesh::triangle_t>& triangles,
                                                std::vector<SimulationMesh::volume_t>& volumes,
                                                std::vector<int>& pointMap) const
{
    // One material object per source volume and pass: a copy of the boundary
    // mesh's, or, without the boundary mesh (a loaded run), the one the
    // region's tetrahedra had.
    const auto materialOf = [&](int source) -> boost::shared_ptr<Material>
    {
        if (m_pBoundaryMesh && static_cast<std::size_t>(source) < m_pBoundaryMesh->volumes.size())
            return boost::make_shared<Material>(
                m_pBoundaryMesh->volumes[static_cast<std::size_t>(source)].data);
        if (m_pMesh)
            for (const auto& volume : m_pMesh->volumes)
                if (volume.data.original_volume_id == source && volume.data.material)
                    return volume.data.material;
        return nullptr;
    };

    const std::size_t tetrahedra = static_cast<std::size_t>(out.numberoftetrahedra);
    const bool fresh = positions.empty();
    // Volumes of a generation append a few points each: growth stays geometric.
    if (fresh)
        positions.reserve(static_cast<std::size_t>(out.numberofpoints));
    if (pointMap.size() < static_cast<std::size_t>(out.numberofpoints))
        pointMap.resize(static_cast<std::size_t>(out.numberofpoints), -1);

    const MarkedFaces marked(out);
    const NumberedTets numbered = numberTets(out, volumeIndex, fresh, positions, pointMap, materialOf);
    const TetRecordWriter writer(out, triangles.size(), numbered, marked);

    // The simulation mesh keeps no edge lists on its faces: the records are
    // made without them, so that no block is allocated for one and no hole is
    // left among the records where one was freed.
    SimulationMesh::triangle_t blank;
    std::vector<int>().swap(blank.edge_indices);

    if (ci::numeric::chunkWorkers(tetrahedra, kTetsPerChunk) == 1)
        appendTetRecords(writer, tetrahedra, blank, triangles, volumes);
    else
        appendTetRecordsByChunks(writer, tetrahedra, blank, triangles, volumes);
}

bool SimulationData::generateMesh(const boost::shared_ptr<BoundaryMesh>& boundaryMesh)
{
    const BoundaryMesh empty;
    const BoundaryMesh& source = boundaryMesh ? *boundaryMesh : empty;
    const auto keptBoundaryMesh = m_pBoundaryMesh;
    m_pBoundaryMesh = boundaryMesh;
    std::vector<vec3_t> positions;
    std::vector<SimulationMesh::triangle_t> triangles;
    std::vector<SimulationMesh::volume_t> volumes;
    if (!source.volumes.empty())
        positions = source.positions;
    try
    {
        // The volumes' inputs and their self-contact tests do not depend on
        // TetGen: they are made beforehand on the program's threads, and the
        // volumes meshed one by one, in order, so that the first volume that
        // fails is the one named.
        std::vector<int> meshed;
        for (std::size_t i = 0; i < source.volumes.size(); ++i)
            if (isMeshed(source.volumes[i].data))
                meshed.push_back(static_cast<int>(i));
        std::vector<std::unique_ptr<tetgenio>> inputs(meshed.size());
        std::vector<unsigned char> refused(meshed.size(), 0);
        ci::numeric::forEachChunk(meshed.size(), 1,
                                  [&](unsigned, std::size_t k, std::size_t)
                                  {
                                      inputs[k] = std::make_unique<tetgenio>();
                                      generateTetgenSurfaceIn(source, meshed[k], *inputs[k]);
                                      try
                                      {
                                          refused[k] = selfIntersects(*inputs[k]) ? 1 : 0;
                                      }
                                      catch (...)
                                      {
                                          refused[k] = 1;
                                      }
                                  });
        for (std::size_t k = 0; k < meshed.size(); ++k)
        {
            tetgenio out;
            bool done = false;
            try
            {
                done = refused[k] == 0 && (runTetgen("zQpnnY", *inputs[k], out), conforms(out));
            }
            catch (...)
            {
                done = false;
            }
            inputs[k].reset();
            if (!done)
                throw MeshingError(volumeFailure(source, meshed[k]));
            std::vector<int> pointMap;
            generateGeometryFromTetgen(out, positions, meshed[k], triangles, volumes, pointMap);
        }
    }
    catch (...)
    {
        m_pBoundaryMesh = keptBoundaryMesh;
        throw;
    }
    clear();
    regenerateMesh(positions, triangles, volumes, true);
    return true;
}

void SimulationData::refine(const std::vector<double>& targetVolumes,
                            ci::heat_conduction_2d::SimulationAnalysisBase<double>& /*analysis*/,
                            int maxElements)
{
    if (!m_pMesh || m_pMesh->volumes.empty())
        return;
    tetgenio in;
    tetgenio out;
    generateTetgenIn(targetVolumes, in);
    try
    {
        runTetgen(refineSwitches(maxElements), in, out);
    }
    catch (...)
    {
        throw MeshingError(translated("Error refining mesh. Please decrease mesh complexity."));
    }
    std::vector<vec3_t> positions;
    std::vector<SimulationMesh::triangle_t> triangles;
    std::vector<SimulationMesh::volume_t> volumes;
    std::vector<int> pointMap;
    generateGeometryFromTetgen(out, positions, -1, triangles, volumes, pointMap);
    clear();
    regenerateMesh(positions, triangles, volumes, true);
}

} // namespace ci::heat_conduction_3d

/*
 * Turns the regions and material edges of a planar graph into vertex arrays and keeps them
 * addressable by region and by arch. A full rebuild clears everything, has the base fill the line
 * lists and then passes each region through generateCycleData, which triangulates top-level
 * regions, adds bottom faces and walls, and refreshes the edge rectangles. Each entry vector is
 * paired with a map from pointer to index, and both must change together. Erasing fills the gap
 * with the last entry, so a stored index does not survive an erase. The merged top faces are a
 * derived copy with a dirty flag of their own.
 */
#pragma once

// Member definitions of ci::geometry::CyclicRenderingDataManager. Included by
// the instantiation unit in lib_gui_manager and by derived managers' own
// instantiation units.

#include "ProcessLog.h"
#include "geometry/graph2D/algorithm/Triangulation.h"
#include "geometry/graph2D/gui_manager/ConstructionRenderingDataManagerImpl.h"
#include "geometry/graph2D/gui_manager/CyclicRenderingDataManager.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <ostream>
#include <type_traits>
#include <utility>

namespace ci::geometry
{

namespace cyclic_rendering_detail
{

// Graphs whose segments may carry a material of their own (areas, boundary).
template <class S, class = void> struct HasEdgeMaterial : std::false_type
{
};
// Chosen only when both the material member and hasProperties() compile for S; otherwise the
// primary template answers false. The if constexpr branches below depend on it, because code
// naming arch->material would not compile for segments without one.
template <class S>
struct HasEdgeMaterial<S, std::void_t<decltype(std::declval<const S&>().material),
                                      decltype(std::declval<const S&>().hasProperties())>> : std::true_type
{
};

// Region data with a thickness (materials; elements have none).
template <class C, class = void> struct HasThickness : std::false_type
{
};
template <class C>
struct HasThickness<C, std::void_t<decltype(std::declval<const C&>().m_dThickness)>> : std::true_type
{
};

// The rendering data writes into the graph it draws (contained points, edge
// colours) through the const handles its interface takes: the graph owns
// them as non-const objects, so dropping the const is sound.
template <class T> T* writable(const T* p)
{
    return const_cast<T*>(p);
}

// A zero vector comes back unchanged instead of being divided by zero. That happens for the summed
// normals of two opposite directions and for the face normal of a wall without height; (3, 4, 0)
// becomes (0.6, 0.8, 0).
inline ci::math::vec3<double> normalisedOrZero(const ci::math::vec3<double>& v)
{
    const double length = std::sqrt(v.dot(v));
    return length > 0.0 ? v / length : v;
}

} // namespace cyclic_rendering_detail

template <class G>
CyclicRenderingDataManager<G>::CyclicRenderingDataManager(const boost::shared_ptr<G>& graph) : base_t(graph)
{
}

template <class G> void CyclicRenderingDataManager<G>::clear()
{
    // Raises the base's dirty flag as well, so the next getter rebuilds the regions together with
    // the lines.
    base_t::clear();
    m_cyclesData.clear();
    m_cycleIndices.clear();
    m_archesData.clear();
    m_archesDataArches.clear();
    m_archIndices.clear();
    m_bMergedTopFacesDirty = true;
}

template <class G> void CyclicRenderingDataManager<G>::generate()
{
    if (!this->m_dirty)
        return;
    // Drops all data through the virtual clear and rebuilds the line lists.
    base_t::generate();
    if (this->m_graph)
    {
        // The collector lives on the stack, so the member pointer to it must be reset before this
        // block ends. While it is set, generateCycleData counts failures here instead of logging
        // each one.
        RebuildFailures failures;
        m_pRebuildFailures = &failures;
        const auto& cycles = this->m_graph->getCycles();
        // The list also holds the holes, which get no entry, so this is an upper bound and the
        // entries do not move while the rebuild adds them.
        m_cyclesData.reserve(cycles.size());
        for (const cycle_t* cycle : cycles)
            generateCycleData(cycle);
        m_pRebuildFailures = nullptr;
        if (failures.count > 0)
            errorLog() << "Drawing data: " << failures.count
                       << (failures.count == 1 ? " region was" : " regions were")
                       << " drawn without faces because the triangulation failed; first, region "
                       << failures.firstCycleID << ": " << failures.firstReason << '\n';
    }
    this->m_dirty = false;
}

template <class G>
const typename CyclicRenderingDataManager<G>::cycles_data_t& CyclicRenderingDataManager<G>::getCyclesData()
{
    this->generate();
    return m_cyclesData;
}

template <class G>
typename CyclicRenderingDataManager<G>::MergedTopFaces& CyclicRenderingDataManager<G>::getMergedTopFaces()
{
    this->generate();
    MergedTopFaces& merged = m_mergedTopFaces;
    if (!m_bMergedTopFacesDirty)
        return merged;
    merged.positions.clear();
    merged.indices.clear();
    // One range per region entry, invalid by default, so that range i belongs to entry i even when
    // the loop skips that entry.
    merged.ranges.assign(m_cyclesData.size(), typename MergedTopFaces::Range());
    for (std::size_t i = 0; i < m_cyclesData.size(); ++i)
    {
        const cycle_data_t& data = m_cyclesData[i];
        const int vertices = data.faceVertexCount;
        if (vertices <= 0 || static_cast<std::size_t>(vertices) > data.positions.size())
            continue;
        // The top-face indices come first in the entry, so a prefix of the index array is enough.
        // Its length is clamped to between 0 and the array size.
        const auto first = data.indices.begin();
        const auto last =
            first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                        static_cast<std::size_t>(std::max(data.faceIndexCount, 0)), data.indices.size()));
        // An index outside the top-face vertices would point into another region's part once
        // shifted, so the whole entry is left out before anything of it is appended.
        if (std::any_of(first, last, [vertices](int index) { return index < 0 || index >= vertices; }))
            continue;
        auto& range = merged.ranges[i];
        // Both starts are taken before the entry is appended. After a first entry with 4 vertices,
        // the second has firstVertex 4 and its local index 2 becomes 6.
        range.firstVertex = static_cast<unsigned int>(merged.positions.size());
        range.vertexCount = static_cast<unsigned int>(vertices);
        range.firstIndex = static_cast<unsigned int>(merged.indices.size());
        range.indexCount = static_cast<unsigned int>(last - first);
        range.valid = true;
        for (int v = 0; v < vertices; ++v)
        {
            const vec3_t& p = data.positions[static_cast<std::size_t>(v)];
            merged.positions.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y),
                                          static_cast<float>(p.z));
        }
        for (auto it = first; it != last; ++it)
            merged.indices.push_back(range.firstVertex + static_cast<unsigned int>(*it));
    }
    // Assigning resets every colour, which makes the drawing write them all again after a change
    // of the region data.
    merged.colors.assign(merged.positions.size(), color_t(-1.0f, -1.0f, -1.0f, -1.0f));
    m_bMergedTopFacesDirty = false;
    return merged;
}

template <class G>
const typename CyclicRenderingDataManager<G>::arches_data_t& CyclicRenderingDataManager<G>::getArchesData()
{
    this->generate();
    return m_archesData;
}

template <class G>
const typename CyclicRenderingDataManager<G>::arches_t& CyclicRenderingDataManager<G>::getArchesDataArches()
{
    this->generate();
    return m_archesDataArches;
}

// The index is good only until the next erase or rebuild, since an erase may move the last entry
// into a freed place.
template <class G> int CyclicRenderingDataManager<G>::findCycleData(const cycle_t* cycle) const
{
    const auto found = m_cycleIndices.find(cycle);
    return found != m_cycleIndices.end() ? found->second : -1;
}

template <class G> int CyclicRenderingDataManager<G>::findArchData(const arch_t* arch) const
{
    const auto found = m_archIndices.find(arch);
    return found != m_archIndices.end() ? found->second : -1;
}

// The prism is built only for a region without a parent; a hole is already part of its parent's
// prism. The result is therefore also true for a hole and for null, where there was nothing to
// triangulate.
template <class G> bool CyclicRenderingDataManager<G>::generateCycleData(const cycle_t* cycle)
{
    if (cycle == nullptr)
        return true;
    bool built = true;
    if (cycle->getParent() == nullptr)
    {
        std::string failure;
        built = buildCycleData(*cycle, failure);
        if (!built)
        {
            if (m_pRebuildFailures != nullptr)
            {
                // The count goes up for every failure, but only the first one leaves its region
                // and reason for the summary.
                if (m_pRebuildFailures->count++ == 0)
                {
                    m_pRebuildFailures->firstCycleID = cycle->getID();
                    m_pRebuildFailures->firstReason = failure;
                }
            }
            else
            {
                errorLog() << "Drawing data: region " << cycle->getID()
                           << " was drawn without faces because the triangulation failed: " << failure
                           << '\n';
            }
        }
    }
    // The call through this is virtual, so a derived manager's own edge handling runs here as
    // well.
    for (const arch_t* arch : cycle->getArches())
        this->generateArchData(arch);
    // A hole's edges take their height from the area too.
    if (cycle->getParent() == nullptr)
        for (const cycle_t* hole : cycle->getSubcycles())
            for (const arch_t* arch : hole->getArches())
                this->generateArchData(arch);
    return built;
}

template <class G>
bool CyclicRenderingDataManager<G>::buildCycleData(const cycle_t& cycle, std::string& failure)
{
    using It = typename G::arch_list_t::const_iterator;

    // Set before anything is written, since every path through this function changes the entry.
    m_bMergedTopFacesDirty = true;
    // A new region gets the index one past the last entry and the vector grows to match, so with 3
    // entries it becomes number 3. A known region keeps its index and its entry is refilled in
    // place.
    const auto registered = m_cycleIndices.emplace(&cycle, static_cast<int>(m_cyclesData.size()));
    if (registered.second)
        m_cyclesData.emplace_back();
    // This reference stays valid only while m_cyclesData does not grow, so nothing below may add
    // or remove region entries.
    cycle_data_t& data = m_cyclesData[static_cast<std::size_t>(registered.first->second)];
    const double height = getCycleHeight(cycle);
    const auto& arches = cycle.getArches();

    // An entry that is rebuilt still holds its old arrays, so each of them is cleared, resized or
    // assigned before new data goes in.
    data.outline.clear();
    data.outline.reserve(arches.size() + 1);
    if (!arches.empty())
        data.outline.push_back(arches.front()->getNode1()->position);
    for (const arch_t* arch : arches)
        data.outline.push_back(arch->getNode2()->position);

    // eraseData reads this pointer to find the map key of an entry it moves, so it must be set for
    // every entry.
    data.cycle = &cycle;
    data.indices.clear();
    // The pairs are iterators into the holes' own arch lists, which must not change until the
    // triangulation is done.
    std::list<std::pair<It, It>> holes;
    for (const cycle_t* hole : cycle.getSubcycles())
        holes.emplace_back(hole->getArches().begin(), hole->getArches().end());
    bool triangulated = ci::geometry::triangulate<G>(arches.begin(), arches.end(), holes, m_planarPositions,
                                                     data.indices, false, false, false, "", &failure);
    // Without quality switches the triangulator adds a point only where two
    // arches cross: the region is not a simple polygon with holes, and
    // centroids of its triangles would be no seeds of it.
    if (triangulated && m_planarPositions.size() > countDistinctNodes(cycle))
    {
        // A four-node outline shaped like a bow tie crosses itself once and comes back with five
        // points, and 5 > 4 rejects it.
        triangulated = false;
        failure =
            "The outline of the region crosses itself or one of its holes; redraw the crossing lines so "
            "that they meet at a node.";
    }
    if (!triangulated)
    {
        // With both arrays empty, n and the index count become 0 and all the face steps below do
        // nothing. Only the outline and the walls remain, and getMergedTopFaces skips the entry.
        m_planarPositions.clear();
        data.indices.clear();
    }

    // Top face.
    const std::size_t n = m_planarPositions.size();
    // For a rebuilt entry this also cuts off the old bottom-face and wall vertices behind the
    // first n.
    data.positions.resize(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        data.positions[i] = vec3_t(m_planarPositions[i].x, m_planarPositions[i].y, 0.0);
        transformPosition(false, height, data.positions[i]);
    }

    // Label point: the first triangle of the largest area.
    data.center = vec3_t();
    // Taken before the bottom face and the walls append to the same array; the loops over the top
    // triangles rely on this fixed bound.
    const std::size_t faceIndices = data.indices.size();
    double largest = 0.0;
    std::size_t best = faceIndices;
    for (std::size_t t = 0; t + 2 < faceIndices; t += 3)
    {
        const vec3_t& a = data.positions[static_cast<std::size_t>(data.indices[t])];
        const vec3_t& b = data.positions[static_cast<std::size_t>(data.indices[t + 1])];
        const vec3_t& c = data.positions[static_cast<std::size_t>(data.indices[t + 2])];
        // Half the cross product of two sides, without its sign, so the winding does not matter.
        // The triangle (0, 0), (4, 0), (0, 3) gives 12 / 2 = 6.
        const double area = std::abs(((c.y - a.y) * (b.x - a.x) - (b.y - a.y) * (c.x - a.x)) / 2.0);
        if (area > largest)
        {
            largest = area;
            best = t;
        }
    }
    // best still equals faceIndices when there was no triangle of positive area, and the centre
    // then stays at the origin.
    if (best < faceIndices)
    {
        const vec3_t& a = data.positions[static_cast<std::size_t>(data.indices[best])];
        const vec3_t& b = data.positions[static_cast<std::size_t>(data.indices[best + 1])];
        const vec3_t& c = data.positions[static_cast<std::size_t>(data.indices[best + 2])];
        // Averaged from the placed vertices, so the label point lies at the height of the top
        // face.
        data.center = (a + b + c) / 3.0;
    }

    vec3_t up(0.0, 0.0, 1.0);
    transformNormal(false, up);
    data.normals.assign(n, up);
    data.faceVertexCount = static_cast<int>(n);
    data.faceIndexCount = static_cast<int>(faceIndices);

    // The seeds that refilling a hidden region starts from. A refused region
    // keeps the ones it had: points of a failed triangulation could lie
    // anywhere, a hole included.
    if (triangulated)
    {
        // Uses the planar points rather than the placed ones, because the seeds belong to the
        // graph's own coordinates and must not follow a derived transformPosition.
        std::list<vec2_t> contained;
        for (std::size_t t = 0; t + 2 < faceIndices; t += 3)
        {
            const vec2_t& a = m_planarPositions[static_cast<std::size_t>(data.indices[t])];
            const vec2_t& b = m_planarPositions[static_cast<std::size_t>(data.indices[t + 1])];
            const vec2_t& c = m_planarPositions[static_cast<std::size_t>(data.indices[t + 2])];
            contained.push_back((a + b + c) / 3.0);
        }
        cyclic_rendering_detail::writable(&cycle)->setContainedPoints(std::move(contained));
    }

    // Room for the bottom face and at most four wall vertices per arch.
    std::size_t pathArches = arches.size();
    for (const cycle_t* hole : cycle.getSubcycles())
        pathArches += hole->getArches().size();
    // For a square with 4 nodes, 2 triangles and no hole this reserves 8 + 16 = 24 vertices and 12
    // + 24 = 36 indices, the most that can be needed: two faces, and two vertex pairs and two
    // triangles per wall.
    data.positions.reserve(2 * n + 4 * pathArches);
    data.normals.reserve(2 * n + 4 * pathArches);
    data.textureCoordinates.reserve(2 * n + 4 * pathArches);
    data.indices.reserve(2 * faceIndices + 6 * pathArches);

    // Bottom face: the same points at the bottom, triangles wound the other way.
    data.positions.resize(2 * n);
    for (std::size_t i = 0; i < n; ++i)
    {
        vec3_t& p = data.positions[n + i];
        // Starts again from the planar point instead of copying the top vertex, since
        // transformPosition expects a point with z = 0.
        p = vec3_t(m_planarPositions[i].x, m_planarPositions[i].y, 0.0);
        transformPosition(true, height, p);
    }
    vec3_t down(0.0, 0.0, -1.0);
    transformNormal(false, down);
    data.normals.resize(2 * n, down);
    // Shrinks a rebuilt entry to its face vertices, so that the walls append their coordinates at
    // the same index as their positions.
    data.textureCoordinates.resize(2 * n);
    for (std::size_t i = 0; i < 2 * n; ++i)
        data.textureCoordinates[i] = vec2_t(data.positions[i].x, data.positions[i].y);
    const int offset = static_cast<int>(n);
    for (std::size_t t = 0; t + 2 < faceIndices; t += 3)
    {
        // The corners are copied out first because the insert grows the array they come from. With
        // n = 4 the top triangle (0, 1, 2) gives the bottom triangle (6, 5, 4).
        const int a = data.indices[t];
        const int b = data.indices[t + 1];
        const int c = data.indices[t + 2];
        data.indices.insert(data.indices.end(), {c + offset, b + offset, a + offset});
    }

    // Walls around the outline and every hole, all in the region's height.
    generateCycleVerticalData(&cycle, data, height);
    for (const cycle_t* hole : cycle.getSubcycles())
        generateCycleVerticalData(hole, data, height);
    return triangulated;
}

template <class G> std::size_t CyclicRenderingDataManager<G>::countDistinctNodes(const cycle_t& cycle)
{
    m_nodeIDs.clear();
    const auto collect = [this](const cycle_t& path)
    {
        // First nodes are enough, because the paths are closed and the second node of an arch is
        // the first node of the one after it.
        for (const arch_t* arch : path.getArches())
            m_nodeIDs.push_back(arch->getNode1()->getID());
    };
    collect(cycle);
    for (const cycle_t* hole : cycle.getSubcycles())
        collect(*hole);
    // unique only removes equal neighbours, so the IDs are sorted first. A node shared by the
    // outline and a hole counts once: 3, 1, 2, 1 gives 3.
    std::sort(m_nodeIDs.begin(), m_nodeIDs.end());
    return static_cast<std::size_t>(std::unique(m_nodeIDs.begin(), m_nodeIDs.end()) - m_nodeIDs.begin());
}

// Walks the path once and gives each walled arch a bottom and top vertex pair at either end. A
// smooth arch takes over the end pair of the wall before it, and a smooth last arch closes onto
// the start pair of the first; all others get pairs of their own with flat normals. The entry is
// only appended to, so the face data must already be in place.
template <class G>
void CyclicRenderingDataManager<G>::generateCycleVerticalData(const cycle_t* cycle, cycle_data_t& data,
                                                              double height) const
{
    if (cycle == nullptr || cycle->getArches().empty())
        return;
    // Copied into a vector so that the previous and next arch can be reached by index, wrapping
    // around at the ends.
    const std::vector<const arch_t*> path(cycle->getArches().begin(), cycle->getArches().end());
    const std::size_t count = path.size();

    // An arch whose edge is drawn as a rectangle of its own has no wall. The
    // smoothing asks the same of the neighbours, so that a smooth wall only
    // ever joins walls of this path.
    std::vector<char> walled(count);
    for (std::size_t i = 0; i < count; ++i)
        walled[i] = !hasRenderingData(getArchWithProperties(path[i]));

    const bool smoothing = smoothNormals();
    // Compared with the dot product of two arch directions: a turn of 30 degrees gives 0.87 and is
    // smoothed, a right angle gives 0 and stays sharp.
    constexpr double kSmoothCosine = 0.7; // about 45.6 degrees
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t firstStart = kNone;  // the first arch's start pair
    std::size_t previousEnd = kNone; // the end pair of the arch before, when it was walled
    double along = 0.0;

    const auto append = [&data](const vec3_t& position, const vec3_t& normal, double s)
    {
        data.positions.push_back(position);
        data.normals.push_back(normal);
        data.textureCoordinates.emplace_back(s, position.z);
    };

    for (std::size_t i = 0; i < count; ++i)
    {
        if (!walled[i])
        {
            // The next wall must not attach to a pair from before the gap, so it starts with a new
            // one. The running distance does not advance here either.
            previousEnd = kNone;
            continue;
        }
        // Adding count first keeps the unsigned value from wrapping below zero: for i = 0 and
        // count = 4 the previous arch is 3.
        const std::size_t previous = (i + count - 1) % count;
        const std::size_t next = (i + 1) % count;
        const arch_t& arch = *path[i];
        const vec2_t& w = arch.dir;
        const vec2_t& v = path[previous]->dir;
        const vec2_t& u = path[next]->dir;
        // The two directions are added and turned to the right, which gives the normal midway
        // between the walls. Directions (1, 0) and (0, 1) sum to (1, 1) and give (1, -1) divided
        // by its length.
        const vec3_t startNormal =
            cyclic_rendering_detail::normalisedOrZero(vec3_t(w.y + v.y, -(w.x + v.x), 0.0));
        const vec3_t endNormal =
            cyclic_rendering_detail::normalisedOrZero(vec3_t(w.y + u.y, -(w.x + u.x), 0.0));
        // One flag covers the whole arch: a sharp corner or a missing wall at either end gives
        // both ends flat normals.
        const bool smooth = smoothing && walled[previous] && walled[next] && w.dot(v) > kSmoothCosine &&
                            w.dot(u) > kSmoothCosine;

        const vec2_t& p1 = arch.getNode1()->position;
        const vec2_t& p2 = arch.getNode2()->position;
        vec3_t bottom1(p1.x, p1.y, 0.0);
        vec3_t top1(p1.x, p1.y, 0.0);
        vec3_t bottom2(p2.x, p2.y, 0.0);
        vec3_t top2(p2.x, p2.y, 0.0);
        transformPosition(true, height, bottom1);
        transformPosition(false, height, top1);
        transformPosition(true, height, bottom2);
        transformPosition(false, height, top2);
        // Taken from the placed corners, so it follows a derived transformPosition. For an arch
        // along +x with positive height it is (0, -1, 0), the right-hand side of the arch; with
        // zero height it is the zero vector.
        const vec3_t flat1 =
            cyclic_rendering_detail::normalisedOrZero((bottom2 - bottom1).cross(top1 - bottom1));
        const vec3_t flat2 = cyclic_rendering_detail::normalisedOrZero((top1 - top2).cross(bottom2 - top2));

        std::size_t start = previousEnd;
        // The first arch has no wall before it and always opens with its own pair, which the last
        // arch may close onto.
        if (i == 0 || !smooth || previousEnd == kNone)
        {
            start = data.positions.size();
            append(bottom1, smooth ? startNormal : flat1, along);
            append(top1, smooth ? startNormal : flat1, along);
        }
        if (i == 0)
            firstStart = start;
        // Advanced between the two pairs, so the start pair carries the distance before this arch
        // and the end pair the distance after it.
        along += arch.length;

        std::size_t end = firstStart;
        // Only a smooth last arch, where next wraps to 0, may reuse the first start pair, and only
        // if the first arch has a wall at all.
        if (next != 0 || !smooth || firstStart == kNone)
        {
            end = data.positions.size();
            append(bottom2, smooth ? endNormal : flat2, along);
            append(top2, smooth ? endNormal : flat2, along);
        }
        previousEnd = end;

        // Each pair is stored bottom first, top second, and the triangles count on that. With
        // start 8 and end 10 they are (8, 10, 9) and (9, 10, 11).
        const int i0 = static_cast<int>(start);
        const int i2 = static_cast<int>(end);
        data.indices.insert(data.indices.end(), {i0, i2, i0 + 1, i0 + 1, i2, i2 + 1});
    }
}

template <class G> bool CyclicRenderingDataManager<G>::generateArchData(const arch_t* arch)
{
    if (arch == nullptr)
        return false;
    // Whichever twin the caller passes, the work goes on with the one that carries the material,
    // so both lead to the same entry.
    const arch_t* shown = getArchWithProperties(arch);
    if (!hasRenderingData(shown))
    {
        // Also drops data a twin of the edge kept from an earlier material.
        eraseData(shown);
        eraseOtherTwinsData(shown);
        return false;
    }
    // White remains for an arch that a derived hasRenderingData accepts although it has no
    // material.
    color_t colour(1.0f, 1.0f, 1.0f, 1.0f);
    if constexpr (cyclic_rendering_detail::HasEdgeMaterial<typename G::segment_type>::value)
    {
        if (shown->material)
        {
            const auto& material = *shown->material;
            colour = color_t(material.m_color.x, material.m_color.y, material.m_color.z,
                             static_cast<float>(material.m_dOpacity));
            // The colour is also stored in the graph's own arch, not only in the drawing arrays.
            cyclic_rendering_detail::writable(shown)->color = colour;
        }
    }
    // One rectangle per edge: a twin that held the material before gives up its entry.
    eraseOtherTwinsData(shown);
    generateArchData(shown, colour, m_archesData, m_archesDataArches, m_archIndices);
    return true;
}

template <class G>
void CyclicRenderingDataManager<G>::generateArchData(const arch_t* arch, const color_t& colour,
                                                     arches_data_t& archesData, arches_t& arches,
                                                     arch_indices_t& archIndices) const
{
    // Registers a new arch at the end of both vectors or finds its existing place. The two vectors
    // and the map must come from the same set, since one index serves them all.
    const auto registered = archIndices.try_emplace(arch, static_cast<int>(archesData.size()));
    if (registered.second)
    {
        archesData.emplace_back();
        arches.push_back(nullptr);
    }
    const std::size_t at = static_cast<std::size_t>(registered.first->second);
    arches[at] = arch;
    arch_data_t& data = archesData[at];

    const double height = getArchThickness(arch);
    const vec2_t& p1 = arch->getNode1()->position;
    const vec2_t& p2 = arch->getNode2()->position;
    vec3_t bottom1(p1.x, p1.y, 0.0);
    vec3_t bottom2(p2.x, p2.y, 0.0);
    vec3_t top2(p2.x, p2.y, 0.0);
    vec3_t top1(p1.x, p1.y, 0.0);
    transformPosition(true, height, bottom1);
    transformPosition(true, height, bottom2);
    transformPosition(false, height, top2);
    transformPosition(false, height, top1);
    // Assigning replaces the old rectangle, so calling this again for a known arch updates it in
    // place.
    data.positions.assign({bottom1, bottom2, top2, top1, bottom1});
    // The edge direction turned to the right: from (0, 0) to (2, 0) the normal is (0, -1, 0). An
    // edge without length keeps a zero normal.
    const vec3_t normal = cyclic_rendering_detail::normalisedOrZero(vec3_t(p2.y - p1.y, -(p2.x - p1.x), 0.0));
    data.normals.assign(5, normal);
    data.colors.assign(5, colour);
}

// Reads the region's arches and holes, so it must run while these still exist. The data of
// material edges goes before the entry is looked up; that is how a hole, which has no entry, still
// gives up its edges when the recursion at the end reaches it.
template <class G> void CyclicRenderingDataManager<G>::eraseData(const cycle_t* cycle)
{
    if (cycle == nullptr)
        return;
    if constexpr (cyclic_rendering_detail::HasEdgeMaterial<typename G::segment_type>::value)
    {
        for (const arch_t* arch : cycle->getArches())
            if (arch->hasProperties())
                eraseData(arch);
    }
    const auto found = m_cycleIndices.find(cycle);
    if (found == m_cycleIndices.end())
        return;
    const std::size_t at = static_cast<std::size_t>(found->second);
    m_cycleIndices.erase(found);
    m_bMergedTopFacesDirty = true;
    const std::size_t last = m_cyclesData.size() - 1;
    // The last entry moves into the gap and its map index follows: erasing 1 of 0 to 4 puts entry
    // 4 at place 1. When the erased entry is itself the last, this must be skipped, or the key
    // just removed would be written back.
    if (at != last)
    {
        m_cyclesData[at] = std::move(m_cyclesData[last]);
        m_cycleIndices[m_cyclesData[at].cycle] = static_cast<int>(at);
    }
    m_cyclesData.pop_back();
    for (const cycle_t* hole : cycle->getSubcycles())
        eraseData(hole);
}

template <class G> void CyclicRenderingDataManager<G>::eraseData(const arch_t* arch)
{
    eraseData(arch, m_archesData, m_archesDataArches, m_archIndices);
}

template <class G>
void CyclicRenderingDataManager<G>::eraseData(const arch_t* arch, arches_data_t& archesData, arches_t& arches,
                                              arch_indices_t& archIndices) const
{
    const auto found = archIndices.find(arch);
    if (found == archIndices.end())
        return;
    const std::size_t at = static_cast<std::size_t>(found->second);
    archIndices.erase(found);
    const std::size_t last = archesData.size() - 1;
    // Same filling of the gap as for regions, with the arch list supplying the key of the moved
    // entry. Both vectors move and shrink in step.
    if (at != last)
    {
        archesData[at] = std::move(archesData[last]);
        arches[at] = arches[last];
        archIndices[arches[at]] = static_cast<int>(at);
    }
    archesData.pop_back();
    arches.pop_back();
}

template <class G> void CyclicRenderingDataManager<G>::eraseOtherTwinsData(const arch_t* arch)
{
    // Without any edge entry there is nothing to drop, which spares the adjacency lookup for
    // graphs without edge materials.
    if (m_archIndices.empty() || !this->m_graph)
        return;
    const auto& adjacency = this->m_graph->getArchAdjacencyMap();
    const auto users = adjacency.find(arch->getID());
    if (users == adjacency.end() || users->second == nullptr)
        return;
    // The arches using an edge are listed under one arch ID, and each is looked up by pointer; one
    // without an entry is simply passed over.
    for (const auto& user : *users->second)
        if (user.second != arch)
            eraseData(user.second);
}

template <class G> bool CyclicRenderingDataManager<G>::hasRenderingData(const arch_t* arch) const
{
    if constexpr (cyclic_rendering_detail::HasEdgeMaterial<typename G::segment_type>::value)
        return arch != nullptr && arch->hasProperties();
    else
        return false;
}

template <class G>
void CyclicRenderingDataManager<G>::transformPosition(bool bottom, double height, vec3_t& position) const
{
    // The incoming z is overwritten, and x and y stay as they are.
    position.z = bottom ? 0.0 : height;
}

template <class G>
void CyclicRenderingDataManager<G>::transformNormal(bool /*bottom*/, vec3_t& /*normal*/) const
{
}

template <class G> bool CyclicRenderingDataManager<G>::smoothNormals() const
{
    return true;
}

template <class G>
const typename CyclicRenderingDataManager<G>::arch_t*
CyclicRenderingDataManager<G>::getArchWithProperties(const arch_t* arch) const
{
    if constexpr (cyclic_rendering_detail::HasEdgeMaterial<typename G::segment_type>::value)
    {
        // Without a graph there is no adjacency to search for twins, so the arch itself is the
        // answer.
        if (arch == nullptr || arch->hasProperties() || !this->m_graph)
            return arch;
        const auto& adjacency = this->m_graph->getArchAdjacencyMap();
        const auto users = adjacency.find(arch->getID());
        if (users == adjacency.end() || users->second == nullptr)
            return arch;
        for (const auto& user : *users->second)
            if (user.second != nullptr && user.second->hasProperties())
                return user.second;
    }
    return arch;
}

// The adjacency is consulted before the material, so an arch that no region has registered gets 0
// even when its own material has a thickness.
template <class G> double CyclicRenderingDataManager<G>::getArchThickness(const arch_t* arch) const
{
    if constexpr (cyclic_rendering_detail::HasEdgeMaterial<typename G::segment_type>::value)
    {
        if (arch == nullptr || !this->m_graph)
            return 0.0;
        const auto& adjacency = this->m_graph->getArchAdjacencyMap();
        const auto users = adjacency.find(arch->getID());
        if (users == adjacency.end() || users->second == nullptr)
            return 0.0;
        // The arch's own region: the one that registered this very arch.
        const cycle_t* own = nullptr;
        for (const auto& user : *users->second)
            if (user.second == arch && user.first != nullptr)
            {
                own = user.first;
                break;
            }
        if (own == nullptr)
            return 0.0;
        if (arch->material && arch->material->m_dThickness > 0.0)
            return arch->material->m_dThickness;
        // Only the hole and its parent count here, not other regions on the same edge: heights 0.1
        // and 0.3 give 0.3.
        if (own->getParent() != nullptr)
            return std::max(getCycleHeight(*own->getParent()), getCycleHeight(*own));
        // An edge between regions 0.2 and 0.5 thick gets 0.5, so its rectangle reaches the top of
        // the higher prism.
        double thickest = 0.0;
        for (const auto& user : *users->second)
            if (user.first != nullptr)
                thickest = std::max(thickest, getCycleHeight(*user.first));
        return thickest;
    }
    else
    {
        (void)arch;
        return 0.0;
    }
}

template <class G> double CyclicRenderingDataManager<G>::getCycleHeight(const cycle_t& cycle)
{
    // The thickness is detected on the base type but read through the region itself, so a changed
    // material counts at the next build without any copy to refresh.
    if constexpr (cyclic_rendering_detail::HasThickness<typename G::base_cycle_t>::value)
        return cycle.m_dThickness;
    else
    {
        (void)cycle;
        return 0.0;
    }
}

} // namespace ci::geometry

#include "heat_conduction_3d/SimulationDataTetGrid.h"

#include "fem/part_runner.h"
#include "geometry/KDTreeAxes.h"
#include "numeric/Prefetch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

namespace ci::heat_conduction_3d
{

namespace
{

constexpr std::size_t kTetsPerPart = 4096;

double axis(const ci::math::vec3<double>& v, int k)
{
    return ci::geometry::kdtree_axes::get(v, k);
}

std::size_t partsOf(std::size_t count)
{
    return (count + kTetsPerPart - 1) / kTetsPerPart;
}

// Calls f(t) for the tetrahedra of one part.
template <class F> void forTetsOf(std::size_t count, std::size_t part, F&& f)
{
    const std::size_t end = std::min(count, (part + 1) * kTetsPerPart);
    for (std::size_t t = part * kTetsPerPart; t < end; ++t)
        f(t);
}

// Whether every box is finite, the sum of the box sides and the bounds of the
// widened boxes.
struct Extent
{
    using vec3_t = ci::math::vec3<double>;
    bool finite = true;
    double sides = 0.0;
    vec3_t min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
               std::numeric_limits<double>::max()};
    vec3_t max{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
               -std::numeric_limits<double>::max()};
};

// The extent of all boxes, summed per part on the runner's threads and then
// over the parts in order.
Extent measureBoxes(const std::vector<ci::geometry::TetOctreeWrapper>& tets, double tolerance,
                    const sim::fem::part_runner& runner)
{
    using vec3_t = Extent::vec3_t;
    const std::size_t count = tets.size();
    const std::size_t parts = partsOf(count);
    std::vector<Extent> extents(parts);
    runner(parts,
           [&](unsigned, std::size_t part)
           {
               Extent& e = extents[part];
               forTetsOf(count, part,
                         [&](std::size_t t)
                         {
                             vec3_t lo, hi;
                             kdtreeBounds(tets[t], lo, hi);
                             if (!(std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) &&
                                   std::isfinite(hi.x) && std::isfinite(hi.y) && std::isfinite(hi.z)))
                             {
                                 e.finite = false;
                                 return;
                             }
                             e.sides += (hi.x - lo.x) + (hi.y - lo.y) + (hi.z - lo.z);
                             e.min = vec3_t(std::min(e.min.x, lo.x - tolerance),
                                            std::min(e.min.y, lo.y - tolerance),
                                            std::min(e.min.z, lo.z - tolerance));
                             e.max = vec3_t(std::max(e.max.x, hi.x + tolerance),
                                            std::max(e.max.y, hi.y + tolerance),
                                            std::max(e.max.z, hi.z + tolerance));
                         });
           });
    Extent all;
    for (const Extent& e : extents)
    {
        all.finite = all.finite && e.finite;
        all.sides += e.sides;
        all.min =
            vec3_t(std::min(all.min.x, e.min.x), std::min(all.min.y, e.min.y), std::min(all.min.z, e.min.z));
        all.max =
            vec3_t(std::max(all.max.x, e.max.x), std::max(all.max.y, e.max.y), std::max(all.max.z, e.max.z));
    }
    return all;
}

} // namespace

TetHitGrid::TetHitGrid(const std::vector<ci::geometry::TetOctreeWrapper>& tets, double tolerance,
                       const sim::fem::part_runner& runner)
    : m_tolerance(tolerance)
{
    const std::size_t count = tets.size();
    if (count == 0 || count >= std::numeric_limits<std::uint32_t>::max() || !(tolerance >= 0.0))
        return;
    const Extent all = measureBoxes(tets, tolerance, runner);
    if (!all.finite)
    {
        giveUp();
        return;
    }
    chooseCells(all.min, all.max, all.sides, count);
    copyInCellOrder(tets, runner);
    if (!listTetsOfCells(runner))
        giveUp();
}

void TetHitGrid::giveUp()
{
    // A grid that cannot answer keeps no copies.
    std::vector<std::array<vec3_t, 2>>().swap(m_boxes);
    std::vector<std::array<TrianglePlane, 4>>().swap(m_planes);
    std::vector<std::uint32_t>().swap(m_wrapper);
}

void TetHitGrid::chooseCells(const vec3_t& min, const vec3_t& max, double sides, std::size_t count)
{
    // Cells of half the mean box side: a box then meets about 27 cells and a
    // cell about as many boxes, of which a point lies in a few. At most two
    // cells per tetrahedron.
    double side = 0.5 * sides / (3.0 * static_cast<double>(count));
    const double cap = std::min(2.0 * static_cast<double>(count) + 1.0,
                                static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
    std::array<double, 3> length{};
    for (int k = 0; k < 3; ++k)
        length[static_cast<std::size_t>(k)] = std::max(axis(max, k) - axis(min, k), 0.0);
    const auto cellsFor = [&](double h)
    {
        double product = 1.0;
        for (int k = 0; k < 3; ++k)
        {
            const double n =
                h > 0.0 ? std::max(1.0, std::ceil(length[static_cast<std::size_t>(k)] / h)) : 1.0;
            m_cells[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(std::min(n, cap));
            product *= m_cells[static_cast<std::size_t>(k)];
        }
        return product;
    };
    for (double product = cellsFor(side); product > cap; product = cellsFor(side))
        side *= std::cbrt(product / cap) * 1.01;
    m_origin = min;
    for (std::size_t k = 0; k < 3; ++k)
        m_inverseCell[k] = length[k] > 0.0 ? static_cast<double>(m_cells[k]) / length[k] : 0.0;
}

std::size_t TetHitGrid::cellCount() const
{
    return static_cast<std::size_t>(m_cells[0]) * m_cells[1] * m_cells[2];
}

void TetHitGrid::copyInCellOrder(const std::vector<ci::geometry::TetOctreeWrapper>& tets,
                                 const sim::fem::part_runner& runner)
{
    // The copies in cell order, by the cell of each box's centre: a search
    // then reads the candidates of a cell from a few nearby places instead of
    // from all over the mesh's order, and the searches of neighbouring points
    // share them. The boxes are found again rather than kept in the mesh's
    // order and moved.
    const std::size_t count = tets.size();
    const std::size_t parts = partsOf(count);
    const std::size_t cells = cellCount();
    const auto centreCell = [&](std::size_t t)
    {
        vec3_t lo, hi;
        kdtreeBounds(tets[t], lo, hi);
        std::size_t c = 0;
        for (int k = 0; k < 3; ++k)
            c = c * m_cells[static_cast<std::size_t>(k)] + cellIndex(k, 0.5 * (axis(lo, k) + axis(hi, k)));
        return c;
    };
    std::vector<std::uint32_t> key(count);
    std::vector<std::uint32_t> placed(cells + 1, 0);
    runner(parts,
           [&](unsigned, std::size_t part)
           { forTetsOf(count, part, [&](std::size_t t) { key[t] = static_cast<std::uint32_t>(centreCell(t)); }); });
    for (std::size_t t = 0; t < count; ++t)
        ++placed[key[t] + 1];
    for (std::size_t c = 0; c < cells; ++c)
        placed[c + 1] += placed[c];
    m_wrapper.resize(count);
    for (std::size_t t = 0; t < count; ++t)
        m_wrapper[placed[key[t]]++] = static_cast<std::uint32_t>(t);
    std::vector<std::uint32_t>().swap(key);
    std::vector<std::uint32_t>().swap(placed);
    m_boxes.resize(count);
    m_planes.resize(count);
    runner(parts,
           [&](unsigned, std::size_t part)
           {
               forTetsOf(count, part,
                         [&](std::size_t place)
                         {
                             const auto& w = tets[m_wrapper[place]];
                             kdtreeBounds(w, m_boxes[place][0], m_boxes[place][1]);
                             for (std::size_t f = 0; f < 4; ++f)
                             {
                                 const auto& face = ci::geometry::TetOctreeWrapper::kFaces[f];
                                 m_planes[place][f] =
                                     trianglePlane(w.corner(face[0]), w.corner(face[1]), w.corner(face[2]));
                             }
                         });
           });
}

template <class F> void TetHitGrid::forEachCellOf(std::size_t place, F&& f) const
{
    // The cells of the widened box's corners bound those it meets, because a
    // cell's index never decreases along an axis, and a point the hit test
    // accepts lies within those corners.
    const vec3_t& lo = m_boxes[place][0];
    const vec3_t& hi = m_boxes[place][1];
    std::array<std::uint32_t, 3> first{};
    std::array<std::uint32_t, 3> last{};
    for (int k = 0; k < 3; ++k)
    {
        first[static_cast<std::size_t>(k)] = cellIndex(k, axis(lo, k) - m_tolerance);
        last[static_cast<std::size_t>(k)] = cellIndex(k, axis(hi, k) + m_tolerance);
    }
    for (std::size_t i = first[0]; i <= last[0]; ++i)
        for (std::size_t j = first[1]; j <= last[1]; ++j)
            for (std::size_t l = first[2]; l <= last[2]; ++l)
                f((i * m_cells[1] + j) * m_cells[2] + l);
}

bool TetHitGrid::listTetsOfCells(const sim::fem::part_runner& runner)
{
    // Each tetrahedron in every cell its widened box meets: counted first,
    // then placed from each cell's start.
    const std::size_t count = m_boxes.size();
    const std::size_t parts = partsOf(count);
    const std::size_t cells = cellCount();
    const auto counts = std::make_unique<std::atomic<std::uint32_t>[]>(cells);
    std::vector<std::size_t> perPart(parts, 0);
    runner(parts,
           [&](unsigned, std::size_t part)
           {
               std::size_t entries = 0;
               forTetsOf(count, part,
                         [&](std::size_t t)
                         {
                             forEachCellOf(t,
                                           [&](std::size_t c)
                                           {
                                               counts[c].fetch_add(1, std::memory_order_relaxed);
                                               ++entries;
                                           });
                         });
               perPart[part] = entries;
           });
    std::size_t total = 0;
    for (const std::size_t entries : perPart)
        total += entries;
    if (total >= std::numeric_limits<std::uint32_t>::max())
        return false;
    m_cellStart.resize(cells + 1);
    std::uint32_t start = 0;
    for (std::size_t c = 0; c < cells; ++c)
    {
        m_cellStart[c] = start;
        start += counts[c].load(std::memory_order_relaxed);
        // The fill below counts up from each cell's start.
        counts[c].store(m_cellStart[c], std::memory_order_relaxed);
    }
    m_cellStart[cells] = start;
    // The order within a cell differs between runs; the answers do not
    // depend on it.
    m_entries.resize(total);
    runner(parts,
           [&](unsigned, std::size_t part)
           {
               forTetsOf(count, part,
                         [&](std::size_t t)
                         {
                             forEachCellOf(t,
                                           [&](std::size_t c) {
                                               m_entries[counts[c].fetch_add(1, std::memory_order_relaxed)] =
                                                   static_cast<std::uint32_t>(t);
                                           });
                         });
           });
    return true;
}

std::uint32_t TetHitGrid::cellIndex(int k, double x) const
{
    const auto a = static_cast<std::size_t>(k);
    const double f = (x - axis(m_origin, k)) * m_inverseCell[a];
    if (!(f > 0.0))
        return 0;
    if (f >= static_cast<double>(m_cells[a]))
        return m_cells[a] - 1;
    return std::min(static_cast<std::uint32_t>(f), m_cells[a] - 1);
}

TetHitGrid::Answer TetHitGrid::find(const vec3_t& p, int& tet) const
{
    // A point with a non-finite coordinate passes every plane test: the
    // octree's order decides.
    if (m_cellStart.empty() || !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)))
        return Answer::Several;
    const std::size_t c =
        (static_cast<std::size_t>(cellIndex(0, p.x)) * m_cells[1] + cellIndex(1, p.y)) * m_cells[2] +
        cellIndex(2, p.z);
    const std::uint32_t begin = m_cellStart[c];
    const std::uint32_t end = m_cellStart[c + 1];
    // The boxes of a cell's tetrahedra lie apart in memory: all on their way
    // before the first is tested.
    for (std::uint32_t e = begin; e < end; ++e)
        ci::numeric::prefetch(&m_boxes[m_entries[e]]);
    int found = -1;
    for (std::uint32_t e = begin; e < end; ++e)
    {
        const std::uint32_t t = m_entries[e];
        const vec3_t& lo = m_boxes[t][0];
        const vec3_t& hi = m_boxes[t][1];
        // TetOctreeWrapper::hits, on the planes kept.
        if (!ci::geometry::TetOctreeWrapper::nearBox(p, lo, hi, m_tolerance))
            continue;
        bool inside = true;
        for (const TrianglePlane& plane : m_planes[t])
            if (plane.distance(p) < -m_tolerance)
            {
                inside = false;
                break;
            }
        if (!inside)
            continue;
        if (found >= 0)
            return Answer::Several;
        found = static_cast<int>(t);
    }
    if (found < 0)
        return Answer::None;
    tet = static_cast<int>(m_wrapper[static_cast<std::size_t>(found)]);
    return Answer::One;
}

} // namespace ci::heat_conduction_3d

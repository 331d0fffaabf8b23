/*
 * Builds structured tetrahedral cube models on top of the 2D line generators. Each cell is split
 * into six tetrahedra, which are collected in groups of bounded size, and then the two x sides are
 * covered with triangles that become either fixed nodes or convection elements. Edge middles go
 * through one map shared by the volume and the sides, so both must cut the cell faces along the
 * same diagonals. The fixed list and the node count are settled only after both sides are done.
 */
#include "BenchModel3D.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace fem_bench
{

Grid3D uniform_grid_3d(int cells, double size)
{
    const Grid g = uniform_grid(cells, cells, size, size);
    return {g.xs, g.ys, g.xs};
}

Grid3D graded_grid_3d(int cells, double size, double ratio)
{
    const std::vector<double> lines = graded_lines(cells, size, ratio);
    return {lines, lines, lines};
}

template <class Traits>
Model<Traits> make_model_3d(const Grid3D& grid, const std::function<double(double, double, double)>& lambda,
                            double rho_c, const BoundarySides& sides, long* evaluations)
{
    using Point = typename Traits::point_t;
    using Domain = typename Traits::tetrahedron_shape_t::domain_type;
    constexpr bool quadratic = Traits::tetrahedron_shape_t::node_count == 10;
    const int nx = static_cast<int>(grid.xs.size()) - 1, ny = static_cast<int>(grid.ys.size()) - 1,
              nz = static_cast<int>(grid.zs.size()) - 1;
    // x runs fastest, then y, then z: with nx = ny = 2, corner(1, 2, 1) is (1 * 3 + 2) * 3 + 1 =
    // 16.
    const auto corner = [&](int i, int j, int k)
    { return static_cast<unsigned>((k * (ny + 1) + j) * (nx + 1) + i); };
    const auto point = [&](const int* at) { return Point(grid.xs[at[0]], grid.ys[at[1]], grid.zs[at[2]]); };

    Model<Traits> model;
    unsigned next = static_cast<unsigned>((nx + 1) * (ny + 1) * (nz + 1));
    std::unordered_map<std::uint64_t, unsigned> middles;
    const auto middle = [&](unsigned a, unsigned b)
    {
        // The smaller corner goes in the upper half, so an edge has one key whichever end comes
        // first: (3, 7) and (7, 3) both give 3 << 32 | 7. The cast comes before the shift because
        // a 32-bit value cannot be shifted by 32.
        const std::uint64_t key = a < b ? (std::uint64_t(a) << 32 | b) : (std::uint64_t(b) << 32 | a);
        // emplace leaves an existing entry alone, so `next` is used up only when the edge is new.
        const auto inserted = middles.emplace(key, next);
        if (inserted.second)
            ++next;
        return inserted.first->second;
    };

    // Groups of the size the 3D steps make, so that a release while
    // assembling frees blocks as large as theirs.
    constexpr std::size_t kGroupSize = ci::heat_conduction_3d::StepSimulator::kGroupSize;
    const std::size_t tetrahedra = static_cast<std::size_t>(6) * nx * ny * nz;
    // Division rounded up: 6 tetrahedra in groups of 4 would need (6 + 3) / 4 = 2 groups.
    model.domain.reserve((tetrahedra + kGroupSize - 1) / kGroupSize);
    typename Traits::domain_group1_t group;
    group.elements.reserve(std::min(tetrahedra, kGroupSize));
    const typename Traits::storage_function_t storage([rho_c](const Domain&) { return rho_c; });
    // Each row is an order in which to step along the three axes from the cell's low corner to its
    // high one. Every face is then cut from its low to its high corner, so neighbouring cells
    // agree on the diagonal they share.
    const int permutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
            {
                const double l =
                    lambda(0.5 * (grid.xs[i] + grid.xs[i + 1]), 0.5 * (grid.ys[j] + grid.ys[j + 1]),
                           0.5 * (grid.zs[k] + grid.zs[k + 1]));
                const typename Traits::lambda_t lv(l, l, l);
                typename Traits::conduction_function_t conduction;
                if (evaluations)
                    conduction = typename Traits::conduction_function_t(
                        [lv, evaluations](const Domain&)
                        {
                            ++*evaluations;
                            return lv;
                        });
                else
                    conduction = typename Traits::conduction_function_t([lv](const Domain&) { return lv; });
                for (const auto& perm : permutations)
                {
                    int at[4][3] = {{i, j, k}};
                    // Each corner is the previous one moved by one cell along the next axis. For
                    // {1, 2, 0} from (0, 0, 0) the corners are (0, 1, 0), (0, 1, 1) and (1, 1, 1).
                    for (int step = 1; step < 4; ++step)
                    {
                        for (int c = 0; c < 3; ++c)
                            at[step][c] = at[step - 1][c];
                        ++at[step][perm[step - 1]];
                    }
                    unsigned nodes[10] = {};
                    for (int c = 0; c < 4; ++c)
                        nodes[c] = corner(at[c][0], at[c][1], at[c][2]);
                    if (quadratic)
                    {
                        // Fixes which edge each of the nodes 4 to 9 lies on. Node 7, between
                        // corners 0 and 3, is on the main diagonal and is shared by all six
                        // tetrahedra of the cell.
                        const int edges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
                        for (int e = 0; e < 6; ++e)
                            nodes[4 + e] = middle(nodes[edges[e][0]], nodes[edges[e][1]]);
                    }
                    group.elements.emplace_back(nodes, point(at[0]), point(at[1]), point(at[2]), point(at[3]),
                                                conduction, storage);
                    // The full group is stored before the next reserve, which counts the stored
                    // groups to find how many tetrahedra remain. If the last group fills exactly,
                    // the new one stays empty and is not stored after the loops.
                    if (group.elements.size() == kGroupSize)
                    {
                        model.domain.push_back(std::move(group));
                        group = typename Traits::domain_group1_t();
                        group.elements.reserve(
                            std::min(tetrahedra - kGroupSize * model.domain.size(), kGroupSize));
                    }
                }
            }
    if (!group.elements.empty())
        model.domain.push_back(std::move(group));

    // The two x sides: their square faces cut along the diagonal the
    // tetrahedra use, with the middles of those triangles' edges.
    typename Traits::boundary_group2_t convection;
    const double h = sides.h, ta = sides.ta;
    // `i` is the index of the grid plane, 0 or nx. A convective side adds elements to
    // `convection`, a fixed one adds its nodes to model.fixed.
    const auto side = [&](int i, double temperature, bool convective)
    {
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
            {
                // The corners go round the square, and both triangles share 0-2, from low to high
                // as in the tetrahedra. Along the other diagonal, middle() would create a node
                // that no tetrahedron has.
                const int square[4][3] = {{i, j, k}, {i, j + 1, k}, {i, j + 1, k + 1}, {i, j, k + 1}};
                const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
                for (const auto& t : triangles)
                {
                    unsigned nodes[6] = {};
                    for (int c = 0; c < 3; ++c)
                        nodes[c] = corner(square[t[c]][0], square[t[c]][1], square[t[c]][2]);
                    // Edges 0-1, 1-2 and 2-0; the modulo closes the last one.
                    if (quadratic)
                        for (int e = 0; e < 3; ++e)
                            nodes[3 + e] = middle(nodes[e], nodes[(e + 1) % 3]);
                    // The fixed branch stops at 3 nodes for linear elements, as the unused zeros
                    // in `nodes` would otherwise fix corner 0.
                    if (convective)
                        convection.elements.emplace_back(
                            nodes, point(square[t[0]]), point(square[t[1]]), point(square[t[2]]),
                            typename Traits::convection_t(
                                typename Traits::h_function_t([h](const auto&) { return h; }),
                                typename Traits::Ta_function_t([ta](const auto&) { return ta; })));
                    else
                        for (int e = 0; e < (quadratic ? 6 : 3); ++e)
                            model.fixed.emplace_back(nodes[e], temperature);
                }
            }
    };
    side(0, sides.left_temperature, false);
    side(nx, sides.right_temperature, sides.right_convection);
    if (!convection.elements.empty())
        model.boundary.push_back(std::move(convection));

    // A node shared by several side triangles is fixed once.
    std::sort(model.fixed.begin(), model.fixed.end());
    // unique drops only adjacent equals, hence the sort. One linear cell gives 6 entries on a side
    // for its 4 corners. Repeats match in temperature too, because the two sides have no node in
    // common.
    model.fixed.erase(std::unique(model.fixed.begin(), model.fixed.end()), model.fixed.end());
    // For one quadratic cell this is 8 corners plus 19 edges, 27 nodes.
    model.nodes = next;
    return model;
}

template Model<Linear3D> make_model_3d<Linear3D>(const Grid3D&,
                                                 const std::function<double(double, double, double)>&, double,
                                                 const BoundarySides&, long*);
template Model<Quadratic3D> make_model_3d<Quadratic3D>(const Grid3D&,
                                                       const std::function<double(double, double, double)>&,
                                                       double, const BoundarySides&, long*);

} // namespace fem_bench

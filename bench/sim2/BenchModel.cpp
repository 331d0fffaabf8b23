/*
 * Turns grid lines into 2D triangle models that the solvers can take as they are. The grid
 * functions yield line positions along x and y, and make_model walks the cells between them,
 * emitting two triangles each and numbering the edge middles as it goes. The pass over the left
 * and right sides comes last, because it looks up middle numbers in the tables the triangles have
 * filled. The bottom and top sides get no boundary entry.
 */
#include "BenchModel.h"

#include <cmath>

namespace fem_bench
{

Grid uniform_grid(int cells_x, int cells_y, double width, double height)
{
    Grid g;
    for (int i = 0; i <= cells_x; ++i)
        g.xs.push_back(width * i / cells_x);
    for (int j = 0; j <= cells_y; ++j)
        g.ys.push_back(height * j / cells_y);
    return g;
}

// Sizes are first built with s0 = 1 and then scaled by length / total. With 3 cells, length 7 and
// ratio 4, q is 2, the sizes are 1, 2, 4 with total 7, and the lines fall at 0, 1, 3, 7.
std::vector<double> graded_lines(int cells, double length, double ratio)
{
    // Cell k has size s0 q^k with q^(cells-1) = ratio.
    const double q = std::pow(ratio, 1.0 / (cells - 1));
    std::vector<double> lines{0.0};
    double size = 1.0, total = 0.0;
    std::vector<double> sizes;
    for (int k = 0; k < cells; ++k, size *= q)
    {
        sizes.push_back(size);
        total += size;
    }
    double x = 0.0;
    for (double s : sizes)
        lines.push_back(x += s * length / total);
    // The running sum can end a rounding error away from length, so the last line is set exactly.
    lines.back() = length;
    return lines;
}

Grid graded_grid(int cells_x, int cells_y, double width, double height, double ratio)
{
    return {graded_lines(cells_x, width, ratio), graded_lines(cells_y, height, ratio)};
}

// The grid needs at least two lines each way. A null `evaluations` gives plain conductivity
// functions without a counter.
template <class Traits>
Model<Traits> make_model(const Grid& grid, const std::function<double(double, double)>& lambda, double rho_c,
                         const BoundarySides& sides, long* evaluations)
{
    using Point = typename Traits::point_t;
    using Domain = typename Traits::triangle_shape_t::domain_type;
    constexpr bool quadratic = Traits::triangle_shape_t::node_count == 6;
    const int nx = static_cast<int>(grid.xs.size()) - 1, ny = static_cast<int>(grid.ys.size()) - 1;
    const unsigned corners = static_cast<unsigned>((nx + 1) * (ny + 1));
    // With nx = 2 a row holds 3 corners, so corner(1, 1) is 1 * 3 + 1 = 4.
    const auto corner = [&](int i, int j) { return static_cast<unsigned>(j * (nx + 1) + i); };
    const auto point = [&](int i, int j) { return Point(grid.xs[i], grid.ys[j]); };

    Model<Traits> model;
    // Corners take 0 to corners - 1, so no middle node can have number 0.
    unsigned next = corners;
    // Middle nodes of horizontal, vertical and diagonal edges, numbered when
    // first met.
    std::vector<unsigned> horizontal, vertical, diagonal;
    if (quadratic)
    {
        // One slot per edge: nx on each of ny + 1 lines, nx + 1 in each of ny rows, and one
        // diagonal per cell.
        horizontal.assign(static_cast<std::size_t>(nx) * (ny + 1), 0u);
        vertical.assign(static_cast<std::size_t>(nx + 1) * ny, 0u);
        diagonal.assign(static_cast<std::size_t>(nx) * ny, 0u);
    }
    const auto number = [&next](unsigned& slot)
    {
        // Zero marks an edge not met yet. The second triangle on an edge finds the slot filled and
        // gets the same node, which ties the two elements together.
        if (slot == 0)
            slot = next++;
        return slot;
    };
    const auto h_mid = [&](int i, int j) { return number(horizontal[static_cast<std::size_t>(j) * nx + i]); };
    const auto v_mid = [&](int i, int j) { return number(vertical[static_cast<std::size_t>(j) * (nx + 1) + i]); };
    const auto d_mid = [&](int i, int j) { return number(diagonal[static_cast<std::size_t>(j) * nx + i]); };

    typename Traits::domain_group1_t group;
    group.elements.reserve(static_cast<std::size_t>(2) * nx * ny);
    const typename Traits::storage_function_t storage([rho_c](const Domain&) { return rho_c; });
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            const double cx = 0.5 * (grid.xs[i] + grid.xs[i + 1]), cy = 0.5 * (grid.ys[j] + grid.ys[j + 1]);
            // Sampled once at the cell's centre, so both triangles share one value.
            const double l = lambda(cx, cy);
            const typename Traits::lambda_t lv(l, l);
            typename Traits::conduction_function_t conduction;
            // The function keeps the raw pointer, so the counter must outlive the model and
            // whatever holds its functions.
            if (evaluations)
                conduction = typename Traits::conduction_function_t([lv, evaluations](const Domain&)
                                                                    {
                                                                        ++*evaluations;
                                                                        return lv;
                                                                    });
            else
                conduction = typename Traits::conduction_function_t([lv](const Domain&) { return lv; });
            // Lower-right triangle (a, b, c) and upper-left (a, c, d), diagonal a-c.
            const unsigned a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
            unsigned lower[6] = {a, b, c, 0, 0, 0}, upper[6] = {a, c, d, 0, 0, 0};
            if (quadratic)
            {
                // Entries 3, 4, 5 are the middles of edges 0-1, 1-2 and 2-0. On a single cell the
                // corners are 0 to 3, lower gets middles 4, 5, 6 and upper 6, 7, 8, with 6 the
                // shared diagonal: 9 nodes in all.
                lower[3] = h_mid(i, j);
                lower[4] = v_mid(i + 1, j);
                lower[5] = d_mid(i, j);
                upper[3] = d_mid(i, j);
                upper[4] = h_mid(i, j + 1);
                upper[5] = v_mid(i, j);
            }
            group.elements.emplace_back(lower, point(i, j), point(i + 1, j), point(i + 1, j + 1), conduction,
                                        storage);
            group.elements.emplace_back(upper, point(i, j), point(i + 1, j + 1), point(i, j + 1), conduction,
                                        storage);
        }
    model.domain.push_back(std::move(group));
    // The count is final here, since the sides below only meet edges that already have numbers.
    model.nodes = next;

    // Fixed sides, with the middle nodes on them.
    for (int j = 0; j <= ny; ++j)
    {
        model.fixed.emplace_back(corner(0, j), sides.left_temperature);
        if (!sides.right_convection)
            model.fixed.emplace_back(corner(nx, j), sides.right_temperature);
        // There is one more row of corners than of vertical edges, so the last j has no middle.
        if (quadratic && j < ny)
        {
            model.fixed.emplace_back(v_mid(0, j), sides.left_temperature);
            if (!sides.right_convection)
                model.fixed.emplace_back(v_mid(nx, j), sides.right_temperature);
        }
    }
    if (sides.right_convection)
    {
        typename Traits::boundary_group2_t convection;
        // Copied so that the stored functions do not refer to `sides`, which a caller may pass as
        // a temporary.
        const double h = sides.h, ta = sides.ta;
        for (int j = 0; j < ny; ++j)
        {
            const unsigned nodes[3] = {corner(nx, j), corner(nx, j + 1), quadratic ? v_mid(nx, j) : 0u};
            convection.elements.emplace_back(
                nodes, point(nx, j), point(nx, j + 1),
                typename Traits::convection_t(
                    typename Traits::h_function_t([h](const typename Traits::segment_shape_t::domain_type&) { return h; }),
                    typename Traits::Ta_function_t([ta](const typename Traits::segment_shape_t::domain_type&) { return ta; })));
        }
        model.boundary.push_back(std::move(convection));
    }
    return model;
}

// The template's body is visible only in this source, so a further traits type needs its own
// instantiation here to link.
template Model<Linear> make_model<Linear>(const Grid&, const std::function<double(double, double)>&, double,
                                          const BoundarySides&, long*);
template Model<Quadratic> make_model<Quadratic>(const Grid&, const std::function<double(double, double)>&, double,
                                                const BoundarySides&, long*);

} // namespace fem_bench

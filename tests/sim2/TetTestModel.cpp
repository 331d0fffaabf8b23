/*
 * Builds tetrahedral test models of a cube. make_cube_mesh cuts a grid of cells into tetrahedra,
 * finds the boundary faces by counting how often each face occurs, and labels each with the cube
 * side it lies on. make_tet_model then combines that mesh with property callbacks into typed
 * element groups, using the side labels to choose boundary conditions. irregularProperties
 * supplies one ready set of such callbacks, with strong jumps and several kinds of boundary.
 */
#include "TetTestModel.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <random>

namespace sim2_test
{

TetMesh make_cube_mesh(int n, const Point3& origin, double size, bool quadratic, unsigned seed, double jitter,
                       bool shuffle)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const int side = n + 1;
    const std::size_t corners = static_cast<std::size_t>(side) * side * side;
    std::vector<unsigned> number(corners);
    std::iota(number.begin(), number.end(), 0u);
    if (shuffle)
        std::shuffle(number.begin(), number.end(), random);
    // Position in x-fastest order: with n = 2, side is 3 and (1, 2, 0) gives 7. The result is a
    // grid position, which number turns into a node number.
    const auto grid = [side](int i, int j, int k)
    { return static_cast<std::size_t>((k * side + j) * side + i); };

    TetMesh mesh;
    mesh.corner_count = corners;
    mesh.points.resize(corners);
    // Integer grid position of each corner, stored by node number. It lets the side test below
    // compare exactly, without rounding in the coordinates.
    std::vector<std::array<int, 3>> index(corners);
    const double h = size / n;
    for (int k = 0; k <= n; ++k)
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
            {
                const int ijk[3] = {i, j, k};
                Point3 p;
                // Points on the surface are not moved, so the cube keeps flat sides. The generator
                // is drawn from for inner points only, three times each; n = 1 has none.
                const bool inner = i > 0 && i < n && j > 0 && j < n && k > 0 && k < n;
                for (unsigned c = 0; c < 3; ++c)
                    p[c] = origin[c] + ijk[c] * h + (inner ? jitter * h * unit(random) : 0.0);
                mesh.points[number[grid(i, j, k)]] = p;
                index[number[grid(i, j, k)]] = {i, j, k};
            }

    std::map<std::pair<unsigned, unsigned>, unsigned> middles;
    const auto middle = [&](unsigned a, unsigned b)
    {
        // The sorted pair identifies an edge whichever way it is named, so all tetrahedra round an
        // edge share its middle node.
        const auto key = std::minmax(a, b);
        const auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        const unsigned m = static_cast<unsigned>(mesh.points.size());
        Point3 p;
        for (unsigned c = 0; c < 3; ++c)
            p[c] = 0.5 * (mesh.points[a][c] + mesh.points[b][c]);
        mesh.points.push_back(p);
        middles.emplace(key, m);
        return m;
    };

    // Every face of every tetrahedron, to find those seen once: the boundary.
    std::map<std::array<unsigned, 3>, std::pair<int, std::array<unsigned, 3>>> faces;
    // Each order of the three axes gives one tetrahedron: start at the low corner of the cell and
    // step along the axes in that order to the opposite corner. Order {1, 0, 2} visits (0,0,0),
    // (0,1,0), (1,1,0), (1,1,1). All cells are cut alike, so the diagonals on shared cell faces
    // coincide and the mesh fits together.
    const int permutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                for (const auto& perm : permutations)
                {
                    int at[3] = {i, j, k};
                    std::vector<unsigned> t{number[grid(at[0], at[1], at[2])]};
                    for (int step = 0; step < 3; ++step)
                    {
                        ++at[perm[step]];
                        t.push_back(number[grid(at[0], at[1], at[2])]);
                    }
                    if (quadratic)
                    {
                        // The corners are copied out because t grows in the loop. The middles
                        // follow as edges 0-1, 1-2, 2-0, 0-3, 1-3, 2-3, giving ten nodes.
                        const unsigned a = t[0], b = t[1], c = t[2], d = t[3];
                        for (const auto& e :
                             {std::make_pair(a, b), std::make_pair(b, c), std::make_pair(c, a),
                              std::make_pair(a, d), std::make_pair(b, d), std::make_pair(c, d)})
                            t.push_back(middle(e.first, e.second));
                    }
                    // Face number m leaves out corner m.
                    const unsigned face_of[4][3] = {
                        {t[1], t[2], t[3]}, {t[0], t[3], t[2]}, {t[0], t[1], t[3]}, {t[0], t[2], t[1]}};
                    for (const auto& f : face_of)
                    {
                        // Sorting makes the key independent of the order in which a tetrahedron
                        // lists the face, while the unsorted order is kept in the entry. A new
                        // entry starts with count 0.
                        std::array<unsigned, 3> key{f[0], f[1], f[2]};
                        std::sort(key.begin(), key.end());
                        auto& entry = faces[key];
                        ++entry.first;
                        entry.second = {f[0], f[1], f[2]};
                    }
                    mesh.tetrahedra.push_back(t);
                }

    // An inner face is counted twice and a boundary face once. For n = 1, six tetrahedra list 24
    // faces: 12 on the boundary and 6 inner ones seen twice. The map runs in order of node
    // numbers, so after a shuffle the boundary index says nothing about location; use the side
    // label for that.
    for (const auto& [key, entry] : faces)
    {
        if (entry.first != 1)
            continue;
        const auto& f = entry.second;
        // The label is 2 * axis, plus 1 on the high side: x = 0 gives 0, the high y side gives 3,
        // the high z side gives 5.
        int side_of = -1;
        for (unsigned c = 0; c < 3 && side_of < 0; ++c)
            for (const int value : {0, n})
                if (index[f[0]][c] == value && index[f[1]][c] == value && index[f[2]][c] == value)
                    side_of = static_cast<int>(2 * c) + (value == n ? 1 : 0);
        std::vector<unsigned> b{f[0], f[1], f[2]};
        if (quadratic)
        {
            // These edges already belong to a tetrahedron, so the lookups add no nodes.
            b.push_back(middle(f[0], f[1]));
            b.push_back(middle(f[1], f[2]));
            b.push_back(middle(f[2], f[0]));
        }
        mesh.boundary.push_back(b);
        mesh.side.push_back(side_of);
    }
    return mesh;
}

// Samples the properties at the centroid and keeps them constant over each tetrahedron. The mesh
// must be linear or quadratic to match Traits, since elements receive only a pointer to their node
// numbers.
template <class Traits> Model<Traits> make_tet_model(const TetMesh& mesh, const TetProperties& properties)
{
    using Lambda = typename Traits::lambda_t;
    using Domain = typename Traits::tetrahedron_shape_t::domain_type;
    typename Traits::domain_group1_t plain_first, plain_second;
    typename Traits::domain_group2_t generating;
    for (std::size_t t = 0; t < mesh.tetrahedra.size(); ++t)
    {
        const auto& nodes = mesh.tetrahedra[t];
        const Point3* p[4] = {&mesh.points[nodes[0]], &mesh.points[nodes[1]], &mesh.points[nodes[2]],
                              &mesh.points[nodes[3]]};
        Point3 centroid;
        for (unsigned c = 0; c < 3; ++c)
            centroid[c] = 0.25 * ((*p[0])[c] + (*p[1])[c] + (*p[2])[c] + (*p[3])[c]);
        const Lambda lambda = properties.lambda(centroid);
        const double rho_c = properties.rho_c(centroid);
        const typename Traits::conduction_function_t conduction([lambda](const Domain&) { return lambda; });
        const typename Traits::storage_function_t storage([rho_c](const Domain&) { return rho_c; });
        // Zero generation sends the element to the plain groups, which alternate by index. Note
        // the argument order: storage comes before generation here, whereas the triangle elements
        // take generation first.
        if (properties.generation && properties.generation(centroid) != 0.0)
            generating.elements.emplace_back(
                nodes.data(), *p[0], *p[1], *p[2], *p[3], conduction, storage,
                typename Traits::generation_t(
                    sim::fem::constant_function<double>(properties.generation(centroid))));
        else
            (t % 2 ? plain_second : plain_first)
                .elements.emplace_back(nodes.data(), *p[0], *p[1], *p[2], *p[3], conduction, storage);
    }
    Model<Traits> model;
    // Empty groups are left out, so the number of groups in the model depends on the mesh and the
    // properties.
    for (auto* g : {&plain_first, &plain_second})
        if (!g->elements.empty())
            model.domain.push_back(*g);
    if (!generating.elements.empty())
        model.domain.push_back(generating);

    typename Traits::boundary_group1_t flows;
    typename Traits::boundary_group2_t convections;
    for (std::size_t b = 0; b < mesh.boundary.size(); ++b)
    {
        const auto& nodes = mesh.boundary[b];
        const Point3& p0 = mesh.points[nodes[0]];
        const Point3& p1 = mesh.points[nodes[1]];
        const Point3& p2 = mesh.points[nodes[2]];
        double h = 0, ta = 0, q = 0;
        // Convection wins over flow when both callbacks would accept a face; a face accepted by
        // neither gets no boundary element.
        if (properties.convection && properties.convection(b, mesh.side[b], h, ta))
            convections.elements.emplace_back(
                nodes.data(), p0, p1, p2,
                typename Traits::convection_t(
                    typename Traits::h_function_t([h](const auto&) { return h; }),
                    typename Traits::Ta_function_t([ta](const auto&) { return ta; })));
        else if (properties.flow && properties.flow(b, mesh.side[b], q))
            flows.elements.emplace_back(nodes.data(), p0, p1, p2,
                                        typename Traits::flow_t(sim::fem::constant_function<double>(q)));
    }
    if (!flows.elements.empty())
        model.boundary.push_back(flows);
    if (!convections.elements.empty())
        model.boundary.push_back(convections);
    return model;
}

// Makes the template usable from other sources for these two element kinds.
template Model<Linear3D> make_tet_model<Linear3D>(const TetMesh&, const TetProperties&);
template Model<Quadratic3D> make_tet_model<Quadratic3D>(const TetMesh&, const TetProperties&);

// The callbacks capture rho_c by value because they outlive this call. Passing 0 removes heat
// storage everywhere.
TetProperties irregularProperties(double rho_c)
{
    TetProperties p;
    // Conductivity differs by axis and varies in space; its z component jumps from 0.035 to 160
    // where the centroid passes z = 0.5, a ratio of about 4600.
    p.lambda = [](const Point3& c) { return pt3(0.5 + c[0], 2.0 - 0.5 * c[1], c[2] > 0.5 ? 160.0 : 0.035); };
    p.rho_c = [rho_c](const Point3& c) { return rho_c * (1.0 + c[0] * c[2]); };
    // Only the column with x and y above 0.6 generates, so a sufficiently fine unit cube fills
    // both plain and generating groups.
    p.generation = [](const Point3& c) { return c[0] > 0.6 && c[1] > 0.6 ? -30.0 : 0.0; };
    p.convection = [](std::size_t, int side, double& h, double& ta)
    {
        // The values are written even for sides that are declined; the caller uses them only when
        // the result is true. Sides 0 and 2 convect, side 5 has the flow, and 1, 3 and 4 get no
        // element.
        h = side == 0 ? 7.7 : 25.0;
        ta = side == 0 ? 20.0 : -10.0;
        return side == 0 || side == 2;
    };
    p.flow = [](std::size_t, int side, double& q)
    {
        q = 4.0;
        return side == 5;
    };
    return p;
}

} // namespace sim2_test

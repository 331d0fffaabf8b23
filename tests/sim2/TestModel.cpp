/*
 * Builds two-dimensional finite element test models and solves them with Eigen as a reference. A
 * generated mesh and a set of material callbacks go into make_model, which sorts the elements into
 * typed groups; assemble_reference sums those groups into global sparse matrices, and
 * steady_reference solves the result for a stationary temperature. Node numbers tie the stages
 * together: they index the mesh points, the matrix rows and the fixed values alike. The assembly
 * is also instantiated for tetrahedral models, since it relies only on the interface of the
 * groups.
 */
#include "TestModel.h"
#include "TetTestModel.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace sim2_test
{

Mesh make_mesh(int nx, int ny, double x0, double x1, double y0, double y1, bool quadratic, unsigned seed,
               double jitter, bool shuffle)
{
    // One generator serves the shuffle, the jitter and the diagonals, in that order, so an added
    // or moved draw changes the later ones and gives another mesh for the same seed.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const int columns = nx + 1;
    const std::size_t corners = static_cast<std::size_t>(columns) * (ny + 1);
    // Maps a grid position, counted row by row, to its node number. Without shuffling it is the
    // identity, but code below must go through it and not assume that neighbours have consecutive
    // numbers.
    std::vector<unsigned> number(corners);
    std::iota(number.begin(), number.end(), 0u);
    if (shuffle)
        std::shuffle(number.begin(), number.end(), random);

    Mesh mesh;
    mesh.corner_count = corners;
    mesh.points.resize(corners);
    const double hx = (x1 - x0) / nx, hy = (y1 - y0) / ny;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
        {
            double x = x0 + i * hx, y = y0 + j * hy;
            // Only inner points move, so the outline stays the exact rectangle. With nx = 1 or ny
            // = 1 there are no inner points and jitter has no effect.
            if (i > 0 && i < nx && j > 0 && j < ny)
            {
                x += jitter * hx * unit(random);
                y += jitter * hy * unit(random);
            }
            mesh.points[number[j * columns + i]] = pt(x, y);
        }
    const auto id = [&](int i, int j) { return number[j * columns + i]; };

    std::map<std::pair<unsigned, unsigned>, unsigned> middles;
    const auto middle = [&](unsigned a, unsigned b)
    {
        // Ordering the pair makes a-b and b-a the same edge, so triangles sharing it get one
        // common middle node. minmax returns references to the two parameters, so the key must not
        // outlive this call; the map stores its own copies.
        const auto key = std::minmax(a, b);
        const auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        // The number is the size before the append, so middles follow the corners without gaps. A
        // 1 x 1 quadratic mesh has 4 corners and 5 edges, hence 9 points.
        const unsigned m = static_cast<unsigned>(mesh.points.size());
        mesh.points.push_back(
            pt(0.5 * (mesh.points[a][0] + mesh.points[b][0]), 0.5 * (mesh.points[a][1] + mesh.points[b][1])));
        middles.emplace(key, m);
        return m;
    };
    const auto add_triangle = [&](unsigned a, unsigned b, unsigned c)
    {
        std::vector<unsigned> t{a, b, c};
        if (quadratic)
        {
            // The order of the middles is part of the node layout: edges 0-1, 1-2, then 2-0.
            t.push_back(middle(a, b));
            t.push_back(middle(b, c));
            t.push_back(middle(c, a));
        }
        mesh.triangles.push_back(t);
    };
    std::bernoulli_distribution coin(0.5);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            // The four corners run counter-clockwise from the lower left, and both cuts keep that
            // sense. Either cut has all four cell sides as triangle edges, so neighbouring cells
            // fit whatever their coins say.
            const unsigned a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
            if (coin(random))
            {
                add_triangle(a, b, c);
                add_triangle(a, c, d);
            }
            else
            {
                add_triangle(a, b, d);
                add_triangle(b, c, d);
            }
        }
    // Must run after the triangles: their edges include every boundary edge, so middle() finds an
    // existing node here and adds none.
    const auto add_edge = [&](unsigned a, unsigned b)
    {
        std::vector<unsigned> e{a, b};
        if (quadratic)
            e.push_back(middle(a, b));
        mesh.boundary.push_back(e);
    };
    // The walk goes bottom, right, top, left, and its order defines the edge index passed to the
    // boundary callbacks. For nx = 3 and ny = 2, edges 0-2 are the bottom, 3-4 the right, 5-7 the
    // top and 8-9 the left.
    for (int i = 0; i < nx; ++i)
        add_edge(id(i, 0), id(i + 1, 0));
    for (int j = 0; j < ny; ++j)
        add_edge(id(nx, j), id(nx, j + 1));
    for (int i = nx; i > 0; --i)
        add_edge(id(i, ny), id(i - 1, ny));
    for (int j = ny; j > 0; --j)
        add_edge(id(0, j), id(0, j - 1));
    return mesh;
}

// Properties are sampled once per triangle at its centroid and stay constant over the element. The
// mesh must have been made with the quadratic flag that matches Traits, because the node lists are
// handed over without a length.
template <class Traits> Model<Traits> make_model(const Mesh& mesh, const Properties& properties)
{
    using Lambda = typename Traits::lambda_t;
    // Two groups of the same type, filled by even and odd triangle index, make the model hold more
    // than one group of a kind.
    typename Traits::domain_group1_t plain_first, plain_second;
    typename Traits::domain_group2_t generating;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        const auto& nodes = mesh.triangles[t];
        const Point& p0 = mesh.points[nodes[0]];
        const Point& p1 = mesh.points[nodes[1]];
        const Point& p2 = mesh.points[nodes[2]];
        const Point centroid((p0[0] + p1[0] + p2[0]) / 3.0, (p0[1] + p1[1] + p2[1]) / 3.0);
        const auto l = properties.lambda(centroid);
        const Lambda lambda(l.first, l.second);
        const double rho_c = properties.rho_c(centroid);
        const typename Traits::conduction_function_t conduction(
            [lambda](const typename Traits::triangle_shape_t::domain_type&) { return lambda; });
        const typename Traits::storage_function_t storage(
            [rho_c](const typename Traits::triangle_shape_t::domain_type&) { return rho_c; });
        // A generation of exactly zero counts as none, so such a triangle joins the plain groups.
        // The callback is tested first because calling an empty std::function throws.
        if (properties.generation && properties.generation(centroid) != 0.0)
            generating.elements.emplace_back(
                nodes.data(), p0, p1, p2, conduction,
                typename Traits::generation_t(
                    sim::fem::constant_function<double>(properties.generation(centroid))),
                storage);
        else
            (t % 2 ? plain_second : plain_first)
                .elements.emplace_back(nodes.data(), p0, p1, p2, conduction, storage);
    }
    Model<Traits> model;
    for (auto* g : {&plain_first, &plain_second})
        if (!g->elements.empty())
            model.domain.push_back(*g);
    if (!generating.elements.empty())
        model.domain.push_back(generating);

    typename Traits::boundary_group1_t flows;
    typename Traits::boundary_group2_t convections;
    for (std::size_t e = 0; e < mesh.boundary.size(); ++e)
    {
        const auto& nodes = mesh.boundary[e];
        const Point& p0 = mesh.points[nodes[0]];
        const Point& p1 = mesh.points[nodes[1]];
        double h = 0, ta = 0, q = 0;
        // Convection takes precedence: flow is asked only when convection is absent or declines
        // the edge. An edge that both decline gets no element.
        if (properties.convection && properties.convection(e, h, ta))
        {
            convections.elements.emplace_back(
                nodes.data(), p0, p1,
                typename Traits::convection_t(
                    typename Traits::h_function_t([h](const auto&) { return h; }),
                    typename Traits::Ta_function_t([ta](const auto&) { return ta; })));
        }
        else if (properties.flow && properties.flow(e, q))
        {
            typename Traits::boundary_element1_t b;
            b.shape.set(p0, p1);
            b.contribution.q = q;
            std::copy(nodes.begin(), nodes.end(), b.nodes.begin());
            flows.elements.push_back(b);
        }
    }
    if (!flows.elements.empty())
        model.boundary.push_back(flows);
    if (!convections.elements.empty())
        model.boundary.push_back(convections);
    return model;
}

namespace
{

struct ReferenceVisitor : boost::static_visitor<>
{
    // The sums live with the caller and are reached through pointers, so the const call operator
    // can still add to them.
    std::vector<Eigen::Triplet<double>>* k;
    std::vector<Eigen::Triplet<double>>* c;
    Eigen::VectorXd* f;

    template <class Group> void operator()(const Group& group) const
    {
        using Element = typename Group::element_type;
        for (const Element& e : group.elements)
            for (unsigned i = 0; i < Element::node_count; ++i)
            {
                // Visits every (i, j) pair, not just one triangle of the matrix, so the reference
                // does not depend on symmetry.
                for (unsigned j = 0; j < Element::node_count; ++j)
                {
                    sim::mat<double, 1, 1> kij, cij;
                    e.add_stiffness(group.integrator, i, j, kij);
                    e.add_storage(group.integrator, i, j, cij);
                    k->emplace_back(e.node(i), e.node(j), kij[0]);
                    c->emplace_back(e.node(i), e.node(j), cij[0]);
                }
                sim::mat<double, 1, 1> fi;
                e.add_load(group.integrator, i, fi);
                (*f)[e.node(i)] += fi[0];
            }
    }
};

} // namespace

// n is the total number of nodes, middles included, and must exceed every node number used by the
// model.
template <class Traits> Assembled assemble_reference(std::size_t n, const Model<Traits>& model)
{
    std::vector<Eigen::Triplet<double>> k, c;
    Assembled a;
    a.f = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(n));
    const ReferenceVisitor visitor{{}, &k, &c, &a.f};
    for (const auto& g : model.domain)
        boost::apply_visitor(visitor, g);
    for (const auto& g : model.boundary)
        boost::apply_visitor(visitor, g);
    a.k.resize(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
    a.c.resize(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
    // setFromTriplets adds up entries with the same row and column, which is what performs the
    // assembly: a node shared by six triangles contributes six diagonal entries that become one.
    a.k.setFromTriplets(k.begin(), k.end());
    a.c.setFromTriplets(c.begin(), c.end());
    return a;
}

Eigen::VectorXd steady_reference(const Assembled& a, const Fixed& fixed)
{
    const Eigen::Index n = a.f.size();
    std::vector<Eigen::Index> index(static_cast<std::size_t>(n), 0);
    // Stays zero at the free nodes, so the product with K below picks up the fixed columns only.
    Eigen::VectorXd t = Eigen::VectorXd::Zero(n);
    for (const auto& [node, value] : fixed)
    {
        index[node] = -1;
        t[node] = value;
    }
    Eigen::Index m = 0;
    // Turns the marks into row numbers of the reduced system. With 4 nodes and node 1 fixed, index
    // becomes 0, -1, 1, 2 and m is 3. The first free node gets 0 again, which is harmless as each
    // entry is tested once.
    for (Eigen::Index i = 0; i < n; ++i)
        if (index[static_cast<std::size_t>(i)] == 0)
            index[static_cast<std::size_t>(i)] = m++;
        else
            index[static_cast<std::size_t>(i)] = -1;
    // -f - K_free,fixed T_fixed on the free rows.
    const Eigen::VectorXd rhs_full = -a.f - a.k * t;
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::VectorXd rhs(m);
    for (Eigen::Index i = 0; i < n; ++i)
        if (index[static_cast<std::size_t>(i)] >= 0)
            rhs[index[static_cast<std::size_t>(i)]] = rhs_full[i];
    for (int col = 0; col < a.k.outerSize(); ++col)
        for (Eigen::SparseMatrix<double>::InnerIterator it(a.k, col); it; ++it)
        {
            const auto r = index[static_cast<std::size_t>(it.row())],
                       c = index[static_cast<std::size_t>(it.col())];
            if (r >= 0 && c >= 0)
                entries.emplace_back(r, c, it.value());
        }
    // With every node fixed there is nothing to solve, and t already holds the prescribed values.
    if (m == 0)
        return t;
    Eigen::SparseMatrix<double> kff(m, m);
    kff.setFromTriplets(entries.begin(), entries.end());
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu(kff);
    const Eigen::VectorXd x = lu.solve(rhs);
    for (Eigen::Index i = 0; i < n; ++i)
        if (index[static_cast<std::size_t>(i)] >= 0)
            t[i] = x[index[static_cast<std::size_t>(i)]];
    return t;
}

// The templates are defined in this source file, so other sources can link only against the
// instantiations listed here; a new Traits needs its own line.
template Model<Linear> make_model<Linear>(const Mesh&, const Properties&);
template Model<Quadratic> make_model<Quadratic>(const Mesh&, const Properties&);
template Assembled assemble_reference<Linear>(std::size_t, const Model<Linear>&);
template Assembled assemble_reference<Quadratic>(std::size_t, const Model<Quadratic>&);
template Assembled assemble_reference<Linear3D>(std::size_t, const Model<Linear3D>&);
template Assembled assemble_reference<Quadratic3D>(std::size_t, const Model<Quadratic3D>&);

} // namespace sim2_test

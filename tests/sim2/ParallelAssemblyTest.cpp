// The steady assembly and the error estimator spread over threads: on an irregular tetrahedral mesh
// with shuffled node numbers, a conductivity that varies inside each tetrahedron, generation,
// convection and an imposed flow, the parallel assembly gives the reduced system of the serial
// row-map assembly bit for bit, and the parallel estimator the serial estimates bit for bit, on 1,
// 3 and 8 threads (the threads are real; the parts are shared out as they come).
#include "MathLibrary.h"
#include "ReducedSystemCheck.h"
#include "TestThreads.h"
#include "TetTestModel.h"

#include "fem/part_runner.h"
#include "torviIPP.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace parallel_assembly_test
{

using namespace sim2_test;

template <class Traits> using Steady = ci::heat_conduction_3d::steady_solver_t<Traits>;

class ParallelAssemblyTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        load_math_library();
        torviIPPLoad();
    }
};

// A conductivity that also varies inside each tetrahedron, so that every
// quadrature point of every element adds its own terms.
template <class Traits> void varyInside(Model<Traits>& model)
{
    std::size_t tetrahedra = 0;
    for (auto& group : model.domain)
        boost::apply_visitor(
            [&](auto& g)
            {
                for (auto& e : g.elements)
                {
                    const double base = 0.5 + 0.1 * static_cast<double>(tetrahedra++ % 7);
                    e.c0.lambda.function = [base](const auto& l)
                    { return pt3(base * (1.0 + l[0]), base * (2.0 - l[1] * l[2]), base + l[3] / 3.0); };
                }
            },
            group);
}

// The nodes of one side of a cube mesh fixed at base plus their coordinate
// along `axis` (a node on several faces listed once per face).
Fixed fixedSide(const TetMesh& mesh, int side, double base, unsigned axis)
{
    Fixed fixed;
    for (std::size_t b = 0; b < mesh.boundary.size(); ++b)
        if (mesh.side[b] == side)
            for (unsigned node : mesh.boundary[b])
                fixed.emplace_back(node, base + mesh.points[node][axis]);
    return fixed;
}

template <class Traits> void checkParallelAssembly()
{
    using Solver = Steady<Traits>;
    const bool quadratic = is_quadratic_3d<Traits>;
    const TetMesh mesh = make_cube_mesh(quadratic ? 3 : 5, pt3(0.3, -0.2, 0.1), 1.3, quadratic, 17);
    const auto n = static_cast<unsigned>(mesh.points.size());
    auto model = make_tet_model<Traits>(mesh, irregularProperties());
    varyInside(model);
    ASSERT_GT(model.domain.size(), 1u);
    const Fixed fixed = fixedSide(mesh, 4, 3.0, 0);

    typename Solver::matrix_t k(n);
    std::vector<double> f(n, 0.0);
    Solver::assemble(k, f, model.domain, model.boundary, false);
    const auto expected = Solver::reduce(k, f, fixed);
    for (const unsigned workers : {1u, 3u, 8u})
        for (const bool release : {false, true})
        {
            SCOPED_TRACE(testing::Message() << workers << " threads, release " << release);
            auto copy = model;
            const auto assembled =
                Solver::assemble_compressed(n, copy.domain, copy.boundary, release, threads(workers));
            expect_same_reduced_system(Solver::reduce(assembled, fixed), expected);
            EXPECT_EQ(copy.domain.empty(), release);
        }
}

TEST_F(ParallelAssemblyTest, ParallelAssemblyEqualsSerialBitForBit)
{
    {
        SCOPED_TRACE("linear");
        checkParallelAssembly<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkParallelAssembly<Quadratic3D>();
    }
}

// The linear model's compressed assembly, serial and on 3 threads, against
// the row-map assembly bit for bit; `check` also sees each compressed
// assembly before its reduction.
template <class Check>
void expectRowMapBits(const Model<Linear3D>& model, unsigned n, const Fixed& fixed, const Check& check)
{
    using Solver = Steady<Linear3D>;
    typename Solver::matrix_t k(n);
    std::vector<double> f(n, 0.0);
    auto serial = model;
    Solver::assemble(k, f, serial.domain, serial.boundary, false);
    const auto expected = Solver::reduce(k, f, fixed);
    for (const unsigned workers : {1u, 3u})
    {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        auto copy = model;
        const auto assembled =
            Solver::assemble_compressed(n, copy.domain, copy.boundary, true, threads(workers));
        check(assembled);
        expect_same_reduced_system(Solver::reduce(assembled, fixed), expected);
    }
}

// The entry table of small elements: an element that lists one node twice
// (both its pairs on that node go to the one diagonal entry, in the row-map
// assembly's order) and nodes that no element holds (no row entries) give the
// row-map assembly's system bit for bit, serial and on threads.
TEST_F(ParallelAssemblyTest, RepeatedNodesAndUnusedNodesKeepTheSerialBits)
{
    const TetMesh mesh = make_cube_mesh(4, pt3(0.2, 0.1, 0.0), 1.0, false, 11);
    const auto n = static_cast<unsigned>(mesh.points.size()) + 5;
    auto model = make_tet_model<Linear3D>(mesh, irregularProperties());
    varyInside(model);
    boost::apply_visitor(
        [](auto& g)
        {
            auto& e = g.elements[g.elements.size() / 3];
            e.nodes[3] = e.nodes[1];
        },
        model.domain[0]);
    const Fixed fixed = fixedSide(mesh, 1, 1.0, 1);
    expectRowMapBits(model, n, fixed,
                     [n](const auto& assembled)
                     {
                         for (unsigned unused = n - 5; unused < n; ++unused)
                             EXPECT_EQ(assembled.row_starts[unused], assembled.row_starts[unused + 1]);
                     });
}

// The entry table holds a pair's place in its row in one byte. A node that
// every element lists (its row then holds nearly every node, far more than a
// byte places) makes the assembly find the entries in their rows instead; the
// system is still the row-map assembly's bit for bit, serial and on threads,
// as it is on the same mesh with short rows only.
TEST_F(ParallelAssemblyTest, ARowTooLongForTheEntryTableKeepsTheSerialBits)
{
    const TetMesh mesh = make_cube_mesh(7, pt3(0.0, 0.3, 0.1), 1.2, false, 23);
    const auto n = static_cast<unsigned>(mesh.points.size());
    const Fixed fixed = fixedSide(mesh, 2, 2.0, 2);
    for (const bool long_row : {false, true})
    {
        SCOPED_TRACE(long_row ? "a long row" : "short rows");
        auto model = make_tet_model<Linear3D>(mesh, irregularProperties());
        varyInside(model);
        if (long_row)
            for (auto& group : model.domain)
                boost::apply_visitor(
                    [](auto& g)
                    {
                        for (auto& e : g.elements)
                            e.nodes[3] = 0;
                    },
                    group);
        expectRowMapBits(model, n, fixed,
                         [long_row](const auto& assembled)
                         { EXPECT_EQ(assembled.row_starts[1] - assembled.row_starts[0] > 255u, long_row); });
    }
}

// A convection face adds the loads of its nodes in one pass per quadrature
// point (its surface coefficient and air temperature asked once per point).
// A face that lists one node twice takes them node after node instead, so that
// the one load still sums its terms in the row-map assembly's order: the loads
// and entries are the row-map assembly's bit for bit, serial and on threads.
template <class Traits> void checkRepeatedFaceNode()
{
    using Solver = Steady<Traits>;
    const bool quadratic = is_quadratic_3d<Traits>;
    const TetMesh mesh = make_cube_mesh(3, pt3(0.0, 0.1, 0.0), 0.9, quadratic, 29);
    const auto n = static_cast<unsigned>(mesh.points.size());
    auto model = make_tet_model<Traits>(mesh, irregularProperties());
    for (auto& group : model.boundary)
        boost::apply_visitor(
            [](auto& g)
            {
                // An air temperature that varies over each face, so that the
                // two nodes' terms differ.
                if constexpr (std::is_same_v<std::decay_t<decltype(g)>, typename Traits::boundary_group2_t>)
                    for (auto& e : g.elements)
                        e.contribution.ta = typename Traits::Ta_function_t(
                            [](const auto& l) { return 10.0 + 3.1 * l[0] - 7.3 * l[1]; });
                // On a quadratic face the last two mid-edge nodes: the
                // second-order rule meets them in the other order.
                constexpr unsigned last = std::decay_t<decltype(g.elements[0])>::node_count - 1;
                for (std::size_t e = 0; e < g.elements.size(); e += 3)
                    g.elements[e].nodes[last] = g.elements[e].nodes[last - 1];
            },
            group);
    typename Solver::matrix_t k(n);
    std::vector<double> f(n, 0.0);
    auto serial = model;
    Solver::assemble(k, f, serial.domain, serial.boundary, false);
    for (const unsigned workers : {1u, 3u})
    {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        auto copy = model;
        const auto assembled =
            Solver::assemble_compressed(n, copy.domain, copy.boundary, true, threads(workers));
        for (unsigned i = 0; i < n; ++i)
        {
            EXPECT_EQ(assembled.load[i], f[i]) << "load " << i;
            for (unsigned q = assembled.row_starts[i]; q < assembled.row_starts[i + 1]; ++q)
                EXPECT_EQ(assembled.values[q][0], k.rows[i].at(assembled.columns[q])[0]);
        }
    }
}

TEST_F(ParallelAssemblyTest, AFaceThatListsANodeTwiceKeepsTheRowMapLoads)
{
    {
        SCOPED_TRACE("linear");
        checkRepeatedFaceNode<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkRepeatedFaceNode<Quadratic3D>();
    }
}

// Faces of a zero imposed flow (adiabatic faces, +0 or -0) add only zeros and
// are passed by; a flow of the smallest size, and NaN, still reach the loads.
// With zero flows on faces next to convection and non-zero flows, serial and on
// threads, the system is the row-map assembly's bit for bit (a NaN load
// compared by its bits).
template <class Traits> void checkZeroFlows()
{
    using Solver = Steady<Traits>;
    const bool quadratic = is_quadratic_3d<Traits>;
    const TetMesh mesh = make_cube_mesh(quadratic ? 3 : 4, pt3(0.1, 0.0, 0.2), 1.1, quadratic, 5);
    const auto n = static_cast<unsigned>(mesh.points.size());
    TetProperties properties = irregularProperties();
    const auto convection = properties.convection;
    properties.convection = [convection](std::size_t t, int side, double& h, double& ta)
    { return side != 4 && side != 5 && convection(t, side, h, ta); };
    const double flows[] = {0.0, -0.0, 2.5, 4.9e-324, 0.0, std::nan("")};
    // NaN on one face only, so that most loads stay numbers.
    std::size_t nanFace = 0;
    while (nanFace < mesh.side.size() && mesh.side[nanFace] != 5)
        ++nanFace;
    properties.flow = [&flows, nanFace](std::size_t t, int side, double& q)
    {
        if (side != 4 && side != 5)
            return false;
        q = t == nanFace ? flows[5] : flows[t % 5];
        return true;
    };
    auto model = make_tet_model<Traits>(mesh, properties);
    varyInside(model);
    typename Solver::matrix_t k(n);
    std::vector<double> f(n, 0.0);
    auto serial = model;
    Solver::assemble(k, f, serial.domain, serial.boundary, false);
    std::size_t nan = 0;
    for (const double v : f)
        nan += std::isnan(v) ? 1 : 0;
    ASSERT_GT(nan, 0u);
    const auto bits = [](const std::vector<double>& v)
    {
        std::vector<std::uint64_t> b(v.size());
        std::memcpy(b.data(), v.data(), v.size() * sizeof(double));
        return b;
    };
    for (const unsigned workers : {1u, 3u})
    {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        auto copy = model;
        const auto assembled =
            Solver::assemble_compressed(n, copy.domain, copy.boundary, true, threads(workers));
        EXPECT_EQ(bits(assembled.load), bits(f));
        for (unsigned i = 0; i < n; ++i)
            for (unsigned q = assembled.row_starts[i]; q < assembled.row_starts[i + 1]; ++q)
                EXPECT_EQ(assembled.values[q][0], k.rows[i].at(assembled.columns[q])[0]);
        EXPECT_EQ(assembled.columns.size(), k.entries);
    }
}

TEST_F(ParallelAssemblyTest, ZeroFlowFacesArePassedByWithoutChangingABit)
{
    {
        SCOPED_TRACE("linear");
        checkZeroFlows<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkZeroFlows<Quadratic3D>();
    }
}

// The order hands its bounds of the first corners, each node's first domain
// element, the elements' node lists and their first corners along the
// longest axis to the assembly, whose pattern and cut then read none of them
// from the elements again: what it hands over is those of a count by hand (an
// unused node has none), the order is the one it gives alone, and the
// assembly built from them is the row-map assembly's bit for bit on 1, 3 and
// 8 threads. Without `node_lists` it keeps no node lists.
template <class Traits> void checkCutFromTheOrder()
{
    using Solver = Steady<Traits>;
    using Found = sim::fem::solver::band_order_found<Point3>;
    const bool quadratic = is_quadratic_3d<Traits>;
    const TetMesh mesh = make_cube_mesh(quadratic ? 3 : 5, pt3(-0.4, 0.2, 0.7), 0.9, quadratic, 29);
    const auto n = static_cast<unsigned>(mesh.points.size()) + 3;
    auto model = make_tet_model<Traits>(mesh, irregularProperties());
    varyInside(model);
    ASSERT_GT(model.domain.size(), 1u);
    const Fixed fixed = fixedSide(mesh, 3, -1.0, 2);

    std::vector<unsigned> first(n, Found::kNoElement), nodes;
    std::vector<Point3> corners;
    Point3 low = pt3(0, 0, 0), high = low;
    unsigned number = 0;
    for (const auto& group : model.domain)
        boost::apply_visitor(
            [&](const auto& g)
            {
                for (const auto& e : g.elements)
                {
                    for (unsigned d = 0; d < 3; ++d)
                    {
                        low[d] = number == 0 ? e.shape.point(0)[d] : std::min(low[d], e.shape.point(0)[d]);
                        high[d] = number == 0 ? e.shape.point(0)[d] : std::max(high[d], e.shape.point(0)[d]);
                    }
                    for (unsigned k = 0; k < std::decay_t<decltype(e)>::node_count; ++k)
                    {
                        first[e.node(k)] = std::min(first[e.node(k)], number);
                        nodes.push_back(e.node(k));
                    }
                    corners.push_back(e.shape.point(0));
                    ++number;
                }
            },
            group);

    typename Solver::matrix_t k(n);
    std::vector<double> f(n, 0.0);
    auto serial = model;
    Solver::assemble(k, f, serial.domain, serial.boundary, false);
    const auto expected = Solver::reduce(k, f, fixed);
    const std::vector<unsigned> alone = Solver::band_order(n, model.domain);
    unsigned axis = 0;
    for (unsigned d = 1; d < 3; ++d)
        if (high[d] - low[d] > high[axis] - low[axis])
            axis = d;
    for (const unsigned workers : {1u, 3u, 8u})
    {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        auto copy = model;
        Found found;
        const std::vector<unsigned> order =
            sim::fem::solver::band_order<double, Point3>(n, copy.domain, threads(workers), &found);
        EXPECT_EQ(order, alone);
        ASSERT_TRUE(found.any);
        EXPECT_EQ(found.first_element, first);
        for (unsigned d = 0; d < 3; ++d)
        {
            EXPECT_EQ(found.low[d], low[d]);
            EXPECT_EQ(found.high[d], high[d]);
        }
        EXPECT_EQ(found.axis, axis);
        ASSERT_EQ(found.node_start.size(), copy.domain.size() + 1);
        ASSERT_EQ(found.node_start.back(), nodes.size());
        EXPECT_EQ(std::vector<unsigned>(found.nodes.data(), found.nodes.data() + nodes.size()), nodes);
        for (std::size_t e = 0; e < corners.size(); ++e)
            EXPECT_EQ(found.keys.data()[e], corners[e][axis]) << "element " << e;
        const auto assembled =
            Solver::assemble_compressed(n, copy.domain, copy.boundary, true, threads(workers), &found);
        expect_same_reduced_system(Solver::reduce(assembled, fixed), expected);
        // The cut on threads frees the keys once it has read them.
        EXPECT_EQ(found.keys.empty(), workers > 1);
    }
    Found without;
    without.node_lists = false;
    EXPECT_EQ((sim::fem::solver::band_order<double, Point3>(n, model.domain, threads(3), &without)), alone);
    EXPECT_TRUE(without.nodes.empty());
    EXPECT_FALSE(without.node_lists);
    EXPECT_FALSE(without.keys.empty());
    auto copy = model;
    expect_same_reduced_system(
        Solver::reduce(Solver::assemble_compressed(n, copy.domain, copy.boundary, true, threads(3), &without),
                       fixed),
        expected);
}

TEST_F(ParallelAssemblyTest, TheCutTakesTheOrdersBoundsAndFirstElements)
{
    {
        SCOPED_TRACE("linear");
        checkCutFromTheOrder<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkCutFromTheOrder<Quadratic3D>();
    }
}

// A failing conductivity on one thread ends the assembly with its exception.
TEST_F(ParallelAssemblyTest, AnElementThatThrowsEndsTheParallelAssembly)
{
    using Solver = Steady<Linear3D>;
    const TetMesh mesh = make_cube_mesh(4, pt3(0, 0, 0), 1.0, false, 3);
    auto model = make_tet_model<Linear3D>(mesh, irregularProperties());
    boost::apply_visitor(
        [](auto& g)
        {
            g.elements[g.elements.size() / 2].c0.lambda.function = [](const auto&) -> Point3
            { throw std::runtime_error("conductivity failed"); };
        },
        model.domain[0]);
    EXPECT_THROW(Solver::assemble_compressed(static_cast<unsigned>(mesh.points.size()), model.domain,
                                             model.boundary, true, threads(3)),
                 std::runtime_error);
}

template <class Traits> void checkParallelEstimate()
{
    using Estimator = ci::heat_conduction_3d::error_estimator_t<Traits>;
    const bool quadratic = is_quadratic_3d<Traits>;
    const TetMesh mesh = make_cube_mesh(quadratic ? 3 : 4, pt3(0.1, 0.2, -0.3), 1.0, quadratic, 29);
    TetProperties properties;
    properties.lambda = [](const Point3& c) { return pt3(0.5 + c[0], 1.5, c[2] > 0.2 ? 40.0 : 0.04); };
    auto model = make_tet_model<Traits>(mesh, properties);
    varyInside(model);
    // Every element with a computed gradient of its own; overlapping patches
    // of six elements each, across the groups, in more than one run.
    typename Estimator::gradient_table_t gradients;
    std::vector<std::pair<unsigned, unsigned>> elements;
    for (std::size_t g = 0; g < model.domain.size(); ++g)
        boost::apply_visitor(
            [&](const auto& group)
            {
                gradients.emplace_back(group.elements.size());
                for (std::size_t e = 0; e < group.elements.size(); ++e)
                {
                    elements.emplace_back(static_cast<unsigned>(g), static_cast<unsigned>(e));
                    for (unsigned c = 0; c < 3; ++c)
                    {
                        auto& gradient = gradients[g][e][c];
                        gradient.origin = group.elements[e].shape.point(0);
                        for (std::size_t i = 0; i < gradient.coefficients.size(); ++i)
                            gradient.coefficients[i] =
                                std::sin(static_cast<double>(elements.size() * 7 + c * 3 + i));
                    }
                }
            },
            model.domain[g]);
    std::vector<typename Estimator::patch_t> patches(elements.size());
    for (std::size_t j = 0; j < patches.size(); ++j)
        for (std::size_t k = 0; k < 6; ++k)
            patches[j].elements.push_back(elements[(j * 5 + k * 3) % elements.size()]);
    ASSERT_GT(patches.size(), 64u);
    typename Estimator::estimates_t expected;
    Estimator().estimate(model.domain, gradients, patches, 0.0, expected);
    for (const unsigned workers : {1u, 3u, 8u})
    {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        typename Estimator::estimates_t estimates;
        Estimator().estimate(model.domain, gradients, patches, 0.0, estimates, threads(workers));
        ASSERT_EQ(estimates.size(), expected.size());
        for (std::size_t j = 0; j < expected.size(); ++j)
        {
            ASSERT_EQ(estimates[j].size(), expected[j].size());
            for (std::size_t k = 0; k < expected[j].size(); ++k)
            {
                EXPECT_EQ(boost::get<0>(estimates[j][k]), boost::get<0>(expected[j][k])) << j << " " << k;
                EXPECT_EQ(boost::get<1>(estimates[j][k]), boost::get<1>(expected[j][k])) << j << " " << k;
                EXPECT_EQ(boost::get<2>(estimates[j][k]), boost::get<2>(expected[j][k])) << j << " " << k;
            }
        }
    }
}

TEST_F(ParallelAssemblyTest, ParallelEstimateEqualsSerialBitForBit)
{
    {
        SCOPED_TRACE("linear");
        checkParallelEstimate<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkParallelEstimate<Quadratic3D>();
    }
}

} // namespace parallel_assembly_test

// The 3D analysis pass with its mesh part on several threads: every record is
// the one of the pass on one thread, bit for bit, and the dew and mould
// limits asked once per boundary and corner node give the areas of asking
// them at every sample. Two materials (faces analysed from both sides of the
// interface), a surface resistance that follows the surface temperature,
// limits that vary along x on the top and differ between boundaries that
// share nodes along the box's edges.

#include "Analysis3DTestSupport.h"

#include "fem/part_runner.h"
#include "numeric/PartTeam.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace ci::test3d;

// Property k of boundary b of `solver` following `field`.
void setPropertyField(Solver& solver, int b, int k, const Field& field)
{
    const auto record = boost::const_pointer_cast<ci::heat_conduction_2d::BoundarySolverPrecomputation>(
        solver.getPrecomputation(b));
    auto& entry = record->properties_precomputation[static_cast<std::size_t>(k)];
    auto property = boost::make_shared<FieldProperty>(field);
    property->precomputation = entry.first;
    entry.second = property;
}

sim::fem::part_runner team(unsigned workers)
{
    sim::fem::part_runner runner;
    runner.workers = workers;
    runner.run = [workers](std::size_t parts, const sim::fem::part_runner::body_t& body)
    { ci::numeric::PartTeam::instance().run(parts, workers, body); };
    return runner;
}

TEST(SimulationAnalysis3DThreadsTest, ThreadsGiveTheSerialRecordsAndTheLimitsOfEverySample)
{
    loadMathLibrary();
    BoundarySetting bottom{"environment_air", 0.13, 20.0, 0.0, 6.0, 7.0};
    bottom.flows = ci::ParameterMap{{"surface_resistance_type", std::string("6946_internal")}};
    const auto solver =
        makeSolver({bottom, {"environment_air", 0.04, 0.0}, {"environment_air", 0.25, 10.0, 0.0, 10.0, 14.0}},
                   ci::ParameterMap{{"gravity_direction", 3}});
    setPropertyField(*solver, 1, Solver::TisMinDew, [](const V3& p) { return 14.0 + 4.0 * p.x; });
    setPropertyField(*solver, 1, Solver::TisMinMold, [](const V3& p) { return 15.5 + 2.0 * p.x; });
    const Field field = [](const V3& p) { return 5.0 + 10.0 * p.z + 3.0 * p.x * p.x + 2.0 * p.y * p.z; };

    for (const int order : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "order " << order);
        const auto data = meshBoxes(
            BoxStack(1.0, 0.8, {0.0, 0.4, 1.0}, {material(L"Concrete", 2.0), material(L"Insulation", 0.5)}),
            solver, order);
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), 5e-5), noAnalysis(), 1000000);
        const SimulationMesh& mesh = *data->getMesh();
        const auto result = resultOf(*data, field);
        // A previous analysis gives the temperature-dependent resistance its surface temperature.
        const auto previous = analyse(data, result);

        const auto run = [&](const sim::fem::part_runner* runner)
        {
            Analysis analysis;
            analysis.prev_analysis = previous;
            if (runner)
                analysis.init(*data, *result, *runner);
            else
                analysis.init(*data, *result);
            return analysis;
        };
        const sim::fem::part_runner serialRunner;
        const Analysis serial = run(&serialRunner);
        ASSERT_TRUE(serial.inited());

        // The analysed faces span several blocks and parts.
        std::size_t analysed = 0;
        std::vector<double> dew(3, 0.0);
        std::vector<double> mould(3, 0.0);
        for (std::size_t t = 0; t < mesh.volumes.size(); ++t)
            for (const int triangle : mesh.volumes[t].indices)
            {
                const auto& face = mesh.triangles[static_cast<std::size_t>(triangle)];
                const auto& owners = face.volume_indices;
                if (owners.size() == 2 && mesh.volumes[static_cast<std::size_t>(owners[0])].data.material ==
                                              mesh.volumes[static_cast<std::size_t>(owners[1])].data.material)
                    continue;
                ++analysed;
                const int b = face.data.boundary_id;
                if (b < 0)
                    continue;
                // Each sample asks the solver itself here.
                const V3& p0 = mesh.positions[static_cast<std::size_t>(face.node_indices[0])];
                const V3 n = (mesh.positions[static_cast<std::size_t>(face.node_indices[1])] - p0)
                                 .cross(mesh.positions[static_cast<std::size_t>(face.node_indices[2])] - p0);
                Primitive record;
                record.dimension = 0.5 * std::sqrt(n.dot(n));
                Analysis().analyseTriangleT(static_cast<int>(t), triangle, *data, *result, record);
                dew[static_cast<std::size_t>(b)] += record.dew_area;
                mould[static_cast<std::size_t>(b)] += record.mold_area;
            }
        EXPECT_GT(analysed, 4096u);

        for (const unsigned workers : {3u, 8u})
        {
            SCOPED_TRACE(testing::Message() << workers << " threads");
            const sim::fem::part_runner runner = team(workers);
            expectSameAnalysis(serial, run(&runner));
        }
        {
            SCOPED_TRACE("the machine's threads");
            expectSameAnalysis(serial, run(nullptr));
        }
        {
            // The faces found once before, as the time steps of one mesh hand them on.
            SCOPED_TRACE("faces found before");
            const sim::fem::part_runner runner = team(8);
            const Analysis::MeshFaces faces = Analysis::findMeshFaces(*data, runner);
            Analysis analysis;
            analysis.prev_analysis = previous;
            analysis.init(*data, *result, runner, faces);
            expectSameAnalysis(serial, analysis);
            EXPECT_EQ(analysis.volume_tets, serial.volume_tets);

            // Faces handed in without their facts have them read from the mesh.
            ASSERT_EQ(faces.analysed.size(), faces.faces.size());
            Analysis::MeshFaces bare = faces;
            bare.analysed.clear();
            Analysis fromMesh;
            fromMesh.prev_analysis = previous;
            fromMesh.init(*data, *result, runner, bare);
            expectSameAnalysis(serial, fromMesh);
        }

        // The dew and mould areas of every boundary are those of every sample
        // asking the solver; boundary 1's limits vary along x, and its edges
        // touch boundary 2, whose limits differ.
        for (std::size_t b = 0; b < 3; ++b)
        {
            SCOPED_TRACE(testing::Message() << "boundary " << b);
            const Primitive& record = serial.boundary_analysis[b];
            EXPECT_NEAR(record.dew_area, dew[b], 1e-9 * record.dimension);
            EXPECT_NEAR(record.mold_area, mould[b], 1e-9 * record.dimension);
        }
        const Primitive& top = serial.boundary_analysis[1];
        EXPECT_GT(top.dew_area, 0.05 * top.dimension);
        EXPECT_GT(top.mold_area, 0.05 * top.dimension);
        EXPECT_LT(top.dew_area + top.mold_area, 0.95 * top.dimension);
    }
}

// The mesh part of the blocks after the first runs on one helper thread for
// the whole pass, and a failure on either side ends the pass cleanly: what the
// helper threw, or what the boundary solver threw on the calling thread while
// the helper ran, reaches the caller, and the helper is joined (a helper left
// running would end the program).
TEST(SimulationAnalysis3DThreadsTest, OneHelperThreadTakesTheLaterBlocksAndFailuresReachTheCaller)
{
    loadMathLibrary();
    bool failDew = false;
    const auto solver = makeSolver({{"environment_air", 0.13, 20.0, 0.0, 6.0, 7.0},
                                    {"environment_air", 0.04, 0.0},
                                    {"environment_air", 0.25, 10.0}},
                                   ci::ParameterMap{{"gravity_direction", 3}});
    // Asked at each corner of the top's faces, on the calling thread.
    setPropertyField(*solver, 1, Solver::TisMinDew,
                     [&failDew](const V3& p)
                     {
                         if (failDew && p.x > 0.5)
                             throw std::runtime_error("dew limit failed");
                         return 14.0;
                     });
    const auto data = meshBoxes(
        BoxStack(1.0, 0.8, {0.0, 0.3, 0.6, 1.0},
                 {material(L"Concrete", 2.0), material(L"Insulation", 0.5), material(L"Brick", 0.8)}),
        solver, 1);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 4e-5), noAnalysis(), 1000000);
    const auto result = resultOf(*data, [](const V3& p) { return 5.0 + 10.0 * p.z + 3.0 * p.x; });
    const sim::fem::part_runner serialRunner;
    const Analysis::MeshFaces faces = Analysis::findMeshFaces(*data, serialRunner);
    // Several blocks of up to 4,096 faces.
    ASSERT_GT(faces.faces.size(), 2u * 4096u);

    // Each call of the runner notes how many calls its thread made before.
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> helperCalls;
    bool failOnHelper = false;
    sim::fem::part_runner counting;
    counting.workers = 2;
    counting.run = [&](std::size_t parts, const sim::fem::part_runner::body_t& body)
    {
        thread_local int callsOnThisThread = 0;
        if (std::this_thread::get_id() != caller)
        {
            helperCalls.push_back(callsOnThisThread++);
            if (failOnHelper)
                throw std::runtime_error("mesh part failed");
        }
        for (std::size_t part = 0; part < parts; ++part)
            body(0, part);
    };

    Analysis serial;
    serial.init(*data, *result, serialRunner, faces);
    {
        Analysis analysis;
        analysis.init(*data, *result, counting, faces);
        expectSameAnalysis(serial, analysis);
        // Every block after the first, on the one helper thread.
        ASSERT_GE(helperCalls.size(), 2u);
        for (std::size_t k = 0; k < helperCalls.size(); ++k)
            EXPECT_EQ(helperCalls[k], static_cast<int>(k)) << "block " << k + 1 << " on a thread of its own";
    }
    // The helper's mesh part throws; the boundary solver throws on the calling thread.
    struct Failure
    {
        bool* flag;
        const char* text;
    };
    for (const Failure& failure :
         {Failure{&failOnHelper, "mesh part failed"}, Failure{&failDew, "dew limit failed"}})
    {
        SCOPED_TRACE(failure.text);
        *failure.flag = true;
        Analysis analysis;
        std::string thrown;
        try
        {
            analysis.init(*data, *result, counting, faces);
        }
        catch (const std::runtime_error& error)
        {
            thrown = error.what();
        }
        EXPECT_EQ(thrown, failure.text);
        EXPECT_FALSE(analysis.inited());
        *failure.flag = false;
    }
    // The pass runs as before after both failures.
    Analysis again;
    again.init(*data, *result, counting, faces);
    expectSameAnalysis(serial, again);
}

} // namespace

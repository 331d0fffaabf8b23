// The property functions of the 3D step's elements, called from several threads at once as the
// parallel assembly and estimate call them: a conductivity and a heat capacity that follow curves of
// the previous step's temperature, sampled in the previous (coarser) mesh, give every thread the
// values of one serial pass, bit for bit, and leave the materials' own values as they were.
#include "Analysis3DTestSupport.h"

#include "StepSimulators3DInst.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{

using namespace ci::test3d;

// The tolerance of the steps' searches of the previous mesh.
constexpr double kStepTolerance = 1e-5;

// A simulator between steps of a refinement run: the current mesh, the
// previous mesh and its result.
template <class Base> struct Between : Base
{
    Between(SimulationData& data, SimulationData& previous, Result& result)
    {
        this->m_pData = &data;
        this->m_pPreviousData = &previous;
        this->m_pPreviousResult = &result;
    }
    const std::vector<double>& temperaturesAhead() const { return this->m_aheadTemperatures; }
};

template <class Simulator, class Traits> void checkThreadsGiveTheSerialValues(int order)
{
    Material wall = material(L"Wall", 1.0);
    wall.setConductivityCurveBuilderX(curve({{0.0, 0.8}, {10.0, 1.1}, {30.0, 2.0}, {60.0, 2.1}}));
    wall.m_bConstantConductivity = false;
    wall.m_bIsotropic = true;
    wall.setSpecificThermalCapacityCurveBuilder(curve({{0.0, 900.0}, {25.0, 1100.0}, {50.0, 1000.0}}));
    wall.m_bConstantSpecificThermalCapacity = false;
    wall.m_dVolumetricMass = 1800.0;
    const auto coarse = meshBoxes(BoxStack(1.0, 1.0, {0.0, 1.0}, {wall}), makeSolver({}), order);
    const auto previous = resultOf(*coarse, [](const V3& p) { return 60.0 * p.z + 5.0 * p.x; });
    auto fine = boost::make_shared<SimulationData>(*coarse);
    fine->refine(std::vector<double>(fine->getMesh()->volumes.size(), 2e-3), noAnalysis(), 1000000);
    const std::size_t tets = fine->getMesh()->volumes.size();
    ASSERT_GT(tets, 500u);

    // Several points per tetrahedron, so that the threads' caches meet them
    // all: one of the assembly's rule among them.
    using domain_t = typename Traits::tetrahedron_shape_t::domain_type;
    const domain_t points[3] = {domain_t(0.1, 0.2, 0.3, 0.4), domain_t(0.25, 0.25, 0.25, 0.25),
                                Traits::tetrahedron_integrator_t::points()[0]};
    const auto evaluate = [&](Simulator& s, std::size_t t, std::vector<double>& out)
    {
        for (const auto& l : points)
        {
            const auto lambda = s.template getTetConductivity<Traits>(static_cast<int>(t), l);
            out.insert(out.end(), {lambda[0], lambda[1], lambda[2]});
            out.push_back(s.template getTetStorage<Traits>(static_cast<int>(t), l));
        }
    };
    // Temperatures found ahead through a grid made while the previous mesh's
    // tree is built on another thread, as a step does, before any other
    // search of that mesh.
    std::vector<std::vector<double>> pipelined(tets);
    {
        Between<Simulator> ahead(*fine, *coarse, *previous);
        coarse->beginTetSearch();
        std::thread tree([&] { coarse->endTetSearch(); });
        const auto grid = coarse->makeTetGrid(kStepTolerance);
        ASSERT_NE(grid, nullptr);
        ahead.template findTemperaturesAhead<Traits>(grid.get());
        tree.join();
        ASSERT_TRUE(coarse->prepareTetGrid(kStepTolerance, grid));
        ASSERT_EQ(ahead.temperaturesAhead().size(), tets * Traits::tetrahedron_integrator_t::point_count);
        for (std::size_t t = 0; t < tets; ++t)
            evaluate(ahead, t, pipelined[t]);
        ahead.releaseTemperaturesAhead();
    }

    Between<Simulator> serial(*fine, *coarse, *previous);
    std::vector<std::vector<double>> expected(tets);
    for (std::size_t t = 0; t < tets; ++t)
        evaluate(serial, t, expected[t]);
    // The curves are really sampled: the values vary.
    EXPECT_NE(expected.front()[0], expected.back()[0]);
    EXPECT_NE(expected.front()[3], expected.back()[3]);

    for (std::size_t t = 0; t < tets; ++t)
        ASSERT_EQ(pipelined[t], expected[t]) << "tetrahedron " << t;
    // The temperatures found ahead of an assembly give the same values, at
    // the rule's points and elsewhere.
    {
        Between<Simulator> ahead(*fine, *coarse, *previous);
        ahead.template findTemperaturesAhead<Traits>();
        // Every tetrahedron's conductivity follows the temperature here, so
        // each has its rule's temperatures.
        ASSERT_EQ(ahead.temperaturesAhead().size(), tets * Traits::tetrahedron_integrator_t::point_count);
        for (const double value : ahead.temperaturesAhead())
            ASSERT_TRUE(std::isfinite(value));
        for (std::size_t t = 0; t < tets; ++t)
        {
            std::vector<double> values;
            evaluate(ahead, t, values);
            ASSERT_EQ(values, expected[t]) << "tetrahedron " << t;
        }
        ahead.releaseTemperaturesAhead();
    }

    Between<Simulator> parallel(*fine, *coarse, *previous);
    constexpr unsigned kThreads = 8;
    std::vector<std::vector<std::vector<double>>> got(kThreads, std::vector<std::vector<double>>(tets));
    std::atomic<unsigned> ready{0};
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < kThreads; ++w)
        threads.emplace_back(
            [&, w]
            {
                ++ready;
                while (ready.load() < kThreads)
                    std::this_thread::yield();
                // Each thread in its own order over the same tetrahedra.
                for (std::size_t k = 0; k < tets; ++k)
                {
                    const std::size_t t = ((w % 2 != 0 ? tets - 1 - k : k) + w * 37) % tets;
                    evaluate(parallel, t, got[w][t]);
                }
            });
    for (std::thread& t : threads)
        t.join();
    for (unsigned w = 0; w < kThreads; ++w)
        for (std::size_t t = 0; t < tets; ++t)
            ASSERT_EQ(got[w][t], expected[t]) << "thread " << w << ", tetrahedron " << t;

    // The mesh's own material still samples as before.
    const Material& own = *fine->getMesh()->volumes[0].data.material;
    V3 lambda;
    own.getConductivity(lambda, 20.0);
    EXPECT_NEAR(lambda.x, 1.55, 1e-12);
}

TEST(StepSimulator3DThreadsTest, PropertyFunctionsFromSeveralThreadsGiveTheSerialValues)
{
    loadMathLibrary();
    {
        SCOPED_TRACE("linear");
        checkThreadsGiveTheSerialValues<ci::heat_conduction_3d::LinearStepSimulator,
                                        ci::heat_conduction_3d::LinearStepSimulatorSolver<double>>(1);
    }
    {
        SCOPED_TRACE("quadratic");
        checkThreadsGiveTheSerialValues<ci::heat_conduction_3d::QuadraticStepSimulator,
                                        ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>>(2);
    }
}

// A steady solve samples the previous field only for a temperature-dependent
// conductivity, so the search tree of the previous mesh is built only then:
// the scan over the tetrahedra (on threads above the threshold) must find one
// such region wherever it lies in the mesh, and none where every conductivity
// is constant.
TEST(StepSimulator3DThreadsTest, OnlyATemperatureDependentConductivityNeedsThePreviousField)
{
    loadMathLibrary();
    Material dependent = material(L"Curve", 1.0);
    dependent.setConductivityCurveBuilderX(curve({{0.0, 0.8}, {30.0, 2.0}}));
    dependent.m_bConstantConductivity = false;
    // A heat capacity that follows the temperature is no reason in a steady solve.
    Material storage = material(L"Storage", 1.0);
    storage.setSpecificThermalCapacityCurveBuilder(curve({{0.0, 900.0}, {25.0, 1100.0}}));
    storage.m_bConstantSpecificThermalCapacity = false;
    const Material constant = material(L"Constant", 0.5);
    struct Case
    {
        const char* name;
        std::vector<Material> boxes;
        bool expected;
    };
    const Case cases[] = {
        {"every conductivity constant", {constant, storage, constant}, false},
        {"dependent in the first box", {dependent, constant, constant}, true},
        {"dependent in the last box", {constant, constant, dependent}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto data = meshBoxes(BoxStack(1.0, 1.0, {0.0, 1.0, 2.0, 3.0}, c.boxes), makeSolver({}), 1);
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), 1e-3), noAnalysis(), 1000000);
        ASSERT_GT(data->getMesh()->volumes.size(),
                  ci::heat_conduction_3d::StepSimulator::kParallelTetrahedra);
        const auto previous = resultOf(*data, [](const V3& p) { return 10.0 * p.z; });
        Between<ci::heat_conduction_3d::LinearStepSimulator> step(*data, *data, *previous);
        EXPECT_EQ(step.anyConductivityNeedsTemperature(), c.expected);
        // Tetrahedron by tetrahedron: those of the dependent box alone.
        const auto& volumes = data->getMesh()->volumes;
        std::size_t dependentTets = 0;
        for (std::size_t t = 0; t < volumes.size(); ++t)
        {
            const bool isDependent = !volumes[t].data.material->m_bConstantConductivity;
            dependentTets += isDependent ? 1 : 0;
            ASSERT_EQ(step.conductivityNeedsTemperature(t), isDependent) << "tetrahedron " << t;
        }
        EXPECT_EQ(dependentTets > 0, c.expected);
    }
}

} // namespace

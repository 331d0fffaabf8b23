// Radiation-only cavities in a later step: the cavity's triangles stay out of the main solve, the
// fill gives every node a temperature without touching known ones, and radiant-enclosure segments
// are bound to their enclosure.

#include "StepSimulatorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace step_simulator_cavity_test
{
using namespace step_simulator_fixtures;
using Mesh = step_simulator_fixtures::Mesh;
using Material = step_simulator_fixtures::Material;
using Vec = step_simulator_fixtures::Vec;

// Marks a node whose temperature is still to be found. The fill computes nodes that hold this
// value and treats other values as given.
constexpr double kUnknown = std::numeric_limits<double>::max();

// A solid square [0, 1]² with a radiation-only cavity [1, 2] × [0, 1] beside it: the cavity's
// right corners belong to the cavity alone. The solid's left face is held at 20 °C, its top at 10 °C.
struct CavitySection
{
    boost::shared_ptr<Graph> graph = newGraph();
    Graph::Cycle* solidCycle = nullptr;
    Graph::Cycle* cavityCycle = nullptr;
    boost::shared_ptr<Mesh> mesh;

    // A top temperature of 20 equals that of the left face, which makes the imposed temperatures
    // uniform. The default of 10 gives a field that varies.
    explicit CavitySection(double top = 10.0)
    {
        solidCycle = region(*graph, rect(0, 0, 1, 1), solid(1.0));
        cavityCycle = region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
        // Both boundaries are set on the solid. The cavity has none of its own, so it takes its
        // temperatures from the border at x = 1 that it shares with the solid.
        setBoundaryOnLine(solidCycle, true, 0.0, 0);
        setBoundaryOnLine(solidCycle, false, 1.0, 1);
        mesh = boost::make_shared<Mesh>(
            build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false,
                  makeSolver({{"fixed_temperature", 0.0, 20.0}, {"fixed_temperature", 0.0, top}})));
    }

    const hc::SimulationDataCycle& meshCavity() const
    {
        // The graph's cycle ID serves as the index into the mesh's cycles.
        return mesh->getCycles()[std::size_t(cavityCycle->getID())];
    }
    std::size_t solidTriangles() const
    {
        return mesh->getCycles()[std::size_t(solidCycle->getID())].triangle_indices.size();
    }
    // Returns the first segment with both ends on the vertical line at x, or -1 if there is none.
    // The exact comparison relies on coordinates such as 1.0 and 2.0 being represented without
    // rounding.
    int segmentOnLine(double x) const
    {
        const auto& p = mesh->getPositions();
        for (std::size_t s = 0; s < mesh->getSegments().size(); ++s)
        {
            const auto& seg = mesh->getSegments()[s];
            if (p[seg.index0].x == x && p[seg.index1].x == x)
                return int(s);
        }
        return -1;
    }
};

template <class Simulator> std::size_t domainElements(const Probe<Simulator>& simulator)
{
    using Traits = std::conditional_t<std::is_same<Simulator, Linear>::value, LinearTraits, QuadraticTraits>;
    // The pointer form of any_cast yields null when the stored type belongs to the other element
    // order, so a mismatch ends in a count of 0 and a failed comparison instead of an exception.
    const auto* groups =
        boost::any_cast<std::vector<typename Traits::domain_group_variant_t>>(&simulator.m_domainGroups);
    if (groups == nullptr || groups->size() != 1)
        return 0;
    return boost::get<typename Traits::domain_group1_t>((*groups)[0]).elements.size();
}

// Runs two steps on one simulator and compares the assembled elements: all triangles in the first
// step, the solid's alone in the second.
template <class Simulator> void checkCavityMode(int order)
{
    SCOPED_TRACE(order);
    CavitySection section;
    Probe<Simulator> simulator;
    Progress progress;

    // First step: the cavity is meshed and solved like a solid.
    Storage first;
    ASSERT_TRUE(simulator.simulate(steadyInput(section.mesh, progress), first.output));
    EXPECT_FALSE(first.result->radiative_cavities);
    EXPECT_EQ(domainElements(simulator), section.mesh->getTriangles().size());

    // Second step: cavity mode.
    Input input = steadyInput(section.mesh, progress);
    // Steps count from 0, so this is the second of two. The index is what switches to cavity mode;
    // the shortcut test below gets that mode without any previous result.
    input.step = 1;
    input.steps = 2;
    input.previousResult = first.result;
    input.previousAnalysis = first.analysis;
    Storage second;
    ASSERT_TRUE(simulator.simulate(input, second.output));
    EXPECT_TRUE(second.result->radiative_cavities);
    EXPECT_EQ(domainElements(simulator), section.solidTriangles());
    // Every node has a temperature between the imposed ones: no node was left unknown (a result
    // gives those 0), cavity middle nodes included.
    const auto& t = second.result->temperatures;
    // For order 1 the bound is 0 and asks merely for a non-empty result. For order 2 it is the
    // number of mesh nodes, so middle nodes must be present too.
    EXPECT_GT(t.size(), section.mesh->getPositions().size() * std::size_t(order - 1));
    for (std::size_t i = 0; i < t.size(); ++i)
    {
        // The imposed temperatures are 10 and 20 °C and there is no heat source, so the field must
        // stay between them. A node left unknown would show as 0 and fail here.
        EXPECT_GE(t[i], 10.0 - 1e-9) << "node " << i;
        EXPECT_LE(t[i], 20.0 + 1e-9) << "node " << i;
    }
}

TEST(StepSimulatorCavityTest, CavityTrianglesStayOutOfTheSolveAndAreFilled)
{
    checkCavityMode<Linear>(1);
    checkCavityMode<Quadratic>(2);
}

// The shortcut skips the solve and the cavity fill alike, so it has to write the uniform value to
// the cavity's own nodes itself.
TEST(StepSimulatorCavityTest, UniformShortcutCoversTheCavityMiddleNodes)
{
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        CavitySection section(20.0);
        StepRun run;
        Input input = steadyInput(section.mesh, run.progress);
        input.step = 1;
        input.steps = 2;
        ASSERT_TRUE(run.steady(order, input));
        EXPECT_TRUE(hasWarning(*run.simulator, Base::Warning::kUniformTemperature));
        EXPECT_TRUE(run.storage.result->radiative_cavities);
        for (const double t : run.temperatures())
            EXPECT_EQ(t, 20.0);
    }
}

TEST(StepSimulatorCavityTest, FillKeepsKnownValuesAndGivesABorderAt20DegreesInside)
{
    CavitySection section;
    Probe<Linear> simulator;
    Progress progress;
    // The fill is called directly here, not through simulate, so the callback has to be set by
    // hand: the stop function throws when it is empty.
    simulator.setProgressCallback(progress.callback());
    simulator.prepare(section.mesh, section.mesh, nullptr, boost::make_shared<Analysis>(Vec(1, 0)));
    const Input input = steadyInput(section.mesh, progress);
    const auto& positions = section.mesh->getPositions();
    // The border shared with the solid lies at x = 1, so this picks nodes on the cavity's far
    // side, among them its corners at x = 2.
    const auto inCavityOnly = [&](std::size_t i) { return positions[i].x > 1.5; };

    std::vector<double> t(positions.size());
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = inCavityOnly(i) ? kUnknown : 20.0;
    // The vector is both input and output: the 20 °C on the border drive the fill, and the unknown
    // entries are replaced in place.
    simulator.solveCavity<LinearTraits>(1, input, section.meshCavity(), section.mesh, {}, positions.size(),
                                        t);
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_NEAR(t[i], 20.0, 1e-8) << "node " << i;

    // A value already known inside the cavity is never overwritten.
    std::size_t kept = 0;
    // The first fill overwrote the markers, so they are set again before the second one.
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = inCavityOnly(i) ? kUnknown : 20.0;
    // The loop needs no bound because the cavity's corners at x = 2 satisfy the condition.
    while (!inCavityOnly(kept))
        ++kept;
    // A border at 20 °C could never produce 99, so finding it afterwards proves the value was left
    // alone.
    t[kept] = 99.0;
    simulator.solveCavity<LinearTraits>(1, input, section.meshCavity(), section.mesh, {}, positions.size(),
                                        t);
    EXPECT_EQ(t[kept], 99.0);
    for (std::size_t i = 0; i < t.size(); ++i)
    {
        EXPECT_NE(t[i], kUnknown);
        if (!inCavityOnly(i))
        {
            // Known nodes must come back bit for bit, unlike the filled ones above, which carry
            // the error of an iterative solve.
            EXPECT_EQ(t[i], 20.0);
        }
    }
}

// With zero resistance the enclosure's air temperature is imposed on the border nodes; with 0.2 it
// acts through a film and the surface settles elsewhere.
TEST(StepSimulatorCavityTest, RadiantEnclosureWithoutResistanceHoldsItsAirTemperature)
{
    for (const double resistance : {0.0, 0.2})
        for (const int order : {1, 2})
        {
            SCOPED_TRACE(testing::Message() << "resistance " << resistance << ", order " << order);
            CavitySection section;
            const int border = section.segmentOnLine(1.0);
            const int outer = section.segmentOnLine(2.0);
            ASSERT_GE(border, 0);
            ASSERT_GE(outer, 0);
            auto& segments = section.mesh->getSegments();
            segments[std::size_t(border)].rad_flow = 5.0;
            segments[std::size_t(border)].rad_enclosure_id = 0;
            // A radiative flow on a segment whose nodes the cavity alone uses: left out.
            segments[std::size_t(outer)].rad_flow = 3.0;
            hc::SimulationDataRadiantEnclosure enclosure;
            enclosure.air_t = 30.0;
            enclosure.surf_r = resistance;
            enclosure.mode = static_cast<hc::SimulationDataRadiantEnclosure::Mode>(1);
            // The border segment refers to enclosure 0, so this one must be the first in the list.
            section.mesh->getRadiantEnclosures().push_back(enclosure);

            StepRun run;
            Input input = steadyInput(section.mesh, run.progress);
            input.step = 1;
            input.steps = 2;
            ASSERT_TRUE(run.steady(order, input));
            // The point (1, 1) also ends the top face held at 10 °C. Without resistance the
            // enclosure's 30 °C is still expected there.
            for (const Vec& p : {Vec(1, 0), Vec(1, 1)})
            {
                const double t = run.at(*section.mesh, p);
                // Dividing by a resistance of 0 would show up here as an infinite or NaN
                // temperature.
                EXPECT_TRUE(std::isfinite(t));
                if (resistance == 0.0)
                    EXPECT_EQ(t, 30.0);
                else
                    EXPECT_NE(t, 30.0);
            }
        }
}

} // namespace step_simulator_cavity_test

// What the 3D step's element functions read: the tetrahedra's materials from
// the table made with the domain groups, and the convection faces' boundary
// and corners given by the boundary pass. Each must answer what the mesh's own
// records give, on every mesh of a run (after a refinement, on the time steps
// of a kept mesh), with the materials' values of the step, and a conductivity
// that follows a curve must still be taken at the previous temperature of its
// point. Expected values come from the mesh records and the materials
// themselves, or from the fields the tests impose.

#include "Analysis3DTestSupport.h"

#include "StepSimulators3DInst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace
{

using namespace ci::test3d;
using Input = ci::heat_conduction_2d::StepSimulatorInput<double>;
using Output = ci::heat_conduction_2d::StepSimulatorOutput<double>;
using ci::heat_conduction_3d::StepSimulator;

// A conductivity and a heat capacity that follow the temperature: 0.8 W/mK at
// 0 °C to 2.0 at 30 °C, 900 J/kgK at 0 °C to 1100 at 25 °C.
Material following()
{
    Material m = material(L"Curve", 1.0);
    m.setConductivityCurveBuilderX(curve({{0.0, 0.8}, {30.0, 2.0}, {60.0, 2.1}}));
    m.m_bConstantConductivity = false;
    m.m_bIsotropic = true;
    m.setSpecificThermalCapacityCurveBuilder(curve({{0.0, 900.0}, {25.0, 1100.0}, {50.0, 1000.0}}));
    m.m_bConstantSpecificThermalCapacity = false;
    m.m_dVolumetricMass = 1800.0;
    return m;
}

// Three layers: brick, insulation and a layer whose properties follow curves.
BoxStack layers()
{
    Material brick = material(L"Brick", 0.8);
    brick.m_dSpecificThermalCapacity = 840.0;
    brick.m_dVolumetricMass = 1700.0;
    Material insulation = material(L"Insulation", 0.04);
    insulation.m_bIsotropic = false;
    insulation.m_conductivity = V3(0.04, 0.05, 0.035);
    return BoxStack(1.0, 1.0, {0.0, 0.1, 0.2, 0.3}, {brick, insulation, following()});
}

template <class T> struct Tag
{
    using type = T;
};

// Runs check(simulator type, solver traits, order) for the linear and the
// quadratic step.
template <class Check> void forEachOrder(const Check& check)
{
    {
        SCOPED_TRACE("linear");
        check(Tag<ci::heat_conduction_3d::LinearStepSimulator>(),
              ci::heat_conduction_3d::LinearStepSimulatorSolver<double>(), 1);
    }
    {
        SCOPED_TRACE("quadratic");
        check(Tag<ci::heat_conduction_3d::QuadraticStepSimulator>(),
              ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>(), 2);
    }
}

const std::vector<BoundarySetting> kAir = {
    {"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}};

// A simulator that says whether its step keeps a table of the materials.
template <class Simulator> struct Seen : Simulator
{
    bool hasTable() const { return this->m_tetMaterials != nullptr; }
};

// A simulator's steps, each the last of its run: a steady step keeps its
// groups for the time steps, which last 1800 s.
template <class Simulator> struct Steps
{
    Seen<Simulator> simulator;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>> result;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<double>> analysis =
        boost::make_shared<Analysis>();
    std::vector<double> limits;
    double timeStep = 0.0;

    void run(const boost::shared_ptr<SimulationData>& data, bool transient)
    {
        Input in;
        in.continueSimulation = transient;
        in.staticForDynamic = !transient;
        in.simulationData = data;
        in.previousSimulationData = data;
        in.previousResult = result;
        in.previousAnalysis = analysis;
        in.maxIterations = 20000;
        in.maxError = 1e-9;
        in.lastStep = true;
        if (transient)
            timeStep = 1800.0;
        Output out(result, analysis, limits, timeStep);
        ASSERT_TRUE(simulator.simulate(in, out));
    }
};

// A simulator between the steps of a refinement run, as the assembly sees it:
// the current mesh, the previous mesh and its result.
template <class Simulator> struct Between : Seen<Simulator>
{
    Between(SimulationData& data, SimulationData& previous, Result& result)
    {
        this->m_pData = &data;
        this->m_pPreviousData = &previous;
        this->m_pPreviousResult = &result;
    }
};

// Every tetrahedron's conductivity and storage at two points, as the
// simulator's functions give them.
template <class Traits, class Simulator>
std::vector<double> propertiesOf(Simulator& simulator, std::size_t tets)
{
    using domain_t = typename Traits::tetrahedron_shape_t::domain_type;
    const domain_t points[2] = {domain_t(0.1, 0.2, 0.3, 0.4), domain_t(0.25, 0.25, 0.25, 0.25)};
    std::vector<double> out;
    for (std::size_t t = 0; t < tets; ++t)
        for (const auto& l : points)
        {
            const auto lambda = simulator.template getTetConductivity<Traits>(static_cast<int>(t), l);
            out.insert(out.end(), {lambda[0], lambda[1], lambda[2]});
            out.push_back(simulator.template getTetStorage<Traits>(static_cast<int>(t), l));
        }
    return out;
}

// The same from the mesh's records and their materials, taken at 10 °C (no
// previous result), twice per tetrahedron.
std::vector<double> recordsAtTen(const SimulationMesh& mesh)
{
    std::vector<double> out;
    for (const auto& volume : mesh.volumes)
    {
        const Material own = *volume.data.material; // a copy: curves keep what they sampled
        V3 lambda;
        own.getConductivity(lambda, 10.0);
        const double storage = own.getSpecificThermalCapacity(10.0) * own.getVolumetricMass(10.0);
        for (int k = 0; k < 2; ++k)
            out.insert(out.end(), {lambda.x, lambda.y, lambda.z, storage});
    }
    return out;
}

template <class Simulator, class Traits> void checkEveryMeshOfARun(int order)
{
    const auto first = meshBoxes(layers(), makeSolver(kAir), order);
    auto second = boost::make_shared<SimulationData>(*first);
    second->refine(std::vector<double>(second->getMesh()->volumes.size(), 5e-4), noAnalysis(), 1000000);
    ASSERT_GT(second->getMesh()->volumes.size(), first->getMesh()->volumes.size());

    Steps<Simulator> steps;
    auto& simulator = steps.simulator;
    const auto expectRecords = [&](const SimulationData& data, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(simulator.hasTable());
        const SimulationMesh& mesh = *data.getMesh();
        EXPECT_EQ(propertiesOf<Traits>(simulator, mesh.volumes.size()), recordsAtTen(mesh));
    };

    steps.run(first, false);
    expectRecords(*first, "steady step on the first mesh");
    steps.run(first, true);
    expectRecords(*first, "time step on the kept groups");
    // A material changed between two time steps: the next one reads its new values.
    for (const auto& volume : first->getMesh()->volumes)
        if (volume.data.material->m_strName == L"Insulation")
        {
            volume.data.material->m_conductivity = V3(0.03, 0.03, 0.03);
            volume.data.material->m_dVolumetricMass = 30.0;
            break;
        }
    steps.run(first, true);
    expectRecords(*first, "time step after a material changed");

    // A refined copy: another mesh, other tetrahedra in another order.
    steps.run(second, false);
    expectRecords(*second, "steady step on the refined mesh");
    steps.run(second, true);
    expectRecords(*second, "time step on the refined mesh");
}

TEST(StepSimulator3DPropertiesTest, MaterialsTableGivesTheRecordsOfEveryMeshOfARun)
{
    loadMathLibrary();
    forEachOrder([](auto simulator, auto traits, int order)
                 { checkEveryMeshOfARun<typename decltype(simulator)::type, decltype(traits)>(order); });
}

// A conductivity and a heat capacity that follow curves are taken at the
// previous temperature of each point, sampled in the previous (coarser) mesh,
// through the table as through the mesh records: the same values bit for bit,
// and the curves' values at the imposed field's temperature.
template <class Simulator, class Traits> void checkCurvesSeeThePreviousTemperature(int order)
{
    const auto coarse = meshBoxes(layers(), makeSolver({}), order);
    const auto field = [](const V3& p) { return 5.0 + 80.0 * p.z + 5.0 * p.x; };
    const auto previous = resultOf(*coarse, field);
    auto fine = boost::make_shared<SimulationData>(*coarse);
    fine->refine(std::vector<double>(fine->getMesh()->volumes.size(), 2e-3), noAnalysis(), 1000000);
    const SimulationMesh& mesh = *fine->getMesh();
    const std::size_t tets = mesh.volumes.size();

    Between<Simulator> step(*fine, *coarse, *previous);
    const std::vector<double> fromRecords = propertiesOf<Traits>(step, tets);
    std::vector<typename Traits::domain_group_variant_t> groups;
    StepSimulator::element_map_t map;
    step.template generateDomains<Traits>(groups, map);
    ASSERT_TRUE(step.hasTable());
    const std::vector<double> fromTable = propertiesOf<Traits>(step, tets);
    EXPECT_EQ(fromTable, fromRecords);

    // The curve layer's values at the field's temperature of the first point.
    const Material curves = following();
    const double w[4] = {0.1, 0.2, 0.3, 0.4};
    std::size_t sampled = 0;
    double lowest = 1e300, highest = -1e300;
    for (std::size_t t = 0; t < tets; ++t)
    {
        if (mesh.volumes[t].data.material->m_strName != L"Curve")
            continue;
        V3 p(0, 0, 0);
        for (int k = 0; k < 4; ++k)
            p += corner(mesh, mesh.volumes[t], k) * w[k];
        const Material own = curves;
        V3 lambda;
        own.getConductivity(lambda, field(p));
        const double storage = own.getSpecificThermalCapacity(field(p)) * own.getVolumetricMass(field(p));
        EXPECT_NEAR(fromTable[8 * t], lambda.x, 1e-9) << t;
        EXPECT_NEAR(fromTable[8 * t + 3], storage, 1e-6) << t;
        lowest = std::min(lowest, fromTable[8 * t]);
        highest = std::max(highest, fromTable[8 * t]);
        ++sampled;
    }
    EXPECT_GT(sampled, 10u);
    EXPECT_GT(highest - lowest, 0.1) << "the curve was not sampled at different temperatures";
}

TEST(StepSimulator3DPropertiesTest, CurvesThroughTheTableSeeThePreviousTemperature)
{
    loadMathLibrary();
    forEachOrder(
        [](auto simulator, auto traits, int order) {
            checkCurvesSeeThePreviousTemperature<typename decltype(simulator)::type, decltype(traits)>(order);
        });
}

// Exposes the boundary pass of a step on a given mesh.
template <class Simulator> struct Probe : Simulator
{
    explicit Probe(SimulationData& data) { this->m_pData = &data; }
};

// The convection elements' h and air temperature, evaluated through the
// elements as the assembly evaluates them: the values of the face records'
// functions bit for bit, and the imposed air temperature at the point of the
// face, also where it varies in space.
template <class Simulator, class Traits> void checkConvectionFaces(int order)
{
    const auto solver = makeSolver(kAir);
    const auto air = [](const V3& p) { return 3.0 + 4.0 * p.x - 2.0 * p.y + 7.0 * p.z; };
    setTemperatureField(*solver, 2, air);
    const auto data = meshBoxes(layers(), solver, order);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 5e-3), noAnalysis(), 1000000);
    const SimulationMesh& mesh = *data->getMesh();
    Probe<Simulator> probe(*data);
    StepSimulator::Boundary<Traits> boundary;
    probe.template buildBoundary<Traits>(boundary);
    const auto& convections = boost::get<typename Traits::boundary_group2_t>(boundary.groups[1]).elements;
    ASSERT_GT(convections.size(), 20u);

    // Each outer face with an air boundary by its first corner node's
    // sorted corner list.
    std::map<std::array<unsigned, 3>, int> faceOf;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        const auto& triangle = mesh.triangles[t];
        if (triangle.volume_indices.size() != 1 || triangle.data.boundary_id < 0 ||
            triangle.data.boundary_id > 1)
            continue;
        std::array<unsigned, 3> key;
        for (int k = 0; k < 3; ++k)
            key[static_cast<std::size_t>(k)] = static_cast<unsigned>(triangle.node_indices[k]);
        faceOf[key] = static_cast<int>(t);
    }
    using domain_t = typename Traits::triangle_shape_t::domain_type;
    const domain_t points[2] = {domain_t(0.2, 0.3, 0.5), domain_t(1.0 / 3, 1.0 / 3, 1.0 / 3)};
    for (const auto& element : convections)
    {
        const std::array<unsigned, 3> key{element.node(0), element.node(1), element.node(2)};
        const auto found = faceOf.find(key);
        ASSERT_NE(found, faceOf.end());
        const int face = found->second;
        const int b = mesh.triangles[static_cast<std::size_t>(face)].data.boundary_id;
        for (const auto& l : points)
        {
            const double h = element.contribution.h(l);
            const double ta = element.contribution.ta(l);
            EXPECT_EQ(h, probe.template getBoundaryH<Traits>(0, face, l));
            EXPECT_EQ(ta, probe.template getBoundaryTa<Traits>(face, l));
            EXPECT_NEAR(h, b == 0 ? 1.0 / 0.13 : 25.0, 1e-12);
            V3 p(0, 0, 0);
            for (int k = 0; k < 3; ++k)
                p += mesh.positions[key[static_cast<std::size_t>(k)]] * l[static_cast<std::size_t>(k)];
            EXPECT_NEAR(ta, air(p), 1e-12);
        }
    }
}

TEST(StepSimulator3DPropertiesTest, ConvectionFacesKnowTheirBoundaryAndCorners)
{
    loadMathLibrary();
    forEachOrder([](auto simulator, auto traits, int order)
                 { checkConvectionFaces<typename decltype(simulator)::type, decltype(traits)>(order); });
}

// The suggested time step of a steady step, found on the solve's threads from
// the materials' table, is the smallest 2·c·L²/(3·λm) of a plain pass over the
// tetrahedra's records (L a sixth of the Manhattan lengths of the edges A-B,
// B-C, C-D, D-A; λm at 10 °C, also for the layer whose conductivity follows a
// curve), on a mesh large enough for the threads.
TEST(StepSimulator3DPropertiesTest, TimeStepEstimateIsTheSmallestOverTheRecords)
{
    loadMathLibrary();
    const auto data = meshBoxes(layers(), makeSolver(kAir), 1);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 6e-6), noAnalysis(), 10000000);
    const SimulationMesh& mesh = *data->getMesh();
    ASSERT_GT(mesh.volumes.size(), 40000u);
    double expected = std::numeric_limits<double>::max();
    for (const auto& volume : mesh.volumes)
    {
        const Material own = *volume.data.material;
        V3 lambda;
        own.getConductivity(lambda, 10.0);
        V3 v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = corner(mesh, volume, k);
        double perimeter = 0.0;
        for (int k = 0; k < 4; ++k)
        {
            const V3 d = v[(k + 1) % 4] - v[k];
            perimeter += std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
        }
        const double l = perimeter / 6.0;
        expected = std::min(expected, 2.0 * own.m_dSpecificThermalCapacity * l * l /
                                          (3.0 * ((lambda.x + lambda.y + lambda.z) / 3.0)));
    }
    Steps<ci::heat_conduction_3d::LinearStepSimulator> steps;
    steps.run(data, false);
    EXPECT_GT(expected, 0.001);
    EXPECT_EQ(steps.timeStep, expected);
}

} // namespace

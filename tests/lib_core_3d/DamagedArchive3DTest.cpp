// Damaged archives of every record of the 3D model, made with a fixed seed by
// truncating, flipping bytes and forging 8-byte counts: each load either ends
// in "Unsupported file format" (or "Obsolete software") with the target as it
// was, or gives a record whose invariants hold and that can be used and saved.

#include "Analysis3DTestSupport.h"
#include "Archive3DTestSupport.h"
#include "BoundaryMeshTestSupport.h"
#include "Graph2DCyclicInst.h"
#include "MeshInst.h"
#include "TetrahedralMeshTestSupport.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "any_serialization/AnySerializer.h"
#include "geometry/graph2D/Graph2DBaseSerialization.h"
#include "geometry/graph_extrusion/ElementsRenderingData.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/MeshSerialization.h"
#include "geometry/graph_extrusion/MeshTopology.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "heat_conduction_3d/PrimitiveAnalysisArchive.h"
#include "heat_conduction_3d/SectionElement.h"
#include "heat_conduction_3d/SimulationAnalysisArchive.h"
#include "heat_conduction_3d/SimulationResultArchive.h"
#include "heat_conduction_3d/algorithm_validator/UsedMaterialsAlgorithmValidatorArchive.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/serialization/vector.hpp>

#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace
{

using ci::geometry::GraphExtrusion;
using ci::geometry::GraphExtrusionInput;
using ci::geometry::GraphExtrusionValidator;
using ci::heat_conduction_3d::BoundaryMesh;
using ci::heat_conduction_3d::SectionElement;
using ci::heat_conduction_3d::SectionElementArea;
using ci::heat_conduction_3d::SectionElementLinear;
using ci::heat_conduction_3d::SimulationMesh;
using Vec2 = ci::math::vec2<double>;

// The parameter maps in these records hold values of mixed types, whose serializers are set up per
// archive class: one for saving and two for loading. This has to happen before the first record is
// saved, and once for the whole suite is enough.
class DamagedArchive3DTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ci::AnySerializer<boost::archive::binary_oarchive>::init();
        ci::AnySerializer<boost::archive::binary_iarchive>::init();
        ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    }
};

// Returns a copy with a single fault. Positions start one byte before the top record's version, so
// what lies ahead of that stays intact and the damage lands in the record itself. The input needs
// at least 8 bytes, or the subtraction for the forged count would wrap around.
std::string damage(const std::string& bytes, std::mt19937& random)
{
    std::string out = bytes;
    const std::size_t header = ci::test3d::topRecordVersionOffset(bytes) - 1;
    std::uniform_int_distribution<std::size_t> position(header, bytes.size() - 1);
    switch (random() % 3)
    {
    case 0:
        // The position becomes the new length. It is at most size - 1, so at least one byte is
        // lost.
        out.resize(position(random));
        break;
    case 1:
        // The mask is 1 to 255 and never 0, so the byte is sure to change.
        out[position(random)] ^= static_cast<char>(1 + random() % 255);
        break;
    default:
    {
        // Counts are 8 bytes: forge one wherever it may lie.
        const std::size_t at = std::min(position(random), bytes.size() - 8);
        std::uint64_t count = 0;
        std::memcpy(&count, out.data() + at, 8);
        // Off by one either way, empty, and two sizes no archive can back with data, which a
        // loader must refuse before reserving memory for them. The arithmetic is unsigned, so a
        // count of 0 minus 1 wraps to the largest value. Forging 0 over a 0 changes nothing, and
        // the load may then rightly succeed.
        const std::uint64_t forged[] = {count + 1, count - 1, 0, std::uint64_t(1) << 40, ~std::uint64_t(0)};
        count = forged[random() % 5];
        std::memcpy(&out[at], &count, 8);
    }
    }
    return out;
}

// Saves the sample once, then damages a fresh copy of those bytes in each of 400 rounds. useLoaded
// gets the records that still load and has to check their invariants and then work with them. The
// seed is fixed, so a failing round comes back on the next run with the same standard library.
template <class T>
void fuzz(const T& sample, const std::function<T()>& makeTarget, const std::function<void(T&)>& useLoaded,
          unsigned seed)
{
    const std::string bytes = ci::test3d::saveRecord(sample);
    std::mt19937 random(seed);
    int refused = 0;
    for (int round = 0; round < 400; ++round)
    {
        const std::string damaged = damage(bytes, random);
        // A new target per round, as a successful load overwrites it.
        T target = makeTarget();
        // Saved bytes serve as the test for equality, which saves the records from needing a
        // comparison of their own.
        const std::string before = ci::test3d::saveRecord(target);
        const std::string error = ci::test3d::loadError(damaged, target);
        // A damaged record may load, for instance when the flipped byte belongs to a coordinate.
        // It must then be usable, and saving it again must not fail.
        if (error.empty())
        {
            useLoaded(target);
            ci::test3d::saveRecord(target);
            continue;
        }
        ++refused;
        EXPECT_TRUE(error == "Unsupported file format" || error == "Obsolete software") << error;
        EXPECT_EQ(ci::test3d::saveRecord(target), before) << "round " << round << ": target changed";
    }
    // Keeps the test from passing idly: if the damage hardly ever led to a refusal, the checks
    // above would prove little.
    EXPECT_GT(refused, 100);
}

template <class Mesh> void useMesh(Mesh& mesh)
{
    // Must come first, since building the topology uses the indices to reach into the lists. On
    // failure the assertion leaves this function, so the two calls below are skipped.
    ASSERT_TRUE(ci::geometry::meshIndicesValid(mesh));
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    ci::geometry::cleanupMeshTopology(mesh.triangles, mesh.edges, mesh.nodes, true);
}

// A unit tetrahedron whose faces are wound to point outwards; each edge occurs once in either
// direction, as in 0-2 of the first face and 2-0 of the last. The name and the boundary id are
// filled in so that the record carries more than geometry.
BoundaryMesh sampleBoundaryMesh()
{
    BoundaryMesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int faces[4][3] = {{0, 2, 1}, {1, 3, 0}, {2, 3, 1}, {3, 2, 0}};
    mesh.volumes.resize(1);
    mesh.volumes[0].data.m_strName = L"Wood";
    for (const auto& f : faces)
    {
        BoundaryMesh::triangle_t t;
        t.node_indices = {f[0], f[1], f[2]};
        t.data.boundary_id = 2;
        mesh.volumes[0].indices.push_back(static_cast<int>(mesh.triangles.size()));
        mesh.triangles.push_back(t);
    }
    // Fills the edge and node lists before saving, so that these can be damaged too.
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    return mesh;
}

TEST_F(DamagedArchive3DTest, Meshes)
{
    fuzz<BoundaryMesh>(
        sampleBoundaryMesh(), [] { return BoundaryMesh(); }, useMesh<BoundaryMesh>, 1181);

    SimulationMesh simulation;
    const BoundaryMesh boundary = sampleBoundaryMesh();
    simulation.positions = boundary.positions;
    // Position 4 serves as the second-order node of all edges. Its place is right for edge 0-1
    // alone, but the record needs no more than indices within range.
    simulation.positions.push_back({0.5, 0, 0});
    const auto material = boost::make_shared<ci::heat_conduction_2d::Material>();
    for (const auto& t : boundary.triangles)
    {
        SimulationMesh::triangle_t face;
        face.node_indices = t.node_indices;
        face.data.second_order_nodes = {4, 4, 4};
        simulation.triangles.push_back(face);
    }
    simulation.volumes.resize(1);
    simulation.volumes[0].data.material = material;
    simulation.volumes[0].data.second_order_nodes = {4, 4, 4, 4, 4, 4};
    simulation.volumes[0].indices = {0, 1, 2, 3};
    fuzz<boost::shared_ptr<SimulationMesh>>(
        boost::make_shared<SimulationMesh>(simulation), [] { return boost::make_shared<SimulationMesh>(); },
        [](boost::shared_ptr<SimulationMesh>& mesh)
        {
            // A damaged record of a shared pointer may load as null, which is a valid outcome.
            if (mesh)
                useMesh(*mesh);
        },
        1182);
}

TEST_F(DamagedArchive3DTest, TetrahedralSimulationMesh)
{
    ci::test3d::BoxStack boxes(1.0, 1.0, {0.0, 0.4, 1.0},
                               {ci::test3d::material(L"A", 1.0), ci::test3d::material(L"B", 0.1)});
    const ci::heat_conduction_3d::SimulationData sample(
        2, boxes.mesh, nullptr, ci::heat_conduction_2d::Material::FlowNone,
        ci::heat_conduction_2d::Material::HeatTransmissionDefault, 1000.0, false);
    fuzz<ci::heat_conduction_3d::SimulationData>(
        sample, [] { return ci::heat_conduction_3d::SimulationData(); },
        [](ci::heat_conduction_3d::SimulationData& data)
        {
            // Called ahead of the null check on purpose of coverage: the lookup must also cope
            // with data that was loaded without a mesh.
            data.getTetID(ci::math::vec3<double>(0.5, 0.5, 0.5), 1e-5);
            if (!data.getMesh())
                return;
            ci::heat_conduction_3d::SimulationMesh& mesh = *data.getMesh();
            ASSERT_TRUE(ci::geometry::meshIndicesValid(mesh));
            // The topology is built before each of the two conversions, so the second one starts
            // from lists that match the mesh the first one left behind.
            ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
            data.makeMeshMinimal(true);
            ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
            data.makeMeshSecondOrder();
        },
        1183);
}

GraphExtrusionInput sampleStack()
{
    GraphExtrusionInput stack;
    stack.insertGraphID(0, 0);
    stack.insertGraphID(1, 1);
    // The maps are fetched as copies, so a change takes effect when it is set back. The section's
    // map goes in before the end transformation, as setting a section map re-ties the junctions.
    ci::ParameterMap section = stack.getGraphParams(0);
    section["subs"] = 3;
    stack.setGraphParams(0, section);
    ci::ParameterMap tilt = stack.getEndTransformationParams(1);
    tilt["gamma"] = 10.0;
    stack.setEndTransformationParams(1, tilt);
    return stack;
}

void useStack(GraphExtrusionInput& stack)
{
    // One parameter map per section and two transformations, one for each end. The calls below
    // rely on these counts.
    ASSERT_EQ(stack.getGraphsParams().size(), stack.getGraphIDs().size());
    ASSERT_EQ(stack.getTransformationsParams().size(), 2 * stack.getGraphIDs().size());
    const auto layers = stack.generateSubdivided();
    // The number of subdivisions is read from the archive, so a forged one must not blow up the
    // layer list: the bound is 1000 per section.
    EXPECT_LE(layers->size(), 1000 * stack.size());
    // Editing must work on whatever was loaded. Inserting first means that there is an entry to
    // remove even when the loaded stack is empty.
    stack.insertGraphID(0, 0);
    stack.removeGraphID(stack.size() - 1);
}

TEST_F(DamagedArchive3DTest, StackRecordAndStep)
{
    fuzz<GraphExtrusionInput>(
        sampleStack(), [] { return GraphExtrusionInput(); }, useStack, 1183);

    auto areas = boost::make_shared<ci::geometry::AreasGraph2D>(Vec2(4, 4), true);
    areas->addCycle(std::list<Vec2>{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}, nullptr);
    GraphExtrusion record;
    ci::math::matrix4x4<double> lifted;
    lifted[14] = 0.1;
    // One graph comes with two transformations, the default matrix for one end and the changed one
    // for the other; the check after loading expects this same ratio.
    record.init({areas}, {ci::math::matrix4x4<double>(), lifted});
    fuzz<GraphExtrusion>(
        record, [] { return GraphExtrusion(); },
        [](GraphExtrusion& loaded)
        {
            ASSERT_EQ(loaded.getTransformations().size(), 2 * loaded.getGraphs().size());
            for (const auto& graph : loaded.getGraphs())
                ASSERT_TRUE(graph);
        },
        1184);

    auto step = boost::make_shared<GraphExtrusionValidator>(
        "graph_extrusion", boost::make_shared<GraphExtrusionInput>(sampleStack()),
        boost::make_shared<GraphExtrusion>());
    // Saved and loaded through a pointer to the base class, so the damage can also hit the part of
    // the record that says which class to create.
    fuzz<boost::shared_ptr<ci::AlgorithmValidator>>(
        step,
        []
        { return boost::shared_ptr<ci::AlgorithmValidator>(boost::make_shared<GraphExtrusionValidator>()); },
        [](boost::shared_ptr<ci::AlgorithmValidator>& node)
        {
            // Gives null both for an empty pointer and for a step of another class; either may
            // come out of a damaged record and leaves nothing more to check.
            auto* loaded = dynamic_cast<GraphExtrusionValidator*>(node.get());
            if (!loaded)
                return;
            // Input and result must both be there, as useStack works on the dereferenced input.
            ASSERT_TRUE(loaded->getGraphExtrusionInput());
            ASSERT_TRUE(loaded->getGraphExtrusion());
            useStack(*loaded->getGraphExtrusionInput());
        },
        1185);
}

TEST_F(DamagedArchive3DTest, SectionElements)
{
    auto linear = boost::make_shared<SectionElementLinear>();
    linear->setPoints({{0, 0, 0}, {1, 2, 3}});
    linear->getParameterMap()["psi"] = 0.1;
    auto area = boost::make_shared<SectionElementArea>();
    area->setPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Two classes behind one pointer type, with a parameter set on the first, so that class
    // information and parameter values are part of what gets damaged.
    const ci::heat_conduction_3d::SectionElementList list{linear, area};
    fuzz<ci::heat_conduction_3d::SectionElementList>(
        list, [] { return ci::heat_conduction_3d::SectionElementList(); },
        [](ci::heat_conduction_3d::SectionElementList& loaded)
        {
            for (const auto& element : loaded)
            {
                // An empty entry in a loaded list is accepted and passed over.
                if (!element)
                    continue;
                ci::geometry::ElementsRenderingData data;
                element->generateRenderingData(data);
                // The points may hold odd coordinates after the damage, even coinciding ones, and
                // resizing has to get through these as well.
                element->setDimension(element->getDimension() + 1.0);
                element->paramDescriptors();
            }
        },
        1186);
}

template <class Step> void useStep(Step& step)
{
    // A loaded step must own a mesh, even an empty one, since useMesh takes it by reference.
    ASSERT_TRUE(step.mesh);
    useMesh(*step.mesh);
}

TEST_F(DamagedArchive3DTest, BoundaryMeshSteps)
{
    // A square with a hole filled by a second material, cut into two layers, so the records hold
    // several volumes and inner faces.
    ci::test3d::BoundaryMeshPipeline pipeline({ci::test3d::islandSection()});
    pipeline.setStack({{0, 0.2, 2}});
    // Validating the copy also runs the extrusion it depends on, so both steps have a mesh to save
    // afterwards.
    ASSERT_TRUE(pipeline.copy->validate());
    // Set after validation, as the copy's own data: it then differs from the extrusion's mesh and
    // is part of the second record.
    for (auto& triangle : pipeline.copy->mesh->triangles)
        triangle.data.boundary_id = 3;
    // The copy released the extrusion's topology; it is stored as it stands.
    fuzz<ci::geometry::BoundaryGraphExtrusionValidator>(
        *pipeline.extrusion, [] { return ci::geometry::BoundaryGraphExtrusionValidator("target"); },
        useStep<ci::geometry::BoundaryGraphExtrusionValidator>, 1191);
    fuzz<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
        *pipeline.copy, [] { return ci::geometry::BoundaryCopyGraphExtrusionValidator("target"); },
        useStep<ci::geometry::BoundaryCopyGraphExtrusionValidator>, 1192);
}

TEST_F(DamagedArchive3DTest, ResultsAndAnalyses)
{
    using namespace ci::test3d;
    // The fixture of this file does not load the library, so this test does it before meshing and
    // analysing.
    loadMathLibrary();
    const BoxStack boxes(1.0, 1.0, {0.0, 0.4, 1.0}, {material(L"A", 1.0), material(L"B", 0.1)});
    const auto data = meshBoxes(boxes, makeSolver({{}, {"fixed_temperature", 0.0, 5.0}, {}}), 2);
    const auto result = resultOf(*data, [](const V3& p) { return 10.0 + p.x * p.z; });
    // One error value per tetrahedron, so that this list is not empty in the record.
    result->errors.assign(data->getMesh()->volumes.size(), 0.5);
    const SimulationMesh& mesh = *data->getMesh();
    fuzz<Result>(
        *result,
        [] {
            // A target with values of its own. A refused load that clears or half fills it shows
            // up in the comparison, which an empty target might hide.
            return Result(1, 5.0, {1.0, 2.0}, false);
        },
        [&](Result& loaded)
        {
            ASSERT_TRUE(loaded.degree == 1 || loaded.degree == 2);
            // The loaded result meets the undamaged mesh, so its number of temperatures may not
            // fit. Both init and the sampling after it have to cope with that.
            loaded.init(mesh.positions, mesh.triangles, mesh.volumes);
            loaded.sampleTemperature(0, mesh.positions[0], mesh.positions[1]);
        },
        1211);

    const auto analysis = analyse(data, result);
    fuzz<Analysis>(
        *analysis, [] { return Analysis(); },
        [](Analysis& loaded)
        {
            // The two lists run in parallel, one masked entry per boundary, and the loop below
            // uses one index for both.
            ASSERT_EQ(loaded.masked_boundary_analysis.size(), loaded.boundary_analysis.size());
            std::vector<unsigned> masks;
            for (int b = 0; b < loaded.getNumBoundaryAnalysis(); ++b)
            {
                loaded.getMaskedBoundaryAnalysisMasks(b, masks);
                loaded.getBoundaryAnalysisBase(b).hasDewOrMold();
            }
        },
        1212);
    fuzz<Primitive>(
        analysis->boundary_analysis[1], [] { return Primitive(); },
        [](Primitive& loaded) { loaded.endCombining(); }, 1213);

    using Step = ci::heat_conduction_3d::UsedMaterialsAlgorithmValidator;
    auto step = boost::make_shared<Step>("used_materials");
    // A list of maps inside a map, holding a wide string: the nesting takes the damage into values
    // that contain further values.
    step->getParameterMap()["materials"] = std::vector<ci::ParameterMap>{{{"name", std::wstring(L"Wood")}}};
    // The target's name differs from the sample's, so a refused load that had already taken over
    // the name would be noticed.
    fuzz<boost::shared_ptr<Step>>(
        step, [] { return boost::make_shared<Step>("before"); },
        [](boost::shared_ptr<Step>& loaded)
        {
            if (loaded)
                loaded->getParameterMap();
        },
        1214);
}

} // namespace

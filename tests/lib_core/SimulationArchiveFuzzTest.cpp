// Damaged archives of the simulation mesh and result, read through the checked archive that project
// files are read with: cut short at many lengths and with bits flipped and bytes overwritten anywhere
// (fixed seed, bounded count). Loading either fails cleanly ("Unsupported file format" or "Obsolete
// software") and leaves the receiving object as it was, or gives an object whose every index lies in
// range, that answers point, boundary and topology queries and saves again.

#include "serialization/shared_ptr.h"

#include "ArchiveBytes.h"
#include "BoostLeakPause.h"
#include "DamagedReadLimit.h"
#include "SimulationMeshFixtures.h"
#include "SimulationResultInst.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_oarchive.hpp>

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <stdexcept>

namespace simulation_archive_fuzz_test
{
namespace hc = ci::heat_conduction_2d;
using Graph = simulation_mesh_fixtures::Graph;
using Mesh = simulation_mesh_fixtures::Mesh;
using Vec = simulation_mesh_fixtures::Vec;
using Material = simulation_mesh_fixtures::Material;
using Result = hc::SimulationResult<double>;
using boost::serialization::make_nvp;

using archive_bytes::save;

// True when loaded; false after the clean failure. Anything else fails the test.
template <class T> bool load(const std::string& bytes, T& value)
{
    try
    {
        archive_bytes::load(bytes, value);
        return true;
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        EXPECT_TRUE(what == "Unsupported file format" || what == "Obsolete software") << what;
        return false;
    }
}

Mesh sampleMesh()
{
    using namespace simulation_mesh_fixtures;
    auto graph = newGraph();
    auto coat = boost::make_shared<Material>(material(Material::Standard, L"coat", 0.3));
    Graph::Cycle* hole = region(*graph, rect(0.25, 0.25, 0.5, 0.5, false), material(Material::Standard));
    Graph::Cycle* left = region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"left"));
    graph->addSubcycles(left, {hole});
    region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
    region(*graph, {Vec(1, 1), Vec(1.5, 2), Vec(0.5, 2)}, material(Material::Standard, L"third"));
    for (auto* arch : left->getArches())
        arch->material = coat;
    Mesh mesh(graph, nullptr, Material::FlowHorizontal, Material::ConvectionRadiation, false);
    mesh.getRadiantEnclosures().resize(1);
    mesh.getSegments()[0].rad_enclosure_id = 0;
    return mesh;
}

// Copies cut short at many lengths, the last bytes one by one.
std::vector<std::string> cutCopies(const std::string& bytes)
{
    std::vector<std::string> out;
    for (std::size_t length = 0; length < bytes.size(); length += 1 + bytes.size() / 150)
        out.push_back(bytes.substr(0, length));
    for (std::size_t length = bytes.size() - std::min<std::size_t>(bytes.size(), 32); length < bytes.size();
         ++length)
        out.push_back(bytes.substr(0, length));
    return out;
}

// Copies with one bit of the byte at one drawn position flipped, and copies
// with the byte at one drawn position overwritten.
std::vector<std::string> flippedCopies(const std::string& bytes, std::mt19937& random)
{
    std::vector<std::string> out;
    std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 400; ++i)
    {
        std::string copy = bytes;
        const std::size_t flipped = at(random);
        copy[flipped] = static_cast<char>(copy[flipped] ^ (1 << bit(random)));
        out.push_back(copy);
        copy = bytes;
        copy[at(random)] = static_cast<char>(byte(random));
        out.push_back(copy);
    }
    return out;
}

// Every index the mesh holds lies in range: of nodes, triangles, segments, regions and enclosures.
std::string checkIndices(const Mesh& mesh)
{
    const std::size_t nodes = mesh.getPositions().size();
    const std::size_t triangles = mesh.getTriangles().size();
    const std::size_t segments = mesh.getSegments().size();
    const std::size_t cycles = mesh.getCycles().size();
    const auto inRange = [](const auto& list, std::size_t size)
    {
        for (const auto index : list)
            if (static_cast<std::size_t>(index) >= size)
                return false;
        return true;
    };
    const auto optional = [](std::int32_t index, std::size_t size)
    { return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < size); };
    if (mesh.getNodes().size() != nodes)
        return "node records differ in number from the positions";
    for (const auto& node : mesh.getNodes())
        if (!inRange(node.segment_indices, segments) || !inRange(node.triangle_indices, triangles))
            return "a node names a segment or triangle out of range";
    for (const auto& t : mesh.getTriangles())
    {
        if (t.index_0 >= nodes || t.index_1 >= nodes || t.index_2 >= nodes)
            return "a triangle names a node out of range";
        if (t.cycle_id >= cycles)
            return "a triangle names a region out of range";
        if (!optional(t.neighbour_0, triangles) || !optional(t.neighbour_1, triangles) ||
            !optional(t.neighbour_2, triangles))
            return "a triangle names a neighbour out of range";
    }
    for (const auto& segment : mesh.getSegments())
    {
        if (segment.index0 >= nodes || segment.index1 >= nodes)
            return "a segment names a node out of range";
        if (!inRange(segment.triangles, triangles) || !inRange(segment.coupled_segments, segments))
            return "a segment names a triangle or segment out of range";
        if (!optional(segment.rad_enclosure_id, mesh.getRadiantEnclosures().size()))
            return "a segment names a radiant enclosure out of range";
    }
    for (const auto& cycle : mesh.getCycles())
    {
        if (!inRange(cycle.triangle_indices, triangles) || !inRange(cycle.segment_indices, segments) ||
            !inRange(cycle.subcycles_indices, cycles) || !optional(cycle.parent_cycle, cycles))
            return "a region names a triangle, segment or region out of range";
    }
    return "";
}

// A loaded mesh: indices in range, every query answered, an edit (another
// material for its first region, derived data rebuilt) and a save that reads
// back to the same bytes.
void exercise(Mesh& mesh)
{
    const std::string problem = checkIndices(mesh);
    ASSERT_EQ(problem, "");
    for (double x = -0.5; x < 2.5; x += 0.37)
        for (double y = -0.5; y < 2.5; y += 0.41)
        {
            mesh.getTriangleID(Vec(x, y), 1e-4);
            mesh.getSegmentID(Vec(x, y), 1e-4);
        }
    for (unsigned s = 0; s < mesh.getSegments().size(); ++s)
    {
        const auto& segment = mesh.getSegments()[s];
        std::vector<unsigned> ids;
        mesh.getSegmentCycleIDs(s, ids);
        mesh.getUsedSimulationSegmentID(s, ids);
        Vec n;
        mesh.getSegmentNormal(segment, n);
        mesh.getSegmentEmissivity(segment);
        mesh.getBoundaryResistance(segment, 20.0, Vec(0, 0));
    }
    for (unsigned n = 0; n < mesh.getNodes().size(); ++n)
        mesh.isNodeSurrounded(n);

    if (!mesh.getCycles().empty())
        mesh.updateCycleMaterial(0, simulation_mesh_fixtures::material(Material::Standard, L"edited", 0.7));
    mesh.computeTrianglesAreas();
    mesh.generateTrianglesNeighbours();
    const std::string saved = save(mesh);
    Mesh reread;
    ASSERT_TRUE(load(saved, reread)) << "a saved mesh reads back";
    EXPECT_EQ(save(reread), saved);
}

boost::shared_ptr<Result> sampleResult(const Mesh& mesh)
{
    std::vector<double> temperatures;
    for (const Vec& p : mesh.getPositions())
        temperatures.push_back(p.x * 3.0 - p.y);
    auto result = boost::make_shared<Result>(2, 30.0, temperatures, true);
    result->errors.assign(mesh.getTriangles().size(), 0.5);
    result->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    return result;
}

// A loaded result over its mesh: fields built and sampled, then reduced to
// what a project keeps and built again (the edit a saved project makes), and
// saved.
void exercise(Result& result, const Mesh& mesh)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        result.init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
        for (const auto& t : mesh.getTriangles())
            result.sampleTemperature(t.id, mesh.getPositions()[t.index_0]);
        result.makeMinimal();
    }
    save(result);
}

TEST(SimulationArchiveFuzzTest, EveryCutMeshArchiveIsRefusedAndChangesNothing)
{
    graph2d_test::BoostLeakPause pause;
    const graph2d_test::DamagedReadLimit limit;
    const Mesh original = sampleMesh();
    const std::string bytes = save(original);
    for (const std::string& copy : cutCopies(bytes))
    {
        Mesh target(original, false);
        EXPECT_FALSE(load(copy, target)) << "cut at " << copy.size();
        EXPECT_EQ(save(target), bytes) << "a refused archive leaves the mesh as it was";
    }
}

TEST(SimulationArchiveFuzzTest, FlippedMeshArchivesFailCleanlyOrGiveAWorkingMesh)
{
    graph2d_test::BoostLeakPause pause;
    const graph2d_test::DamagedReadLimit limit;
    const Mesh original = sampleMesh();
    const std::string bytes = save(original);
    std::mt19937 random(22);
    int loaded = 0;
    for (const std::string& copy : flippedCopies(bytes, random))
    {
        Mesh target(original, false);
        if (load(copy, target))
        {
            ++loaded;
            exercise(target);
        }
        else
        {
            EXPECT_EQ(save(target), bytes) << "a refused archive leaves the mesh as it was";
        }
    }
    EXPECT_GT(loaded, 0);
}

// A result's archive holds its own counts: every cut is refused, through a
// pointer (which stays null) and into a result (which stays as it was).
TEST(SimulationArchiveFuzzTest, EveryCutResultArchiveIsRefusedAndChangesNothing)
{
    graph2d_test::BoostLeakPause pause;
    const graph2d_test::DamagedReadLimit limit;
    const Mesh mesh = sampleMesh();
    const auto original = sampleResult(mesh);
    const std::string pointerBytes = save(original);
    for (const std::string& copy : cutCopies(pointerBytes))
    {
        boost::shared_ptr<Result> target;
        EXPECT_FALSE(load(copy, target)) << "cut at " << copy.size();
        EXPECT_EQ(target, nullptr);
    }
    const std::string valueBytes = save(*original);
    for (const std::string& copy : cutCopies(valueBytes))
    {
        Result byValue(*original);
        EXPECT_FALSE(load(copy, byValue)) << "cut at " << copy.size();
        EXPECT_EQ(save(byValue), valueBytes) << "a refused archive leaves the result as it was";
    }
}

TEST(SimulationArchiveFuzzTest, FlippedResultArchivesFailCleanlyOrGiveAWorkingResult)
{
    graph2d_test::BoostLeakPause pause;
    const graph2d_test::DamagedReadLimit limit;
    const Mesh mesh = sampleMesh();
    const auto original = sampleResult(mesh);
    const std::string bytes = save(original);
    std::mt19937 random(23);
    for (const std::string& copy : flippedCopies(bytes, random))
    {
        boost::shared_ptr<Result> target;
        if (load(copy, target))
        {
            ASSERT_NE(target, nullptr);
            exercise(*target, mesh);
        }
        else
        {
            EXPECT_EQ(target, nullptr);
        }
        Result byValue(*original);
        const std::string before = save(byValue);
        if (!load(copy, byValue))
        {
            EXPECT_EQ(save(byValue), before) << "a refused archive leaves the result as it was";
        }
    }
}

} // namespace simulation_archive_fuzz_test

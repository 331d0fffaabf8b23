// Damaged archives of the simulation mesh and result, read through the checked archive that project
// files are read with: cut short at many lengths and with bits flipped and bytes overwritten anywhere
// (fixed seed, bounded count). Loading either fails cleanly ("Unsupported file format" or "Obsolete
// software") and leaves the receiving object as it was, or gives an object whose every index lies in
// range, that answers point, boundary and topology queries and saves again.

#include "serialization/shared_ptr.h"

#include "BoostLeakPause.h"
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

template <class T> std::string save(const T& value)
{
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << make_nvp("value", value);
    }
    return out.str();
}

// True when loaded; false after the clean failure. Anything else fails the test.
template <class T> bool load(const std::string& bytes, T& value)
{
    try
    {
        std::istringstream in(bytes, std::ios::binary);
        ci::serialization::CheckedBinaryIArchive archive(in);
        archive >> make_nvp("value", value);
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

std::vector<std::string> damaged(const std::string& bytes, std::mt19937& random)
{
    std::vector<std::string> out;
    for (std::size_t length = 0; length < bytes.size(); length += 1 + bytes.size() / 150)
        out.push_back(bytes.substr(0, length));
    std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 400; ++i)
    {
        std::string copy = bytes;
        copy[at(random)] = static_cast<char>(copy[at(random)] ^ (1 << bit(random)));
        out.push_back(copy);
        copy = bytes;
        copy[at(random)] = static_cast<char>(byte(random));
        out.push_back(copy);
    }
    return out;
}

void exercise(Mesh& mesh)
{
    EXPECT_EQ(mesh.getPositions().size(), mesh.getNodes().size());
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
    save(mesh);
}

TEST(SimulationArchiveFuzzTest, DamagedMeshArchives)
{
    graph2d_test::BoostLeakPause pause;
    const Mesh original = sampleMesh();
    const std::string bytes = save(original);
    std::mt19937 random(22);
    int loaded = 0;
    for (const std::string& copy : damaged(bytes, random))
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

TEST(SimulationArchiveFuzzTest, DamagedResultArchives)
{
    graph2d_test::BoostLeakPause pause;
    const Mesh mesh = sampleMesh();
    std::vector<double> temperatures;
    for (const Vec& p : mesh.getPositions())
        temperatures.push_back(p.x * 3.0 - p.y);
    auto original = boost::make_shared<Result>(2, 30.0, temperatures, true);
    original->errors.assign(mesh.getTriangles().size(), 0.5);
    original->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    const std::string bytes = save(original);
    std::mt19937 random(23);
    for (const std::string& copy : damaged(bytes, random))
    {
        boost::shared_ptr<Result> target;
        if (load(copy, target))
        {
            ASSERT_NE(target, nullptr);
            target->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
            for (const auto& t : mesh.getTriangles())
                target->sampleTemperature(t.id, mesh.getPositions()[t.index_0]);
            save(target);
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

// Archives of the simulation mesh and result: round trips through the shared pointers project files
// hold them by, byte-identical re-saving, older class versions written by stand-in records of the old
// layouts, newer versions refused, and the receiving object left alone on failure.

// The stand-in mesh archives a solver pointer: it must see the solver's archive registration.
#include "serialization/shared_ptr.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverSerialization.h"

#include "ArchiveBytes.h"
#include "BoostLeakPause.h"
#include "SimulationMeshFixtures.h"
#include "SimulationResultInst.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>
#include <stdexcept>

namespace simulation_archive_test
{
namespace hc = ci::heat_conduction_2d;
using Graph = simulation_mesh_fixtures::Graph;
using Mesh = simulation_mesh_fixtures::Mesh;
using Vec = simulation_mesh_fixtures::Vec;
using Material = simulation_mesh_fixtures::Material;
using Result = hc::SimulationResult<double>;
using Checked = ci::serialization::CheckedBinaryIArchive;
using boost::serialization::make_nvp;

using archive_bytes::load;
using archive_bytes::save;

// Builds a solver with a single boundary, id 0. The arches that sampleMesh marks with boundaryID 0
// refer to that entry, and MeshRoundTrip expects a boundary count of 1 after loading.
boost::shared_ptr<hc::BoundarySolver> solver()
{
    std::vector<ci::ParameterMap> boundaries{
        {{"id", 0}, {"name", std::wstring(L"inside")}, {"surface_resistance", 0.13}}};
    return boost::make_shared<hc::BoundarySolver>(
        ci::ParameterMap{}, boundaries, ci::ParameterMap{}, ci::ParameterMap{}, ci::ParameterMap{}, nullptr,
        hc::BoundarySolver::ConnectedTest(), hc::BoundarySolver::UsedTest(), "flows", L"", true);
}

// Two regions with coated arches on the left (several segments share that material) and an enclosure.
boost::shared_ptr<Mesh> sampleMesh()
{
    using namespace simulation_mesh_fixtures;
    auto graph = newGraph();
    auto coat = boost::make_shared<Material>(material(Material::Standard, L"coat", 0.3));
    Graph::Cycle* left = region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"left"));
    region(*graph, rect(1, 0, 2, 1), material(Material::Standard, L"right"));
    // Every arch of the left region receives the same shared pointer, so the segments made from
    // them refer to one Material object. A separate copy per arch would leave the round trip
    // nothing to prove about shared objects.
    for (auto* arch : left->getArches())
    {
        arch->material = coat;
        arch->boundaryID = 0;
    }
    auto mesh = boost::make_shared<Mesh>(graph, solver(), Material::FlowHorizontal,
                                         Material::ConvectionRadiation, false);
    hc::SimulationDataRadiantEnclosure enclosure;
    enclosure.air_t = 20.5;
    enclosure.surf_r = 0.17;
    enclosure.mode = static_cast<hc::SimulationDataRadiantEnclosure::Mode>(3);
    mesh->getRadiantEnclosures().push_back(enclosure);
    // Enclosure id 0 is the index of the one enclosure pushed just above; a segment without an
    // enclosure has -1 here.
    mesh->getSegments()[1].rad_enclosure_id = 0;
    mesh->getSegments()[1].rad_flow = 12.5;
    // Both values differ from the 0.0 that these fields get when an older record lacks them, so a
    // field dropped in saving or loading shows up in the comparison.
    mesh->getSegments()[2].surface_resistance = 0.25;
    mesh->getSegments()[2].air_temperature = -5.0;
    return mesh;
}

// Reads the same bytes once through the checked archive and once through the plain Boost one, so
// the two must agree on the format. Each pass compares the loaded mesh field by field with the
// original and ends with a second save.
TEST(SimulationArchiveTest, MeshRoundTrip)
{
    const auto mesh = sampleMesh();
    const std::string bytes = save(mesh);
    for (const bool checked : {true, false})
    {
        // The pointer is declared inside the loop and starts out null, so the second pass cannot
        // succeed on the mesh the first one loaded.
        boost::shared_ptr<Mesh> loaded;
        if (checked)
            load(bytes, loaded);
        else
            load<boost::shared_ptr<Mesh>, boost::archive::binary_iarchive>(bytes, loaded);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->checkConsistency(), "");
        EXPECT_EQ(loaded->getPositions(), mesh->getPositions());
        // The sizes are asserted rather than expected, because the loop below indexes both lists
        // with one counter and would run past the end of a shorter one.
        ASSERT_EQ(loaded->getTriangles().size(), mesh->getTriangles().size());
        for (std::size_t t = 0; t < mesh->getTriangles().size(); ++t)
        {
            const auto& a = mesh->getTriangles()[t];
            const auto& b = loaded->getTriangles()[t];
            // The doubles are compared exactly, with no tolerance: a binary archive stores their
            // bits, so even a computed area has to come back unchanged.
            EXPECT_EQ(std::make_tuple(a.index_0, a.index_1, a.index_2, a.neighbour_0, a.neighbour_1,
                                      a.neighbour_2, a.id, a.cycle_id, a.area, a.original_triangle_id),
                      std::make_tuple(b.index_0, b.index_1, b.index_2, b.neighbour_0, b.neighbour_1,
                                      b.neighbour_2, b.id, b.cycle_id, b.area, b.original_triangle_id));
        }
        ASSERT_EQ(loaded->getSegments().size(), mesh->getSegments().size());
        // Holds the first loaded coat across all segments. The loaded pointers are compared with
        // each other and not with the original's, since loading creates new objects at new
        // addresses. Two segments with equal but separate copies of the material would fail.
        const Material* coat = nullptr;
        int coated = 0;
        for (std::size_t s = 0; s < mesh->getSegments().size(); ++s)
        {
            const auto& a = mesh->getSegments()[s];
            const auto& b = loaded->getSegments()[s];
            EXPECT_EQ(std::make_tuple(a.index0, a.index1, a.boundary_id, a.triangles, a.rad_flow, a.arch_ids,
                                      a.rad_enclosure_id, a.rad_absorption, a.coupled_segments,
                                      a.surface_resistance, a.air_temperature),
                      std::make_tuple(b.index0, b.index1, b.boundary_id, b.triangles, b.rad_flow, b.arch_ids,
                                      b.rad_enclosure_id, b.rad_absorption, b.coupled_segments,
                                      b.surface_resistance, b.air_temperature));
            ASSERT_EQ(a.materials.size(), b.materials.size());
            for (std::size_t m = 0; m < a.materials.size(); ++m)
            {
                // Empty material entries are part of the data: an entry that was null must be null
                // again at the same position. Only the others are looked into.
                EXPECT_EQ(a.materials[m] == nullptr, b.materials[m] == nullptr);
                if (b.materials[m] == nullptr)
                    continue;
                EXPECT_EQ(b.materials[m]->m_strName, L"coat");
                if (coat == nullptr)
                    coat = b.materials[m];
                EXPECT_EQ(b.materials[m], coat) << "one shared material object";
                ++coated;
            }
            std::vector<unsigned> before, after;
            mesh->getSegmentCycleIDs(static_cast<unsigned>(s), before);
            loaded->getSegmentCycleIDs(static_cast<unsigned>(s), after);
            EXPECT_EQ(before, after);
        }
        // The left rectangle has four sides, each giving one coated entry. Without this count the
        // loop above would also pass if every material in both meshes were null.
        EXPECT_EQ(coated, 4);
        ASSERT_EQ(loaded->getCycles().size(), mesh->getCycles().size());
        for (std::size_t c = 0; c < mesh->getCycles().size(); ++c)
        {
            EXPECT_EQ(loaded->getCycles()[c].m_strName, mesh->getCycles()[c].m_strName);
            EXPECT_EQ(loaded->getCycles()[c].triangle_indices, mesh->getCycles()[c].triangle_indices);
            EXPECT_EQ(loaded->getCycles()[c].segment_indices, mesh->getCycles()[c].segment_indices);
            EXPECT_EQ(loaded->getCycles()[c].parent_cycle, mesh->getCycles()[c].parent_cycle);
        }
        ASSERT_EQ(loaded->getRadiantEnclosures().size(), 1u);
        EXPECT_EQ(loaded->getRadiantEnclosures()[0].air_t, 20.5);
        EXPECT_EQ(loaded->getRadiantEnclosures()[0].surf_r, 0.17);
        EXPECT_EQ(static_cast<int>(loaded->getRadiantEnclosures()[0].mode), 3);
        // The solver travels in the archive with the mesh, while the boundary graph and the
        // triangle quadtree do not and are null after loading.
        ASSERT_NE(loaded->getBoundarySolver(), nullptr);
        EXPECT_EQ(loaded->getBoundarySolver()->boundaryCount(), 1u);
        EXPECT_EQ(loaded->getBoundaryGraph(), nullptr);
        EXPECT_EQ(loaded->getTriangleQuadtree(), nullptr);
        // This query has to come after the null check on the quadtree, because it creates that
        // tree. As the save below follows it, the test also shows that building the index leaves
        // the archived bytes unchanged.
        EXPECT_NE(loaded->getTriangleID(Vec(0.5, 0.25), 1e-6), Mesh::kNone)
            << "the first query builds the index";
        EXPECT_EQ(save(loaded), bytes) << "save, load and save again give the same bytes";
    }
}

// Temperatures are archived in single precision while the errors and the time keep double
// precision. The first half checks what that does to the values, the second that a loaded result
// can be initialized and sampled.
TEST(SimulationArchiveTest, ResultRoundTripAndMarker)
{
    auto result =
        boost::make_shared<Result>(2, 7200.5, std::vector<double>{1.0 / 3.0, 20.0, DBL_MAX, -4.25}, true);
    // 1/7 has no exact binary form, so the exact comparison after loading would fail if errors
    // were narrowed to float as the temperatures are.
    result->errors = {0.1, 1.0 / 7.0};
    const std::string bytes = save(result);
    boost::shared_ptr<Result> loaded;
    load(bytes, loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->degree, 2);
    EXPECT_EQ(loaded->time, 7200.5);
    EXPECT_EQ(loaded->errors, result->errors);
    EXPECT_TRUE(loaded->radiative_cavities);
    // 1/3 comes back as the float nearest to it, about 0.33333334, whereas 20 and -4.25 fit a
    // float exactly. DBL_MAX lies far beyond the float range, so a plain narrowing could not bring
    // it back; it needs handling of its own on both saving and loading.
    EXPECT_EQ(loaded->temperatures,
              (std::vector<double>{static_cast<double>(1.0f / 3.0f), 20.0, DBL_MAX, -4.25}))
        << "single precision; the unknown marker survives";
    // Loading restores the stored values only. Such a result needs init with the positions,
    // triangles and cycles of its mesh before it is sampled.
    EXPECT_FALSE(loaded->initialized);
    EXPECT_FALSE(loaded->coefficients_initialized);
    // Saving again loses nothing further: the loaded temperatures are already float values, so
    // narrowing them a second time gives the same bits.
    EXPECT_EQ(save(loaded), bytes);

    // A loaded result is made ready with its mesh.
    auto mesh = sampleMesh();
    // Sets up the field T = 10x + 2 at the mesh nodes. Degree 1 reproduces a linear field exactly
    // within a triangle, so at x = 1.5 the expected value is 10 * 1.5 + 2 = 17, whichever triangle
    // containing the point is found. The tolerance leaves room for the single-precision storage.
    auto linear =
        boost::make_shared<Result>(1, 0.0, std::vector<double>(mesh->getPositions().size(), 0.0), false);
    for (std::size_t n = 0; n < mesh->getPositions().size(); ++n)
        linear->temperatures[n] = 10.0 * mesh->getPositions()[n].x + 2.0;
    boost::shared_ptr<Result> reread;
    load(save(linear), reread);
    reread->init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});
    const unsigned t = mesh->getTriangleID(Vec(1.5, 0.5), 1e-9);
    EXPECT_NEAR(reread->sampleTemperature(t, Vec(1.5, 0.5)), 17.0, 1e-5);
}

// ---------------------------------------------------------------------------
// Stand-ins of older layouts.

struct TriangleV1
{
    // One triangle over nodes 0, 1 and 2. Its second neighbour is 0, the triangle itself, which no
    // rebuilding of neighbours would produce; finding 0 after loading shows that the stored value
    // was kept.
    unsigned i0 = 0, i1 = 1, i2 = 2;
    int n0 = -1, n1 = 0, n2 = -1;
    unsigned id = 0, cycle = 0;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& i0& i1& i2& n0& n1& n2& id& cycle;
    }
};

// A segment record without coupled segments, surface resistance or air temperature, which the
// loader has to fill with an empty list and zeros. Its version is separate from that of the mesh
// holding it: Boost stores a version per class, so version 5 segments can sit in a version 1 mesh.
struct SegmentV5
{
    unsigned i0 = 0, i1 = 1;
    std::vector<const Material*> materials{nullptr};
    int boundary = 3;
    std::vector<unsigned> triangles{0};
    double radFlow = 1.5;
    std::vector<unsigned> arches{7};
    double condConv = 2.5;
    int enclosure = -1;
    double absorption = 0.5;
    // The last value of the record. The loader has to consume it although the current segment is
    // not checked for it; otherwise the node list that follows would be read from the wrong
    // position.
    int extra = 12345;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& i0& i1& materials& boundary& triangles& radFlow& arches& condConv& enclosure& absorption& extra;
    }
};

// A region record that ends after its segment list. Subregions and the parent are absent, so they
// load as an empty list and -1.
struct CycleV1
{
    Material material;
    std::vector<unsigned> triangles{0};
    std::vector<unsigned> segments{0};
    template <class Archive> void serialize(Archive& ar, unsigned int) { ar& material& triangles& segments; }
};

// In MeshV1 all three nodes use these defaults and name segment 0 and triangle 0, the only ones
// there are, so every stored index is in range.
struct NodeV1
{
    std::vector<unsigned> segments{0};
    std::vector<unsigned> triangles{0};
    template <class Archive> void serialize(Archive& ar, unsigned int) { ar& segments& triangles; }
};

// A one-triangle mesh of class version 1 (no enclosures), or `version` when asked.
struct MeshV1
{
    std::vector<Vec> positions{Vec(0, 0), Vec(1, 0), Vec(0, 1)};
    std::vector<CycleV1> cycles{CycleV1()};
    std::vector<TriangleV1> triangles{TriangleV1()};
    std::vector<SegmentV5> segments{SegmentV5()};
    std::vector<NodeV1> nodes{NodeV1(), NodeV1(), NodeV1()};
    boost::shared_ptr<hc::BoundarySolver> solver;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        // The nested records are written in this order, and the solver pointer last, as null.
        // Nothing about enclosures is written, so the loaded mesh must end up with none.
        ar& positions& cycles& triangles& segments& nodes& solver;
    }
};
// Writes the same fields as MeshV1 through the inherited serialize. Only the class version
// differs, so a refusal of this record is due to the version number and not to its contents. The
// version is not inherited, which is why the type has its own entry below.
struct MeshV3 : MeshV1
{
};

// One triangle with its coefficients already computed. The first three describe 5 + x + 2y, and
// the first entries of dx and dy, 1 and 2, are the slopes of that plane.
struct ResultV1
{
    std::vector<double> temperatures{10, 20, 30};
    std::vector<Vec> flows{Vec(1, 2), Vec(1, 2), Vec(1, 2)};
    std::vector<double> coefficients{5, 1, 2, 0, 0, 0, 0, 0, 0};
    std::vector<double> dx{1, 0, 0};
    std::vector<double> dy{2, 0, 0};
    std::vector<double> errors{0.25};
    std::vector<double> areas{1.0};
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& temperatures& flows& coefficients& dx& dy& errors& areas;
    }
};

// Holds temperatures as doubles, unlike the floats of ResultV7, and has neither coefficients nor a
// radiative flag.
struct ResultV3
{
    int degree = 1;
    std::vector<double> temperatures{1, 2, 3};
    std::vector<double> errors{0.5};
    double time = 60.0;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& degree& temperatures& errors& time;
    }
};
// Has the fields of ResultV3 but is registered as version 8, one above the current layout's 7, to
// stand for a file from newer software.
struct ResultV8 : ResultV3
{
};

// The current layout as it was written while the middle-node lists were a list of lists.
struct ResultV7
{
    int degree = 2;
    std::vector<float> temperatures;
    std::vector<double> errors;
    double time = 0;
    bool radiative = false;
    Vec offset;
    // One inner list per triangle. It comes last in the layout, so a fault in it is only met once
    // all the other fields have been read.
    std::vector<std::vector<unsigned>> lists;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& degree& temperatures& errors& time& radiative& offset& lists;
    }
};

} // namespace simulation_archive_test

// These macros specialize templates of boost::serialization and must stand at global scope, which
// is why the test namespace is closed here and reopened below. They must also precede the first
// save of each type; without them Boost would write version 0.
BOOST_CLASS_VERSION(simulation_archive_test::TriangleV1, 1)
BOOST_CLASS_VERSION(simulation_archive_test::SegmentV5, 5)
BOOST_CLASS_VERSION(simulation_archive_test::CycleV1, 1)
BOOST_CLASS_VERSION(simulation_archive_test::NodeV1, 1)
BOOST_CLASS_VERSION(simulation_archive_test::MeshV1, 1)
BOOST_CLASS_VERSION(simulation_archive_test::MeshV3, 3)
BOOST_CLASS_VERSION(simulation_archive_test::ResultV1, 1)
BOOST_CLASS_VERSION(simulation_archive_test::ResultV3, 3)
BOOST_CLASS_VERSION(simulation_archive_test::ResultV8, 8)
BOOST_CLASS_VERSION(simulation_archive_test::ResultV7, 7)
// The result is archived through shared pointers, which makes the archive track it.
BOOST_CLASS_TRACKING(simulation_archive_test::ResultV7, boost::serialization::track_always)

namespace simulation_archive_test
{

TEST(SimulationArchiveTest, OlderMeshRecordsLoadWithDefaults)
{
    Mesh mesh(false);
    load(save(MeshV1()), mesh);
    EXPECT_TRUE(mesh.getRadiantEnclosures().empty());
    ASSERT_EQ(mesh.getTriangles().size(), 1u);
    const auto& t = mesh.getTriangles()[0];
    EXPECT_EQ(t.area, 0.0);
    EXPECT_EQ(t.original_triangle_id, 0u);
    EXPECT_EQ(t.neighbour_1, 0) << "neighbours as stored";
    ASSERT_EQ(mesh.getCycles().size(), 1u);
    EXPECT_TRUE(mesh.getCycles()[0].subcycles_indices.empty());
    EXPECT_EQ(mesh.getCycles()[0].parent_cycle, -1);
    ASSERT_EQ(mesh.getSegments().size(), 1u);
    const auto& s = mesh.getSegments()[0];
    EXPECT_EQ(s.boundary_id, 3);
    EXPECT_EQ(s.cond_conv_flow, 2.5);
    EXPECT_EQ(s.rad_absorption, 0.5);
    EXPECT_EQ(s.arch_ids, std::vector<unsigned>{7});
    EXPECT_TRUE(s.coupled_segments.empty());
    EXPECT_EQ(s.surface_resistance, 0.0);
    EXPECT_EQ(s.air_temperature, 0.0);
    EXPECT_EQ(mesh.getNodes().size(), 3u);
}

TEST(SimulationArchiveTest, NewerVersionsAreRefusedAndLeaveTheObjectAlone)
{
    graph2d_test::BoostLeakPause pause;
    auto mesh = sampleMesh();
    const auto triangles = mesh->getTriangles().size();
    try
    {
        load(save(MeshV3()), *mesh);
        // FAIL returns from the test, so the handler below sees only what load throws. An
        // exception of another type is not caught and fails the test as well.
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
    // The refused record holds one triangle while the sample mesh has several, so a partly applied
    // load would change this count.
    EXPECT_EQ(mesh->getTriangles().size(), triangles);

    // Degree 2 and the single temperature 5 differ from the record's degree 1 and {1, 2, 3}, so
    // any field taken over before the refusal would be noticed.
    Result result(2, 1.0, {5.0}, false);
    try
    {
        load(save(ResultV8()), result);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
    EXPECT_EQ(result.temperatures, std::vector<double>{5.0});
    EXPECT_EQ(result.degree, 2);
}

TEST(SimulationArchiveTest, MiddleNodeListsAreStoredAsAListOfLists)
{
    auto mesh = sampleMesh();
    Result result(2, 30.0, std::vector<double>(mesh->getPositions().size() + 40, 1.5), false);
    result.errors = {0.5};
    result.init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});
    // Filled only after init, which prepares the coefficients offset and the middle-node lists
    // copied here. Degree 2 and the false radiative flag come from the defaults and match how the
    // result was constructed; a difference in either would break the byte comparison.
    ResultV7 stored;
    stored.temperatures.assign(result.temperatures.begin(), result.temperatures.end());
    stored.errors = result.errors;
    stored.time = result.time;
    stored.offset = result.getCoefficientsOffset();
    stored.lists = result.getTrianglesExtraNodes().toLists();
    ASSERT_EQ(stored.lists.size(), mesh->getTriangles().size());
    EXPECT_EQ(save(result), save(stored)) << "the bytes of the list-of-lists layout";

    Result loaded;
    load(save(stored), loaded);
    EXPECT_EQ(loaded.getTrianglesExtraNodes(), result.getTrianglesExtraNodes());

    // No triangle has four edges: such a list is a damaged file.
    stored.lists[0].push_back(stored.lists[0][0]);
    // The temperatures are read before the damaged list is reached. Finding {1.0} here afterwards
    // shows that nothing is handed to the receiving object until the whole record has been
    // accepted.
    Result untouched(1, 5.0, {1.0}, false);
    try
    {
        load(save(stored), untouched);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unsupported file format");
    }
    EXPECT_EQ(untouched.temperatures, std::vector<double>{1.0});
}

TEST(SimulationArchiveTest, OlderResultVersions)
{
    // Version 1: a ready result, degree from 9 coefficients over 3 temperatures, offset (0, 0).
    Result v1;
    load(save(ResultV1()), v1);
    EXPECT_TRUE(v1.initialized);
    EXPECT_TRUE(v1.coefficients_initialized);
    EXPECT_EQ(v1.degree, 1);
    EXPECT_EQ(v1.getCoefficientsOffset(), Vec(0, 0));
    // Sampled without a call to init, since the coefficients came from the file. With offset (0,
    // 0) the point (1, 1) gives 5 + 1 * 1 + 2 * 1 = 8.
    EXPECT_EQ(v1.sampleTemperature(0, Vec(1, 1)), 5.0 + 1.0 + 2.0);
    EXPECT_EQ(v1.errors, std::vector<double>{0.25});

    // Version 3 has no radiative-cavities flag: the result keeps its own.
    Result v3(2, 0.0, {}, true);
    load(save(ResultV3()), v3);
    // The receiver was built with the flag set to true, which differs from a default of false, so
    // the check tells keeping the flag apart from resetting it. Degree, in contrast, is in the
    // file and changes from 2 to 1.
    EXPECT_TRUE(v3.radiative_cavities);
    EXPECT_EQ(v3.degree, 1);
    EXPECT_EQ(v3.time, 60.0);
    EXPECT_EQ(v3.temperatures, (std::vector<double>{1, 2, 3}));
    // Unlike version 1, this record carries no coefficients, so the result still has to be
    // initialized with a mesh.
    EXPECT_FALSE(v3.initialized);
}

} // namespace simulation_archive_test

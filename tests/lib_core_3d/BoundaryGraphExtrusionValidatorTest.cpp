// The boundary mesh extrusion step over stacks of sections built in code:
// every volume closed and facing outwards, its volume by the divergence
// theorem against the exact prism volume, interface faces in reversed pairs,
// geometry errors, the archive and the run-to-run order of the mesh.

#include "Archive3DTestSupport.h"
#include "BoundaryMeshTestSupport.h"
#include "MeshInst.h"

#include "any_serialization/AnySerializer.h"
#include "geometry/graph_extrusion/GraphExtrusionPlacement.h"
#include "geometry/graph_extrusion/MeshSerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace
{

using namespace ci::test3d;
using ci::geometry::graphExtrusionRadians;

// Runs the boundary mesh step from a stack description to a finished mesh and checks the result.
// Most tests build sections, hand them to a BoundaryMeshPipeline, describe the levels with
// setStack, call validate and then read the step's mesh and errorMessage. The expected volumes
// come from section areas and depths or from closed formulas, not from the mesh. Further tests
// cover the validity flag, copying, the archive and byte equality between processes. Volumes are
// compared by index, so the helpers must list them in the order the mesh does: level by level,
// then area by area.
class BoundaryGraphExtrusionValidatorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest calls this once per process, before the first test of the suite. The child
        // processes started by the last test pass through it as well.
        ci::AnySerializer<boost::archive::binary_oarchive>::init();
        ci::AnySerializer<boost::archive::binary_iarchive>::init();
        ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    }
};

// 1 m x 0.5 m centred on the origin: a tilt about x keeps its walls planar.
boost::shared_ptr<BoundaryGraph> centredRectangleSection()
{
    // The closed volume formula of the tilted case relies on this outline: width 1 along x, and y
    // running from -h/2 to h/2 with h = 0.5. Moving or resizing it would invalidate that expected
    // value.
    auto graph = newGraph();
    addArea(*graph, rectangle(-0.5, -0.25, 0.5, 0.25), L"A");
    return graph;
}

using SectionFactory = std::function<boost::shared_ptr<BoundaryGraph>()>;

// One stack and what it must produce. The graph index of a stack entry points into sections, and
// the factories give every run of a case its own graphs.
struct StackCase
{
    const char* name;
    std::vector<SectionFactory> sections;
    std::vector<StackEntry> stack;
    // Empty: every area of every level times the level's depth.
    std::vector<double> volumes;
};

// Area of each area of each level times the level's depth, level by level.
std::vector<double> prismVolumes(const std::vector<boost::shared_ptr<BoundaryGraph>>& graphs,
                                 const std::vector<StackEntry>& stack)
{
    // Turns and shifts within the plane are ignored because they change neither area nor height.
    // Ends that are skewed or tilted do need explicit volumes. For the 1 x 0.5 rectangle with
    // depth 0.3 in 3 layers this gives 0.5 * 0.3 / 3 = 0.05 three times.
    std::vector<double> volumes;
    for (const StackEntry& section : stack)
        for (int s = 0; s < section.subs; ++s)
            for (const double a : areaSizes(*graphs[static_cast<std::size_t>(section.graph)]))
                volumes.push_back(a * section.depth / section.subs);
    return volumes;
}

std::vector<StackCase> stackCases()
{
    // The angles are converted here for the expected values only, while the stack entries below
    // take the plain 10.0. With tan(10 deg) = 0.1763 the skewed case expects 0.5 * (0.2 + 0.0882)
    // = 0.1441. With cos(10 deg) = 0.9848 the tilted level expects 0.1 * 1.9848 / 2 = 0.0992.
    const double tilt = graphExtrusionRadians(10.0);
    const double skew = std::tan(graphExtrusionRadians(10.0));
    return {
        {"one rectangle", {rectangleSection}, {{0, 0.3}}, {}},
        {"rectangle in three layers", {rectangleSection}, {{0, 0.3, 3}}, {}},
        {"holed square in two layers over a rectangle",
         {holedSection, rectangleSection},
         {{0, 0.2, 2}, {1, 0.1}},
         {}},
        {"island and two areas", {islandSection, twoAreaSection}, {{0, 0.1}, {1, 0.2, 2}}, {}},
        {"three sections, one turned and shifted in its plane",
         {rectangleSection, twoAreaSection, holedSection},
         {{0, 0.1, 1, 30.0, 0.2, -0.1}, {1, 0.15, 1}, {2, 0.05, 3}},
         {}},
        {"island under a turned holed square in three layers",
         {islandSection, holedSection},
         {{0, 0.1, 2}, {1, 0.3, 3, 37.0, 0.13, 0.07}},
         {}},
        // The top face z = d + tan(10 deg) x over x in [0, 1]: the mean height
        // is taken at the centroid x = 0.5.
        {"skewed end",
         {rectangleSection},
         {{0, 0.2, 1, 0, 0, 0, {{"skew_z", 10.0}}}},
         {0.5 * (0.2 + skew * 0.5)}},
        // Each cross-section x = const is the quadrilateral (-h/2, 0), (h/2, 0),
        // (h/2 cos a, d + h/2 sin a), (-h/2 cos a, d - h/2 sin a) of area
        // h d (1 + cos a) / 2.
        {"tilted end over a plain layer",
         {centredRectangleSection},
         {{0, 0.1}, {0, 0.2, 1, 0, 0, 0, {{"alpha", 10.0}}}},
         {0.5 * 0.1, 1.0 * 0.5 * 0.2 * (1 + std::cos(tilt)) / 2}},
    };
}

// Interface faces: no three triangles over one node set, and two over one set
// run in opposite directions and belong to different volumes.
void expectInterfacePairs(const BoundaryMesh& mesh, std::size_t expectedPairs)
{
    // Inverts the volume lists into a triangle-to-volume table. The value -1 means no volume has
    // claimed the triangle yet, so a second claim shows up as a value other than -1.
    std::vector<int> volumeOf(mesh.triangles.size(), -1);
    for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
        for (const int t : mesh.volumes[v].indices)
        {
            EXPECT_EQ(volumeOf[static_cast<std::size_t>(t)], -1)
                << "triangle " << t << " in two volume lists";
            volumeOf[static_cast<std::size_t>(t)] = static_cast<int>(v);
        }
    // Sorting the node indices makes the key independent of direction and starting node: (0, 1, 4)
    // and (4, 1, 0) both land under {0, 1, 4}.
    std::map<std::vector<int>, std::vector<int>> byNodes;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        EXPECT_NE(volumeOf[t], -1) << "triangle " << t << " in no volume";
        std::vector<int> key = mesh.triangles[t].node_indices;
        std::sort(key.begin(), key.end());
        byNodes[key].push_back(static_cast<int>(t));
    }
    std::size_t pairs = 0;
    for (const auto& entry : byNodes)
    {
        // A fatal assertion in a helper leaves only the helper. The calling test goes on with its
        // next statement.
        ASSERT_LE(entry.second.size(), 2u);
        // A triangle that is alone on its nodes is an outer face and has no partner to compare.
        if (entry.second.size() < 2)
            continue;
        ++pairs;
        const auto& a = mesh.triangles[static_cast<std::size_t>(entry.second[0])].node_indices;
        std::vector<int> b = mesh.triangles[static_cast<std::size_t>(entry.second[1])].node_indices;
        // After the reversal, b must equal a in one of its three rotations, since the two
        // triangles may start at different nodes. With a = (0, 1, 4) and a partner (1, 0, 4), the
        // reversal gives (4, 0, 1) and its rotation (0, 1, 4) matches. A partner (1, 4, 0) runs
        // the same way as a: it reverses to (0, 4, 1), and no rotation of that matches.
        std::reverse(b.begin(), b.end());
        const bool reversed =
            b == a || std::vector<int>{b[1], b[2], b[0]} == a || std::vector<int>{b[2], b[0], b[1]} == a;
        EXPECT_TRUE(reversed) << "a pair over the same nodes in the same direction";
        EXPECT_NE(volumeOf[static_cast<std::size_t>(entry.second[0])],
                  volumeOf[static_cast<std::size_t>(entry.second[1])]);
    }
    // The largest size_t value stands for "do not check the number of pairs". The checks on each
    // pair have already run by then.
    if (expectedPairs != static_cast<std::size_t>(-1))
    {
        EXPECT_EQ(pairs, expectedPairs);
    }
}

TEST_F(BoundaryGraphExtrusionValidatorTest, StacksGiveClosedOutwardVolumesOfTheExactSize)
{
    for (const StackCase& c : stackCases())
    {
        SCOPED_TRACE(c.name);
        std::vector<boost::shared_ptr<BoundaryGraph>> graphs;
        // The graphs must keep the order of the factories, because the stack entries refer to them
        // by index.
        for (const SectionFactory& make : c.sections)
            graphs.push_back(make());
        BoundaryMeshPipeline pipeline(graphs);
        pipeline.setStack(c.stack);
        // A fatal failure here ends the whole test, so the cases after this one are not run. The
        // trace above names the case that stopped it.
        ASSERT_TRUE(pipeline.extrusion->validate());
        EXPECT_TRUE(pipeline.extrusion->errorMessage.empty());

        const BoundaryMesh& mesh = *pipeline.extrusion->mesh;
        const std::vector<double> expected = c.volumes.empty() ? prismVolumes(graphs, c.stack) : c.volumes;
        // The sizes have to agree before the loop indexes expected with the volume number.
        ASSERT_EQ(mesh.volumes.size(), expected.size());
        for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
        {
            std::string why;
            EXPECT_TRUE(volumeIsClosed(mesh, mesh.volumes[v], why)) << "volume " << v << ": " << why;
            // The volume is signed, so a closed volume facing inwards comes out negative and fails
            // here although it passes the closedness check. The tolerance scales with the expected
            // size, so thin and thick levels are held to the same relative accuracy.
            EXPECT_NEAR(signedVolume(mesh, mesh.volumes[v]), expected[v], 1e-12 * expected[v])
                << "volume " << v;
        }
        expectInterfacePairs(mesh, static_cast<std::size_t>(-1));
        EXPECT_TRUE(ci::geometry::meshIndicesValid(mesh));
        EXPECT_FALSE(mesh.edges.empty()) << "the topology is built";
        for (const auto& triangle : mesh.triangles)
        {
            EXPECT_EQ(triangle.data.boundary_id, -1);
            EXPECT_FALSE(triangle.volume_indices.empty());
        }
    }
}

TEST_F(BoundaryGraphExtrusionValidatorTest, VolumesComeLevelByLevelInCycleOrderWithTheirMaterials)
{
    BoundaryMeshPipeline pipeline({twoAreaSection(), islandSection()});
    pipeline.setStack({{0, 0.1, 2}, {1, 0.1}});
    ASSERT_TRUE(pipeline.extrusion->validate());
    std::vector<std::wstring> names;
    for (const auto& volume : pipeline.extrusion->mesh->volumes)
        names.push_back(volume.data.m_strName);
    // The two levels of the first entry give A, B each, and the single level of the second entry
    // gives A, B once more. Sorting by material or merging equal names across levels would break
    // this list.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B", L"A", L"B", L"A", L"B"}));
    // One rectangle: 4 triangles in each interface between two levels of the
    // same outline... here the two-area levels share the plane between them.
    expectInterfacePairs(*pipeline.extrusion->mesh, static_cast<std::size_t>(-1));
}

TEST_F(BoundaryGraphExtrusionValidatorTest, SubdivisionGivesOneVolumePerAreaAndLevelWithPairedInterfaces)
{
    BoundaryMeshPipeline pipeline({rectangleSection()});
    pipeline.setStack({{0, 0.3, 3}});
    ASSERT_TRUE(pipeline.extrusion->validate());
    const BoundaryMesh& mesh = *pipeline.extrusion->mesh;
    EXPECT_EQ(mesh.volumes.size(), 3u);
    // Two interfaces of two triangles each, listed once per side; the outer
    // faces: two caps of two triangles and 4 sides x 3 levels x 2 triangles.
    expectInterfacePairs(mesh, 4u);
    // The sum is 8 + 4 + 24 = 36. If each interface triangle were stored once and shared by its
    // two volumes, there would be only 32.
    EXPECT_EQ(mesh.triangles.size(), 2u * 4 + 4 + 24);
    // Planes in order, each with the four rectangle corners, at z = 0, 0.1,
    // 0.2 and 0.3.
    ASSERT_EQ(mesh.positions.size(), 16u);
    // The integer division p / 4 happens before the cast and yields the plane number: p = 5 gives
    // plane 1 and z = 0.1.
    for (std::size_t p = 0; p < mesh.positions.size(); ++p)
        EXPECT_NEAR(mesh.positions[p].z, 0.1 * static_cast<double>(p / 4), 1e-15) << p;
}

TEST_F(BoundaryGraphExtrusionValidatorTest, AnEmptyStackGivesAnEmptyMesh)
{
    BoundaryMeshPipeline pipeline({rectangleSection()});
    pipeline.setStack({{0, 0.3}});
    // The mesh is filled first, so the checks below show that an empty stack removes earlier
    // content and not merely that a new mesh starts out empty.
    ASSERT_TRUE(pipeline.extrusion->validate());
    ASSERT_FALSE(pipeline.extrusion->mesh->triangles.empty());
    pipeline.setStack({});
    EXPECT_TRUE(pipeline.extrusion->validate());
    const BoundaryMesh& mesh = *pipeline.extrusion->mesh;
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.triangles.empty());
    EXPECT_TRUE(mesh.volumes.empty());
    EXPECT_TRUE(mesh.edges.empty());
    EXPECT_TRUE(mesh.nodes.empty());
}

TEST_F(BoundaryGraphExtrusionValidatorTest, ABrokenLevelFailsWithItsNumberAndKeepsThePreviousMesh)
{
    BoundaryMeshPipeline pipeline({squareSection(), chordSection()});
    pipeline.setStack({{0, 0.1}, {0, 0.1}, {0, 0.1}});
    ASSERT_TRUE(pipeline.extrusion->validate());
    // The bytes capture the content and the raw pointer the identity of the mesh object. Both are
    // needed, because a step could keep the object and still overwrite what it holds.
    const std::string before = saveRecord(*pipeline.extrusion->mesh);
    const auto* meshObject = pipeline.extrusion->mesh.get();

    // Only the middle level changes its section. The message counts levels from 1, so stack index
    // 1 is reported as level 2.
    pipeline.setStack({{0, 0.1}, {1, 0.1}, {0, 0.1}});
    EXPECT_FALSE(pipeline.extrusion->validate());
    EXPECT_EQ(pipeline.extrusion->errorMessage, "Error in 3D structure at level 2 around positions:\n"
                                                "x = 0.0000m y = 0.0000m\nx = 1.0000m y = 1.0000m\n"
                                                "Please fix geometry in order to continue.");
    EXPECT_TRUE(saveRecord(*pipeline.extrusion->mesh) == before) << "the previous mesh stays";
    // A failed run leaves the node invalid, so the old mesh being kept must not be read as a sign
    // that it matches the current stack.
    EXPECT_FALSE(pipeline.extrusion->isValid());

    pipeline.setStack({{0, 0.1}, {0, 0.1}, {0, 0.2}});
    EXPECT_TRUE(pipeline.extrusion->validate());
    EXPECT_TRUE(pipeline.extrusion->errorMessage.empty());
    EXPECT_EQ(pipeline.extrusion->mesh.get(), meshObject) << "the mesh object is never replaced";
}

TEST_F(BoundaryGraphExtrusionValidatorTest, AValidNodeIsNotRecomputedAndClearChangesNothing)
{
    BoundaryMeshPipeline pipeline({rectangleSection()});
    pipeline.setStack({{0, 0.3}});
    ASSERT_TRUE(pipeline.extrusion->validate());
    int notified = 0;
    pipeline.extrusion->setValidationNotifier([&notified] { ++notified; });
    // The edit by hand serves as a marker. A recomputation would put the first point back on the
    // plane z = 0, so a surviving 42 proves that validate returned early.
    pipeline.extrusion->mesh->positions.front().z = 42.0;
    EXPECT_TRUE(pipeline.extrusion->validate());
    EXPECT_EQ(pipeline.extrusion->mesh->positions.front().z, 42.0);
    EXPECT_EQ(notified, 0);

    // After invalidate, a clear that marked the node valid would show in isValid, and one that
    // emptied or rebuilt the mesh would lose the marker.
    pipeline.extrusion->invalidate();
    pipeline.extrusion->clear();
    EXPECT_FALSE(pipeline.extrusion->isValid()) << "clear does nothing";
    EXPECT_EQ(pipeline.extrusion->mesh->positions.front().z, 42.0);
    EXPECT_TRUE(pipeline.extrusion->validate());
    EXPECT_EQ(pipeline.extrusion->mesh->positions.front().z, 0.0);
    // The count covers everything since the notifier was set: the early return, invalidate and
    // clear add nothing, and the one real recomputation adds one.
    EXPECT_EQ(notified, 1);
}

TEST_F(BoundaryGraphExtrusionValidatorTest, GetGraphsAppendsTheSectionGraphsInInputOrder)
{
    const auto a = rectangleSection();
    const auto b = holedSection();
    const auto c = twoAreaSection();
    BoundaryMeshPipeline pipeline({a, b, c});
    // The list starts with a graph that is also a section. The result a, a, b, c shows that
    // existing entries stay and that duplicates are not filtered out.
    std::vector<boost::shared_ptr<ci::geometry::Graph2DBase>> graphs{a};
    pipeline.extrusion->getGraphs(graphs);
    ASSERT_EQ(graphs.size(), 4u);
    EXPECT_EQ(graphs[1], a);
    EXPECT_EQ(graphs[2], b);
    EXPECT_EQ(graphs[3], c);
}

TEST_F(BoundaryGraphExtrusionValidatorTest, WiringFaultsThrow)
{
    const auto step =
        boost::make_shared<ci::geometry::BoundaryGraphExtrusionValidator>("boundary_graph_extrusion");
    // A valid node returns from validate without doing any work, so the node is marked invalid
    // first to make it reach for its input.
    step->invalidate();
    EXPECT_THROW(step->validate(), boost::bad_weak_ptr) << "no input bound as graph_extrusion";
}

TEST_F(BoundaryGraphExtrusionValidatorTest, AssignmentCopiesTheNodeButNotTheMesh)
{
    BoundaryMeshPipeline pipeline({rectangleSection()});
    pipeline.setStack({{0, 0.3}});
    ASSERT_TRUE(pipeline.extrusion->validate());
    ci::geometry::BoundaryGraphExtrusionValidator target("other");
    // The message and the mesh pointer are set apart from the source beforehand, so that an
    // assignment which copied either of them would be noticed.
    target.errorMessage = "kept";
    const auto* targetMesh = target.mesh.get();
    target = *pipeline.extrusion;
    EXPECT_EQ(target.getName(), "boundary_graph_extrusion");
    EXPECT_EQ(target.mesh.get(), targetMesh);
    EXPECT_TRUE(target.mesh->triangles.empty());
    EXPECT_EQ(target.errorMessage, "kept");
}

TEST_F(BoundaryGraphExtrusionValidatorTest, ArchiveRoundTripsAndANewerVersionIsRefused)
{
    BoundaryMeshPipeline pipeline({islandSection()});
    pipeline.setStack({{0, 0.3, 2}});
    ASSERT_TRUE(pipeline.extrusion->validate());
    // The node is saved through a pointer to its base class, so loading has to restore the
    // concrete type as well. The cast below checks that, and back stays usable only while loaded
    // owns the node.
    const boost::shared_ptr<ci::AlgorithmValidator> node = pipeline.extrusion;
    boost::shared_ptr<ci::AlgorithmValidator> loaded;
    loadRecord(saveRecord(node), loaded);
    const auto* back = dynamic_cast<const ci::geometry::BoundaryGraphExtrusionValidator*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), "boundary_graph_extrusion");
    EXPECT_EQ(saveRecord(*back->mesh), saveRecord(*pipeline.extrusion->mesh));
    EXPECT_TRUE(back->errorMessage.empty());

    // The target has its own name and an empty mesh, so a load that changed either of them before
    // refusing the version would be seen.
    ci::geometry::BoundaryGraphExtrusionValidator target("target");
    const std::string newer = withTopVersion(saveRecord(*pipeline.extrusion), 2);
    EXPECT_EQ(loadError(newer, target), "Obsolete software");
    EXPECT_EQ(target.getName(), "target");
    EXPECT_TRUE(target.mesh->triangles.empty());
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened yields an empty string and no error, which is why the caller
    // checks that the dump is not empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The mesh of a fixed stack, as bytes: positions, triangles, volumes.
std::string meshOfAFixedStack()
{
    BoundaryMeshPipeline pipeline({islandSection(), twoAreaSection(), holedSection()});
    pipeline.setStack({{0, 0.1, 2}, {1, 0.15, 1, 20.0, 0.1, 0.05}, {2, 0.2, 3}});
    // In a child process a failure here makes the test program exit with a nonzero code, and the
    // parent sees that as the result of its command.
    EXPECT_TRUE(pipeline.extrusion->validate());
    const BoundaryMesh& mesh = *pipeline.extrusion->mesh;
    std::ostringstream bytes;
    {
        // The inner block ends the archive before the bytes are taken from the stream. Only what
        // is written here gets compared, so a new mesh field whose order matters has to be added
        // by hand.
        boost::archive::binary_oarchive archive(bytes, boost::archive::no_header);
        archive << mesh.positions;
        for (const auto& t : mesh.triangles)
            archive << t.node_indices;
        for (const auto& v : mesh.volumes)
            archive << v.indices << v.data.m_strName;
    }
    return bytes.str();
}

// The test runs itself twice; each child writes the mesh to the file named by
// the environment and stops there.
TEST_F(BoundaryGraphExtrusionValidatorTest, MeshIsTheSameInTwoFreshProcesses)
{
    // The variable separates child from parent. A child must return before the code below,
    // otherwise each one would start two more processes without end.
    if (const char* path = std::getenv("VELTRIN_BOUNDARY_MESH_DUMP"))
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the process exits.
        std::ofstream(path, std::ios::binary) << meshOfAFixedStack();
        return;
    }
    // The process id keeps test programs running at the same time from writing to each other's
    // files.
    const std::string base = ::testing::TempDir() + "boundary_mesh_dump_" + std::to_string(::getpid());
    std::string dumps[2];
    // Separate processes are used because an order that depends on memory addresses can repeat
    // within one process and differ in the next.
    for (int run = 0; run < 2; ++run)
    {
        const std::string path = base + "_" + std::to_string(run);
        // The link is resolved here because inside the shell /proc/self/exe would name another
        // program. The filter spells out this test's full name, so renaming the test means
        // changing the string too.
        const std::string command = "VELTRIN_BOUNDARY_MESH_DUMP='" + path + "' '" +
                                    std::filesystem::read_symlink("/proc/self/exe").string() +
                                    "' --gtest_filter='BoundaryGraphExtrusionValidatorTest."
                                    "MeshIsTheSameInTwoFreshProcesses' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        dumps[run] = readFile(path);
        std::remove(path.c_str());
    }
    // Two missing files would compare equal, so the first dump must hold something before the
    // comparison means anything.
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
}

} // namespace

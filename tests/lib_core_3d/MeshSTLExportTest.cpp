// STL export: golden files written by hand from the format (ASCII lines,
// binary layout of 80 + 4 + 50 n bytes), a closed two-box mesh read back by
// admesh, and failed writes that leave an existing file as it was.

#include "geometry/graph_extrusion/algorithm_validator/MeshSTLExport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>

namespace
{

namespace fs = std::filesystem;
using ci::heat_conduction_3d::BoundaryMesh;
using Point = ci::math::vec3<double>;

// Writes small meshes to STL and compares the files byte by byte, through the admesh program, or
// by their absence after a failure. Meshes are built from plain position and index lists, saved
// under a name whose ending selects the text or the binary form, and read back as raw bytes. The
// files live in this scratch folder, which gets a random name on construction and is deleted with
// its contents on destruction, so it must outlive the files a test still reads.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::random_device seed;
        m_path = fs::temp_directory_path() / ("veltrin-stl-" + std::to_string(seed()));
        fs::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    fs::path operator/(const std::string& name) const { return m_path / name; }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the content is on file when
    // the function returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The indices are taken over unchecked, so that a test can also build a mesh whose triangle names
// a position that does not exist.
boost::shared_ptr<BoundaryMesh> meshOf(const std::vector<Point>& positions, const std::vector<std::array<int, 3>>& triangles)
{
    auto mesh = boost::make_shared<BoundaryMesh>();
    mesh->positions = positions;
    for (const auto& t : triangles)
    {
        BoundaryMesh::triangle_t triangle;
        triangle.node_indices = {t[0], t[1], t[2]};
        mesh->triangles.push_back(triangle);
    }
    return mesh;
}

bool save(const boost::shared_ptr<BoundaryMesh>& mesh, const fs::path& file)
{
    return ci::geometry::saveToSTL(mesh, file.wstring());
}

// The raw bytes of the values in the machine's own order, four per float, for comparison with the
// body of a binary file.
std::string floats(std::initializer_list<float> values)
{
    std::string bytes;
    for (const float v : values)
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    return bytes;
}

TEST(MeshSTLExportTest, GoldenFilesOfAnEmptyMeshAndOneTriangle)
{
    ScratchFolder folder;
    const auto empty = meshOf({}, {});
    ASSERT_TRUE(save(empty, folder / "empty.stl"));
    EXPECT_EQ(readBytes(folder / "empty.stl"), "solid mesh\nendsolid mesh\n");
    ASSERT_TRUE(save(empty, folder / "empty.stlb"));
    const std::string emptyBinary = readBytes(folder / "empty.stlb");
    // An 80-byte header and a 4-byte count that is zero; no facets follow.
    ASSERT_EQ(emptyBinary.size(), 84u);
    EXPECT_NE(emptyBinary.compare(0, 5, "solid"), 0) << "a binary header must not read as text";
    EXPECT_EQ(emptyBinary.substr(80), std::string(4, '\0'));

    const auto one = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    ASSERT_TRUE(save(one, folder / "one.stl"));
    EXPECT_EQ(readBytes(folder / "one.stl"), "solid mesh\n"
                                              "facet normal 0 0 1\n"
                                              "outer loop\n"
                                              "vertex 0 0 0\n"
                                              "vertex 1 0 0\n"
                                              "vertex 0 1 0\n"
                                              "endloop\n"
                                              "endfacet\n"
                                              "endsolid mesh\n");
    ASSERT_TRUE(save(one, folder / "one.stlb"));
    const std::string binary = readBytes(folder / "one.stlb");
    ASSERT_EQ(binary.size(), 134u);
    const std::uint32_t count = 1;
    EXPECT_EQ(binary.substr(80, 4), std::string(reinterpret_cast<const char*>(&count), 4));
    // One facet is 12 floats, the normal and three corners, plus two zero bytes: 48 + 2 = 50,
    // which makes the file 134 bytes long.
    EXPECT_EQ(binary.substr(84), floats({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}) + std::string(2, '\0'));
}

TEST(MeshSTLExportTest, NumbersDegenerateNormalsAndFormatChoice)
{
    ScratchFolder folder;
    // The first three points lie on one line, so the first triangle has no direction for a normal.
    // The last point has values that show the six-digit number format.
    const auto mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0.3, 1234567, 1e-7}}, {{0, 1, 2}, {0, 1, 3}});
    ASSERT_TRUE(save(mesh, folder / "mesh.B"));
    const std::string text = readBytes(folder / "mesh.B");
    EXPECT_NE(text.find("facet normal 0 0 0\n"), std::string::npos) << "degenerate: the zero vector";
    EXPECT_NE(text.find("vertex 0.3 1.23457e+06 1e-07\n"), std::string::npos) << text;

    // The binary form is chosen by the exact lower-case ending ".stlb"; these near misses, like
    // "mesh.B" above, all give text.
    for (const char* name : {"a.stl", "a.STLB", "a.stll"})
    {
        ASSERT_TRUE(save(mesh, folder / name));
        EXPECT_EQ(readBytes(folder / name).compare(0, 11, "solid mesh\n"), 0) << name;
    }
    ASSERT_TRUE(save(mesh, folder / "a.stlb"));
    EXPECT_EQ(readBytes(folder / "a.stlb").size(), 84u + 2 * 50u);

    EXPECT_FALSE(ci::geometry::saveToSTL(mesh, L""));
    // A missing folder makes the save fail; it is not created on the way.
    EXPECT_FALSE(save(mesh, folder / "missing" / "a.stl"));
    auto broken = meshOf({{0, 0, 0}}, {{0, 1, 2}});
    EXPECT_FALSE(save(broken, folder / "broken.stl")) << "a triangle naming a missing position";
    EXPECT_FALSE(fs::exists(folder / "broken.stl"));
}

// Two unit boxes side by side, each closed and outward oriented: 24 facets,
// volume 2.
boost::shared_ptr<BoundaryMesh> twoBoxes()
{
    std::vector<Point> positions;
    std::vector<std::array<int, 3>> triangles;
    for (int box = 0; box < 2; ++box)
    {
        const int base = static_cast<int>(positions.size());
        // The three bits of k are the x, y and z of a corner. The second box begins at x = 2 while
        // the first ends at x = 1, so they share no corner and count as two parts.
        for (int k = 0; k < 8; ++k)
            positions.push_back({box * 2.0 + (k & 1), double((k >> 1) & 1), double((k >> 2) & 1)});
        // Corners run counter-clockwise as seen from outside. The first face, 0 2 3 1 at z = 0,
        // therefore has its normal pointing down.
        const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& q : quads)
        {
            // Both triangles use the diagonal from q[0] to q[2], in opposite directions, which
            // keeps the surface closed and evenly oriented.
            triangles.push_back({base + q[0], base + q[1], base + q[2]});
            triangles.push_back({base + q[0], base + q[2], base + q[3]});
        }
    }
    return meshOf(positions, triangles);
}

std::string run(const std::string& command)
{
    std::string output;
    // The unique_ptr calls pclose on each way out, and not for a null pipe. The exit status of the
    // command is dropped, so callers judge by the output.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        output.append(buffer.data(), n);
    return output;
}

// Returns the number after the label and a colon. A missing label gives -1, which none of the
// expected values equals, so the check fails instead of passing by accident.
double field(const std::string& report, const std::string& label)
{
    std::smatch match;
    const std::regex pattern(label + R"(\s*:\s*([-+0-9.eE]+))");
    if (!std::regex_search(report, match, pattern))
        return -1.0;
    return std::stod(match[1]);
}

TEST(MeshSTLExportTest, AdmeshReadsBothFormsOfAClosedMesh)
{
    ScratchFolder folder;
    const auto mesh = twoBoxes();
    for (const char* name : {"boxes.stl", "boxes.stlb"})
    {
        const fs::path file = folder / name;
        ASSERT_TRUE(save(mesh, file));
        // admesh decides the form from the content; hand it a plain name.
        const fs::path copy = folder / (std::string(name) == "boxes.stl" ? "ascii.stl" : "binary.stl");
        fs::copy_file(file, copy);
        // admesh's default run checks edges, normal directions and values.
        const std::string report = run(std::string(VELTRIN_ADMESH) + " '" + copy.string() + "' 2>&1");
        // Attaches the whole admesh output to any failure in this round of the loop.
        SCOPED_TRACE(report);
        EXPECT_NE(report.find(std::string(name) == "boxes.stl" ? "ASCII STL file" : "Binary STL file"),
                  std::string::npos);
        EXPECT_EQ(field(report, "Number of facets"), 24.0);
        EXPECT_NEAR(field(report, "Volume"), 2.0, 1e-6);
        EXPECT_EQ(field(report, "Total disconnected facets"), 0.0);
        EXPECT_EQ(field(report, "Number of parts"), 2.0);
        EXPECT_EQ(field(report, "Facets reversed"), 0.0) << "outward, consistently oriented";
        EXPECT_EQ(field(report, "Normals fixed"), 0.0) << "the written normals agree with the corners";
    }
}

TEST(MeshSTLExportTest, FailedWritesReturnFalseAndKeepTheExistingFile)
{
    const auto mesh = twoBoxes();
    // A device is written in place, never replaced, whoever runs the test.
    ASSERT_TRUE(fs::is_character_file("/dev/full"));
    // Every write to this device fails for lack of space, so the error has to be noticed and
    // returned. The check after it confirms that the device was not replaced by a regular file.
    EXPECT_FALSE(ci::geometry::saveToSTL(mesh, L"/dev/full")) << "no space left on the device";
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(ci::geometry::saveToSTL(mesh, L"/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ScratchFolder folder;
    const fs::path target = folder / "kept.stl";
    writeBytes(target, "previous content");
    // A file-size limit makes the writes fail as a full disk would; it applies
    // to the whole process, so the export runs in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports by exit code: 0 if the export returned false as wanted, 101 if it claimed
    // success, 100 if the limit could not be set. It leaves through _exit, which runs no
    // destructors, so the parent's scratch folder survives.
    if (child == 0)
    {
        // By default this signal ends the process when a file grows past the limit. Ignored, it
        // lets the write return an error that the export can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // The text for 24 facets takes about 2000 bytes, so a limit of 1000 is certain to be
        // exceeded.
        const rlimit limit{1000, 1000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(100);
        ::_exit(ci::geometry::saveToSTL(mesh, target.wstring()) ? 101 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the export reported success";
    EXPECT_EQ(readBytes(target), "previous content");
    // The folder must contain the old file and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no temporary left";
}

} // namespace

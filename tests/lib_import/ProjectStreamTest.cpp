// The first-generation project stream: writing and reading back, the older
// record versions a reader accepts, and the refusals of files that are not
// projects, come from a newer program or are damaged.

#include "LegacyStreamBuilder.h"
#include "ProjectStreamFixtures.h"
#include "StoredEquality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using legacy_stream::Builder;
using legacy_stream::Versions;
using stream_fixtures::load;
using stream_fixtures::save;

// Overwrites four bytes in place, lowest byte first; the string has to reach at least offset + 4.
// The cast to unsigned makes the shifts of a negative value plain bit moves, so -2 is written as
// FE FF FF FF.
void patchInt(std::string& bytes, std::size_t offset, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Copies the eight bytes as they lie in memory, so unlike patchInt it follows the byte order of
// the machine that runs the test.
void patchDouble(std::string& bytes, std::size_t offset, double value)
{
    std::memcpy(&bytes[offset], &value, 8);
}

TEST(ProjectStreamTest, WrittenProjectReadsBackWithEveryStoredMember)
{
    ProjectDataD original;
    stream_fixtures::populate(original);
    // Set before saving so that the checks below can show that saving clears both flags.
    original.fillAreas.modified = true;
    original.simulationData.modified = true;
    const std::string bytes = save(original);
    EXPECT_FALSE(original.fillAreas.modified);
    EXPECT_FALSE(original.simulationData.modified);
    // The header takes 37 bytes and the version 4, so a longer stream has content after them and
    // the lookup at index 37 is in range.
    ASSERT_GT(bytes.size(), 41u);
    EXPECT_EQ(bytes.substr(0, 37), "TORVIKASTELWORKSOSTRELDESIGNERPROJECT");
    // The lowest byte of the project version, which is stored directly behind the header.
    EXPECT_EQ(bytes[37], 3);

    ProjectDataD loaded;
    const auto result = load(bytes, loaded);
    ASSERT_EQ(result.status, 1);
    EXPECT_FALSE(result.closed);
    // A successful load leaves the file open, and it stops exactly at the end of what was written,
    // with nothing left over.
    EXPECT_EQ(result.position, static_cast<long>(bytes.size()));
    EXPECT_TRUE(stored_equality::sameStored(original, loaded));
    const Colour transparent(0, 0, 0, 0);
    // The fixture puts one label into each of these lists and gives it no colour. The size is
    // asserted first because front() needs an element.
    for (const auto* labels : {&loaded.fillAreas.textLabels, &loaded.simulationData.textLabels,
                               &loaded.simulationData.secondaryTextLabels})
    {
        ASSERT_EQ(labels->size(), 1u);
        EXPECT_TRUE(stored_equality::same(labels->front().color, transparent));
    }
    // The trees answer over what was read.
    std::vector<int> found;
    // With shift 0 the vertices are (0, 0), (1, 0.5) and (0, 2), all inside the box, so a tree
    // that was not filled during loading would return fewer than three.
    loaded.constructionLines.vertexTree.findElements(Point(-1, -1), Point(5, 5), found,
                                                     loaded.constructionLines.vertices);
    EXPECT_EQ(found.size(), 3u);
}

TEST(ProjectStreamTest, StreamsWithoutTheHeaderAreRefusedAndClosed)
{
    const std::string header = "TORVIKASTELWORKSOSTRELDESIGNERPROJECT";
    std::string lastDiffers = header;
    lastDiffers.back() = 'X';
    // The inputs miss the header in different ways: nothing to read, other first bytes, one byte
    // too short, a difference in the last letter only, and the right letters in the wrong case.
    for (const std::string& bytes : {std::string(), std::string("PK\x03\x04"), header.substr(0, 36),
                                     lastDiffers, std::string("torvikastel")})
    {
        ProjectDataD project;
        const auto result = load(bytes, project);
        EXPECT_EQ(result.status, 174) << bytes;
        // The loader closes the file itself when it refuses. The load helper relies on this and
        // calls ftell and fclose only on a file that is still open.
        EXPECT_TRUE(result.closed) << bytes;
    }
}

TEST(ProjectStreamTest, VersionsOutsideTheReaderAreRefused)
{
    const std::string header = "TORVIKASTELWORKSOSTRELDESIGNERPROJECT";
    // A version above 3 gives 176 and a negative one 177, the status that damaged streams also
    // get.
    for (const auto& [version, status] : {std::pair{4, 176}, {1000, 176}, {-1, 177}})
    {
        // The four zero bytes make room for the version, since patchInt overwrites and does not
        // extend the string.
        std::string bytes = header + std::string(4, '\0');
        patchInt(bytes, 37, version);
        ProjectDataD project;
        const auto result = load(bytes, project);
        EXPECT_EQ(result.status, status) << version;
        EXPECT_TRUE(result.closed);
    }
    // A newer nested record refuses the whole file.
    Versions versions;
    // One above the newest material version, which is 5. The project version itself is accepted,
    // so the status has to travel from the nested record up to the caller.
    versions.material = 6;
    ProjectDataD project;
    EXPECT_EQ(load(Builder(versions).project(), project).status, 176);
}

// One row of the table below: versions changes the defaults before the stream is built, and check
// looks at the project loaded from it.
struct VersionCase
{
    const char* name;
    std::function<void(Versions&)> versions;
    std::function<void(const ProjectDataD&)> check;
};

// Uses at() so that a missing border or line throws and fails the test, where plain indexing would
// read past the list.
const AreasD::AreaBorder::BorderLine& borderLine(const ProjectDataD& project, int index)
{
    return project.fillAreas.borders.at(0).lines.at(static_cast<std::size_t>(index));
}

// The newest layout is the baseline, and the other rows lower one or more record versions to look
// at what the loader fills in, converts or leaves empty. The stream comes from the Builder, as
// saving a project does not take a version.
TEST(ProjectStreamTest, OlderRecordVersionsLoadAsTheirLayoutsSay)
{
    const VersionCase cases[] = {
        {"newest", [](Versions&) {},
         [](const ProjectDataD& p)
         {
             // False is what the newest stream stores; the rows for project 1 and 2 expect true,
             // the value used when the flag is not in the stream.
             EXPECT_FALSE(p.optionFlag);
             EXPECT_EQ(p.constructionLines.optimizationID, 7);
             EXPECT_EQ(borderLine(p, 0).boundaryIndex, 5);
             EXPECT_EQ(borderLine(p, 1).lineKind, 0);
             EXPECT_EQ(p.fillAreas.cachedIndex1, 3);
             EXPECT_EQ(p.fillAreas.cachedIndex2, 4);
             EXPECT_EQ(p.fillAreas.settingValues[6], 7.0);
             EXPECT_EQ(p.fillAreas.extraValues[1], 0.25);
             EXPECT_TRUE(p.fillAreas.optionFlags[1]);
             EXPECT_EQ(p.simulationData.lineStrips, (std::vector<std::vector<int>>{{0, 1, 2}}));
             EXPECT_EQ(p.simulationData.frameBoxes.size(), 1u);
             EXPECT_TRUE(p.simulationData.secondaryFlag);
             EXPECT_FALSE(p.simulationData.resultsOutdated);
         }},
        {"project 1 without summary", [](Versions& v) { v.project = 1; },
         [](const ProjectDataD& p) { EXPECT_TRUE(p.optionFlag); }},
        {"project 2 without final flag", [](Versions& v) { v.project = 2; },
         [](const ProjectDataD& p) { EXPECT_TRUE(p.optionFlag); }},
        {"summary 2 with nine values", [](Versions& v) { v.summary = 2; }, [](const ProjectDataD&) {}},
        {"lines 1 with dropped lists",
         [](Versions& v)
         {
             // The list, its lines and its vertices carry separate version numbers, so all three
             // are lowered to get the oldest form throughout.
             v.lines = 1;
             v.line = 1;
             v.vertex = 1;
         },
         [](const ProjectDataD& p)
         {
             const auto& lines = p.constructionLines;
             // The newest stream yields 7 here; -1 is the value for a stream that has no such
             // number.
             EXPECT_EQ(lines.optimizationID, -1);
             // A failing ASSERT leaves only this lambda, which is enough to protect the plain
             // indexing below; the loop over the cases goes on.
             ASSERT_EQ(lines.lines.size(), 1u);
             ASSERT_EQ(lines.vertices.size(), 2u);
             // The stored ends (5, 5) and (6, 6) give way to the vertices.
             EXPECT_EQ(lines.lines[0].v1, Point(0, 0));
             EXPECT_EQ(lines.lines[0].v2, Point(1, 0));
             EXPECT_EQ(lines.vertices[1].referencePosition, Point(1, 0));
         }},
        {"border lines 2", [](Versions& v) { v.borderLine = 2; },
         [](const ProjectDataD& p)
         {
             // The index of the same line depends on the record version: 5 in the newest form, -4
             // in version 2 and -1 in version 1.
             EXPECT_EQ(borderLine(p, 0).boundaryIndex, -4);
             EXPECT_EQ(borderLine(p, 1).boundaryIndex, -1);
             EXPECT_EQ(borderLine(p, 0).values[2], 2.5);
         }},
        {"border lines 1", [](Versions& v) { v.borderLine = 1; },
         [](const ProjectDataD& p)
         {
             EXPECT_EQ(borderLine(p, 0).boundaryIndex, -1);
             EXPECT_EQ(borderLine(p, 0).values[1], 1.5);
         }},
        {"borders 1 with computed bounds", [](Versions& v) { v.border = 1; },
         [](const ProjectDataD& p)
         {
             EXPECT_EQ(p.fillAreas.borders[0].boundsMin, Point(0, 0));
             EXPECT_EQ(p.fillAreas.borders[0].boundsMax, Point(1, 0));
         }},
        {"material 5 keeps its colour", [](Versions&) {},
         [](const ProjectDataD& p)
         {
             // Exact comparison works because 0.25 has an exact float value; the same goes for
             // 0.75 in the next case.
             EXPECT_EQ(p.fillAreas.areas[0].material.color.y, 0.25f);
             EXPECT_EQ(p.fillAreas.areas[0].material.name, L"brick");
             EXPECT_EQ(p.fillAreas.areas[0].material.gas.specificThermalCapacity, 4.0);
         }},
        {"material 4 computes its colour", [](Versions& v) { v.material = 4; },
         [](const ProjectDataD& p)
         {
             // A solid of conductivity 0.5: full red, green 1 - 0.5 * 0.5.
             const Colour c = p.fillAreas.areas[0].material.color;
             EXPECT_EQ(c.x, 1.0f);
             EXPECT_EQ(c.y, 0.75f);
             EXPECT_EQ(c.z, 0.0f);
             EXPECT_TRUE(p.fillAreas.areas[0].material.flag);
         }},
        {"material 1 without gas, flag or colour", [](Versions& v) { v.material = 1; },
         [](const ProjectDataD& p)
         {
             const auto& m = p.fillAreas.areas[0].material;
             EXPECT_EQ(m.conductivity, 0.5);
             EXPECT_EQ(m.emissivity, 0.75);
             // A material without a stored gas has to end up with zeros, not with unset numbers.
             EXPECT_EQ(m.gas.volumetricMass, 0.0);
             EXPECT_FALSE(m.flag);
         }},
        {"gas 1 in floats", [](Versions& v) { v.gas = 1; },
         [](const ProjectDataD& p) { EXPECT_EQ(p.fillAreas.areas[0].material.gas.gasConductivity, 3.0); }},
        {"areas 9 pass line kinds", [](Versions& v) { v.areas = 9; },
         [](const ProjectDataD& p)
         {
             EXPECT_EQ(borderLine(p, 1).lineKind, 2);
             // Only the first index falls back to -1; the second is still read as 4, so the two do
             // not share a version limit.
             EXPECT_EQ(p.fillAreas.cachedIndex1, -1);
             EXPECT_EQ(p.fillAreas.cachedIndex2, 4);
             EXPECT_EQ(p.fillAreas.settingValues[4], 0.13);
             EXPECT_EQ(p.fillAreas.extraValues[1], 0.25);
         }},
        {"areas 10 keep line kinds", [](Versions& v) { v.areas = 10; },
         [](const ProjectDataD& p) { EXPECT_EQ(borderLine(p, 1).lineKind, 0); }},
        {"areas 3 with dropped lists", [](Versions& v) { v.areas = 3; },
         [](const ProjectDataD& p)
         {
             const auto& a = p.fillAreas;
             EXPECT_EQ(a.borders.size(), 1u);
             EXPECT_EQ(a.ambientLines.size(), 1u);
             EXPECT_EQ(a.flowDirection, Point(1, 0));
             // Entry 1 is read from the stream while entry 2 becomes 0, so entries that an old
             // stream does not supply still have a defined value.
             EXPECT_EQ(a.settingValues[1], 2.0);
             EXPECT_EQ(a.settingValues[2], 0.0);
             EXPECT_EQ(a.option, 0);
             EXPECT_EQ(a.textLabels.size(), 1u);
         }},
        {"areas 1 without labels", [](Versions& v) { v.areas = 1; },
         [](const ProjectDataD& p) { EXPECT_TRUE(p.fillAreas.textLabels.empty()); }},
        {"ambient lines 1", [](Versions& v) { v.ambient = 1; },
         [](const ProjectDataD& p)
         {
             const auto& line = p.fillAreas.ambientLines.at(0).at(0);
             EXPECT_EQ(line.end, Point(0.75, 1));
             EXPECT_FALSE(line.flag1);
             EXPECT_EQ(line.kind, 3);
         }},
        {"labels 1 read as colour zero", [](Versions& v) { v.label = 1; },
         [](const ProjectDataD& p)
         {
             const auto& label = p.fillAreas.textLabels.at(0);
             EXPECT_EQ(label.text, L"T");
             EXPECT_EQ(label.position, Point(2, 3));
             EXPECT_EQ(label.kind, 1);
             EXPECT_EQ(label.color.x, 0.0f);
             EXPECT_EQ(label.color.w, 0.0f);
         }},
        {"simulation 10 keeps the results flag", [](Versions& v) { v.simulation = 10; },
         [](const ProjectDataD& p)
         {
             // The counterpart to the next row: version 10 keeps the stored false, while version 9
             // marks the results as outdated.
             EXPECT_FALSE(p.simulationData.resultsOutdated);
             EXPECT_EQ(p.simulationData.secondaryIsotherms.size(), 1u);
         }},
        {"simulation 9 outdated", [](Versions& v) { v.simulation = 9; },
         [](const ProjectDataD& p)
         {
             EXPECT_TRUE(p.simulationData.resultsOutdated);
             EXPECT_TRUE(p.simulationData.secondaryIsotherms.empty());
         }},
        {"simulation 7 drops the secondary flag", [](Versions& v) { v.simulation = 7; },
         [](const ProjectDataD& p)
         {
             EXPECT_FALSE(p.simulationData.secondaryFlag);
             EXPECT_TRUE(p.simulationData.frameBoxes.empty());
         }},
        {"simulation 5 joins strips", [](Versions& v) { v.simulation = 5; },
         [](const ProjectDataD& p)
         {
             // The same single strip as in the newest form, so the older way of storing it has to
             // end in the same nodes in the same order.
             EXPECT_EQ(p.simulationData.lineStrips, (std::vector<std::vector<int>>{{0, 1, 2}}));
             EXPECT_EQ(p.simulationData.mode, 2);
         }},
        {"simulation 3 without strips", [](Versions& v) { v.simulation = 3; },
         [](const ProjectDataD& p)
         {
             EXPECT_TRUE(p.simulationData.lineStrips.empty());
             EXPECT_EQ(p.simulationData.legacyElements.size(), 1u);
             EXPECT_EQ(p.simulationData.mode, 0);
             EXPECT_EQ(p.simulationData.secondaryValue, 0.0);
         }},
        {"simulation 2 in old record forms",
         [](Versions& v)
         {
             v.simulation = 2;
             v.isotherm = 1;
         },
         [](const ProjectDataD& p)
         {
             const auto& s = p.simulationData;
             // The size is checked before plain indexing; the lists further down use at() instead
             // and throw when they are too short.
             ASSERT_EQ(s.triangles.size(), 1u);
             EXPECT_EQ(s.triangles[0].value, 2.5);
             EXPECT_EQ(s.phiBoundaries.at(0).node, 3u);
             EXPECT_EQ(s.phiBoundaries.at(0).value, 1.5);
             EXPECT_EQ(s.isotherms.at(0).points.at(1), Point(1, 1));
             EXPECT_EQ(s.l2d, 0.5);
             EXPECT_EQ(s.textLabels.size(), 1u);
         }},
        {"simulation 1 without labels", [](Versions& v) { v.simulation = 1; },
         [](const ProjectDataD& p) { EXPECT_TRUE(p.simulationData.textLabels.empty()); }},
    };
    for (const VersionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Versions versions;
        // Starts from the newest versions and changes only what the row names, so a failure points
        // to that record.
        c.versions(versions);
        const std::string bytes = Builder(versions).project();
        ProjectDataD project;
        const auto result = load(bytes, project);
        // Stops at the first row that does not load, because check would then look at a project
        // that was not read completely.
        ASSERT_EQ(result.status, 1);
        // The end position shows that each layout was consumed to the byte. A field skipped or
        // read twice would leave the reader short of the end or past it, even if the checked
        // members happened to match.
        EXPECT_EQ(result.position, static_cast<long>(bytes.size()));
        c.check(project);
    }
}

TEST(ProjectStreamTest, FlowDirectionTurnsTheBoundingAreasOnlyInTheFirstSteps)
{
    ProjectDataD project;
    // Returns 1 when the direction was taken over. The bounding areas then get the matching unit
    // vector and are marked as modified.
    EXPECT_EQ(project.setFlowDirection(ProjectDataD::FlowLeft), 1);
    EXPECT_EQ(project.boundingAreas.flowDirection, Point(-1, 0));
    EXPECT_TRUE(project.boundingAreas.modified);
    // At step 3 the call returns 0 and changes neither the direction nor the vector of the
    // bounding areas.
    project.currentStep = 3;
    EXPECT_EQ(project.setFlowDirection(ProjectDataD::FlowRight), 0);
    EXPECT_EQ(project.flowDirection, ProjectDataD::FlowLeft);
    EXPECT_EQ(project.boundingAreas.flowDirection, Point(-1, 0));

    // Loading stores the direction even where the call changes nothing.
    ProjectDataD original;
    stream_fixtures::populate(original);
    original.flowDirection = ProjectDataD::FlowUp;
    // Deliberately not the (0, 1) that belongs to FlowUp, so the vector after loading tells
    // whether the loader turned the areas or left them as stored.
    original.boundingAreas.flowDirection = Point(0.6, 0.8);
    const std::string bytes = save(original);
    ProjectDataD late;
    // The step is set before loading because it decides whether the areas are turned: at step 3
    // the stored (0.6, 0.8) stays, while the fresh project further down ends with (0, 1).
    late.currentStep = 3;
    ASSERT_EQ(load(bytes, late).status, 1);
    EXPECT_EQ(late.flowDirection, ProjectDataD::FlowUp);
    EXPECT_EQ(late.boundingAreas.flowDirection, Point(0.6, 0.8));
    ProjectDataD early;
    ASSERT_EQ(load(bytes, early).status, 1);
    EXPECT_EQ(early.boundingAreas.flowDirection, Point(0, 1));
}

TEST(ProjectStreamTest, DamagedStreamsFailWithTheirOwnStatus)
{
    ProjectDataD original;
    stream_fixtures::populate(original);
    const std::string bytes = save(original);
    // Header 37, version 4, summary 68, lines version 4: the line count.
    constexpr std::size_t lineCount = 113;
    // Byte 121: the count takes four bytes, and the first line has four more before its vertex
    // index.
    constexpr std::size_t firstVertex1 = lineCount + 8;
    // Byte 213: behind the count, two line records of 44 bytes and two further ints.
    constexpr std::size_t firstVertexX = lineCount + 4 + 2 * 44 + 4 + 4;
    // Guards the offsets. If the layout before this point changes, the test stops here and does
    // not patch unrelated bytes. The length is passed because the expected text contains zero
    // bytes.
    ASSERT_EQ(bytes.substr(lineCount, 4), std::string("\x02\0\0\0", 4));

    // Each entry damages one thing. The fixture has vertices 0 to 2, so index 3 is the first one
    // past the list, and cutting at firstVertexX leaves the vertex list without its first
    // coordinate.
    const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
        {"count past the end", [](std::string& b) { patchInt(b, lineCount, 0x7fffffff); }},
        {"negative count", [](std::string& b) { patchInt(b, lineCount, -2); }},
        {"short read", [](std::string& b) { b.pop_back(); }},
        {"cut in the lines", [](std::string& b) { b.resize(firstVertexX); }},
        {"vertex past the list", [](std::string& b) { patchInt(b, firstVertex1, 3); }},
        {"negative vertex", [](std::string& b) { patchInt(b, firstVertex1, -1); }},
        {"vertex at NaN", [](std::string& b) { patchDouble(b, firstVertexX, std::nan("")); }},
        {"vertex at infinity",
         [](std::string& b) { patchDouble(b, firstVertexX, std::numeric_limits<double>::infinity()); }},
    };
    for (const auto& [name, damage] : damages)
    {
        SCOPED_TRACE(name);
        // A fresh copy per case, so the damages do not add up.
        std::string damaged = bytes;
        damage(damaged);
        ProjectDataD project;
        const auto result = load(damaged, project);
        // All these damages share one status, whether found through the length, an index or a
        // coordinate that is not finite.
        EXPECT_EQ(result.status, 177);
        EXPECT_TRUE(result.closed);
    }
}

} // namespace

// The first-generation project archive (PX1 files) read from bytes that the
// test-side writer builds for each library version and class version, and
// converted into a section through the entry of the PX1 step.

#include "PX1ArchiveWriter.h"
#include "PX1InputCheck.h"

#include "any_serialization/AnySerialization.h"
#include "geometry/graph2D/algorithm_validator/px1_import_def/CycleArea.h"

#include <boost/any.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace project_archive_test
{

using px1_input_check::load;
using px1_test::Options;
using px1_test::Versions;
using px1_test::writeProject;

// A project read from `options`, which must load.
std::unique_ptr<project_data_d> loaded(const Options& options = Options())
{
    // The project lives on the heap and is handed over by unique_ptr, so callers can hold it as
    // long as their checks need it.
    auto project = std::make_unique<project_data_d>();
    // EXPECT_EQ does not stop the caller: after a failed load the test goes on with whatever the
    // reader had filled in. That is why callers check list sizes, or use at(), before they index.
    EXPECT_EQ(load(writeProject(options), *project), "");
    return project;
}

// Gives the reader's failure text for the file that options describe, or an empty text when it
// loads. load() catches std::runtime_error and nothing else, so another kind of exception reaches
// the test and fails it there.
std::string failureOf(const Options& options)
{
    // A new project for each call, so that no case sees what an earlier file left behind.
    auto project = std::make_unique<project_data_d>();
    return load(writeProject(options), *project);
}

// The stored form of a parameter map without one key, for comparing maps.
std::string storedWithout(ci::ParameterMap map, const std::string& key)
{
    // The map was passed by value, so the caller's map keeps the key.
    map.erase(key);
    std::ostringstream out;
    {
        // The inner scope ends the archive before out.str() is taken, so nothing it still buffers
        // can be missing from the text. The maps are compared as bytes because their values are
        // boost::any, which has no equality operator.
        boost::archive::binary_oarchive ar(out);
        ar << map;
    }
    return out.str();
}

// Checks a project against the values the test-side writer puts in by default; the two must change
// together. It returns void because the ASSERT macros need that. A failed ASSERT leaves only this
// function, so a caller's loop goes on to its next case.
void expectWriterProject(const project_data_d& p)
{
    // Construction lines: every line's ends are its vertices' positions,
    // vertices unselected with their reference position.
    for (const auto* lines : {&p.constructionLines, &p.optimizedLines})
    {
        // The sizes are asserted first, since the lines below index both lists without a range
        // check.
        ASSERT_EQ(lines->lines.size(), 3u);
        ASSERT_EQ(lines->vertices.size(), 3u);
        EXPECT_EQ(lines->lines[0].v1, ci::math::vec2<double>(0, 0));
        EXPECT_EQ(lines->lines[0].v2, ci::math::vec2<double>(2, 0));
        // The third line ends where the first begins: the lines form a closed triangle, which the
        // conversion test relies on to find one region.
        EXPECT_EQ(lines->lines[2].v2, ci::math::vec2<double>(0, 0));
        EXPECT_FALSE(lines->vertices[0].selected);
        EXPECT_EQ(lines->vertices[1].referencePosition, ci::math::vec2<double>(2, 0));
        EXPECT_EQ(lines->optimizationID, 4);
        EXPECT_FALSE(lines->modified);
    }
    const auto& a = p.fillAreas;
    ASSERT_EQ(a.areas.size(), 1u);
    ASSERT_EQ(a.areas2.size(), 1u);
    EXPECT_EQ(a.areas[0].triangles[0].vertexIds, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a.areas[0].triangles[0].tag, 5);
    const auto& m = a.areas[0].material;
    EXPECT_EQ(m.type, 6);
    EXPECT_EQ(m.name, L"air");
    EXPECT_DOUBLE_EQ(m.vapourDiffusion, 12);
    EXPECT_DOUBLE_EQ(m.gas.gasConductivity, 0.025);
    EXPECT_TRUE(m.flag);
    EXPECT_FLOAT_EQ(m.color.z, 0.3f);
    ASSERT_EQ(a.borders.size(), 1u);
    ASSERT_EQ(a.borders[0].lines.size(), 2u);
    EXPECT_EQ(a.borders[0].lines[0].lineKind, 3);
    EXPECT_EQ(a.borders[0].lines[0].boundaryIndex, 7);
    EXPECT_DOUBLE_EQ(a.borders[0].lines[1].values[2], 3);
    // The corner (5, 5) can only come from the stored bounds. Computed from the lines it would be
    // (2, 0), as the border version 1 case below shows.
    EXPECT_EQ(a.borders[0].boundsMax, ci::math::vec2<double>(5, 5));
    ASSERT_EQ(a.ambientLines.size(), 1u);
    EXPECT_EQ(a.ambientLines[0][0].lineRef.lineIndex, 1);
    EXPECT_EQ(a.textLabels.at(0).text, L"label");
    EXPECT_EQ(a.flowDirection, ci::math::vec2<double>(1, 0));
    // The written numbers mostly run on from member to member: 14 at index 3, 17 at index 6, then
    // 19, 20, 23, 24 and 25 further down. A value read one place off therefore shows up as a wrong
    // number.
    EXPECT_DOUBLE_EQ(a.settingValues[3], 14);
    EXPECT_DOUBLE_EQ(a.settingValues[6], 17);
    EXPECT_EQ(a.cavityModel, 1);
    EXPECT_DOUBLE_EQ(a.extraValues[1], 19);
    EXPECT_EQ(a.extraOption, 20);
    ASSERT_EQ(a.boundaryConditions.size(), 1u);
    EXPECT_DOUBLE_EQ(a.boundaryConditions[0].value3, 23);
    EXPECT_FLOAT_EQ(a.boundaryConditions[0].color2.x, 0.25f);
    EXPECT_EQ(a.indexList, (std::vector<int>{3, 4}));
    ASSERT_EQ(a.sectionLines.size(), 1u);
    EXPECT_EQ(a.sectionLines[0].analysisTypes.size(), 2u);
    EXPECT_EQ(a.sectionLines[0].option3, 3);
    EXPECT_TRUE(a.optionFlags[0]);
    EXPECT_EQ(a.cachedIndex1, 24);
    EXPECT_EQ(a.cachedIndex2, 25);

    const auto& s = p.simulationData;
    ASSERT_EQ(s.nodes.size(), 3u);
    EXPECT_EQ(s.nodeValues, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(s.lineStrips, (std::vector<std::vector<int>>{{0, 1, 2}}));
    ASSERT_EQ(s.triangles.size(), 1u);
    EXPECT_EQ(s.triangles[0].nodes, (std::array<std::uint32_t, 3>{{0, 1, 2}}));
    EXPECT_EQ(s.hBoundaries.at(0).nodes, (std::array<std::uint32_t, 2>{{1, 2}}));
    EXPECT_EQ(s.mode, 3);
    ASSERT_EQ(s.sampledLabels.size(), 1u);
    EXPECT_EQ(s.sampledLabels[0].label.text, L"label");
    EXPECT_EQ(s.sampledLabels[0].sampleKind, 4);
    EXPECT_DOUBLE_EQ(s.summaryValues[3], 34);
    EXPECT_DOUBLE_EQ(s.l2d, 0.75);
    EXPECT_EQ(s.boundaryStatsById.count(42), 1u);
    EXPECT_DOUBLE_EQ(s.boundaryStats.m12, 12);
    EXPECT_EQ(s.extraPoint, ci::math::vec2<double>(3, 4));
    // The stored flag is false here, while a project record of version 1 gives true; see
    // OlderRecordFormsLoadAsTheyWereWritten.
    EXPECT_FALSE(s.resultsOutdated);

    EXPECT_EQ(p.flowDirection, 2);
    EXPECT_FALSE(p.optionFlag);
    EXPECT_EQ(p.printHeader.lines[5], L"line 5");
    EXPECT_EQ(p.optionValues, (std::array<int, 6>{{1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(p.monthlyFlags, (std::vector<bool>{true, false}));
    EXPECT_EQ(p.monthlySeriesA, std::vector<double>(12, 20.0));
    // Two entries, not twelve: a stored monthly list is taken at its stored length and is not
    // filled up to a year.
    EXPECT_EQ(p.monthlySeriesB, (std::vector<double>{1, 2}));
    EXPECT_EQ(p.monthlySeriesD, std::vector<double>(12, 0.7));
    EXPECT_DOUBLE_EQ(p.summary.values[8], 9);
    EXPECT_DOUBLE_EQ(p.summary.values[11], 12);
    EXPECT_DOUBLE_EQ(p.projectValue, 0.25);
    EXPECT_EQ(p.projectFlags, (std::array<bool, 3>{{true, false, true}}));
    ASSERT_EQ(p.months.size(), 1u);
    // any_cast by value throws when the held type differs, so these lines check that the value
    // came back as a double as well as its amount.
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(p.months[0].at("t")), 1.5);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(p.parameters.at("simulation_month")), 5.0);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(p.extraParameters.at("extra")), 2.0);
    ASSERT_EQ(p.bridgeCoreAreas.size(), 1u);
    EXPECT_EQ(p.bridgeCoreAreas[0].lines.size(), 3u);
    ASSERT_EQ(p.bridgeSectionElements.size(), 1u);
    const auto& e = p.bridgeSectionElements[0];
    EXPECT_DOUBLE_EQ(e.leftExtent, 0.3);
    EXPECT_DOUBLE_EQ(e.rightExtent, 0.1);
    EXPECT_DOUBLE_EQ(e.u, 1.25);
    EXPECT_DOUBLE_EQ(e.psi, 0.05);
    EXPECT_DOUBLE_EQ(e.storedValueB, 8);
    EXPECT_FALSE(e.autoU);
    ASSERT_EQ(e.segments.size(), 1u);
    EXPECT_EQ(e.segments[0].v2, ci::math::vec2<double>(1, 0));
}

// Seven library versions, each with and without tracking, make 14 archives that must all give the
// same project. The framing of the records may differ between them, but not the content read.
TEST(ProjectArchiveTest, ReadsEveryLibraryVersionWithAndWithoutTracking)
{
    // Comes first in each test here that writes or loads a project, because the parameter maps
    // hold boost::any values that the serializer must know by then. The tests of plain text lists
    // and of cycle areas do without it.
    validator_graph_test::initValueSerializer();
    for (const unsigned libraryVersion : {3u, 4u, 5u, 6u, 7u, 8u, 17u})
        for (const bool tracking : {false, true})
        {
            SCOPED_TRACE(testing::Message()
                         << "library version " << libraryVersion << " tracking " << tracking);
            Options options;
            options.libraryVersion = libraryVersion;
            options.tracking = tracking;
            // The temporary unique_ptr lives until the end of the full expression, so the
            // reference stays valid during the whole check.
            expectWriterProject(*loaded(options));
        }
}

// Walks through the versions of one record class at a time, from 0 to one above the highest the
// reader takes. When a class gains a version in the reader, its row in the table must be raised
// too.
TEST(ProjectArchiveTest, ReadsEveryClassVersionAndRefusesNewerOnes)
{
    validator_graph_test::initValueSerializer();
    struct Case
    {
        const char* name;
        // A pointer to member lets one loop set any of the version fields.
        unsigned Versions::*field;
        // The last version that must load; the one after it must be refused.
        unsigned highest;
    };
    const Case cases[] = {
        {"project_data", &Versions::project, 2},
        {"ProjectData", &Versions::base, 5},
        {"project_summary_t", &Versions::summary, 1},
        {"SummaryData", &Versions::summaryData, 1},
        {"PrintHeader", &Versions::printHeader, 1},
        {"ConstructionLines", &Versions::constructionLines, 1},
        {"Line", &Versions::line, 1},
        {"Vertex", &Versions::vertex, 1},
        {"Areas", &Versions::areas, 9},
        {"Area", &Versions::area, 2},
        {"Triangle", &Versions::triangle, 1},
        {"Material", &Versions::material, 3},
        {"GasProperties", &Versions::gas, 1},
        {"AreaBorder", &Versions::border, 2},
        {"BorderLine", &Versions::borderLine, 4},
        {"AreaBorderLineID", &Versions::borderLineId, 1},
        {"AmbientLine", &Versions::ambient, 1},
        {"BoundaryConditions", &Versions::conditions, 5},
        {"SectionLine", &Versions::sectionLine, 3},
        {"IntersectionInterval", &Versions::interval, 1},
        {"SimulationData", &Versions::simulation, 9},
        {"TextLabel", &Versions::textLabel, 1},
        {"Isotherm", &Versions::isotherm, 1},
        {"SampledLabel", &Versions::sampled, 1},
        {"BoxDimensions", &Versions::box, 1},
        {"BoundaryStats", &Versions::stats, 6},
    };
    // For Material, with highest 3, versions 0 to 3 must load and version 4 must give "Obsolete
    // software". That makes five files for this row.
    for (const Case& c : cases)
        for (unsigned version = 0; version <= c.highest + 1; ++version)
        {
            SCOPED_TRACE(testing::Message() << c.name << " version " << version);
            // Fresh options for each file keep the other classes at their default versions, so a
            // refusal can be put down to the class named in the trace.
            Options options;
            options.versions.*c.field = version;
            EXPECT_EQ(failureOf(options), version > c.highest ? "Obsolete software" : "");
        }
    // A core area's version is not examined.
    Options options;
    // This setting stays in options for the loop below, so the section element files carry the
    // core area version 1000 as well.
    options.versions.bridgeCore = 1000;
    EXPECT_EQ(failureOf(options), "");
    // A newer section element is refused like the rest, but the project
    // ignores a failure of its bridge lists: the list stays empty.
    for (unsigned version = 0; version <= 5; ++version)
    {
        SCOPED_TRACE(testing::Message() << "BridgeSectionElement version " << version);
        options.versions.bridgeSection = version;
        // loaded() expects an empty failure text, so version 5 must pass here too; its refusal
        // shows only in the length of the list.
        const auto project = loaded(options);
        EXPECT_EQ(project->bridgeSectionElements.size(), version <= 4 ? 1u : 0u);
    }
}

// Each block lowers the version of one record class and checks two things: members that the older
// form lacks get their fallback values, and members it does hold still arrive as written.
TEST(ProjectArchiveTest, OlderRecordFormsLoadAsTheyWereWritten)
{
    validator_graph_test::initValueSerializer();
    // Takes a function that changes the versions of otherwise default options, and returns the
    // project loaded from that file. The parameter is generic, so each block can pass its own
    // lambda.
    const auto with = [](auto set)
    {
        Options options;
        set(options.versions);
        return loaded(options);
    };
    {
        const auto p = with([](Versions& v) { v.project = 1; });
        // The default file holds one section element; a version 1 project record brings none, and
        // its results count as outdated.
        EXPECT_TRUE(p->bridgeSectionElements.empty());
        EXPECT_TRUE(p->simulationData.resultsOutdated);
    }
    {
        // The monthly lists of clearing, and the option values of clearing.
        const auto p = with([](Versions& v) { v.base = 1; });
        // These are the values of an untouched project, not of the writer, which stores 1 to 6.
        EXPECT_EQ(p->optionValues, (std::array<int, 6>{{0, 0, 5, 0, 1, 1}}));
        EXPECT_EQ(p->monthlyFlags, std::vector<bool>(12, false));
        EXPECT_EQ(p->monthlySeriesB, std::vector<double>(12, 0.0));
        EXPECT_EQ(p->monthlySeriesC, std::vector<double>(12, 0.5));
        EXPECT_EQ(p->monthlySeriesA, std::vector<double>(12, 20.0));
    }
    {
        // A version-3 base part stores monthlySeriesA empty.
        const auto p = with([](Versions& v) { v.base = 3; });
        // The empty list from the file does not replace the default: twelve values of 20 remain,
        // as in the version 1 case above.
        EXPECT_EQ(p->monthlySeriesA, std::vector<double>(12, 20.0));
        // A mixed result: the first four values are the stored 1 to 4, while the last two stay at
        // the 1 and 1 that clearing sets.
        EXPECT_EQ(p->optionValues, (std::array<int, 6>{{1, 2, 3, 4, 1, 1}}));
    }
    {
        const auto p = with([](Versions& v) { v.bridgeSection = 0; });
        // at() throws on an empty list, so a lost element fails the test instead of being read out
        // of range.
        const auto& e = p->bridgeSectionElements.at(0);
        EXPECT_EQ(e.u, 0.0);
        EXPECT_EQ(e.psi, 0.0);
        EXPECT_EQ(e.storedValueA, 0.0);
        // Without a stored flag autoU is true, whereas the default file stores false together with
        // a u of 1.25.
        EXPECT_TRUE(e.autoU);
    }
    {
        const auto p = with([](Versions& v) { v.borderLine = 2; });
        // The fallback index is -2, not 0, so a line without a stored index cannot be taken for
        // one that names the first entry. The default file gives 7 here.
        EXPECT_EQ(p->fillAreas.borders[0].lines[0].boundaryIndex, -2);
        EXPECT_FLOAT_EQ(p->fillAreas.borders[0].lines[0].color.x, -1.0f);
    }
    {
        // Without stored bounds the box of the lines' first end points.
        const auto p = with([](Versions& v) { v.border = 1; });
        EXPECT_EQ(p->fillAreas.borders[0].boundsMin, ci::math::vec2<double>(0, 0));
        // The box is flat, from (0, 0) to (2, 0), because the first end points differ in x alone.
        // The (5, 5) of the default file must not appear.
        EXPECT_EQ(p->fillAreas.borders[0].boundsMax, ci::math::vec2<double>(2, 0));
    }
    {
        const auto p = with([](Versions& v) { v.material = 1; });
        const auto& m = p->fillAreas.areas[0].material;
        EXPECT_EQ(m.vapourDiffusion, 0.0);
        // The colour is computed again on a copy and compared with the loaded one. This ties the
        // fallback to computeColor() itself, so the test needs no colour numbers of its own.
        auto computed = m;
        computed.computeColor();
        EXPECT_EQ(m.color, computed.color);
        EXPECT_DOUBLE_EQ(m.gas.specificThermalCapacity, 1008);
    }
    {
        const auto p = with([](Versions& v) { v.areas = 4; });
        const auto& a = p->fillAreas;
        EXPECT_EQ(a.boundaryConditions.size(), 1u);
        EXPECT_TRUE(a.indexList.empty());
        EXPECT_TRUE(a.sectionLines.empty());
        EXPECT_FALSE(a.optionFlags[0]);
        EXPECT_FALSE(a.optionFlags[1]);
        // Not every member depends on the version: this index is the written 25 here as in the
        // default file, although the lists checked above are absent.
        EXPECT_EQ(a.cachedIndex2, 25);
    }
    {
        const auto p = with([](Versions& v) { v.areas = 8; });
        EXPECT_DOUBLE_EQ(p->fillAreas.settingValues[3], 14);
        // The two flags follow different versions. At version 4 both are false, at version 8 the
        // second is true, and the default file sets the first as well.
        EXPECT_FALSE(p->fillAreas.optionFlags[0]);
        EXPECT_TRUE(p->fillAreas.optionFlags[1]);
    }
    {
        const auto p = with([](Versions& v) { v.conditions = 2; });
        const auto& c = p->fillAreas.boundaryConditions.at(0);
        EXPECT_EQ(c.kind, 0);
        EXPECT_EQ(c.value3, 0.0);
        EXPECT_EQ(c.mode, 0);
        // The two colours fall back differently: color to zeros, color2 to -1 in each component.
        EXPECT_EQ(c.color, ci::math::vec4<float>(0, 0, 0, 0));
        EXPECT_EQ(c.color2, ci::math::vec4<float>(-1, -1, -1, -1));
    }
    {
        const auto p = with([](Versions& v) { v.sectionLine = 1; });
        const auto& section = p->fillAreas.sectionLines.at(0);
        EXPECT_EQ(section.option1 + section.option2 + section.option3, 0);
    }
    {
        const auto p = with([](Versions& v) { v.simulation = 2; });
        EXPECT_TRUE(p->simulationData.indexListB.empty());
        EXPECT_TRUE(p->simulationData.indexListC.empty());
    }
    {
        const auto p = with([](Versions& v) { v.simulation = 5; });
        // The index lists do not arrive together. Version 2 leaves B and C empty, version 5 gives
        // B but not A, and version 8 gives A.
        EXPECT_TRUE(p->simulationData.indexListA.empty());
        EXPECT_EQ(p->simulationData.indexListB, std::vector<int>{8});
        EXPECT_DOUBLE_EQ(p->simulationData.summaryValues[0], 31);
    }
    {
        const auto p = with([](Versions& v) { v.simulation = 8; });
        EXPECT_EQ(p->simulationData.lineStripColors.size(), 1u);
        // The default file has one sampled label; a version 8 record has none, while its strip
        // colours and index list A are read.
        EXPECT_TRUE(p->simulationData.sampledLabels.empty());
        EXPECT_EQ(p->simulationData.indexListA, std::vector<int>{6});
    }
    {
        const auto p = with([](Versions& v) { v.stats = 5; });
        const auto& stats = p->simulationData.boundaryStatsById.at(42);
        EXPECT_EQ(stats.m3, 0.0);
        EXPECT_EQ(stats.m8, 0.0);
        // The written number matches the number in the member's name, 10 for m10 and (5, 5) for
        // m5. Leaving out m3 and m8 must therefore not shift the values of the others.
        EXPECT_DOUBLE_EQ(stats.m10, 10);
        EXPECT_EQ(stats.m5, ci::math::vec2<double>(5, 5));
    }
}

TEST(ProjectArchiveTest, HeaderAndRecordChecks)
{
    validator_graph_test::initValueSerializer();
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*set)(Options&);
        // The expected failure text; an empty one means that the file must load.
        const char* failure;
    };
    // The limits are tested right at their edge. Library version 17 loads in the first test and 18
    // is refused here; with three vertices the valid indices are 0 to 2, so 3 is the first one
    // past the list. A long of 4 bytes is accepted, an int of 2 bytes is not.
    const Case cases[] = {
        {"library version 18", [](Options& o) { o.libraryVersion = 18; }, "Obsolete software"},
        {"long of 4 bytes", [](Options& o) { o.longSize = 4; }, ""},
        {"int of 2 bytes", [](Options& o) { o.intSize = 2; }, "Unsupported file format"},
        {"an element of 4 nodes", [](Options& o) { o.triangleIndexCount = 4; }, "Unsupported file format"},
        {"a line naming a vertex past the list", [](Options& o) { o.firstLineVertex2 = 3; },
         "Unsupported file format"},
        {"a line naming a negative vertex", [](Options& o) { o.firstLineVertex2 = -1; },
         "Unsupported file format"},
        {"a vertex at NaN", [](Options& o) { o.firstVertexX = std::nan(""); }, "Unsupported file format"},
        {"a vertex at infinity", [](Options& o) { o.firstVertexX = std::numeric_limits<double>::infinity(); },
         "Unsupported file format"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Options options;
        c.set(options);
        EXPECT_EQ(failureOf(options), c.failure);
    }
}

TEST(ProjectArchiveTest, StoredParametersChangeOnlyTheirKeys)
{
    validator_graph_test::initValueSerializer();
    // Supplies the parameters a project has before any file is read.
    const auto fresh = std::make_unique<project_data_d>();
    Options options;
    // Replaces the writer's parameter map by one with a single key, so any other difference from
    // the fresh project would come from the reader.
    options.parameters = {{"simulation_month", 5.0}};
    const auto p = loaded(options);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(p->parameters.at("simulation_month")), 5.0);
    // Apart from the stored key, both maps must be the same byte for byte: loading merges into the
    // defaults and does not replace the map.
    EXPECT_EQ(storedWithout(p->parameters, "simulation_month"),
              storedWithout(fresh->parameters, "simulation_month"));
    // With the other entries equal, equal sizes also show that simulation_month was among the
    // defaults, so the file changed an entry and did not add one.
    EXPECT_EQ(p->parameters.size(), fresh->parameters.size());
}

TEST(ProjectArchiveTest, AFileEndingAfterTheParametersLoads)
{
    validator_graph_test::initValueSerializer();
    Options options;
    options.endAfterParameters = true;
    auto project = std::make_unique<project_data_d>();
    // The project is given content before loading, to tell what the reader clears from what it
    // leaves alone when the file stops early.
    project->extraParameters["kept"] = 3;
    project->bridgeSectionElements.emplace_back();
    ASSERT_EQ(load(writeProject(options), *project), "");
    EXPECT_TRUE(project->bridgeCoreAreas.empty());
    // The element added above is gone: the bridge lists are emptied even though the file holds
    // nothing for them.
    EXPECT_TRUE(project->bridgeSectionElements.empty());
    // Extra parameters are treated differently from the bridge lists: without stored ones the
    // earlier entry stays, still as an int.
    EXPECT_EQ(boost::any_cast<int>(project->extraParameters.at("kept")), 3);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(project->parameters.at("simulation_month")), 5.0);
    EXPECT_EQ(project->constructionLines.lines.size(), 3u);
}

TEST(ProjectArchiveTest, AFailedBridgeListKeepsItsCompleteElements)
{
    validator_graph_test::initValueSerializer();
    Options options;
    options.damagedSecondCoreArea = true;
    // loaded() also checks that the damage is not reported as a failure of the project.
    const auto project = loaded(options);
    // Of the two core areas only the first was read completely. The damaged second one must not
    // stay behind as a half-filled element.
    ASSERT_EQ(project->bridgeCoreAreas.size(), 1u);
    EXPECT_EQ(project->bridgeCoreAreas[0].lines.size(), 3u);
    // The damage was found after the area's bytes: the next list reads.
    EXPECT_EQ(project->bridgeSectionElements.size(), 1u);
}

TEST(ProjectArchiveTest, TextsInListsHave32BitLengths)
{
    // Braces are needed here: with round brackets the line would declare a function instead of a
    // writer.
    px1_test::Writer bytes{Options()};
    // The archive header is written by hand, since no project follows: the signature, library
    // version 17 in two bytes, the sizes of int, long, float and double, and an int of 1 that
    // shows the byte order.
    bytes.text("serialization::archive").u8(17).u8(0).u8(4).u8(8).u8(4).u8(8).i32(1);
    // A list of texts: its class, count, item version, then each text.
    bytes.flag(false).u32(0).u32(2).u32(0).text("ab").text("");
    // The wide list is a class of its own to the archive, so it brings its own class fields and
    // does not share those of the narrow list.
    bytes.flag(false).u32(0).u32(1).u32(0).wide(L"\u00e9t\u00e9");
    std::istringstream in(bytes.str());
    ci::serialization::CheckedBinaryIArchive ar(in, 0, ci::serialization::ArchiveFraming::FirstGeneration);
    std::vector<std::string> narrow;
    std::vector<std::wstring> wide;
    // The lists must be read in the order in which they were written above.
    ar >> narrow >> wide;
    EXPECT_EQ(narrow, (std::vector<std::string>{"ab", ""}));
    EXPECT_EQ(wide, std::vector<std::wstring>{L"\u00e9t\u00e9"});
}

// Runs the entry of the import step twice, each time on a new section: a good file must arrive as
// lines and a region, and a refused one must leave no trace.
TEST(ProjectArchiveTest, TheEntryConvertsOnlyAWholeFile)
{
    validator_graph_test::initValueSerializer();
    {
        const import_section::Section section;
        std::istringstream in(writeProject());
        std::string failure;
        ASSERT_TRUE(importPX1(in, *section.px1Node(), failure)) << failure;
        EXPECT_EQ(section.lines().getArches().size(), 3u);
        // The fill area's first triangle lies inside the three lines.
        ASSERT_EQ(section.areas().getCycles().size(), 1u);
        // front() is valid because the size was asserted just above.
        const auto* region = section.areas().getCycles().front();
        // The material was written with type 6 and the name "air"; the region must show it as a
        // gas and keep the name.
        EXPECT_EQ(region->m_type, ci::heat_conduction_2d::Material::Gas);
        EXPECT_EQ(region->m_strName, L"air");
    }
    {
        const import_section::Section section;
        // Taken before the import, so the comparison at the end covers everything that state()
        // describes.
        const std::string before = section.state();
        Options options;
        // One above the highest accepted version, 6. The header of this file is in order and the
        // refusal comes from within the simulation data, so the entry may not change the section
        // until the whole file has been read.
        options.versions.stats = 7;
        std::istringstream in(writeProject(options));
        std::string failure;
        EXPECT_FALSE(importPX1(in, *section.px1Node(), failure));
        EXPECT_EQ(failure, "Obsolete software");
        EXPECT_EQ(section.state(), before);
    }
}

} // namespace project_archive_test

namespace project_archive_test
{

// The corners of a rectangle in the wanted direction, with y pointing up. The last corner is not
// followed by the first again. For (0, 0, 3, 1, true) the list is (0, 0), (3, 0), (3, 1), (0, 1).
std::list<ci::math::vec2<double>> rectangle(double x0, double y0, double w, double h, bool counterClockwise)
{
    using P = ci::math::vec2<double>;
    if (counterClockwise)
        return {P(x0, y0), P(x0 + w, y0), P(x0 + w, y0 + h), P(x0, y0 + h)};
    // Starts at the same corner but goes up first, which reverses the direction.
    return {P(x0, y0), P(x0, y0 + h), P(x0 + w, y0 + h), P(x0 + w, y0)};
}

// The sign of a cycle's area gives its direction: positive for counterclockwise, negative for
// clockwise. Code that needs the plain size has to take the absolute value.
TEST(ProjectArchiveTest, CycleAreasAreSignedAndLessTheirHoles)
{
    // The graph is built directly, without an archive. The three outer rectangles stand apart in
    // x, from 0 to 3, 10 to 15 and 20 to 23, so none touches another.
    ci::geometry::ElementsGraph2D graph(ci::math::vec2<double>(64, 64), false);
    const auto* ccw = graph.addCycle(rectangle(0, 0, 3, 1, true), nullptr);
    const auto* cw = graph.addCycle(rectangle(10, 0, 5, 1, false), nullptr);
    auto* outer = graph.addCycle(rectangle(20, 0, 3, 2, true), nullptr);
    // The hole covers x 21 to 22 and y 0.5 to 1.5, wholly inside the outer rectangle, and runs
    // clockwise, against the direction of its outer cycle.
    graph.addSubcycles(outer, {graph.addCycle(rectangle(21, 0.5, 1, 1, false), nullptr)});
    ASSERT_NE(ccw, nullptr);
    ASSERT_NE(cw, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_NEAR(ci::geometry::getCycleArea(*ccw), 3, 1e-12);
    EXPECT_NEAR(ci::geometry::getCycleArea(*cw), -5, 1e-12);
    // 3 by 2 gives 6, less the hole of 1 by 1, leaves 5.
    EXPECT_NEAR(ci::geometry::getCycleArea(*outer), 5, 1e-12);
}

} // namespace project_archive_test

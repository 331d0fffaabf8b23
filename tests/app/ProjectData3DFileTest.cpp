// The 3D project file written and read by the 3D document: its layout and a
// byte-identical round trip of a project of several sections, the refusals
// and damaged files that leave the open project unchanged, the safe save, the
// header-only and result-dropping saves, and stored section results relinked
// or recomputed.

#include "ProjectData3DTestSupport.h"

#include "ProjectFileFormat.h"

#include "../lib_core_3d/TwoBoxes3D.h"

#include "ProcessLog.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"

#include <gtest/gtest.h>
#include <wx/stream.h>

#include <csignal>
#include <optional>
#include <random>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Veltrin::project_3d_test
{
namespace
{

namespace fs = std::filesystem;
namespace pf = project_file;

using project_file_test::headerBytes;
using project_file_test::loadError;

// Everything a failed open must leave as it was.
struct State3D
{
    // The serialized document, so any change to what an archive holds shows up without being
    // listed here field by field.
    std::string archive;
    ProjectData::Scripts scripts;
    bool dirty = false;
    std::size_t images = 0;
    int sections = 0;
    // Kept as an address to compare and never dereferenced. A failed open that put an equal graph
    // in place of the old one would still be noticed.
    const void* graph = nullptr;

    bool operator==(const State3D& other) const
    {
        return archive == other.archive && scripts == other.scripts && dirty == other.dirty &&
               images == other.images && sections == other.sections && graph == other.graph;
    }
};

// The values follow the order of State3D's members, since aggregate initialization goes by
// position.
State3D snapshot3D(const ProjectData3D& document)
{
    return State3D{archiveBytes3D(document),  document.getScripts(),
                   document.isDirty(),        document.getImageLibrary()->getImages().size(),
                   document.getNumSections(), document.getValidatorGraph().get()};
}

class ProjectData3DFileTest : public ::testing::Test
{
protected:
    // An open project of its own, different from every file of the tests.
    boost::shared_ptr<ProjectData3D> openProject()
    {
        // Each call makes a new document, so a test can start over after a load has replaced the
        // open project.
        auto open = newDocument3D(2);
        drawRectangle(*open, 1, 0, 0, 5, 5);
        addView(*open, 2, L"open model");
        return open;
    }

    // Members are constructed in this order: m_file is built from m_folder and must stay below it.
    ScriptResources m_resources;
    ci::test::ScratchFolder m_folder;
    fs::path m_file = m_folder / "project.plz";
};

TEST_F(ProjectData3DFileTest, ProjectOfThreeSectionsRoundTripsByteForByte)
{
    auto document = threeSectionProject();
    // The two bytes written as escapes are one UTF-8 character, so the 30-byte report is counted
    // in bytes, not characters.
    const std::string report = "<richtext>report \xc3\xa9</richtext>";
    // The callback holds report by reference, so the string has to live until the last save that
    // uses it.
    document->setSaveReportFunction([&report](wxOutputStream& out)
                                    { out.Write(report.data(), report.size()); });
    ASSERT_TRUE(document->save(m_file.wstring(), 0));
    EXPECT_FALSE(document->isDirty());
    const std::string bytes = ci::test::readFileBytes(m_file);
    // The expected file is put together from its parts after the save, so it also shows that
    // saving leaves the document's own archive as it was. The header carries the report's length.
    EXPECT_EQ(bytes, std::string(pf::magic3D) + headerBytes(document->getSummary(), report.size()) +
                         archiveBytes3D(*document) + report)
        << "magic, header, archive and report, in that order";

    auto reopened = newDocument3D();
    std::string delivered;
    // One read of up to 256 bytes is enough for the 30-byte report, and LastRead gives the number
    // that really came. An equal text means that the report's bytes were delivered without any
    // remainder of the archive before them.
    reopened->setLoadReportFunction(
        [&delivered](wxInputStream& in)
        {
            char buffer[256];
            in.Read(buffer, sizeof(buffer));
            delivered.assign(buffer, in.LastRead());
        });
    // Starts at -1 so that 16, the type of a 3D project file, must have been set by the call.
    int type = -1;
    reopened->getProjectType(m_file.wstring(), type);
    ASSERT_EQ(type, 16);
    ASSERT_EQ(loadError(*reopened, m_file, type), "");
    EXPECT_FALSE(reopened->isDirty());
    EXPECT_EQ(delivered, report);

    ASSERT_EQ(reopened->getNumSections(), 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(linePoints(*reopened, s), linePoints(*document, s)) << "section " << s;
    // The first and third places of the stack share graph 0, so the project covers a graph used
    // more than once.
    EXPECT_EQ(stack(*reopened).getGraphIDs(), (std::vector<std::uint32_t>{0, 1, 0}));
    EXPECT_EQ(viewSections(*reopened), (std::vector<int>{1, 3}));
    EXPECT_EQ(conditionNames(*reopened, 1), std::vector<std::wstring>{L"inside"})
        << "shared by every section";
    EXPECT_EQ(reopened->getImageLibrary()->getImages().size(), 1u);
    // The stored result of section 2 answers boundary queries at once, through section 2's context.
    const auto mesh = sectionMesh(*reopened, 2);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->getBoundarySolver()->isBoundaryUsed(0));

    // Saved again, the opened project gives the same file.
    reopened->setSaveReportFunction([&report](wxOutputStream& out)
                                    { out.Write(report.data(), report.size()); });
    const fs::path again = m_folder / "again.plz";
    ASSERT_TRUE(reopened->save(again.wstring(), 0));
    EXPECT_EQ(ci::test::readFileBytes(again), bytes);
}

// A quadratic 3D result of the registered 3D value types on the model's simulator: the
// tetrahedral mesh of two stacked boxes and node temperatures of T = 20 - 15 z + 3 x y.
TEST_F(ProjectData3DFileTest, StoredModelResultAndBoundaryAssignmentRoundTrip)
{
    namespace hc3 = ci::heat_conduction_3d;
    auto document = threeSectionProject();
    // Degree 2 here must agree with the result's degree below, and there is one temperature for
    // each position of this mesh.
    const auto data = boost::make_shared<hc3::SimulationData>(
        2, bench_3d::twoBoxes(), bench_3d::boxSolver(), hc::Material::FlowNone,
        hc::Material::HeatTransmissionDefault, 1000.0, false);
    const auto& mesh = *data->getMesh();
    ASSERT_GT(mesh.volumes.size(), 0u);
    std::vector<double> temperatures;
    // The formula gives nodes at different places different values: at (0, 0, 0) it is 20, at (1,
    // 1, 1) it is 20 - 15 + 3 = 8. Values attached to the wrong nodes would therefore show.
    for (const auto& p : mesh.positions)
        temperatures.push_back(20.0 - 15.0 * p.z + 3.0 * p.x * p.y);
    const auto result = boost::make_shared<hc3::SimulationResult>(2, 0.0, temperatures, false);
    // The result is stored as a nested map in the simulator's parameters, holding the mesh data
    // and the temperatures side by side under their own names.
    document->getValidatorGraph3D().getSimulatorValidator()->getParameterMap()["simulation_1"] =
        ParameterMap{{"simulation_data", data}, {"simulation_result", result}};
    // The 3D boundary assignment: the boundary mesh the user assigned conditions on, bottom 0, top 1,
    // sides 2.
    const auto copyNode = [](const ProjectData3D& project)
    {
        return boost::dynamic_pointer_cast<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
            project.getValidatorGraph3D().getBoundaryCopyExtrusionValidator());
    };
    // The cast gives null when the node is of another type, so the test stops before the next line
    // uses it.
    ASSERT_NE(copyNode(*document), nullptr);
    copyNode(*document)->mesh = bench_3d::twoBoxes();
    // Lists the boundary ids in triangle order and gives an empty list when the node has no mesh.
    const auto assignedIds = [](const ci::geometry::BoundaryCopyGraphExtrusionValidator& node)
    {
        std::vector<int> ids;
        if (node.mesh)
            for (const auto& triangle : node.mesh->triangles)
                ids.push_back(triangle.data.boundary_id);
        return ids;
    };
    ASSERT_TRUE(document->save(m_file.wstring(), 0));

    auto reopened = newDocument3D();
    ASSERT_EQ(loadError(*reopened, m_file, 16), "");
    // Borrowed from the reopened document's parameters, so it is valid as long as that document
    // and the entry are.
    const ParameterMap* stored = nullptr;
    ASSERT_TRUE(ci::get_param("simulation_1",
                              reopened->getValidatorGraph3D().getSimulatorValidator()->getParameterMap(),
                              stored) &&
                stored);
    boost::shared_ptr<hc3::SimulationData> storedData;
    boost::shared_ptr<hc3::SimulationResult> storedResult;
    // Asking for the concrete shared pointer type checks that the value came back as that type;
    // the second half of the condition rules out a null pointer.
    ASSERT_TRUE(ci::get_param("simulation_data", *stored, storedData) && storedData);
    ASSERT_TRUE(ci::get_param("simulation_result", *stored, storedResult) && storedResult);
    EXPECT_EQ(assignedIds(*copyNode(*reopened)), assignedIds(*copyNode(*document)));
    // Two empty lists would also be equal above, so the number of triangles is checked as well.
    EXPECT_EQ(assignedIds(*copyNode(*reopened)).size(), 22u) << "two triangles on each of 11 faces";
    EXPECT_EQ(storedData->getMesh()->volumes.size(), mesh.volumes.size());
    // The loop below indexes both arrays with one counter, so their sizes must be settled first.
    ASSERT_EQ(storedData->getMesh()->positions.size(), mesh.positions.size());
    EXPECT_EQ(storedResult->degree, 2);
    ASSERT_EQ(storedResult->temperatures.size(), temperatures.size());
    for (std::size_t i = 0; i < temperatures.size(); ++i)
    {
        // The expected value is worked out again from the reopened position, which ties each
        // temperature to its node. Between 16 and 32 neighbouring single-precision values are
        // about 1.9e-6 apart, so rounding stays well within the 1e-5 allowed.
        const auto& p = storedData->getMesh()->positions[i];
        // The result's archive keeps node temperatures in single precision.
        EXPECT_NEAR(storedResult->temperatures[i], 20.0 - 15.0 * p.z + 3.0 * p.x * p.y, 1e-5) << i;
    }
    // Equal files show that the rounding to single precision happens once: saving the rounded
    // values changes nothing more.
    const fs::path again = m_folder / "again.plz";
    ASSERT_TRUE(reopened->save(again.wstring(), 0));
    EXPECT_EQ(ci::test::readFileBytes(again), ci::test::readFileBytes(m_file));
}

TEST_F(ProjectData3DFileTest, RecognitionAndRefusalsLeaveTheOpenProjectUnchanged)
{
    auto source = threeSectionProject();
    ASSERT_TRUE(source->save(m_file.wstring(), 0));
    const std::string valid = ci::test::readFileBytes(m_file);
    // Boost writes the signature as a string with an 8-byte length in front, so the archive begins
    // 8 bytes before the text.
    const std::size_t archiveStart = valid.find("serialization::archive") - 8;
    // Exchanges the header alone, keeping magic and archive, so a refusal can be put down to the
    // header.
    const auto withHeader = [&](const std::string& header)
    { return std::string(pf::magic3D) + header + valid.substr(archiveStart); };
    // The document's class version is the first 11 after the archive's signature and library version.
    std::string version12 = valid;
    {
        const std::string marker = "serialization::archive";
        const std::size_t end = valid.find(marker) + marker.size();
        // Skips the two bytes of the library version, then looks through the next ten for the
        // value 11. Reaching the limit means that it was not found, and the assertion stops the
        // test before a wrong byte is changed.
        std::size_t at = end + 2;
        while (at < end + 12 && version12[at] != 11)
            ++at;
        ASSERT_LT(at, end + 12) << "no class version 11 after the archive header";
        version12[at] = 12;
    }
    const std::string doubles(48, '\0');
    const std::string noEntries(4, '\0');

    struct Case
    {
        const char* name;
        // The name is part of the case: "project.plP" has the bytes of a valid file and is refused
        // for its ending.
        std::string file;
        // Left empty, no file is written, which is how the missing file is made.
        std::string bytes;
        int type;          // -1: recognised by getProjectType
        // The two calls share one expected text, so a case does not say which of them has to
        // refuse the file.
        std::string error; // of getProjectType or of load
    };
    const std::vector<Case> cases = {
        {"20-byte file", "short.plz", valid.substr(0, 20), -1, "Unknown file format"},
        {"other magic", "other.plz", std::string("TORVIKASTELWORKSXX3D3PROJECT00000000") + valid.substr(36),
         -1, "Unknown file format"},
        {"missing file", "missing.plz", "", -1, "Can't open file"},
        {"3D file opened as type 1", "t1.plz", valid, 1, "Can't open file"},
        {"name ending in P", "project.plP", valid, -1, "Unsupported file format"},
        {"newer program", "newer.plz",
         withHeader("\x03" + doubles + std::string("\x03\x00\x06", 3) + noEntries), -1, "Obsolete software"},
        {"document class version 12", "v12.plz", version12, -1, "Obsolete software"},
        {"archive cut short", "cut.plz", valid.substr(0, valid.size() - 200), -1, "Unsupported file format"},
    };

    auto open = openProject();
    // Taken once for all cases. The document is never renewed, so a change made by one case would
    // also fail the later ones.
    const State3D before = snapshot3D(*open);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path path = m_folder / c.file;
        if (!c.bytes.empty())
            ci::test::writeFileBytes(path, c.bytes);
        // 77 is neither -1 nor 16, so both checks below prove that getProjectType set the value
        // itself.
        int type = 77;
        std::string error;
        // Other exception types are not caught here and fail the test, so a refusal has to arrive
        // as a runtime_error.
        try
        {
            open->getProjectType(path.wstring(), type);
        }
        catch (const std::runtime_error& failure)
        {
            error = failure.what();
            EXPECT_EQ(type, -1) << "a refused file has no type";
        }
        if (error.empty())
        {
            // Holds for the forced type as well: the file opened as type 1 is recognised as 16
            // first, and then load is given the wrong type on purpose.
            EXPECT_EQ(type, 16);
            error = loadError(*open, path, c.type < 0 ? type : c.type);
        }
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(snapshot3D(*open) == before);
    }
}

TEST_F(ProjectData3DFileTest, CutAndFlippedFilesFailCleanly)
{
    auto source = threeSectionProject();
    ASSERT_TRUE(source->save(m_file.wstring(), 0));
    const std::string valid = ci::test::readFileBytes(m_file);
    auto open = openProject();
    // Not const, because it has to be taken again whenever a damaged file opens and the project is
    // renewed.
    State3D before = snapshot3D(*open);
    const fs::path damaged = m_folder / "damaged.plz";
    int loaded = 0;
    // Runs one damaged file through recognition and load and returns the outcome in words, so that
    // a failure names what went wrong. It works on open, before and loaded by reference, which
    // makes the attempts depend on one another.
    const auto attempt = [&](const std::string& bytes) -> std::string
    {
        ci::test::writeFileBytes(damaged, bytes);
        try
        {
            int type = -1;
            open->getProjectType(damaged.wstring(), type);
            open->load(damaged.wstring(), type, 0);
        }
        catch (const std::runtime_error&)
        {
            // A refusal counts when the document still equals the last snapshot; otherwise the
            // text lists the parts that changed.
            const State3D after = snapshot3D(*open);
            if (after == before)
                return "refused";
            return std::string("changed by a refused file:") +
                   (after.archive != before.archive ? " archive" : "") +
                   (after.scripts != before.scripts ? " scripts" : "") +
                   (after.dirty != before.dirty ? " dirty" : "") +
                   (after.images != before.images ? " images" : "") +
                   (after.sections != before.sections ? " sections" : "");
        }
        catch (...)
        {
            // Anything that is not a runtime_error ends here, such as a bad_alloc from a damaged
            // length, and is not accepted as a refusal.
            return "failed with another error";
        }
        ++loaded;
        // A damaged file that opens must be a project the user can go on with: a section edited,
        // the project saved and opened again gives the same project.
        if (open->getNumSections() < 1)
            return "loaded without a section";
        drawRectangle(*open, 1, 10, 10, 12, 11);
        const fs::path resaved = m_folder / "resaved.plz";
        if (!open->save(resaved.wstring(), 0))
            return "loaded but not saved again";
        auto reopened = newDocument3D();
        try
        {
            int type = -1;
            reopened->getProjectType(resaved.wstring(), type);
            reopened->load(resaved.wstring(), type, 0);
        }
        catch (const std::exception& error)
        {
            return std::string("loaded, saved, but not opened again: ") + error.what();
        }
        // The archive, the number of sections and the scripts are compared between the saved and
        // the reopened document, not with the undamaged file: a flipped value may stay flipped,
        // but it must be stable.
        if (archiveBytes3D(*reopened) != archiveBytes3D(*open) ||
            reopened->getNumSections() != open->getNumSections() || reopened->getScripts() != open->getScripts())
            return "loaded, saved and opened again as another project";
        // The next attempt starts again from the open project.
        open = openProject();
        // The new project has another graph object, and the snapshot includes its address, so the
        // old one could no longer match.
        before = snapshot3D(*open);
        return "loaded";
    };

    // A fixed seed gives the same cuts and flips on every run with one standard library, so a
    // failure can be repeated.
    std::mt19937 random(20261230);
    // Both bounds are included, hence size - 1 as the last valid index.
    std::uniform_int_distribution<std::size_t> position(0, valid.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    for (int i = 0; i < 40; ++i)
    {
        // The first ten cuts take 1 to 10 bytes off the end, i = 0 leaving size - 1 and i = 9
        // leaving size - 10. The others fall anywhere, down to an empty file.
        const std::size_t cut = i < 10 ? valid.size() - 1 - static_cast<std::size_t>(i) : position(random);
        EXPECT_EQ(attempt(valid.substr(0, cut)), "refused") << "cut at " << cut;
    }
    for (int i = 0; i < 60; ++i)
    {
        std::string bytes = valid;
        const std::size_t at = position(random);
        // Exclusive or with a single bit always changes the byte: with bit 3, for example, 0x0b
        // becomes 0x03.
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit(random)));
        const std::string outcome = attempt(bytes);
        // Which flips do harm is not known beforehand, so both outcomes pass, provided that
        // attempt found the document unchanged or usable.
        EXPECT_TRUE(outcome == "refused" || outcome == "loaded")
            << "bit flipped at " << at << ": " << outcome;
    }
    EXPECT_GT(loaded, 0) << "some flipped bits (in names and values) leave a file that opens";
}

TEST_F(ProjectData3DFileTest, HeaderOnlyAndResultDroppingSaves)
{
    auto document = threeSectionProject();
    // Makes sure there is a result to drop; without it the checks after reopening would pass for
    // nothing.
    ASSERT_NE(sectionMesh(*document, 2), nullptr);
    // Mode 2 answers false although it writes the file, and the document stays dirty, because the
    // project itself has not been saved.
    EXPECT_FALSE(document->save(m_file.wstring(), 2));
    EXPECT_EQ(ci::test::readFileBytes(m_file),
              std::string(pf::magic3D) + headerBytes(document->getSummary()));
    EXPECT_TRUE(document->isDirty());

    // A value in the 3D model's own simulator, so that dropping is checked there as well as in a
    // section.
    document->getValidatorGraph3D().getSimulatorValidator()->getParameterMap()["model_result"] = 1.5;
    // Mode 1 leaves the results out of the file but counts as a full save and answers true. The
    // open document must keep its results, so they may not be removed from it for good.
    ASSERT_TRUE(document->save(m_file.wstring(), 1));
    EXPECT_NE(sectionMesh(*document, 2), nullptr) << "the open project keeps its results";
    EXPECT_EQ(
        document->getValidatorGraph3D().getSimulatorValidator()->getParameterMap().count("model_result"), 1u);
    auto reopened = newDocument3D();
    ASSERT_EQ(loadError(*reopened, m_file, 16), "");
    EXPECT_EQ(sectionMesh(*reopened, 2), nullptr);
    EXPECT_EQ(
        reopened->getValidatorGraph3D().getSimulatorValidator()->getParameterMap().count("model_result"), 0u);
    EXPECT_EQ(linePoints(*reopened, 2), linePoints(*document, 2)) << "only the results are dropped";
}

TEST_F(ProjectData3DFileTest, FailedSavesKeepThePreviousFile)
{
    auto previous = newDocument3D();
    // A small valid project is the file that every failed save below must leave byte for byte.
    ASSERT_TRUE(previous->save(m_file.wstring(), 0));
    const std::string previousBytes = ci::test::readFileBytes(m_file);
    auto document = threeSectionProject();

    // A folder that does not exist, and a folder that is a file.
    EXPECT_FALSE(document->save((m_folder / "missing" / "x.plz").wstring(), 0));
    // Here the parent of the path is the project file itself, so no file can be created below it.
    EXPECT_FALSE(document->save((m_file / "x.plz").wstring(), 0));
    // A report editor that fails.
    document->setSaveReportFunction([](wxOutputStream&) { throw std::runtime_error("report editor gone"); });
    EXPECT_FALSE(document->save(m_file.wstring(), 0));
    EXPECT_EQ(ci::test::readFileBytes(m_file), previousBytes);
    // Removes the failing editor; otherwise the next save would fail for the same reason and the
    // size limit would not be tried.
    document->setSaveReportFunction(ProjectData::SaveReportFunction());

    // A stream that stops part-way (the file-size limit binds the whole process: a child saves).
    const rlim_t limit = previousBytes.size() + 512;
    // The archive alone is larger than the limit, so the child's save is bound to run into it
    // while writing.
    ASSERT_GT(archiveBytes3D(*document).size(), limit);
    // The child has a copy of the document and the fixture. It leaves through _exit on every path,
    // so it runs no destructors on the folder shared with the parent and no further tests.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // By default the signal for exceeding the limit ends the process. Ignored, it lets the
        // write fail with an error that save can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        // 100 marks a limit that could not be set and is kept apart from the answers of save: 0
        // for the expected false, 1 for true.
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            ::_exit(100);
        ::_exit(document->save(m_file.wstring(), 0) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save answered true";
    EXPECT_EQ(ci::test::readFileBytes(m_file), previousBytes);
    // Lists the folder after all the failed saves, so it also shows that the missing subfolder was
    // not created.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(m_folder.path()))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"project.plz"}) << "no temporary left";
}

TEST_F(ProjectData3DFileTest, UnlinkableSectionResultIsLoggedAndRecomputedAndScriptsAreTheDefaults)
{
    auto document = threeSectionProject();
    // Adds a second result to section 1 under a name of its own, beside the one of section 2 that
    // can be linked.
    addSectionResult(*document, 1, false, "broken_result");
    ASSERT_TRUE(document->save(m_file.wstring(), 0));

    auto reopened = newDocument3D();
    const auto defaults = reopened->getScripts();
    // The log may already hold text from earlier work, so its length is noted and just what the
    // load adds is searched.
    const std::size_t logBefore = errorLogText().size();
    ASSERT_EQ(loadError(*reopened, m_file, 16), "");
    const std::string log = errorLogText().substr(logBefore);
    EXPECT_NE(log.find("\"simulation_data\" of section 1"), std::string::npos) << log;
    EXPECT_NE(sectionMesh(*reopened, 1, "broken_result"), nullptr) << "the project is loaded";
    // An invalid simulator node is what has the section computed again, while the stored mesh
    // stays readable until then.
    EXPECT_FALSE(reopened->getValidatorGraph3D().getSimulatorValidator(1)->isValid());
    // The solver of the unlinked result does not report boundary 0 as used, in contrast to section
    // 2 on the next line, whose result was linked.
    EXPECT_FALSE(sectionMesh(*reopened, 1, "broken_result")->getBoundarySolver()->isBoundaryUsed(0));
    EXPECT_TRUE(sectionMesh(*reopened, 2)->getBoundarySolver()->isBoundaryUsed(0))
        << "other sections are relinked";
    // Compared with the scripts the new document had before the load, so the stored ones must not
    // have replaced them.
    EXPECT_EQ(reopened->getScripts(), defaults);
}

} // namespace
} // namespace Veltrin::project_3d_test

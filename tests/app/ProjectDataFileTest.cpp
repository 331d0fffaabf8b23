// The project file written and read by the document: its exact layout, the
// header-only and result-dropping saves, byte-identical re-saving, the refusals
// that leave the open project unchanged, stored results relinked on opening,
// the report handed over on the GUI thread, and the safe save that never
// costs the previous file.

#include "ProjectFileTestSupport.h"

#include "../lib_core/BoostLeakPause.h"

#include "LargestAllocation.h"

#include "ProjectFileFormat.h"

#include "ProcessLog.h"
#include "wx_utility/InputStream.h"

#include <gtest/gtest.h>
#include <wx/stream.h>

#include <clocale>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Veltrin::project_file_test
{
namespace
{

namespace fs = std::filesystem;
namespace pf = project_file;

// The order of directory_iterator is unspecified, so the names are sorted before they are
// compared. Comparing the complete list also reveals a temporary file left beside the project.
std::vector<std::string> folderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// gtest makes a new fixture for each test, so files written by one test are not seen by another.
class ProjectDataFileTest : public ::testing::Test
{
protected:
    ScriptResources m_resources;
    ci::test::ScratchFolder m_folder;
    // Built from m_folder, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    fs::path m_file = m_folder / "project.plq";
};

TEST_F(ProjectDataFileTest, FileHoldsMagicHeaderArchiveAndExactlyTheReportBytes)
{
    auto document = newDocument();
    fillProject(*document);
    // The two bytes of the accented letter would change if the report went through a text
    // conversion on its way into the file.
    const std::string report = "<richtext>report \xc3\xa9</richtext>";
    // The lambda holds a reference to the report, which therefore has to outlive each save of this
    // document.
    document->setSaveReportFunction([&report](wxOutputStream& out)
                                    { out.Write(report.data(), report.size()); });
    // Without this check, a document that was never dirty would pass the test after the save.
    ASSERT_TRUE(document->isDirty());

    ASSERT_TRUE(document->save(m_file.wstring(), 0));
    EXPECT_FALSE(document->isDirty());
    // The layout is put together independently of save: magic, header, archive, report, with
    // nothing between them and nothing after. The header is given the length of the report,
    // because loading uses that length to detect damage.
    const std::string expected = std::string(pf::pqMagic) +
                                 headerBytes(document->getSummary(), report.size()) +
                                 archiveBytes(*document) + report;
    EXPECT_EQ(ci::test::readFileBytes(m_file), expected);
    // The finished save leaves just the project file in the folder.
    EXPECT_EQ(folderEntries(m_folder.path()), std::vector<std::string>{"project.plq"});
}

TEST_F(ProjectDataFileTest, HeaderOnlySaveWritesMagicAndHeaderAndAnswersFalse)
{
    auto document = newDocument();
    fillProject(*document);
    ASSERT_TRUE(document->isDirty());
    const std::string header = headerBytes(document->getSummary());
    // "width", "leq_" entries and the "additional_cpu" entry of fillProject.
    ASSERT_GT(header.size(), pf::fixedHeaderEnd - pf::magicLength);

    // In this mode false does not mean that writing failed, as the bytes checked next show. The
    // project itself was not stored, so the document has to stay dirty.
    EXPECT_FALSE(document->save(m_file.wstring(), 2));
    EXPECT_EQ(ci::test::readFileBytes(m_file), std::string(pf::pqMagic) + header);
    EXPECT_TRUE(document->isDirty());
}

TEST_F(ProjectDataFileTest, DroppingResultsLeavesNoneInTheFileAndKeepsThoseOfTheDocument)
{
    auto document = newDocument();
    fillProject(*document);
    // Kept to compare by identity after the save: dropping the results must not take them from the
    // open project, not even to put back a copy.
    const auto mesh = storedMesh(*document);
    ASSERT_NE(mesh, nullptr);
    // Leaving results out must not change the validity of the simulator either, so its state is
    // recorded before the save.
    const bool valid = document->getValidatorGraph()->getSimulatorValidator()->isValid();
    ASSERT_TRUE(document->save(m_file.wstring(), 1));
    EXPECT_EQ(storedMesh(*document), mesh) << "the open project keeps its results";
    EXPECT_EQ(document->getValidatorGraph()->getSimulatorValidator()->isValid(), valid);

    auto reopened = newDocument();
    ASSERT_EQ(loadError(*reopened, m_file, 8), "");
    EXPECT_EQ(storedMesh(*reopened), nullptr);
    // Together with the missing mesh, this shows that the geometry was stored while the results
    // were not.
    EXPECT_EQ(firstGroupSectionElements(*reopened).size(), 1u) << "only the results are dropped";
}

TEST_F(ProjectDataFileTest, SaveLoadSaveIsByteIdenticalAndTheContentArrives)
{
    auto document = newDocument();
    fillProject(*document);
    ASSERT_TRUE(document->save(m_file.wstring(), 0));
    const std::string first = ci::test::readFileBytes(m_file);

    auto reopened = newDocument();
    ASSERT_EQ(loadError(*reopened, m_file, 8), "");
    // Opening a project is not a change to it, even though it fills the whole document.
    EXPECT_FALSE(reopened->isDirty());
    EXPECT_EQ(reopened->getImageLibrary()->getImages().size(), 2u);
    EXPECT_EQ(firstGroupSectionElements(*reopened).size(), 1u);
    std::wstring client;
    EXPECT_TRUE(ci::get_param("client", reopened->getUserParams(), client));
    EXPECT_EQ(client, L"Client A");
    EXPECT_EQ(reopened->getFeatureParams(), document->getFeatureParams());
    // The generator input has an image library of its own, with one image against the two of the
    // project. Mixing the two up would show in these counts.
    EXPECT_EQ(reopened->getBridgeGeneratorInput().imageLibrary->getImages().size(), 1u);
    EXPECT_EQ(reopened->getBridgeGeneratorInput().materialsMap.count("concrete"), 1u);

    // Saved under a second name, so the bytes come from the reopened document and cannot be left
    // over from the first save.
    const fs::path again = m_folder / "again.plq";
    ASSERT_TRUE(reopened->save(again.wstring(), 0));
    const std::string second = ci::test::readFileBytes(again);
    // This overload takes both ends and stops at the shorter text, so it is valid for files of
    // different length. It serves the message alone: the offset is far more use than a dump of two
    // binary files.
    const auto mismatch = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    EXPECT_TRUE(second == first) << "sizes " << first.size() << " and " << second.size()
                                 << ", first difference at " << (mismatch.first - first.begin());
}

TEST_F(ProjectDataFileTest, SettingsCodeNeverReachesTheFile)
{
    const std::wstring code = L"secret-code-4711";
    Settings settings;
    // The value goes into the nested "updates" map of the settings, and this must happen before
    // the settings are handed to the document.
    ci::ParameterMap* updates = ci::pparam("updates", settings.m_parameters);
    ASSERT_NE(updates, nullptr);
    ci::set_param("betas_password", *updates, code);

    auto document = newDocument();
    document->setApplicationSettings(settings);
    ASSERT_TRUE(document->save(m_file.wstring(), 0));
    const std::string bytes = ci::test::readFileBytes(m_file);
    // A wide string could appear in the file in two forms, as UTF-8 or as the raw bytes of its
    // wchar_t units, so both are searched for.
    std::string utf8;
    ci::stdString_to_UTF8(code, utf8);
    EXPECT_EQ(bytes.find(utf8), std::string::npos);
    EXPECT_EQ(
        bytes.find(std::string(reinterpret_cast<const char*>(code.data()), code.size() * sizeof(wchar_t))),
        std::string::npos);
}

TEST_F(ProjectDataFileTest, StoredScriptsNeverArriveAndTheDefaultsAreInPlace)
{
    auto document = newDocument();
    std::string edited = "import os  # edited by the user\n";
    // The callback ignores the script's name and gives the same text for each one that is asked
    // for.
    document->setScriptSourceFunction([&edited](const std::string&, std::string& text) { text = edited; });
    ASSERT_TRUE(document->save(m_file.wstring(), 0));
    // This shows that the edited text really is in the file. Otherwise the defaults found after
    // loading would prove nothing about how stored scripts are treated.
    ASSERT_NE(ci::test::readFileBytes(m_file).find(edited), std::string::npos)
        << "the editor's text was saved";

    auto reopened = newDocument();
    ASSERT_EQ(loadError(*reopened, m_file, 8), "");
    const ProjectData::Scripts expected{{"simulation.py", defaultSimulationScript},
                                        {"results.py", defaultResultsScript}};
    EXPECT_EQ(reopened->getScripts(), expected);
}

// Each case opens one file in a document with recognisable content of its own. A refused load must
// leave that content exactly as it was, and an accepted one must replace it.
TEST_F(ProjectDataFileTest, RefusalsLeaveTheOpenProjectUnchanged)
{
    auto source = newDocument();
    fillProject(*source);
    source->setSaveReportFunction([](wxOutputStream& out) { out.Write("<report/>", 9); });
    ASSERT_TRUE(source->save(m_file.wstring(), 0));
    const std::string valid = ci::test::readFileBytes(m_file);

    // Puts another header in front of an intact archive and report. The archive starts 8 bytes
    // before its signature text, at the stored length of that text, so the cut is made there and
    // not at the text itself.
    const auto withHeader = [&valid](const std::string& header)
    {
        const std::size_t end = valid.find("serialization::archive") - 8;
        return std::string(pf::pqMagic) + header + valid.substr(end);
    };
    const auto cutShort = [](const std::string& bytes, std::size_t count)
    { return bytes.substr(0, bytes.size() - count); };
    // The explicit length is needed because the text contains a zero byte, at which the
    // constructor would otherwise stop. The three bytes are the parts of writer version 3.0.5.
    const std::string writer305("\x03\x00\x05", 3);
    // Four zero bytes are an entry count of 0, so no entry follows.
    const std::string noEntries(4, '\0');
    // Room for six values of 8 bytes each, all zero.
    const std::string doubles(48, '\0');

    struct Case
    {
        const char* name;
        std::string file;  // written under this name
        std::string bytes; // empty: no file
        int type;
        std::string error; // "" for a successful load
    };
    // A header grows with its version byte: 1 has the doubles, 2 adds the writer, 3 adds the
    // entries. Writer 3.0.5 opens and 3.0.6 is refused, while 2.9.9 opens although its later parts
    // are larger, so the parts count from left to right. The forged count is 0x7fffffff, and the
    // forged length 0x7ffffff0. Cutting 3 bytes ends inside the 9-byte report and cutting 9
    // removes it whole; both are refused when the header records the length, but a cut report
    // still opens with an older writer's header.
    const std::vector<Case> cases = {
        {"missing file", "missing.plq", "", 8, "Can't open file"},
        {"type 1", "t1.plq", valid, 1, "Can't open file"},
        {"type 4", "t4.plq", valid, 4, "Can't open file"},
        {"type 16", "t16.plq", valid, 16, "Can't open file"},
        {"name ending in p", "project.plqp", valid, 8, "Unsupported file format"},
        {"name ending in P", "project.P", valid, 8, "Unsupported file format"},
        {"version byte '0'", "v0.plq", withHeader("0" + doubles + writer305 + noEntries), 8,
         "Obsolete software"},
        {"writer 3.0.6", "w306.plq",
         withHeader("\x03" + doubles + std::string("\x03\x00\x06", 3) + noEntries), 8, "Obsolete software"},
        {"writer 3.1.0", "w310.plq",
         withHeader("\x03" + doubles + std::string("\x03\x01\x00", 3) + noEntries), 8, "Obsolete software"},
        {"writer 4.0.0", "w400.plq",
         withHeader("\x03" + doubles + std::string("\x04\x00\x00", 3) + noEntries), 8, "Obsolete software"},
        {"forged entry count", "count.plq",
         withHeader("\x03" + doubles + writer305 + std::string("\xff\xff\xff\x7f")), 8,
         "Unsupported file format"},
        {"forged entry width", "width.plq",
         withHeader("\x03" + doubles + writer305 + std::string("\x01\0\0\0\x05\0\0\0\x09\0\0\0", 12)), 8,
         "Unsupported file format"},
        {"forged entry length", "length.plq",
         withHeader("\x03" + doubles + writer305 + std::string("\x01\0\0\0\xf0\xff\xff\x7f\x04\0\0\0", 12)),
         8, "Unsupported file format"},
        {"cut inside the header", "cut.plq", valid.substr(0, 60), 8, "Unsupported file format"},
        {"cut inside the archive", "cut2.plq", valid.substr(0, valid.size() / 2), 8,
         "Unsupported file format"},
        // The header records the report's length: a cut in the report or right after the
        // archive, and bytes added, are damage.
        {"cut inside the report", "cut3.plq", cutShort(valid, 3), 8, "Unsupported file format"},
        {"cut after the archive", "cut4.plq", cutShort(valid, 9), 8, "Unsupported file format"},
        {"bytes added", "added.plq", valid + "x", 8, "Unsupported file format"},
        // Files written without the length are read as they always were.
        {"older writer, report cut", "older.plq",
         cutShort(withHeader("\x03" + doubles + writer305 + noEntries), 3), 8, ""},
        {"header version 1", "h1.plq", withHeader("\x01" + doubles), 8, ""},
        {"header version 2", "h2.plq", withHeader("\x02" + doubles + writer305), 8, ""},
        {"writer 2.9.9", "w299.plq",
         withHeader("\x03" + doubles + std::string("\x02\x09\x09", 3) + noEntries), 8, ""},
        {"version byte 0x80", "v80.plq", withHeader("\x80" + doubles), 8, ""},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path path = m_folder / c.file;
        // A case without bytes writes nothing, so its path leads to no file.
        if (!c.bytes.empty())
            ci::test::writeFileBytes(path, c.bytes);
        auto document = newDocument();
        // The tag and the image below differ from those in the file, so even a partly applied load
        // would show in the snapshot.
        ParameterMap tags = document->getUserParams();
        tags["client"] = std::wstring(L"Open project");
        document->setUserParams(tags);
        document->getImageLibrary()->addImage(rgbImage(1, 1, 3), ci::image::ImageID(9, 3, "open"), true);
        const DocumentState before = snapshot(*document);
        {
            const graph2d_test::BoostLeakPause pause;
            EXPECT_EQ(loadError(*document, path, c.type), c.error);
        }
        // After a successful load the library holds the two images of the file. The one added
        // above is gone, so loading replaces the content and does not add to it.
        if (!c.error.empty())
            EXPECT_TRUE(snapshot(*document) == before);
        else
            EXPECT_EQ(document->getImageLibrary()->getImages().size(), 2u);
    }
}

// The slot flags of an image library follow its last image: in the project's
// own library ("wood") and in the generator input's ("mortar"). A damaged
// count of 2^34 flags is refused without the memory it asks for: the peak of
// the refused load stays under twice that of loading the valid file.
TEST_F(ProjectDataFileTest, AHugeFlagCountTakesNoMemory)
{
    auto source = newDocument();
    fillProject(*source);
    ASSERT_TRUE(source->save(m_file.wstring(), 0));
    const std::string valid = ci::test::readFileBytes(m_file);

    // The document is made before the probe starts, so the peak covers the load and not the setup.
    // The same steps measure the valid and the damaged file, which makes the two peaks comparable.
    const auto load = [this](const fs::path& path, std::size_t& peak)
    {
        auto document = newDocument();
        const graph2d_test::BoostLeakPause pause;
        const ci::test::LargestAllocation probe;
        const std::string error = loadError(*document, path, 8);
        peak = probe.peakBytes();
        return error;
    };
    std::size_t validPeak = 0;
    // The valid file must load first: its peak is the yardstick for both damaged files.
    ASSERT_EQ(load(m_file, validPeak), "");
    RecordProperty("valid_peak_bytes", std::to_string(validPeak));

    const struct
    {
        const char* library;
        std::string lastName;
        // The count takes 8 bytes with the lowest first: 2 and two flags make 10 bytes, 1 and one
        // flag make 9. The lengths are given because the literals contain zero bytes.
        std::string flags; // the stored count, then a flag per slot
    } libraries[] = {
        {"project", "wood", std::string("\x02\0\0\0\0\0\0\0\x01\x01", 10)},
        {"generator input", "mortar", std::string("\x01\0\0\0\0\0\0\0\x01", 9)},
    };
    for (const auto& library : libraries)
    {
        SCOPED_TRACE(library.library);
        const std::string stored = library.lastName + library.flags;
        const std::size_t at = valid.find(stored);
        ASSERT_NE(at, std::string::npos);
        // A second match would leave it open which place in the file is being damaged, so the
        // pattern must occur exactly once.
        ASSERT_EQ(valid.find(stored, at + 1), std::string::npos);
        const std::size_t countAt = at + library.lastName.size();
        std::string damaged = valid;
        // The cast comes before the shift because 1 << 34 does not fit an int. The result is
        // 17179869184.
        const std::uint64_t count = std::uint64_t(1) << 34;
        // Eight bytes replace eight, so the file keeps its size and everything after the count
        // stays in its place. The count is the one thing wrong with it.
        damaged.replace(countAt, 8, reinterpret_cast<const char*>(&count), 8);
        const fs::path path = m_folder / "damaged.plq";
        ci::test::writeFileBytes(path, damaged);
        std::size_t damagedPeak = 0;
        EXPECT_EQ(load(path, damagedPeak), "Unsupported file format");
        EXPECT_LT(damagedPeak, 2 * validPeak);
        RecordProperty(std::string(library.library) + " damaged_peak_bytes", std::to_string(damagedPeak));
    }
}

TEST_F(ProjectDataFileTest, GetProjectTypeOfTheDocument)
{
    auto document = newDocument();
    ASSERT_TRUE(document->save(m_file.wstring(), 0));
    int type = 0;
    document->getProjectType(m_file.wstring(), type);
    EXPECT_EQ(type, 8);
    ci::test::writeFileBytes(m_folder / "short.plq", std::string(20, 'x'));
    // Reset to 0, so that the -1 found afterwards must have been written by the failing call
    // before it threw.
    type = 0;
    EXPECT_THROW(document->getProjectType((m_folder / "short.plq").wstring(), type), std::runtime_error);
    EXPECT_EQ(type, -1);
    // Saving a single section is refused for this document, and the refusal leaves no file behind.
    EXPECT_FALSE(document->saveSection((m_folder / "section.plq").wstring(), 0, 0));
    EXPECT_FALSE(fs::exists(m_folder / "section.plq"));
}

TEST_F(ProjectDataFileTest, OpenedResultAnswersBoundaryQueriesAtOnce)
{
    auto document = newDocument();
    addResult(*document);
    ASSERT_TRUE(document->save(m_file.wstring(), 0));

    auto reopened = newDocument();
    ASSERT_EQ(loadError(*reopened, m_file, 8), "");
    const auto mesh = storedMesh(*reopened);
    ASSERT_NE(mesh, nullptr);
    // A reference into the mesh; the local "mesh" has to stay in scope while it is used.
    const auto& solver = mesh->getBoundarySolver();
    ASSERT_NE(solver, nullptr);
    // No simulation has run in the reopened document, so this answer comes from the stored result
    // and the links restored on loading.
    EXPECT_TRUE(solver->isBoundaryUsed(0));
    EXPECT_FALSE(solver->isBoundaryUsed(1));
    // The solver must use the climate data of the document that was opened, not anything tied to
    // the one that saved the file.
    EXPECT_EQ(solver->getClimaticCountries(), reopened->getSimulationContext()->getClimaticCountries());
}

TEST_F(ProjectDataFileTest, RelinkingFailureIsLoggedAndInvalidatesTheSimulator)
{
    auto document = newDocument();
    // This variant of the result is one whose links cannot be restored on opening.
    addResult(*document, false, "broken_result");
    ASSERT_TRUE(document->save(m_file.wstring(), 0));

    auto reopened = newDocument();
    const std::size_t logBefore = errorLogText().size();
    // A failure to relink does not fail the load: the project opens and the mesh is there. It
    // shows in the log entry and in the simulator, which is no longer valid.
    ASSERT_EQ(loadError(*reopened, m_file, 8), "");
    ASSERT_NE(storedMesh(*reopened, "broken_result"), nullptr) << "the project is loaded";
    EXPECT_NE(errorLogText().substr(logBefore).find("\"simulation_data\""), std::string::npos);
    EXPECT_FALSE(reopened->getValidatorGraph()->getSimulatorValidator()->isValid());
    // In the intact result boundary 0 is in use; without its links the solver answers false for
    // it.
    EXPECT_FALSE(storedMesh(*reopened, "broken_result")->getBoundarySolver()->isBoundaryUsed(0));
}

TEST_F(ProjectDataFileTest, ReportReachesItsCallbackOnlyOnTheGuiThread)
{
    auto source = newDocument();
    const std::string report = "<report/>";
    source->setSaveReportFunction([&report](wxOutputStream& out)
                                  { out.Write(report.data(), report.size()); });
    ASSERT_TRUE(source->save(m_file.wstring(), 0));

    auto document = newDocument();
    // The thread is recorded with the bytes, as the test is about where the callback runs as much
    // as about what it receives.
    std::vector<std::pair<std::thread::id, std::string>> calls;
    document->setLoadReportFunction(
        [&calls](wxInputStream& in)
        {
            std::string bytes;
            char buffer[64];
            // Reads in pieces of up to 64 bytes until a read returns none. Only the bytes of the
            // last read are appended, since the rest of the buffer may hold old ones.
            while (in.Read(buffer, sizeof(buffer)).LastRead() > 0)
                bytes.append(buffer, in.LastRead());
            calls.emplace_back(std::this_thread::get_id(), bytes);
        });

    // On a task thread the bytes wait for the GUI thread.
    std::string taskError = "not run";
    std::thread task([&] { taskError = loadError(*document, m_file, 8); });
    // The join comes before taskError and calls are looked at, so the two threads do not touch
    // them at the same time and no lock is needed.
    task.join();
    EXPECT_EQ(taskError, "");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(document->deliverLoadedReport());
    ASSERT_EQ(calls.size(), 1u);
    // The thread of the test plays the part of the GUI thread, so the id must be its own although
    // another thread did the loading.
    EXPECT_EQ(calls[0], std::make_pair(std::this_thread::get_id(), report));
    EXPECT_FALSE(document->deliverLoadedReport()) << "handed over once";

    // On the GUI thread at once.
    ASSERT_EQ(loadError(*document, m_file, 8), "");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].second, report);
}

TEST_F(ProjectDataFileTest, NonAsciiPathRoundTripsUnderTheCLocale)
{
    // Copied into a string at once, because the next setlocale call may overwrite the text the
    // returned pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const fs::path folder = m_folder / fs::u8path("\xc3\xa9t\xc3\xa9 \xce\xa9");
    fs::create_directories(folder);
    // The same folder name as above, this time as wide characters, followed by a file name that is
    // not Latin either.
    const std::wstring path = L"" + m_folder.path().wstring() + L"/\u00e9t\u00e9 \u03a9/\u5efa\u7bc9.plq";

    auto document = newDocument();
    fillProject(*document);
    const bool saved = document->save(path, 0);
    auto reopened = newDocument();
    std::string error = "not run";
    int type = 0;
    // An exception must not leave the test while the "C" locale is set. Its text is kept and
    // compared after the locale has been restored.
    try
    {
        reopened->getProjectType(path, type);
        reopened->load(path, type, 0);
        error.clear();
    }
    catch (const std::runtime_error& failure)
    {
        error = failure.what();
    }
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(saved);
    // The name on disk is the UTF-8 form of the wide name, whatever the locale: U+5EFA gives e5 bb
    // ba and U+7BC9 gives e7 af 89.
    EXPECT_TRUE(fs::exists(folder / fs::u8path("\xe5\xbb\xba\xe7\xaf\x89.plq")));
    EXPECT_EQ(type, 8);
    EXPECT_EQ(error, "");
    EXPECT_EQ(reopened->getImageLibrary()->getImages().size(), 2u);
}

class SafeSaveTest : public ProjectDataFileTest
{
protected:
    // Puts a complete project file in place for the saves to replace. If an assertion fails here,
    // gtest does not run the test body.
    void SetUp() override
    {
        auto previous = newDocument();
        ASSERT_TRUE(previous->save(m_file.wstring(), 0));
        m_previousBytes = ci::test::readFileBytes(m_file);
    }

    // Checks both halves of a failed save: the old bytes are untouched and the folder lists
    // nothing but the project file.
    void expectPreviousKept()
    {
        EXPECT_EQ(ci::test::readFileBytes(m_file), m_previousBytes);
        EXPECT_EQ(folderEntries(m_folder.path()), std::vector<std::string>{"project.plq"})
            << "no temporary left";
    }

    std::string m_previousBytes;
};

// The file-size limit applies to the whole process: the save runs in a child.
TEST_F(SafeSaveTest, WriteStoppedMidwayKeepsThePreviousFile)
{
    auto larger = newDocument();
    fillProject(*larger);
    // The limit lies above the size of the previous file, so the save gets going and fails part of
    // the way through. The assertion after it makes sure the new archive alone cannot fit.
    const rlim_t limit = m_previousBytes.size() + 2048;
    ASSERT_GT(archiveBytes(*larger).size(), limit);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // By default this signal ends the process when the limit is reached. Ignored, it lets the
        // write return an error, and the save can then deal with it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        // Exit code 100 keeps a failed setup apart from the codes 0 and 1 that report the answer
        // of save. Leaving through _exit spares the child the exit handlers and the test runner it
        // inherited from the parent.
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            ::_exit(100);
        ::_exit(larger->save(m_file.wstring(), 0) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have ended by itself: the exit code read next has no meaning if a signal
    // killed it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save answered true";
    expectPreviousKept();
}

TEST_F(SafeSaveTest, ThrowingReportCallbackKeepsThePreviousFile)
{
    auto document = newDocument();
    fillProject(*document);
    document->setSaveReportFunction([](wxOutputStream&) { throw std::runtime_error("report editor gone"); });
    // Starts as true, so the false checked below can only come from the call.
    bool saved = true;
    EXPECT_NO_THROW(saved = document->save(m_file.wstring(), 0));
    EXPECT_FALSE(saved);
    // A failed save must not mark the changes as stored.
    EXPECT_TRUE(document->isDirty());
    expectPreviousKept();
}

TEST_F(SafeSaveTest, UnwritableFolderKeepsThePreviousFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // though the project file itself stays writable.
    ASSERT_EQ(::chmod(m_folder.path().c_str(), 0555), 0);
    auto document = newDocument();
    fillProject(*document);
    const bool saved = document->save(m_file.wstring(), 0);
    ::chmod(m_folder.path().c_str(), 0755);
    // Checked after the permissions are restored, so that a failure here does not leave a locked
    // folder behind for the cleanup.
    EXPECT_FALSE(saved);
    expectPreviousKept();
}

TEST_F(SafeSaveTest, FolderThatIsAFileOrMissingGivesFalse)
{
    auto document = newDocument();
    // First a parent folder that does not exist, then a regular file in the place of the folder.
    // Both must give false without an exception.
    EXPECT_FALSE(document->save((m_folder / "missing" / "x.plq").wstring(), 0));
    EXPECT_FALSE(document->save((m_file / "x.plq").wstring(), 0));
    // A folder where no file can be created, whoever runs the test.
    EXPECT_FALSE(document->save(L"/proc/veltrin-project.plq", 0));
    expectPreviousKept();
}

TEST_F(SafeSaveTest, ReplacingKeepsThePermissionBits)
{
    // The bits are set to a value a newly created file would not normally have, so finding them
    // after the save shows that they were carried over.
    ASSERT_EQ(::chmod(m_file.c_str(), 0640), 0);
    auto document = newDocument();
    fillProject(*document);
    ASSERT_TRUE(document->save(m_file.wstring(), 0));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
    // The mask removes the file type, which st_mode holds in the same number, and keeps the
    // permission and special bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SafeSaveTest, ProjectHoldingAViewSavesAndOpensWithIt)
{
    auto document = newDocument();
    View view;
    view.m_viewSettings.setName(L"North \u00e8");
    view.m_viewSettings.m_iSection = 0;
    document->insertView(view, 0);
    // Read back from the document and not from the local view, as the id that matters is the one
    // the document holds after the insertion.
    const std::int32_t id = document->getViews().front()->m_iID;
    ASSERT_TRUE(document->save(m_file.wstring(), 0));
    // The view must have made a difference to the file; the previous project had none.
    EXPECT_NE(ci::test::readFileBytes(m_file), m_previousBytes);

    auto reopened = newDocument();
    int type = 0;
    reopened->getProjectType(m_file.wstring(), type);
    reopened->load(m_file.wstring(), type, 0);
    ASSERT_EQ(reopened->getViews().size(), 1u);
    std::wstring name;
    EXPECT_TRUE(reopened->getViews().front()->m_viewSettings.getName(name));
    EXPECT_EQ(name, L"North \u00e8");
    // The id is stored with the view and not handed out anew on loading.
    EXPECT_EQ(reopened->getViews().front()->m_iID, id);
}

} // namespace
} // namespace Veltrin::project_file_test

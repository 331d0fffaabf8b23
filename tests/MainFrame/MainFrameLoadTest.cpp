// Opening project files in the real main window under Xvfb, with the real
// document, the load step and the application's recent-files list: what a
// successful load shows, that a bad file leaves the open project exactly as
// it was, the settings a project brings, the start-up checks and applying the
// settings.

#include "RichTextHandlers.h"
#include "AreasPanel.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "View.h"

#include "../ci/support/ScratchFolder.h"
#include "AnySerializationTypes.h"
#include "GuiTestEnvironment.h"
#include "LoadProjectValidator.h"
#include "MainFrameTestSupport.h"
#include "../app/PlaneWallDocument.h"
#include "ModalDialogAnswers.h"
#include "RichTextReportFrame.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationPanel.h"
#include "ValidatorGraphInst.h"
#include "View.h"
#include "ViewsFrame.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/html/helpctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/timer.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace
{

using namespace Veltrin;
namespace fs = std::filesystem;

// The window with its update checks counted and its protected parts reachable.
class LoadWindow : public MainFrame
{
public:
    // Hands the window the objects the fixture also holds, so a test sees through `shared` what
    // the window does to the project, the settings and the recent files. The user folder is a
    // scratch folder, which keeps the files the window writes there out of a real profile.
    LoadWindow(test::SharedObjects& shared, const wxString& userFolder)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, userFolder, shared.application)
    {
    }

    // Counts calls since construction. A window may already have queued a check at its start, so
    // tests compare with a value read just before the step they examine, not with zero.
    int updateChecks = 0;
    wxTimer& backupTimer() { return *m_backupTimer; }

protected:
    // The base version is not called, so a check that falls due raises the counter and does
    // nothing else.
    void checkUpdates() override { ++updateChecks; }
};

// A bit flipped inside the archive's signature: refused, whatever the rest holds.
std::string flippedArchiveSignature(std::string bytes)
{
    // EXPECT does not leave the function, so the test for npos below is still needed to keep the
    // index inside the string.
    const std::size_t signature = bytes.find("serialization::archive");
    EXPECT_NE(signature, std::string::npos);
    // The byte three places into the found text is 'i' (0x69); flipping bit 0x04 turns it into 'm'
    // (0x6D). The length and the other bytes stay the same, so a refusal can come from this one
    // byte alone.
    if (signature != std::string::npos)
        bytes[signature + 3] = static_cast<char>(bytes[signature + 3] ^ 0x04);
    return bytes;
}

// Holds one window and the objects it works on, fresh for each test. The usual course is to write
// a file with saveSourceProject, clear or modify the open project, load, then compare the window,
// the document and the recorded dialogs.
class MainFrameLoadTest : public ::testing::Test
{
protected:
    // The value types are registered before the window exists, and so before a project is saved or
    // loaded. The report function is set on the document the window shows, so the files that
    // saveSourceProject writes carry the report text.
    void SetUp() override
    {
        test::registerProjectValueTypes();
        frame = test::showNewWindow(new LoadWindow(shared, wxString(userFolder.path().string())));
        // A report that the file keeps, written as the report window writes it.
        shared.project->setSaveReportFunction(
            [](wxOutputStream& stream)
            {
                // Buffer and handler are built on each call and nothing is captured, so the
                // function stays valid for as long as the document keeps it.
                wxRichTextBuffer buffer;
                buffer.AddParagraph(wxT("Stored report text"));
                wxRichTextXMLHandler handler;
                handler.SaveFile(&buffer, stream);
            });
    }

    // The window holds references into the fixture's members, so it goes here, before they are
    // destroyed. A test that replaces the window must store the new one in `frame`, or this would
    // destroy a window that is already gone.
    void TearDown() override
    {
        test::destroyWindow(frame);
    }

    ProjectData& project() { return *shared.project; }

    // A project file saved by the program, different from the open project.
    fs::path saveSourceProject(const std::string& name, bool playStartup, bool validResults,
                               const wchar_t* version = L"3.0.5")
    {
        // The helper edits the open project itself: play mark, report parameters, script and, on
        // request, validity. Callers that need a known state must clear or reload afterwards. The
        // view parameters are read, changed and written back so that the other entries survive.
        ci::ParameterMap views = project().getViewsParams();
        views["play_startup"] = playStartup;
        project().setViewsParams(views);
        // The version given here is what the window title shows after the load: the default gives
        // "(v3.0.5)".
        project().setReportParams(ci::ParameterMap{{"software_version", std::wstring(version)}});
        // A text that differs from the default script, so a load that brought the file's script
        // back would be noticed.
        frame->scriptEditor()->setSource(ProjectData::simulationScriptName, L"# edited before saving\n");
        // Validity is marked after the other edits and just before saving, so the file holds
        // results that count as current. With false nothing is reset: validators that were already
        // valid are saved as valid.
        if (validResults)
        {
            std::set<ci::AlgorithmValidator*> done;
            test::markValidUpstream(frame->getCurrentSimulatorValidator(), done);
        }
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. The path comes back even when the save failed, and the test is then already
        // marked as failed.
        const fs::path path = files / name;
        EXPECT_TRUE(project().save(path.wstring(), 0));
        return path;
    }

    // The open project: cleared, then modified, with its path and title set
    // by a first successful load of another file.
    void openModifiedProject()
    {
        // The save helper changes the open project, so the clear comes after it and the load then
        // supplies path and title. The file name matters: one test expects the title to end in
        // "open.plq".
        const fs::path open = saveSourceProject("open.plq", false, false, L"4.0.5");
        frame->clearProject(true);
        ASSERT_TRUE(frame->loadProject(wxString(open.wstring()), true, false));
        // A client the file does not hold: an edit that changes the project.
        ci::ParameterMap tags = project().getUserParams();
        // The new text is appended to the client already there, so it differs whatever the file
        // held: an empty client becomes "Open client", and "A" would become "AOpen client".
        std::wstring client;
        ci::get_param("client", tags, client);
        tags["client"] = client + L"Open client";
        project().setUserParams(tags);
        // Tests that check for the dirty mark later depend on it being set here. A failed ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(project().isDirty());
    }

    std::string savedBytes()
    {
        // Writes the same file again on each call and returns its bytes, which serve as a
        // fingerprint of the whole document. This relies on equal documents saving to equal bytes.
        // The save must also leave the dirty mark alone, since the tests for bad files check that
        // mark again after earlier snapshots.
        const fs::path path = files / "snapshot.plq";
        EXPECT_TRUE(project().save(path.wstring(), 4)); // a copy: the snapshot is not the user's save
        return ci::test::readFileBytes(path);
    }

    // Reads what the script editor holds, not what the document holds, and converts it to UTF-8 so
    // it can be compared with plain strings.
    std::string scriptText(const char* key) const
    {
        std::wstring text;
        frame->scriptEditor()->getSource(key, text);
        return wxString(text).ToStdString(wxConvUTF8);
    }

    // Members are destroyed in reverse order after TearDown has removed the window, so the shared
    // objects outlive the scratch folders and the dialog answers.
    test::SharedObjects shared;
    ci::test::ScratchFolder userFolder;
    // Kept apart from the user folder, so project files made by a test don't mix with what the
    // window writes for itself.
    ci::test::ScratchFolder files;
    // Answers are queued before the step that opens a dialog. Titles and messages add up over the
    // whole test, so later checks compare counts or look at the last entry.
    ci::test::ModalDialogAnswers dialogs;
    LoadWindow* frame = nullptr;
};

TEST_F(MainFrameLoadTest, ProjectFileOpensWithEditorsRecentEntryTitleScriptsAndReport)
{
    Veltrin::test::installRichTextHandlers();
    const fs::path path = saveSourceProject("wall.plq", false, false);
    // Confirms that the report text is in the file, so finding it later in the report window says
    // something about the load.
    EXPECT_NE(ci::test::readFileBytes(path).find("Stored report text"), std::string::npos);
    // The default text is taken from the document after a reset, since saveSourceProject has just
    // replaced the simulation script.
    std::string defaultScript;
    project().resetScripts();
    for (const auto& [key, text] : project().getScripts())
        if (key == ProjectData::simulationScriptName)
            defaultScript = text;
    frame->clearProject(true);
    // Read after the clear, so a different manager further down is the work of the load and not of
    // the clear.
    const auto editorBefore = frame->getCurrentConstructionLinesManager();
    // Moves away from the first page; otherwise the check for page 0 after the load would hold
    // without the load doing anything.
    frame->getMainNotebook()->SetSelection(2);

    ASSERT_TRUE(frame->loadProject(wxString(path.wstring()), true, false));

    EXPECT_TRUE(dialogs.titles().empty());
    EXPECT_TRUE(frame->getCurrentConstructionLinesManager());
    EXPECT_NE(frame->getCurrentConstructionLinesManager(), editorBefore);
    wxFileHistory& history = shared.application.getFileHistory();
    ASSERT_EQ(history.GetCount(), 1u);
    EXPECT_EQ(history.GetHistoryFile(0), wxString(path.wstring()));
    EXPECT_EQ(frame->getProjectFile(), wxString(path.wstring()));
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite - wall.plq (v3.0.5)"));
    // The file's own scripts never come back: the defaults do.
    EXPECT_EQ(scriptText(ProjectData::simulationScriptName), defaultScript);
    EXPECT_NE(scriptText(ProjectData::simulationScriptName), "# edited before saving\n");
    EXPECT_NE(frame->getReportFrame()->getTemplateCtrl()->GetValue().Find(wxT("Stored report text")),
              wxNOT_FOUND);
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), 0);
    EXPECT_FALSE(project().isDirty());
    EXPECT_FALSE(frame->isLoading());
}

TEST_F(MainFrameLoadTest, TemplateKeepsNoPathNoRecentEntryAndTakesItsInformationTitle)
{
    const fs::path path = saveSourceProject("corner.plq", false, false);
    // The information file sits beside the template and has the same stem. The doubled backslash
    // writes a backslash and an 'n' into the file, not a line break, and the title shows that pair
    // as " - ".
    ci::test::writeFileBytes(files / "corner.txt", "order,1\ntitle,Corner\\nInsulated\n");
    // With this setting on, an ordinary file could raise the question about its settings, so the
    // silence checked below comes from loading as a template.
    ci::set_param("save_load_settings_projects", *ci::pparam("gui", shared.settings->m_parameters), true);

    ASSERT_TRUE(frame->loadProject3DCheck(wxString(path.wstring()), true, true));
    // Project settings are applied through a queued event, so a question or a change might appear
    // only once the events have run.
    ci::test::processPendingEvents();

    EXPECT_TRUE(frame->getProjectFile().empty());
    EXPECT_EQ(shared.application.getFileHistory().GetCount(), 0u);
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite - Corner - Insulated"));
    EXPECT_TRUE(dialogs.titles().empty()); // never offers the project's settings
    EXPECT_FALSE(frame->settingsTakenFromProject());

    // Without the information file the title falls back to the file's stem, "corner", with no
    // extension and no version.
    fs::remove(files / "corner.txt");
    ASSERT_TRUE(frame->loadProject(wxString(path.wstring()), true, true));
    ci::test::processPendingEvents();
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite - corner"));
}

// File > "Open..." over an open project (the empty start, or the template the
// chooser gave): the opened file keeps the directions it was saved with, and
// its stored results stay current, as when the file is opened at start-up.
TEST_F(MainFrameLoadTest, AnOpenedFileKeepsItsDirectionsAndItsResultsCurrent)
{
    const std::pair<const char*, int> directions[] = {
        {"gravity_direction", 3}, {"cavities_default_flow_direction", 2}, {"flow_direction_hint", 1}};
    // Set before saving, and saveSourceProject marks validity after that, so a later parameter
    // change can't make the stored results out of date.
    for (const auto& [key, value] : directions)
        frame->getCurrentGlobalParametersValidator()->setParam(key, value);
    const fs::path path = saveSourceProject("directions.plq", false, true);

    // Both values of the load's second argument must give the same result, each starting from a
    // cleared project so that the directions can come from the file alone.
    for (const bool clear : {true, false})
    {
        SCOPED_TRACE(clear ? "File > Open..." : "start-up file");
        frame->clearProject(true);
        ASSERT_TRUE(frame->loadProject(wxString(path.wstring()), clear, false));
        const auto global = frame->getCurrentGlobalParametersValidator();
        for (const auto& [key, value] : directions)
            EXPECT_EQ(ci::iparam(key, global->getParameterMap()), value) << key;
        EXPECT_NE(frame->getLinesPanel()->getSelectedCavitiesDefaultFlowDirectionButton(), nullptr);
        // This would fail if the load set a parameter again after reading the file, since that
        // would make the stored results out of date. The dirty check below covers the same kind of
        // late change for the document.
        EXPECT_TRUE(frame->getCurrentSimulatorValidator()->isHierarichyValid());
        EXPECT_FALSE(project().isDirty());
    }
}

TEST_F(MainFrameLoadTest, PlayAtStartupOnlyOverStoredResults)
{
    // The first file is to carry no valid results, and the helper does not clear validity, so the
    // window has to start without it.
    ASSERT_FALSE(frame->getCurrentSimulatorValidator()->isHierarichyValid());
    // Saved before the other file because the second call marks the open project's validators
    // valid, and that would carry over into this file.
    const fs::path unsimulated = saveSourceProject("unsimulated.plq", true, false);
    // Inserted between the two saves, so only the second file holds this view. Its name identifies
    // it after the load.
    View saved;
    saved.m_viewSettings.setName(L"Played");
    project().insertView(saved, 0);
    const fs::path stored = saveSourceProject("stored.plq", true, true);
    SimulationPanel* simulation = frame->getSimulationPanel();

    frame->clearProject(true);
    // The play mark is set in this file, but there are no results to play, so the load stays on
    // the first page.
    ASSERT_TRUE(frame->loadProject(wxString(unsimulated.wstring()), true, false));
    EXPECT_FALSE(simulation->getPlayAnimation());
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), 0);

    ASSERT_TRUE(frame->loadProject(wxString(stored.wstring()), true, false));
    EXPECT_TRUE(frame->getCurrentSimulatorValidator()->isHierarichyValid());
    // The page is looked up by its identifier, so the check doesn't depend on the order of the
    // tabs.
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), frame->pagePosition(ID_SIMULATION_PANEL));
    // The end of the results shown played the views and lowered the mark.
    frame->waitForTasksEnd();
    ci::test::processPendingEvents();
    EXPECT_FALSE(simulation->getPlayAnimation());
    EXPECT_TRUE(frame->getViewsFrame()->IsShown());
    // Playing must leave the list of views as the file had it: one view with its name unchanged.
    // ASSERT guards the front() call below.
    ASSERT_EQ(project().getViews().size(), 1u);
    std::wstring name;
    project().getViews().front()->m_viewSettings.getName(name);
    EXPECT_EQ(name, L"Played");
}

TEST_F(MainFrameLoadTest, ProjectSettingsTakeExactlyFourGroupsAfterTheEvent)
{
    // The project carries a copy of settings that differ in every group.
    Settings carried = *shared.settings;
    const char* const groups[] = {"localization", "grid_and_axis", "snap", "color", "gui", "backup"};
    // Each group is marked with its own name, so a group copied into the wrong place would show up
    // as well as one not copied. The marks go into a copy and must not reach the live settings
    // before the load.
    for (const char* group : groups)
        ci::set_param("project_marker", *ci::pparam(group, carried.m_parameters), std::string(group));
    project().setApplicationSettings(carried);
    const fs::path path = saveSourceProject("settings.plq", false, false);

    // A reference into the live settings, so the change below reaches the window directly.
    ci::ParameterMap& gui = *ci::pparam("gui", shared.settings->m_parameters);
    ci::set_param("save_load_settings_projects", gui, true);
    // Replaces the whole warnings group with one entry. False means that the question is not
    // asked, and the settings are then taken without an answer.
    ci::ParameterMap warnings;
    ci::set_param("settings_from_project", warnings, false);
    shared.settings->m_parameters["warnings"] = warnings;
    ci::set_param("auto_backup", *ci::pparam("backup", shared.settings->m_parameters), false);

    ASSERT_TRUE(frame->loadProject(wxString(path.wstring()), true, false));
    EXPECT_TRUE(dialogs.titles().empty());           // silenced: no question
    EXPECT_FALSE(frame->settingsTakenFromProject()); // applied after the event
    ci::test::processPendingEvents();
    EXPECT_TRUE(frame->settingsTakenFromProject());

    for (const char* group : groups)
    {
        // Declared inside the loop so that a group without a mark leaves it empty instead of
        // keeping the previous group's value. "snap" must read "snap", while "gui" must read an
        // empty string.
        std::string marker;
        ci::get_param("project_marker", *ci::pparam(group, shared.settings->m_parameters), marker);
        const bool taken = std::string(group) != "gui" && std::string(group) != "backup";
        EXPECT_EQ(marker, taken ? group : "") << group;
    }
    // The document's scripts get the applied settings.
    std::string marker;
    ci::get_param("project_marker", *ci::pparam("snap", project().getApplicationSettings().m_parameters),
                  marker);
    EXPECT_EQ(marker, "snap");
}

TEST_F(MainFrameLoadTest, ProjectSettingsQuestionAnsweredNoTakesNothing)
{
    Settings carried = *shared.settings;
    ci::set_param("project_marker", *ci::pparam("snap", carried.m_parameters), std::string("snap"));
    project().setApplicationSettings(carried);
    const fs::path path = saveSourceProject("ask.plq", false, false);
    // The question is switched on here and not silenced, unlike in the test above, so the answer
    // queued next is used.
    ci::set_param("save_load_settings_projects", *ci::pparam("gui", shared.settings->m_parameters), true);

    dialogs.answer(wxID_NO);
    ASSERT_TRUE(frame->loadProject(wxString(path.wstring()), true, false));
    // The titles are counted after the events have run, which covers a question asked during the
    // load as well as one asked afterwards.
    ci::test::processPendingEvents();
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Warning"));
    EXPECT_FALSE(ci::pparam("snap", shared.settings->m_parameters)->count("project_marker"));
    EXPECT_FALSE(frame->settingsTakenFromProject());
}

// Each bad file against an open, modified project: nothing of it changes.
TEST_F(MainFrameLoadTest, BadFilesLeaveTheOpenProjectAsItWas)
{
    // The good bytes are taken first, because saveSourceProject edits the open project and would
    // spoil the state that openModifiedProject sets up.
    const std::string good = ci::test::readFileBytes(saveSourceProject("good.plq", false, false));
    openModifiedProject();
    // Four baselines are taken: document bytes, path, title and length of the recent list. Each
    // failed load below is compared with these same values, so damage left by one case also shows
    // in the cases after it.
    const std::string bytesBefore = savedBytes();
    const wxString pathBefore = frame->getProjectFile();
    const wxString titleBefore = frame->GetTitle();
    const std::size_t historyBefore = shared.application.getFileHistory().GetCount();

    std::string flipped = flippedArchiveSignature(good);
    std::string newer = good;
    // The index is 36 + 1 + 48 = 85. One byte is overwritten and the length stays the same, so the
    // file is refused for its version and not for damage.
    newer[36 + 1 + 48] = static_cast<char>(99); // the major version of the writer
    const struct
    {
        const char* name;
        std::string bytes; // empty: no file
        int boxes;         // one box, with the file and the reason, whatever failed
        const char* reason;
    } cases[] = {
        {"truncated.plq", good.substr(0, good.size() / 2), 1, "damaged"},
        {"flipped.plq", flipped, 1, "damaged"},
        {"unknown.plz", std::string(200, 'x'), 1, "damaged"},
        {"missing.plq", std::string(), 1, "does not exist"},
        {"newer.plq", newer, 1, "newer version"},
    };
    for (const auto& c : cases)
    {
        const fs::path path = files / c.name;
        // For the entry with no bytes nothing is written, so the load is given a path that does
        // not exist.
        if (!c.bytes.empty())
            ci::test::writeFileBytes(path, c.bytes);
        // Each file is tried twice: a verbose window must show one box, a quiet one none. The
        // return value and the unchanged project are checked in both cases.
        for (const bool verbose : {true, false})
        {
            frame->setVerbose(verbose);
            // Messages add up over all the cases, so the number shown by this load is the
            // difference from here.
            const std::size_t shown = dialogs.messages().size();
            // Answers are queued for the verbose pass only; in the quiet pass no box appears that
            // could use one up.
            for (int i = 0; verbose && i < c.boxes; ++i)
                dialogs.answer(wxID_OK);
            EXPECT_FALSE(frame->loadProject(wxString(path.wstring()), true, false)) << c.name;
            // ASSERT, because the code below reads the last message, which must exist and must
            // belong to this load.
            ASSERT_EQ(dialogs.messages().size() - shown, verbose ? std::size_t(c.boxes) : 0u) << c.name;
            if (verbose)
            {
                const wxString& last = dialogs.messages().back();
                EXPECT_TRUE(last.StartsWith(wxT("Can't open file. Operation aborted.\n\"") +
                                            wxString(path.wstring()) + wxT("\": ")))
                    << c.name << ": " << last;
                EXPECT_NE(last.Find(wxString(c.reason)), wxNOT_FOUND) << c.name << ": " << last;
            }
            EXPECT_TRUE(project().isDirty()) << c.name;
            EXPECT_EQ(savedBytes(), bytesBefore) << c.name;
            EXPECT_EQ(frame->getProjectFile(), pathBefore) << c.name;
            EXPECT_EQ(frame->GetTitle(), titleBefore) << c.name;
            EXPECT_EQ(shared.application.getFileHistory().GetCount(), historyBefore) << c.name;
        }
    }
    frame->setVerbose(true);
}

// A start-up drawing whose options are cancelled imports nothing and leaves
// the open project as it was.
TEST_F(MainFrameLoadTest, CancelledStartupImportChangesNothing)
{
    openModifiedProject();
    const std::string bytesBefore = savedBytes();
    dialogs.answer(wxID_CANCEL); // the DXF options
    // The drawing is not written to the folder; the test needs its path and extension to reach the
    // options dialog, where the queued answer cancels.
    frame->loadProjectStartup(wxString((files / "drawing.dxf").wstring()));
    EXPECT_EQ(savedBytes(), bytesBefore);
    EXPECT_TRUE(frame->GetTitle().EndsWith(wxT("open.plq")));
}

// The plane wall, drawn, filled and bounded, saved by the program under `name`.
fs::path savePlaneWall(test::SharedObjects& shared, const fs::path& folder, const std::string& name)
{
    // Builds the wall in a document of its own, so writing the file leaves the window's project
    // untouched, unlike saveSourceProject.
    const auto document = boost::make_shared<ProjectData>(shared.countries, *shared.settings, ProjectDataSettings());
    document->clear(true, false, std::string());
    driver_project::PlaneWall wall;
    test::buildPlaneWall(*document, wall);
    const fs::path path = folder / name;
    EXPECT_TRUE(document->save(path.wstring(), 0));
    return path;
}

// How often a file is opened while it lives, as the kernel reports it.
class OpenCounter
{
public:
    // The descriptor is non-blocking so that opens() can read until nothing is waiting and then
    // return instead of hanging. The file must exist by now, or the watch can't be added.
    explicit OpenCounter(const fs::path& path) : m_fd(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(inotify_add_watch(m_fd, path.c_str(), IN_OPEN), 0);
    }
    // Closing the descriptor also removes its watch.
    ~OpenCounter() { ::close(m_fd); }
    // The object owns the descriptor; a copy would close it a second time.
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    // Drains the waiting events and adds them to the running total, so a second call returns the
    // total since construction and not just what is new.
    int opens()
    {
        // The buffer is read as inotify_event records, so it needs their alignment. One read can
        // return several records.
        alignas(inotify_event) char buffer[4096];
        // The loop ends when read returns 0 or less; with the non-blocking descriptor that is -1
        // once no events are left.
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN)
                    ++m_opens;
                // A record is a fixed header followed by `len` bytes of name, so both are added to
                // reach the next one. Stepping by the header alone would land inside a name
                // whenever there is one.
                at += sizeof(inotify_event) + event->len;
            }
        return m_opens;
    }

private:
    int m_fd;
    int m_opens = 0;
};

// Counts the boundary conditions in the document's dictionary, defaults included. The cast result
// is used unchecked, so the document needs a dictionary validator of this type at position 0, 0,
// 0.
std::size_t boundaryCount(const ProjectData& document)
{
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document.getValidatorGraph()->getDictionaryValidator(0, 0, 0));
    return dictionary->getValidators("boundaries").size();
}

// A document without a line graph counts as zero nodes instead of following a null pointer.
std::size_t lineNodes(const ProjectData& document)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        document.getValidatorGraph()->getConstructionLinesValidator(0));
    return holder->getGraph() ? boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(holder->getGraph())
                                    ->getNodes()
                                    .size()
                              : 0u;
}

// An ".osq" (the program's file and one with the OX magic) merges into a
// cleared project: the lines, regions and conditions the file holds (an OX
// file also brings the sibling product's default conditions, as when read
// into a document of its own), a clean document named after the file, and
// the file opened no more often than the load road opens it.
TEST_F(MainFrameLoadTest, OsqFileMergesIntoAClearedProject)
{
    const fs::path wall = savePlaneWall(shared, files.path(), "wall.plq");
    const std::string bytes = ci::test::readFileBytes(wall);
    std::string ox = bytes;
    // The replacement is 36 characters long, the same as the part it replaces, so everything after
    // it keeps its position.
    ox.replace(0, 36, "TORVIKASTELWORKSOX2PROJECT0000000000");
    // The reference count comes from loading the same bytes as a ".plq". The inner block ends the
    // watch before the ".osq" files are handled.
    int loadRoadOpens = 0;
    {
        OpenCounter counter(wall);
        ASSERT_TRUE(frame->loadProject(wxString(wall.wstring()), true, false));
        loadRoadOpens = counter.opens();
    }

    // The second name has its extension in capitals, so the choice of the merge road must not
    // depend on case.
    for (const auto& [name, content] : {std::pair<const char*, std::string>{"detail.osq", bytes}, {"ox.OSQ", ox}})
    {
        SCOPED_TRACE(name);
        const fs::path osq = files / name;
        ci::test::writeFileBytes(osq, content);
        // Reads the file into a separate document to get the expected counts. They are not written
        // as constants because the two kinds of file may bring different numbers of conditions.
        const auto alone = boost::make_shared<ProjectData>(shared.countries, *shared.settings, ProjectDataSettings());
        int type = -1;
        alone->getProjectType(osq.wstring(), type);
        alone->load(osq.wstring(), type, 0);
        const std::size_t nodes = lineNodes(*alone);
        const std::size_t conditions = boundaryCount(*alone);
        // With zero nodes the comparison below could pass on an empty project.
        ASSERT_GT(nodes, 0u);

        // Starts from a modified project, so lines or conditions left over from it would show in
        // the counts.
        openModifiedProject();
        // Created after the test has written the file and read it into the separate document, so
        // those opens are not counted.
        OpenCounter counter(osq);
        ASSERT_TRUE(frame->loadProject3DCheck(wxString(osq.wstring()), true, false));
        EXPECT_EQ(counter.opens(), loadRoadOpens);
        EXPECT_TRUE(dialogs.titles().empty());
        EXPECT_EQ(lineNodes(project()), nodes);
        EXPECT_EQ(boundaryCount(project()), conditions);
        const auto areas = boost::dynamic_pointer_cast<ci::geometry::AreasGUIManager>(frame->getCurrentAreasManager());
        ASSERT_TRUE(areas);
        EXPECT_EQ(areas->getGraphCyclic()->getCycles().size(), 3u);
        const auto boundary =
            boost::dynamic_pointer_cast<ci::geometry::BoundaryGUIManager>(frame->getCurrentBoundaryManager());
        ASSERT_TRUE(boundary);
        // The editor must agree with the document: the conditions are counted once in the
        // dictionary above and once in the boundary manager here.
        EXPECT_EQ(static_cast<std::size_t>(boundary->getNumBoundaries()), conditions);
        EXPECT_FALSE(project().isDirty());
        EXPECT_EQ(frame->getProjectFile(), wxString(osq.wstring()));
        EXPECT_TRUE(frame->GetTitle().EndsWith(wxString(name))) << frame->GetTitle();
        // Entry 0 is the newest, so the file just opened has to be there although
        // openModifiedProject has loaded another one before it.
        EXPECT_EQ(shared.application.getFileHistory().GetHistoryFile(0), wxString(osq.wstring()));
    }
}

// A template taking the merge road, as on the load road: no path, no
// recent entry, the title from its information file.
TEST_F(MainFrameLoadTest, OsqTemplateKeepsNoPathAndItsInformationTitle)
{
    // The same content as a ".plq" under another extension, so the name is what sends it down the
    // merge road.
    const fs::path path = saveSourceProject("corner.osq", false, false);
    ci::test::writeFileBytes(files / "corner.txt", "order,1\ntitle,Corner\\nInsulated\n");
    ASSERT_TRUE(frame->loadProject3DCheck(wxString(path.wstring()), true, true));
    EXPECT_TRUE(frame->getProjectFile().empty());
    EXPECT_EQ(shared.application.getFileHistory().GetCount(), 0u);
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite - Corner - Insulated"));
    EXPECT_FALSE(project().isDirty());
}

// A truncated, a bit-flipped and an unknown ".osq": the load road's boxes and
// reasons, and the open project exactly as it was.
TEST_F(MainFrameLoadTest, BadOsqFilesLeaveTheOpenProjectAsItWas)
{
    // Comes from a separate document, and the window's project is set up afterwards, so the
    // baselines below describe that project alone.
    const std::string good = ci::test::readFileBytes(savePlaneWall(shared, files.path(), "good.plq"));
    openModifiedProject();
    const std::string bytesBefore = savedBytes();
    const wxString pathBefore = frame->getProjectFile();
    const wxString titleBefore = frame->GetTitle();
    const std::size_t historyBefore = shared.application.getFileHistory().GetCount();
    const struct
    {
        const char* name;
        std::string bytes;
        int boxes;
        const char* reason;
    } cases[] = {
        {"truncated.osq", good.substr(0, good.size() / 2), 1, "damaged"},
        {"flipped.osq", flippedArchiveSignature(good), 1, "damaged"},
        {"unknown.osq", std::string(200, 'x'), 1, "damaged"},
    };
    for (const auto& c : cases)
    {
        const fs::path path = files / c.name;
        ci::test::writeFileBytes(path, c.bytes);
        const std::size_t shown = dialogs.messages().size();
        for (int i = 0; i < c.boxes; ++i)
            dialogs.answer(wxID_OK);
        EXPECT_FALSE(frame->loadProject3DCheck(wxString(path.wstring()), true, false)) << c.name;
        // Checked before the last message is read, so the text below is known to come from this
        // file.
        ASSERT_EQ(dialogs.messages().size() - shown, std::size_t(c.boxes)) << c.name;
        const wxString& last = dialogs.messages().back();
        EXPECT_TRUE(last.StartsWith(wxT("Can't open file. Operation aborted.\n"))) << c.name;
        EXPECT_NE(last.Find(wxString(c.reason)), wxNOT_FOUND) << c.name << ": " << last;
        EXPECT_TRUE(project().isDirty()) << c.name;
        EXPECT_EQ(savedBytes(), bytesBefore) << c.name;
        EXPECT_EQ(frame->getProjectFile(), pathBefore) << c.name;
        EXPECT_EQ(frame->GetTitle(), titleBefore) << c.name;
        EXPECT_EQ(shared.application.getFileHistory().GetCount(), historyBefore) << c.name;
    }
}

// The window holding the 3D document, into which ".plq" files merge.
class Load3DWindow : public LoadWindow
{
public:
    using LoadWindow::LoadWindow;

protected:
    // The one difference from LoadWindow. The shared document is the same, so a different outcome
    // in the test below would come from the choice of road.
    bool holds3DDocument() const override { return true; }
};

// A ".plq" opens through the load road with its stored results, whether the
// window holds the 2D document or a 3D one (which reads it as one section).
TEST_F(MainFrameLoadTest, PlqFilesLoadWithTheirResultsInBothWindows)
{
    const fs::path path = saveSourceProject("results.plq", false, true);
    // Removes the validity that saving set on the open project, so results found valid afterwards
    // come from the file.
    frame->clearProject(true);
    ASSERT_TRUE(frame->loadProject3DCheck(wxString(path.wstring()), true, false));
    EXPECT_TRUE(frame->getCurrentSimulatorValidator()->isValid());
    EXPECT_FALSE(project().isDirty());
    EXPECT_EQ(frame->getProjectFile(), wxString(path.wstring()));
    ASSERT_EQ(shared.application.getFileHistory().GetCount(), 1u);
    EXPECT_EQ(shared.application.getFileHistory().GetHistoryFile(0), wxString(path.wstring()));

    // Both windows use the same shared objects, so the first is gone before the second is made.
    // Storing the second in `frame` lets TearDown destroy it.
    test::destroyWindow(frame);
    frame = test::showNewWindow(new Load3DWindow(shared, wxString(userFolder.path().string())));
    ASSERT_TRUE(frame->loadProject3DCheck(wxString(path.wstring()), true, false));
    EXPECT_TRUE(frame->getCurrentSimulatorValidator()->isValid()) << "read in full, not merged";
    EXPECT_FALSE(project().isDirty());
    EXPECT_EQ(frame->getProjectFile(), wxString(path.wstring()));
}

// A first-generation file takes its import road, which refuses it with its
// own message; the open project stays as it was.
TEST_F(MainFrameLoadTest, FirstGenerationFilesAreRefusedByTheirImport)
{
    openModifiedProject();
    const std::string bytesBefore = savedBytes();
    const wxString titleBefore = frame->GetTitle();
    // Joined as std::string because the content has zero bytes in it; a plain C string would end
    // at the first of them.
    const std::string ox1 = std::string("TORVIKASTELWORKSOSTRELDESIGNERPROJECT") + std::string(64, '\0');
    for (const auto& [name, content] : {std::pair<const char*, std::string>{"old.plq", std::string(300, 'p')},
                                       {"old.osq", ox1}})
    {
        const fs::path path = files / name;
        ci::test::writeFileBytes(path, content);
        // Quiet during the load, so the refusal needs no queued answer. This test looks at the
        // return value and the project, not at the wording of the message.
        frame->setVerbose(false);
        EXPECT_FALSE(frame->loadProject3DCheck(wxString(path.wstring()), true, false)) << name;
        frame->setVerbose(true);
        EXPECT_EQ(savedBytes(), bytesBefore) << name;
        EXPECT_EQ(frame->GetTitle(), titleBefore) << name;
    }
}

TEST_F(MainFrameLoadTest, StartupPathRoadsAndEdilclimaPath)
{
    // An extension in capitals must still be taken for a project file and not for a drawing to
    // import.
    const fs::path capital = saveSourceProject("CAPITAL.PLQ", false, false);
    frame->clearProject(true);
    frame->loadProjectStartup(wxString(capital.wstring()));
    EXPECT_EQ(frame->getProjectFile(), wxString(capital.wstring()));
    // Opening a project without a start-up option leaves this path empty; the next test shows the
    // case where an option fills it.
    EXPECT_TRUE(frame->getEdilclimaPath().empty());
    EXPECT_TRUE(dialogs.titles().empty());
}

TEST_F(MainFrameLoadTest, StartupOptionGivesTheEdilclimaPathOfAnImport)
{
    // A second window beside the fixture's, because this test calls init itself. TearDown doesn't
    // know about it, so it is destroyed at the end, and the checks are EXPECT so that a failure
    // still gets there.
    LoadWindow* window = new LoadWindow(shared, wxString(userFolder.path().string()));
    ci::set_param("check", *ci::pparam("updates", shared.settings->m_parameters), std::string("never"));
    dialogs.answer(wxID_CANCEL); // the DXF options of the start-up drawing
    // The quotes belong to the option text and are stripped, while the space inside them stays:
    // the window reports /tmp/ex change as one path.
    window->init(wxString((files / "drawing.dxf").wstring()), wxT("edilclima_path=\"/tmp/ex change\""));
    ci::test::processPendingEvents();
    EXPECT_EQ(window->getEdilclimaPath(), wxT("/tmp/ex change"));
    // One dialog in total, the options of the drawing, so the option text and the start of the
    // window raised no box of their own.
    EXPECT_EQ(dialogs.titles().size(), 1u);
    test::destroyWindow(window);
}

// The load step over files saved by the program.
TEST_F(MainFrameLoadTest, LoadStepReadsLikeTheDocumentAndFailsWithoutChange)
{
    const fs::path path = saveSourceProject("step.plq", false, false);
    auto direct = shared.project;
    frame->clearProject(true);
    // Kept to show later that a clear brings the document back to the same bytes.
    const std::string cleared = savedBytes();

    LoadProjectValidator step(path.wstring(), shared.project);
    EXPECT_EQ(step.getName(), "LoadProject");
    EXPECT_EQ(step.getRequiredSteps(), 1);
    ASSERT_TRUE(step.validate());
    const std::string throughStep = savedBytes();

    // The same file read by the document directly must save to the same bytes as through the step,
    // so the step adds nothing and loses nothing.
    frame->clearProject(true);
    int type = -1;
    shared.project->getProjectType(path.wstring(), type);
    shared.project->load(path.wstring(), type, 0);
    EXPECT_EQ(savedBytes(), throughStep);

    // Validating again loads again: a changed document comes back to the file.
    frame->clearProject(true);
    // Shows that the loaded content is really gone, so the match after the second validate can't
    // be a leftover from the first load.
    EXPECT_EQ(savedBytes(), cleared);
    ASSERT_TRUE(step.validate());
    EXPECT_EQ(savedBytes(), throughStep);

    const std::string good = ci::test::readFileBytes(path);
    std::string flipped = flippedArchiveSignature(good);
    std::string newer = good;
    newer[36 + 1 + 48] = static_cast<char>(99);
    const struct
    {
        const char* name;
        std::string bytes;
        // Null means that the wording is left open: the failure must then be non-empty, but its
        // text is not compared.
        const char* failure;
    } cases[] = {
        {"missing.plq", std::string(), "Can't open file"},
        {"truncated.plq", good.substr(0, good.size() - 40), nullptr},
        {"flipped.plq", flipped, nullptr},
        {"unknown.plz", std::string(100, 'u'), "Unknown file format"},
        {"newer.plq", newer, "Obsolete software"},
    };
    frame->clearProject(true);
    const std::string before = savedBytes();
    for (const auto& c : cases)
    {
        const fs::path bad = files / c.name;
        if (!c.bytes.empty())
            ci::test::writeFileBytes(bad, c.bytes);
        LoadProjectValidator failing(bad.wstring(), shared.project);
        EXPECT_FALSE(failing.validate()) << c.name;
        EXPECT_FALSE(failing.getFailure().empty()) << c.name;
        // Comparing a std::string with a null pointer is undefined behaviour, so the entries
        // without a fixed text skip this step.
        if (c.failure)
        {
            EXPECT_EQ(failing.getFailure(), c.failure) << c.name;
        }
        EXPECT_EQ(savedBytes(), before) << c.name;
    }
}

TEST_F(MainFrameLoadTest, StartupChecksKeepLastRunFile)
{
    const fs::path lastRun = userFolder / "lastRun.bin";
    fs::remove(lastRun); // written by the check the window queued at start
    ci::ParameterMap& updates = *ci::pparam("updates", shared.settings->m_parameters);
    // Seconds since the epoch, the same unit as the numbers in the file.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();

    // With "never" the file is not even created, so the start leaves no trace of a run.
    ci::set_param("check", updates, std::string("never"));
    frame->startupChecks();
    EXPECT_FALSE(fs::exists(lastRun));

    ci::set_param("check", updates, std::string("every_week"));
    // 6 days and 23 hours are 167 hours, or 601200 seconds, one hour short of the 604800 in a
    // week. The check is therefore not yet due, with enough margin for a slow run.
    const std::int64_t lastCheck = now - (6 * 24 + 23) * 3600;
    // The first line is the time of the last run, the second the time of the last update check.
    ci::test::writeFileBytes(lastRun, "100\n" + std::to_string(lastCheck));
    const int checks = frame->updateChecks;
    frame->startupChecks();
    EXPECT_EQ(frame->updateChecks, checks);
    std::istringstream written(ci::test::readFileBytes(lastRun));
    // Both start at zero, so a file that can't be parsed fails the comparisons. The run time must
    // be renewed while the check time stays; renewing both would put a weekly check off at each
    // start.
    std::int64_t line1 = 0;
    std::int64_t line2 = 0;
    written >> line1 >> line2;
    EXPECT_GE(line1, now);
    EXPECT_EQ(line2, lastCheck);

    // Content that can't be read as times counts as due, so the check runs once and the file is
    // written anew.
    ci::test::writeFileBytes(lastRun, "garbage");
    frame->startupChecks();
    EXPECT_EQ(frame->updateChecks, checks + 1);
    const std::string rewritten = ci::test::readFileBytes(lastRun);
    // Equal first and last positions rule out a second line break, and the next check rules out
    // one at the end, which fits the two-line form written above.
    EXPECT_EQ(rewritten.find('\n'), rewritten.rfind('\n'));
    EXPECT_NE(rewritten.back(), '\n');

    fs::remove(lastRun);
    ci::set_param("check", updates, std::string("every_run"));
    frame->startupChecks();
    // Two more than the baseline: one for the unreadable file and one for this run, where no file
    // existed.
    EXPECT_EQ(frame->updateChecks, checks + 2);
    EXPECT_TRUE(fs::exists(lastRun));
}

TEST_F(MainFrameLoadTest, ApplySettingsFoldersTimerUnitsAndHelp)
{
    ci::ParameterMap& settings = shared.settings->m_parameters;
    ci::ParameterMap& backup = *ci::pparam("backup", settings);
    ci::set_param("auto_backup", backup, true);
    ci::set_param("auto_backup_interval", backup, 5);
    ci::set_param("units", *ci::pparam("localization", settings), std::string("US"));
    // The argument is the settings as they were before the change. An empty map stands for no
    // earlier settings, as at a first application.
    frame->applySettings(ci::ParameterMap());
    EXPECT_TRUE(frame->backupTimer().IsRunning());
    // The setting is in minutes and the timer in milliseconds: 5 * 60 * 1000 = 300000.
    EXPECT_EQ(frame->backupTimer().GetInterval(), 300000);
    EXPECT_EQ(shared.units->getCurrentUnitsSet(), L"US");
    EXPECT_EQ(wxGetCwd(), wxString(VELTRIN_RESOURCE_DIR));
    EXPECT_TRUE(frame->getHelpController());
    // The Areas tab's material library reads the folders of the current language.
    const auto* materials = frame->getAreasPanel()->getConstructionMaterialsPanel();
    EXPECT_EQ(materials->getDataFolder(), wxString(VELTRIN_RESOURCE_DIR) + wxT("/Data/en_US"));
    EXPECT_EQ(materials->getUserDataFolder(), wxString(userFolder.path().string()) + wxT("/Data/en_US"));
    EXPECT_EQ(materials->getFontsFolder(), wxString(VELTRIN_RESOURCE_DIR) + wxT("/Fonts/en_US"));

    // Changed without applying the settings: the documentation folder is worked out from the
    // current language when asked for. Unlike the data and font folders above, it ends in a slash.
    ci::set_param("language", *ci::pparam("localization", settings), std::string("ru_RU"));
    wxString doc;
    frame->getDocFolder(doc);
    EXPECT_EQ(doc, wxString(VELTRIN_RESOURCE_DIR) + wxT("/Doc/ru_RU/"));

    ci::set_param("auto_backup", backup, false);
    // Passes the live map as the earlier settings, so old and new are the same. The timer must
    // still stop, which means it follows the current value and not a difference.
    frame->applySettings(settings);
    EXPECT_FALSE(frame->backupTimer().IsRunning());
    EXPECT_TRUE(dialogs.titles().empty()); // books that are not installed give no box
}

TEST_F(MainFrameLoadTest, CustomSettingsFolderLoadsItsFileOnceWhenChosen)
{
    ci::test::ScratchFolder custom;
    Settings stored = *shared.settings;
    // The mark stands only in the file on disk, so finding it in the live settings proves that the
    // file was loaded.
    ci::set_param("project_marker", *ci::pparam("snap", stored.m_parameters), std::string("custom file"));
    // The stored settings name the custom folder too, so after the load the live settings still
    // point to it and the next step really is "custom folder again".
    ci::set_param("settings_default_folder", *ci::pparam("gui", stored.m_parameters), false);
    ci::set_param("settings_custom_folder", *ci::pparam("gui", stored.m_parameters),
                  std::wstring(custom.path().wstring()));
    ASSERT_EQ(stored.save((custom / "settings.bin").wstring()), 1);

    ci::ParameterMap& settings = shared.settings->m_parameters;
    auto marker = [&settings]
    {
        std::string value;
        ci::get_param("project_marker", *ci::pparam("snap", settings), value);
        return value;
    };
    // Copies the settings, then changes the live ones and returns the copy. Used as the argument
    // of applySettings it runs first, so the window compares the old choice with the new one
    // already in place.
    auto choose = [&settings](bool defaultFolder, const std::wstring& folder)
    {
        ci::ParameterMap previous = settings;
        ci::set_param("settings_default_folder", *ci::pparam("gui", settings), defaultFolder);
        ci::set_param("settings_custom_folder", *ci::pparam("gui", settings), folder);
        return previous;
    };

    // An empty custom folder loads nothing.
    frame->applySettings(choose(false, L""));
    EXPECT_EQ(marker(), "");
    // Goes back to the default folder without applying it. The next call then records the default
    // folder as the earlier choice, so picking the custom one counts as a change.
    choose(true, L"");

    frame->applySettings(choose(false, custom.path().wstring()));
    EXPECT_EQ(marker(), "custom file");

    // Still the custom folder: not loaded again.
    ci::set_param("project_marker", *ci::pparam("snap", settings), std::string("edited"));
    // The earlier settings already name the custom folder, so the file is not read and the edit
    // stays. A second load would bring "custom file" back and lose what was changed since.
    frame->applySettings(choose(false, custom.path().wstring()));
    EXPECT_EQ(marker(), "edited");

    // Back to the default folder: nothing is loaded.
    frame->applySettings(choose(true, custom.path().wstring()));
    EXPECT_EQ(marker(), "edited");
}

} // namespace

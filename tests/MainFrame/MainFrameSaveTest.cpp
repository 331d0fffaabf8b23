// Saving, backups, closing, New and Open on the real main window under Xvfb,
// with the real document and the application's recent-files list; boxes and
// file dialogs are answered through the modal-dialog hook.

#include "MainFrame.h"

#include "../ci/support/ScratchFolder.h"
#include "AnySerializationTypes.h"
#include "GuiTestEnvironment.h"
#include "HeldStep.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "../app/PlaneWallDocument.h"
#include "ModalDialogAnswers.h"
#include "SimulationPanel.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "TemplateDlg.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/filehistory.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace main_frame_save_test
{

using namespace Veltrin;
namespace fs = std::filesystem;

// The document, able to fail its save with an exception as a disk error could.
class FailingProject : public ProjectData
{
public:
    using ProjectData::ProjectData;
    bool save(const std::wstring& path, int flags) const override
    {
        if (throwOnSave)
            throw std::runtime_error("the disk went away");
        return ProjectData::save(path, flags);
    }
    bool throwOnSave = false;
};

class SaveWindow : public MainFrame
{
public:
    SaveWindow(test::SharedObjects& shared, const wxString& userFolder)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, userFolder, shared.application)
    {
    }
    // One firing of the auto-backup timer.
    void fireBackupTimer()
    {
        wxTimerEvent event(*m_backupTimer);
        OnBackupTimer(event);
    }
    bool savingFlag() const { return m_bSaving; }
};

std::size_t entriesOf(const fs::path& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

class MainFrameSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::registerProjectValueTypes();
        failing = boost::make_shared<FailingProject>(shared.countries, *shared.settings, ProjectDataSettings());
        shared.project = failing;
        ci::ParameterMap& backup = *ci::pparam("backup", shared.settings->m_parameters);
        backup["auto_backup"] = true;
        backup["num_auto_backup_files"] = 3;
        frame = new SaveWindow(shared, wxString(userFolder.path().string()));
        window = frame;
        frame->init(wxEmptyString, wxEmptyString);
        frame->Show();
        ci::test::processPendingEvents();
    }

    void TearDown() override
    {
        if (window)
            window->Destroy();
        ci::test::processPendingEvents();
    }

    ProjectData& project() { return *shared.project; }

    void modify(const wchar_t* client = L"A client")
    {
        ci::ParameterMap tags = project().getUserParams();
        tags["client"] = std::wstring(client);
        project().setUserParams(tags);
        project().makeDirty();
    }

    std::wstring client()
    {
        std::wstring value;
        ci::get_param("client", project().getUserParams(), value);
        return value;
    }

    std::wstring storedVersion()
    {
        std::wstring version;
        ci::get_param("software_version", project().getReportParams(), version);
        return version;
    }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    // A project file written by the document itself, then opened in the window and modified.
    fs::path openModified(const std::string& name)
    {
        project().setReportParams(ci::ParameterMap{{"software_version", std::wstring(L"3.0.5")}});
        modify(L"Saved client");
        const fs::path path = files.path() / name;
        EXPECT_TRUE(project().save(path.wstring(), 0));
        EXPECT_TRUE(frame->loadProject(wxString(path.wstring()), true, false));
        modify(L"Edited client");
        return path;
    }

    test::SharedObjects shared;
    boost::shared_ptr<FailingProject> failing;
    ci::test::ScratchFolder userFolder;
    ci::test::ScratchFolder files;
    ci::test::ModalDialogAnswers dialogs;
    SaveWindow* frame = nullptr;
    wxWeakRef<wxWindow> window;
};

TEST_F(MainFrameSaveTest, SaveAsThenSaveWriteTheProjectAndTheWindowFollowsTheFile)
{
    modify();
    const fs::path path = files.path() / "wall.plq";
    dialogs.chooseFile(wxString(path.wstring()));
    command(ID_SAVE_PROJECT); // no path yet: Save asks for one
    ASSERT_EQ(dialogs.titles().size(), 1u);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(project().isDirty());
    EXPECT_EQ(frame->getProjectFile(), wxString(path.wstring()));
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite - wall.plq"));
    EXPECT_EQ(storedVersion(), L"4.0.5");
    wxFileHistory& history = shared.application.getFileHistory();
    ASSERT_EQ(history.GetCount(), 1u);
    EXPECT_EQ(history.GetHistoryFile(0), wxString(path.wstring()));

    // Save again: no dialog, the same file holds the new state.
    modify(L"Second client");
    command(ID_SAVE_PROJECT);
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_FALSE(project().isDirty());
    frame->clearProject(true);
    ASSERT_TRUE(frame->loadProject(wxString(path.wstring()), true, false));
    EXPECT_EQ(client(), L"Second client");
    EXPECT_EQ(history.GetCount(), 1u);

    // Save as another file; the compact copy drops the results, in memory too, and shows Lines.
    const fs::path other = files.path() / "other.plq";
    dialogs.chooseFile(wxString(other.wstring()));
    command(ID_SAVE_PROJECT_AS);
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(frame->getProjectFile(), wxString(other.wstring()));
    EXPECT_EQ(history.GetCount(), 2u);

    std::set<ci::AlgorithmValidator*> done;
    test::markValidUpstream(frame->getCurrentSimulatorValidator(), done);
    ASSERT_TRUE(frame->getCurrentSimulatorValidator()->isHierarichyValid());
    frame->getMainNotebook()->SetSelection(2);
    const fs::path compact = files.path() / "compact.plq";
    dialogs.chooseFile(wxString(compact.wstring()));
    command(ID_SAVE_COMPACT);
    EXPECT_TRUE(fs::exists(compact));
    EXPECT_TRUE(frame->getCurrentSimulatorValidator()->isHierarichyValid())
        << "the compact file holds no results; the window keeps them";
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), frame->pagePosition(ID_LINES_PANEL));

    // A cancelled dialog writes nothing and changes nothing.
    modify(L"Unsaved");
    dialogs.answer(wxID_CANCEL);
    command(ID_SAVE_PROJECT_AS);
    EXPECT_TRUE(project().isDirty());
    EXPECT_EQ(frame->getProjectFile(), wxString(compact.wstring()));
}

TEST_F(MainFrameSaveTest, AFailedSaveKeepsTheFileThePathTheTitleAndTheModifiedState)
{
    const fs::path path = openModified("kept.plq");
    const std::string bytes = ci::test::readFileBytes(path);
    const wxString title = frame->GetTitle();
    wxFileHistory& history = shared.application.getFileHistory();
    const std::size_t recent = history.GetCount();
    // The box names the file and says why.
    const auto unchanged = [&](const char* what, const fs::path& target, const wxString& reason)
    {
        EXPECT_EQ(ci::test::readFileBytes(path), bytes) << what;
        EXPECT_EQ(entriesOf(files.path()), 1u) << what << ": no temporary file";
        EXPECT_EQ(frame->getProjectFile(), wxString(path.wstring())) << what;
        EXPECT_EQ(frame->GetTitle(), title) << what;
        EXPECT_EQ(history.GetCount(), recent) << what;
        EXPECT_TRUE(project().isDirty()) << what;
        EXPECT_EQ(client(), L"Edited client") << what;
        EXPECT_EQ(storedVersion(), L"3.0.5") << what;
        EXPECT_FALSE(frame->savingFlag()) << what;
        ASSERT_FALSE(dialogs.messages().empty()) << what;
        const wxString& box = dialogs.messages().back();
        EXPECT_TRUE(box.StartsWith(wxT("Can't save file. Operation aborted.\n\"") +
                                   wxString(target.wstring()) + wxT("\": ")))
            << what << ": " << box;
        EXPECT_NE(box.Find(reason), wxNOT_FOUND) << what << ": " << box;
    };

    // A folder that does not exist.
    dialogs.answer(wxID_OK);
    EXPECT_FALSE(frame->saveProject(wxString((files.path() / "missing" / "new.plq").wstring()), 0));
    EXPECT_EQ(dialogs.titles().size(), 1u);
    unchanged("missing folder", files.path() / "missing" / "new.plq", wxT("No such file or directory"));

    // Save as, and Save over the file, with a file-size limit that stops the write part way: the
    // path and the recent files follow only a write that succeeded.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 256;
    dialogs.chooseFile(wxString((files.path() / "new.plq").wstring()));
    dialogs.answer(wxID_OK);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    command(ID_SAVE_PROJECT_AS);
    dialogs.answer(wxID_OK);
    const bool saved = frame->saveProject(wxString(path.wstring()), 0);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(dialogs.titles().size(), 4u) << "one box each";
    unchanged("file-size limit", path, wxT("File too large"));
    EXPECT_TRUE(dialogs.messages()[dialogs.messages().size() - 2].Contains(
        wxString((files.path() / "new.plq").wstring())))
        << "Save as names the file it could not write";

    // A save that throws lowers the saving guard: the next save goes ahead.
    failing->throwOnSave = true;
    dialogs.answer(wxID_OK);
    EXPECT_FALSE(frame->saveProject(wxString(path.wstring()), 0));
    unchanged("thrown", path, wxT("the disk went away"));
    failing->throwOnSave = false;
    EXPECT_TRUE(frame->saveProject(wxString(path.wstring()), 0));
    EXPECT_FALSE(project().isDirty());
    EXPECT_EQ(storedVersion(), L"4.0.5");
}

TEST_F(MainFrameSaveTest, TheUnsavedChangesQuestionGuardsNewOpenAndTheRecentFiles)
{
    const fs::path path = openModified("guarded.plq");
    const auto question = wxT("Project has been modified. Do you want to save its changes?");

    // Cancel: New does nothing.
    dialogs.answer(wxID_CANCEL);
    command(ID_NEW_PROJECT);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], question);
    EXPECT_EQ(client(), L"Edited client");
    EXPECT_TRUE(project().isDirty());

    // Yes, with the save dialog cancelled (Save as, since the document is a copy without
    // its extension): the command stops too.
    frame->clearProject(true);
    ASSERT_TRUE(frame->loadProject(wxString(path.wstring()), true, true)); // a template: no path
    modify(L"Edited client");
    dialogs.answer(wxID_YES);
    dialogs.answer(wxID_CANCEL);
    command(ID_OPEN_PROJECT);
    EXPECT_EQ(dialogs.titles().size(), 3u);
    EXPECT_TRUE(project().isDirty());
    EXPECT_EQ(client(), L"Edited client");

    // Yes with a save that writes: the open dialog follows, cancelled here.
    const fs::path saved = files.path() / "saved.plq";
    dialogs.answer(wxID_YES);
    dialogs.chooseFile(wxString(saved.wstring()));
    dialogs.answer(wxID_CANCEL);
    command(ID_OPEN_PROJECT);
    EXPECT_EQ(dialogs.titles().size(), 6u);
    EXPECT_FALSE(project().isDirty());
    EXPECT_TRUE(fs::exists(saved));

    // No on a recent entry: it loads and the edit is gone.
    modify(L"Dropped edit");
    wxFileHistory& history = shared.application.getFileHistory();
    history.AddFileToHistory(wxString(path.wstring()));
    dialogs.answer(wxID_NO);
    command(history.GetBaseId());
    EXPECT_EQ(dialogs.titles().size(), 7u);
    EXPECT_EQ(client(), L"Saved client");
    EXPECT_EQ(frame->getProjectFile(), wxString(path.wstring()));

    // A clean project: New asks nothing and shows the chooser; its "Load project" opens the
    // Open dialog, and cancelling that leaves the empty project.
    dialogs.answer(
        [](wxDialog& dialog)
        {
            auto& chooser = dynamic_cast<TemplateDlg&>(dialog);
            chooser.m_bLoadProject = true;
            return wxID_CANCEL;
        });
    dialogs.answer(wxID_CANCEL);
    command(ID_NEW_PROJECT);
    ASSERT_EQ(dialogs.classes().size(), 9u);
    EXPECT_EQ(dialogs.classes()[7], wxT("Veltrin::TemplateDlg"));
    EXPECT_EQ(dialogs.classes()[8], wxT("wxFileDialog"));
    EXPECT_TRUE(frame->getProjectFile().empty());
    EXPECT_FALSE(project().isDirty());
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(MainFrameSaveTest, BadFilesThroughOpenRecentFilesAndOpenBackupLeaveTheModifiedProject)
{
    const fs::path good = openModified("good.plq");
    const std::string goodBytes = ci::test::readFileBytes(good);
    const wxString title = frame->GetTitle();
    wxFileHistory& history = shared.application.getFileHistory();

    std::string flipped = goodBytes;
    const std::size_t signature = flipped.find("serialization::archive");
    ASSERT_NE(signature, std::string::npos);
    flipped[signature + 3] = static_cast<char>(flipped[signature + 3] ^ 0x04);
    std::string newer = goodBytes;
    newer[36 + 1 + 48] = static_cast<char>(99);
    const struct
    {
        const char* name;
        std::string bytes;
        int boxes; // one box, with the file and the reason
        const wchar_t* last = L"Can't open file. Operation aborted.";
    } cases[] = {
        {"truncated.plq", goodBytes.substr(0, goodBytes.size() / 2), 1},
        {"flipped.plq", flipped, 1},
        // A ".plq" without a known magic is a first-generation project: its import says why.
        {"foreign.plq", std::string(300, 'x'), 1, L"Can't open Pallidor Suite 1 file; operation aborted."},
        {"foreign.plz", std::string(300, 'x'), 1},
        {"newer.plq", newer, 1},
    };
    for (const auto& c : cases)
    {
        const fs::path path = files.path() / c.name;
        ci::test::writeFileBytes(path, c.bytes);
        for (const int road : {int(ID_OPEN_PROJECT), int(ID_OPEN_BACKUP), 0})
        {
            const std::size_t shown = dialogs.messages().size();
            dialogs.answer(wxID_NO); // the unsaved-changes question
            if (road == 0)
                history.AddFileToHistory(wxString(path.wstring()));
            else
                dialogs.chooseFile(wxString(path.wstring()));
            for (int i = 0; i < c.boxes; ++i)
                dialogs.answer(wxID_OK);
            command(road == 0 ? history.GetBaseId() : road);
            // The question, the file dialog's prompt (not for a recent entry) and the boxes.
            EXPECT_EQ(dialogs.messages().size() - shown, std::size_t(1 + (road != 0) + c.boxes))
                << c.name << " " << road;
            EXPECT_TRUE(dialogs.messages().back().StartsWith(c.last)) << c.name;
            EXPECT_EQ(client(), L"Edited client") << c.name << " " << road;
            EXPECT_TRUE(project().isDirty()) << c.name;
            EXPECT_EQ(frame->getProjectFile(), wxString(good.wstring())) << c.name;
            EXPECT_EQ(frame->GetTitle(), title) << c.name;
            if (road == 0)
            {
                EXPECT_EQ(history.GetHistoryFile(0), wxString(good.wstring())) << "the failing entry went";
            }
        }
    }
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(ci::test::readFileBytes(good), goodBytes);

    // A deleted file leaves the recent list after one attempt.
    const fs::path gone = files.path() / "gone.plq";
    ASSERT_TRUE(fs::exists(good));
    fs::copy_file(good, gone);
    history.AddFileToHistory(wxString(gone.wstring()));
    fs::remove(gone);
    const std::size_t before = history.GetCount();
    dialogs.answer(wxID_NO);
    dialogs.answer(wxID_OK); // one box: the file and "The file does not exist."
    command(history.GetBaseId());
    EXPECT_TRUE(dialogs.messages().back().EndsWith(wxT("The file does not exist.")))
        << dialogs.messages().back();
    EXPECT_EQ(history.GetCount(), before - 1);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// A backup that cannot be written says so, with the file and the reason, once
// until a backup works again; the project stays modified and the file it
// was opened from as it was.
TEST_F(MainFrameSaveTest, AFailedBackupSaysSoOnceUntilOneWorksAgain)
{
    const fs::path backups = userFolder.path() / "Backup";
    modify();
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 256;
    const auto fireLimited = [&]
    {
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        frame->fireBackupTimer();
        setrlimit(RLIMIT_FSIZE, &old);
    };
    dialogs.answer(wxID_OK);
    fireLimited();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].StartsWith(wxT("The automatic backup could not be written.\n\"") +
                                                 wxString((backups / "autoback0.plq").wstring()) +
                                                 wxT("\": ")))
        << dialogs.messages()[0];
    EXPECT_NE(dialogs.messages()[0].Find(wxT("File too large")), wxNOT_FOUND) << dialogs.messages()[0];
    fireLimited();
    EXPECT_EQ(dialogs.messages().size(), 1u) << "said once";
    EXPECT_TRUE(project().isDirty());

    frame->fireBackupTimer();
    EXPECT_TRUE(fs::exists(backups / "autoback0.plq"));
    EXPECT_TRUE(project().isDirty()) << "a backup is no save";
    dialogs.answer(wxID_OK);
    fireLimited();
    EXPECT_EQ(dialogs.messages().size(), 2u) << "said again after a backup that worked";
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(MainFrameSaveTest, BackupsRotateKeepTheProjectModifiedAndOpenAsProjects)
{
    const fs::path backups = userFolder.path() / "Backup";
    ASSERT_FALSE(fs::exists(backups));
    frame->fireBackupTimer();
    EXPECT_FALSE(fs::exists(backups)) << "a clean project gets no backup";

    modify();
    for (int i = 0; i < 3; ++i)
        frame->fireBackupTimer();
    for (const char* name : {"autoback0.plq", "autoback1.plq", "autoback2.plq"})
        EXPECT_TRUE(fs::exists(backups / name)) << name;
    EXPECT_EQ(entriesOf(backups), 3u);
    EXPECT_TRUE(project().isDirty());
    EXPECT_TRUE(frame->getProjectFile().empty());
    EXPECT_EQ(shared.application.getFileHistory().GetCount(), 0u);

    // The fourth overwrites the oldest.
    const auto time = fs::last_write_time(backups / "autoback0.plq");
    fs::last_write_time(backups / "autoback1.plq", time - std::chrono::hours(1));
    modify(L"Fourth");
    frame->fireBackupTimer();
    EXPECT_EQ(entriesOf(backups), 3u);
    EXPECT_GT(fs::last_write_time(backups / "autoback1.plq"), time);

    // A firing during a task writes once the task has ended.
    fs::remove(backups / "autoback0.plq");
    const auto step = boost::make_shared<test::HeldStep>();
    frame->getTaskManager()->startTask(step, CONSTRUCTION_LINES_TASK_ID, L"Working", 0);
    frame->fireBackupTimer();
    EXPECT_FALSE(fs::exists(backups / "autoback0.plq"));
    step->released = true;
    test::settleTasks(*frame);
    EXPECT_TRUE(fs::exists(backups / "autoback0.plq"));

    // A backup opened with Open backup, whose dialog starts in the backups'
    // folder, is the project and saves back to itself.
    dialogs.answer(wxID_NO);
    dialogs.chooseFile(wxString((backups / "autoback1.plq").wstring()));
    command(ID_OPEN_BACKUP);
    ASSERT_FALSE(dialogs.startFolders().empty());
    EXPECT_EQ(dialogs.startFolders().back(), wxString(backups.wstring()));
    EXPECT_EQ(client(), L"Fourth");
    EXPECT_EQ(frame->getProjectFile(), wxString((backups / "autoback1.plq").wstring()));
    modify(L"Saved into the backup");
    const std::size_t shown = dialogs.titles().size();
    command(ID_SAVE_PROJECT);
    EXPECT_EQ(dialogs.titles().size(), shown);
    EXPECT_FALSE(project().isDirty());
    frame->clearProject(true);
    ASSERT_TRUE(frame->loadProject(wxString((backups / "autoback1.plq").wstring()), true, false));
    EXPECT_EQ(client(), L"Saved into the backup");

    // A missing custom folder falls back to the default one.
    ci::ParameterMap& backup = *ci::pparam("backup", shared.settings->m_parameters);
    backup["backup_default_folder"] = false;
    backup["backup_custom_folder"] = (files.path() / "nowhere").wstring();
    modify(L"Custom");
    frame->fireBackupTimer();
    EXPECT_FALSE(fs::exists(files.path() / "nowhere"));
    EXPECT_EQ(entriesOf(backups), 3u);
    backup["backup_custom_folder"] = files.path().wstring();
    frame->fireBackupTimer();
    EXPECT_TRUE(fs::exists(files.path() / "autoback0.plq"));
}

TEST_F(MainFrameSaveTest, ClosingAsksForAModifiedProjectAndTreatsTheSettingsFileAsChosen)
{
    const fs::path settingsFile = userFolder.path() / "settings.bin";
    modify();

    // A running task: nothing happens.
    const auto step = boost::make_shared<test::HeldStep>();
    frame->getTaskManager()->startTask(step, CONSTRUCTION_LINES_TASK_ID, L"Working", 0);
    frame->Close(false);
    ci::test::processPendingEvents();
    EXPECT_TRUE(window);
    EXPECT_TRUE(dialogs.titles().empty());
    step->released = true;
    test::settleTasks(*frame);

    // Cancel vetoes: the window stays and no settings file is written.
    dialogs.answer(wxID_CANCEL);
    EXPECT_FALSE(frame->Close(false));
    ci::test::processPendingEvents();
    EXPECT_TRUE(window);
    EXPECT_FALSE(fs::exists(settingsFile));

    // "never" with a stored file: it keeps its contents but for the choice; the running settings stay.
    Settings stored;
    (*ci::pparam("gui", stored.m_parameters))["color_scheme"] = std::string("stored scheme");
    ASSERT_EQ(stored.save(settingsFile.wstring()), 1);
    ci::ParameterMap& gui = *ci::pparam("gui", shared.settings->m_parameters);
    gui["overwrite_default_settings"] = std::string("never");
    gui["settings_default_folder"] = false;
    gui["settings_custom_folder"] = files.path().wstring();
    const ci::ParameterMap running = shared.settings->m_parameters;
    dialogs.answer(wxID_NO);
    frame->Close(false);
    ci::test::processPendingEvents();
    EXPECT_FALSE(window);
    Settings reread;
    ASSERT_EQ(reread.load(settingsFile.wstring()), 1);
    const ci::ParameterMap& rereadGui = *ci::pparam("gui", reread.m_parameters);
    std::string scheme, choice;
    ci::get_param("color_scheme", rereadGui, scheme);
    ci::get_param("overwrite_default_settings", rereadGui, choice);
    EXPECT_EQ(scheme, "stored scheme");
    EXPECT_EQ(choice, "never");
    std::string runningScheme;
    ci::get_param("color_scheme", *ci::pparam("gui", shared.settings->m_parameters), runningScheme);
    EXPECT_NE(runningScheme, "stored scheme");
    // The window's own flags went into the running settings; the copy into the custom folder.
    EXPECT_TRUE(ci::pparam("gui", shared.settings->m_parameters)->count("advanced_construction_lines"));
    EXPECT_TRUE(ci::pparam("gui", shared.settings->m_parameters)->count("show_rendering_settings"));
    EXPECT_EQ(ci::test::readFileBytes(files.path() / "settings.bin"), ci::test::readFileBytes(settingsFile));
    (void)running;
}

TEST_F(MainFrameSaveTest, ACloseRequestDuringAModalDialogOfTheWindowWaits)
{
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            frame->Close(false);
            ci::test::processPendingEvents();
            EXPECT_TRUE(window) << "the window went while its dialog ran";
            dialog.EndModal(wxID_CANCEL);
        });
    {
        wxDialog child(frame, wxID_ANY, "child");
        child.ShowModal();
    }
    ASSERT_TRUE(window);
    frame->Close(false);
    ci::test::processPendingEvents();
    EXPECT_FALSE(window);
}

TEST_F(MainFrameSaveTest, FileExitClosesAndWritesTheRunningSettings)
{
    const fs::path settingsFile = userFolder.path() / "settings.bin";
    (*ci::pparam("gui", shared.settings->m_parameters))["color_scheme"] = std::string("running scheme");
    command(wxID_EXIT); // a clean project: no question
    EXPECT_FALSE(window);
    EXPECT_TRUE(dialogs.titles().empty());
    Settings reread;
    ASSERT_EQ(reread.load(settingsFile.wstring()), 1);
    std::string scheme;
    ci::get_param("color_scheme", *ci::pparam("gui", reread.m_parameters), scheme);
    EXPECT_EQ(scheme, "running scheme");
}

TEST_F(MainFrameSaveTest, TheDefaultTemplateLoadsWithoutAPathAndWithoutWhatItsFlagsSwitchOff)
{
    EXPECT_FALSE(frame->loadDefaultTemplate(false)) << "no template file";
    // Project files hold no saved views or labels yet: the flags that drop them have nothing to
    // drop here, and the load with every flag off must still go through.
    modify(L"Template client");
    const fs::path path = files.path() / "default.plq";
    ASSERT_TRUE(project().save(path.wstring(), 0));
    ci::ParameterMap& group = *ci::pparam("template", shared.settings->m_parameters);
    group["file_name"] = path.wstring();
    frame->clearProject(true);

    ASSERT_TRUE(frame->loadDefaultTemplate(false));
    EXPECT_EQ(client(), L"Template client");
    EXPECT_TRUE(frame->getProjectFile().empty());

    group["views"] = false;
    group["labels"] = false;
    group["rendering_settings"] = false;
    group["print_report"] = false;
    ASSERT_TRUE(frame->loadDefaultTemplate(true));
    EXPECT_TRUE(project().getViews().empty());
    EXPECT_EQ(client(), L"Template client");
    EXPECT_TRUE(frame->getProjectFile().empty());

    fs::remove(path);
    dialogs.answer(wxID_OK);
    EXPECT_FALSE(frame->loadDefaultTemplate(false));
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace main_frame_save_test

// The folder file dialogs start in: the one last used for their kind of file,
// else the open project's, else the home folder; checked as a rule, then on
// real file dialogs answered by the tests' dialog hook.

#include "wx_utility/gui/FileDialogFolders.h"

#include "FileChoice.h"
#include "ModalDialogAnswers.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using ci::wx::FileDialogFolders;

TEST(FileDialogStartFolder, TheFilesOwnFolderElseTheLastOfItsKindElseTheProjectsElseHome)
{
    const auto isFolder = [](const std::wstring& path)
    {
        return path == L"/work/projects" || path == L"/home/me/last" || path == L"/home/me" ||
               path == L"/home/me/.config/Backup";
    };
    const struct
    {
        const char* what;
        std::wstring files, last, project, expected;
    } cases[] = {
        {"the folder last used for the kind", L"", L"/home/me/last", L"/work/projects/wall.plq",
         L"/home/me/last"},
        {"none used yet: the project's", L"", L"", L"/work/projects/wall.plq", L"/work/projects"},
        {"the last one is gone: the project's", L"", L"/gone", L"/work/projects/wall.plq", L"/work/projects"},
        {"no project file: home", L"", L"", L"", L"/home/me"},
        {"a project in a folder that is gone: home", L"", L"", L"/gone/wall.plq", L"/home/me"},
        {"a project file without a folder: home", L"", L"", L"wall.plq", L"/home/me"},
        {"the backups' folder before the last one", L"/home/me/.config/Backup", L"/home/me/last",
         L"/work/projects/wall.plq", L"/home/me/.config/Backup"},
        {"no backups' folder yet: the last one", L"/gone/Backup", L"/home/me/last",
         L"/work/projects/wall.plq", L"/home/me/last"},
        {"no backups' folder yet, none used: the project's", L"/gone/Backup", L"", L"/work/projects/wall.plq",
         L"/work/projects"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ci::wx::fileDialogStartFolder(c.files, c.last, c.project, L"/home/me", isFolder),
                  c.expected)
            << c.what;
}

// A user's folders: a home of its own (the program's resource folder is the
// working directory, which no dialog starts in) with a project folder and
// two folders of files.
class FileDialogFoldersTest : public ::testing::Test
{
protected:
    FileDialogFoldersTest()
        : m_home(std::getenv("HOME") != nullptr ? std::getenv("HOME") : ""),
          projects(scratch.path() / "projects"), curves(scratch.path() / "curves"),
          bridges(scratch.path() / "bridges")
    {
        for (const fs::path& folder : {projects, curves, bridges})
            fs::create_directories(folder);
        ::setenv("HOME", scratch.path().c_str(), 1);
        FileDialogFolders::shared().forgetAll();
    }
    ~FileDialogFoldersTest() override
    {
        FileDialogFolders::shared().forgetAll();
        if (!m_home.empty())
            ::setenv("HOME", m_home.c_str(), 1);
    }

    static wxString folderText(const fs::path& folder) { return wxString(folder.wstring()); }

    std::string m_home;

public:
    ci::test::ScratchFolder scratch;
    fs::path projects, curves, bridges;
};

TEST_F(FileDialogFoldersTest, EachKindRemembersItsFolderAndTheProjectComesFromItsWindow)
{
    FileDialogFolders& folders = FileDialogFolders::shared();
    EXPECT_EQ(folders.startFolder(ci::wx::file_kind::curve), folderText(scratch.path())) << "home first";
    wxString project = folderText(projects / "wall.plq");
    {
        const FileDialogFolders::ProjectRegistration window(folders, [&project] { return project; });
        EXPECT_EQ(folders.startFolder(ci::wx::file_kind::curve), folderText(projects));
        folders.remember(ci::wx::file_kind::curve, folderText(curves / "profile.vtc"));
        folders.remember(ci::wx::file_kind::bridge, folderText(bridges));
        EXPECT_EQ(folders.startFolder(ci::wx::file_kind::curve), folderText(curves));
        EXPECT_EQ(folders.startFolder(ci::wx::file_kind::bridge), folderText(bridges))
            << "a chosen folder itself";
        EXPECT_EQ(folders.startFolder(ci::wx::file_kind::script), folderText(projects)) << "another kind";
        project.clear();
        EXPECT_EQ(folders.startFolder(ci::wx::file_kind::script), folderText(scratch.path()))
            << "the project closed";
    }
    fs::remove_all(curves);
    EXPECT_EQ(folders.startFolder(ci::wx::file_kind::curve), folderText(scratch.path()))
        << "a folder that went, and no window naming a project";
}

// A command that replaces the project while its dialogs still belong to the
// project it started from (the bridge generator clears the project before
// its ".brg" dialogs open) names that project for its own time; the window's
// registration names the file again afterwards, whatever order the
// registrations end in.
TEST_F(FileDialogFoldersTest, TheLatestRegistrationNamesTheProjectAndTheOneBeforeItComesBack)
{
    FileDialogFolders& folders = FileDialogFolders::shared();
    wxString open = folderText(projects / "wall.plq");
    const FileDialogFolders::ProjectRegistration window(folders, [&open] { return open; });
    {
        const wxString startedFrom = open;
        const FileDialogFolders::ProjectRegistration generator(folders,
                                                               [startedFrom] { return startedFrom; });
        open.clear();
        EXPECT_EQ(folders.startFolder(ci::wx::file_kind::bridge), folderText(projects))
            << "the project was cleared under the command's dialogs";
    }
    EXPECT_EQ(folders.startFolder(ci::wx::file_kind::bridge), folderText(scratch.path()))
        << "the command ended: the window's project, which has no file";
    open = folderText(bridges / "detail.plq");
    EXPECT_EQ(folders.startFolder(ci::wx::file_kind::bridge), folderText(bridges));

    // An earlier registration ending first leaves the later one naming the file.
    auto earlier = std::make_unique<FileDialogFolders::ProjectRegistration>(
        folders, [this] { return folderText(curves / "other.plq"); });
    auto later = std::make_unique<FileDialogFolders::ProjectRegistration>(
        folders, [this] { return folderText(projects / "wall.plq"); });
    earlier.reset();
    EXPECT_EQ(folders.startFolder(ci::wx::file_kind::bridge), folderText(projects));
    later.reset();
    EXPECT_EQ(folders.startFolder(ci::wx::file_kind::bridge), folderText(bridges)) << "the window's again";
}

TEST_F(FileDialogFoldersTest, AFileDialogStartsThereAndRemembersTheChoice)
{
    ci::test::ModalDialogAnswers dialogs;
    wxString project = folderText(projects / "wall.plq");
    const FileDialogFolders::ProjectRegistration window(FileDialogFolders::shared(),
                                                        [&project] { return project; });
    const auto save = [](const std::string& kind)
    {
        wxFileDialog dialog(nullptr, "Select a file", wxEmptyString, wxEmptyString,
                            "Curve files (*.vtc)|*.vtc", wxFD_SAVE);
        return ci::wx::showFileDialog(dialog, kind);
    };

    dialogs.answer(wxID_CANCEL);
    EXPECT_EQ(save(ci::wx::file_kind::curve), wxID_CANCEL);
    dialogs.chooseFile(folderText(curves / "profile.vtc"));
    EXPECT_EQ(save(ci::wx::file_kind::curve), wxID_OK);
    dialogs.answer(wxID_CANCEL);
    save(ci::wx::file_kind::curve);
    dialogs.answer(wxID_CANCEL);
    save(ci::wx::file_kind::bridge);

    const std::vector<wxString> expected{folderText(projects), folderText(projects), folderText(curves),
                                         folderText(projects)};
    EXPECT_EQ(dialogs.startFolders(), expected)
        << "the project's folder, again after a cancel, the curve's folder once chosen, the project's for "
           "another kind";
    for (const wxString& start : dialogs.startFolders())
        EXPECT_NE(start, wxGetCwd()) << "a dialog started in the working directory";
}

} // namespace

#include "ApplicationFolders.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

namespace fs = std::filesystem;
using ci::test::ScopedEnvironment;
using ci::test::ShellScratch;
using ci::test::writeText;
using TorviKastelworksWidgets::ApplicationFolders;
using TorviKastelworksWidgets::initApplicationFolder;
using TorviKastelworksWidgets::initFolders;

TEST(ApplicationFoldersTest, ResourceFolderForExecutablePaths)
{
    ShellScratch scratch;
    const wxString root = scratch.text();
    // Build trees: the marker names the resource folder, absolute or relative.
    writeText(scratch.path() / "build/app/veltrin-resources.txt", root.utf8_string() + "/source/resources\n");
    writeText(scratch.path() / "build/bin/veltrin-resources.txt", "../../source/resources\r\n");
    writeText(scratch.path() / "build/empty/veltrin-resources.txt", "");

    const struct
    {
        wxString executable;
        std::wstring subProject;
        wxString folder;
        wxString name;
        bool inBuildTree;
    } cases[] = {
        {root + "/build/app/veltrin", L"", root + "/source/resources", "veltrin", true},
        {root + "/build/app/veltrin", L"Other", root + "/source/resources/../Other", "veltrin", true},
        {root + "/build/bin/veltrin.exe", L"", root + "/build/bin/../../source/resources", "veltrin", true},
        // An empty marker names nothing: the installed layout applies.
        {root + "/build/empty/veltrin", L"", root + "/build/share/veltrin", "veltrin", false},
        {"/usr/bin/veltrin", L"", "/usr/share/veltrin", "veltrin", false},
        {"/opt/Veltrin 4/bin/Veltrin-Pro", L"", "/opt/Veltrin 4/share/veltrin", "Veltrin-Pro", false},
        {"/usr/local/bin/veltrin", L"Other", "/usr/local/share/veltrin", "veltrin", false},
    };
    for (const auto& c : cases)
    {
        wxString folder;
        wxString name;
        bool inBuildTree = !c.inBuildTree;
        initApplicationFolder(c.executable, c.subProject, folder, name, inBuildTree);
        EXPECT_EQ(folder, c.folder) << c.executable;
        EXPECT_EQ(name, c.name) << c.executable;
        EXPECT_EQ(inBuildTree, c.inBuildTree) << c.executable;
    }
}

class ApplicationFoldersUserTest : public ::testing::Test
{
protected:
    ShellScratch m_scratch;
    ScopedEnvironment m_home{"HOME", (m_scratch.path() / "home").string()};
    ScopedEnvironment m_config{"XDG_CONFIG_HOME", (m_scratch.path() / "config").string()};
    ScopedEnvironment m_data{"XDG_DATA_HOME", (m_scratch.path() / "data").string()};
    wxString m_executable = m_scratch.text() + "/prefix/bin/veltrin";

    void SetUp() override
    {
        fs::create_directories(m_scratch.path() / "home");
        fs::create_directories(m_scratch.path() / "config");
        fs::create_directories(m_scratch.path() / "data");
    }
};

TEST_F(ApplicationFoldersUserTest, FirstStartCreatesTheUserFoldersInOrderAndTheSecondNothing)
{
    std::vector<wxString> created;
    const ApplicationFolders folders = initFolders(L"", L"", m_executable, wxString(), &created);

    const wxString config = m_scratch.text() + "/config/TorviKastelworks";
    const wxString user = config + "/veltrin-key";
    EXPECT_EQ(folders.applicationFolder, m_scratch.text() + "/prefix/share/veltrin");
    EXPECT_EQ(folders.executableName, "veltrin");
    EXPECT_FALSE(folders.inBuildTree);
    EXPECT_EQ(folders.userConfigFolder, user);
    EXPECT_EQ(folders.tmpFolder, user + "/tmp");
    EXPECT_EQ(folders.makerDataFolder, m_scratch.text() + "/data/TorviKastelworks");
    EXPECT_EQ(folders.userDataFolder, folders.makerDataFolder + "/veltrin-key");

    const std::vector<wxString> expected = {config,
                                            user,
                                            user + "/Backup",
                                            user + "/Data",
                                            user + "/Data/it_IT",
                                            user + "/Data/en_US",
                                            user + "/Data/es_ES",
                                            user + "/tmp",
                                            folders.makerDataFolder,
                                            folders.userDataFolder,
                                            folders.userDataFolder + "/Data",
                                            folders.userDataFolder + "/Data/it_IT",
                                            folders.userDataFolder + "/Data/en_US",
                                            folders.userDataFolder + "/Data/es_ES"};
    EXPECT_EQ(created, expected);
    for (const wxString& folder : expected)
        EXPECT_TRUE(fs::is_directory(fs::u8path(folder.utf8_string()))) << folder;

    // A file left in a folder survives the second start, which creates nothing.
    writeText(fs::u8path((user + "/settings.bin").utf8_string()), "kept");
    created.clear();
    const ApplicationFolders again = initFolders(L"", L"", m_executable, wxString(), &created);
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(again.userConfigFolder, user);
    EXPECT_EQ(ci::test::readText(fs::u8path((user + "/settings.bin").utf8_string())), "kept");
}

TEST_F(ApplicationFoldersUserTest, AnotherExecutableNameGivesAFreshUserFolder)
{
    initFolders(L"", L"", m_executable, wxString());
    {
        // Without XDG variables the folders lie below the home folder.
        ScopedEnvironment noConfig("XDG_CONFIG_HOME", "");
        ScopedEnvironment noData("XDG_DATA_HOME", "");
        const ApplicationFolders home = initFolders(L"", L"", m_executable, wxString());
        EXPECT_EQ(home.userConfigFolder, m_scratch.text() + "/home/.config/TorviKastelworks/veltrin-key");
        EXPECT_EQ(home.userDataFolder, m_scratch.text() + "/home/.local/share/TorviKastelworks/veltrin-key");
    }
    std::vector<wxString> created;
    const ApplicationFolders renamed = initFolders(L"", L"", m_scratch.text() + "/prefix/bin/veltrin2", wxString(),
                                                   &created);
    EXPECT_EQ(renamed.userConfigFolder, m_scratch.text() + "/config/TorviKastelworks/veltrin2-key");
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(created.front(), renamed.userConfigFolder); // the maker folder existed already
    EXPECT_FALSE(fs::exists(fs::u8path((renamed.userConfigFolder + "/settings.bin").utf8_string())));

    // The override replaces the executable's name; a name suffix goes before "-key".
    const ApplicationFolders overridden = initFolders(L"_beta", L"", m_executable, "custom");
    EXPECT_EQ(overridden.executableName, "custom");
    EXPECT_EQ(overridden.userConfigFolder, m_scratch.text() + "/config/TorviKastelworks/custom_beta-key");
}

TEST_F(ApplicationFoldersUserTest, AFileInTheWayOfAFolderRaisesTheFileSystemError)
{
    writeText(m_scratch.path() / "config/TorviKastelworks", "not a folder");
    EXPECT_THROW(initFolders(L"", L"", m_executable, wxString()), fs::filesystem_error);
}

} // namespace

#include "torvi/MathLibraryLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// An installed program looks only beside itself; a binary of the build tree
// looks beside itself, then in the build tree's library folder.
TEST(MathLibraryLocatorTest, OnlyBinariesOfTheBuildTreeUseItsLibraryFolder)
{
    EXPECT_EQ(torvi::mathLibraryFoldersFor("/opt/veltrin/bin"), std::vector<std::string>{"/opt/veltrin/lib/veltrin"});
    EXPECT_EQ(torvi::mathLibraryFoldersFor("/opt/veltrin/bin/"),
              std::vector<std::string>{"/opt/veltrin/lib/veltrin"});

    const std::filesystem::path buildLibraries = std::filesystem::path(MKL_RUNTIME_PATH).parent_path();
    const std::filesystem::path buildTree = buildLibraries.parent_path().parent_path();
    for (const std::filesystem::path& inside : {buildTree / "bin", buildTree / "tests" / "mathlibs", buildTree})
    {
        const std::vector<std::string> folders = torvi::mathLibraryFoldersFor(inside.string());
        ASSERT_FALSE(folders.empty()) << inside;
        EXPECT_EQ(folders[0], (inside / "../lib/veltrin").lexically_normal().string());
        EXPECT_EQ(folders.back(), buildLibraries.lexically_normal().string()) << inside;
        for (const std::string& folder : folders)
            EXPECT_TRUE(std::filesystem::path(folder).is_absolute()) << folder;
    }
    // A folder whose name only starts like the build tree's is outside it.
    EXPECT_EQ(torvi::mathLibraryFoldersFor(buildTree.string() + "-copy/bin").size(), 1u);
}

TEST(MathLibraryLocatorTest, NoFolderComesFromTheWorkingDirectory)
{
    // A relative or unknown executable folder must not turn into a folder
    // relative to wherever the process happens to run.
    for (const std::string& executable : {std::string(), std::string("bin"), std::string(".")})
    {
        const std::vector<std::string> folders = torvi::mathLibraryFoldersFor(executable);
        EXPECT_TRUE(folders.empty()) << "'" << executable << "' gave " << folders.size() << " folders";
    }
}

TEST(MathLibraryLocatorTest, RunningExecutableFindsBuiltLibrariesFromAnyWorkingDirectory)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path("/");
    const std::vector<std::string> folders = torvi::mathLibraryFolders();
    EXPECT_NO_THROW(torvi::openMathLibrary("libtorviMKL.so", folders));
    EXPECT_NO_THROW(torvi::openMathLibrary("libtorviIPP.so", folders));
    std::filesystem::current_path(previous);
}

TEST(MathLibraryLocatorTest, MissingLibraryNamesEveryFileLookedFor)
{
    const std::vector<std::string> folders = {"/nonexistent/first", "/nonexistent/second"};
    try
    {
        torvi::openMathLibrary("libtorviMKL.so", folders);
        FAIL() << "a missing library must throw";
    }
    catch (const char* message)
    {
        const std::string text(message);
        EXPECT_NE(text.find("/nonexistent/first/libtorviMKL.so"), std::string::npos) << text;
        EXPECT_NE(text.find("/nonexistent/second/libtorviMKL.so"), std::string::npos) << text;
    }
}

TEST(MathLibraryLocatorTest, BareNameIsNeverHandedToTheDynamicLoader)
{
    // libm is on the loader's search path; with no folders it must still not be found.
    EXPECT_THROW(torvi::openMathLibrary("libm.so.6", {}), const char*);
    EXPECT_THROW(torvi::openMathLibrary("libm.so.6", {"relative/folder"}), const char*);
}

TEST(MathLibraryLocatorTest, FileThatIsNotALibraryReportsTheLoaderMessage)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "veltrin-locator-test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path bogus = folder / "libbogus.so";
    {
        std::FILE* file = std::fopen(bogus.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("not an ELF file", file);
        std::fclose(file);
    }
    try
    {
        torvi::openMathLibrary("libbogus.so", {folder.string()});
        FAIL() << "a broken library must throw";
    }
    catch (const char* message)
    {
        EXPECT_NE(std::string(message).find(bogus.string()), std::string::npos) << message;
    }
    std::filesystem::remove_all(folder);
}

void* g_slots[3];

TEST(MathLibraryLocatorTest, LookUpStopsAtTheFirstMissingEntryPoint)
{
    void* const handle = torvi::openMathLibrary(STUB_LIBRARY_FILE, {STUB_LIBRARY_FOLDER});
    void* const untouched = &g_slots;
    g_slots[0] = nullptr;
    g_slots[1] = untouched;
    g_slots[2] = untouched;
    const torvi::EntryPoint table[] = {
        {"stub_first", [](void* p) { g_slots[0] = p; }},
        {"stub_second", [](void* p) { g_slots[1] = p; }},
        {"stub_third", [](void* p) { g_slots[2] = p; }},
    };
    try
    {
        torvi::resolveEntryPoints(handle, std::begin(table), std::end(table));
        FAIL() << "the missing entry point must throw";
    }
    catch (const char* name)
    {
        EXPECT_STREQ(name, "stub_second");
    }
    EXPECT_NE(g_slots[0], nullptr);
    EXPECT_EQ(g_slots[1], nullptr) << "the missing entry is stored as null";
    EXPECT_EQ(g_slots[2], untouched) << "no look-up after the missing one";
}

} // namespace

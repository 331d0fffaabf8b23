// The exchange folder: which files are the program's, what clearing removes
// and what it never touches.

#include "EdilclimaExchangeFolder.h"
#include "EdilclimaTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace edilclima_folder_test
{

using namespace edilclima_test;

// Restores the process-wide exchange path.
class ExchangePath
{
public:
    explicit ExchangePath(const std::string& path) : m_previous(Veltrin::g_edilclimaPath)
    {
        Veltrin::setEdilclimaPath(path);
    }
    ~ExchangePath() { Veltrin::setEdilclimaPath(m_previous); }
    ExchangePath(const ExchangePath&) = delete;
    ExchangePath& operator=(const ExchangePath&) = delete;

private:
    std::string m_previous;
};

// Sets or clears the immutable flag of a folder, which keeps even root from
// removing its entries; false where the file system has no such flag.
bool setImmutable(const fs::path& folder, bool on)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done)
    {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// An exchange folder with the program's files at the top, in a subfolder, a
// hidden one, inside a read-only folder, behind a directory link and as a
// file link, and files of others beside them.
struct ExchangeFolder
{
    TemporaryFolder root;
    fs::path exchange = root.path() / "exchange";
    fs::path outside = root.path() / "outside";

    ExchangeFolder()
    {
        for (const char* name :
             {"Pallidor.png", "Pallidor12.png", "Pallidor.mlx", "sub/Pallidor_a.png",
              "sub/deeper/Pallidor.mlx", ".hidden/Pallidor.png", ".Pallidor.png", "locked/Pallidor3.png",
              "other.png", "Pallidor.jpg", "pallidor1.png", "Pallidor.mlx.bak", "xPallidor.png"})
            writeText(exchange / name, "x");
        fs::create_directories(exchange / "Pallidor9.png"); // a folder, not a file
        writeText(outside / "Pallidor7.png", "outside");
        writeText(outside / "target.txt", "outside");
        fs::create_directory_symlink(outside, exchange / "linked");
        fs::create_symlink(outside / "target.txt", exchange / "Pallidor_link.png");
        // A folder whose entries cannot be removed: read-only, or immutable for root.
        fs::permissions(exchange / "locked", fs::perms::owner_write, fs::perm_options::remove);
        locked = ::geteuid() != 0 || setImmutable(exchange / "locked", true);
    }
    ~ExchangeFolder()
    {
        if (::geteuid() == 0)
            setImmutable(exchange / "locked", false);
    }
    ExchangeFolder(const ExchangeFolder&) = delete;
    ExchangeFolder& operator=(const ExchangeFolder&) = delete;

    bool locked = false;

    std::vector<std::string> expectedBefore() const
    {
        std::vector<std::string> pictures;
        for (const char* name : {"Pallidor.png", "Pallidor12.png", "sub/Pallidor_a.png",
                                 ".hidden/Pallidor.png", "locked/Pallidor3.png", "Pallidor_link.png"})
            pictures.push_back((exchange / name).string());
        std::sort(pictures.begin(), pictures.end());
        std::vector<std::string> projects = {(exchange / "Pallidor.mlx").string(),
                                             (exchange / "sub/deeper/Pallidor.mlx").string()};
        std::sort(projects.begin(), projects.end());
        pictures.insert(pictures.end(), projects.begin(), projects.end());
        return pictures;
    }
};

TEST(EdilclimaExchangeFolderTest, ListingAndClearingStayInsideTheFolder)
{
    ExchangeFolder folder;
    const ExchangePath path(folder.exchange.string());
    EXPECT_EQ(Veltrin::getEdilclimaLocalPath(), folder.exchange.string());

    std::vector<std::string> files = {"stale"};
    ASSERT_TRUE(Veltrin::getEdilclimaExportFiles(files));
    EXPECT_EQ(files, folder.expectedBefore());

    const std::string log = errorLogText();
    Veltrin::clearEdilclimaExportFiles();
    const std::string added = errorLogText().substr(log.size());

    if (folder.locked)
    {
        ASSERT_TRUE(Veltrin::getEdilclimaExportFiles(files));
        EXPECT_EQ(files, std::vector<std::string>{(folder.exchange / "locked/Pallidor3.png").string()});
        EXPECT_EQ(logLines(added), 1u);
        EXPECT_NE(added.find("locked/Pallidor3.png"), std::string::npos) << added;
    }
    else
    {
        EXPECT_FALSE(Veltrin::getEdilclimaExportFiles(files)) << "root without an immutable flag removes it";
    }
    // The link went as a link; its target and the linked folder's files are untouched.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.exchange / "Pallidor_link.png")));
    EXPECT_EQ(readText(folder.outside / "target.txt"), "outside");
    EXPECT_EQ(readText(folder.outside / "Pallidor7.png"), "outside");
    EXPECT_TRUE(fs::is_symlink(folder.exchange / "linked"));
    for (const char* kept : {"other.png", "Pallidor.jpg", "pallidor1.png", "Pallidor.mlx.bak",
                             "xPallidor.png", ".Pallidor.png", "Pallidor9.png"})
        EXPECT_TRUE(fs::exists(folder.exchange / kept)) << kept;
}

TEST(EdilclimaExchangeFolderTest, AnUnreadableSubfolderIsSkippedAndLogged)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    ExchangeFolder folder;
    writeText(folder.exchange / "closed/Pallidor.png", "x");
    fs::permissions(folder.exchange / "closed", fs::perms::owner_read, fs::perm_options::remove);
    const ExchangePath path(folder.exchange.string());
    const std::string log = errorLogText();
    std::vector<std::string> files;
    ASSERT_TRUE(Veltrin::getEdilclimaExportFiles(files));
    EXPECT_EQ(files, folder.expectedBefore());
    EXPECT_EQ(logLines(errorLogText().substr(log.size())), 1u);
}

TEST(EdilclimaExchangeFolderTest, NothingIsListedWithoutAFolder)
{
    ExchangeFolder folder;
    // Even with the fallback name present in the current folder.
    const fs::path current = fs::current_path();
    fs::current_path(folder.exchange);
    writeText(folder.exchange / "\\Pallidor" / "Pallidor.png", "x");
    {
        const ExchangePath path("");
        EXPECT_EQ(Veltrin::getEdilclimaLocalPath(), "\\Pallidor");
        EXPECT_EQ(Veltrin::getEdilclimaLocalParentPath(), "");
        std::vector<std::string> files = {"stale"};
        EXPECT_FALSE(Veltrin::getEdilclimaExportFiles(files));
        EXPECT_TRUE(files.empty());
        Veltrin::clearEdilclimaExportFiles();
    }
    fs::current_path(current);
    EXPECT_TRUE(fs::exists(folder.exchange / "Pallidor.png"));
    EXPECT_TRUE(fs::exists(folder.exchange / "\\Pallidor" / "Pallidor.png"));

    // A folder without such files, and one that does not exist.
    for (const fs::path& empty : {folder.outside / "none", folder.root.path() / "missing"})
    {
        fs::create_directories(folder.outside / "none");
        const ExchangePath path(empty.string());
        std::vector<std::string> files;
        EXPECT_FALSE(Veltrin::getEdilclimaExportFiles(files));
        EXPECT_TRUE(files.empty());
    }
    EXPECT_FALSE(Veltrin::edilclimaInstalled());
}

} // namespace edilclima_folder_test

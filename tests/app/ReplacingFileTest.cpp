// The safe replacement of a file: its content through the stream buffer, the
// permission bits it keeps, and a failed write that leaves the previous file.

#include "ReplacingFile.h"

#include "../ci/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Veltrin
{
namespace
{

namespace fs = std::filesystem;

std::size_t entryCount(const fs::path& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

mode_t modeOf(const fs::path& path)
{
    struct stat info
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(ReplacingFileTest, StreamBufferWritesSmallAndLargePiecesInOrder)
{
    ci::test::ScratchFolder folder;
    const fs::path target = folder / "out.bin";
    std::string expected;
    {
        ReplacingFile file(target.string(), ReplacingFile::Permissions::KeepTarget);
        ASSERT_TRUE(file.open());
        ReplacingFileBuffer buffer(file, 16);
        std::ostream out(&buffer);
        for (int i = 0; i < 40; ++i)
        {
            const std::string piece(static_cast<std::size_t>(i % 7 == 0 ? 100 : 3),
                                    static_cast<char>('a' + i % 26));
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            out.put('|');
            expected += piece + '|';
        }
        ASSERT_TRUE(out.good());
        ASSERT_TRUE(buffer.flushed());
        EXPECT_FALSE(fs::exists(target)) << "nothing replaced before the commit";
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(ci::test::readFileBytes(target), expected);
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(ReplacingFileTest, KeepsTheTargetsPermissionBits)
{
    ci::test::ScratchFolder folder;
    const fs::path target = folder / "shared.plq";
    ci::test::writeFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    ReplacingFile file(target.string(), ReplacingFile::Permissions::KeepTarget);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new"));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(ci::test::readFileBytes(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
}

TEST(ReplacingFileTest, NewFileGetsWhatTheUmaskLeavesAndOwnerOnlyStaysOwnerOnly)
{
    ci::test::ScratchFolder folder;
    const mode_t mask = ::umask(022);
    {
        ReplacingFile file((folder / "new.plq").string(), ReplacingFile::Permissions::KeepTarget);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.commit());
    }
    {
        ReplacingFile file((folder / "secret.bin").string());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.commit());
    }
    ::umask(mask);
    EXPECT_EQ(modeOf(folder / "new.plq"), 0644u);
    EXPECT_EQ(modeOf(folder / "secret.bin"), 0600u);
}

// The file-size limit applies to the whole process: the write runs in a child.
TEST(ReplacingFileTest, WriteStoppedMidwayKeepsThePreviousFileAndNoTemporary)
{
    ci::test::ScratchFolder folder;
    const fs::path target = folder / "kept.plq";
    ci::test::writeFileBytes(target, "previous content");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(100);
        const int code = [&target]
        {
            ReplacingFile file(target.string(), ReplacingFile::Permissions::KeepTarget);
            if (!file.open())
                return 101;
            ReplacingFileBuffer buffer(file, 1000);
            std::ostream out(&buffer);
            const std::string block(3000, 'z');
            for (int i = 0; i < 4 && out; ++i)
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
            const bool failed = !out || !buffer.flushed();
            return failed && !file.commit() ? 0 : 102;
        }();
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ci::test::readFileBytes(target), "previous content");
    EXPECT_EQ(entryCount(folder.path()), 1u) << "no temporary left";
}

} // namespace
} // namespace Veltrin

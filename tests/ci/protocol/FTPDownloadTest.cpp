// Downloads through the client from a real FTP server (pyftpdlib) on 127.0.0.1.

#include "protocol/FTP.h"
#include "FtpTestServer.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using ci::protocol::FTP;
using ci::protocol::FTPSocket;

constexpr const char* kTestUser = "veltrin-test";
constexpr const char* kTestPassword = "only-for-this-test";

// Compares without printing the bytes on failure.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first])
        ++first;
    return ::testing::AssertionFailure() << "got " << actual.size() << " bytes, expected " << expected.size()
                                         << ", first difference at " << first;
}

std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

struct DownloadResult
{
    bool started = false;
    bool finished = false;
    int announcedSize = -1;
    std::string bytes;
    std::vector<unsigned long> chunks;
};

DownloadResult downloadFile(const boost::shared_ptr<FTPSocket>& control, const std::string& name,
                            bool end = true)
{
    DownloadResult result;
    boost::shared_ptr<FTPSocket> data;
    result.started = FTP::startDownload(name, control, data, result.announcedSize);
    if (!result.started)
        return result;
    std::ostringstream out;
    for (int guard = 0; guard < 100000; ++guard)
    {
        unsigned long count = 0;
        if (!FTP::download(data, out, count))
            return result;
        result.chunks.push_back(count);
        if (count == 0)
        {
            result.finished = true;
            break;
        }
    }
    result.bytes = out.str();
    if (end)
    {
        EXPECT_TRUE(FTP::endDownload(control, data));
    }
    return result;
}

class FTPDownloadTest : public ::testing::Test
{
protected:
    void addFile(const std::string& name, const std::string& bytes)
    {
        ci::test::writeFileBytes(root.path() / name, bytes);
    }

    boost::shared_ptr<FTPSocket> login(const ci::test::FtpTestServer& server)
    {
        boost::shared_ptr<FTPSocket> control;
        std::string error;
        EXPECT_TRUE(FTP::connect("127.0.0.1", kTestUser, kTestPassword, control, &error, server.service()))
            << error;
        return control;
    }

    ci::test::ScratchFolder root;
};

TEST_F(FTPDownloadTest, FilesOfSeveralSizesArriveIdenticalInChunks)
{
    const std::vector<std::size_t> sizes = {0, 1, 2047, 2048, 2049, 65543, 1048589};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        addFile("file" + std::to_string(i) + ".bin", randomBytes(sizes[i], static_cast<unsigned>(i + 1)));
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword);
    const boost::shared_ptr<FTPSocket> control = login(server);
    ASSERT_TRUE(control);

    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        SCOPED_TRACE(sizes[i]);
        const DownloadResult result = downloadFile(control, "file" + std::to_string(i) + ".bin");
        ASSERT_TRUE(result.started);
        ASSERT_TRUE(result.finished);
        EXPECT_TRUE(sameBytes(result.bytes, randomBytes(sizes[i], static_cast<unsigned>(i + 1))));
        ASSERT_FALSE(result.chunks.empty());
        EXPECT_EQ(result.chunks.back(), 0u);
        // Progress comes between chunks of at least 2048 bytes; only the last data chunk may be shorter.
        for (std::size_t c = 0; c + 2 < result.chunks.size(); ++c)
            EXPECT_GE(result.chunks[c], 2048u);
        if (sizes[i] > 100000)
        {
            EXPECT_GT(result.chunks.size(), 3u);
        }
    }
    EXPECT_EQ(FTP::size("file6.bin", control), 1048589);
}

TEST_F(FTPDownloadTest, ConsecutiveDownloadsWithoutEndingEachStillWork)
{
    addFile("a.bin", randomBytes(5000, 7));
    addFile("b.bin", randomBytes(3000, 8));
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword);
    const boost::shared_ptr<FTPSocket> control = login(server);
    const DownloadResult first = downloadFile(control, "a.bin", false);
    const DownloadResult second = downloadFile(control, "b.bin", false);
    EXPECT_TRUE(sameBytes(first.bytes, randomBytes(5000, 7)));
    EXPECT_TRUE(sameBytes(second.bytes, randomBytes(3000, 8)));
}

TEST_F(FTPDownloadTest, AbandonedDownloadLeavesTheLoginUsable)
{
    addFile("huge.bin", std::string(32u << 20, 'z'));
    addFile("next.bin", randomBytes(3000, 9));
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword);
    const boost::shared_ptr<FTPSocket> control = login(server);
    boost::shared_ptr<FTPSocket> data;
    int size = 0;
    ASSERT_TRUE(FTP::startDownload("huge.bin", control, data, size));
    std::ostringstream out;
    unsigned long count = 0;
    ASSERT_TRUE(FTP::download(data, out, count));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(FTP::endDownload(control, data));
    EXPECT_FALSE(FTP::endDownload(control, data)); // already closed
    EXPECT_TRUE(sameBytes(downloadFile(control, "next.bin").bytes, randomBytes(3000, 9)));
    // Well below the reply time-out that waiting for a transfer still under way would cost.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4500));
}

TEST_F(FTPDownloadTest, RefusedLoginFailsCleanly)
{
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword);
    boost::shared_ptr<FTPSocket> control;
    std::string error;
    EXPECT_FALSE(FTP::connect("127.0.0.1", kTestUser, "not-the-password", control, &error, server.service()));
    EXPECT_EQ(error, "Password error");
    EXPECT_FALSE(FTP::connect("127.0.0.1", "nobody", kTestPassword, control, &error, server.service()));
    EXPECT_EQ(error, "Password error");
}

TEST_F(FTPDownloadTest, MissingFileDoesNotStart)
{
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword);
    const boost::shared_ptr<FTPSocket> control = login(server);
    boost::shared_ptr<FTPSocket> data;
    int size = 17;
    EXPECT_FALSE(FTP::startDownload("absent.bin", control, data, size));
    EXPECT_EQ(size, 17);
    // The login is still usable.
    addFile("late.bin", "late");
    EXPECT_EQ(downloadFile(control, "late.bin").bytes, "late");
}

TEST_F(FTPDownloadTest, ListsChangesFolderAndDeletes)
{
    addFile("a.zip", "a");
    addFile("b.zip", "b");
    fs::create_directory(root.path() / "sub");
    addFile("sub/c.zip", "c");
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword);
    const boost::shared_ptr<FTPSocket> control = login(server);

    std::vector<std::string> names;
    ASSERT_TRUE(FTP::nlst(control, names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.zip", "b.zip", "sub"}));

    EXPECT_TRUE(FTP::dele("a.zip", control));
    EXPECT_FALSE(fs::exists(root.path() / "a.zip"));
    EXPECT_FALSE(FTP::dele("a.zip", control));

    EXPECT_FALSE(FTP::cwd("no-such-folder", control));
    EXPECT_TRUE(FTP::cwd("sub", control));
    names.clear();
    ASSERT_TRUE(FTP::nlst(control, names));
    EXPECT_EQ(names, std::vector<std::string>{"c.zip"});
    EXPECT_EQ(downloadFile(control, "c.zip").bytes, "c");
}

TEST_F(FTPDownloadTest, ListingLongerThanOneChunkArrivesWhole)
{
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i)
    {
        const std::string name = "package-with-a-long-name-" + std::to_string(1000 + i) + ".zip";
        addFile(name, "x");
        expected.push_back(name);
    }
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword);
    const boost::shared_ptr<FTPSocket> control = login(server);
    std::vector<std::string> names;
    ASSERT_TRUE(FTP::nlst(control, names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}

TEST_F(FTPDownloadTest, MultiLineRepliesAndAnnouncedSize)
{
    addFile("kb.bin", randomBytes(12800, 3));
    addFile("other.bin", randomBytes(100, 4));
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword, "multiline");
    const boost::shared_ptr<FTPSocket> control = login(server);
    ASSERT_TRUE(control);
    const DownloadResult result = downloadFile(control, "kb.bin");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.announcedSize, 12800); // "150 12.5 kbytes to download"
    EXPECT_TRUE(sameBytes(result.bytes, randomBytes(12800, 3)));
    EXPECT_TRUE(sameBytes(downloadFile(control, "other.bin").bytes, randomBytes(100, 4)));
    EXPECT_TRUE(FTP::cwd("/", control));
}

TEST_F(FTPDownloadTest, DataConnectionGoesToTheControlPeerWhateverPassiveModeAnnounces)
{
    addFile("m.bin", randomBytes(9000, 5));
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword, "masquerade");
    const boost::shared_ptr<FTPSocket> control = login(server);
    const auto start = std::chrono::steady_clock::now();
    const DownloadResult result = downloadFile(control, "m.bin");
    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(sameBytes(result.bytes, randomBytes(9000, 5)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(FTPDownloadTest, StalledTransferTimesOut)
{
    addFile("slow.bin", randomBytes(100000, 6));
    const ci::test::FtpTestServer server(root.path(), kTestUser, kTestPassword, "stall");
    const boost::shared_ptr<FTPSocket> control = login(server);
    boost::shared_ptr<FTPSocket> data;
    int size = 0;
    ASSERT_TRUE(FTP::startDownload("slow.bin", control, data, size));
    // The server sends 4096 bytes and then nothing: the chunks that arrived
    // come through, the next read ends with the time-out.
    std::ostringstream out;
    unsigned long count = 0;
    unsigned long received = 0;
    bool ok = true;
    auto start = std::chrono::steady_clock::now();
    for (int guard = 0; guard < 10 && ok; ++guard)
    {
        start = std::chrono::steady_clock::now();
        count = 99;
        ok = FTP::download(data, out, count);
        if (ok)
        {
            EXPECT_GE(count, 2048u);
            received += count;
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(received, 4096u);
    EXPECT_TRUE(sameBytes(out.str(), randomBytes(100000, 6).substr(0, 4096)));
    EXPECT_GE(elapsed, std::chrono::milliseconds(4500));
    EXPECT_LT(elapsed, std::chrono::seconds(9));
}

} // namespace

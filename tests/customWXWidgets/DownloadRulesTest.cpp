/*
 * Checks how a download's byte counts become a progress value and a line of text, and when a queue
 * request is refused. The value is a whole number of tenths, and the text function gets it
 * together with a flag for its unit, so both must agree on whether a size was announced.
 */
#include "wxTorviDownloadDlg/DownloadRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace download_rules_test
{
namespace
{

using TorviKastelworksWidgets::downloadProgressText;
using TorviKastelworksWidgets::downloadProgressValue;
using TorviKastelworksWidgets::downloadQueueRefusal;

constexpr std::uint64_t kMegabyte = 1024 * 1024;

TEST(DownloadRulesTest, ProgressValueAndLine)
{
    struct Case
    {
        std::uint64_t received;
        int announced;
        std::int64_t value;
        const char* figure;
    };
    // Results are cut, not rounded: 2000000 * 10 / 1048576 = 19.07 gives 19, shown as 1.9, and one
    // byte short of 1.5 MB still shows 1.4. That way 100.0% cannot appear before the last byte.
    const Case cases[] = {
        // Nothing announced: tenths of a megabyte.
        {0, 0, 0, " 0.0MB "},
        {1, 0, 0, " 0.0MB "},
        {2000000, 0, 19, " 1.9MB "},
        {kMegabyte * 3 / 2, 0, 15, " 1.5MB "},
        {kMegabyte * 3 / 2 - 1, 0, 14, " 1.4MB "},
        // A 64-bit total past 2^31 bytes (2 GiB + 1.5 MiB) counts on.
        {(std::uint64_t(1) << 31) + kMegabyte * 3 / 2, 0, 20495, " 2049.5MB "},
        {std::uint64_t(1) << 40, 0, 10485760, " 1048576.0MB "},
        // Announced: tenths of a per cent, truncated.
        {0, 2000000, 0, " 0.0% "},
        {1, 2000000, 0, " 0.0% "},
        {1999, 2000000, 0, " 0.0% "},
        {2000, 2000000, 1, " 0.1% "},
        {1000000, 2000000, 500, " 50.0% "},
        {1999999, 2000000, 999, " 99.9% "},
        {2000000, 2000000, 1000, " 100.0% "},
        {1, 1, 1000, " 100.0% "},
        // More bytes than announced stay at 100.0, also past 2^31.
        {2000001, 2000000, 1000, " 100.0% "},
        {std::uint64_t(1) << 33, 1, 1000, " 100.0% "},
        {(std::uint64_t(1) << 31) + 1, 2147483647, 1000, " 100.0% "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.received << " of " << c.announced);
        const std::int64_t value = downloadProgressValue(c.received, c.announced);
        EXPECT_EQ(value, c.value);
        // An announced size of 1 or more selects per cent; with 0 the same number is read as
        // megabytes.
        EXPECT_EQ(downloadProgressText("lib.zip", value, c.announced >= 1, "downloaded. Please wait..."),
                  wxString("lib.zip") + c.figure + "downloaded. Please wait...");
    }
}

TEST(DownloadRulesTest, QueueRequestsRefused)
{
    struct Case
    {
        bool connected;
        bool downloading;
        std::size_t paths;
        std::size_t streams;
        const char* refusal;
    };
    // Rows that break several rules fix the order of the checks: connection first, then a running
    // download, then the sizes. An empty request with equal counts is accepted.
    const Case cases[] = {
        {true, false, 1, 1, nullptr},
        {true, false, 0, 0, nullptr},
        {false, false, 1, 1, "Download: not connected"},
        {false, true, 3, 2, "Download: not connected"},
        {true, true, 1, 1, "Download: already downloading"},
        {true, true, 3, 2, "Download: already downloading"},
        {true, false, 3, 2, "Download: paths and outputs streams must have the same size"},
        {true, false, 0, 1, "Download: paths and outputs streams must have the same size"},
    };
    for (const Case& c : cases)
    {
        const char* refusal = downloadQueueRefusal(c.connected, c.downloading, c.paths, c.streams);
        // Null means accepted. The other branch compares the characters, not the pointers, and
        // fails on an unexpected null.
        if (!c.refusal)
            EXPECT_EQ(refusal, nullptr);
        else
            EXPECT_STREQ(refusal, c.refusal);
    }
}

} // namespace
} // namespace download_rules_test

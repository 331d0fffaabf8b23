// Damaged settings files: every truncation and a fixed-seed set of bit flips
// and overwritten bytes of a real settings file. A file that is refused gives
// 176 and leaves the settings exactly as they were; a damaged file that still
// reads (a flipped bit inside a value) gives complete settings that can be
// edited, saved and loaded again.

#include "Settings.h"
#include "SettingsTestSupport.h"

#include "../ci/support/ScratchFolder.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <random>
#include <thread>

namespace Veltrin
{
namespace
{

class SettingsFuzzTest : public ::testing::Test
{
protected:
    SettingsFuzzTest()
    {
        Settings source;
        ci::set_param("company", test::group(source, "custom_tags"), std::wstring(L"\u00c5ngstr\u00f6m"));
        ci::set_param("favourite_templates", test::group(source, "print"),
                      std::vector<std::wstring>{L"a.xml"});
        test::group(source, "gui")["from_a_newer_release"] = 2.5;
        source.m_record = {"first", "second"};
        m_original = test::settingsBytes(source);

        ci::set_param("dim_d_fig", test::group(m_before, "width"), 9);
        m_before.m_record = {"before", ""};
    }

    // Loads `bytes` into a copy of m_before and checks the outcome.
    void check(const std::string& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        ci::test::writeFileBytes(m_file, bytes);
        Settings settings = m_before;
        const int status = settings.load(m_file.wstring());
        ASSERT_TRUE(status == 1 || status == 176) << status;
        if (status == 176)
        {
            ++m_refused;
            ASSERT_TRUE(test::sameMap(settings.m_parameters, m_before.m_parameters))
                << "changed by a refused file";
            ASSERT_EQ(settings.m_record, m_before.m_record);
            return;
        }
        ++m_read;
        ASSERT_TRUE(test::isComplete(settings));
        ci::set_param("dim_d_fig", test::group(settings, "width"), 3);
        ASSERT_EQ(settings.save(m_edited.wstring()), 1);
        Settings again;
        ASSERT_EQ(again.load(m_edited.wstring()), 1);
        ASSERT_EQ(boost::any_cast<int>(test::group(again, "width").at("dim_d_fig")), 3);
        ASSERT_TRUE(test::isComplete(again));
    }

    test::ScopedSystemLanguage m_language{wxLANGUAGE_ENGLISH_US};
    ci::test::ScratchFolder m_folder;
    std::filesystem::path m_file = m_folder / "settings.bin";
    std::filesystem::path m_edited = m_folder / "edited.bin";
    std::string m_original;
    Settings m_before;
    int m_refused = 0;
    int m_read = 0;
};

TEST_F(SettingsFuzzTest, EveryTruncationIsRefused)
{
    for (std::size_t length = 0; length < m_original.size(); ++length)
    {
        check(m_original.substr(0, length), "truncated to " + std::to_string(length));
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(m_read, 0) << "a truncated file was read";
}

TEST_F(SettingsFuzzTest, FlippedAndOverwrittenBytes)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> position(0, m_original.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round)
    {
        std::string bytes = m_original;
        const std::size_t at = position(random);
        if (round % 3 == 2)
        {
            // A run of up to eight random bytes: lengths and counts of any size.
            for (std::size_t i = at; i < bytes.size() && i < at + 8; ++i)
                bytes[i] = static_cast<char>(byte(random));
        }
        else
        {
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit(random)));
        }
        check(bytes, "round " + std::to_string(round) + " at byte " + std::to_string(at));
        if (HasFatalFailure())
            return;
    }
    // Both outcomes occur: refused files, and flips inside values that still read.
    EXPECT_GT(m_refused, 0);
    EXPECT_GT(m_read, 0);
}

// Project files are read on task threads: their settings complete themselves
// from the table at the same time.
TEST_F(SettingsFuzzTest, BodiesReadOnSeveralThreads)
{
    std::vector<std::thread> threads;
    std::vector<int> complete(8, 0);
    for (std::size_t t = 0; t < complete.size(); ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 20; ++i)
                    complete[t] += test::isComplete(test::settingsFromBytes(m_original)) ? 1 : 0;
            });
    for (std::thread& thread : threads)
        thread.join();
    for (const int count : complete)
        EXPECT_EQ(count, 20);
}

} // namespace
} // namespace Veltrin

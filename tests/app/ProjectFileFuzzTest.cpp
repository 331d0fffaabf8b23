// Damaged project files handed to the document: truncated and bit-flipped
// copies of saved projects (section elements, a result, two images, a
// generator input). Every attempt ends in one of the clean errors with the
// open project exactly as it was, or in a project that saves and opens again.
// Fixed seeds and a bounded number of attempts and time keep the run short.

#include "ProjectFileTestSupport.h"

#include "../lib_core/BoostLeakPause.h"

#include <gtest/gtest.h>
#include <wx/stream.h>

#include <chrono>
#include <cstring>
#include <random>
#include <set>

namespace Veltrin::project_file_test
{
namespace
{

namespace fs = std::filesystem;

constexpr int attemptsPerKind = 150;
constexpr std::chrono::seconds timeBudget(40);

const std::set<std::string>& cleanErrors()
{
    static const std::set<std::string> errors{"Unsupported file format", "Obsolete software"};
    return errors;
}

class ProjectFileFuzzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto source = newDocument();
        fillProject(*source);
        source->setSaveReportFunction([](wxOutputStream& out) { out.Write("<report/>", 9); });
        const fs::path path = m_folder / "source.plq";
        ASSERT_TRUE(source->save(path.wstring(), 0));
        m_valid = ci::test::readFileBytes(path);
        m_archiveStart = m_valid.find("serialization::archive");
        ASSERT_NE(m_archiveStart, std::string::npos);

        m_open = newDocument();
        ParameterMap tags = m_open->getUserParams();
        tags["client"] = std::wstring(L"Open project");
        m_open->setUserParams(tags);
        m_open->getImageLibrary()->addImage(rgbImage(3, 1, 8), ci::image::ImageID(5, 9, "open"), true);
        m_before = snapshot(*m_open);
    }

    // One attempt; false when the test should stop (a failure was recorded).
    bool attempt(const std::string& bytes, const std::string& what)
    {
        const fs::path path = m_folder / "damaged.plq";
        ci::test::writeFileBytes(path, bytes);
        try
        {
            const graph2d_test::BoostLeakPause pause;
            m_open->load(path.wstring(), 8, 0);
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(cleanErrors().count(error.what()), 1u) << what << ": " << error.what();
            const bool unchanged = snapshot(*m_open) == m_before;
            EXPECT_TRUE(unchanged) << what;
            return unchanged;
        }
        catch (...)
        {
            ADD_FAILURE() << what << ": an exception that is not std::runtime_error";
            return false;
        }
        // A flip that reads as other values: the project it gives must work.
        ++m_loaded;
        const fs::path again = m_folder / "again.plq";
        const bool saved = m_open->save(again.wstring(), 0);
        EXPECT_TRUE(saved) << what;
        auto reopened = newDocument();
        EXPECT_NO_THROW(reopened->load(again.wstring(), 8, 0)) << what;
        m_open = newDocument();
        ParameterMap tags = m_open->getUserParams();
        tags["client"] = std::wstring(L"Open project");
        m_open->setUserParams(tags);
        m_open->getImageLibrary()->addImage(rgbImage(3, 1, 8), ci::image::ImageID(5, 9, "open"), true);
        m_before = snapshot(*m_open);
        return saved;
    }

    bool outOfTime() const { return std::chrono::steady_clock::now() - m_start > timeBudget; }

    ScriptResources m_resources;
    ci::test::ScratchFolder m_folder;
    std::string m_valid;
    std::size_t m_archiveStart = 0;
    boost::shared_ptr<ProjectData> m_open;
    DocumentState m_before;
    int m_loaded = 0;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

TEST_F(ProjectFileFuzzTest, TruncatedCopies)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> length(0, m_valid.size() - 1);
    // Every cut inside the framing, then random cuts through the archive.
    std::vector<std::size_t> cuts;
    for (std::size_t n = 0; n < m_archiveStart + 40; ++n)
        cuts.push_back(n);
    for (int i = 0; i < attemptsPerKind; ++i)
        cuts.push_back(length(random));
    for (const std::size_t cut : cuts)
    {
        if (outOfTime())
            break;
        const std::string what = "cut at " + std::to_string(cut);
        // A cut that leaves the whole archive keeps a project without its report.
        if (!attempt(m_valid.substr(0, cut), what))
            break;
    }
}

TEST_F(ProjectFileFuzzTest, BitFlippedCopies)
{
    std::mt19937 random(4711);
    std::uniform_int_distribution<std::size_t> position(0, m_valid.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    std::uniform_int_distribution<int> flips(1, 4);
    for (int i = 0; i < attemptsPerKind && !outOfTime(); ++i)
    {
        std::string bytes = m_valid;
        std::string what = "flips at";
        for (int f = flips(random); f > 0; --f)
        {
            const std::size_t at = position(random);
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit(random)));
            what += " " + std::to_string(at);
        }
        if (!attempt(bytes, what))
            break;
    }
}

} // namespace
} // namespace Veltrin::project_file_test

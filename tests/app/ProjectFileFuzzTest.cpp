// Damaged project files handed to the document: copies of a saved project
// (section elements, a result, two images, a generator input, a report) cut
// short or with one bit flipped. A complete file records the length of its
// report and its archive reads every byte it wrote, so every cut is refused
// with one of the clean errors and the open project stays exactly as it was.
// A flipped bit may still read as other values: the project it gives must
// then hold a working pipeline, take an edit, save and open again. Fixed seeds
// and a bounded number of attempts and time keep the run short.

#include "ProjectFileTestSupport.h"

#include "../lib_core/BoostLeakPause.h"
#include "../lib_core/LoadedValidatorGraphCheck.h"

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

        resetOpenProject();
    }

    // One attempt: "refused" after a clean refusal that left the open project
    // as it was, "loaded" after a load whose project passed the checks,
    // otherwise what went wrong.
    std::string attempt(const std::string& bytes)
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
            if (cleanErrors().count(error.what()) == 0)
                return std::string("refused with \"") + error.what() + "\"";
            return snapshot(*m_open) == m_before ? "refused" : "a refused file changed the open project";
        }
        catch (...)
        {
            return "an exception that is not std::runtime_error";
        }
        ++m_loaded;
        const std::string problem = exerciseLoaded();
        resetOpenProject();
        return problem.empty() ? "loaded" : problem;
    }

    // The project a damaged file gave: a working pipeline that takes an edit,
    // and a file that saves and opens again with the edit in it.
    std::string exerciseLoaded()
    {
        loaded_graph_check::ValidatorGraph2D& graph = *m_open->getValidatorGraph();
        std::string problem = loaded_graph_check::checkLoadedGraph(graph);
        if (problem.empty())
            problem = loaded_graph_check::editLoadedGraph(graph);
        if (!problem.empty())
            return "loaded a broken project: " + problem;
        const fs::path again = m_folder / "again.plq";
        if (!m_open->save(again.wstring(), 0))
            return "the loaded project does not save";
        auto reopened = newDocument();
        try
        {
            reopened->load(again.wstring(), 8, 0);
        }
        catch (const std::exception& error)
        {
            return std::string("the saved project does not open: ") + error.what();
        }
        const auto lines = [](ProjectData& document)
        {
            return loaded_graph_check::documentOf<ci::geometry::LinesGraph2D>(
                       document.getValidatorGraph()->getConstructionLinesValidator(0))
                ->getNodes()
                .size();
        };
        return lines(*reopened) == lines(*m_open) ? "" : "the edit did not reach the saved project";
    }

    void resetOpenProject()
    {
        m_open = newDocument();
        ParameterMap tags = m_open->getUserParams();
        tags["client"] = std::wstring(L"Open project");
        m_open->setUserParams(tags);
        m_open->getImageLibrary()->addImage(rgbImage(3, 1, 8), ci::image::ImageID(5, 9, "open"), true);
        m_before = snapshot(*m_open);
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

TEST_F(ProjectFileFuzzTest, EveryCutIsRefused)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> length(0, m_valid.size() - 1);
    // Every cut inside the framing, every cut through the report and the end
    // of the archive, then random cuts through the archive.
    std::vector<std::size_t> cuts;
    for (std::size_t n = 0; n < m_archiveStart + 40; ++n)
        cuts.push_back(n);
    for (std::size_t n = m_valid.size() - 64; n < m_valid.size(); ++n)
        cuts.push_back(n);
    for (int i = 0; i < attemptsPerKind; ++i)
        cuts.push_back(length(random));
    for (const std::size_t cut : cuts)
    {
        if (outOfTime())
            break;
        const std::string outcome = attempt(m_valid.substr(0, cut));
        EXPECT_EQ(outcome, "refused") << "cut at " << cut << " of " << m_valid.size();
        if (outcome != "refused" && outcome != "loaded")
            break;
    }
}

TEST_F(ProjectFileFuzzTest, FlippedBitsFailCleanlyOrGiveAWorkingProject)
{
    std::mt19937 random(4711);
    std::uniform_int_distribution<std::size_t> position(0, m_valid.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    for (int i = 0; i < attemptsPerKind && !outOfTime(); ++i)
    {
        std::string bytes = m_valid;
        const std::size_t at = position(random);
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit(random)));
        const std::string outcome = attempt(bytes);
        EXPECT_TRUE(outcome == "refused" || outcome == "loaded")
            << "bit flipped at " << at << ": " << outcome;
        if (outcome != "refused" && outcome != "loaded")
            break;
    }
    // Values change without breaking the framing in part of the copies: those must work.
    EXPECT_GT(m_loaded, 0);
}

} // namespace
} // namespace Veltrin::project_file_test

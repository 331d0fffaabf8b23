// The file store of the kept steps of dynamic series: what a kept step answers when its temperatures
// wait in the store is what it answers when they stay in memory, bit for bit; a cleared series gives
// its memory and its file back; a write the file cannot take fails the step with its reason and
// leaves the steps kept before it as they were.

#include "../validation/lib_core/DriverProjectFixture.h"

#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "heat_conduction_2d/SimulationStepStore.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/ResultPointSampling.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace simulation_step_store_test
{
using namespace driver_project;
namespace hc = ci::heat_conduction_2d;
using Result = hc::SimulationResult<double>;
using Mesh = hc::SimulationData<BoundaryGraph2D>;
using Analysis = hc::SimulationAnalysis<BoundaryGraph2D>;
using Store = hc::SimulationStepStore;

// Open descriptors of this process on files in `folder` (removed files included).
int openFilesIn(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind(folder + "/", 0) == 0)
            ++count;
    }
    return count;
}

// A folder of its own for one test, removed with it.
struct TemporaryFolder
{
    TemporaryFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "step-store-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("no test folder");
        path = name;
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string path;
};

// Files larger than `bytes` cannot be written while it lives; the write fails with EFBIG instead of
// the process ending on SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

std::string archiveOf(const Result& result)
{
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << boost::serialization::make_nvp("value", result);
    }
    return out.str();
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    // memcmp must not be handed the null data of an empty vector, whatever the count.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

TEST(SimulationStepStoreTest, BlocksReadBackBitForBitAndFreedBlocksAreReused)
{
    TemporaryFolder folder;
    const auto store = Store::create(folder.path);
    const std::vector<std::vector<double>> cases{
        {},
        {20.0},
        {-0.0, 1e-310, std::numeric_limits<double>::max(), -std::numeric_limits<double>::infinity(),
         std::numeric_limits<double>::quiet_NaN(), 0.1 + 0.2},
        std::vector<double>(40000, 12.345678901234567),
    };
    hc::TriangleMiddleNodes lists;
    lists.append(0, 7);
    lists.append(1, 8);
    std::vector<boost::shared_ptr<const Store::stored_t>> blocks;
    for (const auto& values : cases)
        blocks.push_back(store->write(values, lists));
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        std::vector<double> back{1.0, 2.0};
        blocks[i]->read(back);
        EXPECT_TRUE(sameBits(back, cases[i]));
        EXPECT_EQ(blocks[i]->size(), cases[i].size());
        EXPECT_TRUE(blocks[i]->middleNodes() == lists);
    }
    // The same lists are held once for all blocks.
    EXPECT_EQ(&blocks[1]->middleNodes(), &blocks[3]->middleNodes());

    const std::uint64_t bytes = store->fileBytes();
    EXPECT_EQ(bytes, (1 + 6 + 40000) * sizeof(double));
    blocks[3].reset();
    EXPECT_EQ(store->usedBlocks(), cases.size() - 1);
    const auto again = store->write(std::vector<double>(40000, -3.0), lists);
    EXPECT_EQ(store->fileBytes(), bytes) << "a block of the same size is reused";
    std::vector<double> back;
    again->read(back);
    EXPECT_TRUE(sameBits(back, std::vector<double>(40000, -3.0)));
    blocks[2]->read(back);
    EXPECT_TRUE(sameBits(back, cases[2])) << "reuse leaves the other blocks as they were";
}

TEST(SimulationStepStoreTest, TheFileGoesWithTheLastBlockAndAFolderWithoutAccessIsReported)
{
    TemporaryFolder folder;
    boost::weak_ptr<Store> weak;
    {
        auto store = Store::create(folder.path);
        weak = store;
        EXPECT_EQ(openFilesIn(folder.path), 1);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path)) << "the file has no name to leave behind";
        const auto block = store->write({1.0, 2.0}, {});
        store.reset();
        EXPECT_FALSE(weak.expired()) << "a kept step holds its store";
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(openFilesIn(folder.path), 0);

    try
    {
        Store::create(folder.path + "/missing");
        FAIL() << "a store in a missing folder";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find(folder.path + "/missing"), std::string::npos)
            << error.what();
    }
}

TEST(SimulationStepStoreTest, AWriteTheFileCannotTakeFailsWithItsReasonAndKeepsTheBlocksWritten)
{
    TemporaryFolder folder;
    const auto store = Store::create(folder.path);
    const std::vector<double> first(1000, 4.25);
    const auto kept = store->write(first, {});
    {
        const FileSizeLimit limit(store->fileBytes() + 100);
        try
        {
            store->write(std::vector<double>(1000, -1.0), {});
            FAIL() << "the write beyond the limit succeeded";
        }
        catch (const std::runtime_error& error)
        {
            const std::string what = error.what();
            EXPECT_NE(what.find(std::strerror(EFBIG)), std::string::npos) << what;
            EXPECT_NE(what.find(folder.path), std::string::npos) << what;
        }
    }
    std::vector<double> back;
    kept->read(back);
    EXPECT_TRUE(sameBits(back, first));
    EXPECT_EQ(store->usedBlocks(), 1u);
    EXPECT_EQ(store->fileBytes(), first.size() * sizeof(double)) << "the failed block is given back";
    // With room again the store goes on.
    const auto next = store->write(std::vector<double>(1000, 7.0), {});
    next->read(back);
    EXPECT_TRUE(sameBits(back, std::vector<double>(1000, 7.0)));
}

// ---- series through the driver ----

// A quadratic plane wall whose outside air cools, with `steps` kept hourly steps; the script keeps
// each step's outputs as the default scripts do.
struct Series
{
    explicit Series(bool inFile, const std::string& folder, int steps_ = 4) : steps(steps_)
    {
        wall.build(project);
        project.useAdvancedSettings("quadratic", 1, 1);
        project.driver->setKeptStepStore(inFile, folder);
        project.script->body = [this](ScriptSession& session)
        {
            if (!session.simulate({{"static_for_dynamic", true}}))
                return false;
            ParameterMap& outside = session.boundaryConditions[std::size_t(wall.outside)];
            outside["air_temperature"] = wall.outsideAir - 10.0;
            boost::any_cast<ParameterMap&>(outside["flows"])["air_temperature"] = wall.outsideAir - 10.0;
            for (int k = 1; k <= steps; ++k)
            {
                if (stepHook)
                    stepHook(k);
                if (!session.simulate({{"dynamic", true},
                                       {"new_boundary_conditions", k == 1},
                                       {"time", k * 3600.0},
                                       {"dynamic_time_step", 3600.0},
                                       {"dynamic_sub_steps", 2}}))
                    return false;
            }
            return true;
        };
    }

    const ParameterMap& output(int k) const { return project.script->runs.at(std::size_t(k)).output; }
    boost::shared_ptr<Mesh> mesh() const
    {
        return boost::any_cast<boost::shared_ptr<Mesh>>(output(0).at("simulation_data"));
    }
    boost::shared_ptr<Result> result(int k) const
    {
        return boost::any_cast<boost::shared_ptr<Result>>(output(k).at("simulation_result"));
    }
    boost::shared_ptr<Analysis> analysis(int k) const
    {
        return boost::any_cast<boost::shared_ptr<Analysis>>(output(k).at("simulation_analysis"));
    }

    int steps;
    DriverProject project;
    PlaneWall wall;
    std::function<void(int)> stepHook;
};

// A point inside the wall at each layer and its faces.
std::vector<Vec> probePoints(const PlaneWall& wall)
{
    return {{0.0, 0.5}, {0.013, 0.21}, {0.25, 0.77}, {0.301, 0.5}, {0.3575, 0.05}, {wall.thickness(), 0.999}};
}

TEST(SimulationStepStoreTest, AStoredSeriesAnswersAsTheSeriesInMemoryBitForBit)
{
    TemporaryFolder folder;
    Series memory(false, folder.path);
    Series stored(true, folder.path);
    ASSERT_TRUE(memory.project.simulate()) << memory.project.lastRun().lastErrorString;
    ASSERT_TRUE(stored.project.simulate()) << stored.project.lastRun().lastErrorString;
    const auto store = stored.project.driver->getKeptStepStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->usedBlocks(), std::size_t(stored.steps));
    EXPECT_FALSE(memory.project.driver->getKeptStepStore());

    const auto mesh = stored.mesh();
    for (int k = 1; k <= stored.steps; ++k)
    {
        SCOPED_TRACE(k);
        const auto a = memory.result(k);
        const auto b = stored.result(k);
        ASSERT_TRUE(a && b);
        EXPECT_FALSE(a->hasStoredTemperatures());
        ASSERT_TRUE(b->hasStoredTemperatures());
        // A kept step in the store holds no node-sized array in memory.
        EXPECT_TRUE(b->temperatures.empty() && b->coefficients.empty() &&
                    b->getTrianglesExtraNodes().empty());
        EXPECT_EQ(b->computeUsedMemory(), sizeof(Result));

        // The project file holds the same bytes.
        EXPECT_EQ(archiveOf(*b), archiveOf(*a));
        // The outputs and the records of the time panel.
        EXPECT_EQ(memory.analysis(k)->getBoundaryAnalysis().size(),
                  stored.analysis(k)->getBoundaryAnalysis().size());
        for (std::size_t i = 0; i < memory.analysis(k)->getBoundaryAnalysis().size(); ++i)
            EXPECT_EQ(memory.analysis(k)->getBoundaryAnalysis()[i].q,
                      stored.analysis(k)->getBoundaryAnalysis()[i].q);
        EXPECT_EQ(boost::any_cast<double>(memory.output(k).at("flow_error")),
                  boost::any_cast<double>(stored.output(k).at("flow_error")));

        // Drawing and sampling: the step made ready as the window makes it.
        b->init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});
        a->init(memory.mesh()->getPositions(), memory.mesh()->getTriangles(), memory.mesh()->getCycles(), {});
        EXPECT_TRUE(sameBits(b->temperatures, a->temperatures));
        EXPECT_TRUE(sameBits(b->coefficients, a->coefficients));
        EXPECT_TRUE(sameBits(b->dx_coefficients, a->dx_coefficients));
        EXPECT_TRUE(b->getTrianglesExtraNodes() == a->getTrianglesExtraNodes());
        for (const Vec& p : probePoints(stored.wall))
        {
            bool foundA = false, foundB = false;
            const double ta = hc::sampleResultTemperature(p, *memory.mesh(), *a, &foundA);
            const double tb = hc::sampleResultTemperature(p, *mesh, *b, &foundB);
            EXPECT_TRUE(foundA && foundB);
            EXPECT_EQ(std::memcmp(&ta, &tb, sizeof ta), 0) << p.x << ' ' << p.y << ": " << ta << " vs " << tb;
            EXPECT_EQ(hc::sampleResultFlow(p, *mesh, *b, nullptr),
                      hc::sampleResultFlow(p, *memory.mesh(), *a, nullptr));
        }
        // Released again, as the window releases a step it no longer shows, and made ready once more.
        b->makeMinimal();
        EXPECT_TRUE(b->temperatures.empty() && b->coefficients.empty());
        b->initCoefficients(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});
        EXPECT_TRUE(sameBits(b->coefficients, a->coefficients));
    }
}

TEST(SimulationStepStoreTest, AClearedSeriesGivesBackItsMemoryAndItsFile)
{
    TemporaryFolder folder;
    Series stored(true, folder.path);
    ASSERT_TRUE(stored.project.simulate()) << stored.project.lastRun().lastErrorString;
    boost::weak_ptr<Store> store = stored.project.driver->getKeptStepStore();
    ASSERT_FALSE(store.expired());
    EXPECT_EQ(openFilesIn(folder.path), 1);
    boost::weak_ptr<Result> step = stored.result(2);

    // The script's copies and the simulator node's outputs, as clearing the results drops them.
    stored.project.script->runs.clear();
    stored.project.graph->getSimulatorValidator()->clear();
    EXPECT_TRUE(step.expired());
    EXPECT_TRUE(store.expired());
    EXPECT_EQ(openFilesIn(folder.path), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));

    // The next series makes a new file.
    ASSERT_TRUE(stored.project.simulate()) << stored.project.lastRun().lastErrorString;
    EXPECT_TRUE(stored.project.driver->getKeptStepStore());
    EXPECT_EQ(openFilesIn(folder.path), 1);
}

TEST(SimulationStepStoreTest, AFailedWriteEndsTheRunWithItsReasonAndKeepsTheStepsStored)
{
    TemporaryFolder folder;
    Series memory(false, folder.path);
    ASSERT_TRUE(memory.project.simulate());
    Series stored(true, folder.path);
    std::unique_ptr<FileSizeLimit> limit;
    // The store takes two steps, then the file can grow no further.
    stored.stepHook = [&](int k)
    {
        if (k == 3)
            limit = std::make_unique<FileSizeLimit>(stored.project.driver->getKeptStepStore()->fileBytes());
    };
    EXPECT_FALSE(stored.project.simulate());
    limit.reset();
    const auto& runs = stored.project.script->runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs.back().simulated);
    EXPECT_EQ(runs.back().lastError, 5);
    EXPECT_NE(runs.back().lastErrorString.find(std::strerror(EFBIG)), std::string::npos)
        << runs.back().lastErrorString;
    EXPECT_NE(runs.back().lastErrorString.find("steps kept before it are unchanged"), std::string::npos);

    const auto mesh = stored.mesh();
    for (int k = 1; k <= 2; ++k)
    {
        SCOPED_TRACE(k);
        const auto b = stored.result(k);
        const auto a = memory.result(k);
        EXPECT_EQ(archiveOf(*b), archiveOf(*a));
        b->init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});
        a->init(memory.mesh()->getPositions(), memory.mesh()->getTriangles(), memory.mesh()->getCycles(), {});
        EXPECT_TRUE(sameBits(b->coefficients, a->coefficients));
    }
}

} // namespace simulation_step_store_test

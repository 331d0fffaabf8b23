// Damaged and hostile first-generation streams, made by a fixed-seed mutation
// of files our writers produce: every input ends quickly in a refusal or in a
// project that meets the model's invariants, takes an edit, is written and
// read back equal and converts into a section with finite positions; a
// refused input leaves the section it was imported into as it was.

#include "AddressSpaceLimit.h"
#include "LegacyStreamBuilder.h"
#include "StreamInputCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <limits>
#include <random>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using stream_fixtures::load;

class MutationRun
{
public:
    void check(const std::string& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        const auto start = std::chrono::steady_clock::now();
        auto project = std::make_unique<ProjectDataD>();
        int status = 0;
        {
            const test_limits::AddressSpaceLimit limit(1ull << 28);
            status = load(bytes, *project).status;
        }
        ++m_iRuns;
        // The entry reads the whole file before it converts anything; a
        // sample of the refused inputs shows the section untouched, and a
        // sample of the loaded ones goes on into a section.
        if (status != 1)
        {
            if (m_iRefused++ % 8 == 0)
            {
                EXPECT_EQ(m_check.refused(bytes, status), "");
            }
        }
        else
            EXPECT_EQ(m_check.loaded(bytes, *project, m_iLoaded++ % 3 == 0), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }

    int runs() const { return m_iRuns; }
    int refused() const { return m_iRefused; }

private:
    stream_input_check::StreamInputCheck m_check;
    int m_iRuns = 0;
    int m_iRefused = 0;
    int m_iLoaded = 0;
};

void patchInt(std::string& bytes, std::size_t at, std::int32_t value)
{
    if (at + 4 <= bytes.size())
        std::memcpy(&bytes[at], &value, 4);
}

void patchDouble(std::string& bytes, std::size_t at, double value)
{
    if (at + 8 <= bytes.size())
        std::memcpy(&bytes[at], &value, 8);
}

std::vector<std::pair<std::string, std::string>> sources()
{
    ProjectDataD populated;
    stream_fixtures::populate(populated);
    legacy_stream::Versions old;
    old.project = 1;
    old.lines = 1;
    old.line = 1;
    old.vertex = 1;
    old.areas = 3;
    old.material = 1;
    old.border = 1;
    old.borderLine = 1;
    old.ambient = 1;
    old.label = 1;
    old.simulation = 5;
    old.isotherm = 1;
    return {{"populated", stream_fixtures::save(populated)},
            {"newest records", legacy_stream::Builder({}).project()},
            {"old records", legacy_stream::Builder(old).project()}};
}

TEST(ProjectStreamMutationTest, DamagedStreamsAreRefusedOrLoadIntoSoundProjects)
{
    validator_graph_test::initValueSerializer();
    MutationRun run;
    std::mt19937 random(20261219u);
    const std::int32_t hostileInts[] = {std::numeric_limits<std::int32_t>::max(), -1, 4, 14, 99, 1000, 3};
    const double hostileDoubles[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(), 1e308, -1e300};

    for (const auto& [name, source] : sources())
    {
        SCOPED_TRACE(name);
        run.check(source, "undamaged");
        // Cut short at every byte of the header and the first records, then
        // in steps.
        for (std::size_t length = 0; length < source.size();
             length += length < 300 ? 1 : source.size() / 200 + 1)
            run.check(source.substr(0, length), "cut at " + std::to_string(length));

        std::uniform_int_distribution<std::size_t> position(37, source.size() - 1);
        for (int i = 0; i < 200; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (i % 8)));
            run.check(damaged, "bit flipped at " + std::to_string(at));
        }
        for (int i = 0; i < 200; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            patchInt(damaged, at, hostileInts[i % std::size(hostileInts)]);
            run.check(damaged, "int " + std::to_string(hostileInts[i % std::size(hostileInts)]) + " at " +
                                   std::to_string(at));
        }
        for (int i = 0; i < 120; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            patchDouble(damaged, at, hostileDoubles[i % std::size(hostileDoubles)]);
            run.check(damaged, "double at " + std::to_string(at));
        }
    }
    // Both outcomes must have been reached, or the mutations test nothing.
    EXPECT_GT(run.refused(), run.runs() / 4);
    EXPECT_LT(run.refused(), run.runs());
}

} // namespace

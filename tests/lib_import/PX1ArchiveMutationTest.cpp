// Damaged and hostile first-generation project archives, made by a
// fixed-seed mutation of the test-side writer's archives: every input ends
// quickly in one of the archive's two refusals or in a project that meets
// the model's invariants, takes an edit, is written and read back (its
// construction lines equal) and converts into a section with finite
// positions; a refused input leaves the section it was imported into as it
// was.

#include "AddressSpaceLimit.h"
#include "PX1ArchiveWriter.h"
#include "PX1InputCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace px1_archive_mutation_test
{

class MutationRun
{
public:
    void check(const std::string& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        const auto start = std::chrono::steady_clock::now();
        auto project = std::make_unique<project_data_d>();
        std::string failure;
        {
            const test_limits::AddressSpaceLimit limit(1ull << 28);
            failure = px1_input_check::load(bytes, *project);
        }
        ++m_iRuns;
        if (!failure.empty())
        {
            if (m_iRefused++ % 8 == 0)
            {
                EXPECT_EQ(m_check.refused(bytes, failure), "");
            }
            else
            {
                EXPECT_TRUE(failure == "Unsupported file format" || failure == "Obsolete software")
                    << failure;
            }
        }
        else
            EXPECT_EQ(m_check.loaded(bytes, *project, m_iLoaded++ % 3 == 0), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }

    int runs() const { return m_iRuns; }
    int refused() const { return m_iRefused; }

private:
    px1_input_check::PX1InputCheck m_check;
    int m_iRuns = 0;
    int m_iRefused = 0;
    int m_iLoaded = 0;
};

template <class T> void patch(std::string& bytes, std::size_t at, T value)
{
    if (at + sizeof(T) <= bytes.size())
        std::memcpy(&bytes[at], &value, sizeof(T));
}

std::vector<std::pair<std::string, std::string>> sources()
{
    px1_test::Options tracked;
    tracked.libraryVersion = 5;
    tracked.tracking = true;
    tracked.environments = {{{{"name", "Outside"}, {"type", "external_air"}}, {{"fixed_humidity", 70}}},
                            {{{"type", "internal_air"}}, {}}};
    px1_test::Options old;
    old.libraryVersion = 8;
    old.versions.project = 1;
    old.versions.base = 2;
    old.versions.areas = 3;
    old.versions.material = 1;
    old.versions.border = 1;
    old.versions.borderLine = 2;
    old.versions.simulation = 4;
    old.versions.stats = 2;
    return {{"newest records", px1_test::writeProject({})},
            {"tracked, library version 5", px1_test::writeProject(tracked)},
            {"old records", px1_test::writeProject(old)}};
}

TEST(PX1ArchiveMutationTest, DamagedArchivesAreRefusedOrLoadIntoSoundProjects)
{
    validator_graph_test::initValueSerializer();
    MutationRun run;
    std::mt19937 random(20261219u);
    const std::uint32_t hostileWords[] = {0x7fffffffu, 0xffffffffu, 0x80000000u, 3u, 4u, 99u, 1000u};
    const double hostileDoubles[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(), 1e308, -1e300};

    for (const auto& [name, source] : sources())
    {
        SCOPED_TRACE(name);
        run.check(source, "undamaged");
        for (std::size_t length = 0; length < source.size();
             length += length < 400 ? 1 : source.size() / 300 + 1)
            run.check(source.substr(0, length), "cut at " + std::to_string(length));

        std::uniform_int_distribution<std::size_t> position(0, source.size() - 1);
        for (int i = 0; i < 300; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (i % 8)));
            run.check(damaged, "bit flipped at " + std::to_string(at));
        }
        for (int i = 0; i < 300; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            const std::uint32_t word = hostileWords[i % std::size(hostileWords)];
            patch(damaged, at, word);
            run.check(damaged, "word " + std::to_string(word) + " at " + std::to_string(at));
        }
        for (int i = 0; i < 150; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            patch(damaged, at, hostileDoubles[i % std::size(hostileDoubles)]);
            run.check(damaged, "double at " + std::to_string(at));
        }
    }
    // Both outcomes must have been reached, or the mutations test nothing.
    EXPECT_GT(run.refused(), run.runs() / 4);
    EXPECT_LT(run.refused(), run.runs());
}

} // namespace px1_archive_mutation_test

// Damaged and hostile first-generation project archives, made by a
// fixed-seed mutation of the test-side writer's archives: every input ends
// quickly in one of the archive's two refusals or in a project that meets
// the model's invariants, takes an edit, is written and read back (its
// construction lines equal) and converts into a section with finite
// positions; a refused input leaves the section it was imported into as it
// was.

#include "ImportMutation.h"
#include "PX1ArchiveWriter.h"
#include "PX1InputCheck.h"

#include <gtest/gtest.h>

#include <random>

namespace px1_archive_mutation_test
{

// The archive refuses in one of two ways; a sample of the refusals is
// checked in full, the rest by their message.
struct PX1Reader : px1_input_check::PX1InputCheck
{
    using Project = project_data_d;
    using Outcome = std::string;
    static Outcome load(const std::string& bytes, Project& project)
    {
        return px1_input_check::load(bytes, project);
    }
    static bool isLoaded(const Outcome& failure) { return failure.empty(); }
    static void expectKnownRefusal(const Outcome& failure)
    {
        EXPECT_TRUE(failure == "Unsupported file format" || failure == "Obsolete software") << failure;
    }
};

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
    import_mutation::MutationRun<PX1Reader> run;
    std::mt19937 random(20261219u);
    const std::uint32_t hostileWords[] = {0x7fffffffu, 0xffffffffu, 0x80000000u, 3u, 4u, 99u, 1000u};
    const import_mutation::Damage damage{400, 300, 0, 300, 300, 150};
    for (const auto& [name, source] : sources())
    {
        SCOPED_TRACE(name);
        run.damageAndCheck(source, damage, random, hostileWords, "word");
    }
    run.expectBothOutcomes();
}

} // namespace px1_archive_mutation_test

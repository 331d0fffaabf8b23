// Damaged and hostile first-generation streams, made by a fixed-seed mutation
// of files our writers produce: every input ends quickly in a refusal or in a
// project that meets the model's invariants, takes an edit, is written and
// read back equal and converts into a section with finite positions; a
// refused input leaves the section it was imported into as it was.

#include "ImportMutation.h"
#include "LegacyStreamBuilder.h"
#include "StreamInputCheck.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;

// The entry reads the whole file before it converts anything; a sample of
// the refused inputs shows the section untouched, and a sample of the loaded
// ones goes on into a section. Any status but 1 is a refusal.
struct StreamReader : stream_input_check::StreamInputCheck
{
    using Project = ProjectDataD;
    using Outcome = int;
    static Outcome load(const std::string& bytes, Project& project)
    {
        return stream_fixtures::load(bytes, project).status;
    }
    static bool isLoaded(Outcome status) { return status == 1; }
    static void expectKnownRefusal(Outcome) {}
};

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
    import_mutation::MutationRun<StreamReader> run;
    std::mt19937 random(20261219u);
    const std::int32_t hostileInts[] = {std::numeric_limits<std::int32_t>::max(), -1, 4, 14, 99, 1000, 3};
    // Cut short at every byte of the header and the first records, then in
    // steps; the other damage starts at byte 37.
    const import_mutation::Damage damage{300, 200, 37, 200, 200, 120};
    for (const auto& [name, source] : sources())
    {
        SCOPED_TRACE(name);
        run.damageAndCheck(source, damage, random, hostileInts, "int");
    }
    run.expectBothOutcomes();
}

} // namespace

// libFuzzer target of the first-generation project archive (PX1 files): each
// input is read from a string stream and must end in one of the archive's two
// refusals that leaves a section as it was, or in a sound project that
// converts into a section (see PX1InputCheck.h). A broken property aborts
// with its description.

#include "FuzzSeeds.h"
#include "PX1ArchiveWriter.h"
#include "PX1InputCheck.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// With VELTRIN_FUZZ_SEEDS naming a folder, writes archives of the test-side
// writer there first (the newest records with two environments, a tracked
// library-5 archive and the oldest records), to start the corpus from.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = fuzz_seeds::folder();
    if (folder == nullptr)
        return 0;
    px1_test::Options newest;
    newest.environments = {
        {{{"name", "Outside"}, {"type", "external_air"}, {"temperature_by", "custom"}},
         {{"fixed_humidity", 70}, {"phi_sat", 80}}},
        {{{"type", "internal_air"}, {"humidity_by", "lohouses"}}, {{"fixed_temperature", 20}}}};
    newest.parameters.emplace_back("boundary_condition_to_increase", 1);
    px1_test::Options tracked;
    tracked.libraryVersion = 5;
    tracked.tracking = true;
    px1_test::Options oldest;
    oldest.libraryVersion = 3;
    oldest.versions.project = 1;
    oldest.versions.base = 1;
    oldest.versions.areas = 3;
    oldest.versions.material = 1;
    oldest.versions.border = 1;
    oldest.versions.borderLine = 2;
    oldest.versions.simulation = 2;
    oldest.versions.stats = 2;
    fuzz_seeds::write(folder, {{"newest", px1_test::writeProject(newest)},
                               {"tracked", px1_test::writeProject(tracked)},
                               {"oldest", px1_test::writeProject(oldest)}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool serializersReady = (validator_graph_test::initValueSerializer(), true);
    (void)serializersReady;
    static px1_input_check::PX1InputCheck check;
    static unsigned long inputs = 0;
    ++inputs;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto project = std::make_unique<project_data_d>();
    const std::string failure = px1_input_check::load(bytes, *project);

    // Building sections is slow: a sample of the inputs goes that far.
    std::string broken;
    if (!failure.empty())
    {
        if (failure != "Unsupported file format" && failure != "Obsolete software")
            broken = "refused with " + failure;
        else if (inputs % 16 == 0)
            broken = check.refused(bytes, failure);
    }
    else
        broken = px1_input_check::PX1InputCheck::loaded(bytes, *project, inputs % 4 == 0);
    if (!broken.empty())
    {
        std::fprintf(stderr, "PX1 archive fuzz: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

// libFuzzer target of the first-generation project stream: each input is
// read through fmemopen and must end in a refusal that leaves a section as
// it was, or in a sound project (see StreamInputCheck.h). A broken property
// aborts with its description.

#include "FuzzSeeds.h"
#include "LegacyStreamBuilder.h"
#include "StreamInputCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// With VELTRIN_FUZZ_SEEDS naming a folder, writes the streams of our writers
// there first (a populated project, and the test writer's newest and oldest
// record versions), to start the corpus from.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = fuzz_seeds::folder();
    if (folder == nullptr)
        return 0;
    stream_input_check::ProjectDataD populated;
    stream_fixtures::populate(populated);
    legacy_stream::Versions oldest;
    oldest.project = 1;
    oldest.lines = oldest.line = oldest.vertex = oldest.areas = oldest.material = 1;
    oldest.border = oldest.borderLine = oldest.ambient = oldest.label = oldest.isotherm = 1;
    oldest.gas = 1;
    oldest.simulation = 5;
    fuzz_seeds::write(folder, {{"populated", stream_fixtures::save(populated)},
                               {"newest", legacy_stream::Builder({}).project()},
                               {"oldest", legacy_stream::Builder(oldest).project()}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool serializersReady = (validator_graph_test::initValueSerializer(), true);
    (void)serializersReady;
    static stream_input_check::StreamInputCheck check;
    static unsigned long inputs = 0;
    ++inputs;

    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string buffer = bytes;
    // fmemopen refuses an empty buffer: an empty file is one byte that the
    // header rejects the same way.
    if (buffer.empty())
        buffer.push_back('\0');
    std::FILE* file = fmemopen(buffer.data(), buffer.size(), "rb");
    if (file == nullptr)
        return 0;
    auto project = std::make_unique<stream_input_check::ProjectDataD>();
    const int status = project->loadFromFile(file);
    // The reader closed the stream when it refused it.
    if (status == 1)
        std::fclose(file);

    // Building sections is slow: a sample of the inputs goes that far.
    std::string broken;
    if (status != 1)
        broken = inputs % 16 == 0 ? check.refused(buffer, status) : "";
    else
        broken = check.loaded(buffer, *project, inputs % 4 == 0);
    if (!broken.empty())
    {
        std::fprintf(stderr, "OX1 stream fuzz: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

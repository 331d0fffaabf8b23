// libFuzzer target of the first-generation project stream: each input is
// read through fmemopen and must end in a refusal that leaves a section as
// it was, or in a sound project (see StreamInputCheck.h). A broken property
// aborts with its description.

#include "StreamInputCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

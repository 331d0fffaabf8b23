// libFuzzer target of the Edilclima structure import: each input is written
// to a file and imported into a generator input that already holds a detail.
// A refused file must leave the input's keys and picture count as they were;
// an accepted one must be an input the generator takes. A broken property
// aborts with its description. Start the corpus from the fixtures: give
// tests/data/edilclima as a second corpus folder.

#include "EdilclimaImport.h"

#include "BridgeGenerator.h"
#include "BridgeGeneratorInput.h"

#include "image/gl/ImageLibraryOGL.h"

#include "parameter/Parameters.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "Edilclima import fuzz: %s\n", what);
    std::abort();
}

class ScratchFile
{
public:
    ScratchFile()
    {
        char name[] = "/tmp/edilclima_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            fail("mkstemp failed");
        close(fd);
        m_path = name;
    }
    ~ScratchFile() { std::remove(m_path.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& write(const std::uint8_t* data, std::size_t size) const
    {
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
            fail("writing the scratch file failed");
        return m_path;
    }

private:
    std::string m_path;
};

std::vector<std::string> keysOf(const ci::ParameterMap& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile scratch;
    Veltrin::BridgeGeneratorInput input;
    input.parameters["bridge_parameters"] =
        ci::ParameterMap{{"__descriptor_name__", std::string("__wall1__")}};
    const std::vector<std::string> before = keysOf(input.parameters);
    const std::size_t pictures = input.imageLibrary->getImages().size();

    // No resource folder: pictures are not part of what is fuzzed.
    if (!Veltrin::importEdilclima(scratch.write(data, size), {}, {}, input, {}))
    {
        const ci::ParameterMap* bridge = nullptr;
        if (keysOf(input.parameters) != before || input.imageLibrary->getImages().size() != pictures ||
            !ci::get_param("bridge_parameters", input.parameters, bridge) || bridge->size() != 1)
            fail("a refused file changed the input");
        return 0;
    }
    input.syncMaterials();
    if (!Veltrin::BridgeGenerator::checkInput(input).empty())
        fail("an accepted file gives an input the generator refuses");
    Veltrin::BridgeGeneratorOutput output;
    Veltrin::BridgeGenerator::generate(input, {}, output);
    if (!output.inputError.empty())
        fail("an accepted file does not generate");
    return 0;
}

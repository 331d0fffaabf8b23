// libFuzzer target of the THERM-XML import step: each input is written to a
// file and imported through the node into a fresh section. A refused file
// must leave the section as it was, an imported one a sound section (see
// ThermImportCheck.h). A broken property aborts with its description.
// Start the corpus from the real samples: give tests/data/therm as a second
// corpus folder.

#include "ThermImportCheck.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// One scratch file per process, removed at exit.
class ScratchFile
{
public:
    ScratchFile()
    {
        char name[] = "/tmp/therm_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
        {
            std::perror("THERM import fuzz: mkstemp");
            std::abort();
        }
        close(fd);
        m_path = name;
    }
    ~ScratchFile() { std::remove(m_path.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    std::wstring write(const std::uint8_t* data, std::size_t size) const
    {
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        {
            std::perror("THERM import fuzz: writing the scratch file");
            std::abort();
        }
        return std::wstring(m_path.begin(), m_path.end());
    }

private:
    std::string m_path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile scratch;
    const import_section::Section section;
    const std::string before = section.state();
    const auto node = section.thermNode(scratch.write(data, size));
    std::string broken;
    if (!node->validate())
        broken = section.state() == before ? "" : "a refused file changed the section";
    else
        broken = import_section::brokenThermImport(section);
    if (!broken.empty())
    {
        std::fprintf(stderr, "THERM import fuzz: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

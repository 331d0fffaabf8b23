#pragma once

// The seeds a fuzz target writes to start its corpus from: files of our own
// writers, put into the folder that VELTRIN_FUZZ_SEEDS names.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_seeds
{

// The folder named by VELTRIN_FUZZ_SEEDS, or null when none is named.
inline const char* folder()
{
    return std::getenv("VELTRIN_FUZZ_SEEDS");
}

// Each seed as a file of its name in the folder.
inline void write(const char* folder, const std::vector<std::pair<const char*, std::string>>& seeds)
{
    for (const auto& [name, bytes] : seeds)
    {
        const std::string path = std::string(folder) + "/" + name;
        if (std::FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
}

} // namespace fuzz_seeds

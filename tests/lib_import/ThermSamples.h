#pragma once

// The real THERM files of the test data (tests/data/therm).

#include <fstream>
#include <iterator>
#include <string>

namespace import_section
{

// A THERM sample of the test data.
inline std::string thermSample(const char* name)
{
    std::ifstream in(std::string(VELTRIN_TEST_DATA_DIR) + "/therm/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace import_section

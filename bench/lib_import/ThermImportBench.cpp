// Imports the real THERM detail CS03 (99 polygons, 440 points, 136 boundary
// segments) end to end through the import step's validate(), and reports the
// stages separately: parsing with the checks, the lines with the planar
// clean-up, the fills, the boundary stage. Target: under 1 s in total.
// Best of five runs, each into a fresh section.

#include "ImportSection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

int main()
{
    validator_graph_test::initValueSerializer();
    const std::string path = std::string(VELTRIN_TEST_DATA_DIR) + "/therm/CS03.thmx";
    using Clock = std::chrono::steady_clock;
    std::map<std::string, double> best;
    const char* order[] = {
        "parse and checks", "lines and clean-up", "elements", "fills", "boundary", "total"};
    for (int run = 0; run < 5; ++run)
    {
        const import_section::Section section;
        const auto node = section.thermNode(std::wstring(path.begin(), path.end()));
        std::map<std::string, double> times;
        auto last = Clock::now();
        const auto start = last;
        int stage = 0;
        node->setStageHook(
            [&](const char*)
            {
                const auto now = Clock::now();
                times[order[stage++]] = std::chrono::duration<double>(now - last).count();
                last = now;
            });
        if (!node->validate())
        {
            std::fprintf(stderr, "the import failed\n");
            return 1;
        }
        times["total"] = std::chrono::duration<double>(Clock::now() - start).count();
        for (const auto& [name, seconds] : times)
            best[name] = run == 0 ? seconds : std::min(best[name], seconds);
    }
    for (const char* name : order)
        std::printf("%-20s %8.2f ms\n", name, best[name] * 1000);
    std::printf("target: total under 1000 ms\n");
    return 0;
}

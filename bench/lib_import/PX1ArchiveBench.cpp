// Times loading first-generation project archives (PX1 files) of about 5
// and 10 MB from disk (the reader's real path: one file stream through the
// checked archive in the first-generation framing, every record, index and
// position checked, the vertex trees built), beside reading the same bytes
// into memory alone; the best of 15 runs each, the sizes taking turns. The archives come from the test-side
// writer, with their construction lines on a grid. Targets: under 1 s for 10 MB, and the 10 MB load
// within 2.2 times the 5 MB one. Usage: px1_archive_bench [megabytes...] (default 5 10).

#include "LoadTiming.h"
#include "PX1ArchiveWriter.h"
#include "project_data_archive.h"

#include "any_serialization/AnySerializer.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Two construction-line documents of a k x k grid: about 137 k^2 bytes.
std::string writeFile(int megabytes)
{
    px1_test::Options options;
    options.grid = static_cast<unsigned>(std::sqrt(megabytes * 1e6 / 137.0));
    const std::string bytes = px1_test::writeProject(options);
    const std::string path = "/tmp/px1_archive_bench_" + std::to_string(megabytes) + ".plq";
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

using load_timing::seconds;
using load_timing::Timing;

// One run over the file: the best of the times so far kept.
void time(const std::string& path, Timing& best)
{
    {
        std::ifstream in(path, std::ios::binary);
        const auto start = std::chrono::steady_clock::now();
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        best.read = std::min(best.read, seconds(start));
        best.bytes = static_cast<long>(bytes.size());
    }
    std::ifstream in(path, std::ios::binary);
    auto project = std::make_unique<project_data_d>();
    const auto start = std::chrono::steady_clock::now();
    try
    {
        loadProjectArchive(in, *project);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "load failed: %s\n", e.what());
        std::exit(1);
    }
    best.load = std::min(best.load, seconds(start));
    if (project->constructionLines.vertices.empty())
    {
        std::fprintf(stderr, "the archive loaded no construction lines\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {5, 10};
    std::vector<std::string> paths;
    for (const int megabytes : sizes)
        paths.push_back(writeFile(megabytes));
    // The sizes take turns, so that a busy machine slows them alike.
    std::vector<Timing> timings(sizes.size());
    for (int run = 0; run < 15; ++run)
        for (std::size_t i = 0; i < paths.size(); ++i)
            time(paths[i], timings[i]);
    std::printf("%10s %12s %12s %12s\n", "bytes", "load (s)", "read (s)", "load/read");
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        const Timing& t = timings[i];
        std::printf("%10ld %12.4f %12.4f %12.1f\n", t.bytes, t.load, t.read, t.load / t.read);
        std::remove(paths[i].c_str());
    }
    if (timings.size() >= 2)
        std::printf("load time ratio %d MB / %d MB: %.2f (bytes ratio %.2f)\n", sizes.back(), sizes.front(),
                    timings.back().load / timings.front().load,
                    double(timings.back().bytes) / double(timings.front().bytes));
    return 0;
}

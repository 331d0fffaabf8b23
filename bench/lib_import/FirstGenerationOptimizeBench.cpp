// Times the optimisation of a first-generation construction-lines document
// (filled by addLine, as a project's construction-lines step does) beside the
// current planar clean-up step on the same segments, each in a child process
// so that its peak memory is its own.
// Usage: first_generation_optimize_bench [line counts...] (default 10000);
// SEED=n draws another drawing.

#include "FirstGenerationInst.h"
#include "PlanarCleanUpRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{

using Document = ci::heat_conduction_2d::first_generation::ConstructionLinesD;
using Segments = std::vector<std::array<double, 4>>;

// Random strokes of up to 15 cm in a 5 m square: many crossings, some near
// misses within the weld tolerance.
Segments makeDrawing(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 5.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Segments segments;
    while (segments.size() < count)
    {
        const double x = coordinate(random);
        const double y = coordinate(random);
        const double angle = unit(random) * 6.283185307179586;
        const double length = 0.01 + 0.14 * unit(random);
        segments.push_back({x, y, x + length * std::cos(angle), y + length * std::sin(angle)});
    }
    return segments;
}

struct Outcome
{
    double seconds = 0;
    long lines = 0;
};

Outcome optimise(const Segments& segments)
{
    Document source;
    for (const auto& s : segments)
        source.addLine(s[0], s[1], s[2], s[3]);
    Document target;
    bool regenerated = false;
    const auto start = std::chrono::steady_clock::now();
    const int status = source.generateOptimizedForAreas(target, regenerated);
    const auto stop = std::chrono::steady_clock::now();
    if (status != 1 || !regenerated)
        std::fprintf(stderr, "optimisation failed with status %d\n", status);
    return {std::chrono::duration<double>(stop - start).count(), static_cast<long>(target.lines.size())};
}

Outcome cleanUp(const Segments& segments)
{
    ci::test::PlanarCleanUpRun run(segments);
    const auto start = std::chrono::steady_clock::now();
    run.outputNode->validate();
    const auto stop = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(stop - start).count(),
            static_cast<long>(run.output->getArches().size())};
}

struct Measured
{
    Outcome outcome;
    double peakMegabytes = 0;
};

// Runs work in a child process: its time, result size and peak resident set.
template <class Work> Measured inChild(Work work)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(2);
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        const Outcome outcome = work();
        const ssize_t written = write(fds[1], &outcome, sizeof(outcome));
        _exit(written == static_cast<ssize_t>(sizeof(outcome)) ? 0 : 1);
    }
    close(fds[1]);
    Measured measured;
    if (read(fds[0], &measured.outcome, sizeof(measured.outcome)) != static_cast<ssize_t>(sizeof(Outcome)))
        std::fprintf(stderr, "child gave no result\n");
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    measured.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return measured;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::size_t> counts{10000};
    if (argc > 1)
    {
        counts.clear();
        for (int i = 1; i < argc; ++i)
            counts.push_back(static_cast<std::size_t>(std::strtoul(argv[i], nullptr, 10)));
    }
    const char* seedText = std::getenv("SEED");
    const auto seed = static_cast<unsigned>(seedText != nullptr ? std::strtoul(seedText, nullptr, 10) : 126);
    std::printf("%8s %10s %10s %8s %10s %10s %8s %8s\n", "lines", "optimise_s", "peak_MB", "out", "cleanup_s",
                "peak_MB", "out", "ratio");
    for (const std::size_t count : counts)
    {
        const Segments segments = makeDrawing(count, seed);
        const Measured first = inChild([&] { return optimise(segments); });
        const Measured current = inChild([&] { return cleanUp(segments); });
        std::printf("%8zu %10.3f %10.1f %8ld %10.3f %10.1f %8ld %8.2f\n", count, first.outcome.seconds,
                    first.peakMegabytes, first.outcome.lines, current.outcome.seconds, current.peakMegabytes,
                    current.outcome.lines, first.outcome.seconds / current.outcome.seconds);
    }
    return 0;
}

#include "heat_conduction_3d/SimulationDataThreads.h"

#include "numeric/PartTeam.h"

#include "fem/part_runner.h"
#include "torvi/ProcessorCount.h"

namespace ci::heat_conduction_3d
{

sim::fem::part_runner teamRunner(std::size_t tetrahedra, std::size_t serialBelow)
{
    sim::fem::part_runner runner;
    if (tetrahedra < serialBelow)
        return runner;
    runner.workers = torvi::usableProcessors();
    // The passes are short and run back to back: the team's threads are kept
    // between them instead of being started for every pass.
    runner.run = [workers = runner.workers](std::size_t parts, const sim::fem::part_runner::body_t& body)
    { ci::numeric::PartTeam::instance().run(parts, workers, body); };
    // The conjugate gradient runs on the math library's own threads, which
    // then find the cores free.
    runner.rest_threads = [] { ci::numeric::PartTeam::instance().rest(); };
    return runner;
}

} // namespace ci::heat_conduction_3d

#pragma once

// The runner of the passes over a 3D simulation mesh: the kept thread team
// on as many threads as the conjugate gradient uses.

#include <cstddef>

namespace sim::fem
{
struct part_runner;
} // namespace sim::fem

namespace ci::heat_conduction_3d
{

// The parts of a pass over `tetrahedra` on the kept team's threads; an empty
// runner (the calling thread alone) below `serialBelow` tetrahedra, where
// waking the threads costs more than they save.
sim::fem::part_runner teamRunner(std::size_t tetrahedra, std::size_t serialBelow);

} // namespace ci::heat_conduction_3d

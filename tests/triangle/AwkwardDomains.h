#pragma once

#include "Domains.h"

namespace triangle_test
{

// Sections as imported drawings give them: features far smaller than the section itself.

// A 1 m square holding two parallel 0.5 m segments `gap` apart.
Domain parallelSegmentsInSquare(double gap);
// A 1 m x 1 µm rectangle.
Domain sliver();
// A 1 m square halved by a segment at y = 0.5, and a segment from (0.5, 0.2) ending 1e-9 below it.
Domain segmentEndingNearAnother();
// A 1 m square holding 50 pairs of 0.9 m segments 0.2 mm apart: each pair is resolved, but together
// they need more points than refinement may insert for so small an input.
Domain manyNearPairs();
// A 1 m square with 10 x 10 square holes of 5 cm.
Domain squareWithHundredHoles();

} // namespace triangle_test

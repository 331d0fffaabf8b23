#pragma once

// What the canvas draws for one 3D section element: `lines` as pairs of end
// points, `handles` as points (the element's points, then its centre),
// `quads` as stippled quadrilaterals (four corners each).

#include "math/vec3.h"

#include <vector>

namespace ci::geometry
{

struct ElementsRenderingData
{
    std::vector<ci::math::vec3<double>> lines;
    std::vector<ci::math::vec3<double>> handles;
    std::vector<ci::math::vec3<double>> quads;
    ci::math::vec3<double> center;
};

} // namespace ci::geometry

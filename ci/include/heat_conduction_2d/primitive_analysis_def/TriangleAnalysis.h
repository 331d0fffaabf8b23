#pragma once

// The statistics of one mesh triangle: its area and the extremes and means of its temperature and
// flow. A pass makes one per triangle at every step, so it holds only what a triangle has: a full
// record (PrimitiveAnalysis) is four times the size, and on time steps faulting in the fresh memory of
// full records cost more than the pass itself. Lengths in m, temperatures in °C, flows in W/m².

#include "heat_conduction_2d/primitive_analysis_def/PrimitiveAnalysis.h"
#include "math/vec2.h"

#include <limits>

namespace ci::heat_conduction_2d
{

struct TriangleAnalysis
{
    using vec2_t = ci::math::vec2<double>;

    TriangleAnalysis() = default;
    // The triangle fields of a full record (older archives kept triangles as full records).
    explicit TriangleAnalysis(const PrimitiveAnalysis& r)
        : dimension(r.dimension), min_t(r.min_t), max_t(r.max_t), av_t(r.av_t), min_flow(r.min_flow),
          max_flow(r.max_flow), av_flow(r.av_flow), v_av_flow(r.v_av_flow)
    {
    }

    // Area (m²).
    double dimension = 0;
    double min_t = std::numeric_limits<double>::max();
    double max_t = -std::numeric_limits<double>::max();
    double av_t = 0;
    double min_flow = std::numeric_limits<double>::max();
    double max_flow = -std::numeric_limits<double>::max();
    double av_flow = 0;
    // Mean of (kx·∂T/∂x, ky·∂T/∂y) over the triangle.
    vec2_t v_av_flow{0.0, 0.0};
};

} // namespace ci::heat_conduction_2d

#pragma once

// Solved sections for the isotherm tests: regions meshed and refined as the program does it, results
// of known fields, the thread-safe sampler, and one extraction run with what it wrote to the
// calculation log.

#include "IsothermTestSampler.h"
#include "IsothermsSegments.h"
#include "ProcessLog.h"
#include "ResultRenderingFixtures.h"

#include <string>
#include <vector>

namespace isotherm_fixtures
{

using namespace result_rendering_fixtures;
using isotherm_test_sampler::IsothermTestSampler;
using Polylines = hc::IsothermPolylines;
using Options = hc::IsothermsOptions;
using Sampler = hc::IsothermsSolver<ci::geometry::BoundaryGraph2D>::sample_function_t;

// Refines the section's mesh until its triangles are no larger than `area`.
inline Section& refined(Section& section, double area)
{
    for (int round = 0; round < 2; ++round)
    {
        Analysis analysis;
        section.mesh->refine(std::vector<double>(section.mesh->getTriangles().size(), area), analysis, 0);
    }
    return section;
}

// The sampler the results editor gives the extraction: a point-location tolerance of a hundredth of
// the cell. Builds the triangle index.
inline Sampler samplerFor(const Section& section, const boost::shared_ptr<Result>& result, double step)
{
    if (!section.mesh->getTriangleQuadtree())
        section.mesh->generateTriangleQuadtree();
    return IsothermTestSampler(section.mesh, result, 0.01 * step);
}

struct Extraction
{
    Polylines polylines;
    std::string log;
};

inline Extraction extract(const Section& section, const boost::shared_ptr<Result>& result, double step,
                          const std::vector<double>& levels, const Options& options = Options(),
                          Polylines initial = Polylines())
{
    Extraction run;
    run.polylines = std::move(initial);
    const Sampler sampler = samplerFor(section, result, step);
    const std::string before = calculationLogText();
    hc::generateIsothermsSegments(*section.mesh, *result, step, sampler, levels, run.polylines, options);
    run.log = calculationLogText().substr(before.size());
    return run;
}

} // namespace isotherm_fixtures

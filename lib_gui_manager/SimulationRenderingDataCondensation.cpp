// The condensation and mould ribbons, the error map and the points of minimum surface temperature
// of the 2D rendering-data manager.

#include "SimulationRenderingDataManagerInst.h"

#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "geometry/SegmentStrip.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace
{

// x of the dew colour and 1 - x of the mould colour, alpha included.
ci::math::vec4<float> condensationColour(double x, const ci::math::vec4<float>& dew,
                                         const ci::math::vec4<float>& mould)
{
    // With x = 0.25, a dew channel of 1.0 and a mould channel of 0.2 give 0.25 + 0.15 = 0.4.
    const auto mix = [x](float d, float m) { return static_cast<float>(x * d + (1.0 - x) * m); };
    return ci::math::vec4<float>(mix(dew.x, mould.x), mix(dew.y, mould.y), mix(dew.z, mould.z),
                                 mix(dew.w, mould.w));
}

} // namespace

// Joins the condensation segments into strips and builds one upright quad per segment, from z = 0
// to the material's thickness, coloured at each end by the factor there. The data and the analysis
// are read without a check, so both must be set.
template <class G> void SimulationRenderingDataManager<G>::generateCondensationData() const
{
    CondensationData& data = *condensationData;
    // Swapping with an empty temporary gives the old storage back, which clear() alone would not
    // do.
    std::vector<std::vector<ci::math::vec3<float>>>().swap(data.stripPositions);
    std::vector<std::vector<int>>().swap(data.stripIndices);
    std::vector<std::vector<ci::math::vec4<float>>>().swap(data.stripColors);

    const PrimitiveAnalysis& global = simulationAnalysis->getGlobalAnalysis();
    const auto& regions = simulationData->getCycles();
    // The three lists run in step; a segment without factors is not drawn.
    const std::size_t count =
        std::min(global.condensation_segments.size(), global.condensation_factors.size());
    // The strips number the segments of this shortened copy, so each number they hold is valid for
    // the factors as well.
    const std::vector<std::pair<ci::math::vec2<double>, ci::math::vec2<double>>> segments(
        global.condensation_segments.begin(),
        global.condensation_segments.begin() + static_cast<std::ptrdiff_t>(count));

    // Per strip, the segment numbers in drawing order and, in step with them, whether each segment
    // is run from first to second.
    std::vector<std::list<int>> strips;
    std::vector<std::list<bool>> orientations;
    ci::geometry::generateSegmentStrip(segments, strips, orientations,
                                       analysis_t::getCondensationSegmentation() / 10.0);

    data.stripPositions.resize(strips.size());
    data.stripIndices.resize(strips.size());
    data.stripColors.resize(strips.size());
    for (std::size_t i = 0; i < strips.size(); ++i)
    {
        auto& stripPositions = data.stripPositions[i];
        auto& stripIndices = data.stripIndices[i];
        auto& stripColors = data.stripColors[i];
        // Each segment adds four vertices and one index; the extra index is the strip's starting
        // point.
        stripPositions.reserve(4 * strips[i].size());
        stripColors.reserve(4 * strips[i].size());
        stripIndices.reserve(strips[i].size() + 1);
        auto orientation = orientations[i].begin();
        for (const int k : strips[i])
        {
            // The orientation iterator must advance exactly once per segment, so nothing may skip
            // an iteration before this line.
            const bool forward = *orientation++;
            const auto s = static_cast<std::size_t>(k);
            // The ribbon is as high as the thickest material beside the segment; a region index the
            // mesh does not have counts as none.
            double h = 0.0;
            if (s < global.condensation_cycles.size())
            {
                const int region = global.condensation_cycles[s];
                if (region >= 0 && static_cast<std::size_t>(region) < regions.size())
                    h = regions[static_cast<std::size_t>(region)].m_dThickness;
            }
            const auto& segment = segments[s];
            const auto& factors = global.condensation_factors[s];
            // A reversed segment swaps its end points and its factors together; swapping only one
            // pair would put the colours at the wrong ends.
            const auto& A = forward ? segment.first : segment.second;
            const auto& B = forward ? segment.second : segment.first;
            const double a = forward ? factors.first : factors.second;
            const double b = forward ? factors.second : factors.first;
            const auto colourA =
                condensationColour(a, condensationSettings.dewColor, condensationSettings.moldColor);
            const auto colourB =
                condensationColour(b, condensationSettings.dewColor, condensationSettings.moldColor);

            // The indices trace the foot of the ribbon: vertex 0 starts it and each segment adds
            // its far foot point. Three segments give 0, 1, 5, 9. The index is taken from the
            // vertex count before the segment's own four vertices are appended, so this has to
            // stay ahead of the position lines.
            if (stripIndices.empty())
                stripIndices.push_back(0);
            stripIndices.push_back(static_cast<int>(stripPositions.size()) + 1);
            const auto ax = static_cast<float>(A.x), ay = static_cast<float>(A.y);
            const auto bx = static_cast<float>(B.x), by = static_cast<float>(B.y);
            const auto hz = static_cast<float>(h);
            // The corners go round the quad: foot of A, foot of B, top of B, top of A. The colours
            // below follow the same order, so the colour changes along the segment and not with
            // height. A height of 0 collapses the quad to a line.
            stripPositions.emplace_back(ax, ay, 0.0f);
            stripPositions.emplace_back(bx, by, 0.0f);
            stripPositions.emplace_back(bx, by, hz);
            stripPositions.emplace_back(ax, ay, hz);
            stripColors.push_back(colourA);
            stripColors.push_back(colourB);
            stripColors.push_back(colourB);
            stripColors.push_back(colourA);
        }
    }
    data.dirty = false;
}

// Draws the mesh flat with one colour per triangle. The three corners are not shared between
// triangles, because a shared vertex could carry only one of its neighbours' colours.
template <class G> void SimulationRenderingDataManager<G>::generateErrorData() const
{
    SubRenderingData& data = *errorData;
    const auto& positions = simulationData->getPositions();
    const auto& triangles = simulationData->getTriangles();
    const auto& errors = simulationResult->errors;
    // One value per triangle: a list read against another mesh colours only what both cover.
    const std::size_t n = std::min(errors.size(), triangles.size());

    // Start values that the first error replaces. With no errors they stay as they are, which is
    // why the inverse range is then set to 0 and not computed from them.
    data.gradientMin = DBL_MAX;
    data.gradientMax = -DBL_MAX;
    for (std::size_t t = 0; t < n; ++t)
    {
        data.gradientMin = std::min(data.gradientMin, errors[t]);
        data.gradientMax = std::max(data.gradientMax, errors[t]);
    }
    data.gradientInvRange = n == 0 ? 0.0 : inverseRange(data.gradientMin, data.gradientMax);
    data.valueMin = data.gradientMin;
    data.valueMax = data.gradientMax;
    // The map has no relief: all its vertices lie at z = 0, so the height scale is switched off.
    data.valueInvRange = 0.0;
    data.graphsHeight = 0.0;

    data.positions.resize(3 * n);
    data.colors.resize(3 * n);
    data.indices.resize(3 * n);
    for (std::size_t t = 0; t < n; ++t)
    {
        ci::math::vec4<float> colour;
        // The smallest error always maps to 0, the lower end of the gradient.
        getTemperatureGradientColor((errors[t] - data.gradientMin) * data.gradientInvRange, colour);
        for (int j = 0; j < 3; ++j)
        {
            const std::size_t k = 3 * t + static_cast<std::size_t>(j);
            // Corner numbers are used unchecked, so every triangle has to refer to positions of
            // the same mesh.
            const auto& p = positions[triangles[t].corner(j)];
            data.positions[k] = ci::math::vec3<float>(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
            data.colors[k] = colour;
            data.indices[k] = static_cast<unsigned int>(k);
        }
    }
    data.dirty = false;
}

// Fills the list once and keeps it: a list that already has entries is returned to unchanged, so
// it must be emptied before another analysis can show up in it.
template <class G> void SimulationRenderingDataManager<G>::generateMinTemperaturePoints() const
{
    if (!minTemperaturePointList.empty() || !simulationAnalysis ||
        simulationAnalysis->getNumBoundaryAnalysis() == 0)
        return;
    // Without simulation data or a solver no boundary type is known, and no boundary is skipped.
    const BoundarySolver* solver = simulationData ? simulationData->getBoundarySolver().get() : nullptr;
    const auto& boundaries = simulationAnalysis->getBoundaryAnalysis();
    for (std::size_t b = 0; b < boundaries.size(); ++b)
    {
        // A boundary without its condition counts as not adiabatic.
        if (solver != nullptr && solver->getType(static_cast<int>(b)) == "adiabatic")
            continue;
        // Skipped boundaries leave no gap, so a place in the list is not a boundary number: of
        // boundaries 0, 1 and 2 with 1 adiabatic, the second entry belongs to boundary 2.
        const PrimitiveAnalysis& record = boundaries[b];
        minTemperaturePointList.emplace_back(
            ci::math::vec3<double>(record.min_t_position.x, record.min_t_position.y, 0.0), record.min_t);
    }
}

// These members are defined here, out of sight of the source that instantiates the class, so each
// one needs its own instantiation to be linked.
template void SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>::generateCondensationData() const;
template void SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>::generateErrorData() const;
template void
SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>::generateMinTemperaturePoints() const;

} // namespace ci::heat_conduction_2d

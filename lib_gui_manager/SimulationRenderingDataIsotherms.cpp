// The isotherm records of the 2D rendering-data manager: one extraction for the ordinary and the
// dew-point and mould isotherms together, turned into drawable polylines with label anchors.

#include "IsothermsSegments.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationRenderingDataManagerInst.h"
#include "SimulationResultInst.h"

#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace
{

// Clearing before resizing matters: resizing alone would keep the polylines of an earlier build.
// The width 0 and the solid style remain for an isotherm that is not filled afterwards.
template <class T> void resetIsotherms(SimulationIsothermsSubRenderingData<T>& data, std::size_t count)
{
    data.points.clear();
    data.colors.clear();
    data.widths.clear();
    data.styles.clear();
    data.labelAnchors.clear();
    data.points.resize(count);
    data.colors.resize(count);
    data.widths.resize(count, T(0));
    data.styles.resize(count, SimulationRenderingDataIsothermSettings<T>::SOLID);
    data.labelAnchors.resize(count);
}

// Turns the polylines of one isotherm into entry i of the record. The record must already be sized
// by resetIsotherms and carry its value range, since the height is computed from it.
template <class T>
void fillIsotherm(SimulationIsothermsSubRenderingData<T>& data, std::size_t i,
                  const SimulationRenderingDataIsothermSettings<T>& settings,
                  const std::vector<IsothermPolyline>& polylines)
{
    const std::size_t count = polylines.size();
    data.points[i].resize(count);
    data.colors[i].resize(count);
    data.labelAnchors[i].resize(count);
    // Set ahead of the early return, so an isotherm without polylines still carries its own width
    // and style.
    data.widths[i] = settings.width;
    data.styles[i] = settings.style;
    if (polylines.empty())
        return;
    // All points of an isotherm share one height: with valueMin 0 and an inverse range of 0.05, a
    // temperature of 12.6 lies at 0.63.
    const T z = (settings.temperature - data.valueMin) * data.valueInvRange;
    for (std::size_t p = 0; p < count; ++p)
    {
        auto& line = data.points[i][p];
        line.clear();
        line.reserve(polylines[p].size());
        for (const auto& point : polylines[p])
            line.emplace_back(point.x, point.y, z);
        data.colors[i][p].assign(line.size(), settings.color);
        // Without labels the polyline keeps an empty anchor list, so the anchors still match the
        // polylines by number.
        if (settings.showLabels && !line.empty())
        {
            data.labelAnchors[i][p].emplace_back(settings.temperature, line.front());
            data.labelAnchors[i][p].emplace_back(settings.temperature, line.back());
        }
    }
}

} // namespace

// Takes the value range from temperatureData, so the temperature record has to be built first.
// With force set, the quick cell size is used.
template <class G> void SimulationRenderingDataManager<G>::generateIsothermsData(bool force) const
{
    const std::size_t n = isothermSettings.size();
    const std::size_t m = condensationIsothermSettings.size();
    // Ordinary levels come first, then the dew-point and mould levels. The split below relies on
    // this order: with n = 3 and m = 2, level 4 is condensation isotherm 1.
    std::vector<double> levels;
    levels.reserve(n + m);
    for (const IsothermSettings& s : isothermSettings)
        levels.push_back(s.temperature);
    for (const IsothermSettings& s : condensationIsothermSettings)
        levels.push_back(s.temperature);

    // The workers only read the index: it is built here, on this thread.
    if (!simulationData->getTriangleQuadtree())
        simulationData->generateTriangleQuadtree();

    IsothermPolylines polylines;
    IsothermsOptions options;
    options.workers = isothermWorkers;
    generateIsothermsSegments(*simulationData, *simulationResult,
                              force ? quickIsothermCellSize : isothermCellSize, temperatureSampler, levels,
                              polylines, options);

    // The range is copied before any isotherm is filled, so the lines get the same height scale as
    // the temperature surface.
    for (IsothermsData* data : {isothermsData.get(), condensationIsothermsData.get()})
    {
        data->valueMin = temperatureData->valueMin;
        data->valueMax = temperatureData->valueMax;
        data->valueInvRange = temperatureData->valueInvRange;
        data->graphsHeight = temperatureData->graphsHeight;
    }
    resetIsotherms(*isothermsData, n);
    resetIsotherms(*condensationIsothermsData, m);

    // The second bound keeps k within the two settings lists.
    for (std::size_t k = 0; k < polylines.size() && k < n + m; ++k)
    {
        if (k < n)
            fillIsotherm(*isothermsData, k, isothermSettings[k], polylines[k]);
        else
            fillIsotherm(*condensationIsothermsData, k - n, condensationIsothermSettings[k - n],
                         polylines[k]);
    }
    // A quick build stays marked dirty, so it does not pass for the finished one.
    isothermsData->dirty = force;
    condensationIsothermsData->dirty = force;
}

template void
SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>::generateIsothermsData(bool) const;

} // namespace ci::heat_conduction_2d
